/*
 * Gathers a run's figures from two sides: Update looks at the scene once a frame for peaks,
 * timeline points and the first enemy in view, while the game calls the feeds as things happen.
 * Both stop at Counting, so once RunEnded sets `ended` the figures stay as they are. Times come
 * from Now, which reads the run's clock afresh at each call. The queries at the end rank the
 * damage summed by EnemyHit.
 */
#include "report/run_report.h"

#include <algorithm>

#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"

namespace ember {

EMBER_REFLECT(RunReport) {
    type.Field("cnt", &RunReport::cnt)
        .State("waves", &RunReport::waves)
        .Field("camera", &RunReport::camera)
        .Field("sampleEvery", &RunReport::sampleEvery)
        .State("kills", &RunReport::kills)
        .State("level", &RunReport::level)
        .State("potions", &RunReport::potions)
        .State("peakEnemies", &RunReport::peakEnemies)
        .State("peakObjects", &RunReport::peakObjects)
        .State("firstEnemyOnScreen", &RunReport::firstEnemyOnScreen)
        .State("firstDamage", &RunReport::firstDamage)
        .State("firstContact", &RunReport::firstContact)
        .State("ended", &RunReport::ended);
}

// No clock on the object reads 0.
float RunReport::Now() const {
    const RunClock* clock = cnt ? FindRole<const RunClock>(*cnt) : nullptr;
    return clock ? clock->Elapsed() : 0;
}

float RunReport::Seconds() const { return Now(); }

int RunReport::Alive() const { return waves ? int(waves->ChildCount()) : 0; }

// The point at 0 is taken here, which moves the next one to `sampleEvery`.
void RunReport::Start() { TakeSample(0); }

// The peaks, the timeline and the first enemy in view are looked at once a frame.
void RunReport::Update() {
    if (!Counting()) return;
    const int enemies = Alive();
    peakEnemies = std::max(peakEnemies, enemies);
    peakObjects = std::max(peakObjects, int(GetScene().ObjectCount()));
    while (Now() >= nextSample_) TakeSample(enemies);
    // From here on the work is the search for the first enemy in view, which ends for good once a
    // time is set.
    if (firstEnemyOnScreen >= 0) return;
    if (!waves) return;
    const WorldRect view = camera->View().VisibleRect();
    for (const Object* enemy : waves->Children()) {
        const Vec2 at = enemy->Position();
        // The enemy counts as a point: a rectangle with both corners at its position.
        if (!view.Overlaps({at, at})) continue;
        firstEnemyOnScreen = Now();
        break;
    }
}

// The point bears the time it was due, not the present one, so steps of 10 give 0, 10, 20 even
// when frames fall between. A step of zero or less counts as 1, or the loop in Update would never
// end.
void RunReport::TakeSample(int enemies) {
    timeline_.push_back({nextSample_, kills, enemies});
    nextSample_ += sampleEvery > 0 ? sampleEvery : 1;
}

void RunReport::EnemyHit(const Object& enemy, HitSource source, float lifeBefore, float lifeAfter, bool boss) {
    // A hit on an enemy already at zero is passed over, so that one death is not counted as two
    // kills.
    if (!Counting() || lifeBefore <= 0) return;
    // Only life that was there counts: a hit from 30 to -20 adds 30, not 50.
    dealt_[std::size_t(source)] += lifeBefore - std::max(lifeAfter, 0.0f);
    if (lifeAfter > 0) return;
    ++kills;
    ++killsByKind_[enemy.Name()];
    if (boss) bossDeaths_.emplace_back(enemy.Name(), Now());
}

void RunReport::MageHit(std::string_view cause, float lifeBefore, float lifeAfter) {
    if (!Counting() || lifeBefore <= 0) return;
    if (firstDamage < 0) firstDamage = Now();
    const std::string named = cause.empty() ? "other" : std::string(cause);
    taken_[named] += lifeBefore - std::max(lifeAfter, 0.0f);
    // try_emplace leaves an existing entry alone, so the first time for each cause stands.
    firstHurtBy_.try_emplace(named, Now());
    if (lifeAfter <= 0) fatalCause_ = named;
}

void RunReport::MageTouched() {
    if (Counting() && firstContact < 0) firstContact = Now();
}

void RunReport::PhaseBegan(int phase) {
    if (!Counting()) return;
    // Phases count from 1 and phase 1 is there from the outset. One that was skipped reads -1:
    // phase 3 straight after phase 1 leaves -1 for phase 2.
    if (int(phases_.size()) < phase) phases_.resize(std::size_t(phase), -1);
    phases_[std::size_t(phase - 1)] = Now();
}

void RunReport::LevelUp(int newLevel) {
    if (!Counting()) return;
    level = newLevel;
    levelUps_.push_back(Now());
}

// The offer opens as the level rises, before the report hears of the new level.
void RunReport::Offered(const std::array<UpgradeKind, 3>& shown) {
    if (Counting()) offers_.push_back({Now(), level + 1, shown, -1});
}

// The pick answers the open offer, in the first slot that shows its kind.
void RunReport::Picked(UpgradeKind kind) {
    if (!Counting() || offers_.empty() || offers_.back().picked >= 0) return;
    Offer& offer = offers_.back();
    const auto slot = std::find(offer.shown.begin(), offer.shown.end(), kind);
    if (slot != offer.shown.end()) offer.picked = int(slot - offer.shown.begin());
}

void RunReport::PotionDrunk() {
    if (!Counting()) return;
    ++potions;
    potionTimes_.push_back(Now());
}

void RunReport::RunEnded(RunEnd how) {
    if (!Counting()) return;
    // The closing point would bear the next due time, so it is stamped again: a run that ends at
    // 47 has its point for 50 set to 47.
    TakeSample(Alive());
    timeline_.back().at = Now();
    ended = how;
}

std::vector<HitSource> RunReport::TopSources(std::size_t count) const {
    std::vector<HitSource> top;
    for (std::size_t s = 0; s < dealt_.size(); ++s)
        if (dealt_[s] > 0) top.push_back(HitSource(s));
    // The sources enter in enum order and the stable sort keeps that order for equal damage.
    std::stable_sort(top.begin(), top.end(),
                     [&](HitSource a, HitSource b) { return dealt_[std::size_t(a)] > dealt_[std::size_t(b)]; });
    if (top.size() > count) top.resize(count);
    return top;
}

HitSource RunReport::BestSource() const {
    const std::vector<HitSource> best = TopSources(1);
    return best.empty() ? HitSource::None : best[0];
}

float RunReport::Share(HitSource source) const {
    float all = 0;
    for (float d : dealt_) all += d;
    // The test avoids dividing by zero before any damage; 30 of 120 gives 0.25.
    return all > 0 ? dealt_[std::size_t(source)] / all : 0;
}

}  // namespace ember
