/*
 * Checks a future whose copies share one outcome: several coroutines can wait on it, and the first
 * value or error settles it. The helper coroutines run as soon as they are called, up to their
 * first real wait. A test therefore creates its waiters, completes the future and reads their log
 * straight away, with no event loop turn in between.
 */
#include "core/shared/shared_future.h"

#include "core/errors/core_error.h"
#include "support/wait_for.h"

#include <QCoroTask>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Takes the future by value, so the suspended coroutine holds a handle of its own. The log is a
// plain pointer and has to outlive the task.
QCoro::Task<int> awaitLogged(SharedFuture<int> future, QStringList *log, QString name)
{
    try {
        const int value = co_await future;
        *log << name + u'=' + QString::number(value);
        co_return value;
    } catch (const StateError &e) {
        *log << name + u"!"_s + e.message();
        // Thrown on so that the task itself fails and waitFor() can show the error to the test.
        throw;
    }
}

QCoro::Task<int> valueAfter(SharedFuture<> gate, int value)
{
    co_await gate;
    co_return value;
}

// The co_await makes this a coroutine, so the error ends up in the returned task and does not
// reach the code that called it.
QCoro::Task<int> failAfter(SharedFuture<> gate)
{
    co_await gate;
    throw StateError(u"gone"_s);
}

TEST(SharedFuture, SeveralAwaiters_ResumedInsideCompleteInWaitOrder)
{
    SharedFuture<int> future;
    QStringList log;
    QCoro::Task<int> first = awaitLogged(future, &log, u"first"_s);
    QCoro::Task<int> second = awaitLogged(future, &log, u"second"_s);
    // Both coroutines have run up to their wait and are suspended there.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(future.complete(7));
    // No event loop has run since complete(), so both waiters were resumed inside that call, the
    // earlier one first.
    EXPECT_EQ(log, (QStringList{u"first=7"_s, u"second=7"_s}));
    EXPECT_EQ(testing::waitFor(first), 7);
    EXPECT_EQ(testing::waitFor(second), 7);
}

TEST(SharedFuture, AwaitAfterCompletion_ReturnsAtOnce_SecondCompletionIgnored)
{
    SharedFuture<int> future;
    EXPECT_FALSE(future.isCompleted());
    EXPECT_TRUE(future.complete(1));
    // The result says whether this call settled the future; the value 1 from the first call stays.
    EXPECT_FALSE(future.complete(2));
    EXPECT_FALSE(future.completeWithError(std::make_exception_ptr(StateError(u"late"_s))));
    QStringList log;
    QCoro::Task<int> late = awaitLogged(future, &log, u"late"_s);
    EXPECT_TRUE(late.isReady()); // no suspension at all
    EXPECT_EQ(testing::waitFor(late), 1);
}

TEST(SharedFuture, Error_ReachesEveryAwaiter)
{
    SharedFuture<int> future;
    QStringList log;
    QCoro::Task<int> first = awaitLogged(future, &log, u"first"_s);
    QCoro::Task<int> second = awaitLogged(future, &log, u"second"_s);
    EXPECT_TRUE(future.completeWithError(std::make_exception_ptr(StateError(u"boom"_s))));
    // An error settles the future just as a value does.
    EXPECT_FALSE(future.complete(3));
    EXPECT_EQ(log, (QStringList{u"first!boom"_s, u"second!boom"_s}));
    EXPECT_THROW(testing::waitFor(first), StateError);
    EXPECT_THROW(testing::waitFor(second), StateError);
    // Awaiting after the failure throws as well; the error is not used up by the first waiters.
    QCoro::Task<int> late = awaitLogged(future, &log, u"late"_s);
    EXPECT_THROW(testing::waitFor(late), StateError);
}

TEST(SharedFuture, CompleteWithNullError_Rejected)
{
    SharedFuture<int> future;
    EXPECT_THROW(future.completeWithError(nullptr), ArgumentError);
    // The rejected call leaves the future open, so it can still be completed.
    EXPECT_FALSE(future.isCompleted());
}

TEST(SharedFuture, FromTask_TakesValueOrError)
{
    SharedFuture<> gate;
    SharedFuture<int> value = SharedFuture<int>::fromTask(valueAfter(gate, 5));
    SharedFuture<int> failure = SharedFuture<int>::fromTask(failAfter(gate));
    EXPECT_FALSE(value.isCompleted());
    gate.complete();
    // One gate ends both tasks, and their outcomes have passed into the futures by the time
    // complete() returns.
    ASSERT_TRUE(value.isCompleted());
    ASSERT_TRUE(failure.isCompleted());
    EXPECT_EQ(testing::waitFor(value), 5);
    EXPECT_THROW(testing::waitFor(failure), StateError);
}

TEST(SharedFuture, WaiterDropsLastHandle_CompletionStaysSafe)
{
    auto future = std::make_unique<SharedFuture<int>>();
    QStringList log;
    // The awaiter below destroys the only other handle while complete() runs on it.
    auto dropper = [](SharedFuture<int> f, std::unique_ptr<SharedFuture<int>> *owner,
                      QStringList *out) -> QCoro::Task<> {
        const int v = co_await f;
        owner->reset();
        *out << QString::number(v);
    };
    QCoro::Task<> task = dropper(*future, &future, &log);
    // Waits behind the dropper, so its turn comes after the handle that complete() was called on
    // is destroyed. Its log entry shows that the remaining waiters are still served.
    QCoro::Task<int> after = awaitLogged(*future, &log, u"after"_s);
    future->complete(9);
    EXPECT_EQ(log, (QStringList{u"9"_s, u"after=9"_s}));
    EXPECT_EQ(future, nullptr);
}

} // namespace
} // namespace vevuvi
