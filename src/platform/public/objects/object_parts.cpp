/*
 * Keeps and finally deletes an object's components, moving their list from the three places inside
 * the object to a heap array of 6, then 12, when a fourth or seventh arrives.
 */
#include "platform/public/objects/object_parts.h"

#include <algorithm>

#include "platform/public/objects/component.h"

namespace ember {

ObjectParts::~ObjectParts() {
    for (const ObjectPart& p : View()) delete p.component;
    if (data_ != inside_) delete[] data_;
}

void ObjectParts::Add(std::unique_ptr<Component> c, const TypeInfo& type) {
    if (size_ == capacity_) {
        auto* grown = new ObjectPart[capacity_ * 2];
        std::copy(data_, data_ + size_, grown);
        if (data_ != inside_) delete[] data_;
        data_ = grown;
        capacity_ *= 2;
    }
    data_[size_++] = {&type, c.release()};
}

}  // namespace ember
