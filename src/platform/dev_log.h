// The development log: lines for developers, on stderr, and kept so that tests and scenario
// files can read what was written since they last looked.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ember {

class DevLog {
public:
    void Write(std::string_view line);
    // Writes `line` the first time `key` comes, never again in this run: a problem that would
    // otherwise repeat every frame.
    void WriteOnce(std::string_view key, std::string_view line);
    // The lines written since the last call.
    std::vector<std::string> TakeNew();
    // Whether lines also go to stderr (tests turn it off to keep their output clean).
    void SetEcho(bool echo) { echo_ = echo; }

private:
    std::vector<std::string> lines_;
    std::set<std::string, std::less<>> written_;  // the keys of WriteOnce
    bool echo_ = true;
};

}  // namespace ember
