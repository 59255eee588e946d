/*
 * Checks the sound code from its parts up to the finished game data. Oscillators, envelopes, pitch
 * and filters are rendered or sampled and compared with closed formulas, so a failure there points
 * to one stage. Songs are then built from small JSON texts and rendered through the same
 * `RenderSoundFile` path that the malformed-input cases use, where a bad file must give a located
 * problem and no clip. The last group loads the game's sound folder once into a shared library,
 * and its tests check names, levels, lengths and loop seams. At 441 Hz a period is exactly 100
 * samples, which is why that pitch recurs.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/clip_library.h"
#include "platform/audio/filter.h"
#include "platform/audio/levels.h"
#include "platform/audio/note_name.h"
#include "platform/audio/oscillator.h"
#include "platform/audio/song_reader.h"
#include "platform/audio/sound_file.h"
#include "platform/audio/voice.h"

namespace ember {
namespace {

// Runs a fresh oscillator from phase zero. `Next` takes the phase step in cycles per sample, so
// 441 Hz is a step of 0.01 and sample n lies at phase n · 0.01.
std::vector<float> Oscillate(Wave wave, double hz, int samples, float duty = 0.5f, std::uint32_t seed = 1) {
    Oscillator oscillator(wave, duty, seed);
    std::vector<float> out;
    for (int i = 0; i < samples; ++i) out.push_back(oscillator.Next(hz / kSampleRate));
    return out;
}

// ---- oscillators -----------------------------------------------------------------------------

TEST(Oscillator, SineFollowsItsClosedForm) {
    std::vector<float> out = Oscillate(Wave::Sine, 441, 2000);
    for (int n = 0; n < 2000; ++n)
        EXPECT_NEAR(out[std::size_t(n)], std::sin(2 * std::numbers::pi * 441 * n / kSampleRate), 1e-5) << n;
}

// The periods used are whole and even, so both shifts below, by a period and by half of one, land
// exactly on samples.
struct PeriodCase {
    Wave wave;
    double hz;
    int period;  // samples: kSampleRate / hz
};

class OscillatorPeriod : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(OscillatorPeriod, RepeatsEveryPeriodAndNotEveryHalfPeriod) {
    const PeriodCase c = GetParam();
    std::vector<float> out = Oscillate(c.wave, c.hz, 6 * c.period);
    double sameAfterPeriod = 0, sameAfterHalf = 0;
    // The first period is skipped, and the furthest read is n + period = 6 · period − 1, the last
    // sample rendered.
    for (int n = c.period; n < 5 * c.period; ++n) {
        sameAfterPeriod = std::max(sameAfterPeriod, double(std::fabs(out[std::size_t(n + c.period)] - out[std::size_t(n)])));
        // Without this second measure a constant output, or one an octave too high, would also
        // pass as periodic. Half a period away a saw differs by 1, and the other shapes reach a
        // difference of 2.
        sameAfterHalf = std::max(sameAfterHalf, double(std::fabs(out[std::size_t(n + c.period / 2)] - out[std::size_t(n)])));
    }
    EXPECT_LT(sameAfterPeriod, 1e-3);
    EXPECT_GT(sameAfterHalf, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Waves, OscillatorPeriod,
                         ::testing::Values(PeriodCase{Wave::Sine, 441, 100}, PeriodCase{Wave::Saw, 441, 100},
                                           PeriodCase{Wave::Square, 441, 100}, PeriodCase{Wave::Triangle, 441, 100},
                                           PeriodCase{Wave::Saw, 882, 50}, PeriodCase{Wave::Square, 220.5, 200}));

// The wave is +1 for `duty` of the time and −1 for the rest, so its mean is duty − (1 − duty) = 2
// · duty − 1; a duty of 0.25 gives −0.5. The 1000 samples are ten whole periods, so no partial
// period biases the mean.
TEST(Oscillator, SquareSpendsItsDutyHigh) {
    for (float duty : {0.25f, 0.5f, 0.75f}) {
        std::vector<float> out = Oscillate(Wave::Square, 441, 1000, duty);
        double mean = 0;
        for (float s : out) mean += s;
        mean /= out.size();
        EXPECT_NEAR(mean, 2 * duty - 1, 0.01) << duty;
        // Away from its edges the wave sits flat at +1 and −1.
        EXPECT_FLOAT_EQ(out[std::size_t(100 * duty / 2)], 1.0f) << duty;
        // Both indices are midpoints of a flat stretch. At duty 0.25 the high part covers samples
        // 0 to 25 and is read at 12, and the low part covers 25 to 100 and is read at 62.
        EXPECT_FLOAT_EQ(out[std::size_t(100 * (1 + duty) / 2)], -1.0f) << duty;
    }
}

TEST(Oscillator, SawAndTriangleHaveTheirSlopesAndPeaks) {
    std::vector<float> saw = Oscillate(Wave::Saw, 441, 100);
    // The ten samples on either side of the wrap are left out, because there the saw jumps from +1
    // back to −1. Between them it climbs in a straight line: sample 10 is −0.8 and sample 50 is 0.
    for (int n = 10; n < 90; ++n) EXPECT_NEAR(saw[std::size_t(n)], -1 + 2 * n / 100.0, 1e-5) << n;
    std::vector<float> triangle = Oscillate(Wave::Triangle, 441, 100);
    // The triangle starts at zero and rises, like the sine: its peak is a quarter of the way
    // through the period, its zero at half and its trough at three quarters.
    EXPECT_NEAR(triangle[25], 1.0f, 1e-5);
    EXPECT_NEAR(triangle[75], -1.0f, 1e-5);
    EXPECT_NEAR(triangle[50], 0.0f, 1e-5);
}

TEST(Oscillator, NoiseHoldsEachValueForOnePeriodOfItsPitchAndRepeatsItsSeed) {
    // At a pitch equal to the sample rate the phase advances a whole cycle each sample, so every
    // sample is a new random value.
    std::vector<float> white = Oscillate(Wave::Noise, kSampleRate, 1000);
    // A step of 1/8 has an exact binary form, so the phase adds up without rounding and a new
    // value can start only at multiples of 8. A rounded step could move that boundary by a sample
    // and break the check below.
    std::vector<float> coarse = Oscillate(Wave::Noise, kSampleRate / 8.0, 1000);  // an exact phase step
    for (int n = 1; n < 1000; ++n) {
        EXPECT_NE(white[std::size_t(n)], white[std::size_t(n - 1)]);
        if (n % 8 != 0) {
            EXPECT_EQ(coarse[std::size_t(n)], coarse[std::size_t(n - 1)]) << n;
        }
    }
    for (float s : white) EXPECT_TRUE(s >= -1.0f && s < 1.0f);
    // Each call builds its own oscillator, so equal output shows that the sequence depends on the
    // seed alone and not on state left by an earlier run.
    EXPECT_EQ(Oscillate(Wave::Noise, kSampleRate, 100, 0.5f, 7), Oscillate(Wave::Noise, kSampleRate, 100, 0.5f, 7));
    EXPECT_NE(Oscillate(Wave::Noise, kSampleRate, 100, 0.5f, 7), Oscillate(Wave::Noise, kSampleRate, 100, 0.5f, 8));
}

// ---- envelope --------------------------------------------------------------------------------

struct EnvelopeCase {
    const char* name;
    // In the order attack, decay, sustain, release: the sustain is a level, the other three are
    // seconds.
    Envelope envelope;
    // Seconds from the start of the note to its note-off.
    double gate;
};

class EnvelopeShape : public ::testing::TestWithParam<EnvelopeCase> {};

// Closed forms: attack rises linearly; decay falls as S + (1 − S)(1 − u)²; release falls as
// L(1 − v)² from the level L reached at note-off.
double Held(const Envelope& e, double t) {
    // With no attack this test is false for every t ≥ 0, so the division by zero is never reached.
    // The decay test below protects its own division in the same way.
    if (t < e.attack) return t / e.attack;
    if (t < e.attack + e.decay) {
        // For the "held" case at t = 0.06 the decay is half done, so `rest` is 0.5 and the level
        // is 0.6 + 0.4 · 0.25 = 0.7.
        double rest = 1 - (t - e.attack) / e.decay;
        return e.sustain + (1 - e.sustain) * rest * rest;
    }
    return e.sustain;
}

// The release starts from whatever level the gate cut off, not from the sustain. In "released
// during attack" that is 0.05 / 0.2 = 0.25, and halfway through the release, at t = 0.2, a quarter
// of it is left: 0.0625. The check for the end comes before the division, so a release of zero
// returns 0 at once.
double Expected(const Envelope& e, double gate, double t) {
    if (t < gate) return Held(e, t);
    if (t >= gate + e.release) return 0;
    double rest = 1 - (t - gate) / e.release;
    return Held(e, gate) * rest * rest;
}

TEST_P(EnvelopeShape, FollowsItsClosedFormAndLastsGateAndRelease) {
    const EnvelopeCase c = GetParam();
    EnvelopeLevels levels(c.envelope, c.gate);
    double end = EnvelopeSeconds(c.envelope, c.gate);
    // Runs 0.05 s beyond the end to show that the level stays at zero there. For the pluck, `end`
    // is earlier than gate plus release, yet the formula agrees because its sustain is zero.
    for (double t = 0; t < end + 0.05; t += 0.0005)
        ASSERT_NEAR(levels.At(t), Expected(c.envelope, c.gate, t), 1e-5) << c.name << " at " << t;
    VoiceDesc voice;
    voice.envelope = c.envelope;
    // The renderer has to agree with `EnvelopeSeconds` to the sample: the "held" case lasts 0.5 +
    // 0.2 = 0.7 s, which is 30870 samples.
    EXPECT_EQ(RenderVoice(voice, 440, c.gate).size(), std::size_t(std::llround(end * kSampleRate))) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, EnvelopeShape,
    ::testing::Values(EnvelopeCase{"held", {0.01, 0.1, 0.6, 0.2}, 0.5},
                      EnvelopeCase{"released during attack", {0.2, 0.1, 0.6, 0.3}, 0.05},
                      EnvelopeCase{"released during decay", {0.01, 0.3, 0.2, 0.1}, 0.1},
                      EnvelopeCase{"no attack", {0.0, 0.05, 0.5, 0.1}, 0.2},
                      EnvelopeCase{"pluck held past its decay", {0.002, 0.2, 0.0, 0.5}, 0.6}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's test name, so
        // spaces are replaced. Two cases with the same name would clash.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// With a sustain of zero nothing is left to hear after attack and decay, so the sound ends at
// 0.002 + 0.2 = 0.202 s although the gate is 0.6. Released at 0.1 s it is still sounding, so the
// full release counts: 0.1 + 0.5 = 0.6 s.
TEST(Envelope, APluckHeldPastItsDecayEndsWithTheDecay) {
    EXPECT_DOUBLE_EQ(EnvelopeSeconds({0.002, 0.2, 0.0, 0.5}, 0.6), 0.202);
    EXPECT_DOUBLE_EQ(EnvelopeSeconds({0.002, 0.2, 0.0, 0.5}, 0.1), 0.6);  // released mid-decay
}

// ---- pitch ------------------------------------------------------------------------------------

// Samples between rising zero crossings of a sine voice, over [from, to).
std::vector<int> Periods(const std::vector<float>& s, std::size_t from, std::size_t to) {
    std::vector<int> periods;
    std::size_t last = 0;
    // Starts one past `from` because each step also reads the sample before it. `to` must not
    // exceed the size of `s`.
    for (std::size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) {
            // Zero stands for "no crossing yet", which is unambiguous because i is at least 1. The
            // first crossing only starts the count, so fewer than two crossings give an empty
            // list.
            if (last) periods.push_back(int(i - last));
            last = i;
        }
    return periods;
}

// With no attack, decay or release and full sustain the level is 1 for the whole gate, so a
// rendered voice lasts exactly its gate and only the pitch moves the crossings.
VoiceDesc HeldSine() {
    VoiceDesc v;
    v.envelope = {0, 0, 1, 0};
    return v;
}

TEST(Voice, SweepMovesThePitchBySemitonesThenHolds) {
    VoiceDesc v = HeldSine();
    // Twelve semitones by 0.1 s doubles 441 Hz to 882 Hz, a period of 50 samples. The later window
    // of 4 ms is about 176 samples, enough for at least one whole period of some 71 samples in
    // mid-sweep.
    v.sweep.points = {{0.1, 12}};
    std::vector<float> out = RenderVoice(v, 441, 0.3);
    for (int p : Periods(out, std::size_t(0.15 * kSampleRate), out.size())) EXPECT_NEAR(p, 50, 1);
    // Halfway through the sweep it is half an octave up: 441·√2 Hz.
    for (int p : Periods(out, std::size_t(0.048 * kSampleRate), std::size_t(0.052 * kSampleRate)))
        EXPECT_NEAR(p, 100 / std::numbers::sqrt2, 1.5);
}

TEST(Voice, VibratoSwingsThePitchByItsDepthEachWay) {
    VoiceDesc v = HeldSine();
    v.vibrato = {5, 1, 0};  // one semitone each way
    std::vector<float> out = RenderVoice(v, 441, 1.0);
    std::vector<int> periods = Periods(out, std::size_t(0.2 * kSampleRate), out.size());
    // The highest pitch gives the shortest period. One semitone is a factor of 2^(1/12) ≈ 1.059,
    // so the 100 samples swing between about 94.4 and 105.9.
    auto [shortest, longest] = std::minmax_element(periods.begin(), periods.end());
    EXPECT_NEAR(*shortest, 100 / std::exp2(1 / 12.0), 1.5);
    EXPECT_NEAR(*longest, 100 * std::exp2(1 / 12.0), 1.5);
}

TEST(NoteName, NamesTheirEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        double hz;
    };
    // A name that fails to parse becomes 0 Hz and so misses its frequency. The tolerance is
    // relative, 0.1 %, far less than the 6 % between neighbouring semitones. C0 and B9 are the
    // ends of the accepted range.
    for (Case c : {Case{"A4", 440}, Case{"A3", 220}, Case{"C4", 261.6256}, Case{"F#3", 184.9972},
                   Case{"Bb2", 116.5409}, Case{"C0", 16.3516}, Case{"B9", 15804.27}})
        EXPECT_NEAR(NoteFrequency(c.name).value_or(0), c.hz, 1e-3 * c.hz) << c.name;
    // The letter must be a capital from A to G, with at most one accidental, followed by a single
    // octave digit. A bare letter, a tenth octave and a negative one are all refused.
    for (const char* bad : {"", "A", "H4", "a4", "C#", "C10", "Cb#4", "4A", "C-1"})
        EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

// ---- filter -----------------------------------------------------------------------------------

double Gain(FilterType type, double cutoff, double hz) {
    Filter filter(type, 0);
    filter.SetCutoff(cutoff);
    double in = 0, out = 0;
    for (int n = 0; n < 20000; ++n) {
        float x = float(std::sin(2 * std::numbers::pi * hz * n / kSampleRate));
        float y = filter.Process(x);
        // The first 4000 samples are left out so that the filter's start from silence does not
        // colour the result. Both sums cover the same samples, so the root of their ratio is the
        // gain.
        if (n >= 4000) in += x * x, out += y * y;
    }
    return std::sqrt(out / in);
}

TEST(Filter, LowAndHighPassAreButterworthAroundTheirCutoff) {
    // The filter is the bilinear image of an analogue Butterworth; w is the warped frequency.
    const double cutoff = 1000;
    for (double hz : {250.0, 1000.0, 4000.0}) {
        // At the cutoff w is 1 and both passes give 1/√2 ≈ 0.707. At 4000 Hz w is about 4.1, so
        // the low pass leaves about 0.06 and the high pass about 0.998.
        double w = std::tan(std::numbers::pi * hz / kSampleRate) / std::tan(std::numbers::pi * cutoff / kSampleRate);
        EXPECT_NEAR(Gain(FilterType::LowPass, cutoff, hz), 1 / std::sqrt(1 + std::pow(w, 4)), 0.01) << hz;
        EXPECT_NEAR(Gain(FilterType::HighPass, cutoff, hz), w * w / std::sqrt(1 + std::pow(w, 4)), 0.01) << hz;
    }
    EXPECT_NEAR(Gain(FilterType::BandPass, cutoff, cutoff), 1.0, 0.01);
}

// ---- songs ------------------------------------------------------------------------------------

TEST(SongTrack, TokensGiveStepsLengthsChordsAndVelocities) {
    std::vector<std::string> problems;
    DataProblems report("song.json", problems);
    int steps = 0;
    // Steps run on from token to token: C4 fills 0 to 2, the rest takes 3, the chord 4, x takes 5,
    // the long rest 6 to 9 and A4 lands on 10. The bar line takes no step.
    std::vector<SongNote> notes = ParseTrack("C4:3 . | E4+G4@0.5 x .:4 A4", "t", report, steps);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(steps, 3 + 1 + 1 + 1 + 4 + 1);
    // Rests move the position on but leave no entry, so only the four sounding tokens are
    // returned.
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].step, 0);
    EXPECT_EQ(notes[0].steps, 3);
    EXPECT_EQ(notes[1].step, 4);
    EXPECT_EQ(notes[1].pitches.size(), 2u);
    EXPECT_DOUBLE_EQ(notes[1].velocity, 0.5);
    EXPECT_TRUE(notes[2].pitches.empty());  // x: the instrument's own pitch
    EXPECT_EQ(notes[3].step, 10);
}

// A song of one sine instrument: `notes` on a pattern of `steps` at 120 beats a minute
// (a step is 0.125 s).
std::string OneSineSong(const std::string& notes, int steps, const std::string& order = "[\"p\"]") {
    // Reverb is zero for both song and instrument, so past a note's end only its 0.2 s release can
    // sound. `order` is pasted in as raw JSON and must be a valid list.
    return R"({"song": {"tempo": 120, "steps_per_beat": 4, "reverb": {"mix": 0},
      "instruments": {"sine": {"reverb": 0, "gate": 1, "voices": [
        {"wave": "sine", "attack": 0, "decay": 0, "sustain": 1, "release": 0.2}]}},
      "patterns": {"p": {"steps": )" + std::to_string(steps) + R"(, "tracks": {"sine": ")" + notes + R"("}}},
      "order": )" + order + "}}";
}

SoundClip MustRender(const std::string& text) {
    std::vector<std::string> problems;
    auto clip = RenderSoundFile(text, "test.json", problems);
    // A failed expectation does not stop the test, so a broken song carries on as an empty clip
    // and the caller's own checks must cope with that.
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0]);
    return clip.value_or(SoundClip{});
}

TEST(Song, LastsExactlyItsStepsAndLoops) {
    // The order has two rows, one a bare name and the other a list of one, and both forms must
    // play the pattern once. The tokens fill only 8 of the 16 steps, so the length comes from the
    // pattern's "steps".
    SoundClip clip = MustRender(OneSineSong("A4:2 . . C5:4", 16, "[\"p\", [\"p\"]]"));
    EXPECT_TRUE(clip.loop);
    // A step is 5512.5 samples, so the product is taken before it is cut to a whole number; adding
    // up truncated steps would come out short.
    EXPECT_EQ(clip.samples.size(), std::size_t(2 * 16 * 0.125 * kSampleRate));
}

TEST(Song, ATailRingingPastTheEndWrapsIntoTheStart) {
    // The only note sits on the last step; its release rings on into the start of the loop.
    SoundClip clip = MustRender(OneSineSong(". . . . . . . A4", 8));
    // Looks at 0.1 s, half of the 0.2 s release, during which the note is still fading.
    std::size_t release = std::size_t(0.1 * kSampleRate);
    Levels start = MeasureLevels({clip.samples.begin(), clip.samples.begin() + long(release)});
    // The loop is 1 s long and the note starts at 0.875 s, so the wrapped tail is over by 0.2 s
    // and the window from 0.5 s must be exactly silent.
    Levels middle = MeasureLevels({clip.samples.begin() + long(clip.samples.size() / 2),
                                   clip.samples.begin() + long(clip.samples.size() / 2 + release)});
    EXPECT_GT(start.rms, 0.05f);
    EXPECT_EQ(middle.peak, 0.0f);
    // And the seam is no larger a step than the sine's own steps.
    EXPECT_LT(std::fabs(clip.samples.front() - clip.samples.back()), 0.07f);
}

// "beat" names no "steps", so its length comes from its four tokens, while the only track of
// "long" is a rest. Every sound heard therefore comes from "beat" and its repeats.
TEST(Song, AShortPatternRepeatsToFillItsRow) {
    // "long" lasts 16 steps; "beat" (4 steps) plays four times beside it.
    std::string text = R"({"song": {"tempo": 120, "reverb": {"mix": 0},
      "instruments": {"tick": {"reverb": 0, "voices": [
        {"wave": "sine", "pitch": 1000, "length": 0.01, "attack": 0, "decay": 0.01, "sustain": 0, "release": 0}]}},
      "patterns": {"beat": {"tracks": {"tick": "x . . ."}}, "long": {"steps": 16, "tracks": {"tick": "."}}},
      "order": [["long", "beat"]]}})";
    SoundClip clip = MustRender(text);
    // Cut from 5512.5 to 5512, so the windows drift early: the fourth starts at 66144 instead of
    // 66150. Six samples are harmless in a window one step long around a 441-sample tick.
    std::size_t step = std::size_t(0.125 * kSampleRate);
    ASSERT_EQ(clip.samples.size(), std::size_t(16 * 0.125 * kSampleRate));
    for (std::size_t beat = 0; beat < 4; ++beat) {
        Levels hit = MeasureLevels({clip.samples.begin() + long(beat * 4 * step), clip.samples.begin() + long(beat * 4 * step + step)});
        EXPECT_GT(hit.peak, 0.5f) << beat;
    }
}

// ---- data problems ----------------------------------------------------------------------------

struct ProblemCase {
    const char* what;
    const char* text;
    const char* expected;  // part of the first problem reported
};

class SoundFileProblem : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(SoundFileProblem, IsReportedWithFileAndFieldAndGivesNoClip) {
    std::vector<std::string> problems;
    auto clip = RenderSoundFile(GetParam().text, "bad.json", problems);
    EXPECT_FALSE(clip);
    // Has to be fatal, because the lines below index the first problem.
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find(GetParam().expected), std::string::npos) << problems[0];
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(problems[0].rfind("bad.json: ", 0), 0u) << problems[0];
}

// Indices in a field path count from zero, so `sweep[1][0]` is the time of the second point, here
// 0.1 after 0.2. Tokens of a track count from one: "C4" is token 1 and "Q7:2" token 2.
INSTANTIATE_TEST_SUITE_P(
    Data, SoundFileProblem,
    ::testing::Values(
        ProblemCase{"syntax", "{\"voices\": [ {\"wave\": \"sine\"} ", "line 1"},
        ProblemCase{"wave", R"({"voices": [{"wave": "sinus"}]})", "voices[0].wave: expected one of sine"},
        ProblemCase{"typo", R"({"voices": [{"wave": "sine", "atack": 0.1}]})", "voices[0].atack: unknown field"},
        ProblemCase{"range", R"({"voices": [{"sustain": 3}]})", "voices[0].sustain: expected a number from 0 to 1, got 3"},
        ProblemCase{"type", R"({"voices": [{"decay": "slow"}]})", "voices[0].decay: expected a number"},
        ProblemCase{"pitch", R"({"voices": [{"pitch": "H4"}]})", "voices[0].pitch: expected Hz or a note name"},
        ProblemCase{"filter", R"({"voices": [{"filter": {"type": "notch"}}]})", "voices[0].filter.type"},
        ProblemCase{"sweep", R"({"voices": [{"sweep": [[0.2, 3], [0.1, 5]]}]})", "voices[0].sweep[1][0]: points must go forward"},
        ProblemCase{"no voices", R"({"volume": 0.5})", "voices: expected a list of one or more voices"},
        ProblemCase{"loop", R"({"loop": true, "voices": [{}]})", "length: a loop must name its length"},
        ProblemCase{"not an object", "[1, 2]", "expected an object"},
        ProblemCase{"instrument", R"({"song": {"instruments": {"a": {"voices": [{}]}},
            "patterns": {"p": {"tracks": {"b": "C4"}}}, "order": ["p"]}})", "song.patterns.p.tracks.b: no instrument"},
        ProblemCase{"token", R"({"song": {"instruments": {"a": {"voices": [{}]}},
            "patterns": {"p": {"tracks": {"a": "C4 Q7:2"}}}, "order": ["p"]}})", "token 2 \"Q7:2\""},
        ProblemCase{"order", R"({"song": {"instruments": {"a": {"voices": [{}]}},
            "patterns": {"p": {"tracks": {"a": "C4"}}}, "order": ["p", ["q"]]}})", "song.order[1][0]: expected the name of a pattern"},
        ProblemCase{"too long", R"({"song": {"instruments": {"a": {"voices": [{}]}},
            "patterns": {"p": {"steps": 2, "tracks": {"a": "C4:3"}}}, "order": ["p"]}})", "song.patterns.p.steps"}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// JSON itself has no comments; the reader takes both the line and the block form, even before the
// opening brace.
TEST(SoundFile, CommentsAreAllowed) {
    SoundClip clip = MustRender("// a blip\n{ /* one voice */ \"voices\": [{\"pitch\": \"A5\"}]}");
    EXPECT_FALSE(clip.samples.empty());
}

