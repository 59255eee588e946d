// Stored settings: float values kept between runs under string keys (the best time, the
// volume). A key never stored reads 0.
//
// Natively they live in one small file in the user's data directory, written atomically
// (temporary file, flush, rename) so that a crash mid-write never loses the best time. A damaged
// file is renamed aside with a warning and defaults are used; it is never silently overwritten.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ember {

class DevLog;

// Where the settings text is kept: a file natively, the browser's local storage on the web.
class SettingsStorage {
public:
    virtual ~SettingsStorage() = default;
    virtual std::optional<std::string> Read() = 0;  // nothing stored yet: nullopt
    virtual bool Write(const std::string& text) = 0;
    // Keeps a damaged copy out of the way; returns where it went, for the warning.
    virtual std::string SetAside() = 0;
};

class FileSettingsStorage : public SettingsStorage {
public:
    explicit FileSettingsStorage(std::string path) : path_(std::move(path)) {}
    std::optional<std::string> Read() override;
    bool Write(const std::string& text) override;
    std::string SetAside() override;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// $XDG_DATA_HOME/emberwood/settings.json, else ~/.local/share/emberwood/settings.json.
std::string DefaultSettingsPath();

class StoredSettings {
public:
    StoredSettings(std::unique_ptr<SettingsStorage> storage, DevLog* log);

    float GetFloat(std::string_view key) const;
    void SetFloat(std::string_view key, float value);

private:
    void Load();
    std::string Serialise() const;

    std::unique_ptr<SettingsStorage> storage_;
    DevLog* log_;
    std::map<std::string, float, std::less<>> values_;
};

}  // namespace ember
