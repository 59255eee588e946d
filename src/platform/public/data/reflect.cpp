#include "platform/public/data/reflect.h"

#include "platform/public/engine/assertion.h"

#include "platform/public/objects/component.h"

namespace ember {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const MethodInfo& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

const FieldInfo* TypeInfo::FieldAt(const Component& c, const void* address) const {
    Component& self = const_cast<Component&>(c);  // only read: `address` serves readers and writers alike
    for (const FieldInfo& f : fields)
        if (f.codec->holds(f.address(self), address)) return &f;
    return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(TypeInfo* type) {
    // Scene data names a type by its name alone: a second type of the same name would shadow it.
    EMBER_ASSERT(!Find(type->name), "two component types are named " + type->name);
    if (Find(type->name)) return;  // a Release build keeps the first
    type->number = static_cast<std::uint32_t>(types_.size());
    types_.push_back(type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const TypeInfo* t : types_)
        if (t->name == name) return t;
    return nullptr;
}

}  // namespace ember
