#include "player/damage_txt.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/public/components/rise_and_fade.h"
#include "platform/public/objects/object.h"
#include "platform/public/widgets/label.h"

namespace ember {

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

// A number is shown exactly when three decimals write it: the float read back from them is the
// number itself (1.125, 2.96, a quarter-upgraded charged shot's 5.625).
std::string FormatPopUpNumber(float value) {
    const std::string exact = Decimals(value, 3);
    if (std::strtof(exact.c_str(), nullptr) == value) return exact;
    if (std::fabs(value) < 0.005f) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2g", double(value));
        return buf;
    }
    return Decimals(value, 2);
}

// The room a number takes: a line high, as wide as its bold digits and points, with a little
// room on either side, so that two numbers side by side never read as one.
Vec2 NumberBox(const std::string& text, float line) {
    float width = 0.35f;
    for (char c : text) width += c >= '0' && c <= '9' ? 0.6f : 0.35f;
    return {width * line, line};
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

void ShowPopUp(const Component& maker, const TemplateRef& popUp, Vec2 at, float number, PopupSpacing* apart) {
    std::string text = PopUpNumber(number);
    if (apart) {
        const Object& look = popUp.Root();
        if (const Label* label = look.Find<Label>()) {
            const RiseAndFade* motion = look.Find<RiseAndFade>();
            at = apart->Place(at, NumberBox(text, label->fontSize), motion ? motion->speed : 0);
        }
    }
    maker.ShowNumber(popUp, at, 1, number, std::move(text));
}

}  // namespace ember
