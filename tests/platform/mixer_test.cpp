/*
 * Pulls sample blocks out of a Mixer by hand and compares them with values worked out from clips
 * built in memory. The number of frames pulled is the clock of each test: voices advance, glide
 * and end as blocks are mixed, so the order of Play, setter and mix calls decides what is heard.
 * Tests that change a volume, stop or pause mix a whole glide before expecting the settled level.
 * The limiter tests do the same with a rendered impact, piled up until its sum needs holding down.
 */
#include "platform/audio/mixer.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/sound_desc.h"

namespace ember {
namespace {

// A full 0 → 1 glide of a volume takes this many samples (10 ms).
constexpr int kGlide = kSampleRate / 100;

// A flat signal makes every output sample equal value times the gains, wherever in the clip the
// voice stands.
std::shared_ptr<const SoundClip> Constant(float value, int samples, bool loop = false) {
    return std::make_shared<const SoundClip>(SoundClip{std::vector<float>(std::size_t(samples), value), loop});
}

// Each sample has its own value, so the output tells which clip position was played. The top
// itself is not reached: Ramp(10, 0.5) ends at 0.45.
std::shared_ptr<const SoundClip> Ramp(int samples, float top) {
    SoundClip clip;
    for (int i = 0; i < samples; ++i) clip.samples.push_back(top * float(i) / float(samples));
    return std::make_shared<const SoundClip>(std::move(clip));
}

// The buffer starts at -7, far outside a normal mix, so a sample that Mix skips or adds to instead
// of overwriting fails the comparison. Its size counts all channels: 100 stereo frames are 200
// floats.
std::vector<float> Mixed(Mixer& mixer, int frames) {
    std::vector<float> out(std::size_t(frames * mixer.Channels()), -7.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

struct VolumeCase {
    float asked;
    float kept;
};

class MixerVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(MixerVolume, VoiceVolumeIsKeptWithinZeroAndOneAndScalesItsClip) {
    Mixer mixer;
    // A new voice starts at its volume without a glide, which is why the very first sample is
    // already compared.
    VoiceId voice = mixer.Play(Constant(0.5f, 1000), GetParam().asked, false);
    EXPECT_FLOAT_EQ(mixer.Volume(voice), GetParam().kept);
    std::vector<float> out = Mixed(mixer, 100);
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.5f * GetParam().kept);
}

TEST_P(MixerVolume, MasterIsKeptWithinZeroAndOneAndScalesTheMix) {
    Mixer mixer;
    mixer.SetMaster(GetParam().asked);
    EXPECT_FLOAT_EQ(mixer.Master(), GetParam().kept);
    // The clip must outlast the glide and the 100 frames compared after it, or its end would read
    // as silence.
    mixer.Play(Constant(0.5f, 2000), 1.0f, false);
    Mixed(mixer, kGlide);  // the master glides to its new value first
    std::vector<float> out = Mixed(mixer, 100);
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.5f * GetParam().kept);
}

// NaN is false in every ordering comparison, so a plain clamp can let it through and spoil the
// whole sum; here it must become 0.
INSTANTIATE_TEST_SUITE_P(Clamping, MixerVolume,
                         ::testing::Values(VolumeCase{-1.0f, 0.0f}, VolumeCase{0.0f, 0.0f},
                                           VolumeCase{0.3f, 0.3f}, VolumeCase{1.0f, 1.0f},
                                           VolumeCase{1.7f, 1.0f},
                                           VolumeCase{std::numeric_limits<float>::quiet_NaN(), 0.0f}));

TEST(Mixer, SumsEveryPlayingVoiceByItsVolumeAndTheMaster) {
    Mixer mixer;
    mixer.Play(Constant(0.25f, 1000), 0.8f, false);
    mixer.Play(Constant(-0.125f, 1000), 0.4f, false);
    mixer.Play(Constant(0.2f, 1000), 0.0f, false);
    mixer.SetMaster(0.5f);
    Mixed(mixer, kGlide);
    // Works out to (0.2 - 0.05) × 0.5 = 0.075; the third voice, at volume 0, adds nothing.
    for (float s : Mixed(mixer, 50)) EXPECT_FLOAT_EQ(s, (0.25f * 0.8f - 0.125f * 0.4f) * 0.5f);
}

TEST(Mixer, SilenceWhenNothingPlays) {
    Mixer mixer;
    // Zeros here mean that Mix wrote the block even with no voice, since the buffer came in filled
    // with -7.
    for (float s : Mixed(mixer, 64)) EXPECT_EQ(s, 0.0f);
}

TEST(Mixer, StereoCarriesTheSameMixOnBothSides) {
    Mixer mixer(2);
    mixer.Play(Ramp(100, 0.5f), 1.0f, false);
    // Samples are interleaved: frame i has its two sides at 2i and 2i + 1. The ramp would show a
    // side that runs a frame ahead or behind.
    std::vector<float> out = Mixed(mixer, 100);
    for (int i = 0; i < 100; ++i) {
        EXPECT_FLOAT_EQ(out[std::size_t(2 * i)], 0.5f * float(i) / 100.0f);
        EXPECT_FLOAT_EQ(out[std::size_t(2 * i + 1)], out[std::size_t(2 * i)]);
    }
}

TEST(Mixer, LoopingVoiceWrapsAcrossTheClipEndAndAcrossBuffers) {
    Mixer mixer;
    auto clip = Ramp(10, 0.5f);
    VoiceId voice = mixer.Play(clip, 1.0f, true);
    // 25 is no multiple of the clip's 10 samples, so the first block ends mid-clip and the second
    // must begin at sample 5, with 0.25.
    std::vector<float> first = Mixed(mixer, 25);
    std::vector<float> second = Mixed(mixer, 25);
    for (int i = 0; i < 25; ++i) {
        EXPECT_FLOAT_EQ(first[std::size_t(i)], clip->samples[std::size_t(i % 10)]) << i;
        EXPECT_FLOAT_EQ(second[std::size_t(i)], clip->samples[std::size_t((i + 25) % 10)]) << i;
    }
    EXPECT_TRUE(mixer.IsPlaying(voice));
}

TEST(Mixer, PlayTakesTheLoopFlagOfTheClipUnlessTold) {
    Mixer mixer;
    VoiceId looped = mixer.Play(Constant(0.1f, 10, true), 1.0f);
    VoiceId once = mixer.Play(Constant(0.1f, 10, true), 1.0f, false);
    // Three times the clip's length, so only a voice that loops can still be playing. Both clips
    // carry the loop flag; the explicit false overrules it.
    Mixed(mixer, 30);
    EXPECT_TRUE(mixer.IsPlaying(looped));
    EXPECT_FALSE(mixer.IsPlaying(once));
}

TEST(Mixer, OneShotFinishesAtItsEndAndItsIdGoesStale) {
    Mixer mixer;
    VoiceId voice = mixer.Play(Constant(0.5f, 10), 1.0f, false);
    std::vector<float> out = Mixed(mixer, 25);
    // The end falls inside the block: ten samples of the clip, then fifteen of silence.
    for (int i = 0; i < 25; ++i) EXPECT_FLOAT_EQ(out[std::size_t(i)], i < 10 ? 0.5f : 0.0f) << i;
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.PlayingCount(), 0);
    EXPECT_EQ(mixer.Volume(voice), 0.0f);
}

TEST(Mixer, StoppedVoiceFadesOutWithinTenMillisecondsAndIsGoneAtOnce) {
    Mixer mixer;
    VoiceId voice = mixer.Play(Constant(0.5f, 100000), 1.0f, false);
    Mixed(mixer, 10);
    mixer.Stop(voice);
    // The id goes dead at the call, while the sound itself still fades over the next samples.
    EXPECT_FALSE(mixer.IsPlaying(voice));
    std::vector<float> out = Mixed(mixer, 2 * kGlide);
    for (int i = 1; i < 2 * kGlide; ++i) EXPECT_LE(out[std::size_t(i)], out[std::size_t(i - 1)]);
    for (int i = kGlide; i < 2 * kGlide; ++i) EXPECT_EQ(out[std::size_t(i)], 0.0f);
    EXPECT_EQ(mixer.PlayingCount(), 0);
}

TEST(Mixer, VolumeChangeGlidesInsteadOfJumping) {
    Mixer mixer;
    VoiceId voice = mixer.Play(Constant(0.5f, 100000), 1.0f, false);
    mixer.SetVolume(voice, 0.0f);
    std::vector<float> out = Mixed(mixer, 2 * kGlide);
    // Going from 1 to 0 over kGlide samples moves the 0.5 signal by at most 0.5 / kGlide a sample;
    // the 1e-6 allows for rounding.
    for (int i = 1; i < 2 * kGlide; ++i)
        EXPECT_LE(std::fabs(out[std::size_t(i)] - out[std::size_t(i - 1)]), 0.5f / kGlide + 1e-6f);
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(voice));  // at volume 0 it still plays on, ready to fade back in
}

