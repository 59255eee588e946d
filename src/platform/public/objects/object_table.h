// Every object and component of a scene in numbered slots with generations (the slot pool that
// the physics world's ids use too): what the scene's handles resolve in. Objects live in blocks
// that never move, one place per slot, so an object keeps its address for its whole life and a
// new object takes the place of the last one freed: making one allocates nothing once the
// scene has held as many at a time.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/public/memory/fetch_ahead.h"
#include "platform/public/memory/slot_pool.h"
#include "platform/public/objects/handle.h"

namespace ember {

class Component;
class Object;
class SharedText;
class Scene;

class ObjectTable {
public:
    ObjectTable();
    ~ObjectTable();  // destroys the objects still there, in slot order
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    Object& NewObject(Scene& scene, SharedText name);
    // Destroys the object (its components with it) and frees its slot.
    void FreeObject(Object& o);
    SlotId NewComponentSlot(Component& c);
    void FreeComponentSlot(SlotId id);

    // Start fetching what Get and GetComponent read of the slot, for walks over slots that lie
    // all over the table (the trigger reports of a step).
    void FetchComponent(SlotId id) const {
        componentSlots_.Fetch(id.index);
        if (id.index < components_.size()) FetchLine(&components_[id.index]);
    }

    Object* Get(SlotId id) const { return objectSlots_.IsLive(id.index, id.generation) ? At(id.index) : nullptr; }
    Component* GetComponent(SlotId id) const {
        return componentSlots_.IsLive(id.index, id.generation) ? components_[id.index] : nullptr;
    }

private:
    struct Place;
    struct FreeBlock {
        void operator()(Place* p) const noexcept;
    };
    Object* At(std::uint32_t index) const;

    SlotPool objectSlots_;
    SlotPool componentSlots_;
    std::vector<std::unique_ptr<Place[], FreeBlock>> blocks_;
    std::vector<Component*> components_;
};

}  // namespace ember
