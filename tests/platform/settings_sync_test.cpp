// The settings file is replaced in the order that survives a power cut: the temporary file is
// flushed, renamed over the old one, then the folder is flushed, so that the new name itself is
// on the disk. This program's own fsync and rename stand in front of the C library's and note
// what they are asked to do while a test listens.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/public/engine/dev_log.h"
#include "platform/public/engine/stored_settings.h"

namespace {

std::vector<std::string>* g_calls = nullptr;

std::string PathOf(int fd) {
    char target[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    return n < 0 ? "?" : std::string(target, std::size_t(n));
}

template <class F>
F* Real(const char* name) {
    return reinterpret_cast<F*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    if (g_calls) g_calls->push_back("fsync " + PathOf(fd));
    static auto* real = Real<int(int)>("fsync");
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    if (g_calls) g_calls->push_back("rename " + std::string(from) + " " + to);
    static auto* real = Real<int(const char*, const char*)>("rename");
    return real(from, to);
}

namespace ember {
namespace {

namespace fs = std::filesystem;

TEST(SettingsSync, TheTemporaryFileIsFlushedThenRenamedThenTheFolderIsFlushed) {
    const fs::path dir =
        fs::temp_directory_path() / ("emberwood-settings-sync-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string folder = fs::canonical(dir).string();
    const std::string file = folder + "/settings.json";
    DevLog log;
    log.SetEcho(false);
    StoredSettings settings(std::make_unique<FileSettingsStorage>(file), &log);
    std::vector<std::string> calls;
    g_calls = &calls;
    settings.SetFloat("m", 12);
    g_calls = nullptr;
    fs::remove_all(dir);

    const auto rename = std::find_if(calls.begin(), calls.end(), [&](const std::string& c) {
        return c.starts_with("rename " + file + ".tmp-") && c.ends_with(" " + file);
    });
    ASSERT_NE(rename, calls.end()) << testing::PrintToString(calls);
    const std::string temporary = rename->substr(7, rename->find(' ', 7) - 7);
    EXPECT_NE(std::find(calls.begin(), rename, "fsync " + temporary), rename)
        << testing::PrintToString(calls);
    EXPECT_NE(std::find(rename, calls.end(), "fsync " + folder), calls.end())
        << testing::PrintToString(calls);
}

}  // namespace
}  // namespace ember
