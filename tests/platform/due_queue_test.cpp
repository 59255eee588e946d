// The queue the scheduler's timed work waits in: what is due comes out soonest first, then in
// the order asked for, exactly as a queue sorted on both would give it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/public/time/due_queue.h"

namespace ember {
namespace {

struct Item {
    double due;
    std::uint64_t order;
    bool operator==(const Item&) const = default;
};

// Takes everything due by `now` from a plain list, the way a sorted queue would.
std::vector<Item> TakeSorted(std::vector<Item>& waiting, double now) {
    std::sort(waiting.begin(), waiting.end(),
              [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    const auto end = std::find_if(waiting.begin(), waiting.end(), [&](const Item& i) { return !(i.due <= now); });
    std::vector<Item> due(waiting.begin(), end);
    waiting.erase(waiting.begin(), end);
    return due;
}

// The queue under test beside a plain list asked for the same items.
struct BothQueues {
    DueQueue<Item> queue;
    std::vector<Item> reference;
    std::uint64_t order = 0;  // of the next item asked for
    std::size_t taken = 0;

    void Push(const Item& item) {
        queue.Push(item);
        reference.push_back(item);
    }
    void Ask(double due) { Push({due, order++}); }
    // What the queue gives out by `now`, checked against the sorted list's.
    std::vector<Item> TakeDue(double now) {
        std::vector<Item> due;
        queue.TakeDue(now, due);
        EXPECT_EQ(due, TakeSorted(reference, now)) << "taken by " << now;
        taken += due.size();
        return due;
    }
};

// Frames of a game: each asks for work due a little or a while later (many in the same
// sixty-fourth of a second, some at the very same time), puts back some of what it took with
// its old order (a routine that waits again), then takes what is due.
TEST(DueQueue, TakesWhatIsDueSoonestFirstThenInTheOrderAskedFor) {
    std::mt19937 rng(7);
    const double delays[] = {0.1, 1, 2, 0.16, 1.0 / 64, 0};
    BothQueues both;
    double now = 0;
    for (int frame = 0; frame < 400 && !HasFailure(); ++frame) {
        now += 0.02;
        for (int i = 0; i < 40; ++i)
            both.Ask(now + (rng() % 2 ? delays[rng() % std::size(delays)]
                                      : std::uniform_real_distribution<double>(0, 3)(rng)));
        const std::vector<Item> due = both.TakeDue(now);
        for (std::size_t i = 0; i < due.size(); i += 5)
            both.Push({now + 0.16 * static_cast<double>(i % 3), due[i].order});
    }
    EXPECT_GT(both.taken, 10000u);
}

// One sixty-fourth of a second filled frame after frame, each frame's items a little sooner than
// the last frame's and some at the same time: the bucket holds that many runs in order, merged
// (a few) or sorted (many) when it is taken.
TEST(DueQueue, ABucketOfRunsInOrderComesOutSoonestFirst) {
    for (const int runs : {1, 2, 4, 5, 9}) {
        SCOPED_TRACE(testing::Message() << runs << " runs");
        BothQueues both;
        for (int r = 0; r < runs; ++r)
            for (int i = 0; i < 50; ++i) both.Ask(1.01 - 0.001 * r + (i < 25 ? 0 : 0.0001 * i));
        both.TakeDue(2);
        EXPECT_EQ(both.taken, both.order);
    }
}

// A crowd's hits: every 21 frames a burst of thousands in one sixty-fourth of a second, a handful
// a frame between, due later. Each burst's bucket grows through the memory that earlier buckets
// left, the small ones take what is small; nothing is lost or reordered on the way.
TEST(DueQueue, BurstsBetweenSmallFramesComeOutWhole) {
    BothQueues both;
    double now = 0;
    for (int frame = 0; frame < 300 && !HasFailure(); ++frame) {
        now += 1.0 / 60;
        const bool burst = frame % 21 == 0 && frame < 200;
        const int count = burst ? 3000 + 500 * (frame / 21) : 1 + frame % 7;
        for (int i = 0; i < count; ++i) both.Ask(now + (burst ? 0.16 + 0.001 * (i % 3) : 1.8));
        both.TakeDue(now);
    }
    both.TakeDue(now + 2);
    EXPECT_EQ(both.taken, both.order);
    EXPECT_TRUE(both.queue.empty());
}

TEST(DueQueue, WhatNeverFallsDueStaysBehindTheRest) {
    DueQueue<Item> queue;
    queue.Push({std::numeric_limits<double>::quiet_NaN(), 0});
    queue.Push({std::numeric_limits<double>::infinity(), 1});
    queue.Push({2.5, 2});
    queue.Push({-std::numeric_limits<double>::infinity(), 3});
    std::vector<Item> due;
    queue.TakeDue(1e300, due);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].order, 3u);
    EXPECT_EQ(due[1].order, 2u);
    EXPECT_FALSE(queue.empty());
}

}  // namespace
}  // namespace ember
