// The native audio output: SDL's queue, topped up from the main thread, so that the mixer never
// runs on another thread.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/device/device.h"

namespace ember {

class SdlAudioOut {
public:
    SdlAudioOut() = default;
    SdlAudioOut(const SdlAudioOut&) = delete;
    SdlAudioOut& operator=(const SdlAudioOut&) = delete;
    ~SdlAudioOut();

    // False with `error` when there is no audio device; the game then runs silent.
    bool Open(int rate, int channels, float latencySeconds, std::string& error);
    bool IsOpen() const { return device_ != 0; }
    int Channels() const { return channels_; }

    void SetFeed(AudioFeed feed) { feed_ = std::move(feed); }
    // Queues what the feed writes until `latencySeconds` of sound wait for the speaker.
    void Pump();

private:
    SDL_AudioDeviceID device_ = 0;
    int channels_ = 1;
    int targetFrames_ = 0;
    AudioFeed feed_;
    std::vector<float> buffer_;
};

}  // namespace ember
