// The survival clock on screen. At the end of a run it freezes, writes the end-of-run labels
// and keeps the best time in the stored setting "m" (a daily run's in its date's, report/daily.h).
#pragma once

#include <string>

#include "platform/public/objects/component.h"
#include "platform/public/widgets/label.h"
#include "shared/roles.h"

namespace ember {

// The clock's pattern "#.##": rounded to two decimals, no leading zero (nothing at all for a
// whole part of 0), and a point with decimals only when there is a fraction, trailing zeros
// dropped: 65.456 → "65.46", 12.30 → "12.3", 12 → "12", 0.5 → ".5", 0 → "".
std::string TimePattern(float seconds);

class Contador : public Component, public RunClock {
    EMBER_COMPONENT(Contador)
    Ref<Label> textoTiempo;  // the running clock
    Ref<Label> dtxt;         // "Time alive: …"
    Ref<Label> wtxt;         // "Time applied: …"
    Ref<Label> mdtxt;        // "Best time: …"
    float max = 0;           // the best time as known at the last stop
    bool Acabar = false;     // stopped; never cleared
    float fTimer = 0;        // seconds of game time survived in this run

    void Start() override;
    void Update() override;
    void stop();
    float Elapsed() const override { return fTimer; }
};

}  // namespace ember
