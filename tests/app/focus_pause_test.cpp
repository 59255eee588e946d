// The game halts while the player is away and comes back at the speed it had, however the
// absences overlap.
#include "app/focus_pause.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/public/time/game_clock.h"

namespace ember::test {
namespace {

using Away = FocusPause::Away;

// One absence or return, and the clock speed that must follow it at once.
struct Step {
    bool leave;  // false: return
    Away why;
    float speedAfter;
};

struct Case {
    const char* what;
    float speed;  // before the first step
    std::vector<Step> steps;
};

// Only the first Leave saves a speed, and only the Return that ends the last absence restores it.
// In the minimised row speed 1 is saved, both reasons are then open, the first Return leaves 0 and
// the second gives 1 back.
TEST(FocusPause, SavesTheSpeedAtTheFirstAbsenceAndRestoresItAfterTheLast) {
    const Case cases[] = {
        {"focus lost and regained, at the fast button's speed", 4,
         {{true, Away::Unfocused, 0}, {false, Away::Unfocused, 4}}},
        {"minimised while unfocused: only the last return restores", 1,
         {{true, Away::Unfocused, 0}, {true, Away::Background, 0}, {false, Away::Unfocused, 0},
          {false, Away::Background, 1}}},
        {"a second loss of the same kind keeps the first saving", 2,
         {{true, Away::Background, 0}, {true, Away::Background, 0}, {false, Away::Background, 2}}},
        {"a return that never left changes nothing", 1.5f,
         {{false, Away::Unfocused, 1.5f}, {false, Away::Background, 1.5f}}},
        {"a game already on its pause panel stays paused", 0,
         {{true, Away::Unfocused, 0}, {false, Away::Unfocused, 0}}},
    };
    for (const Case& c : cases) {
        // A new clock and a new FocusPause per case keep one case's saved speed out of the next.
        GameClock clock;
        clock.SetSpeed(c.speed);
        FocusPause focus;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            if (s.leave) focus.Leave(s.why, clock);
            else focus.Return(s.why, clock);
            EXPECT_EQ(clock.Speed(), s.speedAfter) << c.what << ", step " << i;
        }
        // Every row ends with no absence open, the one of returns without a leave included.
        EXPECT_FALSE(focus.IsAway()) << c.what;
    }
}

}  // namespace
}  // namespace ember::test
