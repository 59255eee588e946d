// In the browser the page owns the loop: the game is called once per animation frame (the
// screen's rate, paused by the browser while the page is hidden) and must return each time.
// The app hands its frame here instead of looping itself.
#pragma once

#include <functional>
#include <string>

namespace ember {

// Calls `frame` at every animation frame from now on; returns at once. The caller's objects
// must outlive the page (keep them on the heap, not on main's stack).
void RunBrowserFrames(std::function<void()> frame);

// Takes away the page's loading line (web/index.html) once the game draws.
void ShowGameOnPage();
// Shows a line over the canvas in the loading line's place; the frames stop.
void ShowOnPage(const std::string& text);

// Whether the page's address names `flag` in its query (index.html?dev).
bool PageAddressHas(const std::string& flag);
// Whether the phone asks pages for less motion (prefers-reduced-motion).
bool PagePrefersReducedMotion();

}  // namespace ember
