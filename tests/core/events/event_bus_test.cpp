/*
 * Exercises the event bus from listening by type through publishing to closing and destruction.
 * Publishing only queues a delivery, so each test that expects one calls runPending before it
 * looks at what arrived. An event goes to the listeners present when it was published, except that
 * one cancelled in the meantime drops out even for events already queued. Listeners write into
 * local variables, whose content and order are then compared.
 */
#include "core/events/event_bus.h"

#include "core/errors/core_error.h"
#include "core/events/task_events.h"
#include "test_events.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::ChildTestEvent;
using testing::OtherTestEvent;
using testing::ParentTestEvent;
using testing::runPending;

// Gives a shared pointer to a const event, a form that publish accepts and a listener can receive,
// so a test can compare the two addresses. Only the id varies; the other fields are fixed filler.
std::shared_ptr<const TaskCreatedEvent> taskCreated(const QString &id)
{
    return std::make_shared<const TaskCreatedEvent>(TaskCreatedEvent::Fields{.taskId = id,
                                                                             .title = u"t"_s,
                                                                             .createdAt = DateTime::utc(2024, 3, 20),
                                                                             .priority = u"high"_s,
                                                                             .energyRequirement = u"low"_s});
}

TEST(EventBus, Publish_DeliveredAfterThePublishingStep_InPublishOrder)
{
    EventBus bus;
    QStringList log;
    const Subscription all = bus.on<DomainEvent>().listen([&](const DomainEvent &e) { log << e.aggregateId(); });
    bus.publish(std::make_shared<const ParentTestEvent>(u"p1"_s));
    bus.publish(ParentTestEvent(u"p2"_s));
    log << u"publisher continues"_s;
    // p1 and p2 are still absent: publish returned before any listener ran, for the shared pointer
    // as well as for the event passed by value.
    EXPECT_EQ(log, QStringList{u"publisher continues"_s});
    runPending();
    EXPECT_EQ(log, (QStringList{u"publisher continues"_s, u"p1"_s, u"p2"_s}));
}

TEST(EventBus, Publish_ReachesOnlyListenersPresentAtPublishTime)
{
    EventBus bus;
    QStringList early, late, cancelled;
    const Subscription a = bus.on<DomainEvent>().listen([&](const DomainEvent &e) { early << e.aggregateId(); });
    Subscription c = bus.on<DomainEvent>().listen([&](const DomainEvent &e) { cancelled << e.aggregateId(); });
    bus.publish(ParentTestEvent(u"first"_s));
    // Subscribed after "first" was published but before it was delivered.
    const Subscription b = bus.on<DomainEvent>().listen([&](const DomainEvent &e) { late << e.aggregateId(); });
    // Cancelled while "first" is still queued, so even the event published during its subscription
    // does not arrive.
    c.cancel();
    bus.publish(ParentTestEvent(u"second"_s));
    runPending();
    EXPECT_EQ(early, (QStringList{u"first"_s, u"second"_s}));
    EXPECT_EQ(late, QStringList{u"second"_s});
    EXPECT_TRUE(cancelled.isEmpty());
}

TEST(EventBus, On_FiltersByTypeSubtypesIncluded)
{
    EventBus bus;
    QStringList app, domain, parent, child, task;
    // The inner lambda refers to the caller's list, not to a local of record, so it stays valid
    // after record returns. Taking AppEvent lets it serve listeners of each type below, and the
    // virtual name() still tells the real type.
    const auto record = [](QStringList &into) { return [&into](const AppEvent &e) { into << e.name(); }; };
    const Subscription s1 = bus.on<AppEvent>().listen(record(app));
    const Subscription s2 = bus.on<DomainEvent>().listen(record(domain));
    const Subscription s3 = bus.on<ParentTestEvent>().listen(record(parent));
    const Subscription s4 = bus.on<ChildTestEvent>().listen(record(child));
    const Subscription s5 = bus.on<TaskCreatedEvent>().listen(record(task));

    bus.publish(ParentTestEvent(u"p"_s));
    bus.publish(ChildTestEvent(u"c"_s));
    bus.publish(OtherTestEvent(u"o"_s));
    bus.publish(taskCreated(u"t"_s));
    runPending();

    const QStringList everything{u"test.parent"_s, u"test.child"_s, u"test.other"_s, u"task.created"_s};
    EXPECT_EQ(app, everything);
    EXPECT_EQ(domain, everything);
    EXPECT_EQ(parent, (QStringList{u"test.parent"_s, u"test.child"_s}));
    EXPECT_EQ(child, QStringList{u"test.child"_s});
    EXPECT_EQ(task, QStringList{u"task.created"_s});
}

TEST(EventBus, Listen_SharedPointerHandlerGetsThePublishedObject)
{
    EventBus bus;
    std::shared_ptr<const TaskCreatedEvent> received;
    int byReference = 0;
    const Subscription s1 =
        bus.on<TaskCreatedEvent>().listen([&](std::shared_ptr<const TaskCreatedEvent> e) { received = std::move(e); });
    const Subscription s2 = bus.on<TaskCreatedEvent>().listen([&](const TaskCreatedEvent &e) {
        EXPECT_EQ(e.taskId(), u"t-1"_s);
        // The count is needed because the check above it would pass unnoticed if this listener
        // were never called.
        ++byReference;
    });
    const std::shared_ptr<const TaskCreatedEvent> published = taskCreated(u"t-1"_s);
    bus.publish(published);
    runPending();
    // Shared pointers compare by address, so a copy with equal content would not pass.
    EXPECT_EQ(received, published);
    EXPECT_EQ(byReference, 1);
}

TEST(EventBus, Close_PendingEventsThenDone_PublishFailsWithStateError)
{
    EventBus bus;
    QStringList log;
    const Subscription s =
        bus.on<DomainEvent>().listen([&](const DomainEvent &e) { log << e.aggregateId(); }, [&] { log << u"done"_s; });
    bus.publish(ParentTestEvent(u"last"_s));
    EXPECT_FALSE(bus.isClosed());
    bus.close();
    EXPECT_TRUE(bus.isClosed());
    bus.close(); // a second close does nothing

    try {
        bus.publish(ParentTestEvent(u"late"_s));
        // FAIL returns from the test rather than throwing, so the catch below cannot swallow it.
        FAIL() << "publish after close must throw";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), u"Cannot publish an event after EventBus.close()."_s);
    }
    runPending();
    // "done" comes once despite two closes, and after the event queued before closing; "late" was
    // never delivered.
    EXPECT_EQ(log, (QStringList{u"last"_s, u"done"_s}));
}

TEST(EventBus, NullEventOrGoneBus_RefusedQuietly)
{
    auto bus = std::make_unique<EventBus>();
    EXPECT_THROW(bus->publish(DomainEventPtr()), ArgumentError);
    const EventBusStream<AppEvent> stream = bus->on();
    bus.reset();
    int calls = 0;
    // Both handlers raise the same counter, so 0 shows that a stream whose bus is gone neither
    // delivers nor reports done.
    const Subscription s = stream.listen([&](const AppEvent &) { ++calls; }, [&] { ++calls; });
    runPending();
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace vevuvi
