// A damage pop-up's motion: it rises straight up the screen and fades in its second half-life,
// whether it stands at the top level or under a moved, turned parent.
#include <gtest/gtest.h>

#include "platform/public/components/rise_and_fade.h"
#include "platform/public/objects/object.h"
#include "platform/public/widgets/label.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

TEST(RiseAndFade, RisesUpTheScreenAndFadesUnderAnyParent) {
    struct Case {
        const char* name;
        bool parented;
    };
    for (const Case& c : {Case{"top level", false}, Case{"under a turned parent", true}}) {
        SCOPED_TRACE(c.name);
        TestScene t;
        Object* parent = nullptr;
        if (c.parented) {
            parent = &t.Make("Holder");
            parent->SetLocalPosition({3, 1});
            parent->SetLocalRotation(90);
        }
        Object& popup = t.Make("Popup", parent);
        popup.SetPosition({1.5f, -2});
        Label& label = t.Add<Label>(popup);
        RiseAndFade& rise = t.Add<RiseAndFade>(popup);
        rise.speed = 1.5f;
        rise.duration = 1;
        t.Frames(1);  // its start
        const Vec2 from = popup.Position();
        t.Frames(20);
        EXPECT_NEAR(popup.Position().x, from.x, 1e-5f);
        EXPECT_NEAR(popup.Position().y, from.y + 20 * 0.02f * 1.5f, 1e-5f);
        EXPECT_EQ(label.color.a, 1) << "full strength for the first half of its life";
        t.Frames(20);
        EXPECT_NEAR(label.color.a, 2 * (1 - 41 * 0.02f), 1e-4f);
        EXPECT_NEAR(rise.age, 41 * 0.02f, 1e-5f);
        EXPECT_EQ(popup.ParentObject(), parent);
    }
}

}  // namespace
}  // namespace ember::test
