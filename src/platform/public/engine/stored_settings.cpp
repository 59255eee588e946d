/*
 * Keeps a map of float settings in step with a JSON text that several games may share. Load fills
 * the map at construction; after that a store takes the lock, merges what is stored now, changes
 * its key and writes the whole map back before the lock is dropped. The file storage replaces the
 * file by renaming a finished temporary one over it, and text that does not parse is first renamed
 * aside. When that fails nothing is written, though the map still takes the new value.
 */
#include "platform/public/engine/stored_settings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/files/number_text.h"
#include "platform/files/regular_file.h"
#include "platform/public/data/field_codec.h"
#include "platform/public/engine/dev_log.h"

namespace ember {

namespace fs = std::filesystem;

std::string DefaultSettingsPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // A variable that is set but empty counts as unset; without HOME either, the path is relative
    // to the working directory.
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : ".") / ".local" / "share";
    }
    return (base / "emberwood" / "settings.json").string();
}

namespace {

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // One write may take only part of the text: if 60 of 100 bytes go, the next starts at byte
        // 60 with 40 left. A signal before any byte went is no failure, so it tries again.
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename is lasting only once the folder that holds the names is flushed too.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already happened by now, so a folder that cannot be opened does not fail the
    // write.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Owns the descriptor, so the lock lasts exactly as long as this object.
class FileLock : public SettingsLock {
public:
    explicit FileLock(int fd) : fd_(fd) {}
    ~FileLock() override { ::close(fd_); }  // closing releases the flock

private:
    int fd_;
};

// Temporary files of writers that were killed before their rename (FILE.tmp-XXXXXX).
void RemoveLeftovers(const fs::path& target) {
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path().empty() ? "." : target.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // mkstemp puts six characters in place of the X's, so a leftover of settings.json has 18 +
        // 6 = 24 characters. Call this only under the lock, or it could delete a file another game
        // is still writing.
        if (name.starts_with(prefix) && name.size() == prefix.size() + 6 && it->is_regular_file(ec))
            fs::remove(it->path(), ec);
    }
}

}  // namespace

// Follows the links by hand because a rename onto a link would replace the link, not the file it
// names. A link to a file that does not exist yet still gives that file's path, and the limit of
// 40 hops ends a circle of links.
std::string FileSettingsStorage::Target() const {
    fs::path p = path_;
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        // A relative link counts from the folder the link is in, not from the working directory.
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p.string();
}

std::optional<std::string> FileSettingsStorage::Read() {
    std::string text, why;
    if (!ReadTextFile(path_, text, why)) return std::nullopt;
    return text;
}

