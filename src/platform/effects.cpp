/*
 * Keeps short-lived effects as plain records, one vector each for numbers, bursts and sounds,
 * while what a template looks like is held once in a Look. Play appends a record that waits, Start
 * begins the waiting ones, Update steps the started ones and RemoveDue drops those whose time is
 * up. In each vector the records below its started count have begun and the rest wait. Records
 * name their Look by index, so an entry of looks_ must keep its place.
 */
#include "platform/effects.h"

#include <algorithm>
#include <type_traits>

#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/field_codec.h"
#include "platform/object.h"
#include "platform/particle_effect.h"
#include "platform/rise_and_fade.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/widgets/label.h"

namespace ember {

namespace {
// With it, a record due at 2.0 already goes when now is 1.9999995, so rounding in the clock cannot
// hold it for one more frame.
constexpr double kTimeSlack = 1e-6;  // as timed removals count their due time
}  // namespace

SoundPlayer* EffectStore::Player() const { return scene_.GetEngine().Sound(); }

// The kinds are ranked: a template with a label and a sound gets a record in two vectors, but is
// counted and looked up as a Number alone. A look with nothing in it falls through to Sound.
EffectStore::Kind EffectStore::KindOf(const Look& look) const {
    return look.label ? Kind::Number : look.burst ? Kind::Burst : Kind::Sound;
}

// Read from the template at its first use; a template holding anything an effect does not show
// (children, another component) is reported once and gives an empty look, which plays nothing.
std::uint32_t EffectStore::LookFor(const TemplateRef& t) {
    const auto known = std::find(lookOf_.begin(), lookOf_.end(), t.Id());
    // lookOf_ and looks_ run in parallel, so the position of the id in one is the index into the
    // other.
    if (known != lookOf_.end()) return static_cast<std::uint32_t>(known - lookOf_.begin());
    const Object& root = t.Root();
    Look look;
    look.name = root.Name();
    std::string stray = root.ChildCount() > 0 ? "children" : "";
    for (const ObjectPart& p : root.Components()) {
        // The look keeps pointers to the template's own components, not copies, so the template
        // has to outlive the use of its look.
        if (p.type == TypeOf<Label>::info) look.label = static_cast<const Label*>(p.component);
        else if (p.type == TypeOf<ParticleEffect>::info) look.burst = static_cast<const ParticleEffect*>(p.component);
        else if (p.type == TypeOf<Sprite>::info) look.sprite = static_cast<const Sprite*>(p.component);
        else if (p.type == TypeOf<AudioSource>::info) look.sound = static_cast<const AudioSource*>(p.component);
        else if (p.type == TypeOf<RiseAndFade>::info) {
            const auto& rise = *static_cast<const RiseAndFade*>(p.component);
            look.rises = true;
            look.riseSpeed = rise.speed;
            look.fadeSeconds = rise.duration;
        } else {
            stray = p.type->name;
        }
    }
    if (look.sprite && !look.burst) stray = "Sprite without a ParticleEffect";
    if (!stray.empty()) {
        scene_.GetEngine().Log().Write("error: the effect template '" + look.name + "' holds " + stray +
                                       ", which an effect does not show; it plays nothing");
        // Only the name survives, so Count and Field still find the effect, now as a Sound without
        // a source.
        Look nothing;
        nothing.name = std::move(look.name);
        look = std::move(nothing);
    }
    if (look.burst) look.velocities = look.burst->FirstBurstVelocities();
    looks_.push_back(std::move(look));
    lookOf_.push_back(t.Id());
    return static_cast<std::uint32_t>(looks_.size() - 1);
}

void EffectStore::Play(const TemplateRef& t, Vec2 at, EffectLife life, float number, std::string text) {
    const std::uint32_t id = LookFor(t);
    // Taken after LookFor, which may grow looks_ and move its entries.
    const Look& look = looks_[id];
    // A life counted from the start gets its end time in Start; until then kNever stands in. The
    // -1 in fromStart marks a life that is timed here already.
    const double due = life.fromStart ? kNever : scene_.GetEngine().Clock().Time() + life.seconds;
    const float fromStart = life.fromStart ? life.seconds : -1;
    if (look.label) numbers_.push_back({at, 0, number, std::move(text), due, id, fromStart});
    if (look.burst) bursts_.push_back({at, BurstNow(look), due, 0, id, fromStart});
    // An empty look gets a sound record too, so its effect still lives out its time and can be
    // counted.
    if (look.sound || KindOf(look) == Kind::Sound) sounds_.push_back({due, 0, id, fromStart});
}

double EffectStore::BurstNow(const Look& look) const { return scene_.GetEngine().Clock().Now(look.burst->clock); }

namespace {
// A record that lives from its start is due from now on.
template <class Record>
void Started(Record& r, double now) {
    if (r.lifeFromStart >= 0) r.due = now + r.lifeFromStart;
}
}  // namespace

void EffectStore::Start() {
    const double now = scene_.GetEngine().Clock().Time();
    // The started counts pass each waiting record once, so a second call neither restarts a life
    // nor replays a sound.
    for (; numbersStarted_ < numbers_.size(); ++numbersStarted_) Started(numbers_[numbersStarted_], now);
    for (; burstsStarted_ < bursts_.size(); ++burstsStarted_) Started(bursts_[burstsStarted_], now);
    SoundPlayer* player = Player();
    for (; soundsStarted_ < sounds_.size(); ++soundsStarted_) {
        Sound& s = sounds_[soundsStarted_];
        Started(s, now);
        if (const AudioSource* source = looks_[s.look].sound; source && player)
            s.voice = player->Play(source->clip, source->Volume(), false);
    }
}

// As a pop-up's RiseAndFade and a burst's Sprite step their copies, on the started records.
void EffectStore::Update(float frameSeconds) {
    for (std::size_t i = 0; i < numbersStarted_; ++i) {
        Number& n = numbers_[i];
        const Look& look = looks_[n.look];
        if (!look.rises) continue;
        n.age += frameSeconds;
        n.at = Vec2() + n.at + Vec2(0, look.riseSpeed * frameSeconds);
    }
    for (std::size_t i = 0; i < burstsStarted_; ++i) {
        Burst& b = bursts_[i];
        if (const Sprite* sprite = looks_[b.look].sprite) b.clipTime += frameSeconds * sprite->clipSpeed;
    }
}

// A label that does not rise keeps its own alpha. With fadeSeconds 2, age 0.5 gives 1.5, clamped
// to 1; age 1.5 gives 0.5; age 2 gives 0. A fade time of zero or less gives 0 and avoids the
// division.
float EffectStore::Alpha(const Number& n) const {
    const Look& look = looks_[n.look];
    if (!look.rises) return look.label->color.a;
    // Full strength for the first half of its life, then a fade to nothing.
    return look.fadeSeconds > 0 ? Clamp(2 * (1 - n.age / look.fadeSeconds), 0, 1) : 0;
}

// The records keep their order: the started ones stay ahead of the others.
template <class Record>
void EffectStore::RemoveDueFrom(std::vector<Record>& records, std::size_t& started, double until) {
    // Closes the gaps in one pass. With two of three records started and the first one due, the
    // second moves to slot 0, the third to slot 1, and started becomes 1.
    std::size_t kept = 0, keptStarted = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        Record& r = records[i];
        if (r.due <= until) {
            if constexpr (std::is_same_v<Record, Sound>)
                if (SoundPlayer* player = Player(); player && r.voice) player->Stop(r.voice);
            continue;
        }
        if (i < started) ++keptStarted;
        // The test keeps a record from being moved onto itself, which could empty its text.
        if (kept != i) records[kept] = std::move(r);
        ++kept;
    }
    records.resize(kept);
    started = keptStarted;
}

