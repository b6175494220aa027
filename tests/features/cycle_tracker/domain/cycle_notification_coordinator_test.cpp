/*
 * Runs the cycle notification coordinator against a fake clock and a fake notification facility
 * and checks which reminders end up scheduled there. A sync goes from the coordinator through a
 * gated wrapper and the real local service down to the facility; the tests then read the facility
 * back, by recomputed id or as a plain list of ids. The fixture initializes the service first, and
 * its tests set the clock to the moment they pass as `now`. The wrapper can stall one cancel, so
 * that further calls arrive while an earlier one is still running.
 */
#include "features/cycle_tracker/domain/cycle_notification_coordinator.h"

#include "core/errors/core_error.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shared/shared_future.h"
#include "support/fake_clock.h"
#include "support/fake_notification_facility.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The cases vary only `details`; basis, confidence and the other arguments stay fixed, so a
// different plan can only come from the predicted dates or the settings.
CyclePrediction reminderPrediction(CyclePrediction::Details details)
{
    return CyclePrediction(CyclePredictionBasis::observedHistory, PredictionConfidence::medium, {},
                           DateTime::local(2025, 3, 1), 3, 4, std::move(details));
}

// Part of the hash behind the reminder ids, so changing this text also breaks the literal ids in
// `CycleReminderIds`.
const QString user = u"local-user"_s;

// The local service, with a gate that can hold the next cancel until the test opens it.
class GatedService final : public NotificationService {
public:
    explicit GatedService(std::shared_ptr<NotificationService> inner) : _inner(std::move(inner)) {}

    QCoro::Task<void> initialize() override { return _inner->initialize(); }
    bool isInitialized() const override { return _inner->isInitialized(); }
    QCoro::Task<void> show(AppNotificationRequest request) override { return _inner->show(std::move(request)); }
    QCoro::Task<void> schedule(AppNotificationRequest request, DateTime scheduledAt,
                               NotificationScheduleOptions options = {}) override
    {
        return _inner->schedule(std::move(request), scheduledAt, options);
    }
    // Holds a single cancel. Others that arrive while it waits pass straight through, which lets a
    // later sync overtake a stalled one. The held cancel still reaches the inner service once the
    // gate opens.
    QCoro::Task<void> cancel(int id) override
    {
        if (holdNextCancel) {
            // Cleared before the wait; if it were cleared afterwards, cancels from an overlapping
            // call would stall on the same gate.
            holdNextCancel = false;
            // The copy lives in the coroutine frame while the coroutine is suspended. Tests
            // complete the member `gate`, so this relies on copies of a `SharedFuture` sharing one
            // state.
            const SharedFuture<void> open = gate;
            co_await open;
        }
        co_await _inner->cancel(id);
    }
    QCoro::Task<void> cancelAll() override { return _inner->cancelAll(); }
    QCoro::Task<QList<PendingAppNotification>> pendingNotifications() override
    {
        return _inner->pendingNotifications();
    }
    Subscription notificationTaps(std::function<void(const NotificationPayload &)> onTap,
                                  std::function<void()> onDone) override
    {
        return _inner->notificationTaps(std::move(onTap), std::move(onDone));
    }
    QCoro::Task<std::optional<NotificationPayload>> launchPayload() override { return _inner->launchPayload(); }
    QCoro::Task<void> dispose() override { return _inner->dispose(); }

    bool holdNextCancel = false;
    // `TearDown` completes it again after tests that have already done so, so a second
    // `complete()` must be harmless.
    SharedFuture<void> gate;

private:
    std::shared_ptr<NotificationService> _inner;
};

// A reminder as the facility holds it: time and visible text from the notification, `kind` from
// its decoded payload. They are kept apart because the text may be generic while the kind stays
// exact.
struct Planned {
    DateTime at;
    QString title;
    QString body;
    // Empty when the payload does not decode or has no `kind` entry; the private text test uses
    // this to notice a missing kind.
    QString kind;
};

class CycleNotificationCoordinatorTest : public ::testing::Test {
protected:
    // Without this step a sync would make no facility call at all, as the uninitialised test
    // further down shows, and the schedules here would stay empty.
    void SetUp() override { testing::waitFor(service->initialize()); }
    // Runs even when an `ASSERT_` has ended the test early, so a cancel still waiting at the gate
    // can finish.
    void TearDown() override { service->gate.complete(); }

