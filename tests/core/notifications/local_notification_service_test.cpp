/*
 * Drives LocalNotificationService against a recording fake facility and a fake clock, so nothing
 * is shown on the desktop. The fixture shares both fakes with the service: a test prepares the
 * facility, calls initialize(), drives the service and then reads what the facility recorded in
 * its shown and scheduled lists. Results are awaited with waitFor(), which also lets failures
 * surface as exceptions in the test body. Taps travel the other way, from the facility through the
 * service's decoding to listeners, and need the event loop to turn before they arrive. The
 * per-channel table and the request constructor checks sit between these tests.
 */
#include "core/notifications/local_notification_service.h"

#include "core/errors/argument_value_error.h"
#include "core/errors/core_error.h"

#include "support/expect_throws.h"
#include "support/fake_clock.h"
#include "support/fake_notification_facility.h"
#include "support/wait_for.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::expectThrows;
using testing::FakeClockService;
using testing::FakeNotificationFacility;

// Builds a request that passes the constructor's checks, so a failure in a test comes from the
// service or the facility and not from the request. The default payload has a route but no entity,
// and tests that compare payloads pass their own.
AppNotificationRequest taskRequest(int id = 7, NotificationPayload payload = NotificationPayload(u"/tasks/t1"_s))
{
    return AppNotificationRequest(id, u"Title"_s, u"Body"_s, std::move(payload), AppNotificationChannel::taskReminders,
                                  AppNotificationPriority::high);
}

// Runs the event loop so that queued tap deliveries reach their listeners. Three passes leave room
// for a delivery that queues another one. Without this call, a check for an arrived tap would run
// too early, and a check for an ignored tap would prove nothing.
void drainEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Each test gets its own facility, clock and service. Initialisation is left to the test, because
// some tests need the service before that step and others must set up the facility first.
class LocalNotificationServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeNotificationFacility> facility = std::make_shared<FakeNotificationFacility>();
    // Local time and not UTC: the scheduling test checks that a moment derived from this clock is
    // still local when it reaches the facility.
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::local(2024, 3, 20, 8, 30));
    // Must stay below the two fakes, since members are built in declaration order and this one is
    // built from them.
    LocalNotificationService service{facility, clock};

    void initialize() { testing::waitFor(service.initialize()); }
};

// Runs all six operations on a service that was not initialised and expects the same StateError
// from each. The empty call log shows that the check comes before anything is passed on to the
// facility.
TEST_F(LocalNotificationServiceTest, EveryOperationBeforeInitialize_FailsAndReachesNothing)
{
    // Each call is wrapped together with its waitFor(), so an error counts whether it is thrown by
    // the call itself or only when the result is awaited. The name labels the failing entry in the
    // trace.
    const std::vector<std::pair<const char *, std::function<void()>>> operations = {
        {"show", [&] { testing::waitFor(service.show(taskRequest())); }},
        {"schedule", [&] { testing::waitFor(service.schedule(taskRequest(), clock->now().add(1h))); }},
        {"cancel", [&] { testing::waitFor(service.cancel(7)); }},
        {"cancelAll", [&] { testing::waitFor(service.cancelAll()); }},
        {"pendingNotifications", [&] { testing::waitFor(service.pendingNotifications()); }},
        {"launchPayload", [&] { testing::waitFor(service.launchPayload()); }},
    };
    for (const auto &[name, operation] : operations) {
        SCOPED_TRACE(name);
        const StateError error = expectThrows<StateError>(operation);
        EXPECT_EQ(error.message(), u"LocalNotificationService.initialize() must be called first."_s);
    }
    EXPECT_TRUE(facility->calls.isEmpty());
    EXPECT_FALSE(service.isInitialized());
}

TEST_F(LocalNotificationServiceTest, Initialize_PassesAppValuesOnceAndSetsFlag)
{
    initialize();
    // The repeated call must succeed without reaching the facility again, which is why the count
    // below stays at 1.
    initialize();
    EXPECT_TRUE(service.isInitialized());
    EXPECT_EQ(facility->initializeCount, 1);
    EXPECT_EQ(facility->settings.appName, u"Vevuvi"_s);
    EXPECT_EQ(facility->settings.appUserModelId, u"Qorin.Vevuvi.App"_s);
    // Only presence is checked here; the two values above are compared exactly.
    EXPECT_FALSE(facility->settings.activatorClassId.isEmpty());
}

