// Short-lived effects as small records: a rising number, a spark burst, a one-shot sound. A hit
// asks for them by thousands a second; each is a few dozen bytes in a store of its kind, not an
// object. How one looks and sounds stays in the scene data, as an effect template made of the
// platform's components, read once at its first use:
//
//   - a Label (and a RiseAndFade: it rises and fades as a pop-up does; none: it stays put)
//     makes a number;
//   - a ParticleEffect (and a Sprite: a picture at the burst's spot, its clip played once) makes
//     a burst; its sparks fly the way a copy played at once flies them;
//   - an AudioSource makes a sound, which plays from the effect's start until it goes (alone,
//     or beside a number or a burst); a template with none of them is a silent sound.
//
// An effect is counted and read by its first part of the three (scenarios: `count effects
// NAME`, `effect NAME.FIELD`), starts with the copies made in the same frame (a sound plays, a
// number shows and starts to rise) and goes after its seconds, as a copy removed by then would.
//
//     PlayEffect(sparks, at, {.seconds = 1, .fromStart = true});
//     ShowNumber(popUp, at, 1, 1.5f, "1.5");
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/public/components/sound_player.h"
#include "platform/public/engine/math.h"
#include "platform/public/objects/handle.h"

namespace ember {

class AudioSource;
class Label;
class ParticleEffect;
class Scene;
class Sprite;

// How long an effect lives: `seconds` of game time from the ask (as a copy removed with that
// delay), or from its start (as a copy whose own timer counts from its set-up).
struct EffectLife {
    float seconds = 0;
    bool fromStart = false;
};

class EffectStore {
public:
    // What one template shows, read from it at its first use: its parts point at the template's
    // own components, so a look changed in the data (or by a scenario) shows at once.
    struct Look {
        std::string name;  // the template's
        const Label* label = nullptr;
        bool rises = false;  // a RiseAndFade beside the label
        float riseSpeed = 0, fadeSeconds = 0;
        const ParticleEffect* burst = nullptr;
        const Sprite* sprite = nullptr;
        std::vector<Vec2> velocities;  // a burst's sparks at birth
        const AudioSource* sound = nullptr;
    };
    enum class Kind : std::uint8_t { Number, Burst, Sound };
    // Each record goes at `due` (game time), which stays never until its start when it lives
    // from its start.
    struct Number {
        Vec2 at;  // world
        float age = 0;
        float value = 0;
        std::string text;
        double due;
        std::uint32_t look;
        float lifeFromStart;  // seconds, for the due time its start sets; below 0: none
    };
    struct Burst {
        Vec2 origin;  // world
        double start;  // on the burst's clock
        double due;
        float clipTime = 0;  // the sprite's
        std::uint32_t look;
        float lifeFromStart;  // seconds, for the due time its start sets; below 0: none
    };
    struct Sound {
        double due;
        SoundPlayer::Voice voice = 0;
        std::uint32_t look;
        float lifeFromStart;  // seconds, for the due time its start sets; below 0: none
    };

    // The sounds still playing when the scene goes are silenced with the rest of it.
    explicit EffectStore(Scene& scene) : scene_(scene) {}
    EffectStore(const EffectStore&) = delete;
    EffectStore& operator=(const EffectStore&) = delete;

    // A template that holds anything but the parts above is reported once and plays nothing.
    void Play(const TemplateRef& t, Vec2 at, EffectLife life, float number = 0, std::string text = {});

    // The steps of a frame (the scene calls them with its own).
    void Start();
    void Update(float frameSeconds);
    void RemoveDue(double now);

    const Look& LookOf(std::uint32_t look) const { return looks_[look]; }
    Kind KindOf(const Look& look) const;
    // Each store in the order the records were asked for.
    std::span<const Number> Numbers() const { return numbers_.Live(); }
    std::span<const Burst> Bursts() const { return bursts_.Live(); }
    std::span<const Sound> Sounds() const { return sounds_.Live(); }
    // The records of each store that have started: the first ones (the rest start with the
    // copies made in the same frame).
    std::size_t StartedNumbers() const { return numbers_.started; }
    // Live effects of the template named, each counted once by its first part.
    std::size_t Count(std::string_view name) const;
    // A field of the newest live effect of the template named, as scenarios print it: a
    // number's "value", "text", "age", "alpha" and "position"; a burst's "age", "position" and
    // "clipTime"; a sound's "clip", "volume" and "playing". False, with the reason, when none
    // lives or it has no such field.
    bool Field(std::string_view name, std::string_view field, std::string& out) const;
    // How strongly a number shows now: its label's alpha, faded as it ages when it rises.
    float Alpha(const Number& n) const;
    // Now on a burst's own clock (game or interface time).
    double BurstNow(const Look& look) const;

private:
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    // One store: its started records first (the rest start with the copies made in the same
    // frame). Records of one life go in the order they were asked for: while the whole store is
    // in the order of its due times, a frame takes the due ones off its front alone.
    // The records before `head` have gone: they are dropped a batch at a time.
    template <class Record>
    struct Store {
        std::vector<Record> all;
        std::size_t head = 0;
        std::size_t started = 0;  // counted from the head
        bool inDueOrder = true;
        std::span<Record> Live() { return std::span<Record>(all).subspan(head); }
        std::span<const Record> Live() const { return std::span<const Record>(all).subspan(head); }
        void Push(Record r) {
            if (all.size() > head && r.due < all.back().due) inDueOrder = false;
            all.push_back(std::move(r));
        }
    };
    template <class Record>
    void StartIn(Store<Record>& store, double now);
    template <class Record>
    void RemoveDueFrom(Store<Record>& store, double until);
    void Silence(Sound& s) const;
    void Silence(const Number&) const {}
    void Silence(const Burst&) const {}
    std::uint32_t LookFor(const TemplateRef& t);
    SoundPlayer* Player() const;

    Scene& scene_;
    std::vector<Look> looks_;
    std::vector<SlotId> lookOf_;  // the template of each look, side by side
    Store<Number> numbers_;
    Store<Burst> bursts_;
    Store<Sound> sounds_;
    // The soonest any record is due (never once it goes: a frame before it walks none of them).
    double soonest_ = kNever;
    std::vector<std::string> reported_;
};

}  // namespace ember
