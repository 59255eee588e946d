// A rigid body: velocity, mass, linear drag, a force that acts for one physics step, and a move
// to a position during the step. The object follows its body after every physics step; a
// position written by code moves the body there.
#pragma once

#include "platform/public/components/physics_ids.h"
#include "platform/public/data/enum_names.h"
#include "platform/public/objects/component.h"

namespace ember {

enum class BodyKind {
    Dynamic,    // "dynamic": forces, drag, pushed out of solids
    Kinematic,  // "kinematic": moved by its velocity and by code only
};

template <>
struct EnumNames<BodyKind> {
    static constexpr const char* kNames[] = {"dynamic", "kinematic"};
};

class Body : public Component {
    EMBER_COMPONENT(Body)
    BodyKind kind = BodyKind::Dynamic;
    float mass = 1;
    float drag = 0;  // per second: the speed falls as e^(−drag·t)
    Vec2 velocity;   // the starting velocity, world units per second

    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    // The velocity gains force × step / mass during the next physics step.
    void AddForce(Vec2 force);
    // Travels to `target` during the next physics step (it is not a teleport).
    void MovePosition(Vec2 target);
    Vec2 Position() const;

    physics::BodyId PhysicsId() const { return body_; }
    // Makes the world's body now if it is not made yet (a collider on the object needs it).
    void Ensure();

    void Start() override;
    void OnRemove() override;
    void OnValidate() override;

    // The physics step's bookkeeping (PhysicsScene).
    void PushPosition();  // a position written by code since the last step moves the body
    void PullPosition();  // the object follows the body

private:
    friend class PhysicsScene;
    bool Made() const;
    physics::BodyId body_;
    std::uint32_t physicsPlace_ = kNoPlace;
    Vec2 synced_;  // the object's position after the last step
};

}  // namespace ember
