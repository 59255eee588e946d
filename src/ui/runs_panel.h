// The title's Runs panel, filled from the run history each time it is shown: the newest runs,
// one a line (when, daily or free, the time, the level, the kills, the source that dealt the
// most damage, what ended it); the best time of each day, with the day's daily beside it; and a
// small chart of the time survived over the runs, one bar a run, the oldest at the left.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/public/objects/component.h"
#include "platform/public/data/field_kinds.h"
#include "platform/public/widgets/label.h"
#include "report/run_history.h"

namespace ember {

// One line of the list: a label for each column.
struct RunRow {
    static constexpr std::size_t kColumns = 6;
    Ref<Label> day;  // the date and whether a daily: "01-05 Daily"
    Ref<Label> time;
    Ref<Label> level;
    Ref<Label> kills;
    Ref<Label> best;  // the source that dealt the most damage
    Ref<Label> end;   // what ended it: the cause of the last hit, or "cleared"

    Ref<Label>& Column(std::size_t c) { return *std::array{&day, &time, &level, &kills, &best, &end}[c]; }
    static void Fields(StructFields<RunRow>& f);
};

class RunsPanel : public Component {
    EMBER_COMPONENT(RunsPanel)
    std::vector<RunRow> rows;      // the newest runs, the newest first
    std::vector<Ref<Label>> days;  // the best of each day, the latest day first
    std::vector<ObjectRef> bars;   // the chart's bars, left to right, standing on their feet
    float barHeight = 70;          // reference pixels of the tallest bar
    Ref<Label> caption;            // under the chart: what it shows, or that there is nothing yet

    void OnEnable() override;

    // What a run's line says in each column: "01-05 Daily", "7:42", "28", "612", "Wolf", "Orc".
    static std::array<std::string, RunRow::kColumns> Columns(const RunEntry& run);
    // The days the runs were played, the latest first, at most `count`: "2027-01-05: best 7:42,
    // daily 6:10" (the daily of that date, if it was played).
    static std::vector<std::string> DayTexts(const std::vector<RunEntry>& runs, std::size_t count);
};

}  // namespace ember
