/*
 * Checks preference values against one table, both when they are stored and when they are read.
 * The constructor puts unfit stored values back to their fallback, Set clamps or refuses new ones,
 * and Get checks again on each read, so that a caller gets a value the table allows. The values
 * live in the StoredSettings; this class adds a change count and the reduced-motion flag.
 */
#include "platform/public/engine/preferences.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/public/data/field_codec.h"
#include "platform/public/engine/dev_log.h"
#include "platform/public/engine/stored_settings.h"

namespace ember {

namespace {

// A preference takes any value from `low` to `high`, or (when `either` is set) only those two, or
// (when `step` is set) those from `low` to `high` a step apart.
struct Entry {
    std::string_view key;
    float fallback;
    float low;
    float high;
    bool either;
    float step = 0;
};

// Indexed by the enum's number, so the rows must stay in the order of Preference.
constexpr Entry kEntries[Preferences::kCount] = {
    {"musicVolume", 1, 0, 1, false},   {"effectsVolume", 1, 0, 1, false}, {"screenShake", 1, 0, 1, true},
    {"damageNumbers", 1, 0, 1, true},  {"frameRateCap", 60, 30, 60, true}, {"fullResolution", 0, 0, 1, true},
    {"textSize", 1, 1, 1.5f, false, 0.25f},
    {"vibration", 1, 0, 1, true},
};

const Entry& EntryOf(Preference p) { return kEntries[static_cast<int>(p)]; }

bool Takes(const Entry& e, float value) {
    if (e.either) return value == e.low || value == e.high;
    if (!(value >= e.low && value <= e.high)) return false;  // NaN too
    // 1.25 lies 0.25 above the low end and leaves 0; 1.3 leaves about 0.05 and is refused.
    // Quarters are exact in binary, which the comparison with 0 relies on.
    return e.step <= 0 || std::fmod(value - e.low, e.step) == 0;
}

std::string Allowed(const Entry& e) {
    if (e.either) return FormatReal(e.low) + " or " + FormatReal(e.high);
    const std::string range = "from " + FormatReal(e.low) + " to " + FormatReal(e.high);
    return e.step > 0 ? range + " in steps of " + FormatReal(e.step) : range;
}

}  // namespace

Preferences::Preferences(StoredSettings& stored, DevLog& log) : stored_(stored), log_(log) {
    for (int i = 0; i < kCount; ++i) {
        const Entry& e = kEntries[i];
        const std::optional<float> value = stored_.Find(e.key);
        if (!value || Takes(e, *value)) continue;
        log_.Write("warning: the stored setting \"" + std::string(e.key) + "\" is " + FormatReal(*value) +
                   ", not " + Allowed(e) + "; it is back to " + FormatReal(e.fallback));
        stored_.SetFloat(e.key, e.fallback);
    }
}

std::string_view Preferences::Key(Preference p) { return EntryOf(p).key; }

float Preferences::Default(Preference p) const {
    // Reached only when no fitting value is stored, so a stored 1 still wins.
    if (p == Preference::ScreenShake && reducedMotion_) return 0;
    return EntryOf(p).fallback;
}

float Preferences::Get(Preference p) const {
    const Entry& e = EntryOf(p);
    const std::optional<float> value = stored_.Find(e.key);
    // Another game sharing the settings file may have stored a damaged value since start-up.
    return value && Takes(e, *value) ? *value : Default(p);
}

void Preferences::Set(Preference p, float value) {
    const Entry& e = EntryOf(p);
    // Only a plain range clamps: a volume of 1.4 becomes 1, while a frame cap of 45 is refused
    // below, as is NaN.
    if (!e.either && e.step <= 0 && !std::isnan(value)) value = std::clamp(value, e.low, e.high);
    if (!Takes(e, value)) {
        log_.Write("warning: \"" + std::string(e.key) + "\" cannot be " + FormatReal(value) + ", only " + Allowed(e));
        return;
    }
    stored_.SetFloat(e.key, value);
    ++changes_;
}

}  // namespace ember
