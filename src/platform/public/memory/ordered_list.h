// A list of items in a fixed order (the order they were added, or one the owner keeps) where
// taking an item out costs the same in a crowd of 50,000 as among three: it leaves a hole,
// and the holes are closed up in one pass once they make up half the list, so every removal
// pays for one move at most and the others keep their order. Walking the list skips the holes.
//
// Each item knows its place in the list (`Place(item)`, a std::uint32_t& that the list keeps up
// to date), which is how it is found again when it leaves.
#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/public/engine/assertion.h"

namespace ember {

inline constexpr std::uint32_t kNoPlace = ~std::uint32_t(0);

template <class T, std::uint32_t& (*Place)(T&)>
class OrderedList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T* const&;

        Iterator() = default;
        Iterator(T* const* at, T* const* end) : at_(at), end_(end) { Skip(); }
        T* operator*() const { return *at_; }
        Iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& o) const { return at_ == o.at_; }

    private:
        void Skip() {
            while (at_ != end_ && !*at_) ++at_;
        }
        T* const* at_ = nullptr;
        T* const* end_ = nullptr;
    };

    Iterator begin() const { return {items_.data(), items_.data() + items_.size()}; }
    Iterator end() const { return {items_.data() + items_.size(), items_.data() + items_.size()}; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    void PushBack(T& item) {
        Place(item) = static_cast<std::uint32_t>(items_.size());
        items_.push_back(&item);
        ++count_;
    }

    // Puts `item` behind the last item that `less(item, other)` does not put after it: a list
    // kept sorted by `less` stays sorted. Costs a move of every item behind it.
    template <class Less>
    void InsertSorted(T& item, Less less) {
        CloseHoles();
        std::size_t at = items_.size();
        while (at > 0 && less(item, *items_[at - 1])) --at;
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), &item);
        ++count_;
        for (std::size_t i = at; i < items_.size(); ++i) Place(*items_[i]) = static_cast<std::uint32_t>(i);
        head_ = 0;
    }

    // Erasing an item that is not in the list does nothing; its place says so.
    void Erase(T& item) {
        std::uint32_t& place = Place(item);
        if (place == kNoPlace) return;
        // A place that is not this list's (the item is in another list of the same kind) would
        // leave a hole where another item stands.
        EMBER_ASSERT(place < items_.size() && items_[place] == &item, "an item erased from a list it is not in");
        items_[place] = nullptr;
        place = kNoPlace;
        --count_;
        ++holes_;
        if (holes_ > count_) CloseHoles();
    }

    // The first item, or null. Holes at the front are stepped over once.
    T* First() const {
        while (head_ < items_.size() && !items_[head_]) ++head_;
        return head_ < items_.size() ? items_[head_] : nullptr;
    }

    // The last item, or null. Holes at the end are dropped.
    T* Last() {
        while (!items_.empty() && !items_.back()) {
            items_.pop_back();
            --holes_;
        }
        if (head_ > items_.size()) head_ = items_.size();
        return items_.empty() ? nullptr : items_.back();
    }

    // The list as it is stored, holes (null) included, for walks that must see items added on
    // the way: `Stored(i)` for i below a `StoredSize()` read before the walk.
    std::size_t StoredSize() const { return items_.size(); }
    T* Stored(std::size_t i) const { return items_[i]; }

    // The `i`-th item counting only items, or null. Closes the holes first, so that it reads in
    // one step while nothing leaves.
    T* At(std::size_t i) const {
        CloseHoles();
        return i < items_.size() ? items_[i] : nullptr;
    }
    T* operator[](std::size_t i) const { return At(i); }

private:
    void CloseHoles() const {
        if (holes_ == 0) return;
        std::size_t to = 0;
        for (std::size_t from = 0; from < items_.size(); ++from) {
            T* item = items_[from];
            if (!item) continue;
            if (to != from) {
                items_[to] = item;
                Place(*item) = static_cast<std::uint32_t>(to);
            }
            ++to;
        }
        items_.resize(to);
        holes_ = 0;
        head_ = 0;
    }

    // Reading by index may close the holes, which changes nothing an item or a reader sees.
    mutable std::vector<T*> items_;
    std::size_t count_ = 0;
    mutable std::size_t holes_ = 0;
    mutable std::size_t head_ = 0;  // no item before it
};

}  // namespace ember
