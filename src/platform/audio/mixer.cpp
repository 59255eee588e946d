/*
 * Keeps a fixed pool of slots that go from Free to Playing and back, by way of Fading when
 * stopped. Play takes a slot from free_ or cuts a busy one short; Mix sums the active slots,
 * returns finished ones to free_, then applies the master gain and the limiter. The setters only
 * store targets, which the gains approach sample by sample inside Mix. A slot's generation moves
 * on whenever its voice ends, which is what makes old ids stale.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace ember {

namespace {

// The largest change of a gain per sample: a full 0 → 1 takes 10 ms.
constexpr float kGlideStep = 1.0f / (0.01f * kSampleRate);

// NaN needs its own test because std::clamp would return it unchanged, and it would then spread
// through the whole sum.
float Clamp01(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

// The min and max stop the last step at the target exactly. The tests for a gain equal to 0 depend
// on this: without it a faded voice might never count as finished.
float Glide(float current, float target) {
    if (current < target) return std::min(target, current + kGlideStep);
    return std::max(target, current - kGlideStep);
}

void NextGeneration(std::uint32_t& generation) {
    if (++generation == 0) generation = 1;  // 0 is the empty id's
}

}  // namespace

Mixer::Mixer(int channels, int maxVoices)
    : channels_(channels == 2 ? 2 : 1), slots_(std::size_t(std::max(1, maxVoices))) {
    // Pushed in reverse so that the first voices take slots 0, 1, 2 from the back.
    for (int i = int(slots_.size()) - 1; i >= 0; --i) free_.push_back(i);
}

VoiceId Mixer::Play(std::shared_ptr<const SoundClip> clip, float volume) {
    // Read in its own statement, since the clip is moved from in the call below.
    bool loop = clip && clip->loop;
    return Play(std::move(clip), volume, loop);
}

VoiceId Mixer::Play(std::shared_ptr<const SoundClip> clip, float volume, bool loop) {
    // MixSlot reads a sample before it checks the position against the size, so an empty clip must
    // never get a slot.
    if (!clip || clip->samples.empty()) return {};
    int index = FreeSlot();
    if (index < 0) return {};
    Slot& slot = slots_[std::size_t(index)];
    slot.clip = std::move(clip);
    slot.position = 0;
    slot.volume = Clamp01(volume);
    slot.gain = slot.volume * (slot.clip->music ? music_ : effects_);  // a new sound starts at its volume at once
    slot.loop = loop;
    slot.paused = false;
    slot.heard = false;
    slot.state = State::Playing;
    slot.startOrder = ++started_;
    return {std::uint32_t(index), slot.generation};
}

// A free slot, else the one fading out or the oldest one-shot, cut short; -1 if all are loops.
int Mixer::FreeSlot() {
    if (!free_.empty()) {
        int index = free_.back();
        free_.pop_back();
        return index;
    }
    int best = -1;
    for (int i = 0; i < int(slots_.size()); ++i) {
        const Slot& s = slots_[std::size_t(i)];
        bool usable = s.state == State::Fading || !s.loop;
        if (!usable) continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const Slot& b = slots_[std::size_t(best)];
        // True when just one of the two is fading, and then the fading one wins whatever its age:
        // a fading slot started 9th is taken before a playing one started 3rd. Otherwise the lower
        // start order wins.
        bool fadingFirst = (s.state == State::Fading) != (b.state == State::Fading);
        if (fadingFirst ? s.state == State::Fading : s.startOrder < b.startOrder) best = i;
    }
    // The voice being cut short loses its id here. A fading slot's generation already moved on
    // when it was stopped.
    if (best >= 0 && slots_[std::size_t(best)].state == State::Playing)
        NextGeneration(slots_[std::size_t(best)].generation);
    return best;
}

// Leaves the generation alone: it must have moved on before this, or the old id would match the
// slot's next voice.
void Mixer::Release(int index) {
    Slot& slot = slots_[std::size_t(index)];
    slot.clip.reset();
    slot.state = State::Free;
    free_.push_back(index);
}

Mixer::Slot* Mixer::Live(VoiceId voice) {
    return const_cast<Slot*>(static_cast<const Mixer*>(this)->Live(voice));
}

const Mixer::Slot* Mixer::Live(VoiceId voice) const {
    if (voice.generation == 0 || voice.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[voice.index];
    if (slot.state != State::Playing || slot.generation != voice.generation) return nullptr;
    return &slot;
}

void Mixer::Stop(VoiceId voice) {
    Slot* slot = Live(voice);
    if (!slot) return;
    // The clip stays in place for the fade, and Mix releases the slot once the gain reaches 0.
    slot->state = State::Fading;
    NextGeneration(slot->generation);
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    if (Slot* slot = Live(voice)) slot->volume = Clamp01(volume);
}

float Mixer::Volume(VoiceId voice) const {
    const Slot* slot = Live(voice);
    return slot ? slot->volume : 0.0f;
}

void Mixer::SetPaused(VoiceId voice, bool paused) {
    if (Slot* slot = Live(voice)) slot->paused = paused;
}

bool Mixer::IsPaused(VoiceId voice) const {
    const Slot* slot = Live(voice);
    return slot && slot->paused;
}

bool Mixer::IsPlaying(VoiceId voice) const { return Live(voice) != nullptr; }

bool Mixer::IsHeard(VoiceId voice) const {
    const Slot* slot = Live(voice);
    // A loop's position returns to 0 at each wrap, so the position alone would make it look
    // unheard at that moment.
    return slot && (slot->position > 0 || slot->heard);
}

void Mixer::StopAll() {
    for (Slot& slot : slots_) {
        if (slot.state != State::Playing) continue;
        slot.state = State::Fading;
        NextGeneration(slot.generation);
    }
}

int Mixer::PlayingCount() const {
    return int(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.state == State::Playing; }));
}

void Mixer::SetMaster(float volume) { master_ = Clamp01(volume); }

void Mixer::SetGroupVolumes(float music, float effects) {
    music_ = Clamp01(music);
    effects_ = Clamp01(effects);
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    sum_.assign(std::size_t(frames), 0.0f);
    for (Slot& slot : slots_)
        if (slot.state != State::Free) MixSlot(slot, sum_.data(), frames);
    // A separate pass after mixing, when a slot shows that it is done by a dropped clip or a
    // completed fade.
    for (int i = 0; i < int(slots_.size()); ++i) {
        Slot& slot = slots_[std::size_t(i)];
        if (slot.state == State::Free) continue;
        bool finished = !slot.clip || (slot.state == State::Fading && slot.gain == 0);
        if (!finished) continue;
        // Only a one-shot that ran to its end is still Playing here, so its id has yet to become
        // stale.
        if (slot.state == State::Playing) NextGeneration(slot.generation);
        Release(i);
    }
    for (float& s : sum_) {
        masterGain_ = Glide(masterGain_, master_);
        s *= masterGain_;
    }
    // Limiting comes after the master gain, so the ceiling holds for the level that is sent out.
    limiter_.Process(sum_.data(), frames);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels_; ++c) out[i * channels_ + c] = std::clamp(sum_[std::size_t(i)], -1.0f, 1.0f);
}

// Adds the slot's next `frames` samples into `sum`. A one-shot that reaches its end drops its
// clip, which Mix takes as finished.
void Mixer::MixSlot(Slot& slot, float* sum, int frames) {
    const float group = slot.clip->music ? music_ : effects_;
    const float target = slot.state == State::Fading || slot.paused ? 0.0f : slot.volume * group;
    const std::vector<float>& samples = slot.clip->samples;
    for (int i = 0; i < frames; ++i) {
        // A full change takes 10 ms, so going from 0.5 to 0 takes 5 ms. The clip keeps advancing
        // meanwhile, and a paused voice therefore resumes from where its fade ended.
        slot.gain = Glide(slot.gain, target);
        // Silent for good: a paused voice holds its place, a stopped one is done.
        if (slot.gain == 0 && target == 0 && (slot.paused || slot.state == State::Fading)) return;
        // A voice that is merely at volume 0 gets here too and keeps advancing, so it stays in
        // time and a one-shot still ends.
        sum[i] += samples[slot.position] * slot.gain;
        if (++slot.position < samples.size()) continue;
        slot.position = 0;
        slot.heard = true;
        if (!slot.loop) {
            slot.clip.reset();
            return;
        }
    }
}

}  // namespace ember
