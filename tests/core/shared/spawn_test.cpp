/*
 * Checks what becomes of tasks that are started without a waiter or with a time limit. A failure
 * after spawnReported() goes to the report function, one after spawnBestEffort() is dropped, and
 * withTimeout() lets a task race against a timer. Gates decide when a task ends, and a fake timer
 * source lets most of the timeout tests step time exactly; the last one uses real timers.
 */
#include "core/shared/spawn.h"

#include "core/errors/core_error.h"
#include "support/fake_timer_source.h"
#include "support/report_capture.h"
#include "support/wait_for.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

QCoro::Task<int> valueAfter(SharedFuture<> gate, int value)
{
    co_await gate;
    co_return value;
}

// The message is taken by value, so it is still there when the coroutine goes on after the gate.
QCoro::Task<int> failAfter(SharedFuture<> gate, QString message)
{
    co_await gate;
    throw StateError(message);
}

QCoro::Task<> plainFailAfter(SharedFuture<> gate)
{
    co_await gate;
    throw std::runtime_error("plain failure");
}

QCoro::Task<int> ready(int value)
{
    co_return value;
}

TEST(SpawnReported, TaskFailsLater_ErrorReportedWithItsStack)
{
    testing::ReportCapture reports;
    SharedFuture<> gate;
    spawnReported(failAfter(gate, u"sync failed"_s));
    spawnReported(plainFailAfter(gate));
    spawnReported(valueAfter(gate, 1));
    // All three tasks are still waiting at the gate, so there is nothing to report yet.
    EXPECT_EQ(reports.count(), 0);
    gate.complete();
    // Three tasks end, but the one that returns a value reports nothing.
    ASSERT_EQ(reports.count(), 2);
    // A StateError is reported with its class name in front, a standard exception with its bare
    // text.
    EXPECT_EQ(reports.texts(), (QStringList{u"StateError: sync failed"_s, u"plain failure"_s}));
    EXPECT_FALSE(reports.reports()[0].stack.isEmpty());
    EXPECT_FALSE(reports.reports()[1].stack.isEmpty()); // where it was spawned
}

TEST(SpawnBestEffort, Failure_Swallowed)
{
    testing::ReportCapture reports;
    SharedFuture<> gate;
    spawnBestEffort(failAfter(gate, u"ignored"_s));
    spawnBestEffort(plainFailAfter(gate));
    gate.complete();
    EXPECT_EQ(reports.count(), 0);
}

// Qt takes a plain function as message handler, which cannot capture anything, so the handler
// finds the list of the running test through this pointer. While it is null, messages are ignored.
QStringList *capturedWarnings = nullptr;

void captureWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && capturedWarnings)
        *capturedWarnings << message;
}

TEST(ReportFunction, Default_PrintsWarning_ThrowingReporterContained)
{
    QStringList warnings;
    capturedWarnings = &warnings;
    // The handler applies to the whole process, so the earlier one is kept to be put back at the
    // end.
    const QtMessageHandler previousHandler = qInstallMessageHandler(captureWarning);
    // An empty function selects the default reporting, which prints a warning.
    const ReportFunction previous = setReportFunction({});

    reportError(std::make_exception_ptr(StateError(u"boom"_s)));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(u"Uncaught error: StateError: boom"_s)) << warnings[0].toStdString();

    // The reporter's own error must not get out of reportError(); it shows up as a second warning
    // instead.
    setReportFunction([](std::exception_ptr, StackTrace) { throw std::runtime_error("reporter broke"); });
    EXPECT_NO_THROW(reportError(std::make_exception_ptr(StateError(u"again"_s))));
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[1].contains(u"reporter broke"_s));

    setReportFunction(previous);
    qInstallMessageHandler(previousHandler);
    capturedWarnings = nullptr;
}

class WithTimeoutFake : public ::testing::Test {
protected:
    // Time stands still here until a test calls advance(), so no test on this fixture has to wait
    // for a clock.
    testing::FakeTimerSource timers;
    SharedFuture<> gate;
};

TEST_F(WithTimeoutFake, TaskEndsFirst_ValueAndTimerCancelled)
{
    QCoro::Task<int> task = withTimeout(valueAfter(gate, 4), 5s, timers);
    EXPECT_EQ(timers.activeTimerCount(), 1);
    timers.advance(4s);
    gate.complete();
    // The task ended at 4 of 5 seconds, and its timer must not stay armed after that.
    EXPECT_EQ(timers.activeTimerCount(), 0);
    EXPECT_EQ(testing::waitFor(task), 4);
}

TEST_F(WithTimeoutFake, TaskFailsFirst_ErrorPassesThrough)
{
    QCoro::Task<int> task = withTimeout(failAfter(gate, u"inner"_s), 5s, timers);
    gate.complete();
    try {
        testing::waitFor(task);
        FAIL() << "no error";
    } catch (const StateError &e) {
        // The error of the task comes through unchanged and is not replaced by a timeout.
        EXPECT_EQ(e.message(), u"inner"_s);
    }
}

TEST_F(WithTimeoutFake, LimitPassesFirst_TimeoutError_LateOutcomeDropped)
{
    testing::ReportCapture reports;
    QCoro::Task<int> task = withTimeout(failAfter(gate, u"late"_s), 5s, timers);
    timers.advance(4999ms);
    // At 4999 of 5000 ms the limit has not passed; the next millisecond reaches it exactly.
    EXPECT_FALSE(task.isReady());
    timers.advance(1ms);
    ASSERT_TRUE(task.isReady());
    try {
        testing::waitFor(task);
        FAIL() << "no timeout";
    } catch (const TimeoutError &e) {
        EXPECT_EQ(e.durationMs(), 5000);
    }
    gate.complete(); // the late failure goes nowhere
    EXPECT_EQ(reports.count(), 0);
}

TEST_F(WithTimeoutFake, TaskAlreadyDone_NoTimerArmed)
{
    QCoro::Task<int> task = withTimeout(ready(6), 1s, timers);
    // The task was done before withTimeout() saw it, so there is nothing to limit.
    EXPECT_EQ(timers.activeTimerCount(), 0);
    EXPECT_EQ(testing::waitFor(task), 6);
}

TEST_F(WithTimeoutFake, VoidTask_TimesOut)
{
    QCoro::Task<> task = withTimeout([](SharedFuture<> g) -> QCoro::Task<> { co_await g; }(gate), 0s, timers);
    // A limit of zero is due without any time passing, so stepping the clock by 0 s is enough.
    timers.advance(0s);
    EXPECT_THROW(testing::waitFor(task), TimeoutError);
    gate.complete(); // let the abandoned task end
}

QCoro::Task<int> sleepyValue(int value)
{
    // Needs a running Qt event loop, unlike the gates, so waitFor() has to keep the loop turning.
    co_await QCoro::sleepFor(1ms);
    co_return value;
}

TEST(WithTimeoutQt, BothWays_OnRealTimers)
{
    // 1 ms of sleep against a limit of 10 s leaves a slow machine plenty of room.
    EXPECT_EQ(testing::waitFor(withTimeout(sleepyValue(2), 10s)), 2);
    SharedFuture<> gate;
    // The gate stays closed until after this check, so the limit wins however slow the machine is.
    EXPECT_THROW(testing::waitFor(withTimeout(valueAfter(gate, 3), 5ms)), TimeoutError);
    gate.complete();
}

} // namespace
} // namespace vevuvi
