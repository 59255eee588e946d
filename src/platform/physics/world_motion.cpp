// Steps 1 and 2 of a physics step: bodies move, and solids push dynamic bodies out.
#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/physics/world.h"

namespace ember::physics {

namespace {

// A blocked body travels in pieces no longer than half its thinnest solid outline, so that it
// never passes a solid in one piece: it is always pushed back out on the side it came from.
constexpr float kPieceOfThinnest = 0.5f;
constexpr int kMostPieces = 64;
// Push-out passes per piece: a body wedged between two trees needs more than one.
constexpr int kPushPasses = 4;

// A piece that makes good less than this share of its length along its way is stopped head-on.
constexpr float kHeadOn = 0.05f;
// A piece shorter than this (world units) is no way at all, a body all but stopped: it is not
// slid, since a length this small squares to nothing and its way cannot be worked out from it.
constexpr float kShortestPiece = 1e-6f;

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
Vec2 Left(Vec2 v) {
    return {-v.y, v.x};
}

}  // namespace

void World::MoveBodies(float dt) {
    blocked_.clear();
    blockedTravel_.clear();
    const auto count = static_cast<std::uint32_t>(bodies_.live.size());
    for (std::uint32_t b = 0; b < count; ++b) {
        if (!bodies_.live[b]) continue;
        const Vec2 travel = Travel(b, dt);
        if (IsBlocked(b)) {
            blocked_.push_back(b);
            blockedTravel_.push_back(travel);
            continue;
        }
        bodies_.position[b] += travel;
        FollowBody(b);
    }
    // After every free body has moved, so that solids riding on bodies are where they end.
    for (std::size_t i = 0; i < blocked_.size(); ++i) Sweep(blocked_[i], blockedTravel_[i]);
}

// The velocity change of the step, and the way the body covers in it.
Vec2 World::Travel(std::uint32_t b, float dt) {
    Vec2& v = bodies_.velocity[b];
    Vec2 travel = v * dt;
    if (bodies_.kind[b] == BodyKind::Dynamic) {
        v += bodies_.force[b] * (dt / bodies_.mass[b]);
        const float k = bodies_.drag[b];
        travel = v * dt;
        if (k > 0) {
            // Exact over the step, whatever its length: v(t) = v0 e^(-kt), so the body covers
            // v0 (1 - e^(-k dt)) / k.
            travel = v * (-ExpMinusOne(-k * dt) / k);
            v = v * Exp(-k * dt);
        }
    }
    bodies_.force[b] = {};
    if (bodies_.moving[b]) {
        bodies_.moving[b] = 0;
        return bodies_.target[b] - bodies_.position[b];
    }
    return travel;
}

bool World::IsBlocked(std::uint32_t b) const {
    if (bodies_.kind[b] != BodyKind::Dynamic) return false;
    for (std::uint32_t c = bodies_.firstCollider[b]; c != kNone; c = colliders_.nextOnBody[c]) {
        const bool solid = colliders_.enabled[c] && !colliders_.trigger[c];
        if (solid && table_.BlockersOf(colliders_.layer[c]) != 0) return true;
    }
    return false;
}

void World::Sweep(std::uint32_t b, Vec2 travel) {
    const float piece = kPieceOfThinnest * SmallestSolid(b);
    const float length = travel.Length();
    int pieces = 1;
    if (piece > 0 && length > piece) {
        pieces = static_cast<int>(std::min(std::ceil(length / piece), float{kMostPieces}));
    }
    const Vec2 each = travel / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i) Slide(b, each);
    // Its colliders moved after their layers' grids may have been built: build those again
    // for the reports.
    for (std::uint32_t c = bodies_.firstCollider[b]; c != kNone; c = colliders_.nextOnBody[c]) {
        gridStep_[colliders_.layer[c]] = 0;
    }
}

