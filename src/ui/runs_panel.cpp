/*
 * Reads the run history in OnEnable and lays it out three ways: rows, day lines and bars. Columns
 * and DayTexts only make texts; OnEnable puts them on the labels and blanks those left over. The
 * history runs from oldest to newest, so the rows count back from its end while the bars follow
 * its order.
 */
#include "ui/runs_panel.h"

#include <algorithm>
#include <map>

#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/widgets/ui_rect.h"
#include "ui/resume_run.h"
#include "ui/run_summary.h"

namespace ember {

EMBER_REFLECT(RunsPanel) {
    type.Field("rows", &RunsPanel::rows)
        .Field("days", &RunsPanel::days)
        .Field("bars", &RunsPanel::bars)
        .Field("barHeight", &RunsPanel::barHeight)
        .Field("caption", &RunsPanel::caption);
}

void RunRow::Fields(StructFields<RunRow>& f) {
    f.Field("day", &RunRow::day).Field("time", &RunRow::time).Field("level", &RunRow::level)
        .Field("kills", &RunRow::kills).Field("best", &RunRow::best).Field("end", &RunRow::end);
}

std::array<std::string, RunRow::kColumns> RunsPanel::Columns(const RunEntry& r) {
    // A cleared level wins over any cause in `by`; a run that ended otherwise with no cause
    // recorded reads "fell".
    const std::string end = r.ended == RunEnd::LevelEnd ? "cleared" : r.by.empty() ? "fell" : r.by;
    // Dropping 5 characters turns "2027-01-05" into "01-05". The date must have at least that
    // many, or substr throws.
    return {r.date.substr(5) + (r.daily.empty() ? " Free" : " Daily"), MinutesAndSeconds(r.seconds),
            std::to_string(r.level), std::to_string(r.kills), SourceName(r.best), end};
}

std::vector<std::string> RunsPanel::DayTexts(const std::vector<RunEntry>& runs, std::size_t count) {
    struct Best {
        // -1 marks a time not seen, so that a run of 0 seconds still counts as played.
        float any = -1;
        float daily = -1;  // that date's daily
    };
    // Dates written year first sort by time as plain text, so the descending order puts the latest
    // day first.
    std::map<std::string, Best, std::greater<>> byDay;
    for (const RunEntry& r : runs) {
        Best& day = byDay[r.date];
        day.any = std::max(day.any, r.seconds);
        // A daily is filed under its own date, which can differ from the date of the run. Such a
        // day may have no other run, and its line is then just "2027-01-05: daily 6:10".
        if (!r.daily.empty()) byDay[r.daily].daily = std::max(byDay[r.daily].daily, r.seconds);
    }
    std::vector<std::string> out;
    for (const auto& [date, best] : byDay) {
        if (out.size() == count) break;
        std::string line = date + ":";
        if (best.any >= 0) line += " best " + MinutesAndSeconds(best.any);
        if (best.daily >= 0) line += std::string(best.any >= 0 ? "," : "") + " daily " + MinutesAndSeconds(best.daily);
        out.push_back(line);
    }
    return out;
}

void RunsPanel::OnEnable() {
    const std::vector<RunEntry> runs = ReadHistory(GetEngine().History());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::array<std::string, RunRow::kColumns> texts =
            i < runs.size() ? Columns(runs[runs.size() - 1 - i]) : std::array<std::string, RunRow::kColumns>{};
        for (std::size_t c = 0; c < RunRow::kColumns; ++c) rows[i].Column(c)->text = texts[c];
    }
    const std::vector<std::string> dayTexts = DayTexts(runs, days.size());
    for (std::size_t i = 0; i < days.size(); ++i) days[i]->text = i < dayTexts.size() ? dayTexts[i] : "";
    // The chart's newest run stands at the right end.
    const std::size_t shown = std::min(runs.size(), bars.size());
    float longest = 0;
    // Only the charted runs set the scale; a longer run too old for the chart does not shrink its
    // bars.
    for (std::size_t i = runs.size() - shown; i < runs.size(); ++i) longest = std::max(longest, runs[i].seconds);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        UiRect* bar = bars[i]->Find<UiRect>();
        if (!bar) continue;
        // Bars left of `from` stay empty. With 10 bars and 3 runs `from` is 7, so bars 7 to 9 show
        // runs 0 to 2; with 12 runs it is 0 and bar 0 shows run 2.
        const std::size_t from = bars.size() - shown;
        const float seconds = i >= from ? runs[runs.size() - shown + (i - from)].seconds : 0;
        bar->size.y = seconds > 0 && longest > 0 ? std::max(barHeight * seconds / longest, 2.0f) : 0;
    }
    caption->text = runs.empty() ? "No runs yet: the wood is waiting"
                                 : "time survived, the last " + std::to_string(shown) + (shown == 1 ? " run" : " runs");
}

}  // namespace ember
