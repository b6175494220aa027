/*
 * Runs the same timer contract against two sources: a fake one whose clock moves when a test calls
 * advance(), and a Qt one that needs the real event loop to turn. With the fake source a test
 * starts timers, advances by an exact amount and compares a log of firings with their times. With
 * the Qt source it blocks in waitFor() on a future or a sleeping coroutine, then counts firings.
 * In both, the returned Timer handle owns the timer, so dropping the handle stops it, and an
 * exception from a callback ends up in the captured reports.
 */
#include "core/shared/timer_source.h"

#include "core/errors/core_error.h"
#include "core/shared/shared_future.h"
#include "support/fake_timer_source.h"
#include "support/report_capture.h"
#include "support/wait_for.h"

#include <QCoroTask>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::FakeTimerSource;

qint64 ms(Duration d)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

// Handles made by oneShot() are parked in held, because a dropped handle would stop its timer
// before it could fire.
class FakeTimers : public ::testing::Test {
protected:
    FakeTimerSource timers;
    QStringList log;
    std::vector<std::unique_ptr<Timer>> held;

    // Logs the name with the fake clock's time at the moment of firing, so b due at 10 ms appears
    // as "b@10" even when the clock is advanced by 30 ms in one call.
    void oneShot(Duration delay, QString name)
    {
        held.push_back(
            timers.startOneShot(delay, [this, name] { log << name + u'@' + QString::number(ms(timers.now())); }));
    }
};

TEST_F(FakeTimers, Advance_FiresDueTimersByDueTimeThenStartOrder)
{
    oneShot(30ms, u"a"_s);
    oneShot(10ms, u"b"_s);
    oneShot(20ms, u"c"_s);
    oneShot(10ms, u"d"_s);
    oneShot(31ms, u"e"_s);
    // The end of the window counts as due: a at 30 fires, while e at 31 stays pending with 1 ms to
    // go. b and d share 10 ms, so their start order decides.
    timers.advance(30ms);
    EXPECT_EQ(log, (QStringList{u"b@10"_s, u"d@10"_s, u"c@20"_s, u"a@30"_s}));
    EXPECT_EQ(ms(timers.now()), 30);
    EXPECT_EQ(timers.activeTimerCount(), 1);
    EXPECT_EQ(timers.nextDueIn(), Duration(1ms));
}

TEST_F(FakeTimers, TimersStartedByCallbacks_FireInSameAdvanceWhenDue)
{
    // The delays inside the callback count from 10 ms, the time at which it fires, and not from
    // the end of the window at 20 ms.
    held.push_back(timers.startOneShot(10ms, [this] {
        log << u"first"_s;
        oneShot(5ms, u"chained"_s); // due at 15: inside the window
        oneShot(0ms, u"zero"_s);    // due at once, after the running callback
        oneShot(50ms, u"beyond"_s); // due at 60: stays pending
    }));
    oneShot(12ms, u"other"_s);
    timers.advance(20ms);
    EXPECT_EQ(log, (QStringList{u"first"_s, u"zero@10"_s, u"other@12"_s, u"chained@15"_s}));
    // The clock stands at 20 and "beyond" is due at 60, which leaves 40 ms.
    EXPECT_EQ(timers.nextDueIn(), Duration(40ms));
}

TEST_F(FakeTimers, Periodic_FiresOncePerInterval_UntilCancelledInsideCallback)
{
    // Declared before the timer starts, since the callback reaches its own handle through this
    // variable to cancel itself.
    std::unique_ptr<Timer> periodic;
    int ticks = 0;
    periodic = timers.startPeriodic(10ms, [&] {
        if (++ticks == 3)
            periodic->cancel();
    });
    // Fires at 10 and 20; the 5 ms left over count towards the third tick at 30.
    timers.advance(25ms);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(periodic->isActive());
    timers.advance(100ms);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(periodic->isActive());
}

