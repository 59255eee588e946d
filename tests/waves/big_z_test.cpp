// The bosses: the gauge of their phase, shown from their first frame and hidden at the killing
// hit; the phase change their death asks for; the cadence of their area attack.
#include <gtest/gtest.h>

#include "enemies/player_damager.h"
#include "enemies/simple_enemie.h"
#include "player/shoot.h"
#include "support/test_scene.h"
#include "waves/big_z.h"
#include "waves/enemie_generator.h"

namespace ember::test {
namespace {

// One gauge object, which Arena splices into its JSON. Its Bar child starts inactive, so a Bar
// found active was switched on by the boss.
std::string Gauge(const char* name, const char* tag) {
    return std::string(R"({"name": ")") + name + R"(", "tag": ")" + tag +
           R"(", "components": {"Slider": {"maxValue": 50, "value": 50}},
            "children": [{"name": "Bar", "active": false}]})";
}

// A boss with 50 life and the flags of the case; the weapon that its kill charges and the levels
// that take its experience; the three gauges; the wave director that its death moves on, and the
// survival clock it watches.
std::string Arena(const std::string& flags, float maxTimer) {
    // flags lands right after the "dmg" value inside BigZ, so it must be empty or begin with a
    // comma, as in `, "z": true`. The director starts with onz true, the state that the phase
    // cases are measured against, and its 100000 s interval keeps its own spawns out of the tests.
    return R"({"tags": ["Player", "shoot", "eg", "bigzs", "bigos", "bigds", "Enemie", "PowerUp"],
      "objects": [{"name": "Player", "tag": "Player"},
      {"name": "Levels", "tag": "PowerUp", "components": {"Slider": {}, "PowerUpScript": {"slider": ".", "lvl2Xp": 1000, "cnt": "Clock"}}},
      {"name": "Weapon", "tag": "shoot", "components": {"Shoot": {"max": 100, "hbScript": "Charge"}}},
      {"name": "Charge", "components": {"Slider": {}, "UiImage": {},
                                        "healthbarscript": {"slider": ".", "fill": "."}}},
      {"name": "Waves", "tag": "eg", "components": {"EnemieGenerator": {"onz": true,
        "tinyZPrefab": "Nothing", "tinyZInterval": 100000, "player": "Player", "cnt": "Clock"}}},
      {"name": "Clock", "components": {"Label": {}, "Contador": {"textoTiempo": "Clock"}}},
      )" + Gauge("ZGauge", "bigzs") +
           "," + Gauge("OGauge", "bigos") + "," + Gauge("DGauge", "bigds") + R"(],
    "templates": {"Nothing": {},
      "Boss": {"tag": "Enemie", "components": {
        "SimpleEnemie": {"life": 50, "isbigz": true, "dmgTxt": "Pop", "bloodPuddle": "Puddle"},
        "BigZ": {"maxTimer": )" +
           std::to_string(maxTimer) + R"(, "sw": "Strike", "swdestroy": 0.5, "dmg": 3)" + flags + R"(},
        "Sprite": {"image": "zombie_king"}}},
      "Strike": {"components": {"PlayerDamager": {}}},
      "Pop": {"components": {"Label": {}, "DamageTxt": {"txt": "."}}},
      "Puddle": {}}})";
}

// Every test calls Load before any other helper, since t, boss and g are empty until then.
class Boss : public ::testing::Test {
protected:
    void Load(const std::string& flags, float maxTimer = 100) {
        t = std::make_unique<TestScene>(Arena(flags, maxTimer));
        // The scene runs one frame before the boss is copied in, and Load stops there, so the next
        // frame a test runs is the boss's first.
        t->Frames(1);
        boss = t->scene().Instantiate(t->scene().FindTemplate("Boss"), {4, 2});
        g = t->Find("Waves")->Find<EnemieGenerator>();
    }
    // Looks at the Bar child, because the gauge object itself stays active whether or not its bar
    // shows.
    bool Shown(const char* gauge) { return t->Find(std::string(gauge) + "/Bar")->ActiveSelf(); }
    float GaugeValue(const char* gauge) { return t->Find(gauge)->Find<Slider>()->Value(); }
    SimpleEnemie& Enemy() { return *boss->Find<SimpleEnemie>(); }
    // Strikes are children of the boss, told from other children by their PlayerDamager. One that
    // has ended is no longer counted.
    int Strikes() {
        int n = 0;
        for (Object* o : boss->Children()) n += o->Find<PlayerDamager>() != nullptr;
        return n;
    }
    std::unique_ptr<TestScene> t;
    // Reads as empty once the boss is removed, which the kill test checks. Enemy and Strikes go
    // through it, so they may be used only while the boss exists.
    ObjectRef boss;
    EnemieGenerator* g = nullptr;
};

