// The shared unread set, the notification coordinator that feeds it and the feature's
// registration.
#include "features/support/domain/support_unread_tracker.h"

#include "core/di/service_locator.h"
#include "core/notifications/notification_payload.h"
#include "core/notifications/notification_payload_observer_registry.h"
#include "features/support/domain/support_notification_coordinator.h"
#include "features/support/domain/support_repository.h"
#include "features/support/presentation/support_ticket_list_bloc.h"
#include "features/support/support_feature.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Checks how unread support tickets are kept in one shared set, how notifications feed that set,
// and how the feature registers both parts. The tracker signals a change only when its contents
// differ, and it raises a generation number on reset so that slow work begun earlier can be
// refused. The coordinator listens on the payload registry between start and dispose and marks
// tickets in the tracker. Registration adds the coordinator only when the container already holds
// that registry.
TEST(SupportUnreadTrackerTest, TellsListenersOnlyOfRealChanges)
{
    SupportUnreadTracker tracker;
    struct {
        int n = 0;
        int count() const { return n; }
    } told;
    QObject::connect(&tracker, &SupportUnreadTracker::changed, [&told] { ++told.n; });
    // Of these three calls only the first alters the set: "a" is already in it the second time,
    // and "b" was never there to be removed.
    tracker.markUnread(u"a"_s);
    tracker.markUnread(u"a"_s);
    tracker.markRead(u"b"_s);
    EXPECT_EQ(told.count(), 1);
    // The first replace turns {a} into {a, b} and is told; the second names the same two ids in
    // another order, so the count stops at 2.
    tracker.replace({u"b"_s, u"a"_s});
    tracker.replace({u"a"_s, u"b"_s});
    EXPECT_EQ(told.count(), 2);

    // The generation is taken before the reset, as a slow scan would do at its start, so that the
    // later write can be recognised as stale.
    const quint64 before = tracker.generation();
    tracker.reset();
    EXPECT_EQ(tracker.generation(), before + 1);
    EXPECT_TRUE(tracker.value().isEmpty());
    EXPECT_EQ(told.count(), 3);
    EXPECT_FALSE(tracker.replaceIfCurrent(before, {u"old"_s})) << "a scan from before the switch writes nothing";
    EXPECT_TRUE(tracker.value().isEmpty());
    tracker.reset();
    EXPECT_EQ(told.count(), 3) << "an empty set stays quiet";
    // With the generation read afresh the same kind of write is accepted, so the refusal above
    // came from the old number alone.
    EXPECT_TRUE(tracker.replaceIfCurrent(tracker.generation(), {u"new"_s}));
}

TEST(SupportNotificationCoordinatorTest, OnlyAForegroundSupportPayloadWithAnIdMarksUnread)
{
    auto registry = std::make_shared<NotificationPayloadObserverRegistry>();
    auto tracker = std::make_shared<SupportUnreadTracker>();
    auto coordinator = std::make_shared<SupportNotificationCoordinator>(registry, tracker);
    coordinator->start();
    // A second start must not add a second observer, or each payload would be handled twice.
    coordinator->start();
    EXPECT_EQ(registry->observerCount(), 1);

    const auto payload = [](const QString &route, std::optional<QString> type, std::optional<QString> id) {
        NotificationPayloadOptions options;
        options.entityType = std::move(type);
        options.entityId = std::move(id);
        return NotificationPayload(route, options);
    };
    // Each of these three payloads fails one condition: the first has no ticket id, the second has
    // a support entity type but the tasks route, and the third is complete but arrives as a tap.
    wait(registry->notifyForeground(payload(u"support"_s, std::nullopt, std::nullopt)));
    wait(registry->notifyForeground(payload(u"tasks"_s, u"supportTicket"_s, u"t9"_s)));
    wait(registry->notifyTap(payload(u"support"_s, std::nullopt, u"t2"_s)));
    EXPECT_TRUE(tracker->value().isEmpty());
    wait(registry->notifyForeground(payload(u"support"_s, std::nullopt, u"t1"_s)));
    EXPECT_EQ(tracker->value(), QSet<QString>{u"t1"_s});

    // After dispose the registry may still deliver payloads, and they must no longer reach the
    // tracker.
    coordinator->dispose();
    wait(registry->notifyForeground(payload(u"support"_s, std::nullopt, u"t3"_s)));
    EXPECT_FALSE(tracker->value().contains(u"t3"_s));
}

TEST(SupportFeatureTest, RegistersOnceAndWorksWithoutTheOptionalServices)
{
    ServiceLocator container;
    registerSupportFeature(container);
    EXPECT_TRUE(container.isRegistered<SupportRepository>());
    EXPECT_TRUE(container.isRegistered<SupportTicketListBloc>());
    EXPECT_FALSE(container.isRegistered<SupportNotificationCoordinator>());
    // The registry arrives after the feature was registered, so the second call finds the feature
    // present and adds nothing, not even the coordinator that is now possible.
    auto registry = std::make_shared<NotificationPayloadObserverRegistry>();
    container.registerSingleton<NotificationPayloadObserverRegistry>(registry);
    registerSupportFeature(container);
    EXPECT_FALSE(container.isRegistered<SupportNotificationCoordinator>()) << "the first registration stays";
    container.reset();

    ServiceLocator withRegistry;
    withRegistry.registerSingleton<NotificationPayloadObserverRegistry>(registry);
    registerSupportFeature(withRegistry);
    EXPECT_TRUE(withRegistry.isRegistered<SupportNotificationCoordinator>());
    // The same registry served the first container too, so a count of 1 means that only this
    // container's coordinator observes it, and that registering was enough to start it.
    EXPECT_EQ(registry->observerCount(), 1);
    EXPECT_TRUE(withRegistry.get<SupportNotificationCoordinator>()->isStarted());
    withRegistry.reset();
}

} // namespace
} // namespace vevuvi
