#include "platform/audio/sound_desc.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/wet_signal.h"

namespace ember {

namespace {

// Below this a trailing sample is silence (−80 dB): a one-shot ends at its last louder sample.
constexpr float kSilence = 1e-4f;

std::size_t ToSamples(double seconds) { return std::size_t(std::llround(seconds * kSampleRate)); }

double GateOf(const VoiceDesc& v) {
    return v.length.value_or(v.envelope.attack + v.envelope.decay);
}

// Length of the dry sound: its own when named, else until the last voice has finished.
std::size_t DryLength(const SoundDesc& sound) {
    if (sound.length) return ToSamples(*sound.length);
    std::size_t end = 0;
    for (const VoiceDesc& v : sound.voices)
        end = std::max(end, ToSamples(v.start) + ToSamples(EnvelopeSeconds(v.envelope, GateOf(v))));
    return end;
}

void AddWet(std::vector<float>& samples, const std::vector<float>& wet, double mix) {
    if (wet.size() > samples.size()) samples.resize(wet.size(), 0.0f);
    for (std::size_t i = 0; i < wet.size(); ++i) samples[i] += float(mix) * wet[i];
}

void TrimSilentEnd(std::vector<float>& samples) {
    auto last = std::find_if(samples.rbegin(), samples.rend(),
                             [](float s) { return std::fabs(s) >= kSilence; });
    samples.erase(last.base(), samples.end());
}

}  // namespace

void AddInto(std::vector<float>& bus, const std::vector<float>& samples, std::size_t at, float gain,
             bool wrap) {
    std::size_t n = bus.size();
    if (n == 0) return;
    if (wrap) at %= n;
    std::size_t done = 0;
    // In runs that fit before the bus's end, so that the adding loop stays simple and fast.
    while (done < samples.size() && at < n) {
        std::size_t run = std::min(samples.size() - done, n - at);
        float* to = bus.data() + at;
        const float* from = samples.data() + done;
        for (std::size_t i = 0; i < run; ++i) to[i] += gain * from[i];
        done += run;
        at = wrap ? 0 : n;
    }
}

void ApplyEffects(const SoundDesc& sound, std::vector<float>& samples) {
    if (sound.echo.time > 0 && sound.echo.mix > 0) {
        Echo echo(sound.echo);
        AddWet(samples, WetSignal(echo, samples, sound.loop), sound.echo.mix);
    }
    if (sound.reverb.mix > 0) {
        Reverb reverb(sound.reverb);
        AddWet(samples, WetSignal(reverb, samples, sound.loop), sound.reverb.mix);
    }
}

SoundClip RenderSound(const SoundDesc& sound) {
    SoundClip clip;
    clip.loop = sound.loop;
    clip.samples.assign(DryLength(sound), 0.0f);
    for (const VoiceDesc& v : sound.voices)
        AddInto(clip.samples, RenderVoice(v, v.pitch, GateOf(v)), ToSamples(v.start), 1.0f, sound.loop);
    ApplyEffects(sound, clip.samples);
    for (float& s : clip.samples) s *= float(sound.volume);
    if (!sound.loop) TrimSilentEnd(clip.samples);
    return clip;
}

}  // namespace ember
