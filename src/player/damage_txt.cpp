#include "player/damage_txt.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace ember {

EMBER_REFLECT(DamageTxt) { type.Field("txt", &DamageTxt::txt).Field("damage", &DamageTxt::damage); }

namespace {

std::string FormatPopUpNumber(float value) {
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

}  // namespace

// A pile-up shows the same few numbers thousands of times a second: the last ones are kept.
std::string PopUpNumber(float value) {
    struct Kept {
        std::uint32_t bits;
        std::string text;
    };
    static Kept kept[8] = {};
    static std::size_t next = 0;
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (const Kept& k : kept)
        if (!k.text.empty() && k.bits == bits) return k.text;
    Kept& k = kept[next++ % std::size(kept)];
    k = {bits, FormatPopUpNumber(value)};
    return k.text;
}

void DamageTxt::Start() { txt->text = PopUpNumber(damage); }

}  // namespace ember
