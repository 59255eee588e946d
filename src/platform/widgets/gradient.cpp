/*
 * Blends between the two keys around `t`, holding the end colours outside them; keys are expected
 * in ascending time.
 */
#include "platform/widgets/gradient.h"

namespace ember {

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return kWhite;
    t = Clamp(t, 0, 1);
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            // Keys at 0 and 0.5 with t = 0.25 blend halfway.
            return span > 0 ? Lerp(a.color, b.color, (t - a.time) / span) : b.color;
        }
    }
    return keys.back().color;
}

}  // namespace ember
