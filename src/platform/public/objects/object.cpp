/*
 * Keeps an object's place in the scene tree and what follows from it. Poses are stored relative to
 * a frame, the parent's or a placement component's, and worked out on each reading, while activity
 * is cached per object and pushed down the tree when a switch or a parent changes.
 */
#include "platform/public/objects/object.h"

#include "platform/public/objects/scene.h"

namespace ember {

std::string Object::Path() const {
    if (!parent_) return Name();
    return parent_->Path() + "/" + Name();
}

void Object::SetTag(SceneTag t) {
    // Leaves while tag_ still holds the old tag; TagChanged then finds the new one.
    scene_->tags_.Leave(*this);
    tag_ = t;
    scene_->TagChanged(*this);
}

Object* Object::FindChild(std::string_view name) const {
    for (Object* c : children_)
        if (c->Name() == name) return c;
    return nullptr;
}

Component* Object::FindComponent(const TypeInfo& type) const {
    for (const ObjectPart& p : components_)
        if (p.type == &type || type.matches(*p.component)) return p.component;
    return nullptr;
}

// Placement and type are read before the move, which empties c.
void Object::Attach(std::unique_ptr<Component> c) {
    if (ObjectPlacement* p = c->Placement()) placement_ = p;
    const TypeInfo& type = c->Type();
    components_.Add(std::move(c), type);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(!parent_ || parent_->activeInHierarchy_, true);
}

// An object is notified before its children. A child switched on under a switched-off parent stays
// inactive until the parent comes on.
void Object::RefreshActive(bool parentActive, bool notify) {
    const bool now = !template_ && activeSelf_ && parentActive;
    const bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed && notify) scene_->ObjectActivityChanged(*this, now);
    for (Object* c : children_) c->RefreshActive(now, notify);
}

void Object::SetParent(Object* parent) {
    if (parent == parent_ || parent == this) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return;  // a parent cannot go under its own child
    // Read while parent_ is still the old one, then written back below against the new frame, so
    // the object stays where it was.
    const Vec2 world = Position();
    const float worldRotation = Rotation();
    const auto drawn = std::int64_t(drawn_);
    // The old parent gives up the drawn count and the list entry while parent_ still names it; a
    // root with something drawn is held in drawnRoots_ instead.
    if (drawn > 0 && parent_) scene_->AddDrawn(*parent_, -drawn);
    if (drawn > 0 && !parent_) scene_->drawnRoots_.Erase(*this);
    (parent_ ? parent_->children_ : scene_->roots_).Erase(*this);
    parent_ = parent;
    (parent_ ? parent_->children_ : scene_->roots_).PushBack(*this);
    if (drawn > 0 && parent_) scene_->AddDrawn(*parent_, drawn);
    if (drawn > 0 && !parent_) scene_->drawnRoots_.PushBack(*this);
    SetRotation(worldRotation);
    SetPosition(world);
    RefreshActive(!parent_ || parent_->activeInHierarchy_, true);
}

Object::Pose Object::ParentPose() const {
    if (placement_) return {placement_->PlacementOrigin(), 0};
    return parent_ ? parent_->WorldPose() : Pose{};
}

Object::Pose Object::WorldPose() const {
    return PoseUnder(placement_ || !parent_ ? Pose{} : parent_->WorldPose());
}

Object::Pose Object::PlacedPose() const {
    const Pose frame{placement_->PlacementOrigin(), 0};
    return {frame.position + Rotate(local_ * placement_->PlacementScale(), frame.rotation),
            frame.rotation + localRotation_};
}

float Object::LocalScale() const { return placement_ ? placement_->PlacementScale() : 1; }

Vec2 Object::Position() const { return WorldPose().position; }

// Inverts the frame: with a placement origin of (10, 0) and scale 2, world (14, 6) is stored as
// (2, 3).
void Object::SetPosition(Vec2 world) {
    const Pose frame = ParentPose();
    local_ = Rotate(world - frame.position, -frame.rotation) / LocalScale();
}

float Object::Rotation() const { return WorldPose().rotation; }

void Object::SetRotation(float worldDegrees) { localRotation_ = worldDegrees - ParentPose().rotation; }

}  // namespace ember
