// An object's components in the order they were added, each with its type beside it, the first
// few inside the object itself: finding a component by its type reads only the object (a frame
// walks every object of a crowded level), and most objects need no storage of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace ember {

class Component;
struct TypeInfo;

struct ObjectPart {
    const TypeInfo* type;
    Component* component;  // owned by the object
};

class ObjectParts {
public:
    ObjectParts() = default;
    ~ObjectParts();  // deletes the components, in the order they were added
    ObjectParts(const ObjectParts&) = delete;
    ObjectParts& operator=(const ObjectParts&) = delete;

    void Add(std::unique_ptr<Component> c, const TypeInfo& type);

    std::span<const ObjectPart> View() const { return {data_, size_}; }
    const ObjectPart* begin() const { return data_; }
    const ObjectPart* end() const { return data_ + size_; }
    std::size_t size() const { return size_; }
    const ObjectPart& operator[](std::size_t i) const { return data_[i]; }

private:
    static constexpr std::uint32_t kInside = 3;
    ObjectPart* data_ = inside_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInside;
    ObjectPart inside_[kInside]{};
};

}  // namespace ember
