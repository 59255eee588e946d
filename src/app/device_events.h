// What the device reports, handed to the game: fingers and the mouse to the interface, a new
// window size to the layout, Back and the panel keys to the shown panel or the scene's pause,
// the player leaving (the pause panel comes up) and coming back to the focus pause, an unplugged
// controller to the pause, a closed window to the quit. The same for every device, and testable without one.
#pragma once

#include "platform/device/device.h"

namespace ember {

class Engine;
class FocusPause;

void ApplyDeviceEvent(const DeviceEvent& e, Engine& engine, FocusPause& focus);

// A run is on: the scene has a pause and a survival clock (on its top-level objects) and the
// clock has not stopped. The title screen and the death and end panels have none.
bool RunIsOn(Engine& engine);

// The pause panel comes up, as the pause button brings it, when a run is on, the game runs and
// the panel is hidden; anything else is left as it is.
void PauseTheRun(Engine& engine);

// The back button (Escape on a desktop, a phone's or a browser's Back): a shown panel with keys
// presses its back button (Resume on the pause panel, Cancel on a confirmation, Menu on the death
// and end panels) or, naming none, stays as it is (the title screen); with no panel up the run
// pauses.
void PressBack(Engine& engine);
// Whether Back belongs to the game: in a level, whether its run is on (Back pauses it) or over
// (the death and end panels: Back goes to the title). On the title screen it does not, and a
// browser's Back leaves the page.
bool BackIsTheGames(Engine& engine);

// Enter or Space presses the focused button of the shown panel with keys; the focus keys move
// that focus on (+1) or back (−1). Without such a panel they do nothing.
void PressFocused(Engine& engine);
// A number key presses that shown button of the shown panel with keys (1 the first: the upgrade
// offer's cards top to bottom), when it shows that many.
void PressChoice(Engine& engine, int choice);
void MoveFocus(Engine& engine, int step);

}  // namespace ember
