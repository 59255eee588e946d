/*
 * Hands out storage for objects and slot numbers for components, and takes both back. An object is
 * built in place inside a block, at the spot its slot number gives, while a component slot only
 * points at a component owned elsewhere. Releasing a slot is what makes handles to it stop
 * resolving.
 */
#include "platform/public/objects/object_table.h"

#include "platform/public/memory/small_pool.h"
#include "platform/public/objects/object.h"

namespace ember {

namespace {

// Generations come from one counter for the whole program, so that a handle kept from an
// earlier scene can never match a slot of the current one.
std::uint32_t g_generations = 1;

}  // namespace

struct ObjectTable::Place {
    alignas(Object) std::byte bytes[sizeof(Object)];
};

namespace {

// Objects to a block: one large page's worth.
constexpr std::uint32_t kBlockSize = static_cast<std::uint32_t>(kRegionAlign / sizeof(Object));

}  // namespace

void ObjectTable::FreeBlock::operator()(Place* p) const noexcept { FreeRegion(p); }

ObjectTable::ObjectTable() : objectSlots_(g_generations), componentSlots_(g_generations) {}

ObjectTable::~ObjectTable() {
    // A generation of 0 marks a slot with no object in it, whose bytes must not be destroyed.
    for (std::uint32_t i = 0; i < objectSlots_.Capacity(); ++i)
        if (objectSlots_.Generation(i) != 0) At(i)->~Object();
}

// With 100 places to a block, slot 250 would be place 50 of block 2.
Object* ObjectTable::At(std::uint32_t index) const {
    Place& p = blocks_[index / kBlockSize][index % kBlockSize];
    return std::launder(reinterpret_cast<Object*>(p.bytes));
}

Object& ObjectTable::NewObject(Scene& scene, SharedText name) {
    const SlotPool::Slot slot = objectSlots_.Acquire();
    if (slot.index / kBlockSize >= blocks_.size())
        blocks_.emplace_back(static_cast<Place*>(AllocateRegion(kRegionAlign)));
    Place& p = blocks_[slot.index / kBlockSize][slot.index % kBlockSize];
    return *new (p.bytes) Object(scene, {slot.index, slot.generation}, std::move(name));
}

void ObjectTable::FreeObject(Object& o) {
    AssertNotReadingAhead("an object");
    EMBER_ASSERT(Get(o.Handle().Id()) == &o, "an object freed that this table does not hold: " + o.Path());
    // The slot number is read first, because the destructor ends the object that holds it.
    const std::uint32_t index = o.Handle().Id().index;
    o.~Object();
    objectSlots_.Release(index);
}

SlotId ObjectTable::NewComponentSlot(Component& c) {
    const SlotPool::Slot slot = componentSlots_.Acquire();
    if (slot.index >= components_.size()) components_.resize(slot.index + 1);
    components_[slot.index] = &c;
    return {slot.index, slot.generation};
}

void ObjectTable::FreeComponentSlot(SlotId id) {
    AssertNotReadingAhead("a component");
    // The component is not deleted here: the ObjectParts of its object does that.
    components_[id.index] = nullptr;
    componentSlots_.Release(id.index);
}

}  // namespace ember
