// The game's sounds through the mixer: at most four copies of one clip sound at once.
#include "platform/audio/mixer_sound_player.h"

#include <gtest/gtest.h>

namespace ember {
namespace {

class CopiesPerClip : public ::testing::Test {
protected:
    CopiesPerClip() : player(clips, mixer) {
        clips.Add("hit", SoundClip{std::vector<float>(20000, 0.1f), false});
        clips.Add("cast", SoundClip{std::vector<float>(20000, 0.1f), false});
        clips.Add("steps", SoundClip{std::vector<float>(20000, 0.1f), true});
    }
    void Mix() {
        std::vector<float> out(64);
        mixer.Mix(out.data(), 64);
    }
    static VoiceId Id(SoundPlayer::Voice v) { return {static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)}; }

    ClipLibrary clips;
    Mixer mixer;
    MixerSoundPlayer player;
};

// A pile-up starting many copies before the next mix: the first four sound, the rest stay
// silent; each clip counts on its own, and loops are not counted.
TEST_F(CopiesPerClip, CopiesPastFourStartedBeforeAMixStaySilent) {
    std::vector<SoundPlayer::Voice> hits;
    for (int i = 0; i < 10; ++i) hits.push_back(player.Play("hit", 1, false));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(mixer.IsPlaying(Id(hits[std::size_t(i)]))) << i;
    for (int i = 4; i < 10; ++i) EXPECT_EQ(hits[std::size_t(i)], 0u) << i;
    EXPECT_NE(player.Play("cast", 1, false), 0u);
    for (int i = 0; i < 5; ++i) EXPECT_NE(player.Play("steps", 1, true), 0u);
    EXPECT_EQ(mixer.PlayingCount(), 4 + 1 + 5);
}

// Once the copies have been heard, a new one takes the place of the oldest, which fades out.
TEST_F(CopiesPerClip, ANewCopyTakesThePlaceOfTheOldestHeardOne) {
    std::vector<SoundPlayer::Voice> hits;
    for (int i = 0; i < 4; ++i) hits.push_back(player.Play("hit", 1, false));
    Mix();
    const SoundPlayer::Voice fifth = player.Play("hit", 1, false);
    EXPECT_TRUE(mixer.IsPlaying(Id(fifth)));
    EXPECT_FALSE(mixer.IsPlaying(Id(hits[0])));
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(mixer.IsPlaying(Id(hits[std::size_t(i)]))) << i;
    player.Stop(hits[1]);  // a copy stopped by the game leaves room: no other has to go
    EXPECT_NE(player.Play("hit", 1, false), 0u);
    EXPECT_TRUE(mixer.IsPlaying(Id(hits[2])));
    EXPECT_EQ(mixer.PlayingCount(), 4);
}

}  // namespace
}  // namespace ember
