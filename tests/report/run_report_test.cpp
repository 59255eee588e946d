// The run report, in the level as it ships: what each feed counts (the life a hit takes, a kill
// once, a boss's death and the phase it opens, the mage's hits by cause and the first an enemy's
// touch hurt it, the offer and its pick), the timeline and its slices, and nothing counted once
// the run has ended.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/hit_source.h"
#include "enemies/simple_enemie.h"
#include "platform/widgets/button.h"
#include "player/player_life.h"
#include "progression/power_up_script.h"
#include "progression/upgrade_card.h"
#include "report/run_report.h"
#include "support/test_scene.h"
#include "ui/run_summary.h"

namespace ember::test {
namespace {

class RunReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> problems;
        ASSERT_TRUE(t.engine().LoadScene("level", problems));
        t.Frames(1);
    }

    RunReport& report() { return *t.Find("RunReport")->Find<RunReport>(); }
    PlayerLife& mage() { return *t.Find("Player")->Find<PlayerLife>(); }
    Contador& clock() { return *t.Find("Clock")->Find<Contador>(); }
    // An enemy of `kind` with `life`, far from the mage, under the wave director.
    Object& Enemy(const char* kind, float life) {
        Object& e = *t.scene().Instantiate(t.scene().FindTemplate(kind), {40, 40});
        e.SetParent(t.Find("Waves"));
        e.Find<SimpleEnemie>()->life = life;
        t.Frames(1);
        return e;
    }
    float Dealt(HitSource s) { return report().DamageDealt()[std::size_t(s)]; }

    TestScene t;
};

TEST_F(RunReportTest, AHitCountsTheLifeItTookToItsSourceAndTheLastOneIsAKill) {
    Object& zombie = Enemy("TinyZombie", 5);
    HitEnemie(zombie, 3, HitSource::Bear);
    EXPECT_FLOAT_EQ(Dealt(HitSource::Bear), 3);
    EXPECT_EQ(report().kills, 0);
    HitEnemie(zombie, 9, HitSource::Wolf);  // 2 were left: the rest is not damage dealt
    EXPECT_FLOAT_EQ(Dealt(HitSource::Wolf), 2);
    EXPECT_EQ(report().kills, 1);
    EXPECT_EQ(report().KillsByKind().at("TinyZombie"), 1);
    HitEnemie(zombie, 4, HitSource::Cat);  // hit again before its removal: no second kill
    EXPECT_FLOAT_EQ(Dealt(HitSource::Cat), 0);
    EXPECT_EQ(report().kills, 1);
    EXPECT_EQ(report().BestSource(), HitSource::Bear);
}

TEST_F(RunReportTest, ABossKilledIsABossDeathAndItsPhaseChangeIsTheNextPhasesBeginning) {
    Object& king = Enemy("ZombieKing", 10);
    clock().fTimer = 200;
    HitEnemie(king, 12, HitSource::Fireball);
    ASSERT_EQ(report().BossDeaths().size(), 1u);
    EXPECT_EQ(report().BossDeaths()[0].first, "ZombieKing");
    EXPECT_FLOAT_EQ(report().BossDeaths()[0].second, 200);
    ASSERT_EQ(report().PhaseTimes().size(), 2u);
    EXPECT_FLOAT_EQ(report().PhaseTimes()[1], 200);
}

TEST_F(RunReportTest, TheMagesHitsCountByCauseAndTheDeathEndsTheCounting) {
    Object& orc = Enemy("Orc", 1);
    clock().fTimer = 12;
    mage().HitBy(2, "arrow");
    EXPECT_FLOAT_EQ(report().firstDamage, 12);
    clock().fTimer = 20;
    mage().Hit(1);  // no cause: a hit no part of the game dealt
    const float left = mage().life;
    mage().HitBy(100, "boss strike");
    EXPECT_FLOAT_EQ(report().firstDamage, 12);
    EXPECT_FLOAT_EQ(report().DamageTaken().at("arrow"), 2);
    EXPECT_FLOAT_EQ(report().DamageTaken().at("other"), 1);
    EXPECT_FLOAT_EQ(report().DamageTaken().at("boss strike"), left);
    EXPECT_EQ(report().ended, RunEnd::Death);

    HitEnemie(orc, 5, HitSource::Fireball);
    EXPECT_EQ(report().kills, 0);
    EXPECT_FLOAT_EQ(Dealt(HitSource::Fireball), 0);
}

