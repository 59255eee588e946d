// The mage's sheet beside the pause panel: shown with it, in the layout of the screen's shape,
// with the level, the four numbers the plain cards raise and each companion's picks.
#include <gtest/gtest.h>

#include "offer_scene.h"
#include "platform/object.h"
#include "platform/widgets/label.h"
#include "ui/pause.h"

namespace ember::test {
namespace {

TEST(MageSheet, ShowsWithThePausePanelInTheLayoutOfTheScreensShape) {
    OfferScene o;
    Object& tall = *o.t.Find("UpgradeCanvas/TallSheet/Sheet");
    Object& wide = *o.t.Find("UpgradeCanvas/WideSheet/Sheet");
    o.t.Frames(1);
    EXPECT_FALSE(tall.ActiveSelf());
    EXPECT_FALSE(wide.ActiveSelf());

    o.t.Find("Game")->Find<Pause>()->p();
    o.t.Frames(1);
    EXPECT_TRUE(tall.ActiveSelf());
    EXPECT_FALSE(wide.ActiveSelf());
    const std::string& mage = o.t.Find("UpgradeCanvas/TallSheet/Sheet/Mage")->Find<Label>()->text;
    const std::string& companions = o.t.Find("UpgradeCanvas/TallSheet/Sheet/Companions")->Find<Label>()->text;
    EXPECT_EQ(mage, "Level 1\nMax health 20\nDamage 3\nFire rate 2.5 per s\nSpeed 3");
    EXPECT_EQ(companions, "Companions\nBear –\nRat pack –\nDeer –\nCat –\nWolf –");

    o.levels().currentlvl = 7;
    o.bs().damage();
    o.bs().reload();
    o.bs().timesBear = 2;
    o.bs().timesWolf = 1;
    o.t.engine().Clock().SetSpeed(0);
    o.t.Frames(1);
    EXPECT_EQ(mage, "Level 7\nMax health 20\nDamage 3.5\nFire rate 2.7 per s\nSpeed 3");
    EXPECT_EQ(companions, "Companions\nBear ×2\nRat pack –\nDeer –\nCat –\nWolf ×1");

    o.t.engine().SetScreenSize({960, 540});
    o.t.Frames(1);
    EXPECT_FALSE(tall.ActiveSelf());
    EXPECT_TRUE(wide.ActiveSelf());
    EXPECT_EQ(o.t.Find("UpgradeCanvas/WideSheet/Sheet/Mage/Text")->Find<Label>()->text, mage);

    o.t.Find("Canvas/PausePanel")->SetActive(false);
    o.t.Frames(1);
    EXPECT_FALSE(tall.ActiveSelf());
    EXPECT_FALSE(wide.ActiveSelf());
}

}  // namespace
}  // namespace ember::test
