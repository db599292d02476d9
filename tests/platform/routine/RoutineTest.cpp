/*
 * Steps routines by hand, without a component or frame loop, and checks what each yield leaves in
 * Current. Each MoveNext runs to the next yield and returns true; the one that reaches the end
 * returns false. A guard among the locals counts when the routine's frame lets go of them.
 */
#include "platform/routine/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using platform::Routine;

struct Guard {
    int* released;
    ~Guard() { ++*released; }
};

Routine Inner() { co_return; }

Routine Mixed(int* released) {
    Guard guard{released};
    co_yield nullptr;
    co_yield platform::WaitForSeconds{0.5f};
    co_yield platform::WaitForEndOfFrame{};
    co_yield Inner();
    // A number is none of the known waits, so it arrives as YieldOther.
    co_yield 42;
}

TEST(Routine, YieldsEachKindInOrderAndFinishes) {
    int released = 0;
    Routine r = Mixed(&released);
    ASSERT_TRUE(r.MoveNext());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.Current()));
    ASSERT_TRUE(r.MoveNext());
    EXPECT_FLOAT_EQ(std::get<platform::WaitForSeconds>(r.Current()).Seconds, 0.5f);
    ASSERT_TRUE(r.MoveNext());
    EXPECT_TRUE(std::holds_alternative<platform::WaitForEndOfFrame>(r.Current()));
    ASSERT_TRUE(r.MoveNext());
    EXPECT_TRUE(std::get<std::shared_ptr<Routine>>(r.Current())->Valid());
    ASSERT_TRUE(r.MoveNext());
    EXPECT_TRUE(std::holds_alternative<platform::YieldOther>(r.Current()));
    EXPECT_FALSE(r.MoveNext());
    EXPECT_TRUE(r.Done());
    EXPECT_EQ(released, 1);
}

TEST(Routine, DroppingAnUnfinishedRoutineRunsItsLocalsDestructors) {
    int released = 0;
    {
        Routine r = Mixed(&released);
        // This stops at the first yield with the guard alive, so only the destruction of the
        // routine can release it.
        r.MoveNext();
    }
    EXPECT_EQ(released, 1);
}

Routine Throws() {
    co_yield nullptr;
    throw std::runtime_error("broken");
}

TEST(Routine, AnExceptionInsideIsRethrownByMoveNext) {
    Routine r = Throws();
    EXPECT_TRUE(r.MoveNext());
    EXPECT_THROW(r.MoveNext(), std::runtime_error);
}

}  // namespace
