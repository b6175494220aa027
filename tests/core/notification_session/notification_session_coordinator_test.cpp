/*
 * Drives a NotificationSessionCoordinator against fakes for push, HTTP, secure storage, local
 * notifications and timers, and checks what it sends, stores, shows and schedules. Tests feed it
 * through reconcile(), the sign-out calls and the push fake's token, tap and message streams, then
 * read the outcome from what the fakes recorded. Time moves by advancing the fake timers, and
 * answers or push calls can be held so that two operations overlap at a chosen point. Tests with
 * their own server answers replace the API client first and rebuild the coordinator second. Work
 * begun by a stream or a timer needs the event loop pumped before it is checked.
 */
#include "core/notification_session/notification_session_coordinator.h"

#include "core/notification_session/firebase_push_notification_service.h"
#include "core/notification_session/push_notifications_disabled_service.h"
#include "core/notification_session/vevuvi_notification_remote_data_source.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_navigation_handler.h"
#include "core/notifications/notification_payload_observer.h"
#include "core/notifications/notification_payload_observer_registry.h"
#include "core/shared/json.h"

#include "fake_push_notification_service.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_notification_facility.h"
#include "support/fake_secure_storage.h"
#include "support/fake_timer_source.h"
#include "support/network/fake_api_client.h"
#include "support/value_printer.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::FakeApiClient;
using testing::FakeClockService;
using testing::FakeNotificationFacility;
using testing::FakePushNotificationService;
using testing::FakeSecureStorage;
using testing::FakeTimerSource;
using testing::networkFailure;
using testing::pumpUntil;

const QString devicesPath = u"/api/v1/notifications/devices"_s;
const QString preferencesPath = u"/api/v1/notifications/preferences"_s;
// Both keys are taken from the coordinator's constants, so the tests look in storage exactly where
// the coordinator writes, even if a key is changed.
const QString pendingKey = QString::fromUtf16(NotificationSessionCoordinator::pendingTokenKey);
const QString registrationKey = QString::fromUtf16(NotificationSessionCoordinator::registrationKey);
const NotificationAccountSession sessionA{u"session-a"_s, u"user-a"_s};
const NotificationAccountSession sessionB{u"session-b"_s, u"user-b"_s};

// Used where nothing more is expected to happen and there is no condition to wait for. Several
// passes are made because handling one event can post another, for example when a coroutine
// resumes and starts its next step. Where something should happen, the tests use pumpUntil
// instead.
void drainEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The stored entry is not a copy of this answer: the coordinator leaves out createdAt, adds the
// user id of the session and writes lastSeenAt with milliseconds.
ValueMap registrationAnswer(const QString &id)
{
    return ValueMap{
        {u"registrationId"_s, id},
        {u"platform"_s, u"web"_s},
        {u"provider"_s, u"fcm"_s},
        {u"enabled"_s, true},
        {u"lastSeenAt"_s, u"2024-03-20T08:30:00Z"_s},
        {u"createdAt"_s, u"2024-03-01T10:00:00Z"_s},
    };
}

// Entity paths in the route table's shape; every local path is known.
class RecordingRouteTarget final : public NotificationRouteTarget {
public:
    QStringList pushed;

    QString entityPath(Entity entity, const QString &id) const override
    {
        // The array is indexed by the numeric value of the enum, so its order has to follow the
        // declaration of Entity, with one prefix for each value. A task with id "t1" gives
        // "/tasks/t1".
        static const char *const prefixes[] = {"/tasks/", "/habits/", "/goals/", "/support/"};
        return QString::fromLatin1(prefixes[int(entity)]) + id;
    }
    std::optional<QString> knownPath(const QString &location) const override { return location; }
    QCoro::Task<std::any> pushNamed(QString path) override
    {
        // Records the path and completes at once with an empty result, so navigation never holds
        // up the coordinator in these tests.
        pushed.append(path);
        co_return std::any();
    }
};

class RecordingObserver final : public NotificationPayloadObserver {
public:
    QList<NotificationPayload> taps;
    QList<NotificationPayload> foreground;

    QCoro::Task<void> onNotificationTap(NotificationPayload payload) override
    {
        taps.append(payload);
        co_return;
    }
    QCoro::Task<void> onForegroundNotification(NotificationPayload payload) override
    {
        foreground.append(payload);
        co_return;
    }
};

