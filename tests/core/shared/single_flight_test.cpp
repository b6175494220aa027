/*
 * Checks that calls made during a run join it and share its outcome, while a call after its end
 * starts a new run. `Operation` plays the work: its start function counts the runs and returns a
 * task that waits on a gate, so the test decides when and how a run ends. Completing the gate ends
 * the run within that same call.
 */
#include "core/shared/single_flight.h"

#include "core/errors/core_error.h"
#include "support/wait_for.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// An operation whose runs end when the test says so.
struct Operation {
    int starts = 0;
    // Read when a run starts. A completed gate stays completed, so a further run that is to stay
    // open needs a new one put here first.
    SharedFuture<int> gate;

    // The start function handed to SingleFlight::run.
    auto starter()
    {
        // Captures `this`, so the Operation has to live for as long as the function may be called.
        return [this]() {
            ++starts;
            return awaitGate(gate);
        };
    }

    // Static and with the gate by value: a waiting run keeps its own handle, and replacing the
    // member does not touch it.
    static QCoro::Task<int> awaitGate(SharedFuture<int> gate) { co_return co_await gate; }
};

// Has nothing to wait for, so the task is already done when the caller gets it.
QCoro::Task<int> ready(int value)
{
    co_return value;
}

TEST(SingleFlight, CallersDuringRun_JoinIt_NextCallStartsAnew)
{
    SingleFlight<int> flight;
    Operation op;
    QCoro::Task<int> first = flight.run(op.starter());
    QCoro::Task<int> second = flight.run(op.starter());
    // The second call joined the first run and its start function was not called.
    EXPECT_EQ(op.starts, 1);
    EXPECT_TRUE(flight.isRunning());

    op.gate.complete(42);
    EXPECT_FALSE(flight.isRunning());
    EXPECT_EQ(testing::waitFor(first), 42);
    EXPECT_EQ(testing::waitFor(second), 42);

    // With the old, completed gate the third run would end at once instead of waiting for 43.
    op.gate = SharedFuture<int>();
    QCoro::Task<int> third = flight.run(op.starter());
    EXPECT_EQ(op.starts, 2);
    op.gate.complete(43);
    EXPECT_EQ(testing::waitFor(third), 43);
}

TEST(SingleFlight, Failure_SharedByAllJoiners_ThenRetryPossible)
{
    SingleFlight<int> flight;
    Operation op;
    QCoro::Task<int> first = flight.run(op.starter());
    QCoro::Task<int> second = flight.run(op.starter());
    op.gate.completeWithError(std::make_exception_ptr(StateError(u"refresh failed"_s)));
    EXPECT_THROW(testing::waitFor(first), StateError);
    EXPECT_THROW(testing::waitFor(second), StateError);

    // The failure is not kept: this call starts a run of its own and gets 5.
    EXPECT_EQ(testing::waitFor(flight.run([] { return ready(5); })), 5);
}

TEST(SingleFlight, StartThrows_FailsThatRunOnly)
{
    SingleFlight<int> flight;
    // Without co_await or co_return this lambda is no coroutine, so the error leaves the start
    // function itself. run() has to turn it into a failed task.
    QCoro::Task<int> failed = flight.run([]() -> QCoro::Task<int> { throw StateError(u"no start"_s); });
    EXPECT_FALSE(flight.isRunning());
    EXPECT_THROW(testing::waitFor(failed), StateError);
    EXPECT_EQ(testing::waitFor(flight.run([] { return ready(1); })), 1);
}

TEST(SingleFlight, TaskDoneAtOnce_NoRunLeftBehind)
{
    SingleFlight<int> flight;
    QCoro::Task<int> task = flight.run([] { return ready(3); });
    EXPECT_TRUE(task.isReady());
    // A run that ends before run() returns must not stay behind as the current one, or later
    // callers would join it and get its old result.
    EXPECT_FALSE(flight.isRunning());
    EXPECT_EQ(testing::waitFor(task), 3);
}

// A caller resumed by the end of a run that asks again must get a fresh run.
QCoro::Task<int> runTwice(SingleFlight<int> *flight, Operation *op, SharedFuture<int> secondGate)
{
    const int first = co_await flight->run(op->starter());
    // Has to come before the second run(), whose start function reads the gate.
    op->gate = secondGate;
    const int second = co_await flight->run(op->starter());
    co_return first * 100 + second;
}

TEST(SingleFlight, CallerResumedByEnd_CallsAgain_StartsNewRun)
{
    SingleFlight<int> flight;
    Operation op;
    SharedFuture<int> secondGate;
    QCoro::Task<int> task = runTwice(&flight, &op, secondGate);
    op.gate.complete(1);
    // The second run started inside complete(1), when the caller was resumed. Had it joined the
    // ending run, the count would still be 1.
    EXPECT_EQ(op.starts, 2);
    secondGate.complete(2);
    // 1 * 100 + 2 gives 102, which shows that each call got the value of its own run.
    EXPECT_EQ(testing::waitFor(task), 102);
}

TEST(SingleFlight, DestroyedDuringRun_CallersStillGetResult)
{
    auto flight = std::make_unique<SingleFlight<int>>();
    Operation op;
    QCoro::Task<int> first = flight->run(op.starter());
    QCoro::Task<int> second = flight->run(op.starter());
    // Both callers are still waiting, so the end of the run has to reach them without the
    // SingleFlight.
    flight.reset();
    op.gate.complete(8);
    EXPECT_EQ(testing::waitFor(first), 8);
    EXPECT_EQ(testing::waitFor(second), 8);
}

TEST(SingleFlight, VoidRuns_Joined)
{
    SingleFlight<> flight;
    SharedFuture<> gate;
    int starts = 0;
    auto start = [&]() {
        ++starts;
        // The gate goes in as a parameter because parameters are stored with the coroutine. A
        // capture would live in the lambda object, which is gone once this statement ends.
        return [](SharedFuture<> g) -> QCoro::Task<> { co_await g; }(gate);
    };
    QCoro::Task<> first = flight.run(start);
    QCoro::Task<> second = flight.run(start);
    gate.complete();
    testing::waitFor(first);
    testing::waitFor(second);
    EXPECT_EQ(starts, 1);
}

} // namespace
} // namespace vevuvi
