// Stored settings: float values kept between runs under string keys (the best time, the
// volume). A key never stored reads 0.
//
// Natively they live in one small file in the user's data directory, written atomically
// (temporary file, flush, rename, flush of the folder) so that a crash mid-write never loses
// the best time. Two games may share the file (a second window): each write merges with what is
// stored, under a lock, so that neither tears the file nor undoes the other's values. A damaged
// file is renamed aside with a warning and defaults are used; it is never silently overwritten.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace ember {

class DevLog;

// Held while a game reads, merges and writes the settings; dropping it lets the others in.
class SettingsLock {
public:
    virtual ~SettingsLock() = default;
};

// Where the settings text is kept: a file natively, the browser's local storage on the web.
class SettingsStorage {
public:
    virtual ~SettingsStorage() = default;
    virtual std::optional<std::string> Read() = 0;  // nothing stored yet: nullopt
    virtual bool Write(const std::string& text) = 0;
    // Nothing stored any more; true when nothing is (also when nothing was). A storage that
    // cannot forget says false.
    virtual bool Remove() { return false; }
    // Keeps a damaged copy out of the way under a name no earlier copy has; returns where it
    // went, or nullopt (and why, for the warning) when it could not be moved.
    virtual std::optional<std::string> SetAside(std::string& why) = 0;
    // Holds off every other game that shares this storage until the lock is dropped; null where
    // the platform has no lock.
    virtual std::unique_ptr<SettingsLock> HoldOthersOff() { return nullptr; }
};

class FileSettingsStorage : public SettingsStorage {
public:
    explicit FileSettingsStorage(std::string path) : path_(std::move(path)) {}
    std::optional<std::string> Read() override;
    // A folder, a device or a FIFO where the file should be is neither read (nothing is stored),
    // written over, removed nor set aside.
    // Through a symbolic link to the file it names; the temporary file has a name of its own in
    // every game, so two games writing at once never write into one file.
    bool Write(const std::string& text) override;
    bool Remove() override;
    // To FILE.damaged-SECONDS (then -2, -3... within one second).
    std::optional<std::string> SetAside(std::string& why) override;
    // An exclusive flock on FILE.lock beside the file; while it is held, no other game is
    // writing, so temporary files left by a game that was killed are removed.
    std::unique_ptr<SettingsLock> HoldOthersOff() override;
    const std::string& Path() const { return path_; }

private:
    std::string Target() const;  // the file itself, past symbolic links
    std::string path_;
};

// Settings that last as long as the game: a headless run's, which starts as a player's first run
// and leaves the player's own settings alone.
class MemorySettingsStorage : public SettingsStorage {
public:
    std::optional<std::string> Read() override { return text_; }
    bool Write(const std::string& text) override {
        text_ = text;
        return true;
    }
    bool Remove() override {
        text_.reset();
        return true;
    }
    std::optional<std::string> SetAside(std::string&) override {
        text_.reset();
        return "memory";
    }

private:
    std::optional<std::string> text_;
};

// $XDG_DATA_HOME/emberwood/settings.json, else ~/.local/share/emberwood/settings.json.
std::string DefaultSettingsPath();

class StoredSettings {
public:
    StoredSettings(std::unique_ptr<SettingsStorage> storage, DevLog* log);

    float GetFloat(std::string_view key) const;
    // The stored value, or nullopt when the key was never stored.
    std::optional<float> Find(std::string_view key) const;
    // The last value written stays, whichever game sharing the settings wrote it.
    void SetFloat(std::string_view key, float value);
    // Stores `value` unless a greater one is stored: the greatest value any game sharing the
    // settings has raised the key to stays.
    void RaiseFloat(std::string_view key, float value);
    // The values as the file keeps them (a run record keeps them as its run began). Each number
    // is written with the fewest digits that read back as the very same float.
    std::string Text() const { return Serialise(); }
    // Whether `text` reads as stored settings: an object of numbers that round to finite floats.
    static bool Reads(const std::string& text) { return Parse(text).has_value(); }

private:
    using Values = std::map<std::string, float, std::less<>>;
    static std::optional<Values> Parse(const std::string& text);
    void Load();
    void Store(std::string_view key, float value, bool raise);
    bool MergeStored();
    bool KeepAside(const char* then);
    std::string Serialise() const;
    void Warn(const std::string& what) const;

    std::unique_ptr<SettingsStorage> storage_;
    DevLog* log_;
    Values values_;
    std::set<std::string, std::less<>> raised_;  // keys this game keeps at their greatest
};

}  // namespace ember
