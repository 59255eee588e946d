// A run record as a file that a player saves, sends and opens: packed (platform/files/packed_text.h)
// when "Save replay" writes it, plain as the run kept for a resume is; either reads. A file a
// player names is outside input: only a regular file is read, and neither it nor its text may
// be larger than kMaxRecordBytes (a thirteen-minute run is 158 KB of text, 28 KB packed).
#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace ember {

inline constexpr std::size_t kMaxRecordBytes = 4 << 20;

// What "Save replay" writes.
std::string PackedRecord(std::string_view text);
// The saved replay's name, from the moment it is saved (UTC): "emberwood-2027-01-05-034210.replay".
std::string SavedReplayName(std::time_t now);

// The record's text from a file's bytes, packed or plain; false and why not.
bool RecordText(std::string_view bytes, std::string& text, std::string& why);
// The same from the file at `path`, refused before it is read when it is no regular file or too large.
bool ReadRecordFile(const std::filesystem::path& path, std::string& text, std::string& why);

}  // namespace ember
