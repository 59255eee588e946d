/*
 * Keeps bodies and colliders as slots in two stores and advances them a step at a time. Each body
 * heads a linked list of its colliders, through firstCollider and nextOnBody, ended by kNone.
 * Enabled colliders also stand in their layer's members_ list, where memberIndex gives each one's
 * place. Slots destroyed or switched off gather in ended_ until the next Step has made its
 * reports.
 */
#include "platform/physics/world.h"

#include <cmath>

namespace ember::physics {

// --- Bodies ---

BodyId World::CreateBody(const BodyDef& def) {
    return bodies_.Id(bodies_.Add(def));
}

void World::DestroyBody(BodyId id) {
    if (!IsValid(id)) return;
    std::uint32_t c = bodies_.firstCollider[id.index];
    while (c != kNone) {
        // The link is read before DestroyCollider takes c off the list and gives up its slot.
        const std::uint32_t next = colliders_.nextOnBody[c];
        DestroyCollider(colliders_.Id(c));
        c = next;
    }
    bodies_.Remove(id.index);
}

BodyKind World::Kind(BodyId id) const {
    return IsValid(id) ? bodies_.kind[id.index] : BodyKind::Dynamic;
}

Vec2 World::Position(BodyId id) const {
    return IsValid(id) ? bodies_.position[id.index] : Vec2{};
}

void World::SetPosition(BodyId id, Vec2 position) {
    if (!IsValid(id) || !IsFinite(position)) return;
    bodies_.position[id.index] = position;
    bodies_.moving[id.index] = 0;
    FollowBody(id.index);
}

Vec2 World::Velocity(BodyId id) const {
    return IsValid(id) ? bodies_.velocity[id.index] : Vec2{};
}

void World::SetVelocity(BodyId id, Vec2 velocity) {
    if (IsValid(id) && IsFinite(velocity)) bodies_.velocity[id.index] = velocity;
}

float World::Mass(BodyId id) const {
    return IsValid(id) ? bodies_.mass[id.index] : 0;
}

void World::SetMass(BodyId id, float mass) {
    if (IsValid(id) && mass > 0 && std::isfinite(mass)) bodies_.mass[id.index] = mass;
}

float World::Drag(BodyId id) const {
    return IsValid(id) ? bodies_.drag[id.index] : 0;
}

void World::SetDrag(BodyId id, float drag) {
    // A negative drag is stored as 0, while NaN or infinity leaves the old value in place.
    if (IsValid(id) && std::isfinite(drag)) bodies_.drag[id.index] = drag > 0 ? drag : 0;
}

void World::AddForce(BodyId id, Vec2 force) {
    if (IsValid(id) && IsFinite(force)) bodies_.force[id.index] += force;
}

void World::MovePosition(BodyId id, Vec2 target) {
    if (!IsValid(id) || !IsFinite(target)) return;
    bodies_.target[id.index] = target;
    bodies_.moving[id.index] = 1;
}

void World::FollowBody(std::uint32_t body) {
    const Vec2 p = bodies_.position[body];
    for (std::uint32_t c = bodies_.firstCollider[body]; c != kNone; c = colliders_.nextOnBody[c]) {
        // Worked out afresh from the offset instead of adding the move, so rounding errors do not
        // pile up: a body at (2, 1) and an offset of (0, 0.5) give (2, 1.5).
        colliders_.centre[c] = p + colliders_.offset[c];
    }
}

// --- Colliders ---

ColliderId World::CreateCollider(const ColliderDef& def) {
    if (!LayerTable::IsLayer(def.layer)) return {};
    const bool riding = def.body != BodyId{};
    // A stale body id is refused; only the empty id asks for a free-standing collider.
    if (riding && !IsValid(def.body)) return {};
    const std::uint32_t slot = colliders_.Add(def, riding ? def.body.index : kNone);
    if (riding) Attach(slot, def.body.index);
    const ColliderId id = colliders_.Id(slot);
    SetEnabled(id, def.enabled);
    return id;
}

void World::DestroyCollider(ColliderId id) {
    if (!IsValid(id)) return;
    const std::uint32_t slot = id.index;
    // A switched-off collider has already left its layer's list. Leave and Detach read the slot's
    // layer, place and body, so both come before Remove.
    if (colliders_.enabled[slot]) Leave(slot);
    if (colliders_.body[slot] != kNone) Detach(slot);
    ended_.push_back(slot);
    colliders_.Remove(slot);
}

void World::SetEnabled(ColliderId id, bool enabled) {
    // Acting only on a change keeps Join and Leave paired: a second Join would list the slot
    // twice.
    if (!IsValid(id) || colliders_.enabled[id.index] == enabled) return;
    const std::uint32_t slot = id.index;
    colliders_.enabled[slot] = enabled;
    if (enabled) {
        Join(slot);
    } else {
        Leave(slot);
        ended_.push_back(slot);  // its contacts are over; back on, it enters anew
    }
}

void World::Attach(std::uint32_t collider, std::uint32_t body) {
    colliders_.nextOnBody[collider] = bodies_.firstCollider[body];
    bodies_.firstCollider[body] = collider;
    colliders_.centre[collider] = bodies_.position[body] + colliders_.offset[collider];
}

void World::Detach(std::uint32_t collider) {
    // The pointer is to the field that names the collider, so the head needs no case of its own.
    // In the list 7, 4, 2, detaching 4 stops at nextOnBody[7] and sets it to 2. The collider must
    // be on the list, or the walk runs past its end.
    std::uint32_t* link = &bodies_.firstCollider[colliders_.body[collider]];
    while (*link != collider) link = &colliders_.nextOnBody[*link];
    *link = colliders_.nextOnBody[collider];
}

void World::Join(std::uint32_t collider) {
    const int layer = colliders_.layer[collider];
    colliders_.memberIndex[collider] = static_cast<std::uint32_t>(members_[layer].size());
    members_[layer].push_back(collider);
    if (colliders_.trigger[collider]) ++triggers_[layer];
}

void World::Leave(std::uint32_t collider) {
    const int layer = colliders_.layer[collider];
    std::vector<std::uint32_t>& members = members_[layer];
    const std::uint32_t place = colliders_.memberIndex[collider];
    // The last member fills the gap, so leaving takes constant time but does not keep the order:
    // when 5 leaves {5, 8, 9}, the list becomes {9, 8} and memberIndex[9] becomes 0. A collider in
    // last place just overwrites itself before the pop.
    members[place] = members.back();
    colliders_.memberIndex[members[place]] = place;
    members.pop_back();
    if (colliders_.trigger[collider]) --triggers_[layer];
}

BodyId World::Body(ColliderId id) const {
    if (!IsValid(id) || colliders_.body[id.index] == kNone) return {};
    return bodies_.Id(colliders_.body[id.index]);
}

int World::Layer(ColliderId id) const {
    // Layer 0 is also a real layer, so a 0 does not prove the id dead.
    return IsValid(id) ? colliders_.layer[id.index] : 0;
}

bool World::IsTrigger(ColliderId id) const {
    return IsValid(id) && colliders_.trigger[id.index];
}

void World::SetUserData(ColliderId id, std::uint64_t value) {
    if (IsValid(id)) colliders_.userData[id.index] = value;
}

Shape World::GetShape(ColliderId id) const {
    return IsValid(id) ? colliders_.shape[id.index] : Shape{};
}

void World::SetShape(ColliderId id, const Shape& shape) {
    if (IsValid(id)) colliders_.SetShape(id.index, shape);
}

float World::Radius(ColliderId id) const {
    const bool circle = IsValid(id) && colliders_.shape[id.index].kind == ShapeKind::Circle;
    return circle ? colliders_.shape[id.index].radius : 0;
}

void World::SetRadius(ColliderId id, float radius) {
    if (!IsValid(id) || !(radius >= 0) || !std::isfinite(radius)) return;
    Shape s = colliders_.shape[id.index];
    if (s.kind != ShapeKind::Circle) return;
    s.radius = radius;
    colliders_.SetShape(id.index, s);
}

Vec2 World::HalfExtents(ColliderId id) const {
    const bool box = IsValid(id) && colliders_.shape[id.index].kind == ShapeKind::Box;
    return box ? colliders_.shape[id.index].halfExtents : Vec2{};
}

void World::SetHalfExtents(ColliderId id, Vec2 halfExtents) {
    if (!IsValid(id) || !IsFinite(halfExtents) || halfExtents.x < 0 || halfExtents.y < 0) return;
    Shape s = colliders_.shape[id.index];
    if (s.kind != ShapeKind::Box) return;
    s.halfExtents = halfExtents;
    colliders_.SetShape(id.index, s);
}

void World::SetRotation(ColliderId id, float degrees) {
    if (!IsValid(id) || !std::isfinite(degrees)) return;
    const Shape s = colliders_.shape[id.index];
    // The box is rebuilt from its half extents, so the angle is absolute: setting 90 twice leaves
    // it at 90.
    if (s.kind == ShapeKind::Box) colliders_.SetShape(id.index, Shape::Box(s.halfExtents, degrees));
}

Vec2 World::Centre(ColliderId id) const {
    return IsValid(id) ? colliders_.centre[id.index] : Vec2{};
}

Vec2 World::Offset(ColliderId id) const {
    return IsValid(id) ? colliders_.offset[id.index] : Vec2{};
}

void World::SetOffset(ColliderId id, Vec2 offset) {
    if (!IsValid(id) || !IsFinite(offset)) return;
    const std::uint32_t body = colliders_.body[id.index];
    // A free-standing collider's pose is written to both centre and offset, so the offset is not
    // changed alone.
    if (body == kNone) return;
    colliders_.offset[id.index] = offset;
    colliders_.centre[id.index] = bodies_.position[body] + offset;
}

void World::SetColliderPose(ColliderId id, Vec2 position, float rotationDegrees) {
    // Checked here as well because SetRotation would turn a riding box too.
    if (!IsValid(id) || colliders_.body[id.index] != kNone) return;
    SetColliderPose(id, position);
    SetRotation(id, rotationDegrees);
}

// --- Stepping ---

void World::Step(float dt, std::vector<ContactEvent>& out) {
    out.clear();
    // Advanced before any work, so grids stamped in an earlier step count as out of date.
    ++step_;
    if (dt > 0) MoveBodies(dt);
    ReportContacts(out);
    // Cleared only after the reports; what the caller ends while reading them waits here for the
    // next step.
    ended_.clear();
}

}  // namespace ember::physics
