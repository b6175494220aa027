/*
 * Checks a runner that lets one pass run at a time and keeps only the latest request made
 * meanwhile. Each pass here is a coroutine suspended on a SharedFuture gate, so a test decides
 * when it ends by completing the gate. Completing it resumes the runner at once, which may start
 * the next pass before the completing call returns. The first caller's task covers the whole run,
 * while later callers get a finished task immediately.
 */
#include "core/shared/coalescing_runner.h"

#include "core/errors/core_error.h"
#include "core/shared/shared_future.h"
#include "support/wait_for.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Passes that end when the test says so; each one keeps the request it ran for.
struct Passes {
    std::vector<int> ran;
    // One gate for each started pass, at the same index as its request in ran.
    std::vector<SharedFuture<void>> gates;

    auto pass()
    {
        // Captures this, so the Passes object must outlive the passes made from it. The request is
        // recorded when the pass starts, before any waiting.
        return [this](int request) {
            ran.push_back(request);
            gates.emplace_back();
            return awaitGate(gates.back());
        };
    }

    // Ends the latest pass (through a copy: the next pass may start inside and add a gate).
    void finish()
    {
        SharedFuture<void> gate = gates.back();
        gate.complete();
    }
    void fail()
    {
        SharedFuture<void> gate = gates.back();
        gate.completeWithError(std::make_exception_ptr(StateError(u"pass failed"_s)));
    }

    // The gate is taken by value: the coroutine keeps its own copy, while a reference into the
    // vector would dangle once gates grows.
    static QCoro::Task<void> awaitGate(SharedFuture<void> gate) { co_await gate; }
};

TEST(CoalescingRunner, RequestsDuringAPass_AreOneMorePassForTheLatest_ThenANewRunStartsAfresh)
{
    CoalescingRunner<int> runner;
    Passes passes;
    QCoro::Task<void> first = runner.run(1, passes.pass());
    EXPECT_TRUE(runner.isRunning());
    // Request 2 is kept while pass 1 runs, then replaced by request 3, so 2 is never run.
    QCoro::Task<void> second = runner.run(2, passes.pass());
    QCoro::Task<void> third = runner.run(3, passes.pass());
    // The later callers are done at once; their requests wait for the running pass.
    EXPECT_TRUE(second.isReady());
    EXPECT_TRUE(third.isReady());
    EXPECT_EQ(passes.ran, (std::vector<int>{1}));

    passes.finish();
    EXPECT_EQ(passes.ran, (std::vector<int>{1, 3}));
    // The rerun for request 3 belongs to the first caller's run, which is not done until that pass
    // ends too.
    EXPECT_FALSE(first.isReady());
    passes.finish();
    EXPECT_FALSE(runner.isRunning());
    testing::waitFor(first);
    EXPECT_EQ(passes.ran, (std::vector<int>{1, 3}));

    QCoro::Task<void> again = runner.run(4, passes.pass());
    EXPECT_EQ(passes.ran, (std::vector<int>{1, 3, 4}));
    passes.finish();
    testing::waitFor(again);
}

// A coroutine pass taking a string by value, as the callers write it: the kept request must
// reach the rerun intact after the first pass has been suspended and resumed.
TEST(CoalescingRunner, AStringKeptDuringASuspendedPass_ReachesTheRerunIntact)
{
    CoalescingRunner<QString> runner;
    QStringList ran;
    SharedFuture<void> gate;
    auto pass = [&ran, &gate](QString request) -> QCoro::Task<void> {
        ran << request;
        // Copied because gate is replaced below while this pass is still suspended on the old one.
        SharedFuture<void> waiting = gate;
        co_await waiting;
    };
    // The text is built at run time so the string owns its memory; a literal's static data could
    // hide a request that was not kept properly.
    QCoro::Task<void> first = runner.run(QString::number(1001), pass);
    QCoro::Task<void> kept = runner.run(QString::number(2002), pass);
    EXPECT_TRUE(kept.isReady());

    SharedFuture<void> firstGate = gate;
    // The fresh gate must be in place before the old one completes, since the rerun starts inside
    // complete() and reads gate there. Otherwise it would wait on a completed gate and end
    // immediately.
    gate = SharedFuture<void>();
    firstGate.complete();
    ASSERT_EQ(ran, (QStringList{u"1001"_s, u"2002"_s}));
    SharedFuture<void> secondGate = gate;
    secondGate.complete();
    testing::waitFor(first);
    EXPECT_FALSE(runner.isRunning());
}

TEST(CoalescingRunner, ProceedRefusing_DropsTheKeptRequest)
{
    CoalescingRunner<int> runner;
    Passes passes;
    bool allowed = false;
    int asked = 0;
    QCoro::Task<void> first = runner.run(1, passes.pass(), [&] {
        ++asked;
        return allowed;
    });
    passes.finish();
    testing::waitFor(first);
    EXPECT_EQ(asked, 0); // nothing kept, nothing asked

    QCoro::Task<void> next = runner.run(2, passes.pass(), [&] {
        ++asked;
        return allowed;
    });
    // This call passes no condition of its own. The one given by the caller that started the run
    // decides, is asked once, and drops request 3.
    QCoro::Task<void> kept = runner.run(3, passes.pass());
    passes.finish();
    testing::waitFor(next);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(passes.ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(runner.isRunning());
}

TEST(CoalescingRunner, AFailingPass_FailsTheFirstCaller_DropsTheKeptRequest_AndTheRunnerRunsAgain)
{
    CoalescingRunner<int> runner;
    Passes passes;
    QCoro::Task<void> first = runner.run(1, passes.pass());
    QCoro::Task<void> kept = runner.run(2, passes.pass());
    // The error reaches only the first caller. The second already has its finished task, and its
    // request 2 is not tried after the failure.
    passes.fail();
    EXPECT_THROW(testing::waitFor(first), StateError);
    EXPECT_FALSE(runner.isRunning());
    EXPECT_EQ(passes.ran, (std::vector<int>{1}));

    QCoro::Task<void> later = runner.run(5, passes.pass());
    passes.finish();
    testing::waitFor(later);
    EXPECT_EQ(passes.ran, (std::vector<int>{1, 5}));
}

TEST(CoalescingRunner, DestroyedDuringAPass_RunsNothingMore)
{
    auto runner = std::make_unique<CoalescingRunner<>>();
    int passCount = 0;
    int proceedCount = 0;
    SharedFuture<void> gate;
    auto pass = [&] {
        ++passCount;
        return Passes::awaitGate(gate);
    };
    QCoro::Task<void> first = runner->run(std::monostate{}, pass, [&] {
        ++proceedCount;
        return true;
    });
    QCoro::Task<void> kept = runner->run(pass);
    // Destroyed while the pass is suspended and a request is kept. The first task must still
    // finish, without asking the condition or starting the kept pass.
    runner.reset();
    gate.complete();
    testing::waitFor(first);
    EXPECT_EQ(passCount, 1);
    EXPECT_EQ(proceedCount, 0);
}

} // namespace
} // namespace vevuvi