// Members are initialised in the order they are declared, and the later ones use the earlier ones:
// registry reads observer, and coordinator reads nearly all the rest through make(). The
// coordinator therefore has to stay last.
class NotificationSessionCoordinatorTest : public ::testing::Test {
protected:
    std::shared_ptr<FakePushNotificationService> push = std::make_shared<FakePushNotificationService>();
    std::shared_ptr<FakeApiClient> api = std::make_shared<FakeApiClient>();
    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<FakeNotificationFacility> facility = std::make_shared<FakeNotificationFacility>();
    std::shared_ptr<LocalNotificationService> notifications =
        std::make_shared<LocalNotificationService>(facility, std::make_shared<FakeClockService>());
    std::shared_ptr<RecordingRouteTarget> routes = std::make_shared<RecordingRouteTarget>();
    std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
    std::shared_ptr<NotificationPayloadObserverRegistry> registry = [this] {
        auto made = std::make_shared<NotificationPayloadObserverRegistry>();
        made->registerObserver(observer);
        return made;
    }();
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<NotificationSessionCoordinator> coordinator = make(push);

    // One scripted answer is enough for several requests, since the tests rely on the last answer
    // of a route being repeated. The first test sends two POSTs against this script and expects
    // both to succeed. A test that replaces api loses this answer and has to script its own.
    void SetUp() override { api->scriptBody(u"POST"_s, devicesPath, registrationAnswer(u"reg-1"_s)); }

    // Uses whatever client api points to at the time of the call. Assigning a new client to api
    // later does not reach a coordinator that is already built, so tests call this again after
    // replacing it. The time zone is fixed, which lets the preference tests compare it exactly.
    std::shared_ptr<NotificationSessionCoordinator> make(std::shared_ptr<PushNotificationService> pushService)
    {
        return std::make_shared<NotificationSessionCoordinator>(
            std::move(pushService), std::make_shared<VevuviNotificationRemoteDataSource>(api), storage, notifications,
            std::make_shared<NotificationNavigationHandler>(routes), registry, timers, [] { return u"Asia/Tehran"_s; });
    }

    // Counts requests when they are sent, whether they are answered, failed or still held. A count
    // that has gone up therefore does not mean that the answer has been handled.
    int registrations() const { return int(api->requestsTo(u"POST"_s, devicesPath).size()); }
    int preferenceUpdates() const { return int(api->requestsTo(u"PUT"_s, preferencesPath).size()); }

    ValueMap storedRegistration() const
    {
        // A parsed value that is not an object reads as an empty map, so a wrong entry shows up as
        // failed comparisons in the test.
        return parseJson(storage->entries.value(registrationKey)).asMap().value_or(ValueMap{});
    }
};

// Registration is tied to the pair of session and token. Two reconciles and a token event with an
// unchanged pair must lead to one POST, while a changed token must lead to exactly one more.
TEST_F(NotificationSessionCoordinatorTest, Reconcile_SameSessionAndToken_RegistersOnce)
{
    testing::waitFor(coordinator->reconcile(sessionA));
    testing::waitFor(coordinator->reconcile(sessionA));
    // The same token arriving from the push client finds the same registration.
    push->tokenStream.add(*push->token);
    drainEvents();

    // This has to be an ASSERT, because the next check takes the first request of the list.
    ASSERT_EQ(registrations(), 1);
    EXPECT_EQ(api->requests().first().body,
              Value(ValueMap{{u"platform"_s, u"web"_s}, {u"provider"_s, u"fcm"_s}, {u"token"_s, *push->token}}));
    const ValueMap stored = storedRegistration();
    // Compares the complete key list, so a field that is added to or dropped from the stored entry
    // fails here. The user id is not part of the server's answer; it comes from the session.
    EXPECT_EQ(stored.keys(), (ValueList{u"registrationId"_s, u"userId"_s, u"platform"_s, u"provider"_s, u"enabled"_s,
                                        u"lastSeenAt"_s}));
    EXPECT_EQ(stored.value(u"registrationId"_s), Value(u"reg-1"_s));
    EXPECT_EQ(stored.value(u"userId"_s), Value(u"user-a"_s));
    EXPECT_EQ(stored.value(u"lastSeenAt"_s), Value(u"2024-03-20T08:30:00.000Z"_s));
    EXPECT_FALSE(storage->entries.contains(pendingKey));

    // A new token is registered, once.
    push->tokenStream.add(u"  rotated-token-0123456789abcdef "_s);
    // The request is counted before its answer is handled, so the wait also asks for the pending
    // entry to be gone. Without that, the reconciles below could start while the registration is
    // still running.
    ASSERT_TRUE(pumpUntil([&] { return registrations() == 2 && !storage->entries.contains(pendingKey); }));
    // The spaces around the token in the stream event are trimmed before it is sent.
    EXPECT_EQ(api->requests().last().body->get(u"token"_s), Value(u"rotated-token-0123456789abcdef"_s));
    // reconcile() asks the push service for its current token. If the fake kept the old one, the
    // next reconcile would see yet another token change and register a third time.
    push->token = u"rotated-token-0123456789abcdef"_s;
    testing::waitFor(coordinator->reconcile(sessionA));
    testing::waitFor(coordinator->reconcile(sessionA));
    EXPECT_EQ(registrations(), 2);
}

