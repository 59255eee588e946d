// A list kept between runs of the program, oldest first, each entry one JSON object whose
// fields are its owner's (the run history's runs). It lives in a storage of the stored settings'
// kind and is kept with the same care: atomic writes, a lock, a damaged copy kept aside with a
// warning and never written over. Every append reads what is stored under the lock and adds to
// it, so that two games on one file both keep their entries.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/public/engine/stored_settings.h"

namespace ember {

class DevLog;

class StoredList {
public:
    StoredList(std::unique_ptr<SettingsStorage> storage, DevLog* log);

    // The entries as stored now, oldest first (each a JSON object's text); a damaged list is
    // kept aside and reads empty.
    std::vector<std::string> Entries();
    // Adds `entry` (a JSON object's text) after what is stored and keeps the newest `keep`.
    void Append(const std::string& entry, std::size_t keep);

    // Whether `text` reads as a stored list: a JSON array of objects.
    static bool Reads(const std::string& text);

private:
    std::optional<std::vector<std::string>> ReadStored(bool keepAsideDamaged);

    std::unique_ptr<SettingsStorage> storage_;
    DevLog* log_;
};

}  // namespace ember
