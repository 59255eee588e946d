/*
 * Keeps short-lived numbers, bursts and sounds as records in three stores, each pointing by index
 * at a look read once from its template. Play adds records; Start sets their due times and starts
 * their sounds; Update ages the started ones; RemoveDue drops those whose time has come. Started
 * records stay ahead of the others in each store, and soonest_ is never later than the earliest
 * due time, which lets RemoveDue return without walking anything. One template can put a record in
 * more than one store, so Count and Field go by the look's kind.
 */
#include "platform/public/components/effects.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "platform/public/components/audio_source.h"
#include "platform/public/components/particle_effect.h"
#include "platform/public/components/rise_and_fade.h"
#include "platform/public/components/sprite.h"
#include "platform/public/data/field_codec.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"
#include "platform/public/widgets/label.h"

namespace ember {

namespace {
constexpr double kTimeSlack = 1e-6;  // as timed removals count their due time
}  // namespace

SoundPlayer* EffectStore::Player() const { return scene_.GetEngine().Sound(); }

// The first part present decides: a label beside a sound makes a Number. A look with no label or
// burst, the emptied look of a rejected template included, is a Sound.
EffectStore::Kind EffectStore::KindOf(const Look& look) const {
    return look.label ? Kind::Number : look.burst ? Kind::Burst : Kind::Sound;
}

// Read from the template at its first use; a template holding anything an effect does not show
// (children, another component) is reported once and gives an empty look, which plays nothing.
std::uint32_t EffectStore::LookFor(const TemplateRef& t) {
    // looks_ and lookOf_ grow together, so a position found in one is the index in the other.
    // Records store that index, so looks must not be removed or reordered.
    const auto known = std::find(lookOf_.begin(), lookOf_.end(), t.Id());
    if (known != lookOf_.end()) return static_cast<std::uint32_t>(known - lookOf_.begin());
    const Object& root = t.Root();
    Look look;
    look.name = root.Name();
    std::string stray = root.ChildCount() > 0 ? "children" : "";
    for (const ObjectPart& p : root.Components()) {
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
    // Only a burst steps and shows a sprite's clip, so a sprite needs one beside it.
    if (look.sprite && !look.burst) stray = "Sprite without a ParticleEffect";
    if (!stray.empty()) {
        scene_.GetEngine().Log().Write("error: the effect template '" + look.name + "' holds " + stray +
                                       ", which an effect does not show; it plays nothing");
        // The emptied look keeps its name and is still stored below, so later plays find it and
        // the error is logged once.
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
    const Look& look = looks_[id];
    // An effect that lives from its start has no due time until StartIn sets one. The −1 in
    // fromStart marks the other sort, whose time is fixed here: asked at 10 for 1.5 seconds, it is
    // due at 11.5.
    const double due = life.fromStart ? kNever : scene_.GetEngine().Clock().Time() + life.seconds;
    const float fromStart = life.fromStart ? life.seconds : -1;
    soonest_ = std::min(soonest_, due);
    if (look.label) numbers_.Push({at, 0, number, std::move(text), due, id, fromStart});
    if (look.burst) bursts_.Push({at, BurstNow(look), due, 0, id, fromStart});
    // The kind test gives a template without any part a record too, so that it can be counted and
    // read.
    if (look.sound || KindOf(look) == Kind::Sound) sounds_.Push({due, 0, id, fromStart});
}

// The look must have a burst, since its clock is read without a check.
double EffectStore::BurstNow(const Look& look) const { return scene_.GetEngine().Clock().Now(look.burst->clock); }

// A record that lives from its start is due from now on.
template <class Record>
void EffectStore::StartIn(Store<Record>& store, double now) {
    const std::span<Record> records = store.Live();
    // started lasts between calls, so each record is started once and the loop resumes at the
    // first new one.
    for (; store.started < records.size(); ++store.started) {
        Record& r = records[store.started];
        if (r.lifeFromStart >= 0) {
            r.due = now + r.lifeFromStart;
            // Push compared this record while its due time was still never, so the order is
            // checked again now. With the one before due at 5, a start at 3 with a life of 1 gives
            // 4 and breaks the order.
            if (store.started > 0 && r.due < records[store.started - 1].due) store.inDueOrder = false;
        }
        soonest_ = std::min(soonest_, r.due);
        // Only Sound has a voice, so this must be compiled for that store alone. With no player
        // the voice stays 0 and the record still lives out its time.
        if constexpr (std::is_same_v<Record, Sound>)
            if (const AudioSource* source = looks_[r.look].sound)
                if (SoundPlayer* player = Player()) r.voice = player->Play(source->clip, source->Volume(), false);
    }
}

void EffectStore::Start() {
    const double now = scene_.GetEngine().Clock().Time();
    StartIn(numbers_, now);
    StartIn(bursts_, now);
    StartIn(sounds_, now);
}

// As a pop-up's RiseAndFade and a burst's Sprite step their copies, on the started records.
void EffectStore::Update(float frameSeconds) {
    const std::span<Number> numbers = numbers_.Live().first(numbers_.started);
    for (Number& n : numbers) {
        const Look& look = looks_[n.look];
        // A number that does not rise keeps its age at 0 and stays where it was put.
        if (!look.rises) continue;
        n.age += frameSeconds;
        n.at = Vec2() + n.at + Vec2(0, look.riseSpeed * frameSeconds);
    }
    for (Burst& b : bursts_.Live().first(bursts_.started)) {
        if (const Sprite* sprite = looks_[b.look].sprite) b.clipTime += frameSeconds * sprite->clipSpeed;
    }
}

float EffectStore::Alpha(const Number& n) const {
    const Look& look = looks_[n.look];
    if (!look.rises) return look.label->color.a;
    // Full strength for the first half of its life, then a fade to nothing.
    return look.fadeSeconds > 0 ? Clamp(2 * (1 - n.age / look.fadeSeconds), 0, 1) : 0;
}

void EffectStore::Silence(Sound& s) const {
    if (SoundPlayer* player = Player(); player && s.voice) player->Stop(s.voice);
}

// The records keep their order: the started ones stay ahead of the others.
template <class Record>
void EffectStore::RemoveDueFrom(Store<Record>& store, double until) {
    std::vector<Record>& all = store.all;
    // Takes due records off the front by moving head alone. started counts from head, so it drops
    // by one with each started record passed.
    for (; store.head < all.size() && all[store.head].due <= until; ++store.head) {
        Silence(all[store.head]);
        if (store.started > 0) --store.started;
    }
    // Out of order, a due record may sit behind one that is not, so the whole store is walked and
    // the survivors are moved down over the gaps. The order is judged afresh among them, so a
    // store can return to the cheap path once the odd record has gone.
    if (!store.inDueOrder) {
        std::size_t kept = store.head, keptStarted = 0;
        bool inOrder = true;
        for (std::size_t i = store.head; i < all.size(); ++i) {
            Record& r = all[i];
            if (r.due <= until) {
                Silence(r);
                continue;
            }
            // i still counts from the old head here, and so does store.started, which is replaced
            // only after the loop.
            if (i - store.head < store.started) ++keptStarted;
            soonest_ = std::min(soonest_, r.due);
            if (kept > store.head && r.due < all[kept - 1].due) inOrder = false;
            if (kept != i) all[kept] = std::move(r);
            ++kept;
        }
        all.resize(kept);
        store.started = keptStarted;
        store.inDueOrder = inOrder;
    } else if (store.head < all.size()) {
        soonest_ = std::min(soonest_, all[store.head].due);  // the soonest of a store in order
    }
    // The gone records are erased once they make up at least half of the vector, such as 500 of
    // 1000, so the cost of shifting the rest is spread over many removals.
    if (store.head > 0 && store.head * 2 >= all.size()) {
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(store.head));
        store.head = 0;
    }
}

void EffectStore::RemoveDue(double now) {
    const double until = now + kTimeSlack;
    if (soonest_ > until) return;
    // Reset before the three calls, because each of them lowers it to the earliest due time left
    // in its own store.
    soonest_ = kNever;
    RemoveDueFrom(numbers_, until);
    RemoveDueFrom(bursts_, until);
    RemoveDueFrom(sounds_, until);
}

// A label with a sound has a record in both stores; the kind test counts it among the numbers
// only. Records not yet started count too.
std::size_t EffectStore::Count(std::string_view name) const {
    std::size_t n = 0;
    const auto count = [&](const auto& records, Kind kind) {
        for (const auto& r : records) {
            const Look& look = looks_[r.look];
            n += KindOf(look) == kind && look.name == name;
        }
    };
    count(Numbers(), Kind::Number);
    count(Bursts(), Kind::Burst);
    count(Sounds(), Kind::Sound);
    return n;
}

bool EffectStore::Field(std::string_view name, std::string_view field, std::string& out) const {
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    // Records are in the order they were asked for, so the search runs from the back and the first
    // match is the newest.
    const auto newest = [&](const auto& records, Kind kind) {
        for (std::size_t i = records.size(); i-- > 0;)
            if (KindOf(looks_[records[i].look]) == kind && looks_[records[i].look].name == name) return i;
        return kNone;
    };
    // The comma sets the message and then yields false, so a caller can return the result
    // directly.
    const auto unknown = [&] { return out = "an effect has no field \"" + std::string(field) + "\"", false; };
    if (const std::size_t i = newest(Numbers(), Kind::Number); i != kNone) {
        const Number& n = Numbers()[i];
        if (field == "value") out = FormatReal(n.value);
        else if (field == "text") out = "\"" + n.text + "\"";
        else if (field == "age") out = FormatReal(n.age);
        else if (field == "alpha") out = FormatReal(Alpha(n));
        else if (field == "position") out = FormatVec2(n.at);
        else return unknown();
        return true;
    }
    if (const std::size_t i = newest(Bursts(), Kind::Burst); i != kNone) {
        const Burst& b = Bursts()[i];
        if (field == "age") out = FormatReal(std::max(BurstNow(looks_[b.look]) - b.start, 0.0));
        else if (field == "position") out = FormatVec2(b.origin);
        else if (field == "clipTime") out = FormatReal(b.clipTime);
        else return unknown();
        return true;
    }
    if (const std::size_t i = newest(Sounds(), Kind::Sound); i != kNone) {
        const AudioSource* source = looks_[Sounds()[i].look].sound;
        if (field == "clip") out = "\"" + (source ? source->clip.Text() : std::string()) + "\"";
        else if (field == "volume") out = FormatReal(source ? source->Volume() : 0);
        else if (field == "playing") out = source && i < sounds_.started ? "true" : "false";
        else return unknown();
        return true;
    }
    return out = "no effect of \"" + std::string(name) + "\" lives", false;
}

}  // namespace ember
