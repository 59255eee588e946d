/*
 * Tests what a path names before opening it, so that no stream is opened on anything refused.
 */
#include "platform/files/regular_file.h"

#include <fstream>
#include <sstream>

namespace ember {

namespace fs = std::filesystem;

std::string NotARegularFile(const fs::path& path, bool absentIsFine) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A missing path can set ec too, so this test comes before the one on ec.
    if (status.type() == fs::file_type::not_found && absentIsFine) return {};
    if (ec) return ec.message();
    if (fs::is_directory(status)) return "a folder, not a file";
    if (!fs::is_regular_file(status)) return "not a regular file";
    return {};
}

bool ReadTextFile(const fs::path& path, std::string& text, std::string& why) {
    why = NotARegularFile(path);
    if (!why.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    // An empty file sets failbit on ss, not on in, and so reads as an empty text.
    if (in) ss << in.rdbuf();
    if (!in || in.bad()) return why = "cannot be read", false;
    text = ss.str();
    return true;
}

}  // namespace ember
