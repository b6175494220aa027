/*
 * Checks how a Broadcast<int> hands added values, and a closing notice, to the callbacks its
 * Subscription objects keep registered. In sync mode delivery happens inside add(), so those tests
 * read the log straight away; in async mode delivery is posted to the Qt event queue and
 * runPending() must be called before the log changes. The parameterised fixture runs one body in
 * both modes through send(). Most listeners append to a QStringList captured by reference, so one
 * comparison checks who was called and in what order. The streams and logs are locals and must
 * outlive the callbacks using them.
 */
#include "core/shared/broadcast.h"

#include "core/errors/core_error.h"
#include "support/report_capture.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Runs posted deliveries, including those posted by deliveries.
void runPending()
{
    // One call may run a delivery that posts another, so several rounds are made. No event loop
    // runs in these tests, hence posted events move only when this is called.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents();
}

TEST(BroadcastSync, Add_DeliversInsideAdd_InSubscriptionOrder)
{
    // No runPending() follows in this test, so a log that is already filled after add() shows that
    // delivery needs no event loop.
    Broadcast<int> stream(BroadcastDelivery::sync);
    QStringList log;
    Subscription a = stream.listen([&](int v) { log << u"a%1"_s.arg(v); });
    Subscription b = stream.listen([&](int v) { log << u"b%1"_s.arg(v); });
    stream.add(1);
    EXPECT_EQ(log, (QStringList{u"a1"_s, u"b1"_s}));
    stream.add(2);
    EXPECT_EQ(log, (QStringList{u"a1"_s, u"b1"_s, u"a2"_s, u"b2"_s}));
}

TEST(BroadcastSync, AddFromListener_QueuedAfterCurrentEvent_OrderKeptForEveryone)
{
    Broadcast<int> stream(BroadcastDelivery::sync);
    QStringList log;
    // Event 2 is added while event 1 has reached only a. Delivering it on the spot would log a1,
    // a2, b2, b1, and b would see the values in reverse; queuing it until b has had event 1 keeps
    // the same order for both.
    Subscription a = stream.listen([&](int v) {
        log << u"a%1"_s.arg(v);
        if (v == 1)
            stream.add(2);
    });
    Subscription b = stream.listen([&](int v) { log << u"b%1"_s.arg(v); });
    stream.add(1);
    EXPECT_EQ(log, (QStringList{u"a1"_s, u"b1"_s, u"a2"_s, u"b2"_s}));
}

TEST(BroadcastAsync, Add_DeliveredOnLaterLoopTurn_InAddOrder)
{
    Broadcast<int> stream(BroadcastDelivery::async);
    QStringList log;
    Subscription a = stream.listen([&](int v) { log << u"a%1"_s.arg(v); });
    Subscription b = stream.listen([&](int v) { log << u"b%1"_s.arg(v); });
    stream.add(1);
    stream.add(2);
    // An empty log after two adds shows that the async mode only queues, even with listeners
    // present.
    EXPECT_TRUE(log.isEmpty());
    runPending();
    EXPECT_EQ(log, (QStringList{u"a1"_s, u"b1"_s, u"a2"_s, u"b2"_s}));
}

TEST(BroadcastAsync, Event_ReachesOnlySubscribersPresentWhenAdded)
{
    Broadcast<int> stream(BroadcastDelivery::async);
    QStringList log;
    Subscription early = stream.listen([&](int v) { log << u"early%1"_s.arg(v); });
    Subscription leaving = stream.listen([&](int v) { log << u"leaving%1"_s.arg(v); });
    // The receivers of event 1 are settled here: early and leaving. A subscription made after this
    // line does not get it, though the delivery itself runs later.
    stream.add(1);
    Subscription late = stream.listen([&](int v) { log << u"late%1"_s.arg(v); });
    leaving.cancel(); // removed before delivery: gets nothing
    EXPECT_FALSE(leaving.isActive());
    runPending();
    EXPECT_EQ(log, (QStringList{u"early1"_s}));

    // Now early and late are both subscribed at the time of the add, so both receive event 2, in
    // subscription order.
    stream.add(2);
    runPending();
    EXPECT_EQ(log, (QStringList{u"early1"_s, u"early2"_s, u"late2"_s}));
}

