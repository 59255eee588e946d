// The run report, in the level as it ships: what each feed counts (the life a hit takes, a kill
// once, a boss's death and the phase it opens, the mage's hits by cause and the first an enemy's
// touch hurt it, the offer and its pick), every companion's strikes counted to it, the timeline
// and its slices, and nothing counted once the run has ended.
#include <gtest/gtest.h>

#include <algorithm>

#include "companions/bear.h"
#include "companions/cat.h"
#include "companions/wolf.h"
#include "enemies/simple_enemie.h"
#include "platform/public/widgets/button.h"
#include "platform/public/widgets/label.h"
#include "player/player_life.h"
#include "player/shoot.h"
#include "progression/power_up_script.h"
#include "progression/upgrade_card.h"
#include "report/run_report.h"
#include "shared/words.h"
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

// The panel's summary names the three sources that dealt the most, each with its share of all
// the damage dealt; before any, it says so.
TEST_F(RunReportTest, TheSummaryShowsTheTopThreeSourcesWithTheirShare) {
    const char* rows[] = {"Canvas/DeathPanel/Card/Summary/Sources/First", "Canvas/DeathPanel/Card/Summary/Sources/Second",
                          "Canvas/DeathPanel/Card/Summary/Sources/Third"};
    const auto shown = [&] {
        std::vector<std::string> texts;
        for (const char* row : rows) texts.push_back(t.Find(row)->Find<Label>()->text);
        return texts;
    };
    t.Find("Canvas/DeathPanel")->SetActive(true);
    t.Frames(1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Nothing yet", "", ""}));
    Object& zombie = Enemy("TinyZombie", 1000);
    const std::pair<HitSource, float> hits[] = {
        {HitSource::Cat, 5}, {HitSource::Fireball, 30}, {HitSource::Wolf, 50}, {HitSource::Bear, 15}};
    for (const auto& [source, damage] : hits) HitEnemie(zombie, damage, source);
    t.Frames(1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Wolf 50%", "Fireballs 30%", "Bear 15%"}));
    EXPECT_EQ(report().TopSources(9).size(), 4u) << "only sources that dealt any";
}

// Each companion fights alone beside a mage that cannot fall, with the waves held back and the
// wand harmless, among undead that stand still and cannot die: all the life they lose is what
// the companion struck, and the report counts all of it to that companion and to no one else.
struct Striker {
    const char* name;  // its template, as a card summons it
    HitSource source;
    void (*ready)(Object& companion);  // brings its first strike near
    friend void PrintTo(const Striker& c, std::ostream* os) { *os << c.name; }
};

class CompanionDamage : public RunReportTest, public ::testing::WithParamInterface<Striker> {
protected:
    // The undead round the mage, and how much life they lost to the companion.
    std::vector<Object*> Undead() {
        t.Find("Waves")->SetActive(false);
        mage().maxlife = mage().life = 1e6f;
        t.Find("Player/Weapon")->Find<Shoot>()->damage = 0;
        std::vector<Object*> undead;
        for (Vec2 at : {Vec2(1.6f, 0.4f), Vec2(-1.4f, -0.6f), Vec2(0.3f, 1.7f), Vec2(-0.5f, -1.9f)}) {
            Object& e = *t.scene().Instantiate(t.scene().FindTemplate("Zombie"), at);
            SimpleEnemie& z = *e.Find<SimpleEnemie>();
            z.life = kLife;
            z.speed = 0;
            undead.push_back(&e);
        }
        return undead;
    }
    static float LifeLost(const std::vector<Object*>& undead) {
        float lost = 0;
        for (Object* e : undead) lost += kLife - e->Find<SimpleEnemie>()->life;
        return lost;
    }
    static constexpr float kLife = 100000;
};

TEST_P(CompanionDamage, AllTheLifeItsStrikesTakeCountsToIt) {
    const Striker& c = GetParam();
    const std::vector<Object*> undead = Undead();
    Object& companion = *t.scene().Instantiate(t.scene().FindTemplate(c.name), {0.5f, 0});
    t.Frames(1);
    c.ready(companion);
    t.Frames(600);
    const float lost = LifeLost(undead);
    EXPECT_GT(lost, 0) << "it struck";
    EXPECT_NEAR(Dealt(c.source), lost, lost * 1e-5f);
    for (std::size_t s = 0; s < kHitSources; ++s) {
        if (HitSource(s) == c.source) continue;
        EXPECT_EQ(report().DamageDealt()[s], 0) << EnumNames<HitSource>::kNames[s];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompanionDamage,
    ::testing::Values(Striker{"Bear", HitSource::Bear, [](Object& b) { b.Find<Bear>()->currentTime = 0.5f; }},
                      Striker{"Rats", HitSource::Rats, [](Object&) {}},
                      Striker{"Deer", HitSource::Deer, [](Object&) {}},
                      Striker{"Cat", HitSource::Cat, [](Object&) {}},
                      Striker{"Wolf", HitSource::Wolf, [](Object& w) { w.Find<Wolf>()->timer = 0.5f; }}),
    [](const auto& info) { return std::string(info.param.name); });

// With its swipe made harmless, all the cat deals is its second hit, which counts to it too.
TEST_F(CompanionDamage, TheCatsSecondHitCountsToTheCat) {
    const std::vector<Object*> undead = Undead();
    Object& cat = *t.scene().Instantiate(t.scene().FindTemplate("Cat"), {0.5f, 0});
    t.Frames(1);
    cat.Find<Cat>()->damage = 0;
    t.Frames(300);
    EXPECT_GT(Dealt(HitSource::Cat), 0);
    EXPECT_NEAR(Dealt(HitSource::Cat), LifeLost(undead), 1e-3f);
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
