// The death and end panels' line for a daily run: "Daily 2027-01-05", and once the clock stops
// whether the day's best was beaten. Empty for a free run. On an object that is on from the
// run's start, so that the best it remembers is the one from before the run.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/widgets/label.h"
#include "player/contador.h"

namespace ember {

class DailyLabel : public Component {
    EMBER_COMPONENT(DailyLabel)
    std::vector<Ref<Label>> labels;  // the death and end panels' lines
    Ref<Contador> cnt;

    void Start() override;
    void Update() override;

private:
    void Show(const std::string& text);

    std::string date_;    // the daily's date; empty for a free run
    float before_ = 0;    // the day's best when the run began
    bool ended_ = false;  // the clock's stop was seen
};

}  // namespace ember