// A facility that answers false turns into an error for the caller. The service then behaves as if
// initialize() had not been called, so a later show() fails with StateError too.
TEST_F(LocalNotificationServiceTest, FacilityRefuses_InitializeFailsAndStaysUninitialised)
{
    // Has to be set before initialize(), which asks the facility for its answer.
    facility->initializeResult = false;
    const StateError error = expectThrows<StateError>([&] { initialize(); });
    EXPECT_EQ(error.message(), u"Local notification plugin initialization failed."_s);
    EXPECT_FALSE(service.isInitialized());
    EXPECT_THROW(testing::waitFor(service.show(taskRequest())), StateError);
}

TEST_F(LocalNotificationServiceTest, ScheduleAtOrBeforeNow_FailsWithScheduledAtError)
{
    initialize();
    // Zero fixes the boundary: with the clock at 8:30, a request for exactly 8:30 is refused. One
    // microsecond earlier covers the nearest past moment tried, and one minute a plainly past one.
    for (const Duration offset : {Duration(0), Duration(-1min), Duration(-1us)}) {
        const DateTime at = clock->now().add(offset);
        const ArgumentValueError error =
            expectThrows<ArgumentValueError>([&] { testing::waitFor(service.schedule(taskRequest(), at)); });
        EXPECT_EQ(error.name(), u"scheduledAt"_s);
        EXPECT_EQ(error.message(), u"Scheduled time must be in the future."_s);
        // The error carries the very moment that was asked for, not a rounded or converted one.
        EXPECT_EQ(error.invalidValue(), Value(at));
    }
    // None of the three refused requests may have left an entry behind. This also makes the single
    // entry expected below the accepted one.
    EXPECT_TRUE(facility->scheduled.isEmpty());

    const DateTime oneMinuteAhead = clock->now().add(1min);
    testing::waitFor(service.schedule(taskRequest(), oneMinuteAhead));
    // An assertion that stops the test, because the lines below index the first entry.
    ASSERT_EQ(facility->scheduled.size(), 1);
    EXPECT_TRUE(facility->scheduled[0].at.isAtSameMomentAs(oneMinuteAhead));
    // isAtSameMomentAs() compares instants and would accept the same moment in UTC, so the local
    // form needs its own check.
    EXPECT_FALSE(facility->scheduled[0].at.isUtc());
}

// Recurrence is judged before time. One hour ago with a daily recurrence gives StateError, whereas
// a past time without recurrence gives ArgumentValueError in the test above.
TEST_F(LocalNotificationServiceTest, ScheduleWithRecurrence_RefusedEvenInTheFuture)
{
    initialize();
    for (const NotificationRecurrence recurrence : {NotificationRecurrence::daily, NotificationRecurrence::weekly}) {
        const StateError error = expectThrows<StateError>([&] {
            testing::waitFor(service.schedule(taskRequest(), clock->now().add(1h), {.recurrence = recurrence}));
        });
        EXPECT_EQ(error.message(), u"Repeating notifications are unavailable on Windows."_s);
    }
    // A past time with a recurrence still names the recurrence.
    EXPECT_THROW(testing::waitFor(service.schedule(taskRequest(), clock->now().add(-1h),
                                                   {.recurrence = NotificationRecurrence::daily})),
                 StateError);
    EXPECT_TRUE(facility->scheduled.isEmpty());

    // Naming the value none explicitly must be as acceptable as leaving the option out, and gives
    // the only entry in the list.
    testing::waitFor(
        service.schedule(taskRequest(), clock->now().add(1h), {.recurrence = NotificationRecurrence::none}));
    EXPECT_EQ(facility->scheduled.size(), 1);
}

// Follows one request through to the structure the facility receives. The payload arrives in its
// encoded text form, an empty body stays empty, and playSound = false becomes silent = true.
TEST_F(LocalNotificationServiceTest, Schedule_HandsTextsPayloadAndSilenceToFacility)
{
    initialize();
    const NotificationPayload payload(u"/tasks/t1"_s, {.entityType = u"task"_s, .entityId = u"t1"_s});
    const AppNotificationRequest quiet(9, u"Quiet"_s, u""_s, payload, AppNotificationChannel::general,
                                       AppNotificationPriority::low, {.playSound = false});
    testing::waitFor(service.schedule(quiet, clock->now().add(5min)));

    ASSERT_EQ(facility->scheduled.size(), 1);
    // A reference into the fake's list, so it holds only while nothing is added to or removed from
    // that list.
    const PlatformNotification &handed = facility->scheduled[0].notification;
    EXPECT_EQ(handed.id, 9);
    EXPECT_EQ(handed.title, u"Quiet"_s);
    EXPECT_EQ(handed.body, u""_s);
    EXPECT_EQ(handed.payload, payload.encode());
    EXPECT_TRUE(handed.details.silent);
    EXPECT_EQ(handed.details.priority, AppNotificationPriority::low);
}

