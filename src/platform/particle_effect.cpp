/*
 * Keeps each burst as an origin, a start time and a run of starting velocities, the runs lying end
 * to end in one shared array. Play drops landed bursts before appending a new one, while Particles
 * and Alive build their answers from the flights on each call. Runs must stay in burst order,
 * because DropLanded closes gaps by moving them down.
 */
#include "platform/particle_effect.h"

#include <algorithm>
#include <numbers>

#include "platform/engine.h"
#include "platform/object.h"

namespace ember {

EMBER_REFLECT(ParticleEffect) {
    type.Field("count", &ParticleEffect::count)
        .Field("speedMin", &ParticleEffect::speedMin)
        .Field("speedMax", &ParticleEffect::speedMax)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("size", &ParticleEffect::size)
        .Field("drag", &ParticleEffect::drag)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("endColor", &ParticleEffect::endColor)
        .Field("playOnStart", &ParticleEffect::playOnStart)
        .Field("clock", &ParticleEffect::clock)
        .Method("Play", &ParticleEffect::Play)
        .Drawn();
}

void ParticleEffect::Play() {
    clockOfPlay_ = &GetEngine().Clock();
    DropLanded();
    std::uniform_real_distribution<float> angle(0, 2 * std::numbers::pi_v<float>);
    // The distribution needs a low end no higher than its high end, so speedMin 3 with speedMax 1
    // becomes 3 to 3.
    std::uniform_real_distribution<float> speed(speedMin, speedMax > speedMin ? speedMax : speedMin);
    const std::uint32_t n = static_cast<std::uint32_t>(count > 0 ? count : 0);
    lastStart_ = Now();
    // Stored before the velocities are appended, so the array's present size is the index of this
    // burst's first one.
    bursts_.push_back({GetObject().Position(), lastStart_, static_cast<std::uint32_t>(velocities_.size()), n});
    velocities_.reserve(velocities_.size() + n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const float a = angle(look_);
        const float s = speed(look_);
        velocities_.push_back({std::cos(a) * s, std::sin(a) * s});
    }
}

void ParticleEffect::Start() {
    // Seeded before the first burst, so equal generations draw the same angles and speeds.
    look_.seed(static_cast<unsigned>(Id().generation));
    if (playOnStart) Play();
}

std::vector<ParticleEffect::Particle> ParticleEffect::Particles() const {
    std::vector<Particle> out;
    ForEachFlight([&](const Flight& f) {
        for (std::size_t i = 0; i < f.velocities.size(); ++i) out.push_back({f.PositionOf(i), f.age});
    });
    return out;
}

int ParticleEffect::Alive() const {
    int n = 0;
    ForEachFlight([&](const Flight& f) { n += static_cast<int>(f.velocities.size()); });
    return n;
}

// The bursts that have landed go before a new one is played, so an effect played again and
// again keeps only those in flight.
void ParticleEffect::DropLanded() {
    const double now = Now();
    std::uint32_t kept = 0;
    auto out = bursts_.begin();
    for (const Burst& b : bursts_) {
        if (AgeOf(b.start, now) >= lifetime) continue;
        // With two bursts of 16 and the first landed, the second moves from 16 to 0. kept never
        // exceeds b.first, so a forward copy reads each velocity before overwriting it.
        if (kept != b.first) std::copy_n(velocities_.begin() + b.first, b.count, velocities_.begin() + kept);
        *out++ = {b.origin, b.start, kept, b.count};
        kept += b.count;
    }
    bursts_.erase(out, bursts_.end());
    velocities_.resize(kept);
}

}  // namespace ember
