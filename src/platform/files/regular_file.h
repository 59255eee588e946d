// The files the game reads and writes (scenes, the stored settings, run records) are regular
// files. A folder, a device (/dev/null, /dev/full), a FIFO or a socket in their place is refused
// before anything is read from it or written over it: reading a FIFO or /dev/zero never ends,
// and the rename that saves a file would replace a device with a plain file. A symbolic link
// counts as what it names.
#pragma once

#include <filesystem>
#include <string>

namespace ember {

// Why `path` is not a regular file: "a folder, not a file", "not a regular file" (a device, a
// FIFO, a socket), or the file system's reason (nothing there, a name too long); empty when it
// is one. With `absentIsFine`, nothing there is empty too: a file about to be written.
std::string NotARegularFile(const std::filesystem::path& path, bool absentIsFine = false);

// The whole text of a regular file; false and why not (as above, or "cannot be read").
bool ReadTextFile(const std::filesystem::path& path, std::string& text, std::string& why);

}  // namespace ember
