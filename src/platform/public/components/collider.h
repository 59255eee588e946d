// Colliders: circles and boxes, solid or trigger, each on a named collision layer. A trigger
// area tells every component on its object about the colliders that come in (OnTriggerEnter,
// once per entry) and stay in (OnTriggerStay, every physics step), as the scene's layer table
// asks. A collider rides the body of its own object, or else follows its object every step.
#pragma once

#include <string>

#include "platform/public/components/physics_ids.h"
#include "platform/public/components/shape.h"
#include "platform/public/objects/component.h"

namespace ember {

class Body;

class Collider : public Component {
    EMBER_COMPONENT(Collider)
    bool trigger = false;
    std::string layer = "Default";
    Vec2 offset;  // from the object's position

    physics::ColliderId PhysicsId() const { return collider_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemove() override;
    void Check(std::vector<std::string>& problems) const override;

    // Places a collider that rides no body where its object is now (PhysicsScene, each step).
    void FollowObject();
    // The middle of its shape in the world, where the last step found what it overlaps.
    Vec2 Centre() const;

    // The fields every kind of collider shares, for the kinds' own reflection lists.
    template <class T>
    static void ReflectShared(TypeBuilder<T>& type) {
        type.Field("trigger", static_cast<bool T::*>(&Collider::trigger))
            .Field("layer", static_cast<std::string T::*>(&Collider::layer))
            .Field("offset", static_cast<Vec2 T::*>(&Collider::offset));
    }

protected:
    virtual physics::Shape MakeShape() const { return physics::Shape::Circle(0.5f); }
    void Reshape();

private:
    friend class PhysicsScene;
    physics::ColliderId collider_;
    std::uint32_t physicsPlace_ = kNoPlace;
    bool riding_ = false;
};

class CircleCollider : public Collider {
    EMBER_COMPONENT(CircleCollider)
    // World units; a change (a charged fireball's circle grows on impact) shows at the next step.
    float radius = 0.5f;

    void SetRadius(float r);
    void OnValidate() override { Reshape(); }

protected:
    physics::Shape MakeShape() const override { return physics::Shape::Circle(radius); }
};

class BoxCollider : public Collider {
    EMBER_COMPONENT(BoxCollider)
    Vec2 size{1, 1};  // world units, before the object's rotation

    void OnValidate() override { Reshape(); }

protected:
    physics::Shape MakeShape() const override;
};

}  // namespace ember
