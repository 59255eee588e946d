// The settings panel's preferences: defaults, values the panel could never have written reported
// and replaced (the rest kept), a round trip through the settings file, what Set refuses, the
// system's reduced motion, the music and effects volumes in the mix, and vibrations only where
// something vibrates and the player left them on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include <unistd.h>

#include "platform/audio/mixer.h"
#include "platform/public/components/sound_player.h"
#include "platform/public/engine/dev_log.h"
#include "platform/public/engine/preferences.h"
#include "platform/public/engine/stored_settings.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

namespace fs = std::filesystem;

struct Stored {
    // Without an argument there is no stored text at all, which differs from stored text that
    // lacks a key.
    explicit Stored(std::optional<std::string> start = std::nullopt) : text(std::move(start)) {
        log.SetEcho(false);
        settings = std::make_unique<StoredSettings>(std::make_unique<MemorySettings>(&text), &log);
    }
    // The storage works on this string through a pointer, so it is declared before settings and
    // outlives it; tests read it to see what was written.
    std::optional<std::string> text;
    DevLog log;
    std::unique_ptr<StoredSettings> settings;
};

TEST(Preferences, NothingStoredReadsTheDefaults) {
    Stored s;
    Preferences p(*s.settings, s.log);
    EXPECT_EQ(p.Get(Preference::MusicVolume), 1);
    EXPECT_EQ(p.Get(Preference::EffectsVolume), 1);
    EXPECT_TRUE(p.IsOn(Preference::ScreenShake));
    EXPECT_TRUE(p.IsOn(Preference::DamageNumbers));
    EXPECT_EQ(p.Get(Preference::FrameRateCap), 60);
    EXPECT_FALSE(p.IsOn(Preference::FullResolution));
    EXPECT_TRUE(p.IsOn(Preference::Vibration));
    // A missing key is normal on a first start, so falling back to a default must not be logged as
    // damage.
    EXPECT_TRUE(s.log.TakeNew().empty());
    EXPECT_FALSE(s.text.has_value()) << "reading writes nothing";
}

struct DamagedCase {
    const char* key;
    const char* stored;  // as the file has it
    float read;          // what the game reads: the default when the stored value is damaged
    bool reported;
};

// Rows with reported set to false mark the edges of what is accepted: a volume of 0 is a valid
// choice, while a frame rate cap of 0 is damage and reads as 60. The "-1" row reads 0 because that
// is the default of fullResolution.
const DamagedCase kDamaged[] = {
    {"musicVolume", "7", 1, true},       {"musicVolume", "0.4", 0.4f, false},
    {"effectsVolume", "-0.5", 1, true},  {"effectsVolume", "0", 0, false},
    {"screenShake", "0.5", 1, true},     {"screenShake", "0", 0, false},
    {"damageNumbers", "2", 1, true},     {"frameRateCap", "45", 60, true},
    {"frameRateCap", "30", 30, false},   {"frameRateCap", "0", 60, true},
    {"fullResolution", "1", 1, false},   {"fullResolution", "-1", 0, true},
    {"textSize", "1.25", 1.25f, false},  {"textSize", "1.375", 1, true},    {"textSize", "1.75", 1, true},
    {"vibration", "0", 0, false},        {"vibration", "3", 1, true},
};

