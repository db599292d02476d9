#include "platform/device/ForkJoin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Runs `count` pieces and checks each ran once, on a slot of the group,
// never on two threads of one slot at a time.
void RunsEachOnce(ForkJoin& group, size_t count) {
    std::vector<std::atomic<int>> runs(count);
    std::vector<std::atomic<bool>> busy(static_cast<size_t>(group.Threads()));
    std::atomic<int> badSlot{0}, sharedSlot{0};
    group.Run(count, [&](size_t index, int slot) {
        if (slot < 0 || slot >= group.Threads()) {
            badSlot.fetch_add(1);
            return;
        }
        if (busy[static_cast<size_t>(slot)].exchange(true)) sharedSlot.fetch_add(1);
        runs[index].fetch_add(1);
        busy[static_cast<size_t>(slot)].store(false);
    });
    EXPECT_EQ(badSlot.load(), 0);
    EXPECT_EQ(sharedSlot.load(), 0);
    size_t wrong = 0;
    for (const std::atomic<int>& n : runs) wrong += n.load() != 1;
    EXPECT_EQ(wrong, 0u) << "of " << count << " pieces";
}

TEST(ForkJoinTest, RunsEveryIndexOnceOnItsOwnSlot) {
    for (int threads : {0, 1, 2, 3, 8}) {
        SCOPED_TRACE(threads);
        ForkJoin group(threads);
        EXPECT_EQ(group.Threads(), std::max(threads, 1));
        // Jobs of every size in turn, back to back (the threads still
        // looking for work) and after a pause (asleep).
        for (size_t count : {size_t{0}, size_t{1}, size_t{2}, size_t{7}, size_t{1000}}) RunsEachOnce(group, count);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        RunsEachOnce(group, 3);
        // Woken ahead of a job, and woken again before they slept.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        group.Rouse();
        group.Rouse();
        RunsEachOnce(group, 40);
        std::atomic<size_t> sum{0};
        for (int job = 0; job < 300; ++job) group.Run(5, [&](size_t index, int) { sum.fetch_add(index + 1); });
        EXPECT_EQ(sum.load(), 300u * 15u);
    }
    EXPECT_GE(ForkJoin::Processors(), 1);
}

TEST(ForkJoinTest, PiecesRunAtTheSameTimeOnEveryThread) {
    // Each piece waits for all the others to have started: only a group
    // that runs them at once gets through before the deadline, its threads
    // just made, or asleep, or roused and asleep again, or in the middle of
    // falling asleep when the job comes (a wake lost there holds a piece up
    // for good).
    for (int threads : {3, 8}) {
        ForkJoin group(threads);
        for (const char* before : {"just made", "asleep", "roused, then asleep", "falling asleep"}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + before);
            const int jobs = before[0] == 'f' ? 150 : 1;
            for (int job = 0; job < jobs; ++job) {
                if (before[0] == 'r') group.Rouse();
                if (before[0] == 'a' || before[0] == 'r') std::this_thread::sleep_for(std::chrono::milliseconds(30));
                // About as long as the threads look for work before they sleep.
                if (before[0] == 'f') std::this_thread::sleep_for(std::chrono::microseconds(120 + job % 160));
                std::atomic<int> started{0};
                std::atomic<bool> met{true};
                group.Run(static_cast<size_t>(threads), [&](size_t, int) {
                    started.fetch_add(1);
                    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                    while (started.load() < threads)
                        if (std::chrono::steady_clock::now() > until) {
                            met.store(false);
                            return;
                        }
                });
                ASSERT_TRUE(met.load()) << "job " << job;
            }
        }
    }
}

TEST(ForkJoinTest, PlainDataPassesBothWaysThroughAJob) {
    // What the caller writes before a job its pieces read, and what they
    // write the caller reads once it returns, all of it unguarded (as the
    // fills and the planning share their scratch); jobs back to back (the
    // threads still looking) and after a pause (asleep). Under the thread
    // sanitizer a missing hand-off in either direction is reported.
    for (int threads : {2, 4}) {
        SCOPED_TRACE(threads);
        ForkJoin group(threads);
        constexpr size_t kCount = 64;
        std::vector<int> in(kCount), out(kCount);
        std::vector<std::vector<int>> scratch(static_cast<size_t>(threads));
        for (int job = 0; job < 200; ++job) {
            if (job % 50 == 49) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            for (size_t i = 0; i < kCount; ++i) in[i] = job * 1000 + static_cast<int>(i);
            group.Run(kCount, [&](size_t index, int slot) {
                std::vector<int>& mine = scratch[static_cast<size_t>(slot)];
                mine.push_back(in[index]);
                out[index] = mine.back() * 2;
            });
            int wrong = 0;
            for (size_t i = 0; i < kCount; ++i) wrong += out[i] != 2 * (job * 1000 + static_cast<int>(i));
            ASSERT_EQ(wrong, 0) << "job " << job;
        }
        size_t taken = 0;
        for (const std::vector<int>& mine : scratch) taken += mine.size();
        EXPECT_EQ(taken, 200 * kCount);
    }
}

TEST(ForkJoinTest, ARunWithinAPieceRunsOnThatThread) {
    ForkJoin group(3);
    std::atomic<int> inner{0}, elsewhere{0};
    group.Run(6, [&](size_t, int slot) {
        const std::thread::id self = std::this_thread::get_id();
        group.Rouse();
        group.Run(4, [&](size_t, int innerSlot) {
            inner.fetch_add(1);
            if (innerSlot != slot || std::this_thread::get_id() != self) elsewhere.fetch_add(1);
        });
    });
    EXPECT_EQ(inner.load(), 24);
    EXPECT_EQ(elsewhere.load(), 0);
}

TEST(ForkJoinTest, CallersOnTwoThreadsEachGetTheirJobDone) {
    ForkJoin group(3);
    std::atomic<size_t> a{0}, b{0};
    std::thread other([&] {
        for (int job = 0; job < 200; ++job) group.Run(9, [&](size_t index, int) { a.fetch_add(index); });
    });
    for (int job = 0; job < 200; ++job) group.Run(5, [&](size_t index, int) { b.fetch_add(index); });
    other.join();
    EXPECT_EQ(a.load(), 200u * 36u);
    EXPECT_EQ(b.load(), 200u * 10u);
}

TEST(ForkJoinTest, AThrowingPieceStopsTheJobAndThrowsOnTheCaller) {
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        ForkJoin group(threads);
        std::atomic<int> ran{0};
        // Far more pieces than the others can get through while one throws.
        constexpr int kPieces = 1000000;
        EXPECT_THROW(group.Run(kPieces,
                               [&](size_t index, int) {
                                   ran.fetch_add(1);
                                   if (index == 10) throw std::runtime_error("piece");
                               }),
                     std::runtime_error);
        EXPECT_LT(ran.load(), kPieces);
        // The group works on afterwards.
        RunsEachOnce(group, 50);
    }
}

TEST(ForkJoinTest, EndsWhetherItsThreadsAreStartingBusyOrAsleep) {
    {
        ForkJoin justMade(4);
    }
    {
        ForkJoin justUsed(4);
        justUsed.Run(20, [](size_t, int) {});
    }
    {
        ForkJoin asleep(4);
        asleep.Run(20, [](size_t, int) {});
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    SUCCEED();
}

}  // namespace
}  // namespace platform
