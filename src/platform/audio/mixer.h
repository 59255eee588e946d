// The game's mixer: voices playing clips, summed by their volume and the master volume.
//
// Output: `Mix` fills `frames` frames of float samples, mono, or interleaved stereo with the
// same signal on both sides (the game does not pan), as chosen at construction, at kSampleRate.
// The device layer calls it from the main thread each frame to fill its queued buffer, so the
// mixer has no locks and must only be used from that thread.
//
// Voices are named by generation-checked ids: once a voice has finished or was stopped its id is
// stale, and every call with a stale id (or the empty VoiceId{}) is a safe no-op.
//
// Volume and master changes glide over 10 ms, and a stopped or paused voice fades out over the
// same time, so that a mute, a fade routine's steps or a footstep loop switched off never click.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/limiter.h"
#include "platform/audio/sound_clip.h"

namespace ember {

struct VoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no voice
    constexpr bool operator==(const VoiceId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

class Mixer {
public:
    // `channels`: 1 (mono) or 2 (interleaved stereo). `maxVoices`: how many may sound at once;
    // when every voice is busy a new one takes the place of the oldest one-shot, since in a
    // pile-up the newest hit matters most.
    explicit Mixer(int channels = 1, int maxVoices = 64);

    // Starts `clip` at `volume` (kept within 0..1). Returns the empty id for a missing or empty
    // clip, or when every voice is a loop.
    VoiceId Play(std::shared_ptr<const SoundClip> clip, float volume, bool loop);
    // As above, looping as the clip says.
    VoiceId Play(std::shared_ptr<const SoundClip> clip, float volume = 1);

    void Stop(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);  // kept within 0..1
    float Volume(VoiceId voice) const;             // 0 for a stale id
    // A paused voice keeps its place in the clip and goes on from there when resumed.
    void SetPaused(VoiceId voice, bool paused);
    bool IsPaused(VoiceId voice) const;
    // Started and neither stopped nor finished (a paused voice is still playing).
    bool IsPlaying(VoiceId voice) const;
    // Playing, and some of it has been mixed already.
    bool IsHeard(VoiceId voice) const;
    void StopAll();
    int PlayingCount() const;

    void SetMaster(float volume);  // kept within 0..1
    float Master() const { return master_; }
    // Under the master: every music clip's volume times `music`, every other clip's times
    // `effects` (each kept within 0..1), gliding as a voice's volume does.
    void SetGroupVolumes(float music, float effects);

    // Fills `out` with `frames` frames of the mix (frames × channels floats), within ±1.
    void Mix(float* out, int frames);
    int Channels() const { return channels_; }

private:
    enum class State { Free, Playing, Fading };  // Fading: stopped, fading out, id already stale

    struct Slot {
        std::shared_ptr<const SoundClip> clip;
        std::size_t position = 0;  // next sample of the clip
        float volume = 0;          // the volume asked for
        float gain = 0;            // the volume applied now, gliding towards the target
        bool loop = false;
        bool paused = false;
        bool heard = false;  // it came round to its start again (a loop)
        State state = State::Free;
        std::uint32_t generation = 1;
        std::uint64_t startOrder = 0;
    };

    Slot* Live(VoiceId voice);
    const Slot* Live(VoiceId voice) const;
    int FreeSlot();
    void Release(int index);
    void MixSlot(Slot& slot, float* sum, int frames);

    int channels_;
    std::vector<Slot> slots_;
    std::vector<int> free_;
    std::uint64_t started_ = 0;
    float master_ = 1;
    float masterGain_ = 1;
    float music_ = 1;
    float effects_ = 1;
    std::vector<float> sum_;
    Limiter limiter_;
};

}  // namespace ember
