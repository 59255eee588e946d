/*
 * Every line passes through Keep, which stores it and echoes it if asked; TakeNew empties that
 * store but leaves the keys of WriteOnce.
 */
#include "platform/public/engine/dev_log.h"

#include <cstdio>

namespace ember {

void DevLog::Keep(std::string_view line, bool echo) {
    lines_.emplace_back(line);
    // A string_view need not be null-terminated, hence the explicit length.
    if (echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void DevLog::WriteOnce(std::string_view key, std::string_view line) {
    if (written_.emplace(key).second) Write(line);
}

void DevLog::Write(std::string_view line) { Keep(line, echo_); }

void DevLog::WriteDev(std::string_view line) { Keep(line, echo_ && developerRun_); }

std::vector<std::string> DevLog::TakeNew() {
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
}

}  // namespace ember