void EffectStore::RemoveDue(double now) {
    const double until = now + kTimeSlack;
    RemoveDueFrom(numbers_, numbersStarted_, until);
    RemoveDueFrom(bursts_, burstsStarted_, until);
    RemoveDueFrom(sounds_, soundsStarted_, until);
}

std::size_t EffectStore::Count(std::string_view name) const {
    std::size_t n = 0;
    const auto count = [&](const auto& records, Kind kind) {
        for (const auto& r : records) {
            const Look& look = looks_[r.look];
            n += KindOf(look) == kind && look.name == name;
        }
    };
    count(numbers_, Kind::Number);
    count(bursts_, Kind::Burst);
    count(sounds_, Kind::Sound);
    return n;
}

bool EffectStore::Field(std::string_view name, std::string_view field, std::string& out) const {
    // Searches from the back: Play appends and removal keeps the order, so the first match is the
    // one played last.
    const auto newest = [&](const auto& records, Kind kind) -> decltype(&records[0]) {
        for (auto r = records.rbegin(); r != records.rend(); ++r)
            if (KindOf(looks_[r->look]) == kind && looks_[r->look].name == name) return &*r;
        return nullptr;
    };
    const auto unknown = [&] { return out = "an effect has no field \"" + std::string(field) + "\"", false; };
    if (const Number* n = newest(numbers_, Kind::Number)) {
        if (field == "value") out = FormatReal(n->value);
        else if (field == "text") out = "\"" + n->text + "\"";
        else if (field == "age") out = FormatReal(n->age);
        else if (field == "alpha") out = FormatReal(Alpha(*n));
        else if (field == "position") out = FormatVec2(n->at);
        else return unknown();
        return true;
    }
    if (const Burst* b = newest(bursts_, Kind::Burst)) {
        // The age is read on the particle effect's own clock, the one start was taken from, and is
        // held at zero if that clock reads earlier.
        if (field == "age") out = FormatReal(std::max(BurstNow(looks_[b->look]) - b->start, 0.0));
        else if (field == "position") out = FormatVec2(b->origin);
        else if (field == "clipTime") out = FormatReal(b->clipTime);
        else return unknown();
        return true;
    }
    if (const Sound* s = newest(sounds_, Kind::Sound)) {
        const AudioSource* source = looks_[s->look].sound;
        // For "playing", the record's place against the started count decides; the player is not
        // asked.
        if (field == "clip") out = "\"" + (source ? source->clip.Text() : std::string()) + "\"";
        else if (field == "volume") out = FormatReal(source ? source->Volume() : 0);
        else if (field == "playing") out = s < sounds_.data() + soundsStarted_ && source ? "true" : "false";
        else return unknown();
        return true;
    }
    return out = "no effect of \"" + std::string(name) + "\" lives", false;
}

}  // namespace ember
