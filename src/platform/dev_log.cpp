/*
 * Collects lines until TakeNew swaps them out, while the keys of WriteOnce stay behind.
 */
#include "platform/dev_log.h"

#include <cstdio>

namespace ember {

void DevLog::Write(std::string_view line) {
    lines_.emplace_back(line);
    // A string_view need not end in a zero byte, hence the explicit length.
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void DevLog::WriteOnce(std::string_view key, std::string_view line) {
    if (written_.emplace(key).second) Write(line);
}

std::vector<std::string> DevLog::TakeNew() {
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
}

}  // namespace ember