TEST_F(NotificationSessionCoordinatorTest, SessionSwitchDuringRegistration_KeepsOnlyTheNewSessionsAnswer)
{
    // The fresh client drops the answer queued by SetUp, so reg-a and reg-b are served in exactly
    // this order.
    api = std::make_shared<FakeApiClient>();
    coordinator = make(push);
    // The held answer keeps the first registration in flight until release() is called, which
    // gives the second session time to arrive in the middle of it.
    api->script(u"POST"_s, devicesPath, {.body = registrationAnswer(u"reg-a"_s), .hold = true});
    api->scriptBody(u"POST"_s, devicesPath, registrationAnswer(u"reg-b"_s));

    QCoro::Task<void> first = coordinator->reconcile(sessionA);
    ASSERT_TRUE(pumpUntil([&] { return api->heldCount() == 1; }));
    QCoro::Task<void> second = coordinator->reconcile(sessionB);
    drainEvents();
    EXPECT_EQ(registrations(), 1) << "the new session waits for the running registration";

    api->release();
    // Both tasks are awaited: the overtaken reconcile must also come to an end, although its
    // result is thrown away.
    testing::waitFor(second);
    testing::waitFor(first);

    EXPECT_EQ(registrations(), 2);
    // Counts the writes instead of looking at the final entry. If reg-a were stored and then
    // overwritten by reg-b, the end state would look the same.
    EXPECT_EQ(storage->calls.count(u"write "_s + registrationKey), 1) << "the old session's answer is never stored";
    const ValueMap stored = storedRegistration();
    EXPECT_EQ(stored.value(u"registrationId"_s), Value(u"reg-b"_s));
    EXPECT_EQ(stored.value(u"userId"_s), Value(u"user-b"_s));
    EXPECT_EQ(coordinator->session(), sessionB);
}

TEST_F(NotificationSessionCoordinatorTest, RetryableFailure_RetriesAtTheLadderThenStops)
{
    api = std::make_shared<FakeApiClient>();
    coordinator = make(push);
    // This single failure serves all six POSTs of the test: the first attempt and five retries.
    api->scriptFailure(u"POST"_s, devicesPath,
                       networkFailure(NetworkFailureKind::server, u"server_error"_s, 503, true));

    testing::waitFor(coordinator->reconcile(sessionA));
    ASSERT_EQ(registrations(), 1);
    // The token is kept as pending after a failure, so it is not lost while the retry is
    // outstanding.
    EXPECT_EQ(storage->entries.value(pendingKey), *push->token);

    int expectedRequests = 1;
    // Each delay counts from the failure before it, not from the first attempt. The retries
    // therefore run 10, 40, 160, 760 and 2560 seconds after the first failure.
    for (const Duration delay : {10s, 30s, 120s, 600s, 1800s}) {
        SCOPED_TRACE(::testing::PrintToString(std::chrono::duration_cast<std::chrono::seconds>(delay).count()));
        ASSERT_EQ(timers->nextDueIn(), delay);
        // Stops one millisecond short of the due time, 9,999 ms in the first round, so that a
        // retry that comes too early is caught. The last millisecond then has to trigger it.
        timers->advance(delay - 1ms);
        drainEvents();
        EXPECT_EQ(registrations(), expectedRequests) << "not before its time";
        timers->advance(1ms);
        ++expectedRequests;
        ASSERT_TRUE(pumpUntil([&] { return registrations() == expectedRequests; }));
        // The failure has to be handled before the next timer is armed. Without this drain the
        // next round could read nextDueIn() too early.
        drainEvents();
    }
    EXPECT_EQ(timers->activeTimerCount(), 0) << "after the fifth retry nothing more is scheduled";
    timers->advance(24h);
    drainEvents();
    EXPECT_EQ(registrations(), 6);
    EXPECT_EQ(storage->entries.value(pendingKey), *push->token) << "the token stays pending";
}