// ---- the game's own sounds -------------------------------------------------------------------

class GameSounds : public ::testing::Test {
protected:
    // Every sound is loaded once for the whole suite; the tests share the result and must only
    // read it.
    static void SetUpTestSuite() {
        library_ = new ClipLibrary;
        *problems_ = library_->LoadFolder(std::string(EMBER_DATA_DIR) + "/sounds");
    }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
    }
    static ClipLibrary* library_;
    static std::vector<std::string>* problems_;
};

ClipLibrary* GameSounds::library_ = nullptr;
// Allocated here, before any test runs, because `SetUpTestSuite` assigns through the pointer.
// Teardown frees the library but leaves this list.
std::vector<std::string>* GameSounds::problems_ = new std::vector<std::string>;

TEST_F(GameSounds, EveryFileParsesAndRenders) {
    // Reports each problem as its own failure, so one run shows every broken file.
    for (const std::string& p : *problems_) ADD_FAILURE() << p;
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(EMBER_DATA_DIR) + "/sounds"))
        files += entry.path().extension() == ".json";
    // Only `.json` files directly in the folder are counted, so a file that gave no clip shows up
    // as a difference here.
    EXPECT_EQ(library_->Names().size(), files);
}

TEST_F(GameSounds, TheGameFindsEverySoundItNames) {
    for (const char* name :
         {"fireball_cast_1", "fireball_cast_2", "fireball_cast_3", "fireball_impact_1", "fireball_impact_2",
          "fireball_impact_3", "player_hurt_1", "player_hurt_2", "footsteps", "bear_roar", "bear_slam",
          "cat_meow_1", "cat_meow_2", "cat_purr", "cat_hiss", "wolf_howl", "moon_boom", "level_up",
          "potion_pickup", "arrow_warning", "arrow_whoosh", "button_click", "card_pick", "death_sting",
          "victory_sting", "enemy_death", "music_menu", "music_z", "music_o", "music_d"})
        EXPECT_TRUE(library_->Find(name)) << name;
}