TEST_F(RunReportTest, CaughtIsTheFirstTouchOfAnEnemyNeitherAnArrowNorABossStrike) {
    clock().fTimer = 12;
    mage().HitBy(2, "arrow");
    clock().fTimer = 14;
    mage().HitBy(1, "boss strike");
    EXPECT_FLOAT_EQ(report().firstDamage, 12);
    EXPECT_LT(report().firstContact, 0) << "an arrow or a strike is no enemy's touch";
    Object& orc = Enemy("Orc", 50);
    clock().fTimer = 30;
    orc.SetPosition(t.Find("Player")->Position());
    t.Frames(3);
    EXPECT_GE(report().firstContact, 30);
    EXPECT_FLOAT_EQ(report().FirstHurtBy().at("Orc"), report().firstContact);
    EXPECT_FLOAT_EQ(report().FirstHurtBy().at("arrow"), 12);
    EXPECT_FLOAT_EQ(report().FirstHurtBy().at("boss strike"), 14);
    EXPECT_FLOAT_EQ(report().firstDamage, 12);
}

TEST_F(RunReportTest, AnOfferIsCountedWithTheCardsItShowedAndThePickedSlot) {
    PowerUpScript& levels = *t.Find("Levels")->Find<PowerUpScript>();
    levels.getXp(levels.lvl2Xp);
    t.Frames(1);
    ASSERT_EQ(report().Offers().size(), 1u);
    const RunReport::Offer& offer = report().Offers()[0];
    EXPECT_EQ(offer.level, 2);
    EXPECT_EQ(offer.picked, -1);
    Object* second = nullptr;
    for (int slot = 0; slot < 3; ++slot) {
        for (Object* card : t.Find("UpgradeCanvas/Panel/Cards/Slot" + std::to_string(slot + 1))->Children()) {
            if (!card->ActiveSelf()) continue;
            EXPECT_EQ(card->Find<UpgradeCard>()->kind, offer.shown[std::size_t(slot)]) << "slot " << slot;
            if (slot == 1) second = card;
        }
    }
    ASSERT_NE(second, nullptr);
    t.Frames(1);  // the cards' set-up
    second->Find<Button>()->Click();
    const auto first = std::find(offer.shown.begin(), offer.shown.end(), offer.shown[1]);
    EXPECT_EQ(report().Offers()[0].picked, int(first - offer.shown.begin()));
    EXPECT_EQ(report().level, 2);
    EXPECT_EQ(report().LevelUpTimes().size(), 1u);
}

TEST_F(RunReportTest, TheTimelineTakesAPointEverySoOftenAndItsSlicesAddUpToTheKills) {
    clock().fTimer = 5;
    report().EnemyHit(Enemy("TinyZombie", 1), HitSource::Fireball, 1, 0, false);
    report().EnemyHit(Enemy("TinyZombie", 1), HitSource::Fireball, 1, 0, false);
    clock().fTimer = 12;
    t.Frames(1);
    clock().fTimer = 25;
    report().EnemyHit(Enemy("TinyZombie", 1), HitSource::Fireball, 1, 0, false);
    clock().fTimer = 30;
    report().RunEnded(RunEnd::Death);
    std::vector<float> at;
    for (const RunReport::Sample& s : report().Timeline()) at.push_back(s.at);
    EXPECT_EQ(at, (std::vector<float>{0, 10, 20, 30}));
    EXPECT_EQ(RunSummary::KillsBySlice(report(), 3), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(RunSummary::KillsBySlice(report(), 1), (std::vector<int>{3}));
}

}  // namespace
}  // namespace ember::test
