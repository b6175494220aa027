// Routine reminders: when the next one is due, their ids, texts and payloads, and what a sync
// cancels first.
#include "features/fitness/domain/services/fitness_notification_coordinator.h"

#include "core/notifications/notification_service.h"
#include "features/fitness/domain/fitness_routine.h"
#include "features/fitness/domain/services/fitness_reminder_reconciler.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fitness_repository_stub.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Pending notifications by id, with their payloads and times.
class PendingReminders final : public NotificationService {
public:
    struct Entry {
        AppNotificationRequest request;
        DateTime at;
    };
    QCoro::Task<void> initialize() override
    {
        // Counted on every call, also when the service is unavailable, so a test can see whether a
        // second sync tried again.
        ++initializations;
        // An unavailable service does not throw here. It completes normally, and the caller learns
        // of it only by asking isInitialized() afterwards.
        initialized = available;
        co_return;
    }
    bool isInitialized() const override { return initialized; }
    QCoro::Task<void> show(AppNotificationRequest) override { co_return; }
    QCoro::Task<void> schedule(AppNotificationRequest request, DateTime at, NotificationScheduleOptions) override
    {
        // The map replaces an entry with the same id, so scheduling a routine's reminder again
        // leaves one entry with the newer text and time.
        pending.insert(request.id(), Entry{request, at});
        co_return;
    }
    QCoro::Task<void> cancel(int id) override
    {
        pending.remove(id);
        co_return;
    }
    QCoro::Task<void> cancelAll() override
    {
        pending.clear();
        co_return;
    }
    QCoro::Task<QList<PendingAppNotification>> pendingNotifications() override
    {
        // A caller gets back just ids and payloads, so a sync has to recognise its own reminders
        // by one of those two.
        QList<PendingAppNotification> list;
        for (auto it = pending.cbegin(); it != pending.cend(); ++it)
            list.append(PendingAppNotification{it.key(), it->request.payload()});
        co_return list;
    }
    Subscription notificationTaps(std::function<void(const NotificationPayload &)>, std::function<void()>) override
    {
        return {};
    }
    QCoro::Task<std::optional<NotificationPayload>> launchPayload() override { co_return std::nullopt; }
    QCoro::Task<void> dispose() override { co_return; }

    // Sorted by id, which the tests that compare keys() rely on: 7 comes before 1392620159.
    QMap<int, Entry> pending;
    // Set this before the first sync, because initialize() copies it into initialized at the
    // moment it is called.
    bool available = true;
    bool initialized = false;
    int initializations = 0;
};

// A routine with an occurrence on all seven weekdays from 18:00, lasting plannedMinutes. The next
// occurrence is therefore today's or tomorrow's, and the expected times follow from the clock
// alone.
Routine dailyRoutine(const QString &id, int plannedMinutes = 60)
{
    Routine r;
    r.id = id;
    r.userId = u"u-1"_s;
    r.title = u"پا"_s;
    RoutineSchedule s;
    s.weekdays = {RoutineWeekday::saturday,  RoutineWeekday::sunday,   RoutineWeekday::monday, RoutineWeekday::tuesday,
                  RoutineWeekday::wednesday, RoutineWeekday::thursday, RoutineWeekday::friday};
    // Minutes since midnight: 18 * 60 = 1080 is 18:00, so a lead of 30 gives 17:30.
    s.startMinuteOfDay = 18 * 60;
    s.plannedDurationMinutes = plannedMinutes;
    // Lies before the June dates the tests use as now, so the start date does not hold back an
    // occurrence.
    s.startsOn = DateTime::local(2025, 6, 1);
    r.schedule = s;
    return r;
}

// The user id matches the one in dailyRoutine() and the default user of sync(). A test that
// switches users has to change it as well.
FitnessSettings reminderSettings(int lead, bool enabled = true, bool hidden = true)
{
    FitnessSettings s;
    s.userId = u"u-1"_s;
    s.routineReminderEnabled = enabled;
    s.routineReminderMinutesBefore = lead;
    s.hideNotificationContent = hidden;
    return s;
}

class FitnessNotificationCoordinatorTest : public ::testing::Test {
protected:
    // Runs one sync to its end on the test thread. The inner coroutine captures this frame by
    // reference, which works because the frame stays alive while the events are pumped. The flag
    // is set after the co_await, so it stays false if the sync throws.
    void sync(const DateTime &now, const QList<Routine> &routines, const FitnessSettings &settings,
              const QString &user = u"u-1"_s)
    {
        bool done = false;
        auto run = [&]() -> QCoro::Task<void> {
            co_await coordinator.sync(now, routines, settings, user);
            done = true;
        };
        auto task = run();
        testing::pumpUntil([&] { return done; });
    }

    // Declared before the coordinator because members are initialised in this order and the
    // coordinator's initialiser takes this pointer.
    std::shared_ptr<PendingReminders> notifications = std::make_shared<PendingReminders>();
    FitnessNotificationCoordinator coordinator{notifications, std::make_shared<RoutineScheduleResolver>()};
};