TEST_F(NotificationSessionCoordinatorTest, SuccessAfterRetries_ResetsTheLadder)
{
    api = std::make_shared<FakeApiClient>();
    coordinator = make(push);
    const auto retryable = networkFailure(NetworkFailureKind::timeout, u"timeout"_s, std::nullopt, true);
    // The answers are used up in order: POSTs 1 and 2 time out, POST 3 succeeds and POST 4 times
    // out again.
    api->scriptFailure(u"POST"_s, devicesPath, retryable);
    api->scriptFailure(u"POST"_s, devicesPath, retryable);
    api->scriptBody(u"POST"_s, devicesPath, registrationAnswer(u"reg-1"_s));
    api->scriptFailure(u"POST"_s, devicesPath, retryable);

    testing::waitFor(coordinator->reconcile(sessionA));
    timers->advance(10s);
    // Also waits for the 30 second timer. If the clock were moved before the second failure was
    // handled, the timer would be armed after the jump and would not fire.
    ASSERT_TRUE(pumpUntil([&] { return registrations() == 2 && timers->nextDueIn() == Duration(30s); }));
    timers->advance(30s);
    ASSERT_TRUE(pumpUntil([&] { return registrations() == 3 && storage->entries.contains(registrationKey); }));
    EXPECT_EQ(coordinator->retryAttempts(), 0);
    EXPECT_EQ(timers->activeTimerCount(), 0);

    // A new token starts the fourth POST, which fails. Had the two earlier failures still counted,
    // the next delay would be the third step, 120 seconds, and not 10.
    push->tokenStream.add(u"rotated-token-0123456789abcdef"_s);
    ASSERT_TRUE(pumpUntil([&] { return registrations() == 4 && timers->activeTimerCount() == 1; }));
    EXPECT_EQ(timers->nextDueIn(), Duration(10s)) << "a later failure starts from the first step";
}