    // The pending reminders by key, read back from the facility.
    std::map<QString, Planned> pending() const
    {
        std::map<QString, Planned> byKey;
        for (const auto &entry : facility->scheduled) {
            // An id cannot be turned back into its key, so the owned keys are hashed again for
            // `user` and compared. Reminders of another user match none of them and are left out;
            // tests with several users therefore look at `scheduledIds()` instead.
            for (const QString &key : CycleNotificationCoordinator::ownedKeys) {
                if (entry.notification.id != CycleNotificationCoordinator::notificationId(user, key))
                    continue;
                const auto payload = NotificationPayload::tryDecode(entry.notification.payload);
                // Two entries with the same id would collapse into one here: the size of the map
                // counts keys, not facility entries.
                byKey[key] = {entry.at, entry.notification.title, entry.notification.body,
                              payload ? payload->data().value(u"kind"_s).toString() : QString()};
            }
        }
        return byKey;
    }

    // The coordinator is told the time through `now`, while the local service was given the clock.
    // Both get the same moment here, so they cannot disagree about what is already past. The call
    // blocks until the sync is done and lets its exception through, which the failing service test
    // needs.
    void sync(const CycleSettings &settings, const DateTime &now, std::optional<MenstrualCycle> cycle = std::nullopt,
              std::optional<CyclePrediction> prediction = std::nullopt)
    {
        clock->setNow(now);
        testing::waitFor(coordinator.sync(std::move(cycle), std::move(prediction), settings, now, user));
    }

    // The declaration order matters: the service is built from the facility and the clock, the
    // coordinator from the service, and members are initialized in this order.
    std::shared_ptr<testing::FakeNotificationFacility> facility = std::make_shared<testing::FakeNotificationFacility>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<GatedService> service =
        std::make_shared<GatedService>(std::make_shared<LocalNotificationService>(facility, clock));
    CycleNotificationCoordinator coordinator{service};
};

// Sets no end date. That leaves the period open, which is the state the period end check reminder
// is planned for.
MenstrualCycle periodFrom(const DateTime &start, CycleBleedingContext context = CycleBleedingContext::naturalCycle)
{
    return MenstrualCycle({.id = u"c1"_s,
                           .userId = user,
                           .startDate = start,
                           .bleedingContext = context,
                           .createdAt = start,
                           .updatedAt = start});
}

// Switches the private text off so that the cases can compare real titles and bodies; with the
// default they would all carry the same generic text. Taking and returning the fields by value
// lets a case name just the settings it is about.
CycleSettings::Fields shown(CycleSettings::Fields fields)
{
    fields.userId = user;
    fields.hideSensitiveNotificationContent = false;
    return fields;
}

TEST(CycleReminderIds, AreTheHashOfTheUserAndTheKind)
{
    // The values are written out on purpose. Cancelling finds a reminder by computing its id
    // again, so with a changed hash, reminders scheduled under the old ids would no longer be
    // matched.
    EXPECT_EQ(CycleNotificationCoordinator::notificationId(user, u"period"_s), 87703343);
    EXPECT_EQ(CycleNotificationCoordinator::notificationId(user, u"daily_log"_s), 1073568582);
    EXPECT_EQ(NotificationScheduler::stableId(u"abc"), 440920331);
    // The same key must give another user another id, or cancelling for one user would take the
    // other's reminder as well.
    EXPECT_NE(CycleNotificationCoordinator::notificationId(u"other"_s, u"period"_s), 87703343);
}

// `expected` is the complete set and not a minimum: an empty map says that no owned reminder may
// be pending for the user.
struct ReminderCase {
    const char *name;
    CycleSettings::Fields settings;
    DateTime now;
    std::optional<MenstrualCycle> cycle;
    std::optional<CyclePrediction> prediction;
    std::map<QString, Planned> expected;
};

