// What the autopilot sees: the frame as a player sees it, nothing of the game's workings. The
// world comes from the frame's draw list (each sprite drawn, known by its picture: an enemy, a
// boss, a potion, a tree the mage cannot pass, the mage itself), the interface from what its
// shown widgets display (the health bar's fill beside its heart, an arrow warning at an edge of
// the screen, the buttons and the words on them).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/public/widgets/ui_rect.h"
#include "platform/render/draw_list.h"
#include "platform/render/scene_renderer.h"

namespace ember {

class Atlas;
class Scene;

// The side an arrow warning stands at, the side the arrow comes in from.
enum class ArrowSide : std::uint8_t { None, Left, Right, Below, Above };

// An arrow in flight: where it is and the way its point shows.
struct SeenArrow {
    Vec2 at;
    Vec2 heading;  // a unit vector
};

struct SeenButton {
    ScreenRect rect;
    std::string text;  // the words on it, its labels' lines one after another
};

struct ScreenView {
    bool mageShown = false;
    Vec2 mage;  // where the mage stands, world units, as every position below
    std::vector<Vec2> enemies;
    std::vector<Vec2> bosses;
    std::vector<Vec2> potions;
    std::vector<Vec2> obstacles;  // trees, stumps, fallen trunks: the mage stops at their foot
    std::vector<SeenArrow> arrows;
    WorldRect visible;            // the part of the world on screen
    float health = 1;             // the health bar's fill, 0 (empty) to 1 (full)
    ArrowSide warning = ArrowSide::None;
    std::vector<SeenButton> buttons;  // every button shown, in scene order
    Vec2 screen;                      // pixels
};

class Eyes {
public:
    explicit Eyes(const Atlas& atlas);
    void Look(Scene& scene, ScreenView& out);

private:
    enum class What : std::uint8_t { Other, Mage, Enemy, Boss, Potion, Obstacle, Trunk, Arrow };
    void LookAtWorld(ScreenView& out) const;
    void LookAtInterface(const Scene& scene, ScreenView& out) const;

    SceneRenderer renderer_;
    DrawList list_;
    std::unordered_map<std::uint64_t, What> pictures_;  // by where the frame lies in the atlas
};

}  // namespace ember
