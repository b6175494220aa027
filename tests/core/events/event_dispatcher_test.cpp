/*
 * Checks a dispatcher that puts an event on the bus and also runs its own matching handlers, one
 * after another in registration order. dispatch returns a coroutine task whose result counts the
 * handlers that succeeded and lists those that failed. Handlers run as part of the dispatch, while
 * bus listeners get the event later, when runPending delivers it. Some tests control the timing
 * with a SharedFuture that a handler awaits, and most read the order of steps from the fixture's
 * log.
 */
#include "core/events/event_dispatcher.h"

#include "core/errors/core_error.h"
#include "core/errors/exception_info.h"
#include "core/events/task_events.h"
#include "core/shared/shared_future.h"
#include "support/report_capture.h"
#include "test_events.h"

#include <QCoroTask>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::ChildTestEvent;
using testing::OtherTestEvent;
using testing::ParentTestEvent;
using testing::runPending;

TaskCompletedEvent taskCompleted(const QString &id)
{
    return TaskCompletedEvent({.taskId = id,
                               .completedAt = DateTime::utc(2024, 3, 20, 9),
                               .actualDuration = 25min,
                               .deferCount = 0,
                               .wasMinimumVersion = false});
}

// Gives an empty string when exceptionText has no value, so a missing error shows up as a failed
// comparison with the expected text.
QString errorText(const std::exception_ptr &error)
{
    return exceptionText(error).value_or(QString());
}

