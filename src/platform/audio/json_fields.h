// Reads the fields of one JSON object of a sound file, checking type and range, and reports
// every key that nobody asked for, so that a typo ("atack") is an error and not a silent default.
#pragma once

#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/data_problems.h"

namespace ember {

// "voices[2].filter" and "cutoff" → "voices[2].filter.cutoff".
std::string FieldPath(const std::string& parent, const std::string& key);
// "voices" and 2 → "voices[2]".
std::string ItemPath(const std::string& parent, std::size_t index);
// What a value is, for messages: `"fast"`, `3`, `an object`.
std::string Describe(const nlohmann::json& value);

class JsonFields {
public:
    // When `value` is not an object this is reported once and every read gives its fallback.
    JsonFields(const nlohmann::json& value, std::string path, DataProblems& problems);

    // The value of `key`, or nothing when absent; marks the key as known.
    const nlohmann::json* Get(const std::string& key);
    // A number from lo to hi; the fallback when absent or wrong (and then reported).
    double Number(const std::string& key, double fallback, double lo, double hi);
    std::optional<double> OptionalNumber(const std::string& key, double lo, double hi);
    int Integer(const std::string& key, int fallback, int lo, int hi);
    bool Flag(const std::string& key, bool fallback);

    std::string Path(const std::string& key) const { return FieldPath(path_, key); }
    DataProblems& Problems() { return problems_; }
    // Reports every key that no read asked for.
    void ReportUnknown();

private:
    const nlohmann::json* object_;
    std::string path_;
    DataProblems& problems_;
    std::set<std::string> known_;
};

// A number from lo to hi at `path`, or nothing (reported) when it is not one.
std::optional<double> CheckedNumber(const nlohmann::json& value, double lo, double hi,
                                    const std::string& path, DataProblems& problems);

}  // namespace ember
