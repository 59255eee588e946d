/*
 * Rewrites the panel's labels and chart from one RunReport in each Update. The chart takes two
 * steps: KillsBySlice turns the timeline's running count into kills per slice, then Update scales
 * the slices against the fullest one. A bar object without a UiRect is skipped.
 */
#include "ui/run_summary.h"

#include <algorithm>
#include <cmath>

#include "platform/public/objects/object.h"
#include "platform/public/widgets/ui_rect.h"
#include "player/contador.h"

namespace ember {

EMBER_REFLECT(RunSummary) {
    type.Field("report", &RunSummary::report)
        .Field("kills", &RunSummary::kills)
        .Field("level", &RunSummary::level)
        .Field("sources", &RunSummary::sources)
        .Field("bars", &RunSummary::bars)
        .Field("barHeight", &RunSummary::barHeight)
        .Field("chartCaption", &RunSummary::chartCaption);
}

std::string SourceName(HitSource source) {
    switch (source) {
    case HitSource::None: return "Nothing yet";
    case HitSource::Bear: return "Bear";
    case HitSource::Rats: return "Rats";
    case HitSource::Deer: return "Deer";
    case HitSource::Cat: return "Cat";
    case HitSource::Wolf: return "Wolf";
    case HitSource::Fireball: return "Fireballs";
    case HitSource::ChargedFireball: return "Charged shots";
    }
    // Reached only by a value outside the cases above. Without a default case, a compiler can warn
    // about a source added to the enum but not here.
    return "";
}

namespace {

// The kills counted by `at` seconds: the last point of the timeline at or before it.
int KillsBy(const std::vector<RunReport::Sample>& timeline, float at) {
    int kills = 0;
    for (const RunReport::Sample& s : timeline) {
        // Stopping here relies on samples in rising order of time. Before the first sample the
        // count is 0.
        if (s.at > at) break;
        kills = s.kills;
    }
    return kills;
}

// "1:05" for 65 s, "12:30" for 750 s.
std::string MinutesAndSeconds(float seconds) {
    // Rounds to the nearest second, so 59.6 gives "1:00".
    const int s = int(std::lround(std::max(seconds, 0.0f)));
    const std::string ss = std::to_string(s % 60);
    return std::to_string(s / 60) + ":" + (ss.size() < 2 ? "0" : "") + ss;
}

}  // namespace

std::vector<int> RunSummary::KillsBySlice(const RunReport& r, int slices) {
    std::vector<int> out(std::size_t(std::max(slices, 0)), 0);
    const float length = r.Seconds();
    if (length <= 0) return out;
    int before = 0;
    for (int i = 0; i < slices; ++i) {
        const bool last = i + 1 == slices;
        // The last slice takes the report's own total, so kills after the last sample are counted
        // too. With 4 slices of 100 s, samples of 10 kills at 20 s, 30 at 45 s and 60 at 80 s, and
        // a total of 70, the result is 10, 20, 0, 40.
        const int by = last ? r.kills : KillsBy(r.Timeline(), length * float(i + 1) / float(slices));
        out[std::size_t(i)] = std::max(by - before, 0);
        before = std::max(by, before);
    }
    return out;
}

void RunSummary::Update() {
    const RunReport& r = *report;
    kills->text = std::to_string(r.kills);
    level->text = std::to_string(r.level);
    const std::vector<HitSource> top = r.TopSources(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (i < top.size())
            sources[i]->text = SourceName(top[i]) + " " + std::to_string(std::lround(100 * r.Share(top[i]))) + "%";
        else
            sources[i]->text = i == 0 ? SourceName(HitSource::None) : "";
    }
    const std::vector<int> slices = KillsBySlice(r, int(bars.size()));
    const int most = slices.empty() ? 0 : *std::max_element(slices.begin(), slices.end());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        UiRect* bar = bars[i]->Find<UiRect>();
        if (!bar) continue;
        const float share = most > 0 ? float(slices[i]) / float(most) : 0;
        // A slice with any kills keeps at least 2 pixels: at a height of 60, 1 kill against a
        // fullest slice of 100 would be 0.6.
        bar->size.y = slices[i] > 0 ? std::max(barHeight * share, 2.0f) : 0;
    }
    chartCaption->text = "kills over " + MinutesAndSeconds(r.Seconds());
}

}  // namespace ember
