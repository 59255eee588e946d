/*
 * Reads a frame as a player sees it. Look has the renderer list the sprites to draw, sorts those
 * whose picture it knows into mage, enemies, obstacles and so on at their drawn positions, then
 * walks the canvases for buttons, health and the warning arrow. World things are told apart only
 * by where their picture lies in the atlas, through a table the constructor fills, so that table
 * and the draw list must rest on the same atlas.
 */
#include "app/autopilot/eyes.h"

#include <cmath>

#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"
#include "platform/public/widgets/button.h"
#include "platform/public/widgets/label.h"
#include "platform/public/widgets/slider.h"
#include "platform/public/widgets/ui_image.h"
#include "platform/render/atlas.h"

namespace ember {

namespace {

// A picture is known by its corner in the atlas: x = 2, y = 5 gives 0x0000000200000005. Going
// through 32 bits first keeps a negative y from spilling its sign over x.
std::uint64_t KeyOf(const PixelRect& r) { return std::uint64_t(std::uint32_t(r.x)) << 32 | std::uint32_t(r.y); }

bool HasImage(const Object& o, std::string_view sprite) {
    for (const Object* child : o.Children()) {
        const UiImage* image = child->Find<UiImage>();
        if (child->ActiveInHierarchy() && image && image->sprite == sprite) return true;
    }
    return false;
}

// Parents come before children, one label to a line. CardKind reads only the first line, so the
// first active label with text in tree order decides what card a button is.
void Words(const Object& o, std::string& out) {
    if (!o.ActiveInHierarchy()) return;
    if (const Label* label = o.Find<Label>(); label && !label->text.empty())
        out += (out.empty() ? "" : "\n") + label->text;
    for (const Object* child : o.Children()) Words(*child, out);
}

// The edge nearest the warning's middle, as a fraction of the screen's width or height.
ArrowSide SideOf(const ScreenRect& r, Vec2 screen) {
    const Vec2 c = r.min + r.size * 0.5f;
    // Shares of the screen, not pixels: on 400 by 800, a middle at (100, 150) is 0.25 from the
    // left and 0.1875 from the bottom, so Below, though the left edge is fewer pixels away.
    const float left = c.x / screen.x, right = 1 - left, below = c.y / screen.y, above = 1 - below;
    // `nearest` is a copy of one of the four, so the exact comparisons below are sound; on a tie
    // left wins, then right, then below.
    const float nearest = std::min(std::min(left, right), std::min(below, above));
    if (nearest == left) return ArrowSide::Left;
    if (nearest == right) return ArrowSide::Right;
    return nearest == below ? ArrowSide::Below : ArrowSide::Above;
}

// Needs out.screen set beforehand, for SideOf. Buttons are added in tree order; if several health
// bars or warnings are active, the last one read stands.
void Read(const Object& o, ScreenView& out) {
    if (!o.ActiveInHierarchy()) return;
    const UiRect* rect = o.Find<UiRect>();
    if (rect && o.Find<Button>()) {
        SeenButton b{rect->Rect(), {}};
        Words(o, b.text);
        out.buttons.push_back(std::move(b));
    }
    if (const Slider* bar = o.Find<Slider>(); bar && HasImage(o, "icon_health"))
        out.health = bar->NormalizedValue();
    if (const UiImage* image = o.Find<UiImage>(); rect && image && image->sprite == "arrow_warning")
        out.warning = SideOf(rect->Rect(), out.screen);
    for (const Object* child : o.Children()) Read(*child, out);
}

}  // namespace

Eyes::Eyes(const Atlas& atlas) : renderer_(SceneArt{&atlas, kPlainTexture, nullptr, kPlainTexture}) {
    // Which pictures mean what to a player of the level.
    const struct {
        const char* sprite;
        What what;
    } kPictures[] = {
        {"mage", What::Mage},          {"zombie_tiny", What::Enemy},     {"zombie", What::Enemy},
        {"skeleton", What::Enemy},     {"orc_tiny", What::Enemy},        {"orc", What::Enemy},
        {"orc_mountain", What::Enemy}, {"orc_shaman", What::Enemy},      {"imp", What::Enemy},
        {"demon", What::Enemy},        {"wraith", What::Enemy},          {"magma_brute", What::Enemy},
        {"zombie_king", What::Boss},   {"orc_warlord", What::Boss},      {"demon_lord", What::Boss},
        {"potion", What::Potion},      {"tree_oak", What::Obstacle},     {"tree_pine", What::Obstacle},
        {"tree_round", What::Obstacle}, {"stump", What::Obstacle},       {"fallen_trunk", What::Trunk},
        {"arrow", What::Arrow},
    };
    // Every frame of every clip is entered, so a thing is recognised at any point of its
    // animation.
    for (const auto& p : kPictures)
        for (const AtlasClip& clip : atlas.Clips(p.sprite))
            for (const AtlasRegion& frame : clip.frames) pictures_[KeyOf(frame.pixels)] = p.what;
}

void Eyes::Look(Scene& scene, ScreenView& out) {
    // Clears the lists as well, which the steps below only append to.
    out = ScreenView{};
    out.screen = scene.GetEngine().ScreenSize();
    const CameraView view = renderer_.Build(scene, list_);
    out.visible = view.VisibleRect();
    LookAtWorld(out);
    LookAtInterface(scene, out);
}

// Sprites missing from the table are passed over. A trunk drawn at (4, 1) becomes obstacles at
// (3.1, 1.2), (4, 1.2) and (4.9, 1.2), whatever its rotation.
void Eyes::LookAtWorld(ScreenView& out) const {
    for (const SpriteDraw& d : list_.sprites) {
        const auto it = pictures_.find(KeyOf(d.region));
        if (it == pictures_.end()) continue;
        switch (it->second) {
        case What::Mage: out.mageShown = true, out.mage = d.position; break;
        case What::Enemy: out.enemies.push_back(d.position); break;
        case What::Boss: out.bosses.push_back(d.position); break;
        case What::Potion: out.potions.push_back(d.position); break;
        case What::Obstacle: out.obstacles.push_back(d.position); break;
        case What::Trunk:  // a log lying across: its two ends and its middle stop the mage
            for (float along : {-0.9f, 0.0f, 0.9f}) out.obstacles.push_back(d.position + Vec2(along, 0.2f));
            break;
        case What::Arrow: out.arrows.push_back({d.position, Rotate({0, 1}, d.rotation)}); break;  // drawn point up
        case What::Other: break;
        }
    }
}

// Only a Canvas on a root object opens its tree to reading; one deeper under a plain root is not
// looked for.
void Eyes::LookAtInterface(const Scene& scene, ScreenView& out) const {
    for (const Object* root : scene.Roots())
        if (root->Find<Canvas>()) Read(*root, out);
}

}  // namespace ember