// Switching a reminder on is not enough. Hidden predictions drop the period reminder, an active
// pill plan drops both the period and the fertile window reminder, and a pill method gets no
// contraception action even when a date for one is set.
TEST_F(CycleNotificationCoordinatorTest, PlansWhatTheSettingsAskFor)
{
    // The two dates lie ten days apart, so a reminder's date tells which of them it was derived
    // from.
    const CyclePrediction april = reminderPrediction({.mostLikelyNextPeriodStart = DateTime::local(2025, 4, 10),
                                                      .fertileWindowStart = DateTime::local(2025, 4, 20)});
    // Starts on 20 March, so the plan is already running on 1 April, the day of the case that uses
    // it.
    const CycleContraceptivePillPlan pill({.displayName = u"LD"_s, .startedOn = DateTime::local(2025, 3, 20)});
    // The title is shared by the period cases, but the body is not: it names the days before in
    // Persian digits, or says "today" when that number is 0.
    const QString periodTitle = u"یادآوری پریود"_s;
    // The wording is checked in full because it carries the caution that a lower chance is not
    // zero and that the estimate is no method of contraception.
    const QString fertileBody =
        u"طبق تخمین سیکل، از امروز احتمال بارداری می‌تواند بیشتر باشد. «احتمال کمتر» هم به "
        u"معنی صفر نیست و این تخمین روش جلوگیری نیست."_s;
    // Period reminders come at 9:00, counted back in calendar days: 10 April less 2 is 8 April,
    // less 0 is the 10th itself. At 10:00 on 8 April that moment is gone, and the reminder is
    // dropped, not sent late. For a start on 31 March the result is 29 March at 9:00; where clocks
    // go forward on 30 March, subtracting 48 hours would give 8:00. The daily log at 21:00 is
    // still today's at 20:59 but tomorrow's at exactly 21:00. The end check for a start on 1 June
    // falls on 4 June at 20:30.
    const QList<ReminderCase> cases = {
        {"two days before the likely start",
         shown({.periodReminderEnabled = true, .periodReminderDaysBefore = 2}),
         DateTime::local(2025, 4, 1, 12),
         std::nullopt,
         april,
         {{u"period"_s,
           {DateTime::local(2025, 4, 8, 9), periodTitle, u"ممکن است پریودتان طی ۲ روز آینده شروع شود."_s,
            u"period_prediction"_s}}}},
        {"on the likely start",
         shown({.periodReminderEnabled = true, .periodReminderDaysBefore = 0}),
         DateTime::local(2025, 4, 1, 12),
         std::nullopt,
         april,
         {{u"period"_s,
           {DateTime::local(2025, 4, 10, 9), periodTitle, u"ممکن است پریودتان امروز شروع شود."_s,
            u"period_prediction"_s}}}},
        {"a reminder time already passed",
         shown({.periodReminderEnabled = true, .periodReminderDaysBefore = 2}),
         DateTime::local(2025, 4, 8, 10),
         std::nullopt,
         april,
         {}},
        {"civil days across a clock change",
         shown({.periodReminderEnabled = true, .periodReminderDaysBefore = 2}),
         DateTime::local(2025, 3, 20, 12),
         std::nullopt,
         reminderPrediction({.mostLikelyNextPeriodStart = DateTime::local(2025, 3, 31)}),
         {{u"period"_s,
           {DateTime::local(2025, 3, 29, 9), periodTitle, u"ممکن است پریودتان طی ۲ روز آینده شروع شود."_s,
            u"period_prediction"_s}}}},
        {"predictions hidden",
         shown({.showPredictions = false, .periodReminderEnabled = true}),
         DateTime::local(2025, 4, 1, 12),
         std::nullopt,
         april,
         {}},
        {"an active pill silences the period and fertile reminders",
         shown({.showEstimatedFertileWindow = true,
                .periodReminderEnabled = true,
                .fertileWindowReminderEnabled = true,
                .contraceptionMethod = CycleContraceptionMethod::combinedPill,
                .pillPlan = pill}),
         DateTime::local(2025, 4, 1, 12),
         std::nullopt,
         april,
         {}},
        {"the fertile window's first day",
         shown({.showEstimatedFertileWindow = true, .fertileWindowReminderEnabled = true}),
         DateTime::local(2025, 4, 1, 12),
         std::nullopt,
         april,
         {{u"fertile_window"_s,
           {DateTime::local(2025, 4, 20, 9), u"بازه با احتمال بیشتر بارداری"_s, fertileBody, u"fertile_window"_s}}}},
        {"daily log later today",
         shown({.dailyLogReminderEnabled = true}),
         DateTime::local(2025, 4, 1, 20, 59),
         std::nullopt,
         std::nullopt,
         {{u"daily_log"_s,
           {DateTime::local(2025, 4, 1, 21), u"ثبت آرام امروز"_s,
            u"اگر دوست دارید، ثبت پریود امروز را در چند ثانیه کامل کنید."_s, u"daily_log"_s}}}},
        {"daily log at its own time goes to tomorrow",
         shown({.dailyLogReminderEnabled = true}),
         DateTime::local(2025, 4, 1, 21),
         std::nullopt,
         std::nullopt,
         {{u"daily_log"_s,
           {DateTime::local(2025, 4, 2, 21), u"ثبت آرام امروز"_s,
            u"اگر دوست دارید، ثبت پریود امروز را در چند ثانیه کامل کنید."_s, u"daily_log"_s}}}},
        {"period end check three days after the start",
         shown({.periodEndCheckReminderEnabled = true}),
         DateTime::local(2025, 6, 2, 8),
         periodFrom(DateTime::local(2025, 6, 1)),
         std::nullopt,
         {{u"period_end_check"_s,
           {DateTime::local(2025, 6, 4, 20, 30), u"ثبت پریود"_s,
            u"اگر خونریزی تمام شده، می‌توانید پایان پریود را ثبت کنید."_s,
            u"period_end_check"_s}}}},
        {"period end check of a hormonal bleed",
         shown({.periodEndCheckReminderEnabled = true}),
         DateTime::local(2025, 6, 2, 8),
         periodFrom(DateTime::local(2025, 6, 1), CycleBleedingContext::hormonalRegimen),
         std::nullopt,
         {{u"period_end_check"_s,
           {DateTime::local(2025, 6, 4, 20, 30), u"ثبت خونریزی"_s,
            u"اگر خونریزی این دوره تمام شده، می‌توانید پایانش را ثبت کنید."_s,
            u"period_end_check"_s}}}},
        {"no period end check without a current period",
         shown({.periodEndCheckReminderEnabled = true}),
         DateTime::local(2025, 6, 2, 8),
         std::nullopt,
         std::nullopt,
         {}},
        {"the next injection",
         shown({.contraceptionMethod = CycleContraceptionMethod::injection,
                .nextContraceptionActionDate = DateTime::local(2025, 7, 12),
                .contraceptionReminderEnabled = true,
                .contraceptionReminderHour = 8,
                .contraceptionReminderMinute = 15}),
         DateTime::local(2025, 7, 1, 8),
         std::nullopt,
         std::nullopt,
         {{u"contraception_action"_s,
           {DateTime::local(2025, 7, 12, 8, 15), u"یادآوری روش پیشگیری"_s,
            u"زمان اقدام بعدی ثبت‌شده برای روش پیشگیری شماست."_s,
            u"contraception_action"_s}}}},
        {"a pill method has no contraception action",
         shown({.contraceptionMethod = CycleContraceptionMethod::combinedPill,
                .nextContraceptionActionDate = DateTime::local(2025, 7, 12),
                .contraceptionReminderEnabled = true}),
         DateTime::local(2025, 7, 1, 8),
         std::nullopt,
         std::nullopt,
         {}},
    };
    for (const ReminderCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The coordinator and the facility are shared by all cases. Emptying the schedule keeps
        // one case from being judged by what the case before it left behind.
        facility->scheduled.clear();
        sync(CycleSettings(c.settings), c.now, c.cycle, c.prediction);
        const std::map<QString, Planned> got = pending();
        // The loop below visits expected keys only, so this is the check that catches a surplus
        // reminder.
        ASSERT_EQ(got.size(), c.expected.size());
        for (const auto &[key, want] : c.expected) {
            SCOPED_TRACE(key.toStdString());
            // `at()` throws on a missing key; this ends the test with a readable failure before
            // that can happen.
            ASSERT_TRUE(got.contains(key));
            const Planned &planned = got.at(key);
            EXPECT_EQ(planned.at, want.at);
            EXPECT_EQ(planned.title, want.title);
            EXPECT_EQ(planned.body, want.body);
            EXPECT_EQ(planned.kind, want.kind);
        }
    }
}