TEST(Mixer, PausedVoiceHoldsItsPlaceAndGoesOnFromThere) {
    Mixer mixer;
    auto clip = Ramp(40000, 0.5f);
    VoiceId voice = mixer.Play(clip, 1.0f, false);
    Mixed(mixer, 1000);
    mixer.SetPaused(voice, true);
    EXPECT_TRUE(mixer.IsPaused(voice));
    Mixed(mixer, kGlide);  // fades out, advancing as it fades
    std::vector<float> held = Mixed(mixer, 5000);
    for (float s : held) EXPECT_EQ(s, 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.SetPaused(voice, false);
    // The first glide length brings the volume back up, so the last sample is heard at full volume
    // and can be compared with the clip.
    std::vector<float> resumed = Mixed(mixer, 2 * kGlide);
    // Back at full volume it plays the sample just after where the fade-out left it.
    float expected = clip->samples[std::size_t(1000 + kGlide + 2 * kGlide - 1)];
    // The ramp climbs 0.5 / 40000 a sample, so the tolerance spans about 160 samples. Had the
    // voice run on through the 5000 held frames, it would be off by 0.0625.
    EXPECT_NEAR(resumed.back(), expected, 2e-3f);
}

TEST(Mixer, StaleAndEmptyIdsDoNothing) {
    Mixer mixer;
    VoiceId old = mixer.Play(Constant(0.25f, 100000), 1.0f, false);
    mixer.Stop(old);
    Mixed(mixer, 2 * kGlide);  // the slot is free again
    VoiceId fresh = mixer.Play(Constant(0.5f, 100000), 1.0f, false);
    // The test rests on the slot being reused: with another index, the old id could not reach the
    // new voice anyway.
    ASSERT_EQ(fresh.index, old.index);
    EXPECT_NE(fresh.generation, old.generation);

    // One id with the right slot but an old generation, one default id, and one whose index is far
    // beyond the slots used here.
    for (VoiceId bad : {old, VoiceId{}, VoiceId{999, 1}}) {
        mixer.SetVolume(bad, 0.0f);
        mixer.SetPaused(bad, true);
        mixer.Stop(bad);
        EXPECT_FALSE(mixer.IsPlaying(bad));
        EXPECT_FALSE(mixer.IsPaused(bad));
    }
    EXPECT_TRUE(mixer.IsPlaying(fresh));
    // A stop, pause or volume change that got through would have begun a fade, pulling these
    // samples below 0.5.
    for (float s : Mixed(mixer, 100)) EXPECT_FLOAT_EQ(s, 0.5f);
}

TEST(Mixer, MissingOrEmptyClipGivesNoVoice) {
    Mixer mixer;
    EXPECT_FALSE(mixer.Play(nullptr, 1.0f, false));
    // A looping clip without samples has no length to wrap by, so it must be refused before it is
    // mixed.
    EXPECT_FALSE(mixer.Play(std::make_shared<const SoundClip>(), 1.0f, true));
}

TEST(Mixer, WhenEveryVoiceIsBusyTheOldestOneShotMakesRoom) {
    Mixer mixer(1, 3);
    VoiceId music = mixer.Play(Constant(0.1f, 1000, true), 1.0f);
    VoiceId first = mixer.Play(Constant(0.1f, 1000), 1.0f);
    VoiceId second = mixer.Play(Constant(0.1f, 1000), 1.0f);
    VoiceId third = mixer.Play(Constant(0.1f, 1000), 1.0f);
    EXPECT_TRUE(mixer.IsPlaying(music));
    // The music is older but loops, so it is passed over and the oldest one-shot gives up its
    // place.
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(third));

    // With only loops playing there is nothing to displace, so the new sound is refused instead.
    Mixer loops(1, 2);
    loops.Play(Constant(0.1f, 1000, true), 1.0f);
    loops.Play(Constant(0.1f, 1000, true), 1.0f);
    EXPECT_FALSE(loops.Play(Constant(0.1f, 1000), 1.0f));
}