bool FileSettingsStorage::Write(const std::string& text) {
    const fs::path target = Target();
    if (!NotARegularFile(target, true).empty()) return false;  // a folder or a device is never replaced
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // Beside the target, so that both are on one file system: a rename cannot cross to another.
    std::string tmp = target.string() + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    struct stat was {};
    // mkstemp makes the file readable by its owner alone; a file being replaced hands its
    // permissions on.
    if (::stat(target.c_str(), &was) == 0) ::fchmod(fd, was.st_mode & 07777);
    // Flushed before the rename, or a crash could leave the final name on a file whose text never
    // reached the disk.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    // Until the rename succeeds the old file is untouched, so a failure costs only the temporary
    // one.
    if (!written || std::rename(tmp.c_str(), target.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool FileSettingsStorage::Remove() {
    const fs::path target = Target();
    if (!NotARegularFile(target, true).empty()) return false;
    // A file that was not there is as good as removed.
    if (std::remove(target.c_str()) != 0 && errno != ENOENT) return false;
    SyncFolder(target.parent_path());
    return true;
}

std::optional<std::string> FileSettingsStorage::SetAside(std::string& why) {
    const fs::path target = Target();
    if (const std::string notFile = NotARegularFile(target); !notFile.empty()) {
        why = "cannot rename " + target.string() + ": " + notFile;
        return std::nullopt;
    }
    const std::string first = target.string() + ".damaged-" + std::to_string(std::time(nullptr));
    std::string aside = first;
    std::error_code ec;
    // A rename would silently replace an earlier copy, so a free name is sought: damaged-100, then
    // damaged-100-2, damaged-100-3. Looking at the link itself makes a dangling link count as
    // taken too.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = first + "-" + std::to_string(n);
    if (std::rename(target.c_str(), aside.c_str()) != 0) {
        why = "cannot rename " + target.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    SyncFolder(target.parent_path());
    return aside;
}

std::unique_ptr<SettingsLock> FileSettingsStorage::HoldOthersOff() {
    const fs::path target = Target();
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // The lock has a file of its own because each write puts a new file under the settings' name;
    // a lock on the old one would not hold off a game that opens the new one.
    const int fd = ::open((target.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    int locked;
    // Waits for as long as another game holds the lock; a signal only restarts the wait.
    while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        ::close(fd);
        return nullptr;
    }
    RemoveLeftovers(target);
    return std::make_unique<FileLock>(fd);
}

StoredSettings::StoredSettings(std::unique_ptr<SettingsStorage> storage, DevLog* log)
    : storage_(std::move(storage)), log_(log) {
    Load();
}

// Damaged: not an object of numbers, or a number no float holds (1e39, or NaN written by hand).
std::optional<StoredSettings::Values> StoredSettings::Parse(const std::string& text) {
    // Parses without exceptions: malformed text comes back as discarded.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    Values values;
    // One unfit value spoils the whole text; no part of it is kept.
    for (const auto& [key, value] : j.items())
        if (!value.is_number() || !RoundToFloat(value.get<double>(), values[key])) return std::nullopt;
    return values;
}

void StoredSettings::Load() {
    std::optional<std::string> text = storage_->Read();
    if (!text) return;
    std::optional<Values> stored = Parse(*text);
    if (!stored) {
        // Another game starting at the same moment may have kept it aside and stored anew.
        const std::unique_ptr<SettingsLock> hold = storage_->HoldOthersOff();
        // Read again now that the lock is held: the text may be gone or mended, and setting it
        // aside on the strength of the first read could move a sound file.
        text = storage_->Read();
        if (!text) return;
        stored = Parse(*text);
        if (!stored) return (void)KeepAside("starting from defaults");
    }
    values_ = std::move(*stored);
}

float StoredSettings::GetFloat(std::string_view key) const { return Find(key).value_or(0.0f); }

std::optional<float> StoredSettings::Find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void StoredSettings::SetFloat(std::string_view key, float value) { Store(key, value, false); }

void StoredSettings::RaiseFloat(std::string_view key, float value) { Store(key, value, true); }

void StoredSettings::Store(std::string_view key, float value, bool raise) {
    // JSON has no infinity nor NaN: the next start would find the file damaged.
    if (!std::isfinite(value))
        return Warn("\"" + std::string(key) + "\" not stored: " + FormatReal(value) + " is not a finite number");
    // Held to the end of the function, so that no other game can write between the merge and the
    // write.
    const std::unique_ptr<SettingsLock> hold = storage_->HoldOthersOff();
    const bool mayWrite = MergeStored();
    // Comes after the merge, which would otherwise put the stored value over the new one. When
    // raising to 50 with 70 merged in, 70 stays; a plain set makes it 50.
    auto [it, fresh] = values_.try_emplace(std::string(key), value);
    if (raise) {
        raised_.emplace(key);
        it->second = fresh ? value : std::max(it->second, value);
    } else {
        it->second = value;
    }
    if (!mayWrite || !storage_->Write(Serialise())) Warn("the settings could not be stored");
}

// Takes in what other games sharing the settings stored since this one last looked: their
// values, except where this game raised a key higher. False when the stored text is damaged and
// could not be kept aside: nothing may be written over it then.
bool StoredSettings::MergeStored() {
    const std::optional<std::string> text = storage_->Read();
    if (!text) return true;
    const std::optional<Values> stored = Parse(*text);
    if (!stored) return KeepAside("going on with this game's values");
    for (const auto& [key, value] : *stored) {
        auto [it, fresh] = values_.try_emplace(key, value);
        // With 50 here and 70 stored, either kind of key becomes 70; with 70 here and 50 stored, a
        // raised key stays 70 and another drops to 50.
        if (!fresh) it->second = raised_.count(key) ? std::max(it->second, value) : value;
    }
    return true;
}

// The result tells MergeStored's caller whether the way is clear to write: false means the damaged
// text is still in place.
bool StoredSettings::KeepAside(const char* then) {
    std::string why;
    const std::optional<std::string> aside = storage_->SetAside(why);
    if (aside) Warn("the stored settings were damaged; kept aside as " + *aside + ", " + then);
    else Warn("the stored settings are damaged and could not be kept aside (" + why + "); " + then +
              ", and nothing is stored over them");
    return aside.has_value();
}

std::string StoredSettings::Serialise() const {
    // Written by hand so that every float reads back as itself.
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : values_) {
        out += first ? "\n  " : ",\n  ";
        // Dumping the key as JSON adds the quotes and escapes what needs it.
        out += nlohmann::json(key).dump() + ": " + ExactReal(value);
        first = false;
    }
    out += "\n}\n";
    return out;
}

void StoredSettings::Warn(const std::string& what) const {
    if (log_) log_->Write("warning: " + what);
}

}  // namespace ember
