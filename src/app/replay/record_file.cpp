/*
 * Reads a run record from bytes or from a file, packed or plain, and packs and names the ones a
 * player saves. ReadRecordFile turns files away by type and size first, then RecordText checks the
 * bytes and unpacks them.
 */
#include "app/replay/record_file.h"

#include <system_error>

#include "platform/files/packed_text.h"
#include "platform/files/regular_file.h"

namespace ember {

namespace {

std::string TooLarge() { return "larger than any run's record (" + std::to_string(kMaxRecordBytes >> 20) + " MB)"; }

}  // namespace

std::string PackedRecord(std::string_view text) { return PackText(text); }

std::string SavedReplayName(std::time_t now) {
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[64];
    std::strftime(buf, sizeof buf, "emberwood-%Y-%m-%d-%H%M%S.replay", &utc);
    return buf;
}

bool RecordText(std::string_view bytes, std::string& text, std::string& why) {
    if (bytes.size() > kMaxRecordBytes) return why = TooLarge(), false;
    if (!LooksPacked(bytes)) {
        text.assign(bytes);
        return true;
    }
    if (UnpackText(bytes, kMaxRecordBytes, text, why)) return true;
    // Gives the same wording whichever size check failed.
    if (why.starts_with("larger")) why = TooLarge();
    return false;
}

bool ReadRecordFile(const std::filesystem::path& path, std::string& text, std::string& why) {
    if (why = NotARegularFile(path); !why.empty()) return false;
    std::error_code ec;
    // A failed file_size returns the largest possible value, so without !ec an unreadable size
    // would be reported as too large.
    if (std::filesystem::file_size(path, ec) > kMaxRecordBytes && !ec) return why = TooLarge(), false;
    std::string bytes;
    return ReadTextFile(path, bytes, why) && RecordText(bytes, text, why);
}

}  // namespace ember