// One row of the channel table: the channel and the two switches are the input, the last three
// strings the expected definition. The pointers refer to string literals, which live as long as
// the program, so rows can be copied freely.
struct ChannelCase {
    // Becomes part of the test's name, so it must be unique among the rows and use only letters,
    // digits and underscores.
    const char *name;
    AppNotificationChannel channel;
    bool playSound;
    bool enableVibration;
    const char16_t *id;
    const char16_t *channelName;
    const char16_t *description;
};

// Adds the row parameter to the ordinary fixture, so these tests use the same fakes and
// initialize() helper.
class LocalNotificationServiceChannelTest : public LocalNotificationServiceTest,
                                            public ::testing::WithParamInterface<ChannelCase> {};

// Shows one notification per row and compares the whole definition, so a wrong id, name or
// description fails the row.
TEST_P(LocalNotificationServiceChannelTest, Show_PicksChannelDefinition)
{
    initialize();
    const ChannelCase &c = GetParam();
    const AppNotificationRequest request(3, u"T"_s, u"B"_s, NotificationPayload(u"/"_s), c.channel,
                                         AppNotificationPriority::normal,
                                         {.playSound = c.playSound, .enableVibration = c.enableVibration});
    testing::waitFor(service.show(request));
    ASSERT_EQ(facility->shown.size(), 1);
    EXPECT_EQ(facility->shown[0].details.channel,
              (AppNotificationChannelDefinition{QString::fromUtf16(c.id), QString::fromUtf16(c.channelName),
                                                QString::fromUtf16(c.description)}));
    // Silence follows sound alone. The medicationVibrate row has vibration on and sound off and
    // still expects silent to be true.
    EXPECT_EQ(facility->shown[0].details.silent, !c.playSound);
}

// The medication channel is listed with all four combinations of sound and vibration, and each
// expects a definition of its own: sound off with vibration on gives
// vevuvi_medications_vibrate_v2. The other channels have one row each, with a single combination.
// A new channel needs a row here to be covered.
INSTANTIATE_TEST_SUITE_P(
    Channels, LocalNotificationServiceChannelTest,
    ::testing::Values(ChannelCase{"general", AppNotificationChannel::general, true, true, u"vevuvi_general", u"General",
                                  u"General Vevuvi notifications"},
                      ChannelCase{"tasks", AppNotificationChannel::taskReminders, false, false, u"vevuvi_tasks_v2",
                                  u"Task reminders", u"Reminders for scheduled tasks"},
                      ChannelCase{"habits", AppNotificationChannel::habitReminders, true, false, u"vevuvi_habits_v2",
                                  u"Habit reminders", u"Reminders for daily, weekly and monthly habits"},
                      ChannelCase{"medicationAlert", AppNotificationChannel::medicationReminders, true, true,
                                  u"vevuvi_medications_alert_v2", u"Medication reminders",
                                  u"Medication reminders with sound and vibration"},
                      ChannelCase{"medicationSound", AppNotificationChannel::medicationReminders, true, false,
                                  u"vevuvi_medications_sound_v2", u"Medication reminders - sound only",
                                  u"Medication reminders with sound and no vibration"},
                      ChannelCase{"medicationVibrate", AppNotificationChannel::medicationReminders, false, true,
                                  u"vevuvi_medications_vibrate_v2", u"Medication reminders - vibration only",
                                  u"Medication reminders with vibration and no sound"},
                      ChannelCase{"medicationSilent", AppNotificationChannel::medicationReminders, false, false,
                                  u"vevuvi_medications_silent_v2", u"Medication reminders - silent",
                                  u"Silent medication reminders"},
                      ChannelCase{"checkIns", AppNotificationChannel::checkIns, true, true, u"vevuvi_check_ins",
                                  u"Daily check-ins", u"Morning check-in and nightly review reminders"},
                      ChannelCase{"focus", AppNotificationChannel::focus, false, false, u"vevuvi_focus", u"Focus timer",
                                  u"Focus session and break notifications"},
                      ChannelCase{"cycle", AppNotificationChannel::cycle, true, true, u"vevuvi_cycle",
                                  u"Cycle reminders", u"Private menstrual cycle reminders"},
                      ChannelCase{"fitness", AppNotificationChannel::fitness, true, true, u"vevuvi_fitness",
                                  u"Fitness reminders", u"Reminders for user-entered fitness routines"},
                      ChannelCase{"education", AppNotificationChannel::education, true, true, u"vevuvi_education",
                                  u"Education reminders", u"Classes, exams, assignments, study plans and reviews"},
                      ChannelCase{"support", AppNotificationChannel::support, true, true, u"vevuvi_support",
                                  u"Support messages", u"Replies and updates from Vevuvi support"}),
    [](const ::testing::TestParamInfo<ChannelCase> &info) { return info.param.name; });

