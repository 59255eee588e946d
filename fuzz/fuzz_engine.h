// What every fuzz target runs on: an engine over the game's data whose stored settings live in
// memory (a fuzzed scene must never write the player's settings file).
#pragma once

#include "platform/engine.h"

namespace ember::fuzz {

// One engine for the whole run, never destroyed: libFuzzer ends the process itself.
inline Engine& NewEngine() {
    EngineConfig config;
    config.dataDir = EMBER_DATA_DIR;
    config.settings = std::make_unique<MemorySettingsStorage>();
    config.echoLog = false;
    return *new Engine(std::move(config));
}

}  // namespace ember::fuzz
