#include "player/damage_txt.h"

#include <cmath>
#include <cstdio>

namespace ember {

EMBER_REFLECT(DamageTxt) { type.Field("txt", &DamageTxt::txt).Field("damage", &DamageTxt::damage); }

std::string PopUpNumber(float value) {
    char buf[32];
    const double v = value;
    if (std::fabs(v) < 1 && v != 0) std::snprintf(buf, sizeof buf, "%.2g", v);
    else if (std::fabs(v - std::round(v)) < 0.05) std::snprintf(buf, sizeof buf, "%.0f", std::round(v));
    else std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

void DamageTxt::Start() { txt->text = PopUpNumber(damage); }

}  // namespace ember
