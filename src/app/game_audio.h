// The game's sound: every clip of data/sounds rendered at start-up, the mixer that plays them,
// and the engine's audio sources wired to it. The device pulls the mix once a frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/audio/mixer_sound_player.h"

namespace ember {

class Device;
class Engine;

class GameAudio {
public:
    GameAudio() = default;
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    // Renders every sound file of `soundsDir`; a file with a problem gives no clip (listed).
    void Load(const std::string& soundsDir, std::vector<std::string>& problems);

    // Plays the engine's sounds on `device`; a device without audio leaves the game silent.
    // Call Detach before either goes away.
    void Attach(Engine& engine, Device& device);
    void Detach(Engine& engine, Device& device);

private:
    ClipLibrary clips_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<MixerSoundPlayer> player_;
};

}  // namespace ember
