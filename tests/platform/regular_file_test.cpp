// The one check before the game reads or writes one of its files: a regular file (or, for a file
// about to be written, nothing yet) passes, through symbolic links; a folder, a FIFO or a device
// is refused with what it is. /dev/null is only looked at, never opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/regular_file.h"

namespace ember {
namespace {

namespace fs = std::filesystem;

TEST(RegularFile, PassesFilesAndRefusesFoldersFifosAndDevicesEvenThroughLinks) {
    const fs::path dir = fs::temp_directory_path() / ("emberwood-regular-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "file") << "{}";
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "file", dir / "to-file");
    fs::create_symlink(dir / "folder", dir / "to-folder");
    fs::create_symlink("/dev/null", dir / "to-null");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    struct Case {
        fs::path path;
        const char* toRead;   // why it cannot be read, or empty
        const char* toWrite;  // why it cannot be written, or empty
    } cases[] = {
        {dir / "file", "", ""},
        {dir / "to-file", "", ""},
        {dir / "absent", "No such file or directory", ""},
        {dir / "dangling", "No such file or directory", ""},
        {dir / "folder", "a folder, not a file", "a folder, not a file"},
        {dir / "to-folder", "a folder, not a file", "a folder, not a file"},
        {dir / "fifo", "not a regular file", "not a regular file"},
        {"/dev/null", "not a regular file", "not a regular file"},
        {"/dev/full", "not a regular file", "not a regular file"},
        {dir / "to-null", "not a regular file", "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_EQ(NotARegularFile(c.path), c.toRead);
        EXPECT_EQ(NotARegularFile(c.path, true), c.toWrite);
    }
    std::string text, why;
    EXPECT_FALSE(ReadTextFile(dir / "fifo", text, why)) << "a FIFO is never opened, let alone waited on";
    EXPECT_EQ(why, "not a regular file");
    EXPECT_TRUE(ReadTextFile(dir / "to-file", text, why)) << why;
    EXPECT_EQ(text, "{}");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ember