// The request validates itself on construction, before any service is involved.
TEST(AppNotificationRequest_Construct, BadIdOrTitle_FailsWithIdFirst)
{
    const auto make = [](int id, QString title) {
        return AppNotificationRequest(id, std::move(title), u""_s, NotificationPayload(u"/"_s),
                                      AppNotificationChannel::general, AppNotificationPriority::normal);
    };
    // Both arguments are bad here, and the error names the id, which fixes the order of the
    // checks.
    const ArgumentValueError badId = expectThrows<ArgumentValueError>([&] { make(-1, u"  "_s); });
    EXPECT_EQ(badId.name(), u"id"_s);
    EXPECT_EQ(badId.message(), u"Must not be negative."_s);
    EXPECT_EQ(badId.invalidValue(), Value(-1));

    // Id 0 is valid, so the failure can only come from the title. Spaces and tabs alone count as
    // blank, and the error reports the title untrimmed.
    const ArgumentValueError badTitle = expectThrows<ArgumentValueError>([&] { make(0, u" \t "_s); });
    EXPECT_EQ(badTitle.name(), u"title"_s);
    EXPECT_EQ(badTitle.message(), u"Must not be blank."_s);
    EXPECT_EQ(badTitle.invalidValue(), Value(u" \t "_s));

    EXPECT_NO_THROW(make(0, u"x"_s));
}

// Sends four taps, of which one can be decoded. Bad payloads must neither reach the listener nor
// stop the good tap that follows them.
TEST_F(LocalNotificationServiceTest, Taps_DecodedPayloadsReachListenersAndBadOnesAreDropped)
{
    initialize();
    // Declared before the subscription, so it is destroyed after it; the listener writes to it by
    // reference.
    QList<NotificationPayload> taps;
    const Subscription subscription = service.notificationTaps([&](const NotificationPayload &p) { taps.append(p); });

    const NotificationPayload payload(u"/tasks/t1"_s, {.entityType = u"task"_s, .entityId = u"t1"_s});
    facility->tapWithPayload(u"not json"_s);
    facility->tapWithPayload(std::nullopt);
    // Valid JSON, but an array, so this one is refused for its shape and not for its syntax.
    facility->tapWithPayload(u"[1]"_s);
    facility->tapWithPayload(payload.encode(), 7);
    EXPECT_TRUE(taps.isEmpty()); // delivered on a later turn
    drainEvents();
    // Comparing the whole list shows that the good payload arrived exactly once and nothing else
    // did.
    EXPECT_EQ(taps, QList<NotificationPayload>{payload});
}

TEST_F(LocalNotificationServiceTest, Dispose_EndsTapStreamAndLaterTapsAreIgnored)
{
    initialize();
    int taps = 0;
    bool done = false;
    // The second callback reports the end of the stream, which dispose() must trigger.
    const Subscription subscription =
        service.notificationTaps([&](const NotificationPayload &) { ++taps; }, [&] { done = true; });
    testing::waitFor(service.dispose());
    // Disposing twice must complete without an error.
    testing::waitFor(service.dispose());
    // The payload is well formed, so if the listener stays quiet it is because of dispose() and
    // not because decoding failed.
    facility->tapWithPayload(NotificationPayload(u"today"_s).encode());
    drainEvents();
    EXPECT_TRUE(done);
    EXPECT_EQ(taps, 0);
    // Disposing ends the tap stream but does not clear the initialised flag.
    EXPECT_TRUE(service.isInitialized());
}

