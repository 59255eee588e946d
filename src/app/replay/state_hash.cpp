#include "app/replay/state_hash.h"

#include <cstdint>
#include <algorithm>
#include <cstring>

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
        for (const ObjectPart& part : o.Components())
            if (std::find(skip_.begin(), skip_.end(), &part.component->Type()) != skip_.end()) return;
        Bytes(o.Name().data(), o.Name().size());
        Value(o.ActiveSelf());
        Value(o.LocalPosition());
        Value(o.LocalRotation());
        for (const ObjectPart& part : o.Components()) Component(*part.component);
        for (const ember::Object* child : o.Children()) Object(*child);
    }

    // Every live effect: its template, what it shows, how far through its life it is.
    void Effects(const EffectStore& effects) {
        const auto look = [&](std::uint32_t l) { Bytes(effects.LookOf(l).name.data(), effects.LookOf(l).name.size()); };
        Count(effects.Numbers().size());
        for (const EffectStore::Number& n : effects.Numbers()) {
            look(n.look);
            Value(n.at);
            Value(n.age);
            Value(n.value);
            Value(n.due);
        }
        Count(effects.Bursts().size());
        for (const EffectStore::Burst& b : effects.Bursts()) {
            look(b.look);
            Value(b.origin);
            Value(b.start);
            Value(b.clipTime);
            Value(b.due);
        }
        Count(effects.Sounds().size());
        for (const EffectStore::Sound& s : effects.Sounds()) {
            look(s.look);
            Value(s.due);
        }
    }

    std::uint64_t Hash() const { return h_; }

private:
    void Component(ember::Component& c) {
        const TypeInfo& type = c.Type();
        Value(type.number);
        for (const FieldInfo& f : type.fields) {
            const void* at = f.address(c);
            if (f.codec == &CodecFor<float>()) Bytes(at, sizeof(float));
            else if (f.codec == &CodecFor<int>()) Bytes(at, sizeof(int));
            else if (f.codec == &CodecFor<bool>()) Value(*static_cast<const bool*>(at));
            else if (f.codec == &CodecFor<Vec2>()) Value(*static_cast<const Vec2*>(at));
        }
    }

    // A count hashed at one width on every build (a size is 4 bytes in the browser, 8 natively).
    void Count(std::size_t n) { Value(static_cast<std::uint64_t>(n)); }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Value(bool b) {
        const unsigned char c = b ? 1 : 0;
        Bytes(&c, 1);
    }
    void Value(Vec2 v) {
        Value(v.x);
        Value(v.y);
    }
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }

    std::vector<const TypeInfo*> skip_;
    std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t StateHash(const Scene& scene, std::vector<const TypeInfo*> skip) {
    Hasher h(std::move(skip));
    for (const Object* root : scene.Roots())
        if (!root->IsTemplate()) h.Object(*root);
    h.Effects(scene.Effects());
    return h.Hash();
}

}  // namespace ember
