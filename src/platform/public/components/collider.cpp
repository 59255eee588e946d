#include "platform/public/components/collider.h"

#include "platform/physics/physics_scene.h"
#include "platform/public/components/body.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"

namespace ember {

EMBER_REFLECT(Collider) { ReflectShared(type); }

EMBER_REFLECT(CircleCollider) {
    ReflectShared(type);
    type.Field("radius", &CircleCollider::radius).Method("SetRadius", &CircleCollider::SetRadius);
}

EMBER_REFLECT(BoxCollider) {
    ReflectShared(type);
    type.Field("size", &BoxCollider::size);
}

static physics::World& WorldOf(const Component& c) { return c.GetScene().Physics().World(); }

void Collider::Start() {
    PhysicsScene& physics = GetScene().Physics();
    physics::ColliderDef def;
    def.shape = MakeShape();
    def.trigger = trigger;
    def.layer = physics.LayerOf(layer);
    // The world's collider lives from here to OnRemove, no longer than this component: its
    // reports can name the component itself.
    def.userData = reinterpret_cast<std::uintptr_t>(this);
    if (Body* b = GetObject().Find<Body>()) {
        b->Ensure();
        def.body = b->PhysicsId();
        // Turned with the object, as its outline and a collider that follows its object are:
        // an arrow loosed sideways carries its area where its picture flies.
        def.offset = Rotate(offset, GetObject().Rotation());
        riding_ = true;
    } else {
        def.offset = GetObject().Position() + offset;
    }
    collider_ = WorldOf(*this).CreateCollider(def);
    if (!riding_) physics.Add(*this);
}

void Collider::OnEnable() { WorldOf(*this).SetEnabled(collider_, true); }

void Collider::OnDisable() { WorldOf(*this).SetEnabled(collider_, false); }

void Collider::OnRemove() {
    if (!Started()) return;
    if (!riding_) GetScene().Physics().Forget(*this);
    WorldOf(*this).DestroyCollider(collider_);
}

void Collider::Check(std::vector<std::string>& problems) const {
    if (GetScene().Physics().LayerOf(layer) < 0)
        problems.push_back(Type().name + ".layer: no layer \"" + layer + "\" in the scene's \"layers\"");
}

void Collider::FollowObject() {
    const Object::Pose pose = GetObject().WorldPose();
    WorldOf(*this).SetColliderPose(collider_, pose.position + Rotate(offset, pose.rotation), pose.rotation);
}

Vec2 Collider::Centre() const { return WorldOf(*this).Centre(collider_); }

void Collider::Reshape() {
    if (Started()) WorldOf(*this).SetShape(collider_, MakeShape());
}

void CircleCollider::SetRadius(float r) {
    radius = r;
    Reshape();
}

physics::Shape BoxCollider::MakeShape() const {
    return physics::Shape::Box(size * 0.5f, GetObject().Rotation());
}

}  // namespace ember
