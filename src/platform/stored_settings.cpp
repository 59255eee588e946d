/*
 * Keeps float settings in a map that is filled once, when StoredSettings is constructed, and read
 * from memory afterwards. Each SetFloat serialises the whole map to JSON and hands it to the
 * storage, so the file is replaced as a whole and not patched. FileSettingsStorage reports failure
 * through return values, which StoredSettings turns into log warnings when it has a log.
 */
#include "platform/stored_settings.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/dev_log.h"
#include "platform/field_codec.h"

namespace ember {

namespace fs = std::filesystem;

std::string DefaultSettingsPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (xdg && *xdg) {
        base = xdg;
    } else {
        // An empty variable counts as unset here too; with neither set, the path is relative to
        // the working directory.
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : ".") / ".local" / "share";
    }
    return (base / "emberwood" / "settings.json").string();
}

// A file that cannot be opened gives nullopt, which Load takes as nothing stored. An empty file
// gives an empty string, which does not parse and so counts as damaged.
std::optional<std::string> FileSettingsStorage::Read() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool FileSettingsStorage::Write(const std::string& text) {
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    // The temporary file sits beside the target so that the rename stays within one file system,
    // where it replaces the old file in one step.
    const std::string tmp = path_ + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const char* data = text.data();
    std::size_t left = text.size();
    // A write may take fewer bytes than asked, so the loop carries on from where the last one
    // stopped.
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The flush must come before the rename, or a crash could leave the final name on contents
    // that never reached the disk.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced && std::rename(tmp.c_str(), path_.c_str()) == 0;
}

std::string FileSettingsStorage::SetAside() {
    const std::string aside = path_ + ".damaged-" + std::to_string(std::time(nullptr));
    std::error_code ec;
    fs::rename(path_, aside, ec);
    return ec ? path_ : aside;
}

StoredSettings::StoredSettings(std::unique_ptr<SettingsStorage> storage, DevLog* log)
    : storage_(std::move(storage)), log_(log) {
    Load();
}

void StoredSettings::Load() {
    const std::optional<std::string> text = storage_->Read();
    if (!text) return;
    // The last argument turns exceptions off: bad text comes back as a discarded value, tested
    // next.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    bool damaged = j.is_discarded() || !j.is_object();
    if (!damaged) {
        for (const auto& [key, value] : j.items()) {
            if (!value.is_number()) {
                damaged = true;
                break;
            }
            values_[key] = value.get<float>();
        }
    }
    if (damaged) {
        // Entries before the bad one are already in the map: {"a": 1, "b": "x"} stores a, then
        // stops at b. Clearing makes the load all or nothing.
        values_.clear();
        const std::string aside = storage_->SetAside();
        if (log_) log_->Write("warning: the stored settings were damaged; kept aside as " + aside +
                              ", starting from defaults");
    }
}

float StoredSettings::GetFloat(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0.0f : it->second;
}

void StoredSettings::SetFloat(std::string_view key, float value) {
    // The map changes first, so GetFloat returns the new value even if storing it fails.
    values_[std::string(key)] = value;
    if (!storage_->Write(Serialise()) && log_)
        log_->Write("warning: the settings could not be stored");
}

std::string StoredSettings::Serialise() const {
    // Written by hand so that every float keeps all of its digits.
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : values_) {
        out += first ? "\n  " : ",\n  ";
        // Dumping the key as JSON adds its quotes and escapes.
        out += nlohmann::json(key).dump() + ": " + FormatReal(value);
        first = false;
    }
    out += "\n}\n";
    return out;
}

}  // namespace ember