TEST_F(NotificationSessionCoordinatorTest, FailuresThatAreNotRetryable_KeepTheTokenPendingWithoutATimer)
{
    // expectedRequests tells a refused answer from a refused token. In the first three cases the
    // POST goes out and its result is unusable, while the 11-character token of the last case is
    // turned down before any request. In all four the token stays pending, and no retry is armed
    // because repeating the same call would not help.
    struct Case {
        const char *name;
        QString token;
        std::function<void(FakeApiClient &)> script;
        int expectedRequests;
    };
    const QString token = u"device-token-0123456789abcdef"_s;
    const std::vector<Case> cases = {
        {"network failure not marked retryable", token,
         [](FakeApiClient &client) {
             client.scriptFailure(u"POST"_s, devicesPath,
                                  networkFailure(NetworkFailureKind::validation, u"validation_error"_s, 422, false));
         },
         1},
        {"answer that is not an object", token,
         [](FakeApiClient &client) { client.scriptBody(u"POST"_s, devicesPath, Value(u"ok"_s)); }, 1},
        {"answer without a registration id", token,
         [](FakeApiClient &client) {
             ValueMap answer = registrationAnswer(u"x"_s);
             answer.remove(u"registrationId"_s);
             client.scriptBody(u"POST"_s, devicesPath, answer);
         },
         1},
        {"token too short for the server", u"short-token"_s, [](FakeApiClient &) {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        api = std::make_shared<FakeApiClient>();
        // Storage is shared by all cases, so entries of the previous case must not influence the
        // next one. The coordinator is built last in each round because it takes the new client
        // with it.
        storage->entries.clear();
        c.script(*api);
        push->token = c.token;
        coordinator = make(push);

        testing::waitFor(coordinator->reconcile(sessionA));
        EXPECT_EQ(registrations(), c.expectedRequests);
        EXPECT_EQ(storage->entries.value(pendingKey), c.token);
        EXPECT_FALSE(storage->entries.contains(registrationKey));
        EXPECT_EQ(timers->activeTimerCount(), 0);
    }
}

// A tap can arrive before anyone is signed in. The coordinator holds one such tap, whichever
// source it came from, and hands it to navigation and observers when a session appears.
TEST_F(NotificationSessionCoordinatorTest, TapWithoutSession_IsDeliveredOnceWhenASessionExists)
{
    testing::waitFor(coordinator->initialize());
    facility->tapWithPayload(NotificationPayload(u"/tasks/t0"_s).encode());
    // Draining between the two taps fixes their order: t0 from the local notification is held
    // first, and t1 from push then takes its place.
    drainEvents();
    // This payload has a type and an id but no route, so the handler has to build the path through
    // entityPath(), giving "/tasks/t1".
    push->tapStream.add(NotificationPayload(u"task"_s, {.entityId = u"t1"_s}));
    drainEvents();
    EXPECT_TRUE(routes->pushed.isEmpty());
    EXPECT_TRUE(observer->taps.isEmpty());

    testing::waitFor(coordinator->reconcile(sessionA));
    EXPECT_EQ(routes->pushed, QStringList{u"/tasks/t1"_s}) << "the later tap replaced the earlier one";
    ASSERT_EQ(observer->taps.size(), 1);
    EXPECT_EQ(observer->taps.first().entityId(), std::optional(u"t1"_s));

    // Neither a repeated reconcile nor a switch to another session may replay the tap, since it
    // was used up by the first delivery.
    testing::waitFor(coordinator->reconcile(sessionA));
    testing::waitFor(coordinator->reconcile(sessionB));
    EXPECT_EQ(routes->pushed.size(), 1);

    // With a session a tap goes straight through.
    facility->tapWithPayload(NotificationPayload(u"/tasks/t2"_s).encode());
    ASSERT_TRUE(pumpUntil([&] { return routes->pushed.size() == 2; }));
    EXPECT_EQ(routes->pushed.last(), u"/tasks/t2"_s);
    EXPECT_EQ(observer->taps.size(), 2);
}

// The app may have been started from a local notification and have an initial push message as
// well. Just one of them may navigate, and it is treated like any early tap: held until there is a
// session.
TEST_F(NotificationSessionCoordinatorTest, LaunchPayloads_PushOneWinsAndWaitsForTheSession)
{
    facility->launch = {true, NotificationResponse{3, NotificationPayload(u"/tasks/local"_s).encode()}};
    push->initial = NotificationPayload(u"goal"_s, {.entityId = u"g1"_s});

    testing::waitFor(coordinator->initialize());
    EXPECT_TRUE(routes->pushed.isEmpty());
    testing::waitFor(coordinator->reconcile(sessionA));
    // The whole list is compared, so "/tasks/local" would also fail the test if it were pushed
    // after the goal.
    EXPECT_EQ(routes->pushed, QStringList{u"/goals/g1"_s});
}

TEST_F(NotificationSessionCoordinatorTest, ForegroundMessage_TellsObserversAndShowsOnlyTitledOnes)
{
    // The route travels in the data part as "destination". Leaving the title empty makes a message
    // that observers hear about but that has nothing to show as a heading.
    const auto message = [](std::optional<QString> title, QString route) {
        return PushMessageEnvelope::fromMessageData(ValueMap{{u"destination"_s, route}}, std::move(title), u"متن"_s,
                                                    u"m-1"_s);
    };
    testing::waitFor(coordinator->initialize());
    // Unlike a tap, a message without a session is dropped and not held. The observer later counts
    // 2 messages and not 3.
    push->messageStream.add(message(u"پیام"_s, u"support"_s));
    drainEvents();
    EXPECT_TRUE(observer->foreground.isEmpty()) << "nothing without a session";
    EXPECT_TRUE(facility->shown.isEmpty());

    testing::waitFor(coordinator->reconcile(sessionA));
    push->messageStream.add(message(u"پیام"_s, u"support"_s));
    push->messageStream.add(message(std::nullopt, u"today"_s));
    ASSERT_TRUE(pumpUntil([&] { return observer->foreground.size() == 2; }));
    // Showing a notification may still be under way when the observers have been told, so the
    // events are drained before the shown ones are counted.
    drainEvents();
    ASSERT_EQ(facility->shown.size(), 1);
    const PlatformNotification &shown = facility->shown.first();
    EXPECT_EQ(shown.title, u"پیام"_s);
    EXPECT_EQ(shown.body, u"متن"_s);
    EXPECT_GE(shown.id, 0);
    EXPECT_EQ(shown.details.priority, AppNotificationPriority::high);
    // The support channel follows from the destination "support", as the message names no channel
    // itself.
    EXPECT_EQ(shown.details.channel, notificationChannelDefinition(AppNotificationChannel::support, true, true));
}

// Both sign-out paths have to leave the same local state behind and differ in the request to the
// server, so one test body runs for both. The parameter is true for the path that unregisters.
class SignOutCleanupTest : public NotificationSessionCoordinatorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SignOutCleanupTest, CancelsLocalNotificationsAndDeletesBothEntries_OnlyUnregisteringSendsDelete)
{
    const bool unregister = GetParam();
    api = std::make_shared<FakeApiClient>();
    coordinator = make(push);
    // The id contains a slash and a space on purpose. It has to be percent-encoded as
    // "reg%2F1%20x", because a bare slash would split it into two path segments.
    api->scriptBody(u"POST"_s, devicesPath, registrationAnswer(u"reg/1 x"_s));
    testing::waitFor(coordinator->reconcile(sessionA));
    ASSERT_TRUE(storage->entries.contains(registrationKey));
    // A successful registration removes the pending entry, so one is put back by hand. The
    // clean-up then has two entries to delete.
    storage->entries.insert(pendingKey, u"newer-token-0123456789abcdef"_s);

    testing::waitFor(unregister ? coordinator->unregisterBeforeLogout() : coordinator->invalidateLocalSession());

    EXPECT_EQ(facility->cancelAllCount, 1);
    EXPECT_FALSE(storage->entries.contains(registrationKey));
    EXPECT_FALSE(storage->entries.contains(pendingKey));
    EXPECT_EQ(push->clearDeviceTokenCount, 1);
    EXPECT_FALSE(coordinator->session().has_value());
    const QList<HttpRequest> deletes = api->requestsTo(u"DELETE"_s, devicesPath + u"/reg%2F1%20x"_s);
    EXPECT_EQ(deletes.size(), unregister ? 1 : 0);
    // The total also catches a DELETE sent to some other path, which the check above would miss:
    // one POST alone, or one POST and one DELETE.
    EXPECT_EQ(int(api->requests().size()), 1 + (unregister ? 1 : 0));

    // The registration is forgotten: the next session registers afresh.
    testing::waitFor(coordinator->reconcile(sessionA));
    EXPECT_EQ(registrations(), 2);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, SignOutCleanupTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "unregisterBeforeLogout" : "invalidateLocalSession";
                         });

