/*
 * Turns an ended run into a line of stored text and back. Update waits for the report to say the
 * run is over, then EntryOf gathers the figures, RunEntryJson writes them and the engine's history
 * takes the text. ReadHistory goes the other way and passes over each text ReadRunEntry refuses.
 * Writer and reader share their key names and enum words, so a change to one needs the other
 * changed too.
 */
#include "report/run_history.h"

#include <nlohmann/json.hpp>

#include "platform/public/engine/engine.h"
#include "report/daily.h"

namespace ember {

EMBER_REFLECT(RunHistory) { type.Field("report", &RunHistory::report).Field("keep", &RunHistory::keep); }

namespace {

// The position in kNames is the enum's value, so the names must stand in the enumerators' order;
// "death" is at 1 and gives RunEnd::Death.
template <class E>
std::optional<E> EnumOf(const std::string& name) {
    const auto& names = EnumNames<E>::kNames;
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (name == names[i]) return E(i);
    return std::nullopt;
}

template <class E>
std::string NameOf(E value) {
    return EnumNames<E>::kNames[std::size_t(value)];
}

}  // namespace

// The two dates can differ: a daily begun before midnight UTC and ended after it keeps its own day
// in `daily` and the next in `date`.
RunEntry EntryOf(const RunReport& report, std::uint32_t seed, long long today) {
    const std::optional<long long> daily = DailyDay(seed);
    return {DateText(today), daily ? DateText(*daily) : "", report.Seconds(), report.level, report.kills,
            report.BestSource(), report.ended, report.FatalCause()};
}

std::string RunEntryJson(const RunEntry& e) {
    nlohmann::json j = {{"date", e.date},   {"seconds", e.seconds},       {"level", e.level},
                        {"kills", e.kills}, {"best", NameOf(e.best)}, {"ended", NameOf(e.ended)}};
    if (!e.daily.empty()) j["daily"] = e.daily;
    if (!e.by.empty()) j["by"] = e.by;
    return j.dump();
}

std::optional<RunEntry> ReadRunEntry(const std::string& json) {
    // With exceptions off, broken text parses to a discarded value, which is no object and so is
    // refused below.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    const auto text = [&](const char* key, bool needed) -> std::optional<std::string> {
        const auto it = j.find(key);
        // A missing optional key reads as empty, as the writer leaves it out; one present with the
        // wrong kind still refuses the entry.
        if (it == j.end()) return needed ? std::nullopt : std::optional<std::string>("");
        return it->is_string() ? std::optional<std::string>(it->get<std::string>()) : std::nullopt;
    };
    const auto number = [&](const char* key) -> std::optional<double> {
        const auto it = j.find(key);
        return it != j.end() && it->is_number() ? std::optional<double>(it->get<double>()) : std::nullopt;
    };
    const auto date = text("date", true), daily = text("daily", false), best = text("best", true),
               ended = text("ended", true), by = text("by", false);
    const auto seconds = number("seconds"), level = number("level"), kills = number("kills");
    if (!date || !daily || !best || !ended || !by || !seconds || !level || !kills) return std::nullopt;
    if (!ReadDate(*date) || (!daily->empty() && !ReadDate(*daily))) return std::nullopt;
    // The upper bounds keep the casts to int below from overflowing.
    if (!(*seconds >= 0 && *seconds <= 1e9) || !(*level >= 1 && *level <= 1e6) || !(*kills >= 0 && *kills <= 1e9))
        return std::nullopt;
    const std::optional<HitSource> source = EnumOf<HitSource>(*best);
    const std::optional<RunEnd> end = EnumOf<RunEnd>(*ended);
    if (!source || !end) return std::nullopt;
    return RunEntry{*date, *daily, float(*seconds), int(*level), int(*kills), *source, *end, *by};
}

std::vector<RunEntry> ReadHistory(StoredList& list) {
    std::vector<RunEntry> runs;
    for (const std::string& e : list.Entries())
        if (std::optional<RunEntry> run = ReadRunEntry(e)) runs.push_back(std::move(*run));
    return runs;
}

void RunHistory::Update() {
    // The report stays ended, so without `kept_` each later frame would append the run again.
    if (kept_ || report->ended == RunEnd::None) return;
    kept_ = true;
    Engine& engine = GetEngine();
    // At least one run is kept: a negative `keep` cast to size_t would become a huge limit.
    engine.History().Append(RunEntryJson(EntryOf(*report, engine.Rng().Seeded(), engine.UtcDay())),
                            std::size_t(std::max(keep, 1)));
}

}  // namespace ember
