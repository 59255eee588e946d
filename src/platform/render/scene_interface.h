// The interface half of a scene's frame: a canvas and everything on it, in screen pixels, parents
// before children (so a child draws over its parent, as the router's hit test expects).
//
// Images draw their sprite (9-sliced when it has a border), or a plain rectangle of their colour;
// a slider's fill shades from darker at its left end to its colour at the right; labels sit in
// their rectangle by their alignment and wrap to its width; a pressed button draws darker and a
// little smaller, its label and icon with it; a focused button has a bright ring round it.
#pragma once

#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/text.h"

namespace ember {

class Label;
class Object;
struct ScreenRect;
struct SceneArt;

// Screen pixels per sprite pixel of a 9-slice border, at a canvas scale of 1: a 4-pixel button
// rim is 12 reference pixels wide. Larger makes panel and button edges chunkier.
inline constexpr float kBorderScale = 3;
// A held button: its colours times this, its rectangle and text scaled by kPressedSize about
// its centre.
inline constexpr float kPressedShade = 0.72f;
inline constexpr float kPressedSize = 0.94f;
// The ring round a button that Enter or Space would press: reference pixels thick, one more
// thickness clear of the button, in warm white.
inline constexpr float kFocusRing = 3;
inline constexpr Color kFocusColour{1, 0.93f, 0.72f, 0.95f};

// Appends the quads of `canvas` and its active descendants.
void AddCanvas(const Object& canvas, const SceneArt& art, std::vector<ScreenQuad>& out);

// The line height, in screen pixels, of a label laid out in `r` at canvas scale `scale`: its
// fontSize at that scale times the player's text size, less where its text would not fit `r`
// so (wrapped to its width, its lines within its height), but never less than its fontSize.
float LabelPixelSize(const Label& label, const ScreenRect& r, float scale, float textScale, const Font& font);

// How a label's text looks at `pixelSize` (its line height on screen): its colour and alignment,
// and a dark rim in step with the size that fades with the text.
TextStyle LabelTextStyle(const Label& label, float pixelSize);
// The same at another strength than the label's own colour's (a number effect fading).
TextStyle LabelTextStyle(const Label& label, float pixelSize, float alpha);

}  // namespace ember
