/*
 * Loads the clips, then links a player over them to the engine and the mixer to the device's feed.
 */
#include "app/game_audio.h"

#include "platform/device/device.h"
#include "platform/public/engine/engine.h"

namespace ember {

void GameAudio::Load(const std::string& soundsDir, std::vector<std::string>& problems) {
    for (std::string& p : clips_.LoadFolder(soundsDir)) problems.push_back(std::move(p));
}

void GameAudio::Attach(Engine& engine, Device& device) {
    if (!device.HasAudio()) return;
    mixer_ = std::make_unique<Mixer>(device.AudioChannels());
    player_ = std::make_unique<MixerSoundPlayer>(clips_, *mixer_);
    // The feed holds a bare pointer, so it must be replaced before the mixer is freed.
    device.SetAudioFeed([mixer = mixer_.get()](float* out, int frames) { mixer->Mix(out, frames); });
    engine.SetSound(player_.get());
}

void GameAudio::Detach(Engine& engine, Device& device) {
    if (!player_) return;
    engine.SetSound(nullptr);
    device.SetAudioFeed({});
    // The player was built on the mixer, so it goes first.
    player_.reset();
    mixer_.reset();
}

}  // namespace ember
