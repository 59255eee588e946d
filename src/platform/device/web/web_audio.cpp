#include "platform/device/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace ember {

namespace {

// Emscripten's OpenAL keeps its Web Audio context in AL.currentCtx.
EM_JS(void, ember_audio_resume, (), {
    if (typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.state === "suspended")
        AL.currentCtx.audioCtx.resume();
});

EM_JS(int, ember_audio_available, (), {
    return typeof AudioContext !== "undefined" || typeof webkitAudioContext !== "undefined" ? 1 : 0;
});

// Buffers of about 23 ms at 44.1 kHz: short enough that the queue follows the latency asked
// for, long enough that a frame refills only one or two of them.
constexpr int kBufferFrames = 1024;

}  // namespace

WebAudioOut::~WebAudioOut() {
    if (source_) {
        alSourceStop(source_);
        alDeleteSources(1, &source_);
    }
    if (!buffers_.empty()) alDeleteBuffers(ALsizei(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(context_);
    if (device_) alcCloseDevice(device_);
}

bool WebAudioOut::Open(int rate, int channels, float latencySeconds, std::string& error) {
    rate_ = rate;
    channels_ = channels;
    latency_ = latencySeconds;
    available_ = ember_audio_available() != 0;
    if (!available_) error = "no audio: this browser has no Web Audio";
    return available_;
}

void WebAudioOut::Resume() {
    if (context_) ember_audio_resume();
}

void WebAudioOut::Start() {
    if (!available_) return;
    if (context_) {
        ember_audio_resume();
        return;
    }
    if (!OpenContext()) available_ = false;
}

// A context made during the player's gesture starts running at once.
bool WebAudioOut::OpenContext() {
    device_ = alcOpenDevice(nullptr);
    if (device_) context_ = alcCreateContext(device_, nullptr);
    if (!context_) return false;
    alcMakeContextCurrent(context_);
    alGenSources(1, &source_);
    bufferFrames_ = kBufferFrames;
    // At least two buffers, so one plays while the next is filled.
    const int count = std::max(2, int(std::ceil(float(rate_) * latency_ / float(bufferFrames_))));
    buffers_.resize(std::size_t(count));
    alGenBuffers(ALsizei(count), buffers_.data());
    for (ALuint buffer : buffers_) Queue(buffer);
    alSourcePlay(source_);
    return true;
}

void WebAudioOut::Queue(ALuint buffer) {
    const std::size_t count = std::size_t(bufferFrames_) * std::size_t(channels_);
    mix_.assign(count, 0.0f);
    if (feed_) feed_(mix_.data(), bufferFrames_);
    // 16-bit samples: every OpenAL takes them, where float samples are an extension.
    samples_.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        samples_[i] = short(std::lround(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
    alBufferData(buffer, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples_.data(),
                 ALsizei(count * sizeof(short)), rate_);
    alSourceQueueBuffers(source_, 1, &buffer);
}

void WebAudioOut::Pump() {
    if (!context_) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        Queue(buffer);
    }
    // A long stall (the tab was hidden) drains the queue and stops the source: start it again.
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source_);
}

}  // namespace ember
