// What every fuzz target runs on: an engine over the game's data whose stored settings live in
// memory (a fuzzed scene must never write the player's settings file).
#pragma once

#include "platform/public/engine/engine.h"

namespace ember::fuzz {

inline std::unique_ptr<Engine> NewEngine() {
    EngineConfig config;
    config.dataDir = EMBER_DATA_DIR;
    config.settings = std::make_unique<MemorySettingsStorage>();
    config.echoLog = false;
    return std::make_unique<Engine>(std::move(config));
}

}  // namespace ember::fuzz