TEST_F(Boss, ItsGaugeShowsItsLifeFromItsFirstFrameAndHidesAtTheKillingHit) {
    Load(R"(, "z": true)");
    t->Frames(1);
    EXPECT_TRUE(Shown("ZGauge"));
    EXPECT_EQ(GaugeValue("ZGauge"), 50);
    // 50 less 20 leaves 30, which the gauge is checked for after a frame has run. The second hit
    // takes exactly those 30.
    Enemy().Hit(20);
    t->Frames(1);
    EXPECT_EQ(GaugeValue("ZGauge"), 30);
    Enemy().Hit(30);
    // No frame runs between the hit and these checks: the gauge, the phase change and the weapon's
    // charge must all be done when Hit returns. The boss itself is checked as gone only after the
    // next frame.
    EXPECT_FALSE(Shown("ZGauge")) << "hidden inside the killing hit";
    EXPECT_TRUE(g->ono) << "the orcs come";
    EXPECT_EQ(t->Find("Weapon")->Find<Shoot>()->current, 1) << "a boss kill charges the weapon too";
    t->Frames(1);
    EXPECT_TRUE(boss.IsEmpty());
}

// The four bools are the director's flags expected after the kill, not before it.
struct PhaseCase {
    const char* name;
    const char* flags;
    const char* gauge;  // the one shown, or null
    bool onz, ono, ond, hasend;
    friend void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }
};

class Phases : public Boss, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(Phases, TheFirstTrueFlagPicksTheGaugeAndThePhaseChange) {
    const PhaseCase& c = GetParam();
    Load(c.flags);
    t->Frames(1);
    // The null test comes first because a std::string must not be built from a null pointer. With
    // a null gauge all three bars must be hidden.
    for (const char* gauge : {"ZGauge", "OGauge", "DGauge"})
        EXPECT_EQ(Shown(gauge), c.gauge && std::string(c.gauge) == gauge) << gauge;
    // The boss's whole life in one hit, so the phase change is asked for once.
    Enemy().Hit(50);
    for (const char* gauge : {"ZGauge", "OGauge", "DGauge"}) EXPECT_FALSE(Shown(gauge)) << gauge;
    EXPECT_EQ(g->onz, c.onz);
    EXPECT_EQ(g->ono, c.ono);
    EXPECT_EQ(g->ond, c.ond);
    EXPECT_EQ(g->hasend, c.hasend);
}

// Where two flags are set, z wins over o and o over d: z with o gives the same row as z alone.
// Only the first boss clears onz. The others leave it true because the director starts that way
// and a phase change touches just its own flags. With no flag the director keeps its starting
// state.
INSTANTIATE_TEST_SUITE_P(
    Table, Phases,
    ::testing::Values(PhaseCase{"first_boss", R"(, "z": true)", "ZGauge", false, true, false, false},
                      PhaseCase{"second_boss", R"(, "o": true)", "OGauge", true, false, true, false},
                      PhaseCase{"third_boss", R"(, "d": true)", "DGauge", true, false, false, true},
                      PhaseCase{"first_and_second", R"(, "z": true, "o": true)", "ZGauge", false, true, false, false},
                      PhaseCase{"second_and_third", R"(, "o": true, "d": true)", "OGauge", true, false, true, false},
                      PhaseCase{"no_phase", "", nullptr, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With a 1 s period the strikes come at 1, 2, 3 ... s after the copy, each under the boss's
// feet, riding with it, carrying the boss's damage and gone after 0.5 s.
TEST_F(Boss, StrikesEveryPeriodUnderItsFeet) {
    Load(R"(, "z": true)", 1);
    std::vector<int> strikeFrames;
    // 260 frames of 0.02 s are 5.2 s, room for the strikes at 1 to 5 s and not for a sixth. A
    // strike lasts 0.5 s, about 25 frames, so the count is back to 0 well before the next and each
    // new strike shows as a rise.
    for (int frame = 1; frame <= 260; ++frame) {
        const int before = Strikes();
        t->Frames(1);
        if (Strikes() > before) strikeFrames.push_back(frame);
        ASSERT_LE(Strikes(), 1) << "each strike goes before the next";
    }
    ASSERT_EQ(strikeFrames.size(), 5u);
    // One second is 50 frames. The tolerance of one frame allows for rounding as the frame times
    // add up.
    EXPECT_NEAR(strikeFrames[0], 51, 1) << "the first one period after the copy";
    for (std::size_t i = 1; i < strikeFrames.size(); ++i) EXPECT_NEAR(strikeFrames[i] - strikeFrames[i - 1], 50, 1);

    while (Strikes() == 0) t->Frames(1);
    // The boss template has no children and nothing has hit this boss, so its first child is the
    // strike.
    Object& strike = *boss->Children()[0];
    // The Strike template sets no damage of its own; the 3 is the boss's dmg.
    EXPECT_EQ(strike.Find<PlayerDamager>()->damage, 3);
    EXPECT_NEAR(strike.Position().y, boss->Position().y - 0.6f, 1e-5);
    // No frame runs before the next check, so the strike's place must follow from its parent's at
    // once.
    boss->SetPosition({-1, -1});
    EXPECT_NEAR(strike.Position().x, -1, 1e-5) << "it moves with the boss";
}

TEST_F(Boss, WithNoPeriodItStrikesEveryFrame) {
    // A period of 0 has run out again by every frame. At most 11 frames pass, 0.22 s, less than
    // the 0.5 s a strike lasts, so the strikes pile up and the count rises by one a frame. A run
    // beyond about 25 frames would see the oldest ones go and the sum no longer hold.
    Load(R"(, "z": true)", 0);
    t->Frames(1);
    const int first = Strikes();
    t->Frames(10);
    EXPECT_EQ(Strikes(), first + 10) << "ten frames, ten strikes, none gone yet";
}

}  // namespace
}  // namespace ember::test