TEST_F(FakeTimers, OneShot_InactiveInOwnCallback_CancelAndDropStopIt)
{
    std::unique_ptr<Timer> self;
    // Starts as true so that a false afterwards also proves that the callback ran.
    bool activeInside = true;
    self = timers.startOneShot(1ms, [&] { activeInside = self->isActive(); });
    std::unique_ptr<Timer> cancelled = timers.startOneShot(1ms, [&] { log << u"cancelled fired"_s; });
    cancelled->cancel();
    timers.startOneShot(1ms, [&] { log << u"dropped fired"_s; }).reset(); // the handle goes at once
    timers.advance(5ms);
    EXPECT_FALSE(activeInside);
    EXPECT_FALSE(self->isActive());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(timers.activeTimerCount(), 0);
}

TEST_F(FakeTimers, CallbackDestroysOwnHandleOrRestarts_Safe)
{
    std::unique_ptr<Timer> debounce;
    int fired = 0;
    // A named function object, because the callback passes itself on to the next timer and
    // therefore has to refer to itself.
    std::function<void()> onFire = [&] {
        ++fired;
        if (fired < 3)
            debounce = timers.startOneShot(10ms, onFire); // replaces the running timer's handle
        else
            debounce.reset();
    };
    debounce = timers.startOneShot(10ms, onFire);
    // The timers fire at 10, 20 and 30 ms. The third callback destroys its own handle, so the rest
    // of the second passes without a firing.
    timers.advance(1s);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(debounce, nullptr);
}

TEST_F(FakeTimers, ThrowingCallback_Reported_PeriodicKeepsRunning)
{
    testing::ReportCapture reports;
    int ticks = 0;
    std::unique_ptr<Timer> periodic = timers.startPeriodic(1ms, [&] {
        ++ticks;
        throw std::runtime_error("tick failed");
    });
    // One report for each of the ticks at 1, 2 and 3 ms: the exception neither leaves advance()
    // nor ends the periodic timer.
    timers.advance(3ms);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(reports.count(), 3);
}

TEST_F(FakeTimers, AdvanceFromCallbackOrBackwards_Refused)
{
    testing::ReportCapture reports;
    // The refusal is thrown inside the callback, so it surfaces as a report and the outer
    // advance() returns normally. The negative step below has no callback around it and throws
    // straight to the caller.
    std::unique_ptr<Timer> nested = timers.startOneShot(1ms, [&] { timers.advance(1ms); });
    timers.advance(1ms);
    EXPECT_EQ(reports.texts(), (QStringList{u"StateError: advance() called from inside a timer callback"_s}));
    EXPECT_THROW(timers.advance(-1ms), ArgumentError);
}

// Takes a pointer and plain values, which are copied into the coroutine frame. The source itself
// is not copied and has to outlive the sleep.
QCoro::Task<int> sleepThenReturn(TimerSource *timers, Duration delay, int value)
{
    co_await sleep(*timers, delay);
    co_return value;
}

TEST_F(FakeTimers, Sleep_ResumesWhenDue)
{
    // The task runs up to its sleep as soon as it is created, so the 2 s count from time 0 and not
    // from the later wait.
    QCoro::Task<int> task = sleepThenReturn(&timers, 2s, 9);
    timers.advance(1999ms);
    EXPECT_FALSE(task.isReady());
    timers.advance(1ms);
    ASSERT_TRUE(task.isReady());
    EXPECT_EQ(testing::waitFor(task), 9);
}

// Both sources refuse a periodic timer that would spin.
class PeriodicInterval : public ::testing::TestWithParam<bool> {};

TEST_P(PeriodicInterval, NonPositive_ArgumentError)
{
    FakeTimerSource fake;
    QtTimerSource qt;
    // The cast gives both branches of the conditional the common base type; two sibling classes
    // have none by themselves.
    TimerSource &timers = GetParam() ? static_cast<TimerSource &>(qt) : fake;
    EXPECT_THROW((void)timers.startPeriodic(0ms, [] {}), ArgumentError);
    EXPECT_THROW((void)timers.startPeriodic(-1ms, [] {}), ArgumentError);
}

