#include "player/contador.h"

#include <cmath>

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
    const long long cents = std::llround(std::fabs(static_cast<double>(seconds)) * 100.0);
    std::string out = negative && cents > 0 ? "-" : "";
    if (cents >= 100) out += std::to_string(cents / 100);
    const int fraction = static_cast<int>(cents % 100);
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
    max = GetStoredFloat("m");
    if (fTimer > max) {
        max = fTimer;
        SetStoredFloat("m", fTimer);
    }
    mdtxt->text = "Best time: " + TimePattern(GetStoredFloat("m"));
}

}  // namespace ember