// Signing out must not hang on a server that gives no answer. The DELETE gets a limited time,
// after which the local clean-up goes on without it.
TEST_F(NotificationSessionCoordinatorTest, UnregisterBeforeLogout_WaitsForTheServerAtMostTheTimeout)
{
    testing::waitFor(coordinator->reconcile(sessionA));
    api->script(u"DELETE"_s, devicesPath + u"/reg-1"_s, {.hold = true});

    QCoro::Task<void> cleanup = coordinator->unregisterBeforeLogout();
    ASSERT_TRUE(pumpUntil([&] { return api->heldCount() == 1; }));
    timers->advance(NotificationSessionCoordinator::unregisterTimeout - 1ms);
    drainEvents();
    EXPECT_FALSE(cleanup.isReady()) << "sign-out waits for the unregistration";
    // The local entries are removed after the server step, so they are still there while it is
    // waiting.
    EXPECT_TRUE(storage->entries.contains(registrationKey));

    timers->advance(1ms);
    testing::waitFor(cleanup);
    EXPECT_FALSE(storage->entries.contains(registrationKey));
    EXPECT_EQ(push->clearDeviceTokenCount, 1);
    // Lets the late answer through while the fixture is still alive, so the abandoned call ends
    // inside this test.
    api->release();
    drainEvents();
}

