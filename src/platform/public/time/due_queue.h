// Things that fall due at a time (`due`, seconds) and were asked for in an order (`order`):
// what the scheduler's routines, delayed calls and later removals wait in. They are kept in
// buckets of a sixty-fourth of a second by when they fall due, each bucket in the order asked
// for until it is taken from; taking what is due sorts only the first bucket or two, so a burst
// of 60,000 removals asked for in one frame costs an append each, and their removal a read
// each, instead of a heap's climb through every level. What is taken comes out soonest first,
// then in the order asked for.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <vector>

#include "platform/public/engine/assertion.h"

namespace ember {

template <class T>
class DueQueue {
public:
    bool empty() const { return buckets_.empty(); }

    void Push(T item) {
        std::vector<T>& bucket = BucketOf(KeyOf(item.due));
        if (bucket.size() == bucket.capacity()) Enlarge(bucket);
        bucket.push_back(std::move(item));
    }

    // Moves every item due by `now` to the end of `out`, soonest first, then in the order asked
    // for.
    void TakeDue(double now, std::vector<T>& out) {
        const std::size_t from = out.size();
        TakeBuckets(now, out);
        EMBER_ASSERT(std::is_sorted(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), Sooner{}),
                     "what fell due came out of its order");
    }

    // Every item still waiting, in no particular order.
    template <class F>
    void ForEach(F f) {
        for (auto& [key, bucket] : buckets_)
            for (T& t : bucket) f(t);
    }

private:
    void TakeBuckets(double now, std::vector<T>& out) {
        while (!buckets_.empty()) {
            const auto first = buckets_.begin();
            if (first->first == kNever || static_cast<double>(first->first) / kPerSecond > now) return;
            std::vector<T>& bucket = first->second;
            SortByRuns(bucket);
            const auto end = std::find_if(bucket.begin(), bucket.end(), [&](const T& t) { return !(t.due <= now); });
            std::move(bucket.begin(), end, std::back_inserter(out));
            if (end != bucket.end()) {
                bucket.erase(bucket.begin(), end);
                return;
            }
            bucket.clear();
            Keep(std::move(bucket));
            for (Recent& recent : recent_)
                if (recent.bucket == &bucket) recent.bucket = nullptr;
            buckets_.erase(first);
        }
    }

    static constexpr double kPerSecond = 64;
    // The bucket of what is due in some billions of years, or at a time that is not a number.
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

    struct Sooner {
        bool operator()(const T& a, const T& b) const { return a.due != b.due ? a.due < b.due : a.order < b.order; }
    };
    // A bucket is pushed to in the order asked for, a frame's pushes mostly with one due time: it
    // holds a few runs already in order (a hit's pop-ups, then the next frame's sparks, a little
    // sooner), each merged into the rest in one pass. Many runs are sorted outright.
    void SortByRuns(std::vector<T>& bucket) {
        constexpr int kMerges = 4;
        auto sorted = std::is_sorted_until(bucket.begin(), bucket.end(), Sooner{});
        for (int merges = 0; sorted != bucket.end(); ++merges) {
            if (merges == kMerges) return std::sort(bucket.begin(), bucket.end(), Sooner{});
            const auto run = std::is_sorted_until(sorted, bucket.end(), Sooner{});
            merged_.clear();
            std::merge(std::make_move_iterator(bucket.begin()), std::make_move_iterator(sorted),
                       std::make_move_iterator(sorted), std::make_move_iterator(run), std::back_inserter(merged_),
                       Sooner{});
            sorted = std::move(merged_.begin(), merged_.end(), bucket.begin());
        }
    }
    // Scaling by a power of two is exact: an item due by `now` never lies in a bucket after now's.
    static std::int64_t KeyOf(double due) {
        const double k = std::floor(due * kPerSecond);
        if (!(k < 0x1p62)) return kNever;
        return k > -0x1p62 ? static_cast<std::int64_t>(k) : std::numeric_limits<std::int64_t>::min();
    }

    // The buckets pushed to lately: a frame's work falls into a few (a hit's pop-up goes in a
    // second, its sound in two), each found among these without a search of the map. Any of them
    // may hold any key: keys a second or two apart are a multiple of 64 apart.
    struct Recent {
        std::int64_t key = 0;
        std::vector<T>* bucket = nullptr;
    };
    static constexpr std::size_t kRecent = 8;

    std::vector<T>& BucketOf(std::int64_t key) {
        for (const Recent& r : recent_)
            if (r.bucket && r.key == key) return *r.bucket;
        Recent& recent = recent_[nextRecent_++ % kRecent];
        recent = {key, &buckets_[key]};
        return *recent.bucket;
    }

    // A full bucket moves into the smallest spare one of at least twice its size, or grows as
    // a vector does, its old memory kept among the spares too: a burst's bucket (a hit's 20,000
    // routines) climbs through the memory the last burst's growth left, already paged in, and
    // the frames between bursts, with a handful each, take the small spares. A spare much
    // larger than wanted is left for a burst.
    void Enlarge(std::vector<T>& bucket) {
        const std::size_t wanted = std::max<std::size_t>(2 * bucket.size(), 1);
        const auto fit = std::lower_bound(spare_.begin(), spare_.end(), wanted,
                                          [](const std::vector<T>& b, std::size_t n) { return b.capacity() < n; });
        std::vector<T> larger;
        if (fit != spare_.end() && fit->capacity() <= 4 * wanted) {
            larger = std::move(*fit);
            spare_.erase(fit);
        } else {
            larger.reserve(wanted);
        }
        std::move(bucket.begin(), bucket.end(), std::back_inserter(larger));
        std::swap(bucket, larger);
        larger.clear();
        if (larger.capacity() > 0) Keep(std::move(larger));
    }
    // Into the spares, kept by capacity, smallest first.
    void Keep(std::vector<T> bucket) {
        const auto at = std::upper_bound(spare_.begin(), spare_.end(), bucket.capacity(),
                                         [](std::size_t n, const std::vector<T>& b) { return n < b.capacity(); });
        spare_.insert(at, std::move(bucket));
    }

    std::map<std::int64_t, std::vector<T>> buckets_;  // by due time, in sixty-fourths of a second
    Recent recent_[kRecent];
    std::size_t nextRecent_ = 0;  // the one taken for the next key not among them
    std::vector<std::vector<T>> spare_;  // emptied buckets, their memory kept for the next, by capacity
    std::vector<T> merged_;              // working list of SortByRuns
};

}  // namespace ember
