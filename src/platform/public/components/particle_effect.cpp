#include "platform/public/components/particle_effect.h"

#include <algorithm>
#include <numbers>

#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"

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

namespace {

// The effect's numbers: the n-th of a stream is Scatter(stream + n), so that the particles of a
// burst are drawn each on its own, not one after another.
std::uint32_t Scatter(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Which way a spark flies: `turn` of 2^24 parts of a full turn, each part as likely. Worked out
// to within a few parts in ten million of the unit length, without a library call per spark: the
// turn is split into its quarter and what is left, at most an eighth either way, whose sine and
// cosine short series give.
Vec2 DirectionOf(std::uint32_t turn) {
    constexpr std::uint32_t kQuarter = 1U << 22;
    const std::uint32_t shifted = turn + kQuarter / 2;
    const std::uint32_t quarter = (shifted >> 22) & 3;
    const float r = (static_cast<float>(shifted & (kQuarter - 1)) / kQuarter - 0.5f) * (std::numbers::pi_v<float> / 2);
    const float r2 = r * r;
    const float sine = r * (1 + r2 * (-1.0f / 6 + r2 * (1.0f / 120 + r2 * (-1.0f / 5040))));
    const float cosine = 1 + r2 * (-0.5f + r2 * (1.0f / 24 + r2 * (-1.0f / 720 + r2 * (1.0f / 40320))));
    const float x = quarter & 1 ? -sine : cosine;
    const float y = quarter & 1 ? cosine : sine;
    return quarter & 2 ? Vec2{-x, -y} : Vec2{x, y};
}

}  // namespace

void ParticleEffect::Play() {
    const bool played = clockOfPlay_ != nullptr;
    clockOfPlay_ = &GetEngine().Clock();
    if (played) DropLanded();
    const std::uint32_t n = static_cast<std::uint32_t>(count > 0 ? count : 0);
    const std::size_t first = velocities_.size();
    newest_ = {GetObject().Position(), Now(), static_cast<std::uint32_t>(first), n};
    velocities_.resize(first + n);
    FillVelocities(look_, velocities_.data() + first);
    look_ += 2 * n;
}

std::vector<Vec2> ParticleEffect::FirstBurstVelocities() const {
    std::vector<Vec2> v(static_cast<std::size_t>(count > 0 ? count : 0));
    FillVelocities(kFirstLook, v.data());
    return v;
}

void ParticleEffect::FillVelocities(std::uint32_t stream, Vec2* v) const {
    const float slowest = speedMin, range = speedMax > speedMin ? speedMax - speedMin : 0;
    const std::uint32_t n = static_cast<std::uint32_t>(count > 0 ? count : 0);
    constexpr float kPart = 1.0f / (1U << 24);  // of the top 24 bits of a number
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t way = Scatter(stream + 2 * i) >> 8;
        const float speed = slowest + range * static_cast<float>(Scatter(stream + 2 * i + 1) >> 8) * kPart;
        v[i] = DirectionOf(way) * speed;
    }
}

void ParticleEffect::Start() {
    look_ = Scatter(static_cast<std::uint32_t>(Id().generation));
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
// again keeps only those in flight; the newest, if still in flight, joins the older ones.
void ParticleEffect::DropLanded() {
    const double now = Now();
    std::uint32_t kept = 0;
    auto out = older_.begin();
    const auto keep = [&](const Burst& b) {
        if (kept != b.first) std::copy_n(velocities_.begin() + b.first, b.count, velocities_.begin() + kept);
        const Burst moved{b.origin, b.start, kept, b.count};
        kept += b.count;
        return moved;
    };
    for (const Burst& b : older_)
        if (AgeOf(b.start, now) < lifetime) *out++ = keep(b);
    older_.erase(out, older_.end());
    if (AgeOf(newest_.start, now) < lifetime) older_.push_back(keep(newest_));
    velocities_.resize(kept);
}

}  // namespace ember
