// A particle burst: sparks of a fireball's impact, the glow of a level-up, the dust at the end
// of the intro glide. Played by the game; simulated here, drawn by the renderer.
#pragma once

#include <random>
#include <vector>

#include "platform/component.h"
#include "platform/game_clock.h"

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

    struct Particle {
        Vec2 position;  // world
        Vec2 velocity;
        float age = 0;
    };
    using ParticleList = std::vector<Particle, PoolAllocator<Particle>>;

    void Play();
    const ParticleList& Particles() const { return particles_; }
    int Alive() const { return static_cast<int>(particles_.size()); }

    void Start() override;
    void Update() override;

private:
    ParticleList particles_;
    std::minstd_rand look_{7};  // its own numbers: the look of a burst never shifts the game's draws
};

}  // namespace ember
