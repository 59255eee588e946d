#include "player/damage_txt.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ember {

EMBER_REFLECT(DamageTxt) { type.Field("txt", &DamageTxt::txt).Field("damage", &DamageTxt::damage); }

namespace {

// "%.*f" of `value`, trailing zeros and a bare point dropped.
std::string Decimals(double value, int places) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", places, value);
    std::string out = buf;
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    return out == "-0" ? "0" : out;
}

}  // namespace

// A number is shown exactly when three decimals write it: the float read back from them is the
// number itself (1.125, 2.96, a quarter-upgraded charged shot's 5.625).
std::string PopUpNumber(float value) {
    const std::string exact = Decimals(value, 3);
    if (std::strtof(exact.c_str(), nullptr) == value) return exact;
    if (std::fabs(value) < 0.005f) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2g", double(value));
        return buf;
    }
    return Decimals(value, 2);
}

void DamageTxt::Start() { txt->text = PopUpNumber(damage); }

}  // namespace ember
