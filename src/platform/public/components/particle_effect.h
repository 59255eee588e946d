// A particle burst: sparks of a fireball's impact, the glow of a level-up, the dust at the end
// of the intro glide. Played by the game, drawn by the renderer. A burst's particles leave one
// spot together and slow down as they fly, so where each is follows from its velocity at birth
// and the time since the burst: nothing is stepped, each reader works it out for the moment it
// reads.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/public/objects/component.h"
#include "platform/public/time/game_clock.h"

namespace ember {

class ParticleEffect : public Component {
    EMBER_COMPONENT(ParticleEffect)
    int count = 16;             // particles per burst
    float speedMin = 1;         // world units per second
    float speedMax = 3;
    float lifetime = 0.6f;      // seconds of game time
    float size = 0.15f;         // world units at birth; shrinks to nothing over the lifetime
    float drag = 2;             // per second: sparks slow down as they fly
    Color startColor{1, 0.8f, 0.3f, 1};
    Color endColor{1, 0.2f, 0.05f, 0};
    bool playOnStart = false;
    // Game time by default; "interface": a burst that plays out while the game is halted (the
    // level-up under the upgrade offer).
    TimeScale clock = TimeScale::Game;

    // A particle as it is now.
    struct Particle {
        Vec2 position;  // world
        float age = 0;  // seconds on the effect's clock
    };
    // The particles of one burst as they are now: all of one age, each gone `reach` times its
    // velocity at birth from where the burst was played.
    struct Flight {
        float age = 0;
        Vec2 origin;
        float reach = 0;
        std::span<const Vec2> velocities;
        Vec2 PositionOf(std::size_t i) const { return origin + velocities[i] * reach; }
    };

    void Play();
    // A burst of this effect's look played at `start` (on its clock) from `origin`, as it flies
    // at `now`; false once it has landed.
    bool FlightOf(Vec2 origin, double start, double now, std::span<const Vec2> velocities, Flight& out) const;
    // The sparks' velocities at birth of the burst that a copy played before its set-up flies
    // (an effect record's: effects.h).
    std::vector<Vec2> FirstBurstVelocities() const;
    // Calls `visit(const Flight&)` for each burst still in flight, in the order they were played.
    template <class Visit>
    void ForEachFlight(Visit&& visit) const;
    // Every particle in flight, burst by burst, in the order they were played.
    std::vector<Particle> Particles() const;
    int Alive() const;
    // Whether any particle is in flight: read from the effect alone, before its particles.
    bool InFlight() const { return clockOfPlay_ && AgeOf(newest_.start, Now()) < lifetime; }
    void Start() override;

private:
    struct Burst {
        Vec2 origin;                 // world: where the object stood at Play
        double start = 0;            // the effect's clock at Play
        std::uint32_t first = 0;     // its particles' velocities: velocities_[first, first + count)
        std::uint32_t count = 0;
    };
    double Now() const { return clockOfPlay_->Now(clock); }
    // A burst played inside a physics step counts from that step's time, which the frame's own
    // time may trail by a rounding. Inline: the draw walk asks it of every effect.
    static float AgeOf(double start, double now) { return static_cast<float>(std::max(now - start, 0.0)); }
    void DropLanded();
    void FillVelocities(std::uint32_t stream, Vec2* v) const;  // `count` of them
    static constexpr std::uint32_t kFirstLook = 7;

    const GameClock* clockOfPlay_ = nullptr;  // the engine's, set at the first Play
    // The newest burst is kept in the effect itself, the older ones still in flight beside it,
    // in the order they were played: most effects have one burst at a time (a copy played
    // once), which then takes no storage of its own and is drawn from the effect and its
    // particles alone. The clock runs forwards: once the newest has landed, all have.
    Burst newest_;
    std::vector<Burst, PoolAllocator<Burst>> older_;
    std::vector<Vec2, PoolAllocator<Vec2>> velocities_;  // at birth
    // Where it is in its own stream of numbers: the look of a burst never shifts the game's draws.
    std::uint32_t look_ = kFirstLook;
};

inline bool ParticleEffect::FlightOf(Vec2 origin, double start, double now, std::span<const Vec2> velocities,
                                     Flight& out) const {
    const float age = AgeOf(start, now);
    if (age >= lifetime) return false;
    // Slowed by the drag, a particle flies (1 - e^(-drag·age)) / drag times its first velocity.
    const float reach = drag != 0 ? (1 - Exp(-drag * age)) / drag : age;
    out = Flight{age, origin, reach, velocities};
    return true;
}

template <class Visit>
void ParticleEffect::ForEachFlight(Visit&& visit) const {
    if (!InFlight()) return;
    const double now = Now();
    const auto fly = [&](const Burst& b) {
        Flight f;
        if (FlightOf(b.origin, b.start, now, std::span<const Vec2>(velocities_).subspan(b.first, b.count), f)) visit(f);
    };
    for (const Burst& b : older_) fly(b);
    fly(newest_);
}

}  // namespace ember
