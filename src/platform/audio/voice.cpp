/*
 * Renders a voice sample by sample: oscillator, then filter, then envelope, tremolo and volume as
 * plain factors. Pitch, tremolo level and a sweeping cutoff are refreshed once per control block
 * and held in between, while the envelope is evaluated at every sample.
 */
#include "platform/audio/voice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/sound_clip.h"

namespace ember {

namespace {

// Pitch, vibrato, tremolo and cutoff change slowly next to the waveform: computing them every
// 16 samples (0.36 ms) costs little and cannot be heard.
constexpr int kControlSamples = 16;
constexpr double kVibratoFadeIn = 0.15;

double VibratoSemitones(const Vibrato& v, double t) {
    if (v.depth == 0 || v.rate == 0 || t < v.delay) return 0;
    double since = t - v.delay;
    // With a delay of 0.2 s, the time 0.275 s is 0.075 s in, so the depth stands at half.
    double fade = std::min(1.0, since / kVibratoFadeIn);
    return v.depth * fade * SineOfPhase(v.rate * since);
}

double TremoloLevel(const Tremolo& tr, double t) {
    if (tr.depth == 0 || tr.rate == 0) return 1;
    // The quarter-cycle offset starts the sine at its peak, where the dip is 0.
    double dip = 0.5 - 0.5 * SineOfPhase(tr.rate * t + 0.25);
    return 1 - tr.depth * dip;
}

}  // namespace

std::vector<float> RenderVoice(const VoiceDesc& v, double hz, double gate) {
    auto count = std::size_t(std::llround(EnvelopeSeconds(v.envelope, gate) * kSampleRate));
    std::vector<float> out(count);
    // 12 semitones or 1200 cents double the frequency.
    double base = hz * std::exp2((v.transpose + v.detune / 100.0) / 12.0);
    EnvelopeLevels envelope(v.envelope, gate);
    Oscillator oscillator(v.wave, float(v.duty), v.seed);
    Filter filter(v.filter.type, v.filter.resonance);
    filter.SetCutoff(std::exp2(v.filter.octaves.start));
    bool filterSweeps = v.filter.type != FilterType::None && !v.filter.octaves.IsFlat();
    double cycles = 0, tremolo = 1;
    for (std::size_t i = 0; i < count; ++i) {
        double t = double(i) * (1.0 / kSampleRate);
        // True at sample 0, so `cycles` is set before the oscillator first uses it.
        if (i % kControlSamples == 0) {
            double semitones = v.sweep.At(t) + VibratoSemitones(v.vibrato, t);
            cycles = base * std::exp2(semitones / 12.0) / kSampleRate;
            tremolo = TremoloLevel(v.tremolo, t);
            if (filterSweeps) filter.SetCutoff(std::exp2(v.filter.octaves.At(t)));
        }
        float s = filter.Process(oscillator.Next(cycles));
        out[i] = float(s * envelope.At(t) * tremolo * v.volume);
    }
    return out;
}

}  // namespace ember
