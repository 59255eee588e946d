#include "player/damage_txt.h"

#include <cmath>
#include <cstdio>

namespace ember {

EMBER_REFLECT(DamageTxt) { type.Field("txt", &DamageTxt::txt).Field("damage", &DamageTxt::damage); }

std::string PopUpNumber(float value) {
    char buf[32];
    const double v = value;
    if (v != 0 && std::fabs(v) < 0.005) {
        std::snprintf(buf, sizeof buf, "%.2g", v);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string out = buf;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out == "-0" ? "0" : out;
}

void DamageTxt::Start() { txt->text = PopUpNumber(damage); }

}  // namespace ember