// The launch payload is consumed by the first read. The second read gives nullopt, so a caller
// asking again does not act on the same tap twice.
TEST_F(LocalNotificationServiceTest, LaunchedByTap_PayloadHandedOutOnce)
{
    const NotificationPayload payload(u"/habits/h1"_s, {.entityType = u"habit"_s, .entityId = u"h1"_s});
    // Put in place before initialize(), so it is there whenever the service looks for it.
    facility->launch = {true, NotificationResponse{5, payload.encode()}};
    initialize();
    EXPECT_EQ(testing::waitFor(service.launchPayload()), payload);
    EXPECT_EQ(testing::waitFor(service.launchPayload()), std::nullopt);
}

// Three launches that yield nothing: one with default details, one by a tap whose payload is
// broken JSON, and one with a readable payload but the launched flag false. The last shows that
// the flag decides, not the presence of a response.
TEST(LocalNotificationServiceLaunch, NormalOrUnreadableLaunch_GivesNoPayload)
{
    for (const NotificationLaunchDetails &launch :
         {NotificationLaunchDetails{}, NotificationLaunchDetails{true, NotificationResponse{1, u"{"_s}},
          NotificationLaunchDetails{false, NotificationResponse{1, NotificationPayload(u"x"_s).encode()}}}) {
        // A new facility and service for each case, because a service hands out its launch payload
        // only once and initialises its facility only once.
        auto facility = std::make_shared<FakeNotificationFacility>();
        facility->launch = launch;
        LocalNotificationService service(facility, std::make_shared<FakeClockService>());
        testing::waitFor(service.initialize());
        EXPECT_EQ(testing::waitFor(service.launchPayload()), std::nullopt);
    }
}

// An entry whose payload is missing or unreadable is still listed by its id, with nullopt in place
// of the payload. Dropping it would hide a pending notification from the caller.
TEST_F(LocalNotificationServiceTest, PendingNotifications_DecodePayloadsOrLeaveThemOut)
{
    initialize();
    const NotificationPayload payload(u"/tasks/t1"_s, {.entityType = u"task"_s, .entityId = u"t1"_s});
    testing::waitFor(service.schedule(taskRequest(1, payload), clock->now().add(1h)));
    // Added straight to the fake's list, because a request made through the service always carries
    // a properly encoded payload.
    facility->scheduled.append({PlatformNotification{2, u"Raw"_s, u""_s, u"garbage"_s, {}}, clock->now().add(2h)});
    facility->scheduled.append({PlatformNotification{3, u"None"_s, u""_s, std::nullopt, {}}, clock->now().add(3h)});

    EXPECT_EQ(testing::waitFor(service.pendingNotifications()),
              (QList<PendingAppNotification>{{1, payload}, {2, std::nullopt}, {3, std::nullopt}}));
}

TEST_F(LocalNotificationServiceTest, FacilityErrors_ReachTheCallerUnchanged)
{
    initialize();
    // Installed after initialize(), so only the operations below meet the throwing hook. The
    // facility's name for the operation goes into the message.
    facility->beforeEach = [](const QString &operation, int) {
        throw FormatError(u"facility broke in "_s + operation);
    };
    // Expecting FormatError as well as the text shows that the service does not wrap the
    // facility's error in a type of its own.
    const auto message = [](const std::function<void()> &f) { return expectThrows<FormatError>(f).message(); };
    EXPECT_EQ(message([&] { testing::waitFor(service.show(taskRequest())); }), u"facility broke in show"_s);
    // The message shows which facility call was reached: schedule() ends up in zonedSchedule, and
    // pendingNotifications() further down in pendingNotificationRequests.
    EXPECT_EQ(message([&] { testing::waitFor(service.schedule(taskRequest(), clock->now().add(1h))); }),
              u"facility broke in zonedSchedule"_s);
    EXPECT_EQ(message([&] { testing::waitFor(service.cancel(1)); }), u"facility broke in cancel"_s);
    EXPECT_EQ(message([&] { testing::waitFor(service.cancelAll()); }), u"facility broke in cancelAll"_s);
    EXPECT_EQ(message([&] { testing::waitFor(service.pendingNotifications()); }),
              u"facility broke in pendingNotificationRequests"_s);
}

} // namespace
} // namespace vevuvi