TEST_F(CycleNotificationCoordinatorTest, PrivateTextByDefault_TheKindOnlyInThePayload)
{
    // Built without `shown()`, so the privacy setting keeps its default. At noon on 1 April the
    // three kinds are all still ahead: the daily log that evening, the end check on 4 April and
    // the period reminder counted back from 28 April.
    sync(CycleSettings({.userId = user,
                        .periodReminderEnabled = true,
                        .dailyLogReminderEnabled = true,
                        .periodEndCheckReminderEnabled = true}),
         DateTime::local(2025, 4, 1, 12), periodFrom(DateTime::local(2025, 4, 1)),
         reminderPrediction({.mostLikelyNextPeriodStart = DateTime::local(2025, 4, 28)}));
    const std::map<QString, Planned> got = pending();
    ASSERT_EQ(got.size(), 3u);
    // Title and body are what a lock screen can show, so they must be identical for the three
    // kinds. Only the payload may tell them apart.
    for (const auto &[key, planned] : got) {
        EXPECT_EQ(planned.title, u"تارنل"_s);
        EXPECT_EQ(planned.body, u"یک یادآوری خصوصی از تارنل دارید."_s);
        EXPECT_FALSE(planned.kind.isEmpty()) << key.toStdString();
    }
    // Reads the raw entries because `pending()` does not keep the route or the entity type, which
    // must be the same for the three kinds.
    for (const auto &entry : facility->scheduled) {
        const auto payload = NotificationPayload::tryDecode(entry.notification.payload);
        ASSERT_TRUE(payload);
        EXPECT_EQ(payload->route(), u"/life/cycle"_s);
        EXPECT_EQ(payload->entityType(), u"cycle"_s);
    }
}

