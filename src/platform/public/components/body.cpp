/*
 * Ties the component to a body in the physics world, which holds the live position and velocity
 * once it exists. Ensure makes that body from the fields, at Start or earlier when a collider
 * asks. PushPosition hands the world a position written by code, PullPosition brings the body's
 * position back to the object, and synced_ is what tells the two apart.
 */
#include "platform/public/components/body.h"

#include "platform/physics/physics_scene.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"

namespace ember {

EMBER_REFLECT(Body) {
    type.Field("kind", &Body::kind)
        .Field("mass", &Body::mass)
        .Field("drag", &Body::drag)
        .Field("velocity", &Body::velocity);
}

static physics::World& WorldOf(const Component& c) { return c.GetScene().Physics().World(); }

void Body::Start() { Ensure(); }

void Body::Ensure() {
    if (WorldOf(*this).IsValid(body_)) return;
    physics::BodyDef def;
    def.kind = kind == BodyKind::Kinematic ? physics::BodyKind::Kinematic : physics::BodyKind::Dynamic;
    // synced_ begins as the position given to the new body, so PushPosition sees a move only if
    // the object is moved afterwards.
    def.position = synced_ = GetObject().Position();
    def.velocity = velocity;
    def.mass = mass;
    def.drag = drag;
    body_ = WorldOf(*this).CreateBody(def);
    GetScene().Physics().Add(*this);
}

void Body::OnRemove() {
    if (!WorldOf(*this).IsValid(body_)) return;
    GetScene().Physics().Forget(*this);
    WorldOf(*this).DestroyBody(body_);
}

// Only mass and drag reach a body already made; kind and the velocity field are read once, in
// Ensure.
void Body::OnValidate() {
    if (!Made()) return;
    physics::World& w = WorldOf(*this);
    w.SetMass(body_, mass);
    w.SetDrag(body_, drag);
}

bool Body::Made() const { return WorldOf(*this).IsValid(body_); }

Vec2 Body::Velocity() const { return Made() ? WorldOf(*this).Velocity(body_) : velocity; }

// Before the body exists the value waits in the field, where Ensure picks it up as the starting
// velocity.
void Body::SetVelocity(Vec2 v) {
    if (Made()) WorldOf(*this).SetVelocity(body_, v);
    else velocity = v;
}

void Body::AddForce(Vec2 force) { WorldOf(*this).AddForce(body_, force); }
void Body::MovePosition(Vec2 target) { WorldOf(*this).MovePosition(body_, target); }
Vec2 Body::Position() const { return Made() ? WorldOf(*this).Position(body_) : GetObject().Position(); }

void Body::PushPosition() {
    const Vec2 now = GetObject().Position();
    if (now != synced_) WorldOf(*this).SetPosition(body_, now);
}

void Body::PullPosition() {
    synced_ = WorldOf(*this).Position(body_);
    GetObject().SetPosition(synced_);
    synced_ = GetObject().Position();  // as the object holds it, so that rounding is no "move"
}

}  // namespace ember
