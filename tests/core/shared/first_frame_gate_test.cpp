/*
 * Checks a gate that is open unless held, and that lets waiters through on open(), after the
 * expected frames are painted, or when its time limit passes. Waiters are coroutines using
 * passed() or callbacks given to whenOpen(). Both tests use the one shared gate, so each has to
 * leave it open for the next.
 */
#include "core/shared/first_frame_gate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace vevuvi {
namespace {

QCoro::Task<void> passGate(FirstFrameGate *gate, bool *passed)
{
    QCoro::Task<void> waiting = gate->passed();
    co_await std::move(waiting);
    *passed = true;
}

// Processes events until the flag is set or the limit passes, and returns the flag, so a success
// does not use up the whole limit.
bool turnUntil(const bool &done, std::chrono::milliseconds limit)
{
    QDeadlineTimer deadline(limit);
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done;
}

TEST(FirstFrameGateTest, OpenUnlessHeld_AHeldGateLetsItsWaitersPassWhenOpened_OrAtItsLimit)
{
    FirstFrameGate &gate = FirstFrameGate::shared();
    ASSERT_TRUE(gate.isOpen());
    bool atOnce = false;
    QCoro::Task<void> open = passGate(&gate, &atOnce);
    // No events were processed, so an open gate does not suspend its caller for a loop turn.
    EXPECT_TRUE(atOnce);

    // Held: nothing passes until it opens, then every waiter does.
    gate.hold(60s);
    bool first = false;
    bool second = false;
    QCoro::Task<void> one = passGate(&gate, &first);
    QCoro::Task<void> two = passGate(&gate, &second);
    turnUntil(first, 50ms);
    EXPECT_FALSE(first);
    EXPECT_FALSE(gate.isOpen());
    gate.open();
    EXPECT_TRUE(turnUntil(first, 5s));
    EXPECT_TRUE(turnUntil(second, 5s));
    EXPECT_TRUE(gate.isOpen());
    gate.open();
    EXPECT_TRUE(gate.isOpen());

    // Every awaited page paints first.
    gate.hold(60s);
    // Two frames are expected, so the first paint leaves the gate closed and the second opens it.
    // A surplus paint changes nothing.
    gate.expectFrame();
    gate.expectFrame();
    gate.framePainted();
    EXPECT_FALSE(gate.isOpen());
    gate.framePainted();
    EXPECT_TRUE(gate.isOpen());
    gate.framePainted();
    EXPECT_TRUE(gate.isOpen());

    // A frame that never comes: the limit opens it.
    gate.hold(20ms);
    bool late = false;
    QCoro::Task<void> three = passGate(&gate, &late);
    EXPECT_FALSE(late);
    // The gate's own limit is 20 ms; the 10 s here only leaves room for a slow machine.
    EXPECT_TRUE(turnUntil(late, 10s));
    EXPECT_TRUE(gate.isOpen());
}

TEST(FirstFrameGateTest, WhenOpen_RunsAtOnceOrAtTheOpening_NothingForAContextGone)
{
    FirstFrameGate &gate = FirstFrameGate::shared();
    ASSERT_TRUE(gate.isOpen());
    QObject context;
    int runs = 0;
    gate.whenOpen(&context, [&] { ++runs; });
    EXPECT_EQ(runs, 1);

    gate.hold(60s);
    gate.whenOpen(&context, [&] { ++runs; });
    // Deleted before the opening, so its callback must be dropped. It adds 10 so that a wrong call
    // would stand out from the expected step from 1 to 2.
    auto *gone = new QObject;
    gate.whenOpen(gone, [&] { runs += 10; });
    delete gone;
    EXPECT_EQ(runs, 1);
    gate.open();
    EXPECT_EQ(runs, 2);
    // Once: a later hold and opening runs nothing again.
    gate.hold(60s);
    gate.open();
    EXPECT_EQ(runs, 2);
}

} // namespace
} // namespace vevuvi