TEST_F(NotificationSessionCoordinatorTest, UnregisteringCallDuringAPlainCleanup_UpgradesIt)
{
    testing::waitFor(coordinator->reconcile(sessionA));
    // The gate stops the clean-up inside clearing the device token. At that point it has already
    // passed the step where it would have unregistered, so the DELETE checked below can only be
    // due to the second call.
    push->clearGate = SharedFuture<void>();

    QCoro::Task<void> plain = coordinator->invalidateLocalSession();
    drainEvents();
    ASSERT_FALSE(plain.isReady());
    ASSERT_EQ(push->clearDeviceTokenCount, 1) << "the plain clean-up decided not to unregister";
    QCoro::Task<void> unregistering = coordinator->unregisterBeforeLogout();
    // Queued behind the clean-up on purpose: a reconcile that ran now would have its new
    // registration wiped by the rest of the sign-out.
    QCoro::Task<void> later = coordinator->reconcile(sessionB);
    push->clearGate->complete();
    testing::waitFor(unregistering);
    testing::waitFor(plain);
    testing::waitFor(later);

    EXPECT_EQ(api->requestsTo(u"DELETE"_s, devicesPath + u"/reg-1"_s).size(), 1);
    // The second call joins the running clean-up and adds the missing DELETE. The steps already
    // done are not repeated, hence one token clear and one cancelAll.
    EXPECT_EQ(push->clearDeviceTokenCount, 1);
    EXPECT_EQ(facility->cancelAllCount, 1);
    // The reconcile waited for the clean-up, then registered for the new session.
    EXPECT_EQ(registrations(), 2);
    EXPECT_EQ(storedRegistration().value(u"userId"_s), Value(u"user-b"_s));
}

TEST_F(NotificationSessionCoordinatorTest, ReconcileOvertakenBySignOut_LeavesNoSession)
{
    // Holds reconcile() inside the initialisation of the push service. QCoro tasks start running
    // when they are called, so the sign-out below comes in the middle of it.
    push->initializeGate = SharedFuture<void>();
    QCoro::Task<void> reconcile = coordinator->reconcile(sessionA);
    testing::waitFor(coordinator->markSignedOut());
    push->initializeGate->complete();
    testing::waitFor(reconcile);

    EXPECT_FALSE(coordinator->session().has_value());
    EXPECT_EQ(registrations(), 0);
    // The sign-out cancels the session and not the initialisation, which still completes.
    EXPECT_TRUE(coordinator->isInitialized());
}

// push is a factory, so a service is built when its test runs. expectedPushEnabled is true only if
// push was requested and the service is ready.
struct PreferencesCase {
    const char *name;
    std::function<std::shared_ptr<PushNotificationService>()> push;
    bool requested;
    bool expectedPushEnabled;
};

class SyncServerPreferencesTest : public NotificationSessionCoordinatorTest,
                                  public ::testing::WithParamInterface<PreferencesCase> {};

TEST_P(SyncServerPreferencesTest, SendsPushEnabledOnlyWhenRequestedAndReady)
{
    const PreferencesCase &c = GetParam();
    coordinator = make(c.push());
    const QMap<QString, bool> categories{{u"tasks"_s, true}, {u"habits"_s, false}, {u"partner"_s, true}};
    api->scriptBody(u"PUT"_s, preferencesPath,
                    ValueMap{{u"pushEnabled"_s, c.expectedPushEnabled},
                             {u"timezone"_s, u"Asia/Tehran"_s},
                             {u"categories"_s, ValueMap{{u"tasks"_s, true}}},
                             {u"updatedAt"_s, u"2024-03-20T12:00:00+03:30"_s}});

    // Called before reconcile() on purpose: without a session there is no account to update, so
    // the result is empty and no PUT is sent.
    EXPECT_EQ(testing::waitFor(coordinator->syncServerPreferences(categories, c.requested)), std::nullopt)
        << "nothing without a session";
    EXPECT_EQ(preferenceUpdates(), 0);

    testing::waitFor(coordinator->reconcile(sessionA));
    const std::optional<NotificationServerPreferences> answer =
        testing::waitFor(coordinator->syncServerPreferences(categories, c.requested));

    const QList<HttpRequest> puts = api->requestsTo(u"PUT"_s, preferencesPath);
    ASSERT_EQ(puts.size(), 1);
    const ValueMap body = puts.first().body->toMap();
    EXPECT_EQ(body.keys(), (ValueList{u"pushEnabled"_s, u"timezone"_s, u"quietHoursEnabled"_s, u"quietStartLocal"_s,
                                      u"quietEndLocal"_s, u"categories"_s}));
    EXPECT_EQ(body.value(u"pushEnabled"_s), Value(c.expectedPushEnabled));
    EXPECT_EQ(body.value(u"timezone"_s), Value(u"Asia/Tehran"_s));
    EXPECT_EQ(body.value(u"quietHoursEnabled"_s), Value(false));
    // The key list was checked above, so these are explicit nulls in the body and not missing
    // fields.
    EXPECT_TRUE(body.value(u"quietStartLocal"_s).isNull());
    EXPECT_TRUE(body.value(u"quietEndLocal"_s).isNull());
    EXPECT_EQ(body.value(u"categories"_s),
              Value(ValueMap{{u"tasks"_s, true}, {u"habits"_s, false}, {u"partner"_s, true}}));

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->pushEnabled, c.expectedPushEnabled);
    // The server's time carries its own offset: 12:00 at +03:30 is 08:30 UTC.
    EXPECT_EQ(answer->updatedAt, DateTime::utc(2024, 3, 20, 8, 30));
}

