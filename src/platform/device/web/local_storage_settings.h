// Stored settings in the browser: the same text the native build keeps in its file, under one
// key of the page's local storage. A damaged copy moves to a second key, so that it is still
// there to look at (the browser's developer tools show both) and is never silently replaced.
#pragma once

#include <string>

#include "platform/public/engine/stored_settings.h"

namespace ember {

class LocalStorageSettings : public SettingsStorage {
public:
    explicit LocalStorageSettings(std::string key = "emberwood.settings") : key_(std::move(key)) {}
    // Nothing stored, or storage the browser refuses (private windows, cookies blocked): nullopt.
    std::optional<std::string> Read() override;
    // False when the browser refuses (storage full or blocked): the game goes on, unsaved.
    bool Write(const std::string& text) override;
    bool Remove() override;
    // Moves the text to KEY.damaged-SECONDS (then -2, -3... within one second) and returns that
    // key. Tabs of one page share the storage, and it has no lock a game could hold while it
    // writes; each write replaces the whole text at once, so none is ever torn.
    std::optional<std::string> SetAside(std::string& why) override;

private:
    std::string key_;
};

}  // namespace ember