TEST(BroadcastAsync, CancelAfterCloseBeforeNotice_NoDone)
{
    Broadcast<int> stream(BroadcastDelivery::async);
    int done = 0;
    Subscription sub = stream.listen([](int) {}, [&] { ++done; });
    stream.close();
    // Closing alone does not end the subscription in async mode; it stays active until the notice
    // is delivered. That leaves a moment in which cancel() can still withdraw the notice.
    EXPECT_TRUE(sub.isActive());
    sub.cancel();
    runPending();
    EXPECT_EQ(done, 0);
}

TEST(BroadcastAsync, Destroyed_PendingEventsDropped_NoDone)
{
    int received = 0;
    int done = 0;
    // Declared outside the block so that it outlives the stream and can be asked about its state
    // afterwards.
    Subscription sub;
    {
        Broadcast<int> stream(BroadcastDelivery::async);
        sub = stream.listen([&](int) { ++received; }, [&] { ++done; });
        stream.add(1);
        // Both an event and the closing notice are pending when the block ends. Destroying the
        // stream discards the two of them, so destruction is not the same as a completed close.
        stream.close();
    }
    // Checked before the queue runs: the subscription becomes inactive through the destruction
    // itself, not through a posted event.
    EXPECT_FALSE(sub.isActive());
    runPending();
    EXPECT_EQ(received, 0);
    EXPECT_EQ(done, 0);
}

// Behaviour shared by both delivery modes.
class BroadcastTest : public ::testing::TestWithParam<BroadcastDelivery> {
protected:
    // Adds and lets the delivery happen.
    void send(Broadcast<int> &stream, int value)
    {
        // In sync mode the value has already arrived when add() returns and the next call finds no
        // delivery of it to make, so the same test body suits both modes.
        stream.add(value);
        runPending();
    }
};

// The lambda turns the parameter into a readable suffix, giving test names that end in /Sync or
// /Async instead of an index.
INSTANTIATE_TEST_SUITE_P(Delivery, BroadcastTest, ::testing::Values(BroadcastDelivery::sync, BroadcastDelivery::async),
                         [](const auto &info) { return info.param == BroadcastDelivery::sync ? "Sync" : "Async"; });

TEST_P(BroadcastTest, SubscribeInsideListener_MissesCurrentEvent_GetsNext)
{
    Broadcast<int> stream(GetParam());
    QStringList log;
    // Starts empty so the outer listener subscribes only once, on event 1. Without that check
    // event 2 would replace the inner subscription while it is being delivered.
    std::optional<Subscription> inner;
    Subscription outer = stream.listen([&](int v) {
        log << u"outer%1"_s.arg(v);
        if (!inner)
            inner = stream.listen([&](int w) { log << u"inner%1"_s.arg(w); });
    });
    send(stream, 1);
    send(stream, 2);
    EXPECT_EQ(log, (QStringList{u"outer1"_s, u"outer2"_s, u"inner2"_s}));
}

TEST_P(BroadcastTest, CancelInsideListener_SelfAndLaterListenerStopAtOnce)
{
    Broadcast<int> stream(GetParam());
    QStringList log;
    // Both handles exist before the first callback is created because it captures them by
    // reference. They are filled before any event is sent.
    Subscription second;
    Subscription first;
    first = stream.listen([&](int v) {
        log << u"first%1"_s.arg(v);
        first.cancel();  // itself, while running
        second.cancel(); // a listener that has not had this event yet
    });
    second = stream.listen([&](int v) { log << u"second%1"_s.arg(v); });
    send(stream, 1);
    send(stream, 2);
    EXPECT_EQ(log, (QStringList{u"first1"_s}));
    EXPECT_FALSE(stream.hasListener());
}

