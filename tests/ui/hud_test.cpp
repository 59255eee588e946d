// The interface's own helpers: a beaten best time's moment, the charge gauge that says what it
// is, and the developer's corner that a player never meets.
#include <gtest/gtest.h>

#include "platform/public/widgets/label.h"
#include "platform/public/widgets/ui_image.h"
#include "player/contador.h"
#include "player/shoot.h"
#include "support/test_scene.h"
#include "ui/charge_ready.h"

namespace ember::test {
namespace {

// One label serves all four text references, as no text is checked here. Badge starts switched
// off, so finding it on proves that onNewBest ran, and Fanfare is an empty template whose live
// copies can be counted.
const char* kEndOfRun = R"({"objects": [
  {"name": "Labels", "components": {"Label": {}}},
  {"name": "Clock", "components": {
    "Contador": {"textoTiempo": "Labels", "dtxt": "Labels", "wtxt": "Labels", "mdtxt": "Labels"},
    "NewBest": {"cnt": "Clock", "sound": "Fanfare",
                "onNewBest": [{"target": "Badge", "call": "Object.SetActive", "arg": true}]}}},
  {"name": "Badge", "active": false}],
  "templates": {"Fanfare": {}}})";

TEST(NewBest, ShowsOnlyWhenTheRunBeatsTheBestTheSceneStartedWith) {
    // Each row gets its own scene and settings, so a best time stored by one run cannot reach the
    // next.
    struct Case {
        const char* what;
        float storedBefore;  // 0: the first run on this device
        float survived;
        bool shown;
    };
    const Case cases[] = {
        {"a first run has no best to beat", 0, 5, false},
        {"shorter than the best", 10, 5, false},
        {"as long as the best", 10, 10, false},
        {"longer than the best", 10, 12.5f, true},
    };
    for (const Case& c : cases) {
        TestScene t;
        // Must come before the scene is loaded and its first frame runs, because the run is
        // measured against the best that was stored when the scene started.
        t.engine().Settings().SetFloat("m", c.storedBefore);
        std::vector<std::string> problems;
        ASSERT_TRUE(LoadSceneText(kEndOfRun, "end.json", t.scene(), problems)) << problems.front();
        t.Frames(1);
        Contador& clock = *t.Find("Clock")->Find<Contador>();
        // The time is set by hand and the clock stopped with no frame between, so the run lasts
        // exactly this long. That matters for the row where 10 meets a best of 10: a single extra
        // frame would beat it.
        clock.fTimer = c.survived;
        clock.stop();
        t.Frames(1);
        EXPECT_EQ(t.Find("Badge")->ActiveSelf(), c.shown) << c.what;
        EXPECT_EQ(t.scene().Effects().Count("Fanfare"), c.shown ? 1u : 0u) << c.what << ": the fanfare plays";
        // 160 frames of 0.02 s are 3.2 s, by which time the fanfare must have removed itself. The
        // count is then 0 again, so a second fanfare from the next stop would show.
        t.Frames(160);
        EXPECT_EQ(t.scene().Effects().Count("Fanfare"), 0u) << c.what << ": and goes";
        clock.stop();
        t.Frames(1);
        EXPECT_EQ(t.scene().Effects().Count("Fanfare"), 0u) << c.what << ": a second stop plays nothing more";
    }
}

TEST(ChargeReady, TheGaugeSaysChargeAndGlowsOnceTheChargedShotIsArmed) {
    // The gauge carries the label, slider and image itself and refers to itself as ".", while Glow
    // is a separate object that starts switched off.
    TestScene t(R"({"tags": ["Enemie"], "objects": [
      {"name": "Weapon", "components": {"Shoot": {"max": 10, "hbScript": "Gauge"}}},
      {"name": "Glow", "active": false, "components": {"UiImage": {}}},
      {"name": "Gauge", "components": {"Label": {}, "Slider": {}, "UiImage": {},
        "healthbarscript": {"slider": ".", "fill": "."},
        "ChargeReady": {"weapon": "Weapon", "glow": "Glow", "label": "Gauge"}}}]})");
    t.Frames(1);
    const Label& label = *t.Find("Gauge")->Find<Label>();
    EXPECT_EQ(label.text, "Charge");
    EXPECT_FALSE(t.Find("Glow")->ActiveSelf());
    // Armed directly instead of by charging up the weapon; the gauge picks the change up in the
    // next frame.
    t.Find("Weapon")->Find<Shoot>()->isCharged = true;
    t.Frames(1);
    EXPECT_EQ(label.text, "Charged!");
    EXPECT_TRUE(t.Find("Glow")->ActiveSelf());
    // Each starts at the far end of the range, so the first sample replaces it. Over 40 frames,
    // 0.8 s, the alpha must fall below 0.4 and also rise above 0.8, which a steady glow could not
    // do.
    float faintest = 1, brightest = 0;
    for (int i = 0; i < 40; ++i) {
        t.Frames(1);
        const float a = t.Find("Glow")->Find<UiImage>()->color.a;
        faintest = std::min(faintest, a);
        brightest = std::max(brightest, a);
    }
    EXPECT_LT(faintest, 0.4f) << "the glow pulses";
    EXPECT_GT(brightest, 0.8f);
    t.Find("Weapon")->Find<Shoot>()->isCharged = false;  // the charged shot is fired
    // The gauge has to return to its idle look as well, text and glow together, one frame after
    // the flag drops.
    t.Frames(1);
    EXPECT_EQ(label.text, "Charge");
    EXPECT_FALSE(t.Find("Glow")->ActiveSelf());
}

TEST(DeveloperOnly, ShowsItsObjectOnlyInADevelopersRun) {
    for (const bool developer : {false, true}) {
        TestScene t;
        // Set before the corner is loaded, so the object already finds the right kind of run when
        // it is set up. Both kinds are tried, each on a fresh engine.
        t.engine().Log().SetDeveloperRun(developer);
        std::vector<std::string> problems;
        ASSERT_TRUE(LoadSceneText(R"({"objects": [{"name": "Corner", "components": {"DeveloperOnly": {}}}]})",
                                  "corner.json", t.scene(), problems));
        t.Frames(1);
        EXPECT_EQ(t.Find("Corner")->ActiveSelf(), developer);
    }
}

}  // namespace
}  // namespace ember::test