// A fireball impact as the game's data makes them: a falling sine thump and a noise burst.
std::shared_ptr<const SoundClip> Impact() {
    SoundDesc impact;
    VoiceDesc thump;
    thump.pitch = 140;
    thump.envelope = {0.002, 0.25, 0, 0.02};
    thump.volume = 0.4f;
    thump.sweep.points = {{0.08, -18}};
    VoiceDesc burst;
    burst.wave = Wave::Noise;
    burst.pitch = kSampleRate;
    burst.envelope = {0.001, 0.2, 0, 0.02};
    // The two volumes add up to 0.65, under the 0.7 that the untouched-mix test requires of a
    // single impact. Raising them can break that test.
    burst.volume = 0.25f;
    impact.voices = {thump, burst};
    return std::make_shared<const SoundClip>(RenderSound(impact));
}

double Correlation(const std::vector<float>& a, const std::vector<float>& b) {
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) ab += a[i] * b[i], aa += a[i] * a[i], bb += b[i] * b[i];
    return ab / std::sqrt(aa * bb);
}

TEST(MixerLimiter, FortyImpactsAtOnceStayWithinFullScaleAndKeepTheirShape) {
    auto impact = Impact();
    int frames = int(impact->samples.size());
    Mixer single;
    single.Play(impact, 1.0f, false);
    std::vector<float> one = Mixed(single, frames);

    Mixer pile;
    // All start before the first mix, so they line up sample for sample and their plain sum is a
    // louder copy of one impact.
    for (int i = 0; i < 40; ++i) pile.Play(impact, 1.0f, false);
    std::vector<float> forty = Mixed(pile, frames);
    for (float s : forty) EXPECT_LE(std::fabs(s), 0.98f);
    // Limited, not clipped: the pile keeps the shape of one impact (a hard clamp of the same pile
    // scores about 0.75 here, the limiter about 0.96).
    EXPECT_GT(Correlation(one, forty), 0.9);
}