// One piece of a blocked body's way. Where solids push it back, it keeps its pace along them:
// the part of the piece they leave is stretched to the piece's whole length. A body pressed
// head-on (a log's end, the notch between two trees) goes round by a side, the one it stands
// off the solid's middle towards, and keeps to that side while they stop it, so that it does
// not rock back into the notch it is leaving; a side that is shut as well is given up for the
// other, and the side is forgotten once a piece goes free.
void World::Slide(std::uint32_t b, Vec2 piece) {
    const Vec2 from = bodies_.position[b];
    const float length = piece.Length();
    Vec2 away;
    bodies_.position[b] += piece;
    FollowBody(b);
    if (!PushOutOfSolids(b, away)) {
        bodies_.roundSide[b] = 0;
        return;
    }
    if (length < kShortestPiece) return;
    const Vec2 left = Left(piece) / length;
    const Vec2 moved = bodies_.position[b] - from;
    std::int8_t& side = bodies_.roundSide[b];
    const float sideways = Dot(moved, left);
    const bool headOn = Dot(moved, piece) < kHeadOn * length * length;
    Vec2 way;
    if (headOn || (side != 0 && sideways * float(side) < 0)) {
        if (side == 0) side = Dot(away, left) < 0 ? -1 : 1;
        way = left * float(side);
    } else {
        way = moved / moved.Length();
    }
    bodies_.position[b] = from + way * length;
    FollowBody(b);
    PushOutOfSolids(b, away);
    // A side that is shut too (a pocket, a gap narrower than the body) is left for the other.
    if (Dot(bodies_.position[b] - from, way) < kHeadOn * length) side = std::int8_t(-side);
}

float World::SmallestSolid(std::uint32_t b) const {
    float smallest = INFINITY;
    for (std::uint32_t c = bodies_.firstCollider[b]; c != kNone; c = colliders_.nextOnBody[c]) {
        if (!colliders_.enabled[c] || colliders_.trigger[c]) continue;
        const Shape& s = colliders_.shape[c];
        const float size =
            s.kind == ShapeKind::Circle ? s.radius : std::min(s.halfExtents.x, s.halfExtents.y);
        smallest = std::min(smallest, size);
    }
    return smallest;
}

// Moves the body out of every solid that blocks one of its solid colliders, and takes away the
// part of its velocity that points into them (it slides along a tree instead of pressing on).
bool World::PushOutOfSolids(std::uint32_t b, Vec2& away) {
    bool pushed = false;
    float deepest = 0;
    for (int pass = 0; pass < kPushPasses; ++pass) {
        bool moved = false;
        for (std::uint32_t c = bodies_.firstCollider[b]; c != kNone; c = colliders_.nextOnBody[c]) {
            if (!colliders_.enabled[c] || colliders_.trigger[c]) continue;
            const auto pushOut = [&](const LayerGrid::Entry& e) {
                if (e.IsTrigger() || colliders_.body[e.Slot()] == b) return;
                const std::optional<Vec2> out =
                    PushOut(colliders_.shape[c], colliders_.centre[c], colliders_.shape[e.Slot()], e.centre);
                if (!out || out->LengthSquared() == 0) return;
                if (out->LengthSquared() > deepest) {
                    deepest = out->LengthSquared();
                    away = colliders_.centre[c] - e.centre;
                }
                bodies_.position[b] += *out;
                FollowBody(b);
                const Vec2 normal = *out / out->Length();
                const float into = Dot(bodies_.velocity[b], normal);
                if (into < 0) bodies_.velocity[b] -= normal * into;
                moved = true;
            };
            for (std::uint32_t layers = table_.BlockersOf(colliders_.layer[c]); layers != 0;
                 layers &= layers - 1) {
                Grid(std::countr_zero(layers))
                    .ForEachNear(colliders_.centre[c], colliders_.reach[c], pushOut);
            }
        }
        if (!moved) return pushed;
        pushed = true;
    }
    return pushed;
}

}  // namespace ember::physics