TEST_P(BroadcastTest, DestroySubscription_Unsubscribes)
{
    Broadcast<int> stream(GetParam());
    int received = 0;
    {
        Subscription sub = stream.listen([&](int) { ++received; });
        EXPECT_TRUE(stream.hasListener());
        Subscription moved = std::move(sub); // the move carries the registration
        // Reading the moved-from handle is intended: it has to be inactive, or its destructor
        // would unregister the listener now owned by moved.
        EXPECT_FALSE(sub.isActive());
        EXPECT_TRUE(moved.isActive());
        send(stream, 1);
    }
    // Leaving the block destroyed the only active handle, so value 2 finds no listener and the
    // count stays at 1.
    EXPECT_FALSE(stream.hasListener());
    send(stream, 2);
    EXPECT_EQ(received, 1);
}

TEST_P(BroadcastTest, Close_DoneAfterEarlierEvents_ThenAddThrowsStateError)
{
    Broadcast<int> stream(GetParam());
    QStringList log;
    Subscription sub = stream.listen([&](int v) { log << QString::number(v); }, [&] { log << u"done"_s; });
    Subscription cancelled = stream.listen([&](int) {}, [&] { log << u"cancelled done"_s; });
    stream.add(1);
    cancelled.cancel();
    // In async mode event 1 is still queued here, so the log order "1", "done" shows that the
    // notice waits behind earlier events. The cancelled subscription gets no notice in either
    // mode.
    stream.close();
    stream.close(); // second close does nothing
    runPending();
    EXPECT_EQ(log, (QStringList{u"1"_s, u"done"_s}));
    EXPECT_TRUE(stream.isClosed());
    EXPECT_FALSE(sub.isActive());
    EXPECT_THROW(stream.add(2), StateError);
}

TEST_P(BroadcastTest, ListenAfterClose_GetsDoneOnNextTurn)
{
    Broadcast<int> stream(GetParam());
    stream.close();
    int done = 0;
    Subscription sub = stream.listen([](int) {}, [&] { ++done; });
    // Even a sync stream does not call back from inside listen(), so the caller holds its
    // subscription before the notice arrives.
    EXPECT_EQ(done, 0);
    runPending();
    EXPECT_EQ(done, 1);
}

TEST_P(BroadcastTest, ThrowingListener_Reported_OthersStillServed)
{
    // Collects what is reported while it exists. The exception must end up here rather than escape
    // from add() or from the event queue.
    testing::ReportCapture reports;
    Broadcast<int> stream(GetParam());
    int served = 0;
    Subscription bad = stream.listen([](int) { throw std::runtime_error("listener broke"); });
    Subscription good = stream.listen([&](int) { ++served; });
    send(stream, 1);
    EXPECT_EQ(served, 1);
    EXPECT_EQ(reports.texts(), (QStringList{u"listener broke"_s}));
}

TEST_P(BroadcastTest, ListenerDestroysBroadcast_RestGetNothing)
{
    // Held by pointer so the listener can destroy the stream in the middle of a delivery. In sync
    // mode that happens inside add() itself, which therefore must not use the stream's members
    // after the listener returns.
    auto stream = std::make_unique<Broadcast<int>>(GetParam());
    QStringList log;
    Subscription first = stream->listen([&](int v) {
        log << u"first%1"_s.arg(v);
        stream.reset();
    });
    Subscription second = stream->listen([&](int v) { log << u"second%1"_s.arg(v); });
    stream->add(1);
    runPending();
    EXPECT_EQ(log, (QStringList{u"first1"_s}));
    EXPECT_FALSE(second.isActive());
}

TEST(Broadcast, EventsAreCopiedOncePerAdd_NotPerListener)
{
    // The counter is shared by all copies of one event and rises in the copy constructor only, so
    // moves cost nothing in the count.
    struct Counted {
        std::shared_ptr<int> copies;
        Counted(std::shared_ptr<int> c) : copies(std::move(c)) {}
        Counted(const Counted &other) : copies(other.copies) { ++*copies; }
        Counted(Counted &&) = default;
    };
    auto copies = std::make_shared<int>(0);
    Broadcast<Counted> stream(BroadcastDelivery::sync);
    Subscription a = stream.listen([](const Counted &) {});
    Subscription b = stream.listen([](const Counted &) {});
    stream.add(Counted(copies));
    // The temporary is moved into the stream and both listeners take a const reference, so zero
    // copies are made with two listeners.
    EXPECT_EQ(*copies, 0);
}

} // namespace
} // namespace vevuvi
