/*
 * Samples a colour from a list of timed keys, and supplies the codec that reads, prints and hashes
 * that list. Evaluate takes the first key at or after `t` and blends from the one before it, so it
 * relies on the ascending times that the reader enforces.
 */
#include "platform/public/widgets/gradient.h"

#include <nlohmann/json.hpp>

namespace ember {

using nlohmann::json;

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return kWhite;
    t = Clamp(t, 0, 1);
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            // Keys at 0.2 and 0.6 with `t` 0.3 blend a quarter of the way. Of two keys at the same
            // time, the first ends the blend before it and the second starts the next, which makes
            // a hard step.
            return span > 0 ? Lerp(a.color, b.color, (t - a.time) / span) : b.color;
        }
    }
    return keys.back().color;
}

namespace {

void ReadGradient(void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object*) {
    Gradient& g = *static_cast<Gradient*>(f);
    if (!v.is_array() || v.empty()) return ReportExpected(ctx, w, "a gradient [[time, colour], ...]", v);
    // A value of the wrong shape leaves the old keys alone; a bad entry further on keeps those
    // read before it.
    g.keys.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
        Gradient::Key k;
        const json& e = v[i];
        if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !ReadColor(e[1], k.color))
            return ReportExpected(ctx, ctx.Inner(w, std::to_string(i)), "[time, colour]", e);
        k.time = e[0].get<float>();
        // Equal times pass, so that a step in colour can be written.
        if (!g.keys.empty() && k.time < g.keys.back().time)
            return ctx.Error(ctx.Inner(w, std::to_string(i)), "gradient keys must be in ascending time");
        g.keys.push_back(k);
    }
}

std::string PrintGradient(const void* f) {
    std::string s = "[";
    for (const Gradient::Key& k : static_cast<const Gradient*>(f)->keys)
        s += (s.size() > 1 ? ", " : "") + std::string("[") + FormatReal(k.time) + ", " + PrintColor(k.color) +
             "]";
    return s + "]";
}

void HashGradient(const void* f, StateHasher& h) {
    const std::vector<Gradient::Key>& keys = static_cast<const Gradient*>(f)->keys;
    h.Count(keys.size());
    for (const Gradient::Key& k : keys) {
        h.Real(k.time);
        CodecFor<Color>().hash(&k.color, h);
    }
}

}  // namespace

template <>
const FieldCodec& Codec<Gradient>::Get() {
    static const FieldCodec c{.typeName = "a gradient [[time, colour], ...]",
                              .read = ReadGradient,
                              .print = PrintGradient,
                              .hash = HashGradient};
    return c;
}

}  // namespace ember
