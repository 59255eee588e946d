// The summary a death or end panel shows under the time, from the run report: the kills, the
// level reached, the three sources that dealt the most damage with their share of it (so that a
// companion picked shows what it did), and a small chart of the kills over the run, one bar per
// equal slice of it. Written every frame the panel shows, from the report as
// it stands (which stops counting when the run ends), so the panel and the report agree.
#pragma once

#include <string>
#include <vector>

#include "platform/public/objects/component.h"
#include "platform/public/widgets/label.h"
#include "report/run_report.h"

namespace ember {

// How the panel names a source of damage.
std::string SourceName(HitSource source);

class RunSummary : public Component {
    EMBER_COMPONENT(RunSummary)
    Ref<RunReport> report;
    Ref<Label> kills;              // the number of kills
    Ref<Label> level;              // the level reached
    std::vector<Ref<Label>> sources;  // the sources of damage, the most first: "Wolf 41%"
    std::vector<ObjectRef> bars;   // the chart's bars, left to right, standing on their feet
    float barHeight = 60;          // reference pixels of the tallest bar
    Ref<Label> chartCaption;       // under the chart: what it shows and over how long

    void Update() override;

    // The kills in each of `slices` equal parts of the run so far, from the report's timeline.
    static std::vector<int> KillsBySlice(const RunReport& report, int slices);
};

}  // namespace ember
