/*
 * Folds a scene into one number by walking its objects and then its live effects, feeding each
 * value to a single StateHasher. Object recurses through the children and hands components to
 * Component, which lets each field's codec add its own value. The order of the feeding is part of
 * the result, so reordering these calls changes the hashes and old records no longer match.
 */
#include "app/replay/state_hash.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/public/data/field_codec.h"
#include "platform/public/data/reflect.h"
#include "platform/public/objects/component.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"

namespace ember {

namespace {

class Hasher {
public:
    explicit Hasher(std::vector<const TypeInfo*> skip) : skip_(std::move(skip)) {}

    void Object(const ember::Object& o) {
        // Tested before anything is fed, so that a skipped object adds nothing of its own and its
        // children are not visited.
        for (const ObjectPart& part : o.Components())
            if (std::find(skip_.begin(), skip_.end(), &part.component->Type()) != skip_.end()) return;
        h_.Text(o.Name());
        h_.Flag(o.ActiveSelf());
        Vector(o.LocalPosition());
        h_.Real(o.LocalRotation());
        for (const ObjectPart& part : o.Components()) Component(*part.component);
        // The count marks where a subtree ends: without it, B as a child of A would feed the same
        // values as B following A.
        h_.Count(o.Children().size());
        for (const ember::Object* child : o.Children()) Object(*child);
    }

    // Every live effect: its template, what it shows, how far through its life it is.
    void Effects(const EffectStore& effects) {
        const auto look = [&](std::uint32_t l) { h_.Text(effects.LookOf(l).name); };
        h_.Count(effects.Numbers().size());
        for (const EffectStore::Number& n : effects.Numbers()) {
            look(n.look);
            Vector(n.at);
            h_.Real(n.age);
            h_.Real(n.value);
            Time(n.due);
        }
        h_.Count(effects.Bursts().size());
        for (const EffectStore::Burst& b : effects.Bursts()) {
            look(b.look);
            Vector(b.origin);
            Time(b.start);
            h_.Real(b.clipTime);
            Time(b.due);
        }
        h_.Count(effects.Sounds().size());
        for (const EffectStore::Sound& s : effects.Sounds()) {
            look(s.look);
            Time(s.due);
        }
    }

    std::uint64_t Hash() const { return h_.Value(); }

private:
    // Each reflected field as its codec hashes it.
    void Component(ember::Component& c) {
        const TypeInfo& type = c.Type();
        h_.Word(TypeKey(type));
        for (const FieldInfo& f : type.fields) f.codec->hash(f.address(c), h_);
    }

    // A type by its name, not by its place in the registry, which follows the order the build
    // links the sources in.
    std::uint64_t TypeKey(const TypeInfo& type) {
        // The table grows to fit the type's number. Zero marks a key not worked out yet; a name
        // that really hashed to zero would just be hashed again.
        if (type.number >= typeKeys_.size()) typeKeys_.resize(type.number + 1, 0);
        std::uint64_t& key = typeKeys_[type.number];
        if (key == 0) {
            StateHasher name;
            name.Text(type.name);
            key = name.Value();
        }
        return key;
    }

    void Vector(Vec2 v) { CodecFor<Vec2>().hash(&v, h_); }
    // The bits are hashed, not a rounded value, so times that differ in their last digit already
    // count as different.
    void Time(double t) { h_.Word(std::bit_cast<std::uint64_t>(t)); }

    std::vector<const TypeInfo*> skip_;
    StateHasher h_;
    std::vector<std::uint64_t> typeKeys_;
};

}  // namespace

std::uint64_t StateHash(Scene& scene, std::vector<const TypeInfo*> skip) {
    const HandleScope scope(scene);  // its references are looked up in it, whichever scene runs
    Hasher h(std::move(skip));
    for (const Object* root : scene.Roots())
        if (!root->IsTemplate()) h.Object(*root);
    h.Effects(scene.Effects());
    return h.Hash();
}

}  // namespace ember
