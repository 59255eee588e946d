#include "app/autopilot/steering.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ember {

namespace {

constexpr int kWays = 24;            // directions weighed at each look
constexpr float kLookAhead = 1.0f;   // world units: where a way would take the mage in a moment
constexpr float kHurt = 0.6f;        // a health bar below this much sends the mage for a potion
constexpr float kReach = 6.0f;       // about the wand's reach: enemies further off are closed in on
constexpr float kWarnedAfter = 1.6f; // seconds a warning is heeded after it goes: the arrow's flight
constexpr float kClear = 0.6f;       // how near the foot of a tree the mage's path may pass

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 Unit(Vec2 v) {
    const float l = v.Length();
    return l > 1e-6f ? v / l : Vec2();
}
Vec2 Left(Vec2 v) { return {-v.y, v.x}; }  // a quarter turn counter-clockwise

const std::array<Vec2, kWays>& Ways() {
    static const std::array<Vec2, kWays> ways = [] {
        std::array<Vec2, kWays> w;
        for (int i = 0; i < kWays; ++i) w[std::size_t(i)] = Rotate({1, 0}, 360.0f * float(i) / kWays);
        return w;
    }();
    return ways;
}

// How crowded a spot is: near enemies count most, a boss (and the ring it strikes) four times.
float Danger(const ScreenView& v, Vec2 p) {
    float d = 0;
    for (Vec2 e : v.enemies) d += 1 / std::max((p - e).LengthSquared(), 0.12f);
    for (Vec2 b : v.bosses) {
        const float r = std::max(Distance(p, b) - 1.2f, 0.35f);
        d += 4 / (r * r);
    }
    return d;
}

// Away from everything that chases, nearer ones pulling harder (by the cube of the distance,
// multiplied out: the maths library's pow differs from one build to the next).
Vec2 Threat(const ScreenView& v) {
    const auto cube = [&](Vec2 p) {
        const float d = std::max(Distance(v.mage, p), 0.3f);
        return d * d * d;
    };
    Vec2 t;
    for (Vec2 e : v.enemies) t += (v.mage - e) / cube(e);
    for (Vec2 b : v.bosses) t += (v.mage - b) * 4 / cube(b);
    return t;
}

// Ahead of an arrow in flight and near its line: where it is about to pass.
bool InArrowsWay(const ScreenView& v, Vec2 p) {
    for (const SeenArrow& a : v.arrows) {
        const Vec2 rel = p - a.at;
        const float along = Dot(rel, a.heading);
        if (along > -0.5f && (rel - a.heading * along).Length() < 1.0f) return true;
    }
    return false;
}

bool Blocked(const ScreenView& v, Vec2 way) {
    for (Vec2 o : v.obstacles) {
        const Vec2 rel = o - v.mage;
        const float along = Dot(rel, way);
        if (along < -0.1f || along > kLookAhead) continue;
        if ((rel - way * along).Length() < kClear) return true;
    }
    return false;
}

// A potion seen stays in mind until its place is on screen without it.
void RememberPotions(const ScreenView& v, SteerMemory& m) {
    const auto seen = [&](Vec2 p) {
        return std::any_of(v.potions.begin(), v.potions.end(), [&](Vec2 q) { return Distance(p, q) < 0.5f; });
    };
    std::erase_if(m.potions, [&](Vec2 p) { return v.visible.Overlaps({p, p}) && !seen(p); });
    for (Vec2 p : v.potions)
        if (std::none_of(m.potions.begin(), m.potions.end(), [&](Vec2 q) { return Distance(p, q) < 0.5f; }))
            m.potions.push_back(p);
}

const Vec2* Nearest(const std::vector<Vec2>& points, Vec2 from) {
    const auto it = std::min_element(points.begin(), points.end(), [&](Vec2 a, Vec2 b) {
        return (a - from).LengthSquared() < (b - from).LengthSquared();
    });
    return it == points.end() ? nullptr : &*it;
}

// A mage that has hardly moved while steered is against something: it turns the other way round.
void NoticeStuck(const ScreenView& v, SteerMemory& m, float seconds) {
    const float moved = Distance(v.mage, m.lastMage);
    m.lastMage = v.mage;
    m.unstickFor = std::max(m.unstickFor - seconds, 0.0f);
    m.stillFor = m.moving && seconds > 0 && moved < 0.5f * seconds ? m.stillFor + seconds : 0;
    if (m.stillFor < 0.3f) return;
    m.stillFor = 0;
    m.unstickFor = 0.6f;
    m.circling = -m.circling;
    m.unstickWay = Left(m.last) * m.circling;
}

}  // namespace

Vec2 Steer(const ScreenView& v, SteerMemory& m, float seconds) {
    if (!v.mageShown) return m.last;
    m.warnedFor = v.warning != ArrowSide::None ? kWarnedAfter : std::max(m.warnedFor - seconds, 0.0f);
    if (v.warning != ArrowSide::None) m.warned = v.warning;
    RememberPotions(v, m);
    NoticeStuck(v, m, seconds);

    const Vec2 around = Left(Unit(Threat(v))) * m.circling;
    const Vec2* enemy = Nearest(v.enemies, v.mage);
    const Vec2 closeIn = enemy && Distance(*enemy, v.mage) > kReach ? Unit(*enemy - v.mage) : Vec2();
    const Vec2* potion = v.health < kHurt ? Nearest(m.potions, v.mage) : nullptr;
    const Vec2 fetch = potion ? Unit(*potion - v.mage) * (0.6f + 2 * (kHurt - v.health)) : Vec2();
    const bool rowArrow = m.warned == ArrowSide::Left || m.warned == ArrowSide::Right;
    // With nothing in sight, nothing to fetch and no arrow coming, it stands and lets them come:
    // whatever trails behind off screen catches up and meets the wand.
    m.moving = !(v.enemies.empty() && v.bosses.empty() && v.arrows.empty() && !potion && m.warnedFor <= 0);
    if (!m.moving) return {};

    Vec2 best = m.last;
    float bestScore = -1e30f;
    for (Vec2 way : Ways()) {
        float s = -Danger(v, v.mage + way * kLookAhead);
        s += 0.15f * Dot(way, m.last) + 0.3f * Dot(way, around) + 0.35f * Dot(way, closeIn) + Dot(way, fetch);
        if (m.warnedFor > 0) s += 0.8f * (rowArrow ? std::fabs(way.y) - std::fabs(way.x) : std::fabs(way.x) - std::fabs(way.y));
        if (m.unstickFor > 0) s += Dot(way, m.unstickWay);
        if (Blocked(v, way)) s -= 3;
        if (InArrowsWay(v, v.mage + way * kLookAhead)) s -= 2;
        if (s > bestScore) bestScore = s, best = way;
    }
    m.last = best;
    return best;
}

}  // namespace ember