TEST_F(GameSounds, NothingClipsAndEveryClipIsFinite) {
    for (const std::string& name : library_->Names()) {
        // Names come from the library itself, so each lookup is expected to succeed and the
        // pointer is used without a check.
        auto clip = library_->Find(name);
        ASSERT_FALSE(clip->samples.empty()) << name;
        EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(), [](float s) { return std::isfinite(s); })) << name;
        EXPECT_LE(MeasureLevels(clip->samples).peak, 0.9f) << name;
    }
}

TEST_F(GameSounds, MusicLoopsForTwentyToFortySecondsAndSitsUnderTheEffects) {
    // Starts at full scale and keeps the minimum, so music below this value is below every effect.
    // The footsteps are left out of the comparison.
    float quietestEffect = 1;
    for (const std::string& name : library_->Names())
        if (name.rfind("music_", 0) != 0 && name != "footsteps")
            quietestEffect = std::min(quietestEffect, MeasureLevels(library_->Find(name)->samples).loudest);
    for (const char* name : {"music_menu", "music_z", "music_o", "music_d"}) {
        auto clip = library_->Find(name);
        // Fatal, because the following lines dereference the clip.
        ASSERT_TRUE(clip) << name;
        EXPECT_TRUE(clip->loop) << name;
        EXPECT_GE(clip->Seconds(), 20.0) << name;
        EXPECT_LE(clip->Seconds(), 40.0) << name;
        Levels levels = MeasureLevels(clip->samples);
        EXPECT_LT(levels.rms, quietestEffect) << name;
        // The seam of the loop is no bigger a step than the music's own steps.
        float seam = std::fabs(clip->samples.front() - clip->samples.back());
        float largestStep = 0;
        for (std::size_t i = 1; i < clip->samples.size(); ++i)
            largestStep = std::max(largestStep, std::fabs(clip->samples[i] - clip->samples[i - 1]));
        EXPECT_LE(seam, largestStep) << name;
    }
}

TEST_F(GameSounds, EffectsAreOneShotsExceptTheFootsteps) {
    for (const std::string& name : library_->Names()) {
        if (name.rfind("music_", 0) == 0) continue;
        // Compares two truths, so it fails both for a looping effect and for footsteps that do not
        // loop.
        EXPECT_EQ(library_->Find(name)->loop, name == "footsteps") << name;
        EXPECT_LE(library_->Find(name)->Seconds(), 9.0) << name;  // the wolf's howl rings longest
    }
}

}  // namespace
}  // namespace ember
