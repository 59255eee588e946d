// Any bytes as the stored settings' text: they read, or they are kept aside as damaged and the
// game starts from defaults, never both and never neither; what reads keeps every value as the
// float it rounds to, and is written to a text that reads back as itself; the settings panel's
// preferences then hold only values the panel could have written. Under AddressSanitizer and
// UndefinedBehaviorSanitizer, a crash, a hang or a sanitizer report is a finding; ./test runs it
// over the reproducers.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/files/number_text.h"
#include "platform/public/engine/dev_log.h"
#include "platform/public/engine/preferences.h"
#include "platform/public/engine/stored_settings.h"

namespace {

// A storage that says whether its text was set aside.
class Kept : public ember::MemorySettingsStorage {
public:
    std::optional<std::string> SetAside(std::string& why) override {
        setAside = true;
        return MemorySettingsStorage::SetAside(why);
    }
    bool setAside = false;
};

ember::StoredSettings Stored(const std::string& text, Kept*& kept, ember::DevLog& log) {
    auto storage = std::make_unique<Kept>();
    storage->Write(text);
    kept = storage.get();
    return ember::StoredSettings(std::move(storage), &log);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ember::DevLog log;
    log.SetEcho(false);
    Kept* kept = nullptr;
    ember::StoredSettings stored = Stored(text, kept, log);
    const bool reads = ember::StoredSettings::Reads(text);
    if (reads == kept->setAside) std::abort();
    if (reads) {
        const nlohmann::json values = nlohmann::json::parse(text);
        for (const auto& [key, value] : values.items()) {
            float f = 0;
            if (!ember::RoundToFloat(value.get<double>(), f) || !(stored.Find(key) == f)) std::abort();
        }
    }
    const std::string written = stored.Text();
    Kept* keptAgain = nullptr;
    if (Stored(written, keptAgain, log).Text() != written || keptAgain->setAside) std::abort();

    ember::Preferences preferences(stored, log);
    using P = ember::Preference;
    const auto within = [&](P p, float lo, float hi) {
        const float v = preferences.Get(p);
        return v >= lo && v <= hi;
    };
    const auto either = [&](P p, float a, float b) {
        return preferences.Get(p) == a || preferences.Get(p) == b;
    };
    if (!within(P::MusicVolume, 0, 1) || !within(P::EffectsVolume, 0, 1) || !either(P::ScreenShake, 0, 1) ||
        !either(P::DamageNumbers, 0, 1) || !either(P::FrameRateCap, 30, 60) ||
        !either(P::FullResolution, 0, 1))
        std::abort();
    if (!either(P::TextSize, 1, 1.25f) && !either(P::TextSize, 1.5f, 1.5f)) std::abort();
    return 0;
}
