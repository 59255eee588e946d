// The scene's stored templates, and the making of their copies. A template is flattened the
// first time it is copied, and again only after its own tree has changed: its objects in the
// order a copy makes them, each with its components, and its ids sorted for the remapping. A
// copy is then one walk down those arrays: objects and components take the scene's free slots
// and places, field values are copied, references into the template are turned to the copy's,
// and nothing is looked up by name.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/public/data/field_codec.h"
#include "platform/public/objects/handle.h"

namespace ember {

class Component;
class Object;
class Scene;
struct FieldInfo;

class TemplateCopier {
public:
    explicit TemplateCopier(Scene& scene) : scene_(scene) {}

    void Add(const Object& root);     // a new template, under the root's name
    void Remove(const Object& root);  // the template goes
    TemplateRef Find(std::string_view name) const;
    const std::map<std::string, SlotId, std::less<>>& All() const { return byName_; }
    // Some template's tree changed (an object or component added or removed under it).
    void TreeChanged() {
        flat_.clear();
        recent_ = {};
    }

    // Copies the tree under `root` into the scene's top level, every reference into the tree
    // remapped to the copy. `objects` and `components` are what was made, in the order made.
    Object& Copy(const Object& root, std::vector<Object*>& objects, std::vector<Component*>& components);

private:
    struct Flat {
        struct Node {
            const Object* source;
            std::int32_t parent;  // index of the node it hangs under; -1: the copy's root
        };
        std::vector<Node> nodes;  // in the order a copy makes them: each before its children
        // Per component, in the order a copy makes them: the fields that may hold a reference.
        std::vector<std::vector<const FieldInfo*>> remapped;
        bool remaps = false;  // whether any of them has such a field
        // The template's ids, nodes' then components' (as RemapTable keys), sorted, with the
        // place of each in that order.
        std::vector<std::pair<std::uint64_t, std::uint32_t>> ids;
    };
    const Flat& FlatOf(const Object& root);

    Scene& scene_;
    std::map<std::string, SlotId, std::less<>> byName_;
    std::unordered_map<std::uint64_t, Flat> flat_;  // by the root's id (as a RemapTable key)
    // The ones copied lately, by the root's slot: a crowd's hits copy the same few templates over
    // and over, each found without hashing.
    struct Recent {
        std::uint64_t key = 0;
        const Flat* flat = nullptr;
    };
    std::array<Recent, 8> recent_{};
    std::vector<SlotId> made_;  // working lists of a copy
    RemapTable table_;
};

}  // namespace ember
