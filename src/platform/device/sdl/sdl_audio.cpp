#include "platform/device/sdl/sdl_audio.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace ember {

SdlAudioOut::~SdlAudioOut() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOut::Open(int rate, int channels, float latencySeconds, std::string& error) {
    // Without a sound card only a sound server can play; ALSA's own probe would fill the log
    // with complaints before our one warning.
    std::error_code ignored;
    if (!std::getenv("SDL_AUDIODRIVER") && !std::filesystem::exists("/dev/snd", ignored))
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(channels);
    // The device's own buffer, on top of the queue: small, so the queue decides the latency.
    want.samples = 512;
    want.callback = nullptr;  // queue mode: Pump feeds it from the main thread
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = std::string("no audio device: ") + SDL_GetError();
        return false;
    }
    channels_ = channels;
    targetFrames_ = std::max(1, int(float(rate) * latencySeconds));
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOut::Pump() {
    if (!device_ || !feed_) return;
    int bytesPerFrame = int(sizeof(float)) * channels_;
    int queued = int(SDL_GetQueuedAudioSize(device_)) / bytesPerFrame;
    int frames = targetFrames_ - queued;
    if (frames <= 0) return;
    buffer_.assign(std::size_t(frames) * std::size_t(channels_), 0.0f);
    feed_(buffer_.data(), frames);
    SDL_QueueAudio(device_, buffer_.data(), Uint32(frames * bytesPerFrame));
}

}  // namespace ember
