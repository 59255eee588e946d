// The scenario runner's `autopilot` command: the autopilot plays between a scenario's lines,
// looking and touching before every frame that `run` and `frames` advance, its touches handed to
// the game as the device's are.
#pragma once

#include <functional>

namespace ember {

class Atlas;
class Engine;
class ScenarioRunner;

// `atlas` gives the art the autopilot sees with; it is asked when the first autopilot starts.
void AddAutopilot(ScenarioRunner& runner, Engine& engine, std::function<const Atlas&()> atlas);

}  // namespace ember