TEST_F(CycleNotificationCoordinatorTest, ASwitchedOffKindLeavesNothingPending)
{
    const DateTime now = DateTime::local(2025, 4, 1, 12);
    sync(CycleSettings(shown({.dailyLogReminderEnabled = true})), now);
    // Proves that there is something to remove; otherwise the last check would also pass if the
    // first sync had planned nothing.
    ASSERT_TRUE(pending().contains(u"daily_log"_s));
    sync(CycleSettings(shown({.dailyLogReminderEnabled = false})), now);
    // Looks at the facility itself, so a leftover under an id that `pending()` does not know would
    // fail too.
    EXPECT_TRUE(facility->scheduled.isEmpty());
}

// The first sync wants a period reminder and a daily log at the default 21:00, the second only a
// daily log at 22:00. The first is stalled in a cancel, the second runs to its end, then the first
// resumes with outdated input. It must not schedule anything more: a period reminder or a log at
// 21:00 would show that it did.
TEST_F(CycleNotificationCoordinatorTest, TwoOverlappingSyncsLeaveExactlyTheSecondsSet)
{
    const DateTime now = DateTime::local(2025, 4, 1, 12);
    clock->setNow(now);
    // Has to be set before the first sync is created, because a QCoro task starts running at once
    // and not only when it is awaited.
    service->holdNextCancel = true;
    QCoro::Task<void> first = coordinator.sync(
        std::nullopt, reminderPrediction({.mostLikelyNextPeriodStart = DateTime::local(2025, 4, 10)}),
        CycleSettings(shown({.periodReminderEnabled = true, .dailyLogReminderEnabled = true})), now, user);
    QCoro::Task<void> second = coordinator.sync(
        std::nullopt, std::nullopt, CycleSettings(shown({.dailyLogReminderEnabled = true, .dailyLogReminderHour = 22})),
        now, user);
    // The second sync is awaited while the gate is still closed. Opening the gate earlier would
    // let the first one finish in turn and the overlap would be lost. It also means that a sync
    // may not queue behind a stalled one, or this wait could not succeed.
    testing::waitFor(std::move(second));
    service->gate.complete();
    testing::waitFor(std::move(first));

    const std::map<QString, Planned> got = pending();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got.at(u"daily_log"_s).at, DateTime::local(2025, 4, 1, 22));
}

TEST_F(CycleNotificationCoordinatorTest, ASwitchDuringAPass_LeavesNoneOfThePreviousUsers)
{
    // The previous user's pass is still cancelling when the switch suspends everything and
    // asks for the next user's reminders.
    const DateTime now = DateTime::local(2025, 4, 1, 12);
    clock->setNow(now);
    service->holdNextCancel = true;
    QCoro::Task<void> first = coordinator.sync(
        std::nullopt, std::nullopt, CycleSettings({.userId = user, .dailyLogReminderEnabled = true}), now, user);
    // Neither this call nor the next sync is awaited before the following one is made, so the
    // three tasks are under way together.
    QCoro::Task<void> suspended = coordinator.suspendAll();
    QCoro::Task<void> next =
        coordinator.sync(std::nullopt, std::nullopt,
                         CycleSettings({.userId = u"next"_s, .dailyLogReminderEnabled = true}), now, u"next"_s);
    // Opened before any of the waits, unlike in the test above: here the outcome must hold when
    // the old user's pass resumes first.
    service->gate.complete();
    testing::waitFor(std::move(first));
    testing::waitFor(std::move(suspended));
    testing::waitFor(std::move(next));

    // Compares the ids of all users. `pending()` hashes for the old user only and would not show
    // the next user's reminder.
    EXPECT_EQ(facility->scheduledIds(),
              QList<int>{CycleNotificationCoordinator::notificationId(u"next"_s, u"daily_log"_s)});
}

