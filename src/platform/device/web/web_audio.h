// The browser's audio output: OpenAL, which Emscripten plays through Web Audio. A small ring of
// buffers is refilled from the main thread each frame, as the native queue is, so the mixer
// never runs anywhere else.
//
// Browsers keep a page silent until the player touches it, so the output opens at the first
// touch, click or key: Start() must be called from inside that event's handler. Until then the
// feed is not called and the game plays on silently.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <string>
#include <vector>

#include "platform/device/device.h"

namespace ember {

class WebAudioOut {
public:
    WebAudioOut() = default;
    WebAudioOut(const WebAudioOut&) = delete;
    WebAudioOut& operator=(const WebAudioOut&) = delete;
    ~WebAudioOut();

    // False with `error` when the browser has no Web Audio; the game then runs silent.
    bool Open(int rate, int channels, float latencySeconds, std::string& error);
    bool IsOpen() const { return available_; }
    int Channels() const { return channels_; }

    // Opens the output at the player's first gesture, or wakes it if the browser put it to
    // sleep since (a phone call, the tab in the background). Cheap when it already plays.
    void Start();
    // Wakes the output if it was opened and the browser put it to sleep; nothing before the
    // first gesture. Browsers that want a gesture for it wake it at the next touch (Start).
    void Resume();

    void SetFeed(AudioFeed feed) { feed_ = std::move(feed); }
    // Refills every buffer the speaker has finished with, keeping `latencySeconds` queued.
    void Pump();

private:
    bool OpenContext();
    void Queue(ALuint buffer);

    bool available_ = false;
    float latency_ = 0.08f;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    ALuint source_ = 0;
    std::vector<ALuint> buffers_;
    int rate_ = 44100;
    int channels_ = 1;
    int bufferFrames_ = 1024;
    AudioFeed feed_;
    std::vector<float> mix_;
    std::vector<short> samples_;
};

}  // namespace ember
