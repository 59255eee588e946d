// A scripted player's run of the level: the careless thumb plays the same run from the same seed
// and another from another seed, it steers the mage about through the joystick, and every offer
// it sees is answered with the first card.
#include <gtest/gtest.h>

#include "app/bot_run.h"
#include "report/run_report.h"
#include "support/game_sprites.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

struct Played {
    std::string record;
    std::vector<RunReport::Offer> offers;
    float farthest = 0;  // from where the mage began
};

// Frames of the careless player on `seed`, watching how far the mage strays, until `seconds`
// on the survival clock or its death.
class Watching : public BotRun {
public:
    using BotRun::BotRun;
    void EndFrame(Engine& engine) override {
        BotRun::EndFrame(engine);
        const Object* mage = engine.ActiveScene()->FindWithTag("Player").Get();
        if (mage) farthest = std::max(farthest, mage->Position().Length());
    }
    float farthest = 0;
};

Played Careless(std::uint32_t seed, float seconds) {
    TestScene t;
    t.engine().Rng().Seed(seed);
    std::vector<std::string> problems;
    EXPECT_TRUE(t.engine().LoadScene("level", problems));
    Watching run(GameSprites(), {*ParseProfile("careless"), seed, seconds, 1});
    run.KeepRecord();
    const RunReport* report = run.Play(t.engine());
    EXPECT_TRUE(report);
    return {run.Record().Text(), report ? report->Offers() : std::vector<RunReport::Offer>{}, run.farthest};
}

TEST(CarelessPlayer, PlaysTheSameRunFromTheSameSeedSteersAboutAndTapsTheFirstCard) {
    const Played a = Careless(11, 30);
    EXPECT_EQ(Careless(11, 30).record, a.record);
    EXPECT_NE(Careless(12, 30).record, a.record);
    EXPECT_GT(a.farthest, 3) << "the thumb steered the mage away from where it began";
    ASSERT_FALSE(a.offers.empty()) << "no level-up in 30 s: nothing tapped";
    for (const RunReport::Offer& o : a.offers) EXPECT_EQ(o.picked, 0) << "offer at " << o.at;
}

}  // namespace
}  // namespace ember::test
