// The mage's sheet beside the pause panel: shown with its card, with the level, the four numbers
// the plain cards raise and each companion's picks, as they are at every frame it shows.
#include <gtest/gtest.h>

#include "offer_scene.h"
#include "platform/public/objects/object.h"
#include "platform/public/widgets/button.h"
#include "platform/public/widgets/label.h"
#include "player/damage_txt.h"
#include "player/player_life.h"
#include "ui/pause.h"

namespace ember::test {
namespace {

TEST(MageSheet, ShowsWithThePausePanelsCardAndSaysWhatThePicksMade) {
    OfferScene o;
    Object& sheet = *o.t.Find("UpgradeCanvas/MageSheet/Sheet");
    const std::string& mage = o.t.Find("UpgradeCanvas/MageSheet/Sheet/Mage/Text")->Find<Label>()->text;
    const std::string& companions =
        o.t.Find("UpgradeCanvas/MageSheet/Sheet/Companions/Text")->Find<Label>()->text;
    o.t.Frames(1);
    EXPECT_FALSE(sheet.ActiveSelf());

    o.t.Find("Game")->Find<Pause>()->p();
    o.t.Frames(1);
    EXPECT_TRUE(sheet.ActiveSelf());
    const std::string maxHealth = "Max health " + PopUpNumber(o.bs().pl->maxlife);
    EXPECT_EQ(mage, "Level 1\n" + maxHealth + "\nDamage 3\nFire rate 3.5 per s\nSpeed 3");
    EXPECT_EQ(companions, "Bear –\nRat pack –\nDeer –\nCat –\nWolf –");

    o.levels().currentlvl = 7;
    o.bs().damage();
    o.bs().reload();
    o.bs().timesBear = 2;
    o.bs().timesWolf = 1;
    o.t.engine().Clock().SetSpeed(0);
    o.t.Frames(1);
    EXPECT_EQ(mage, "Level 7\n" + maxHealth + "\nDamage 3.5\nFire rate 3.7 per s\nSpeed 3");
    EXPECT_EQ(companions, "Bear ×2\nRat pack –\nDeer –\nCat –\nWolf ×1");

    o.t.Find("Canvas/PausePanel/Card/Restart")->Find<Button>()->Click();  // its question instead
    o.t.Frames(1);
    EXPECT_FALSE(sheet.ActiveSelf());
}

}  // namespace
}  // namespace ember::test
