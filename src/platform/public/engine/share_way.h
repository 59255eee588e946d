// How a text the player shares left the game.
#pragma once

namespace ember {

enum class ShareWay {
    Sheet,      // the phone's share sheet took it
    Clipboard,  // it is on the clipboard, to paste where the player likes
    Printed,    // only printed on the standard output (no clipboard here)
};

}  // namespace ember