// The task is taken by value so that this coroutine owns it while suspended; error and done are
// plain pointers and must outlive the coroutine. done is set after success and failure alike, and
// success leaves error untouched, so a caller checks done first and then error.
template <typename T>
QCoro::Task<void> captureFailure(QCoro::Task<T> task, std::exception_ptr *error, bool *done)
{
    try {
        co_await std::move(task);
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
}

// The bus is declared before the dispatcher because members are initialised in declaration order
// and the dispatcher's initialiser uses it.
class EventDispatcherTest : public ::testing::Test {
protected:
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    EventDispatcher dispatcher{bus};
    QStringList log;

    // With the fixture as receiver, equal operations give equal keys within a test, which the
    // checks on reported handlers and double registration rely on.
    EventHandlerKey key(const QString &operation) { return {this, operation}; }
};

TEST_F(EventDispatcherTest, NoMatchingHandler_EventStillPublished_ResultEmpty)
{
    dispatcher.registerHandler<TaskCompletedEvent>(key(u"completed"_s),
                                                   [&](const TaskCompletedEvent &) { log << u"handler"_s; });
    const Subscription s = bus->on().listen([&](const AppEvent &e) { log << e.name(); });
    const EventDispatchResult result = QCoro::waitFor(dispatcher.dispatch(ParentTestEvent(u"p"_s)));
    runPending();
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(result.handledCount(), 0);
    EXPECT_EQ(log, QStringList{u"test.parent"_s});
}

TEST_F(EventDispatcherTest, FailingHandlers_Collected_OthersStillRunInOrder)
{
    dispatcher.registerHandler<ParentTestEvent>(key(u"A"_s), [&](const ParentTestEvent &) {
        log << u"A"_s;
        throw StateError(u"A broke"_s);
    });
    dispatcher.registerHandler<ParentTestEvent>(key(u"B"_s), [&](const ParentTestEvent &) -> QCoro::Task<void> {
        log << u"B"_s;
        co_return;
    });
    SharedFuture<> later;
    // later is copied into the lambda, and the copy shares its state with the local one, so
    // completing that resumes this handler. Its failure therefore comes after a suspension, while
    // A throws straight from the call.
    dispatcher.registerHandler<ParentTestEvent>(key(u"C"_s), [&, later](const ParentTestEvent &) -> QCoro::Task<void> {
        log << u"C"_s;
        co_await later;
        throw std::runtime_error("C failed later");
    });
    dispatcher.registerHandler<AppEvent>(key(u"D"_s), [&](std::shared_ptr<const AppEvent>) { log << u"D"_s; });

    QCoro::Task<EventDispatchResult> dispatching = dispatcher.dispatch(ParentTestEvent(u"p"_s));
    EXPECT_EQ(log, (QStringList{u"A"_s, u"B"_s, u"C"_s})); // D waits for C's task
    EXPECT_FALSE(dispatching.isReady());
    later.complete();
    // Completing the future has run the rest of C and then D at once, without the event loop.
    // Stopping here on failure also keeps waitFor from blocking on a task that would not finish.
    ASSERT_TRUE(dispatching.isReady());
    const EventDispatchResult result = QCoro::waitFor(dispatching);

    EXPECT_EQ(log, (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
    // B and D succeeded; A and C failed and are listed in the order they ran.
    EXPECT_EQ(result.handledCount(), 2);
    ASSERT_EQ(result.errors().size(), 2);
    EXPECT_EQ(result.errors()[0].eventType, u"ParentTestEvent"_s);
    EXPECT_EQ(result.errors()[0].handler, key(u"A"_s));
    EXPECT_EQ(errorText(result.errors()[0].error), u"StateError: A broke"_s);
    EXPECT_EQ(result.errors()[1].handler, key(u"C"_s));
    EXPECT_EQ(errorText(result.errors()[1].error), u"C failed later"_s);
}

TEST_F(EventDispatcherTest, HandlersRunInsideDispatch_BusListenersAfterIt)
{
    const Subscription s = bus->on().listen([&](const AppEvent &) { log << u"listener"_s; });
    dispatcher.registerHandler(key(u"handler"_s), [&](const AppEvent &) { log << u"handler"_s; });
    QCoro::Task<EventDispatchResult> dispatching = dispatcher.dispatch(ParentTestEvent(u"p"_s));
    EXPECT_TRUE(dispatching.isReady());
    log << u"writer continues"_s;
    runPending();
    EXPECT_EQ(log, (QStringList{u"handler"_s, u"writer continues"_s, u"listener"_s}));
}

TEST_F(EventDispatcherTest, SelectionByType_SubtypesIncluded_RegistrationOrderKept)
{
    const auto note = [this](const QString &who) {
        // who is copied because the parameter is gone by the time the handler runs.
        return [this, who](const AppEvent &e) { log << who + u':' + e.name(); };
    };
    dispatcher.registerHandler<ChildTestEvent>(key(u"child"_s), note(u"child"_s));
    dispatcher.registerHandler(key(u"any"_s), note(u"any"_s));
    dispatcher.registerHandler<ParentTestEvent>(key(u"parent"_s), note(u"parent"_s));
    dispatcher.registerHandler<TaskCompletedEvent>(key(u"completed"_s), note(u"completed"_s));

    struct Case {
        DomainEventPtr event;
        QStringList ran;
    };
    // Registration order decides, not closeness of type: for the child event, "any" runs between
    // "child" and "parent". The task event skips both of those and reaches "any" and "completed".
    const Case cases[] = {
        {std::make_shared<const ParentTestEvent>(u"p"_s), {u"any:test.parent"_s, u"parent:test.parent"_s}},
        {std::make_shared<const ChildTestEvent>(u"c"_s),
         {u"child:test.child"_s, u"any:test.child"_s, u"parent:test.child"_s}},
        {std::make_shared<const OtherTestEvent>(u"o"_s), {u"any:test.other"_s}},
        {std::make_shared<const TaskCompletedEvent>(taskCompleted(u"t"_s)),
         {u"any:task.completed"_s, u"completed:task.completed"_s}},
    };
    for (const Case &c : cases) {
        log.clear();
        const EventDispatchResult result = QCoro::waitFor(dispatcher.dispatch(c.event));
        EXPECT_EQ(log, c.ran) << c.event->name().toStdString();
        EXPECT_EQ(result.handledCount(), c.ran.size());
        EXPECT_TRUE(result.errors().isEmpty());
    }
}

TEST_F(EventDispatcherTest, RegisterHandler_KeyRegistersOnce_WhateverTheType)
{
    const auto work = [this](const AppEvent &) { log << u"work"_s; };
    EXPECT_TRUE(dispatcher.registerHandler<ParentTestEvent>(key(u"work"_s), work));
    EXPECT_FALSE(dispatcher.registerHandler<ParentTestEvent>(key(u"work"_s), work));
    // Refused although the event type differs: receiver and operation alone make up the key.
    EXPECT_FALSE(dispatcher.registerHandler<TaskCompletedEvent>(key(u"work"_s), work));
    EXPECT_FALSE(dispatcher.isRegistered(EventHandlerKey{&dispatcher, u"work"_s})); // another receiver
    EXPECT_TRUE(dispatcher.registerHandler<ParentTestEvent>(EventHandlerKey{&dispatcher, u"work"_s}, work));
    EXPECT_EQ(dispatcher.registrationCount(), 2);

    const EventDispatchResult result = QCoro::waitFor(dispatcher.dispatch(ParentTestEvent(u"p"_s)));
    EXPECT_EQ(result.handledCount(), 2);
    EXPECT_EQ(log, (QStringList{u"work"_s, u"work"_s}));
}

TEST_F(EventDispatcherTest, ClosedBus_DispatchFailsBeforeAnyHandler)
{
    dispatcher.registerHandler(key(u"any"_s), [&](const AppEvent &) { log << u"ran"_s; });
    bus->close();
    std::exception_ptr error;
    bool done = false;
    // QCoro::waitFor loses a task's failure, so the outcome is taken by a coroutine of our own.
    captureFailure(dispatcher.dispatch(ParentTestEvent(u"p"_s)), &error, &done);
    ASSERT_TRUE(done); // fails at once, without waiting
    ASSERT_TRUE(error);
    EXPECT_EQ(errorText(error), u"StateError: Cannot publish an event after EventBus.close()."_s);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(EventDispatcherTest, HandlerRegisteredDuringDispatch_RunsFromTheNextEvent)
{
    dispatcher.registerHandler(key(u"first"_s), [&](const AppEvent &) {
        log << u"first"_s;
        // On the second event this call is made again, but the key is taken, so "added" still runs
        // only once. The inner lambda reaches log through this, not through a local of the outer
        // handler, so it may run after that has returned.
        dispatcher.registerHandler(key(u"added"_s), [&](const AppEvent &) { log << u"added"_s; });
    });
    EXPECT_EQ(QCoro::waitFor(dispatcher.dispatch(ParentTestEvent(u"1"_s))).handledCount(), 1);
    EXPECT_EQ(QCoro::waitFor(dispatcher.dispatch(ParentTestEvent(u"2"_s))).handledCount(), 2);
    EXPECT_EQ(log, (QStringList{u"first"_s, u"first"_s, u"added"_s}));
}

TEST_F(EventDispatcherTest, AwaitingHandler_KeepsEventAndItselfAlive_ValueResultDiscarded)
{
    SharedFuture<> gate;
    QString seen;
    auto scoped = std::make_unique<EventDispatcher>(bus);
    // gate and seen are captures and live in the lambda object, not in the coroutine's frame.
    // Writing seen after the wait therefore needs the handler object, as well as the event, to
    // survive scoped.reset().
    scoped->registerHandler<TaskCompletedEvent>(key(u"late"_s),
                                                [gate, &seen](const TaskCompletedEvent &e) -> QCoro::Task<int> {
                                                    co_await gate;
                                                    seen = e.taskId(); // the event outlives the caller's reference
                                                    co_return 7;
                                                });
    // The temporary event is destroyed at the end of this statement, while the handler is still
    // waiting at gate.
    QCoro::Task<EventDispatchResult> dispatching = scoped->dispatch(taskCompleted(u"t-9"_s));
    scoped.reset(); // the dispatch in flight does not need the dispatcher any more
    gate.complete();
    const EventDispatchResult result = QCoro::waitFor(dispatching);
    EXPECT_EQ(seen, u"t-9"_s);
    // The returned 7 appears nowhere in the result; the handler simply counts as one success.
    EXPECT_EQ(result.handledCount(), 1);
}

} // namespace
} // namespace vevuvi