TEST(Preferences, AValueThePanelCouldNeverWriteIsReportedAndReplacedByItsDefault) {
    const Preference all[] = {Preference::MusicVolume, Preference::EffectsVolume, Preference::ScreenShake,
                              Preference::DamageNumbers, Preference::FrameRateCap, Preference::FullResolution,
                              Preference::TextSize, Preference::Vibration};
    for (const DamagedCase& c : kDamaged) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        // The value is pasted in as a bare number, giving for example {"m": 61.5, "volume": 0,
        // "musicVolume": 7}. The two other keys are there to show that mending one value leaves
        // its neighbours alone.
        Stored s("{\"m\": 61.5, \"volume\": 0, \"" + std::string(c.key) + "\": " + c.stored + "}");
        Preferences p(*s.settings, s.log);
        const Preference* which = std::find_if(std::begin(all), std::end(all),
                                               [&](Preference q) { return Preferences::Key(q) == c.key; });
        // Stops a misspelt key in the table from dereferencing the end of the array below.
        ASSERT_NE(which, std::end(all));
        EXPECT_FLOAT_EQ(p.Get(*which), c.read);
        const std::vector<std::string> lines = s.log.TakeNew();
        if (c.reported) {
            ASSERT_EQ(lines.size(), 1u);
            // The report has to quote the damaged value, not the default that took its place, as
            // in "musicVolume" is 7.
            EXPECT_NE(lines[0].find(std::string("\"") + c.key + "\" is " + c.stored), std::string::npos) << lines[0];
            Stored again(s.text);  // the next start finds the default stored, and says nothing
            Preferences mended(*again.settings, again.log);
            EXPECT_FLOAT_EQ(mended.Get(*which), c.read);
            EXPECT_TRUE(again.log.TakeNew().empty());
        } else {
            EXPECT_TRUE(lines.empty()) << lines[0];
        }
        EXPECT_EQ(s.settings->GetFloat("m"), 61.5f) << "the best time stays";
        EXPECT_EQ(s.settings->Find("volume"), 0.0f) << "the master mute stays";
    }
}

TEST(Preferences, SetStoresWhatThePanelOffersAndRefusesTheRest) {
    Stored s;
    Preferences p(*s.settings, s.log);
    p.Set(Preference::FrameRateCap, 30);
    p.Set(Preference::EffectsVolume, 1.5f);
    p.Set(Preference::MusicVolume, 0.25f);
    // Changes counts accepted calls, not different values: 1.5 is cut to 1, which the effects
    // volume already was, and still counts.
    EXPECT_EQ(p.Changes(), 3u);
    p.Set(Preference::FrameRateCap, 45);
    // Volumes out of range are clamped, but NaN has no nearest valid value, so it is refused like
    // the 45 and the 3.
    p.Set(Preference::MusicVolume, std::numeric_limits<float>::quiet_NaN());
    p.Set(Preference::ScreenShake, 3);
    EXPECT_EQ(p.Changes(), 3u);
    EXPECT_EQ(s.log.TakeNew().size(), 3u);
    EXPECT_EQ(p.Get(Preference::FrameRateCap), 30);
    EXPECT_EQ(p.Get(Preference::EffectsVolume), 1) << "a volume is kept within 0 and 1";
    EXPECT_EQ(p.Get(Preference::MusicVolume), 0.25f);
    EXPECT_TRUE(p.IsOn(Preference::ScreenShake));
}

TEST(Preferences, ReducedMotionSwitchesShakeOffUnlessThePlayerSwitchedItOn) {
    Stored s;
    Preferences p(*s.settings, s.log);
    p.SetReducedMotion(true);
    EXPECT_FALSE(p.IsOn(Preference::ScreenShake));
    // On is also the ordinary default, so this only works if an explicit 1 is kept as the player's
    // choice and not treated as nothing set.
    p.Set(Preference::ScreenShake, 1);
    EXPECT_TRUE(p.IsOn(Preference::ScreenShake));
}

TEST(Preferences, SurviveARestartInTheSettingsFile) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("emberwood-preferences-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string path = (dir / "settings.json").string();
    DevLog log;
    log.SetEcho(false);
    {
        // This first pair lives in its own block, so it is gone before the file is opened again
        // and the values below can only come from the disk.
        StoredSettings stored(std::make_unique<FileSettingsStorage>(path), &log);
        Preferences p(stored, log);
        p.Set(Preference::MusicVolume, 0.5f);
        p.Set(Preference::DamageNumbers, 0);
        p.Set(Preference::FullResolution, 1);
    }
    StoredSettings stored(std::make_unique<FileSettingsStorage>(path), &log);
    Preferences p(stored, log);
    EXPECT_EQ(p.Get(Preference::MusicVolume), 0.5f);
    EXPECT_FALSE(p.IsOn(Preference::DamageNumbers));
    EXPECT_TRUE(p.IsOn(Preference::FullResolution));
    EXPECT_TRUE(log.TakeNew().empty());
    fs::remove_all(dir);
}

