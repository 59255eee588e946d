// Files the player hands the page and the page hands the player, in the browser: a download (the
// browser saves it where it saves downloads, or asks where), and the browser's own file picker.
#pragma once

#include <cstddef>
#include <string>

namespace ember {

// Offers `bytes` as a download named `name`.
void OfferDownload(const std::string& name, const std::string& bytes);

// Opens the browser's file picker (asked in the frame of the press that led here, which the
// browser still counts as the player's). A file picked is written into the browser's file
// system, at most `maxBytes` + 1 of it (a larger one is known by that byte), and the page hands
// its path to the game's `ember_watch_file` (app/web/page_hooks.cpp); a picker closed without a
// file hands nothing.
void PickFile(std::size_t maxBytes);

}  // namespace ember
