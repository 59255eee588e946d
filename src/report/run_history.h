// The run history: the last runs played (100 unless the scene says otherwise), kept beside the
// stored settings with the same care (platform/stored_list.h): the date each run ended (UTC),
// whether it was a daily, the time survived, the level, the kills, the source that dealt the
// most damage and what ended it. The title's Runs panel shows it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/public/objects/component.h"
#include "report/run_report.h"

namespace ember {

class StoredList;

struct RunEntry {
    std::string date;   // the UTC date the run ended: "2027-01-05"
    std::string daily;  // the daily's date; empty for a free run
    float seconds = 0;  // on the survival clock
    int level = 1;
    int kills = 0;
    HitSource best = HitSource::None;  // the source that dealt the most damage
    RunEnd ended = RunEnd::None;
    std::string by;  // what took the mage's last life ("Orc", "arrow"); empty when it lived
};

// The entry of a run as its report has it; `seed` the run's, `today` the day it ended.
RunEntry EntryOf(const RunReport& report, std::uint32_t seed, long long today);
std::string RunEntryJson(const RunEntry& entry);
// Nullopt for an entry this game does not read (a field missing, of the wrong kind, unknown).
std::optional<RunEntry> ReadRunEntry(const std::string& json);
// The stored entries this game reads, oldest first.
std::vector<RunEntry> ReadHistory(StoredList& list);

// Keeps the run in the history the moment its report says it ended.
class RunHistory : public Component {
    EMBER_COMPONENT(RunHistory)
    Ref<RunReport> report;
    int keep = 100;  // the runs the history keeps, the newest

    void Update() override;

private:
    bool kept_ = false;
};

}  // namespace ember