TEST(Preferences, MusicAndEffectsVolumesScaleTheirOwnClipsUnderTheMaster) {
    Mixer mixer;
    SoundClip song{std::vector<float>(40000, 0.25f), true};
    song.music = true;
    // Both clips are much longer than the two mixes of 2000 samples, so neither runs out before
    // the last check.
    mixer.Play(std::make_shared<const SoundClip>(song), 1);
    mixer.Play(std::make_shared<const SoundClip>(SoundClip{std::vector<float>(40000, 0.5f), false}), 1);
    mixer.SetGroupVolumes(0.5f, 0);
    mixer.SetMaster(0.5f);
    std::vector<float> out(2000);
    mixer.Mix(out.data(), 2000);  // past the 10 ms glide
    // Only the last sample is checked, since the earlier ones may still be gliding to the new
    // volume. The song gives 0.25 * 0.5 * 0.5 = 0.0625 and the effect adds nothing.
    EXPECT_FLOAT_EQ(out.back(), 0.25f * 0.5f * 0.5f) << "the music at half, the effects silent, under half a master";
    mixer.SetGroupVolumes(0, 1);
    mixer.Mix(out.data(), 2000);
    // The master is still at half from before, so the effect alone gives 0.25.
    EXPECT_FLOAT_EQ(out.back(), 0.5f * 0.5f);
}

// The engine hands the volumes to its sound player when it gets one, and again at the end of
// the frame they change in.
class RecordingSound : public SoundPlayer {
public:
    Voice Play(std::string_view, float, bool) override { return 0; }
    void SetVolume(Voice, float) override {}
    void Stop(Voice) override {}
    void SetPaused(Voice, bool) override {}
    void SetMasterVolume(float) override {}
    void SetGroupVolumes(float m, float e) override {
        music = m;
        effects = e;
    }
    void StopAll() override {}
    // No volume is negative, so -1 shows that nothing has been handed over yet.
    float music = -1, effects = -1;
};

TEST(Preferences, TheEngineHandsTheVolumesToItsSoundPlayer) {
    TestScene t(R"({"objects": [{"name": "Camera", "components": {"Camera": {}}}]})");
    t.engine().Prefs().Set(Preference::EffectsVolume, 0.5f);
    RecordingSound sound;
    t.engine().SetSound(&sound);
    // Both volumes arrive inside SetSound, before any frame runs: the untouched default for music,
    // and the effects value set earlier.
    EXPECT_EQ(sound.music, 1);
    EXPECT_EQ(sound.effects, 0.5f);
    t.engine().Prefs().Set(Preference::MusicVolume, 0.25f);
    t.Frames(1);
    EXPECT_EQ(sound.music, 0.25f);
    // The player is destroyed before the scene and its engine, so the engine has to let go of it
    // first.
    t.engine().SetSound(nullptr);
}

class CountingHaptics : public Haptics {
public:
    bool CanVibrate() const override { return can; }
    void Vibrate(Vibration v) override { played.push_back(v); }
    bool can = true;
    std::vector<Vibration> played;
};

// Of the five calls two get through: the Short, and the last Long once the setting is on and the
// device can vibrate again. The ones held back are dropped, not saved up, or played would hold
// more than two entries.
TEST(Preferences, AVibrationPlaysOnlyWhereSomethingVibratesAndTheSettingIsOn) {
    TestScene t(R"({"objects": []})");
    Engine& engine = t.engine();
    engine.Vibrate(Vibration::Long);  // nothing here vibrates: nothing happens
    CountingHaptics phone;
    engine.SetHaptics(&phone);
    engine.Vibrate(Vibration::Short);
    engine.Prefs().Set(Preference::Vibration, 0);
    engine.Vibrate(Vibration::Long);
    engine.Prefs().Set(Preference::Vibration, 1);
    phone.can = false;  // its controller unplugged, a browser without vibration
    engine.Vibrate(Vibration::Long);
    phone.can = true;
    engine.Vibrate(Vibration::Long);
    EXPECT_EQ(phone.played, (std::vector<Vibration>{Vibration::Short, Vibration::Long}));
    engine.SetHaptics(nullptr);
}

}  // namespace
}  // namespace ember::test