// The first two services are not ready, so a request for push is still sent as false. The last two
// are ready and show that the user's choice then decides.
INSTANTIATE_TEST_SUITE_P(
    PushServices, SyncServerPreferencesTest,
    ::testing::Values(
        PreferencesCase{"inactive", [] { return std::make_shared<FirebasePushNotificationService>(); }, true, false},
        PreferencesCase{"disabled", [] { return std::make_shared<PushNotificationsDisabledService>(); }, true, false},
        PreferencesCase{"readyRequested", [] { return std::make_shared<FakePushNotificationService>(); }, true, true},
        PreferencesCase{"readyNotRequested", [] { return std::make_shared<FakePushNotificationService>(); }, false,
                        false}),
    [](const ::testing::TestParamInfo<PreferencesCase> &info) { return std::string(info.param.name); });

TEST_F(NotificationSessionCoordinatorTest, InactivePushService_RegistersNothingAndKeepsThePendingToken)
{
    // A default-built Firebase service is not ready to give a token. The session is accepted all
    // the same, and the stored token is left for a later attempt.
    coordinator = make(std::make_shared<FirebasePushNotificationService>());
    storage->entries.insert(pendingKey, u"pending-token-0123456789abcdef"_s);

    testing::waitFor(coordinator->reconcile(sessionA));
    EXPECT_TRUE(api->requests().isEmpty());
    EXPECT_EQ(storage->entries.value(pendingKey), u"pending-token-0123456789abcdef"_s);
    EXPECT_EQ(coordinator->session(), sessionA);
}

TEST_F(NotificationSessionCoordinatorTest, Dispose_StopsHandlersAndRetries)
{
    api = std::make_shared<FakeApiClient>();
    coordinator = make(push);
    api->scriptFailure(u"POST"_s, devicesPath,
                       networkFailure(NetworkFailureKind::noConnection, u"no_connection"_s, std::nullopt, true));
    testing::waitFor(coordinator->reconcile(sessionA));
    // Makes sure that a retry is really outstanding, so that the count of zero after dispose()
    // means it was cancelled.
    ASSERT_EQ(timers->activeTimerCount(), 1);

    testing::waitFor(coordinator->dispose());
    EXPECT_EQ(timers->activeTimerCount(), 0);
    push->tokenStream.add(u"rotated-token-0123456789abcdef"_s);
    push->tapStream.add(NotificationPayload(u"today"_s));
    drainEvents();
    EXPECT_EQ(registrations(), 1);
    EXPECT_TRUE(routes->pushed.isEmpty());
    EXPECT_EQ(testing::waitFor(coordinator->syncServerPreferences({}, true)), std::nullopt);

    // Sign-out still cleans up.
    testing::waitFor(coordinator->invalidateLocalSession());
    EXPECT_EQ(facility->cancelAllCount, 1);
    // The failed registration had left its token pending. Deleting it has to work after dispose()
    // too, or the token would outlive the account's session.
    EXPECT_FALSE(storage->entries.contains(pendingKey));
}

} // namespace
} // namespace vevuvi