TEST(MixerLimiter, ImpactsPilingUpOverFiftyMillisecondsNeverGoPastFullScale) {
    auto impact = Impact();
    Mixer mixer;
    std::vector<float> all;
    for (int i = 0; i < 40; ++i) {
        mixer.Play(impact, 1.0f, false);
        std::vector<float> out = Mixed(mixer, 55);  // one new impact every 1.25 ms
        all.insert(all.end(), out.begin(), out.end());
    }
    // Lets the impacts still sounding ring out, so that peaks after the last start count too.
    std::vector<float> tail = Mixed(mixer, 20000);
    all.insert(all.end(), tail.begin(), tail.end());
    float peak = 0;
    for (float s : all) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 0.98f);
    EXPECT_GT(peak, 0.7f);  // limited to near full scale, not squashed to a whisper
}

TEST(MixerLimiter, LeavesAMixUnderTheKneeUntouched) {
    auto impact = Impact();
    Mixer mixer;
    mixer.Play(impact, 1.0f, false);
    std::vector<float> out = Mixed(mixer, int(impact->samples.size()));
    ASSERT_LT(*std::max_element(impact->samples.begin(), impact->samples.end()), 0.7f);
    // Compared index by index, so the limiter may neither scale a quiet mix nor delay it.
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], impact->samples[i]);
}

}  // namespace
}  // namespace ember
