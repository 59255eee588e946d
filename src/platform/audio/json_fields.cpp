/*
 * Checks parsed JSON values and turns each mistake into a message with its full path, so one pass
 * can report many of them. JsonFields wraps one object: its typed reads go through Get, which
 * records the key, and ReportUnknown later compares the object's keys with that record. A bad
 * value yields the fallback or nothing, so reading goes on.
 */
#include "platform/audio/json_fields.h"

#include <cmath>
#include <sstream>

namespace ember {

namespace {

std::string NumberText(double x) {
    std::ostringstream out;
    out << x;
    return out.str();
}

std::string RangeText(double lo, double hi) { return NumberText(lo) + " to " + NumberText(hi); }

}  // namespace

std::string FieldPath(const std::string& parent, const std::string& key) {
    if (parent.empty()) return key;
    // A key that is already an index joins without a dot: "voices" and "[2]" give "voices[2]".
    if (!key.empty() && key[0] == '[') return parent + key;
    return parent + "." + key;
}

std::string ItemPath(const std::string& parent, std::size_t index) {
    std::string path = parent;
    path += '[';
    path += std::to_string(index);
    path += ']';
    return path;
}

std::string Describe(const nlohmann::json& value) {
    // Objects and lists are named rather than dumped, which keeps a message to one short line.
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list";
    if (value.is_null()) return "null";
    return value.dump();
}

std::optional<double> CheckedNumber(const nlohmann::json& value, double lo, double hi,
                                    const std::string& path, DataProblems& problems) {
    if (!value.is_number()) {
        problems.Add(path, "expected a number from " + RangeText(lo, hi) + ", got " + Describe(value));
        return std::nullopt;
    }
    double x = value.get<double>();
    // Every comparison with NaN is false, so the range test alone would let it through.
    if (!std::isfinite(x) || x < lo || x > hi) {
        problems.Add(path, "expected a number from " + RangeText(lo, hi) + ", got " + Describe(value));
        return std::nullopt;
    }
    return x;
}

// Only a pointer to `value` is kept, so the JSON must outlive this reader.
JsonFields::JsonFields(const nlohmann::json& value, std::string path, DataProblems& problems)
    : object_(value.is_object() ? &value : nullptr), path_(std::move(path)), problems_(problems) {
    if (!object_) problems_.Add(path_, "expected an object, got " + Describe(value));
}

const nlohmann::json* JsonFields::Get(const std::string& key) {
    // Recorded before the lookup and whatever the value's type, so a known field with a bad value
    // is not reported a second time as unknown.
    known_.insert(key);
    if (!object_) return nullptr;
    auto found = object_->find(key);
    return found == object_->end() ? nullptr : &*found;
}

double JsonFields::Number(const std::string& key, double fallback, double lo, double hi) {
    // A number out of range gives the fallback, not the nearest limit: 12 in a range of 0 to 10 is
    // reported and dropped.
    return OptionalNumber(key, lo, hi).value_or(fallback);
}

std::optional<double> JsonFields::OptionalNumber(const std::string& key, double lo, double hi) {
    const nlohmann::json* value = Get(key);
    if (!value) return std::nullopt;
    return CheckedNumber(*value, lo, hi, Path(key), problems_);
}

int JsonFields::Integer(const std::string& key, int fallback, int lo, int hi) {
    const nlohmann::json* value = Get(key);
    if (!value) return fallback;
    // The test is on how the number was written: 3 passes, but 3.0 is stored as floating point and
    // is refused.
    if (!value->is_number_integer()) {
        problems_.Add(Path(key), "expected a whole number from " + RangeText(lo, hi) + ", got " +
                                     Describe(*value));
        return fallback;
    }
    // Compared in the wider type first, so 5000000000 is reported as out of range instead of being
    // cut down to some other int.
    auto x = value->get<long long>();
    if (x < lo || x > hi) {
        problems_.Add(Path(key), "expected a whole number from " + RangeText(lo, hi) + ", got " +
                                     Describe(*value));
        return fallback;
    }
    return int(x);
}

bool JsonFields::Flag(const std::string& key, bool fallback) {
    const nlohmann::json* value = Get(key);
    if (!value) return fallback;
    if (!value->is_boolean()) {
        problems_.Add(Path(key), "expected true or false, got " + Describe(*value));
        return fallback;
    }
    return value->get<bool>();
}

// Call this after the last read, since a key not yet asked for counts as unknown.
void JsonFields::ReportUnknown() {
    if (!object_) return;
    for (const auto& [key, value] : object_->items())
        if (!known_.count(key)) problems_.Add(Path(key), "unknown field");
}

}  // namespace ember
