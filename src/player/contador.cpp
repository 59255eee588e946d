#include "player/contador.h"

#include <cmath>
#include <cstdio>

#include "platform/public/engine/engine.h"
#include "report/daily.h"

namespace ember {

EMBER_REFLECT(Contador) {
    type.Field("textoTiempo", &Contador::textoTiempo)
        .Field("dtxt", &Contador::dtxt)
        .Field("wtxt", &Contador::wtxt)
        .Field("mdtxt", &Contador::mdtxt)
        .Field("max", &Contador::max)
        .Field("Acabar", &Contador::Acabar)
        .Field("fTimer", &Contador::fTimer)
        .Method("stop", &Contador::stop);
}

std::string TimePattern(float seconds) {
    const bool negative = seconds < 0;
    // In doubles: a float's cents can pass any whole-number type (a best of 1e20 stored by hand).
    const double cents = std::round(std::fabs(static_cast<double>(seconds)) * 100.0);
    const double whole = std::floor(cents / 100);
    std::string out = negative && cents > 0 ? "-" : "";
    if (whole >= 1) {
        char digits[48];
        std::snprintf(digits, sizeof digits, "%.0f", whole);
        out += digits;
    }
    // Past 2^53 a double holds no cents: such a time is whole.
    const int fraction = cents < 0x1p53 ? static_cast<int>(cents - whole * 100) : 0;
    if (fraction != 0) {
        out += '.';
        out += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
    }
    return out;
}

void Contador::Start() { fTimer = 0; }

// The label is written before the clock moves on, so it shows the previous frame's time.
void Contador::Update() {
    textoTiempo->text = TimePattern(fTimer);
    if (!Acabar) fTimer += FrameTime();
}

void Contador::stop() {
    Acabar = true;
    wtxt->text = "Time applied: " + TimePattern(fTimer);
    dtxt->text = "Time alive: " + TimePattern(fTimer);
    // A free run's best is "m"; the daily of a date keeps its own beside it.
    const std::string key = BestKey(GetEngine().Rng().Seeded());
    max = GetStoredFloat(key);
    if (fTimer > max) {
        max = fTimer;
        RaiseStoredFloat(key, fTimer);  // a second window's better run stays the best
    }
    mdtxt->text = "Best time: " + TimePattern(GetStoredFloat(key));
}

}  // namespace ember