INSTANTIATE_TEST_SUITE_P(Sources, PeriodicInterval, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Qt" : "Fake"; });

TEST(QtTimers, OneShotAndSleep_FireOnce)
{
    QtTimerSource timers;
    int fired = 0;
    SharedFuture<> done;
    std::unique_ptr<Timer> timer = timers.startOneShot(2ms, [&] {
        ++fired;
        done.complete();
    });
    EXPECT_TRUE(timer->isActive());
    testing::waitFor(done);
    EXPECT_FALSE(timer->isActive());
    // This second wait also gives the finished 2 ms timer time to fire again if it were still
    // armed, which the count below would show.
    EXPECT_EQ(testing::waitFor(sleepThenReturn(&timers, 5ms, 1)), 1);
    EXPECT_EQ(fired, 1);
}

TEST(QtTimers, LongWaitInSteps_FiresOnceAtTheEnd)
{
    QtTimerSource timers(1ms); // every wait is armed in 1 ms steps
    int fired = 0;
    SharedFuture<> done;
    // At 1 ms a step, 12 ms take many internal wake-ups, yet the callback may run just once.
    std::unique_ptr<Timer> timer = timers.startOneShot(12ms, [&] {
        ++fired;
        done.complete();
    });
    testing::waitFor(done);
    EXPECT_EQ(fired, 1);

    int ticks = 0;
    SharedFuture<> twice;
    std::unique_ptr<Timer> periodic;
    periodic = timers.startPeriodic(4ms, [&] {
        if (++ticks == 2) {
            // Cancelled before the future completes, so no third tick can slip in once the waiting
            // test goes on.
            periodic->cancel();
            twice.complete();
        }
    });
    testing::waitFor(twice);
    EXPECT_EQ(ticks, 2);
}

TEST(QtTimers, CancelledOrDropped_NeverFire)
{
    QtTimerSource timers;
    int fired = 0;
    std::unique_ptr<Timer> cancelled = timers.startOneShot(1ms, [&] { ++fired; });
    cancelled->cancel();
    EXPECT_FALSE(cancelled->isActive());
    timers.startOneShot(1ms, [&] { ++fired; }).reset();
    // Ten milliseconds of running event loop, well past the 1 ms at which both timers would have
    // been due.
    testing::waitFor(sleepThenReturn(&timers, 10ms, 0));
    EXPECT_EQ(fired, 0);
}

TEST(QtTimers, CallbackDestroysHandleAndSource_Safe)
{
    auto timers = std::make_unique<QtTimerSource>();
    std::unique_ptr<Timer> handle;
    std::unique_ptr<Timer> orphan;
    SharedFuture<> done;
    int orphanFired = 0;
    orphan = timers->startOneShot(50ms, [&] { ++orphanFired; });
    // The running callback destroys first its own timer and then the source. It goes on to use its
    // captures afterwards, so the callable must stay alive until it returns.
    handle = timers->startOneShot(1ms, [&] {
        handle.reset();
        timers.reset();
        done.complete();
    });
    testing::waitFor(done);
    EXPECT_FALSE(orphan->isActive()); // the source took its timers with it
    // The first source is gone, so a fresh one provides the wait; 80 ms reaches past the orphan's
    // 50 ms.
    QtTimerSource other;
    testing::waitFor(sleepThenReturn(&other, 80ms, 0));
    EXPECT_EQ(orphanFired, 0);
}

TEST(QtTimers, ThrowingCallback_Reported)
{
    testing::ReportCapture reports;
    QtTimerSource timers;
    std::unique_ptr<Timer> timer = timers.startOneShot(1ms, [] { throw StateError(u"timer broke"_s); });
    testing::waitFor(sleepThenReturn(&timers, 10ms, 0));
    EXPECT_EQ(reports.texts(), (QStringList{u"StateError: timer broke"_s}));
}

} // namespace
} // namespace vevuvi