TEST_F(CycleNotificationCoordinatorTest, SuspendAllCancelsEveryCyclesReminderAndNothingElse)
{
    const DateTime now = DateTime::local(2025, 4, 1, 12);
    clock->setNow(now);
    const CycleSettings daily({.userId = user, .dailyLogReminderEnabled = true});
    testing::waitFor(coordinator.sync(std::nullopt, std::nullopt, daily, now, user));
    // The settings still name `user`, but the ids follow the user id passed as the last argument.
    // A sync for one user also leaves the other's reminder in place, hence three entries below,
    // counting the task.
    testing::waitFor(coordinator.sync(std::nullopt, std::nullopt, daily, now, u"someone-else"_s));
    // Scheduled through the service directly, with an id that does not come from the coordinator,
    // as a reminder of another feature would be.
    testing::waitFor(service->schedule(
        AppNotificationRequest(7, u"task"_s, u""_s, NotificationPayload(u"/tasks/7"_s, {.entityType = u"task"_s}),
                               AppNotificationChannel::taskReminders, AppNotificationPriority::normal),
        DateTime::local(2025, 4, 2, 9)));
    ASSERT_EQ(facility->scheduledIds().size(), 3);

    // Takes no user id, so it has to find the reminders of both users and still tell them from the
    // task.
    testing::waitFor(coordinator.suspendAll());
    EXPECT_EQ(facility->scheduledIds(), QList<int>{7});
}

TEST_F(CycleNotificationCoordinatorTest, CancelForAUserTakesOnlyHerIds)
{
    const DateTime now = DateTime::local(2025, 4, 1, 12);
    clock->setNow(now);
    const CycleSettings daily({.userId = user, .dailyLogReminderEnabled = true});
    testing::waitFor(coordinator.sync(std::nullopt, std::nullopt, daily, now, user));
    testing::waitFor(coordinator.sync(std::nullopt, std::nullopt, daily, now, u"someone-else"_s));
    // A sync issues cancels of its own. Clearing the record leaves only those made by
    // `cancelAllForUser()`.
    facility->cancelled.clear();
    testing::waitFor(coordinator.cancelAllForUser(user));
    // Expects one cancel for each owned key, in the order of `ownedKeys`, although only the daily
    // log was ever scheduled: the cancel does not depend on what is pending.
    QList<int> owned;
    for (const QString &key : CycleNotificationCoordinator::ownedKeys)
        owned.append(CycleNotificationCoordinator::notificationId(user, key));
    EXPECT_EQ(facility->cancelled, owned);
    EXPECT_EQ(facility->scheduledIds(),
              QList<int>{CycleNotificationCoordinator::notificationId(u"someone-else"_s, u"daily_log"_s)});
}

// Does not use the fixture, whose `SetUp` would initialize the service. The three calls must
// return normally, and the empty call record rules out even a query to the facility.
TEST(CycleNotificationCoordinatorUninitialised, TouchesNothing)
{
    auto facility = std::make_shared<testing::FakeNotificationFacility>();
    auto clock = std::make_shared<testing::FakeClockService>();
    CycleNotificationCoordinator coordinator(std::make_shared<LocalNotificationService>(facility, clock));
    testing::waitFor(coordinator.sync(std::nullopt, std::nullopt,
                                      CycleSettings({.userId = user, .dailyLogReminderEnabled = true}), clock->now(),
                                      user));
    testing::waitFor(coordinator.suspendAll());
    testing::waitFor(coordinator.cancelAllForUser(user));
    EXPECT_TRUE(facility->calls.isEmpty());
}

TEST_F(CycleNotificationCoordinatorTest, AFailingServiceReachesTheCaller)
{
    // Throws for the scheduling operation alone, so cancels that come before it still succeed and
    // the failure arises in the middle of a sync.
    facility->beforeEach = [](const QString &operation, int) {
        if (operation == u"zonedSchedule"_s)
            throw StateError(u"refused"_s);
    };
    // The end check would fall on 4 June, so a schedule call is certain to be attempted. The
    // exception has to cross both the service and the coordinator; its type is left open here.
    EXPECT_ANY_THROW(sync(CycleSettings(shown({.periodEndCheckReminderEnabled = true})), DateTime::local(2025, 6, 2, 8),
                          periodFrom(DateTime::local(2025, 6, 1))));
}

} // namespace
} // namespace vevuvi
