/*
 * Turns a finished or interrupted run's counts into one JSON object. The small helpers build the
 * nested parts, and RunReportJson puts them together with the facts from the host. The ordered
 * JSON type keeps the keys in the order they are written here. Something that did not happen is
 * written as null, so that it cannot be mistaken for a time of zero.
 */
#include "app/run_report_json.h"

#include <cmath>

#include "report/run_report.h"

namespace ember {

namespace {

using Json = nlohmann::ordered_json;

// Seconds and points to the hundredth: what a table of runs compares.
double R(float v) { return std::round(double(v) * 100) / 100; }

// Each number goes through the single-value R: 12.347 becomes 1234.7, rounds to 1235 and is
// written as 12.35.
Json R(const std::vector<float>& vs) {
    Json out = Json::array();
    for (float v : vs) out.push_back(R(v));
    return out;
}

template <class Map>
Json R(const Map& m) {
    Json out = Json::object();
    for (const auto& [k, v] : m) out[k] = R(float(v));
    return out;
}

const char* HowItEnded(const RunReport& r, const RunFacts& facts) {
    // The game's own ending wins over a time limit; the limit is named just for a run that had not
    // ended.
    if (r.ended != RunEnd::None) return EnumName(r.ended);
    return facts.timeLimit ? "time limit" : "unfinished";
}

Json Phases(const RunReport& r) {
    // Phases are numbered from 1, so the time at index 0 is phase 1.
    Json phases = Json::array();
    for (std::size_t i = 0; i < r.PhaseTimes().size(); ++i)
        phases.push_back({{"phase", i + 1}, {"began", R(r.PhaseTimes()[i])}});
    return phases;
}

Json Cards(const RunReport& r) {
    Json offers = Json::array();
    for (const RunReport::Offer& o : r.Offers()) {
        Json shown = Json::array();
        for (UpgradeKind k : o.shown) shown.push_back(EnumName(k));
        // `picked` is an index into the cards shown; a negative one means no card was taken and
        // gives null.
        offers.push_back({{"at", R(o.at)},
                          {"level", o.level},
                          {"shown", shown},
                          {"picked", o.picked >= 0 ? Json(EnumName(o.shown[std::size_t(o.picked)])) : Json()}});
    }
    return offers;
}

}  // namespace

Json RunReportJson(const RunReport& r, const RunFacts& facts) {
    Json dealt = Json::object();
    // Counting starts at 1, so source 0 gets no entry.
    for (std::size_t s = 1; s < kHitSources; ++s) dealt[EnumName(HitSource(s))] = R(r.DamageDealt()[s]);
    Json bosses = Json::array();
    for (const auto& [kind, at] : r.BossDeaths()) bosses.push_back({{"boss", kind}, {"died", R(at)}});
    Json timeline = Json::array();
    for (const RunReport::Sample& s : r.Timeline())
        timeline.push_back({{"at", R(s.at)}, {"kills", s.kills}, {"enemies", s.enemies}});
    // The three `first` times are negative until the event happens, which the tests below turn
    // into null. The real time is kept to the thousandth, finer than the game's times.
    return Json{
        {"seed", facts.seed},
        {"profile", facts.profile},
        {"seconds", R(r.Seconds())},
        {"ended", HowItEnded(r, facts)},
        {"phases", Phases(r)},
        {"bossDeaths", bosses},
        {"kills", r.kills},
        {"killsByKind", r.KillsByKind()},
        {"damageDealt", dealt},
        {"bestSource", EnumName(r.BestSource())},
        {"damageTaken", R(r.DamageTaken())},
        {"firstDamage", r.firstDamage >= 0 ? Json(R(r.firstDamage)) : Json()},
        {"firstContact", r.firstContact >= 0 ? Json(R(r.firstContact)) : Json()},
        {"firstHurtBy", R(r.FirstHurtBy())},
        {"firstEnemyOnScreen", r.firstEnemyOnScreen >= 0 ? Json(R(r.firstEnemyOnScreen)) : Json()},
        {"level", r.level},
        {"levelUps", R(r.LevelUpTimes())},
        {"cards", Cards(r)},
        {"potions", r.potions},
        {"potionTimes", R(r.PotionTimes())},
        {"peakEnemies", r.peakEnemies},
        {"peakObjects", r.peakObjects},
        {"timeline", timeline},
        {"frames", facts.frames},
        {"wallSeconds", std::round(facts.wallSeconds * 1000) / 1000},
    };
}

}  // namespace ember
