/*
 * Stores templates by name and makes copies of their trees. Copy takes the template's flat form
 * from FlatOf, which builds it once and keeps it until TreeChanged drops it, and makes objects and
 * components in that order. The recorded places then pair each source id with its copy's, and the
 * fields that may hold references are remapped. The working lists are members, so one copy must
 * end before the next begins.
 */
#include "platform/public/objects/template_copier.h"

#include <algorithm>

#include "platform/public/data/reflect.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"

namespace ember {

void TemplateCopier::Add(const Object& root) {
    byName_[root.Name()] = root.Handle().Id();
    TreeChanged();
}

void TemplateCopier::Remove(const Object& root) {
    byName_.erase(root.Name());
    TreeChanged();
}

TemplateRef TemplateCopier::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? TemplateRef() : TemplateRef(it->second);
}

const TemplateCopier::Flat& TemplateCopier::FlatOf(const Object& root) {
    const std::uint64_t key = RemapTable::Key(root.id_);
    Recent& recent = recent_[root.id_.index % recent_.size()];
    // Slots 3 and 11 share entry 3 of the 8, so the key must match too.
    if (recent.flat && recent.key == key) return *recent.flat;
    auto [it, made] = flat_.try_emplace(key);
    Flat& f = it->second;
    // The pointer holds while other templates are added, since an unordered_map does not move its
    // elements.
    recent = {key, &f};
    if (!made) return f;
    std::uint32_t place = 0;
    // Plain values (numbers, texts, colours) share one remapping that does nothing.
    const auto plain = CodecFor<float>().remap;
    // Ids are placed in the order a copy makes them: an object, its components, its children.
    const auto walk = [&](auto& self, const Object& o, std::int32_t parent) -> void {
        const auto node = static_cast<std::int32_t>(f.nodes.size());
        f.nodes.push_back({&o, parent});
        f.ids.push_back({RemapTable::Key(o.id_), place++});
        for (const ObjectPart& p : o.components_) {
            f.ids.push_back({RemapTable::Key(p.component->id_), place++});
            // Added even if it stays empty, so that entry i belongs to the component Copy puts at
            // i.
            std::vector<const FieldInfo*>& fields = f.remapped.emplace_back();
            for (const FieldInfo& field : p.type->fields)
                if (field.codec->remap != plain) fields.push_back(&field);
            f.remaps = f.remaps || !fields.empty();
        }
        for (const Object* child : o.children_) self(self, *child, node);
    };
    walk(walk, root, -1);
    std::sort(f.ids.begin(), f.ids.end());
    return f;
}

Object& TemplateCopier::Copy(const Object& root, std::vector<Object*>& objects, std::vector<Component*>& components) {
    const Flat& flat = FlatOf(root);
    objects.clear();
    components.clear();
    made_.clear();
    for (const Flat::Node& node : flat.nodes) {
        const Object& source = *node.source;
        // A parent comes before its children in the nodes, so its copy is already in the list.
        Object& copy = scene_.CreateObject(source.name_, node.parent < 0 ? nullptr : objects[std::size_t(node.parent)]);
        copy.tag_ = source.tag_;
        copy.activeSelf_ = source.activeSelf_;
        copy.local_ = source.local_;
        copy.drawn_ = source.drawn_;
        copy.localRotation_ = source.localRotation_;
        objects.push_back(&copy);
        // Ids are noted in the order FlatOf counted places: a root, its one component and its one
        // child get 0, 1 and 2.
        made_.push_back(copy.id_);
        for (const ObjectPart& part : source.components_) {
            std::unique_ptr<Component> clone = part.type->clone(*part.component);
            clone->object_ = &copy;
            clone->type_ = part.type;
            clone->id_ = scene_.table_.NewComponentSlot(*clone);
            made_.push_back(clone->id_);
            components.push_back(clone.get());
            // The same types place the copy as placed the source, and nothing does where nothing did.
            if (source.placement_)
                if (ObjectPlacement* p = clone->Placement()) copy.placement_ = p;
            copy.components_.Add(std::move(clone), *part.type);
        }
    }
    // References inside the template now point into the copy; references outside stay.
    if (!flat.remaps) return *objects.front();
    table_.ids.resize(flat.ids.size());
    // The source ids stay sorted: if their places read 2, 0, 1, they are paired with made_[2],
    // made_[0] and made_[1].
    for (std::size_t i = 0; i < flat.ids.size(); ++i) table_.ids[i] = {flat.ids[i].first, made_[flat.ids[i].second]};
    // This waits until the whole tree is made, as a reference may point to something made later.
    for (std::size_t i = 0; i < components.size(); ++i)
        for (const FieldInfo* f : flat.remapped[i]) f->codec->remap(f->address(*components[i]), table_);
    return *objects.front();
}

}  // namespace ember
