// The development log: lines for developers, on stderr, and kept so that tests and scenario
// files can read what was written since they last looked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ember {

class DevLog {
public:
    void Write(std::string_view line);
    // The lines written since the last call.
    std::vector<std::string> TakeNew();
    // Whether lines also go to stderr (tests turn it off to keep their output clean).
    void SetEcho(bool echo) { echo_ = echo; }

private:
    std::vector<std::string> lines_;
    bool echo_ = true;
};

}  // namespace ember