TEST_F(FitnessNotificationCoordinatorTest, IdsComeFromTheUserAndTheRoutine)
{
    // Literal numbers pin the result: an id must come out the same in a later process, or a
    // reminder scheduled earlier could not be replaced by its id. The same routine under two users
    // gives two ids.
    EXPECT_EQ(FitnessNotificationCoordinator::reminderId(u"local-user"_s, u"r1"_s), 1120471521);
    EXPECT_EQ(FitnessNotificationCoordinator::reminderId(u"u-1"_s, u"r1"_s), 1392620159);
}

TEST_F(FitnessNotificationCoordinatorTest, TheReminderIsDueTheLeadBeforeTheNextOccurrence)
{
    struct Row {
        const char *name;
        DateTime now;
        int lead;
        int planned;
        std::optional<DateTime> at;
    };
    // Row one: 18:00 less 30 minutes is 17:30, still ahead of 17:00. At 17:45 that moment has
    // passed and nothing is scheduled, not even for tomorrow. With 10 planned minutes the same
    // clock gives tomorrow's 17:30. The rows fit a search from now plus the lead, 18:15, that
    // accepts an occurrence until it ends: 19:00 is later than that, 18:10 is not. With lead 0 the
    // reminder must still lie strictly after now.
    const Row rows[] = {
        {"at 17:00", DateTime::local(2025, 6, 15, 17), 30, 60, DateTime::local(2025, 6, 15, 17, 30)},
        {"at 17:45", DateTime::local(2025, 6, 15, 17, 45), 30, 60, std::nullopt},
        {"10 min at 17:45", DateTime::local(2025, 6, 15, 17, 45), 30, 10, DateTime::local(2025, 6, 16, 17, 30)},
        {"lead 0", DateTime::local(2025, 6, 15, 17, 59), 0, 60, DateTime::local(2025, 6, 15, 18)},
        {"lead 0 at the start", DateTime::local(2025, 6, 15, 18), 0, 60, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, so an entry left by the row before must not be mistaken for
        // this row's result.
        notifications->pending.clear();
        sync(row.now, {dailyRoutine(u"r1"_s, row.planned)}, reminderSettings(row.lead));
        if (!row.at) {
            EXPECT_TRUE(notifications->pending.isEmpty());
            continue;
        }
        // Has to stop the test on failure, since first() needs a map that is not empty.
        ASSERT_EQ(notifications->pending.size(), 1);
        EXPECT_EQ(notifications->pending.first().at, *row.at);
    }
}

TEST_F(FitnessNotificationCoordinatorTest, TheReminderHidesTheRoutineByDefaultAndOpensTheRoutines)
{
    // The second pass runs over the first one's reminder. Both have the same id, so the count
    // stays at one and the new text takes the place of the old.
    for (const bool hidden : {true, false}) {
        sync(DateTime::local(2025, 6, 15, 9), {dailyRoutine(u"r1"_s)}, reminderSettings(30, true, hidden));
        ASSERT_EQ(notifications->pending.size(), 1);
        // Refers into the map, so it is valid only until the next sync changes the entries.
        const AppNotificationRequest &r = notifications->pending.first().request;
        EXPECT_EQ(r.id(), 1392620159);
        EXPECT_EQ(r.channel(), AppNotificationChannel::fitness);
        // The visible title is generic too. The routine's own title, set in dailyRoutine(),
        // appears just in the visible body.
        EXPECT_EQ(r.title(), hidden ? u"تارنل"_s : u"برنامه من"_s);
        EXPECT_EQ(r.body(), hidden
                                ? u"یک یادآوری خصوصی از فعالیت بدنی دارید."_s
                                : u"«پا» طبق زمانی است که خودتان ثبت کرده‌اید."_s);
        // Hiding affects the text alone. The payload keeps the routine's id in both passes, so a
        // tap can still lead to it.
        EXPECT_EQ(r.payload().route(), u"/life/fitness/routines"_s);
        EXPECT_EQ(r.payload().entityType(), u"fitness_routine"_s);
        EXPECT_EQ(r.payload().entityId(), u"r1"_s);
        EXPECT_EQ(r.payload().data().value(u"kind"_s), Value(u"routine_reminder"_s));
        EXPECT_EQ(r.payload().data().value(u"userId"_s), Value(u"u-1"_s));
    }
}

TEST_F(FitnessNotificationCoordinatorTest, ASyncReplacesEveryRoutineReminderAndLeavesOthers)
{
    // Keeps its full schedule, so archivedAt is the sole reason for it to get no reminder.
    Routine archived = dailyRoutine(u"r2"_s);
    archived.archivedAt = DateTime::local(2025, 6, 1);
    Routine unscheduled = dailyRoutine(u"r3"_s);
    unscheduled.schedule.reset();
    // Put straight into the map as another feature's reminder, with a different route and no
    // routine entity in its payload. It has to survive all the syncs below.
    notifications->pending.insert(
        7, {AppNotificationRequest(7, u"آب"_s, u"بنوش"_s, NotificationPayload(u"/water"_s),
                                   AppNotificationChannel::general, AppNotificationPriority::normal),
            DateTime::local(2025, 6, 16)});
    const DateTime morning = DateTime::local(2025, 6, 15, 9);
    sync(morning, {dailyRoutine(u"r1"_s), archived, unscheduled}, reminderSettings(30));
    EXPECT_EQ(notifications->pending.keys(), (QList<int>{7, 1392620159}));

    // Another user signs in: none of the first user's stays.
    FitnessSettings local = reminderSettings(30);
    local.userId = u"local-user"_s;
    // With no routines passed in, the id of r1 cannot be worked out from the arguments. The old
    // reminder has to be found among the pending ones.
    sync(morning, {}, local, u"local-user"_s);
    EXPECT_EQ(notifications->pending.keys(), (QList<int>{7}));

    // Turned off: nothing pending.
    sync(morning, {dailyRoutine(u"r1"_s)}, reminderSettings(30));
    // The sync before put the reminder back, so there is something to cancel. The routine is
    // unchanged and the switch alone makes the difference.
    sync(morning, {dailyRoutine(u"r1"_s)}, reminderSettings(30, false));
    EXPECT_EQ(notifications->pending.keys(), (QList<int>{7}));
}

TEST_F(FitnessNotificationCoordinatorTest, AnUnavailableServiceIsAskedOnceAndLeftAlone)
{
    notifications->available = false;
    sync(DateTime::local(2025, 6, 15, 9), {dailyRoutine(u"r1"_s)}, reminderSettings(30));
    // The service still reports itself as not initialised, so the coordinator must remember its
    // own earlier attempt to keep the count at one.
    sync(DateTime::local(2025, 6, 15, 9), {dailyRoutine(u"r1"_s)}, reminderSettings(30));
    EXPECT_EQ(notifications->initializations, 1);
    EXPECT_TRUE(notifications->pending.isEmpty());
}

// Stored settings and routines of one user for the reconciler.
class ReconcilerSource final : public testing::FitnessRepositoryStub {
public:
    QCoro::Task<std::optional<FitnessSettings>> getSettings(QString userId) override
    {
        // Thrown inside the coroutine, so the error reaches the caller when it awaits the task,
        // not at the call.
        if (fail)
            throw std::runtime_error("closed");
        // Users other than u-1 get no settings at all, which is a different case from stored
        // settings with reminders turned off.
        co_return userId == u"u-1"_s ? settings : std::nullopt;
    }
    QCoro::Task<QList<Routine>> getRoutines(QString userId, bool) override
    {
        co_return userId == u"u-1"_s ? routines : QList<Routine>{};
    }
    std::optional<FitnessSettings> settings;
    QList<Routine> routines;
    bool fail = false;
};

TEST_F(FitnessNotificationCoordinatorTest, TheReconcilerPlansTheNextDayAndClearsForAnotherUser)
{
    auto source = std::make_shared<ReconcilerSource>();
    source->settings = reminderSettings(30);
    source->routines = {dailyRoutine(u"r1"_s)};
    auto clock = std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 17));
    // The coordinator is a member of the fixture, so the shared pointer gets a deleter that does
    // nothing. Otherwise the last owner would delete an object it does not own.
    auto shared = std::shared_ptr<FitnessNotificationCoordinator>(&coordinator, [](auto *) {});
    FitnessReminderReconciler reconciler(source, shared, clock);
    const auto run = [&](const QString &user) {
        bool done = false;
        auto go = [&]() -> QCoro::Task<void> {
            co_await reconciler.run(user);
            done = true;
        };
        auto task = go();
        testing::pumpUntil([&] { return done; });
    };

    run(u"u-1"_s);
    ASSERT_EQ(notifications->pending.size(), 1);
    EXPECT_EQ(notifications->pending.first().at, DateTime::local(2025, 6, 15, 17, 30));
    // Today's reminder has fired: the midnight run plans tomorrow's.
    notifications->pending.clear();
    // The reconciler holds the same clock, so moving it is enough. At one second past midnight,
    // 17:30 on the 16th is still ahead.
    clock->setNow(DateTime::local(2025, 6, 16, 0, 0, 1));
    run(u"u-1"_s);
    ASSERT_EQ(notifications->pending.size(), 1);
    EXPECT_EQ(notifications->pending.first().at, DateTime::local(2025, 6, 16, 17, 30));
    // Another user without settings: the defaults keep reminders off and none of the first stays.
    run(u"local-user"_s);
    EXPECT_TRUE(notifications->pending.isEmpty());
    // The flag in run() is set only if the reconciler finishes without throwing, so a failing
    // repository has to be handled inside it. Nothing may be scheduled from the failed read.
    source->fail = true;
    run(u"u-1"_s);
    EXPECT_TRUE(notifications->pending.isEmpty());
}

} // namespace
} // namespace vevuvi
