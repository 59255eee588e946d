// A picture drawn in the world: characters, scenery, effects. The animator picks its clip; the
// game flips it to face left and tints it (red for a moment when an enemy is hit).
#pragma once

#include <string>

#include "platform/public/components/draw_layer.h"
#include "platform/public/objects/component.h"

namespace ember {

class Sprite : public Component {
    EMBER_COMPONENT(Sprite)
    // The clip's clock first: all that the step touches, on the cache line the call reads anyway.
    float clipTime = 0;       // seconds into the clip (the animator restarts it per state)
    float clipSpeed = 1;      // playback rate of the clip
    std::string image;        // sprite name in the atlas
    std::string clip;         // animation clip of that sprite; empty: its first clip
    bool flipX = false;       // mirrored horizontally: faces left
    Color tint;               // the material tint; white draws the picture as it is
    // Draw layer: "ground", "puddles", "world" (sorted by y: lower on screen in front),
    // "effects" or "popups".
    DrawLayer layer = DrawLayer::World;
    // Sorts at its parent's height instead of its own, just after the parent's picture: a wand
    // held at the hand goes in front of a tree or behind it with the feet that carry it.
    bool sortByParent = false;
    float scale = 1;          // on top of the sprite's own pixels-per-unit size
    // Drawn once more over the whole world at this strength (0: not): the mage shows through a
    // tree or a crowd that stands in front of it, while where nothing covers it the copy falls
    // on its own picture and changes nothing.
    float seenThrough = 0;

    void Update() override;

private:
    friend class SceneRenderer;
    // What the renderer found for `image` and `clip`, so that a frame looks them up again only
    // after they changed: the renderer keeps one entry for each pair of names it was asked, the
    // names and the atlas clip they name, and the sprite points at its entry.
    struct Found {
        std::uint64_t by = 0;        // which renderer's look-ups (see SceneRenderer); 0: none yet
        const void* kept = nullptr;  // that renderer's entry
    };
    mutable Found found_;
};

}  // namespace ember
