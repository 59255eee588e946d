/*
 * A press calls Exit by its registered name, which asks the engine to quit.
 */
#include "ui/exit_on_click.h"

#include "platform/engine.h"
#include "platform/scene.h"

namespace ember {

EMBER_REFLECT(ExitOnClick) { type.Method("Exit", &ExitOnClick::Exit); }

void ExitOnClick::Exit() { GetScene().GetEngine().RequestQuit(); }

}  // namespace ember
