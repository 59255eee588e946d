// Sprites as the level designer writes them: text pixel art with a palette, one character per
// pixel, several frames per animation clip. data/sprites/README.md describes the files; this is
// their reader. It only reads and checks: packing the frames into the atlas is the atlas's job.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/public/engine/math.h"
#include "platform/render/image.h"

namespace ember {

struct SpriteClip {
    std::string name;
    float fps = 0;            // frames per second; 0 holds the first frame
    bool loop = true;         // false: the last frame stays once the clip has played
    Vec2 pivot;               // pixels from the frame's top-left corner, y down (feet, centre...)
    std::vector<Image> frames;  // all of one size
    int line = 0;             // where the clip starts in its file
};

struct SpriteDef {
    std::string name;
    std::string file;
    int line = 0;
    float pixelsPerUnit = 16;   // sprite pixels in one world unit: 16 makes a 16-pixel frame 1 unit
    // 9-slice border in pixels (left, top, right, bottom) for panels and buttons: the corners
    // keep their size when the picture is stretched. All 0: not sliced.
    int border[4] = {0, 0, 0, 0};
    std::vector<SpriteClip> clips;
};

struct SpriteSheet {
    std::vector<SpriteDef> sprites;

    const SpriteDef* Find(std::string_view name) const;
};

// Reads one file's text into `sheet`. Every problem goes to `problems` as "file:line: what is
// wrong"; a sprite with a problem is left out, the rest of the file is still read. Sprite names
// already in `sheet` (from an earlier file) count as duplicates.
void ParseSprites(std::string_view text, std::string_view fileName, SpriteSheet& sheet,
                  std::vector<std::string>& problems);

// Reads every *.sprites file of a folder, in name order. A missing or unreadable folder or
// file is a problem like any other.
SpriteSheet LoadSpriteFolder(const std::string& folder, std::vector<std::string>& problems);

// The frame of a clip shown `seconds` after it started: looping clips wrap, others hold their
// last frame; times before the start show the first frame.
int FrameIndexAt(float fps, bool loop, int frameCount, float seconds);

}  // namespace ember
