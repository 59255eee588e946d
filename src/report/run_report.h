// The run's own account: what a run did, counted as it happens, the same in every run of the
// level, played by hand or by the autopilot. Each point of the game where something happens
// feeds it in one place: a hit on an enemy (HitEnemie), a hit on the mage (PlayerLife::HitBy)
// and whether an enemy's touch dealt it (SimpleEnemie), each new phase and the level's end (the
// wave director), a level-up, an offer and its pick, a potion drunk, the mage's death. Every time in it is on the survival clock. Once the run has
// ended it counts nothing more, so that the panels and a written report say the same. On the
// object the game's components name in their `report` field.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/public/components/camera.h"
#include "platform/public/objects/component.h"
#include "shared/roles.h"
#include "shared/words.h"

namespace ember {

enum class RunEnd : std::uint8_t { None, Death, LevelEnd };

template <>
struct EnumNames<RunEnd> {
    static constexpr const char* kNames[] = {"none", "death", "level end"};
};

constexpr std::size_t kHitSources = std::size(EnumNames<HitSource>::kNames);

class RunReport : public Component {
    EMBER_COMPONENT(RunReport)
    ObjectRef cnt;           // where the run's clock is (the survival clock): the report's times are its
    ObjectRef waves;         // whose direct children are the enemies alive: the wave director names itself
    Ref<Camera> camera;      // what the screen shows, for the first enemy on it
    float sampleEvery = 10;  // seconds of the clock between two points of the timeline

    struct Offer {
        float at = 0;
        int level = 0;  // the level the offer came with
        std::array<UpgradeKind, 3> shown{};
        int picked = -1;  // the slot picked, 0 to 2; −1 while the offer is open
    };
    // A point of the timeline: the kills so far and the enemies alive at that moment.
    struct Sample {
        float at = 0;
        int kills = 0;
        int enemies = 0;
    };

    // What a scenario can read; the rest is below.
    int kills = 0;
    int level = 1;
    int potions = 0;
    int peakEnemies = 0;
    int peakObjects = 0;
    float firstEnemyOnScreen = -1;  // −1: none yet
    float firstDamage = -1;         // the first hit on the mage, of any cause; −1: none yet
    float firstContact = -1;        // the first an enemy touching the mage hurt it: caught; −1: none yet
    RunEnd ended = RunEnd::None;

    void Start() override;
    void Update() override;

    // --- The feeds --------------------------------------------------------------------------
    // A hit by `source` took `enemy` from `lifeBefore` to `lifeAfter`: the life taken counts to
    // the source (what lay below zero does not), and a hit that took the last of it is a kill.
    void EnemyHit(const Object& enemy, HitSource source, float lifeBefore, float lifeAfter, bool boss);
    // `cause`: an enemy kind, "boss strike", "arrow"; empty for a hit nothing in the game dealt.
    void MageHit(std::string_view cause, float lifeBefore, float lifeAfter);
    // An enemy touching the mage is about to hurt it (its MageHit follows).
    void MageTouched();
    void PhaseBegan(int phase);
    void LevelUp(int newLevel);
    void Offered(const std::array<UpgradeKind, 3>& shown);
    void Picked(UpgradeKind kind);
    void PotionDrunk();
    void RunEnded(RunEnd how);

    // --- What the run did -------------------------------------------------------------------
    float Seconds() const;  // on the survival clock
    const std::array<float, kHitSources>& DamageDealt() const { return dealt_; }
    // The sources that dealt any damage, the most first (a tie in the order of HitSource), at
    // most `count` of them.
    std::vector<HitSource> TopSources(std::size_t count) const;
    // The source that dealt the most; None before any damage.
    HitSource BestSource() const;
    // What part of all the damage dealt `source` dealt, 0 to 1; 0 before any damage.
    float Share(HitSource source) const;
    const std::map<std::string, int>& KillsByKind() const { return killsByKind_; }
    const std::map<std::string, float>& DamageTaken() const { return taken_; }
    const std::map<std::string, float>& FirstHurtBy() const { return firstHurtBy_; }  // by cause
    // The cause of the hit that took the mage's last life; empty while it lives.
    const std::string& FatalCause() const { return fatalCause_; }
    const std::vector<float>& PhaseTimes() const { return phases_; }  // phase 1 begins at 0
    const std::vector<std::pair<std::string, float>>& BossDeaths() const { return bossDeaths_; }
    const std::vector<float>& LevelUpTimes() const { return levelUps_; }  // [0]: level 2
    const std::vector<Offer>& Offers() const { return offers_; }
    const std::vector<float>& PotionTimes() const { return potionTimes_; }
    const std::vector<Sample>& Timeline() const { return timeline_; }

private:
    float Now() const;
    int Alive() const;  // enemies alive; none without a wave director
    bool Counting() const { return ended == RunEnd::None; }
    void TakeSample(int enemies);

    std::array<float, kHitSources> dealt_{};
    std::map<std::string, int> killsByKind_;
    std::map<std::string, float> taken_;
    std::map<std::string, float> firstHurtBy_;
    std::string fatalCause_;
    std::vector<float> phases_{0};
    std::vector<std::pair<std::string, float>> bossDeaths_;
    std::vector<float> levelUps_;
    std::vector<Offer> offers_;
    std::vector<float> potionTimes_;
    std::vector<Sample> timeline_;
    float nextSample_ = 0;
};

}  // namespace ember
