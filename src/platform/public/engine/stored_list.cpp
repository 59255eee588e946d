#include "platform/public/engine/stored_list.h"

#include <nlohmann/json.hpp>

#include "platform/public/engine/dev_log.h"

namespace ember {

namespace {

std::optional<std::vector<std::string>> Parse(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) return std::nullopt;
    std::vector<std::string> entries;
    for (const nlohmann::json& e : j) {
        if (!e.is_object()) return std::nullopt;
        entries.push_back(e.dump());
    }
    return entries;
}

// One entry a line, so that the file reads as a list by eye too.
std::string Serialise(const std::vector<std::string>& entries) {
    std::string out = "[";
    for (std::size_t i = 0; i < entries.size(); ++i) out += (i ? ",\n  " : "\n  ") + entries[i];
    return out + "\n]\n";
}

}  // namespace

StoredList::StoredList(std::unique_ptr<SettingsStorage> storage, DevLog* log)
    : storage_(std::move(storage)), log_(log) {}

bool StoredList::Reads(const std::string& text) { return Parse(text).has_value(); }

// Nothing stored reads empty; a damaged text is kept aside when asked (under the lock, which the
// caller holds) and reads nullopt when it could not be, so that nothing is written over it.
std::optional<std::vector<std::string>> StoredList::ReadStored(bool keepAsideDamaged) {
    const std::optional<std::string> text = storage_->Read();
    if (!text) return std::vector<std::string>{};
    if (std::optional<std::vector<std::string>> entries = Parse(*text)) return entries;
    if (!keepAsideDamaged) return std::nullopt;
    std::string why;
    const std::optional<std::string> aside = storage_->SetAside(why);
    if (log_) {
        log_->Write(aside ? "warning: the stored run history was damaged; kept aside as " + *aside + ", starting a new one"
                          : "warning: the stored run history is damaged and could not be kept aside (" + why +
                                "); nothing is stored over it");
    }
    if (!aside) return std::nullopt;
    return std::vector<std::string>{};
}

std::vector<std::string> StoredList::Entries() {
    if (std::optional<std::vector<std::string>> entries = ReadStored(false)) return *entries;
    // Another game may be keeping it aside and storing anew at this very moment.
    const std::unique_ptr<SettingsLock> hold = storage_->HoldOthersOff();
    return ReadStored(true).value_or(std::vector<std::string>{});
}

void StoredList::Append(const std::string& entry, std::size_t keep) {
    const nlohmann::json j = nlohmann::json::parse(entry, nullptr, false);
    if (!j.is_object()) {
        if (log_) log_->Write("warning: an entry of the run history is not a JSON object; not stored");
        return;
    }
    const std::unique_ptr<SettingsLock> hold = storage_->HoldOthersOff();
    std::optional<std::vector<std::string>> entries = ReadStored(true);
    if (!entries) return;
    entries->push_back(j.dump());
    if (entries->size() > keep) entries->erase(entries->begin(), entries->end() - std::ptrdiff_t(keep));
    if (!storage_->Write(Serialise(*entries)) && log_) log_->Write("warning: the run history could not be stored");
}

}  // namespace ember
