/*
 * Passes a click on to the engine as a request to quit the program.
 */
#include "ui/exit_on_click.h"

#include "platform/public/engine/engine.h"
#include "platform/public/objects/scene.h"

namespace ember {

EMBER_REFLECT(ExitOnClick) { type.Method("Exit", &ExitOnClick::Exit); }

void ExitOnClick::Exit() { GetScene().GetEngine().RequestQuit(); }

}  // namespace ember
