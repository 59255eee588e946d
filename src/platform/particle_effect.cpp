#include "platform/particle_effect.h"

#include <cmath>
#include <numbers>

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
    std::uniform_real_distribution<float> angle(0, 2 * std::numbers::pi_v<float>);
    std::uniform_real_distribution<float> speed(speedMin, speedMax > speedMin ? speedMax : speedMin);
    const Vec2 at = GetObject().Position();
    particles_.reserve(particles_.size() + static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        const float a = angle(look_);
        const float s = speed(look_);
        particles_.push_back({at, {std::cos(a) * s, std::sin(a) * s}, 0});
    }
}

void ParticleEffect::Start() {
    look_.seed(static_cast<unsigned>(Id().generation));
    if (playOnStart) Play();
}

void ParticleEffect::Update() {
    const float dt = clock == TimeScale::Interface ? InterfaceFrameTime() : FrameTime();
    const float slow = std::exp(-drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
        p.velocity = p.velocity * slow;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
}

}  // namespace ember
