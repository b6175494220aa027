/*
 * Plans, reminder settings and logged doses go through the medication reminder coordinator and a
 * notification service into a pending table, and the tests read the entries back from that table.
 * A repeating reminder is stored as a row of single copies, fourteen for a daily time and eight
 * for a weekday, with ids worked out from a key and the copy number. The clock stands at 09:00 on
 * 15 September 2021, which decides what has already passed. The service must be initialized before
 * a sync can leave anything pending. Later tests hold the service's read at a gate to overlap
 * calls, and follow sign-ins and sign-outs to see that one account's reminders do not outlive it.
 */
#include "features/medications/domain/local_medication_reminder_coordinator.h"

#include "core/di/service_locator.h"
#include "core/notifications/desktop_notification_facility.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_batch.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shared/shared_future.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/medications/domain/medication_account_reminders.h"
#include "features/medications/domain/medication_alarm_coordinator.h"
#include "features/medications/domain/medication_reminder_planner.h"
#include "features/medications/domain/medication_reminder_reconciliation.h"
#include "features/medications/medications_feature.h"

#include "../medication_fakes.h"
#include "support/fake_clock.h"
#include "support/fake_notification_display.h"
#include "support/fake_timer_source.h"
#include "support/wait_for.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::FakeClockService;

// Reminders by notification for one medication. The follow-up is switched on only when minutes are
// passed; otherwise the defaults decide.
MedicationReminderSettings notifying(const QString &medicationId, bool showName = true,
                                     std::optional<int> followUp = std::nullopt)
{
    MedicationReminderSettings s = MedicationReminderSettings::defaults(medicationId);
    s.mode = MedicationReminderMode::notification;
    s.showMedicationName = showName;
    if (followUp) {
        s.followUpEnabled = true;
        s.followUpMinutes = *followUp;
    }
    return s;
}

// Carries only the ids; the rest keeps its defaults. The occurrence id is what ties the log to the
// reminders that must go, for example s1:20210916:0800.
MedicationDoseLog loggedDose(const QString &occurrenceId)
{
    MedicationDoseLog log;
    log.id = occurrenceId;
    log.occurrenceId = occurrenceId;
    return log;
}

// The coordinator over the desktop notification service, whose pending table is a file in a
// temporary folder.
class MedicationReminderCoordinatorTest : public ::testing::Test {
protected:
    // Held by pointer so that SetUp() can swap in a new, empty folder when a test calls it again
    // for its next row.
    std::unique_ptr<QTemporaryDir> dir;
    // Asia/Tehran leaves summer time at the end of 21 September 2021.
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::local(2021, 9, 15, 9, 0));
    // Kept beside the service, because the tests read its pending table directly and count its
    // writes.
    std::shared_ptr<DesktopNotificationFacility> facility;
    std::shared_ptr<LocalNotificationService> service;
    std::shared_ptr<LocalMedicationReminderCoordinator> reminders;
    // Two weeks before the clock's time, so the plans are already running and the start date never
    // limits the first copy.
    const DateTime start = DateTime::local(2021, 9, 1);

    // Also called by the table tests before each row, to start with an empty pending table. The
    // clock is not replaced and keeps its time.
    void SetUp() override
    {
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        facility =
            std::make_shared<DesktopNotificationFacility>(std::make_shared<testing::FakeNotificationDisplay>(), clock,
                                                          std::make_shared<testing::FakeTimerSource>(), dir->path());
        // Service and facility share the one clock, so moving it moves what both take as now.
        service = std::make_shared<LocalNotificationService>(facility, clock);
        reminders = std::make_shared<LocalMedicationReminderCoordinator>(
            service, std::make_shared<MedicationAlarmCoordinator>());
    }

    // Not part of SetUp(), because one test needs a service that is not ready.
    void initialize() { testing::waitFor(service->initialize()); }

    // Runs a full sync at the clock's current time. The settings are keyed by medication, so a
    // second entry for the same medication would replace the first. The result is the
    // coordinator's own answer on whether the asked reminders are set.
    bool sync(QList<MedicationPlan> plans, QList<MedicationReminderSettings> settings,
              QList<MedicationDoseLog> logs = {})
    {
        QHash<QString, MedicationReminderSettings> byMedication;
        for (const MedicationReminderSettings &s : settings)
            byMedication.insert(s.medicationId, s);
        return testing::waitFor(reminders->sync(std::move(logs), clock->now(), std::move(plans), byMedication));
    }

    // A reminder of another feature, due at 11:00. It has to survive each sync and cancel, which
    // shows that the coordinator touches just its own entries.
    void scheduleTaskReminder()
    {
        testing::waitFor(service->schedule(
            AppNotificationRequest(7, u"Task"_s, u"due"_s,
                                   NotificationPayload(u"/tasks/t1"_s, {.entityType = u"task"_s}),
                                   AppNotificationChannel::taskReminders, AppNotificationPriority::high),
            clock->now() + 2h));
    }

    // The live table, not a copy: after another sync the same reference shows the new entries.
    const std::vector<PendingNotificationEntry> &pending() const { return facility->pendingTable().entries(); }

    // Returns copies, which stay valid when the table changes. An entry whose payload does not
    // decode is passed over.
    std::vector<PendingNotificationEntry> pendingWhere(std::function<bool(const NotificationPayload &)> match) const
    {
        std::vector<PendingNotificationEntry> found;
        for (const PendingNotificationEntry &entry : pending()) {
            const std::optional<NotificationPayload> payload = NotificationPayload::tryDecode(entry.payload);
            if (payload && match(*payload))
                found.push_back(entry);
        }
        return found;
    }

    // An empty id matches the reminders of any medication. Snoozes carry the same entity type and
    // are counted too.
    std::vector<PendingNotificationEntry> medicationEntries(const QString &medicationId = {}) const
    {
        return pendingWhere([medicationId](const NotificationPayload &p) {
            return p.entityType() == u"medication_reminder"_s
                   && (medicationId.isEmpty() || p.entityId() == medicationId);
        });
    }

    // Points into the live table, so use the result before the next sync or cancel. Null when no
    // entry has the id.
    const PendingNotificationEntry *entryWithId(int id) const
    {
        for (const PendingNotificationEntry &entry : pending()) {
            if (entry.id == id)
                return &entry;
        }
        return nullptr;
    }

    // A running total since the facility was made; tests compare two readings instead of the
    // number itself.
    int writes() const { return facility->pendingTable().writeCount(); }
};

TEST_F(MedicationReminderCoordinatorTest, DailyDoseAndFollowUpAreFourteenCopiesOnConsecutiveDaysAtTheSameClockTime)
{
    initialize();
    const MedicationPlan plan = testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}}, start, u"Vitamin D"_s);

    ASSERT_TRUE(sync({plan}, {notifying(u"m1"_s, true, 30)}));

    // Fourteen doses and fourteen follow-ups.
    ASSERT_EQ(pending().size(), 28u);
    struct Series {
        MedicationReminderKind kind;
        int minute;
        QString body;
        QString kindText;
    };
    for (const Series &series :
         {Series{MedicationReminderKind::dose, 0, u"زمان مصرف ثبت‌شده‌ات رسیده."_s, u"dose"_s},
          Series{MedicationReminderKind::followUp, 30, u"این نوبت هنوز ثبت نشده."_s, u"follow_up"_s}}) {
        // The follow-up's key is built from the dose time 08:00, not from 08:30; the kind keeps
        // the two series apart.
        const QString key = MedicationReminderPlanner::dailyKey(u"m1"_s, {8, 0}, series.kind);
        for (int i = 0; i < LocalMedicationReminderCoordinator::dailyCopies; ++i) {
            SCOPED_TRACE(QString(key + u" copy "_s + QString::number(i)).toStdString());
            // The id follows from the key and the copy number alone, so a copy can be looked up
            // without searching, and a later sync arrives at the same ids.
            const PendingNotificationEntry *entry =
                entryWithId(NotificationScheduler::notificationId(LocalMedicationReminderCoordinator::copyKey(key, i)));
            ASSERT_NE(entry, nullptr);
            // Today's 08:30 follow-up has passed at 09:00: both series start tomorrow.
            const QDate date = QDate(2021, 9, 16).addDays(i);
            // The copies run from 16 to 29 September, across the end of summer time in
            // Asia/Tehran. Each has to be worked out from its calendar day: adding 24 hours at a
            // time would show 07:00 after the change.
            const DateTime local = entry->fireAt.toLocal();
            EXPECT_EQ(QDate(local.year(), local.month(), local.day()), date);
            EXPECT_EQ(local.hour(), 8);
            EXPECT_EQ(local.minute(), series.minute);
            EXPECT_EQ(entry->title, u"Vitamin D"_s);
            EXPECT_EQ(entry->body, series.body);
            const NotificationPayload payload = *NotificationPayload::tryDecode(entry->payload);
            EXPECT_EQ(payload.route(), u"/life/medications"_s);
            EXPECT_EQ(payload.entityId(), u"m1"_s);
            EXPECT_EQ(payload.data().value(u"kind"_s).asString(), series.kindText);
            // Both series name the planned dose, s1:20210916:0800 for the first copy, even where
            // the follow-up fires at 08:30. That is how marking one dose reaches both reminders.
            EXPECT_EQ(payload.data().value(u"occurrenceId"_s).asString(),
                      u"s1:"_s + date.toString(u"yyyyMMdd"_s) + u":0800"_s);
        }
    }
}

// A dose marked re-plans its own medication: the other medication's reminders stay as they are
// pending even where a full sync would change them (its name is hidden meanwhile); a full sync
// then plans them again.
TEST_F(MedicationReminderCoordinatorTest, ADoseMarkReplansOnlyItsMedication)
{
    initialize();
    const MedicationPlan a = testing::dailyPlan(u"a"_s, u"sa"_s, {{8, 0}, {20, 0}}, start, u"Alpha"_s);
    const MedicationPlan b = testing::dailyPlan(u"b"_s, u"sb"_s, {{10, 0}}, start, u"Beta"_s);
    ASSERT_TRUE(sync({a, b}, {notifying(u"a"_s), notifying(u"b"_s)}));
    // Alpha has two times a day, so two series of fourteen; Beta has one.
    ASSERT_EQ(medicationEntries(u"a"_s).size(), 28u);
    ASSERT_EQ(medicationEntries(u"b"_s).size(), 14u);

    // The title shows which settings an entry was planned with: the medication's name, or the
    // general text when the name is hidden.
    const auto titles = [&](const QString &medication) {
        QStringList shown;
        for (const PendingNotificationEntry &entry : medicationEntries(medication))
            shown << entry.title;
        return shown;
    };
    const QStringList betaBefore = titles(u"b"_s);
    // Beta's name is now hidden, but its pending entries were planned while it was shown. Any new
    // planning of Beta would change their titles.
    QHash<QString, MedicationReminderSettings> settings{{u"a"_s, notifying(u"a"_s)},
                                                        {u"b"_s, notifying(u"b"_s, false)}};
    // Tonight's 20:00 dose of Alpha taken ahead of time.
    const QString tonight = u"sa:20210915:2000"_s;
    // Read just before the call, so the difference below belongs to this call alone.
    const int before = writes();
    ASSERT_TRUE(
        testing::waitFor(reminders->syncMedication(u"a"_s, {loggedDose(tonight)}, clock->now(), {a, b}, settings)));

    // Removing the old copies and adding the new ones reach the file as one write.
    EXPECT_EQ(writes() - before, 1);
    EXPECT_EQ(titles(u"b"_s), betaBefore) << "the other medication is not planned again";
    // Alpha's 20:00 dose of today was still ahead at 09:00, so it was pending until the mark.
    EXPECT_TRUE(pendingWhere([&](const NotificationPayload &p) {
                    return p.data().value(u"occurrenceId"_s).asString() == tonight;
                }).empty());
    // Still fourteen copies for each time: the 20:00 series now runs from the 16th instead of the
    // 15th.
    EXPECT_EQ(medicationEntries(u"a"_s).size(), 28u) << "the 20:00 series moves on to tomorrow";

    // The full sync plans both medications and so picks up Beta's hidden name.
    ASSERT_TRUE(testing::waitFor(reminders->sync({loggedDose(tonight)}, clock->now(), {a, b}, settings)));
    for (const QString &title : titles(u"b"_s))
        EXPECT_EQ(title, u"یادآوری دارو"_s);
}

TEST_F(MedicationReminderCoordinatorTest, WeekdayCopiesAreSevenDaysApart)
{
    initialize();
    MedicationPlan plan = testing::dailyPlan(u"m1"_s, u"s1"_s, {{21, 0}}, start);
    // The schedule is changed by taking its fields, editing them and building a new schedule from
    // them.
    MedicationSchedule::Fields fields = plan.schedule.fields();
    fields.type = MedicationScheduleType::selectedWeekdays;
    // Numbered as QDate::dayOfWeek() does, with 1 for Monday and 6 for Saturday; the check below
    // compares the two directly.
    fields.weekdays = {6, 1};
    plan.schedule = MedicationSchedule(fields);

    ASSERT_TRUE(sync({plan}, {notifying(u"m1"_s, false)}));

    // Two weekdays with eight copies each.
    ASSERT_EQ(pending().size(), 16u);
    for (const int weekday : {6, 1}) {
        const QString key =
            MedicationReminderPlanner::weeklyKey(u"m1"_s, weekday, {21, 0}, MedicationReminderKind::dose);
        // Starts empty for each weekday, so the first Monday is not measured against the last
        // Saturday.
        std::optional<QDate> previous;
        for (int i = 0; i < LocalMedicationReminderCoordinator::weeklyCopies; ++i) {
            const PendingNotificationEntry *entry =
                entryWithId(NotificationScheduler::notificationId(LocalMedicationReminderCoordinator::copyKey(key, i)));
            ASSERT_NE(entry, nullptr);
            const DateTime local = entry->fireAt.toLocal();
            const QDate date(local.year(), local.month(), local.day());
            EXPECT_EQ(date.dayOfWeek(), weekday);
            // Eight weeks also cross the end of summer time, and the clock time must stay 21:00.
            // Seven days are counted between dates for the same reason, not as hours.
            EXPECT_EQ(local.hour(), 21);
            if (previous) {
                EXPECT_EQ(previous->daysTo(date), 7);
            }
            previous = date;
            // With the name hidden neither title nor body may tell which medicine it is.
            EXPECT_EQ(entry->title, u"یادآوری دارو"_s);
            EXPECT_EQ(entry->body, u"زمان یکی از داروهای ثبت‌شده‌ات رسیده."_s);
        }
    }
}

TEST_F(MedicationReminderCoordinatorTest, SyncWritesThePendingFileOnlyWhenTheRemindersChange)
{
    initialize();
    // Placed before the first count is taken, so its own write does not enter the comparisons.
    scheduleTaskReminder();
    MedicationPlan plan = testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}}, start);
    const QList<MedicationReminderSettings> settings{notifying(u"m1"_s, true, 30)};
    ASSERT_TRUE(sync({plan}, settings));
    const int afterFirst = writes();

    ASSERT_TRUE(sync({plan}, settings));
    // The same inputs at the same time give the same copies, so the file is left alone.
    EXPECT_EQ(writes(), afterFirst);

    MedicationSchedule::Fields fields = plan.schedule.fields();
    fields.times = {{8, 0}, {20, 0}};
    plan.schedule = MedicationSchedule(fields);
    ASSERT_TRUE(sync({plan}, settings));
    EXPECT_EQ(writes(), afterFirst + 1);
    // Two times a day, each with a dose and a follow-up series: 2 × 2 × 14 = 56.
    EXPECT_EQ(medicationEntries().size(), 56u);

    // Tomorrow's 08:00 logged: its two copies go, the series is laid out again from the day after.
    ASSERT_TRUE(sync({plan}, settings, {loggedDose(u"s1:20210916:0800"_s)}));
    EXPECT_EQ(writes(), afterFirst + 2);
    // The count does not drop: the two 08:00 series now run from 17 to 30 September.
    EXPECT_EQ(medicationEntries().size(), 56u);

    // A sync without plans removes what is pending for medications, with no separate cancel.
    ASSERT_TRUE(sync({}, {}));
    EXPECT_TRUE(medicationEntries().empty());
    EXPECT_EQ(pendingWhere([](const NotificationPayload &p) { return p.entityType() == u"task"_s; }).size(), 1u);
}

// The cancel to run and what it must leave. The coordinator is passed in at the call because each
// row builds a new one.
struct CancelCase {
    const char *name;
    std::function<QCoro::Task<void>(LocalMedicationReminderCoordinator &)> cancel;
    // m1's entries and m2's entries left, snooze included in m1's.
    size_t m1Left;
    size_t m2Left;
    bool snoozeLeft;
};

TEST_F(MedicationReminderCoordinatorTest, CancelsFindTheirRemindersByPayload)
{
    // Each row starts with 14 copies and one snooze for m1 and 14 copies for m2. Cancelling the
    // occurrence takes its copy and its snooze, 15 - 2 = 13. With the second argument true only
    // the snooze goes, leaving 14. The snooze belongs to the 16th, so asking for that of the 17th
    // removes nothing.
    const std::vector<CancelCase> cases{
        {"suspend all", [](auto &r) { return r.suspendAll(); }, 0, 0, false},
        {"one medication", [](auto &r) { return r.cancelAllForMedication(u"m1"_s); }, 0, 14, false},
        {"one occurrence", [](auto &r) { return r.cancelOccurrence(u"s1:20210916:0800"_s); }, 13, 14, false},
        {"one occurrence's snooze", [](auto &r) { return r.cancelOccurrence(u"s1:20210916:0800"_s, true); }, 14, 14,
         false},
        {"another occurrence's snooze", [](auto &r) { return r.cancelOccurrence(u"s1:20210917:0800"_s, true); }, 15, 14,
         true},
    };
    for (const CancelCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder, table and coordinator for the row; otherwise the entries left by the row
        // before would be counted.
        SetUp();
        initialize();
        scheduleTaskReminder();
        const MedicationPlan m1 = testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}}, start);
        const MedicationPlan m2 = testing::dailyPlan(u"m2"_s, u"s2"_s, {{8, 0}}, start);
        ASSERT_TRUE(sync({m1, m2}, {notifying(u"m1"_s), notifying(u"m2"_s)}));
        // The id matches the first planned copy, tomorrow at 08:00, so the copy and the snooze
        // share one occurrence.
        const auto occurrence = MedicationDoseOccurrence{u"s1:20210916:0800"_s, m1, DateTime::local(2021, 9, 16, 8)};
        ASSERT_TRUE(testing::waitFor(reminders->snooze(clock->now(), occurrence, notifying(u"m1"_s))));
        // Stops here when the starting point is wrong, since the numbers in the rows are counted
        // from it.
        ASSERT_EQ(medicationEntries(u"m1"_s).size(), 15u);
        const int before = writes();

        testing::waitFor(c.cancel(*reminders));

        EXPECT_EQ(medicationEntries(u"m1"_s).size(), c.m1Left);
        EXPECT_EQ(medicationEntries(u"m2"_s).size(), c.m2Left);
        const bool snoozeLeft = !pendingWhere([](const NotificationPayload &p) {
                                     return p.data().value(u"kind"_s).asString() == u"snooze"_s;
                                 }).empty();
        EXPECT_EQ(snoozeLeft, c.snoozeLeft);
        EXPECT_EQ(pendingWhere([](const NotificationPayload &p) { return p.entityType() == u"task"_s; }).size(), 1u);
        // At most one write, however many entries go; a cancel that finds nothing may do without
        // one.
        EXPECT_LE(writes(), before + 1);
    }
}

TEST_F(MedicationReminderCoordinatorTest, SnoozeIsOneNotificationTenMinutesOnThatASyncKeeps)
{
    initialize();
    const MedicationPlan plan = testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}}, start);
    // The 08:00 dose of today, an hour before the clock's time. No copy is planned for it any
    // more, so a snooze is its only entry.
    const MedicationDoseOccurrence occurrence{u"s1:20210915:0800"_s, plan, DateTime::local(2021, 9, 15, 8)};
    MedicationReminderSettings off = notifying(u"m1"_s);
    off.mode = MedicationReminderMode::off;
    MedicationReminderSettings alarm = notifying(u"m1"_s);
    alarm.mode = MedicationReminderMode::alarm;

    // Snoozing works for the notification mode only. For off and alarm the answer is false and
    // nothing becomes pending.
    EXPECT_FALSE(testing::waitFor(reminders->snooze(clock->now(), occurrence, off)));
    EXPECT_FALSE(testing::waitFor(reminders->snooze(clock->now(), occurrence, alarm)));
    EXPECT_TRUE(pending().empty());

    // The first snooze is due at 09:10. The second, a minute later, must replace it instead of
    // standing beside it.
    ASSERT_TRUE(testing::waitFor(reminders->snooze(clock->now(), occurrence, notifying(u"m1"_s, false))));
    clock->advance(1min);
    ASSERT_TRUE(testing::waitFor(reminders->snooze(clock->now(), occurrence, notifying(u"m1"_s, false))));
    // The snooze is not among the copies that a plan yields, so the sync has to spare it on
    // purpose while it tidies the rest.
    ASSERT_TRUE(sync({plan}, {notifying(u"m1"_s, false)}));

    const auto snoozes =
        pendingWhere([](const NotificationPayload &p) { return p.data().value(u"kind"_s).asString() == u"snooze"_s; });
    ASSERT_EQ(snoozes.size(), 1u);
    // The id comes from the occurrence alone, without the time of snoozing, which is why a second
    // snooze lands on the same entry.
    EXPECT_EQ(snoozes[0].id, NotificationScheduler::notificationId(u"medication:s1:20210915:0800:snooze"_s));
    // Ten minutes after the second call at 09:01, not after the planned 08:00.
    EXPECT_TRUE(snoozes[0].fireAt.isAtSameMomentAs(DateTime::local(2021, 9, 15, 9, 11)));
    EXPECT_EQ(snoozes[0].title, u"یادآوری دارو"_s);
    EXPECT_EQ(snoozes[0].body, u"زمان یکی از داروهای ثبت‌شده‌ات رسیده."_s);
    EXPECT_EQ(NotificationPayload::tryDecode(snoozes[0].payload)->data().value(u"occurrenceId"_s).asString(),
              u"s1:20210915:0800"_s);
}

struct ResultCase {
    const char *name;
    bool initialised;
    // One medication is made for each mode.
    std::vector<MedicationReminderMode> modes;
    bool expected;
    size_t pendingAfter;
};

TEST_F(MedicationReminderCoordinatorTest, SyncTellsWhetherEveryAskedReminderIsSet)
{
    // False means that something asked for could not be set, not that nothing was: the alarm row
    // still leaves the other medication's 14 copies. When reminders are off nothing is asked for,
    // so the answer is true even with a service that is not ready.
    const std::vector<ResultCase> cases{
        {"notifications ready", true, {MedicationReminderMode::notification}, true, 14},
        {"an alarm cannot be set here",
         true,
         {MedicationReminderMode::notification, MedicationReminderMode::alarm},
         false,
         14},
        {"no notifications asked and none ready", false, {MedicationReminderMode::off}, true, 0},
        {"notifications asked but not ready", false, {MedicationReminderMode::notification}, false, 0},
    };
    for (const ResultCase &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.initialised)
            initialize();
        QList<MedicationPlan> plans;
        QList<MedicationReminderSettings> settings;
        // Gives m0, m1 and so on, each with its own schedule, so that the keys of their copies do
        // not collide.
        for (size_t i = 0; i < c.modes.size(); ++i) {
            const QString id = u"m"_s + QString::number(i);
            plans.append(testing::dailyPlan(id, u"s"_s + id, {{8, 0}}, start));
            MedicationReminderSettings s = notifying(id);
            s.mode = c.modes[i];
            settings.append(s);
        }
        EXPECT_EQ(sync(plans, settings), c.expected);
        EXPECT_EQ(pending().size(), c.pendingAfter);
    }
}

// The real service, whose pending read waits at a gate the test opens.
class GatedService final : public NotificationService, public NotificationBatchService {
public:
    explicit GatedService(std::shared_ptr<LocalNotificationService> inner) : _inner(std::move(inner)) {}

    // Once completed it stays open: a read that starts later passes straight through.
    SharedFuture<void> gate;
    // Counts the detailed reads only; the plain pendingNotifications() waits at the gate but is
    // not counted.
    int pendingReads = 0;

    QCoro::Task<void> initialize() override { return _inner->initialize(); }
    bool isInitialized() const override { return _inner->isInitialized(); }
    QCoro::Task<void> show(AppNotificationRequest request) override { return _inner->show(std::move(request)); }
    QCoro::Task<void> schedule(AppNotificationRequest request, DateTime at,
                               NotificationScheduleOptions options) override
    {
        return _inner->schedule(std::move(request), at, options);
    }
    QCoro::Task<void> cancel(int id) override { return _inner->cancel(id); }
    QCoro::Task<void> cancelAll() override { return _inner->cancelAll(); }
    QCoro::Task<QList<PendingAppNotification>> pendingNotifications() override
    {
        // The coroutine awaits its own copy, which lives in its frame for as long as it is held.
        const SharedFuture<void> open = gate;
        co_await open;
        QList<PendingAppNotification> pending = co_await _inner->pendingNotifications();
        co_return pending;
    }
    Subscription notificationTaps(std::function<void(const NotificationPayload &)> onTap,
                                  std::function<void()> onDone) override
    {
        return _inner->notificationTaps(std::move(onTap), std::move(onDone));
    }
    QCoro::Task<std::optional<NotificationPayload>> launchPayload() override { return _inner->launchPayload(); }
    QCoro::Task<void> dispose() override { return _inner->dispose(); }

    // Writes are not gated, so a sync is held at its read, before it has changed anything.
    QCoro::Task<void> applyBatch(QList<int> cancelIds, QList<NotificationScheduleItem> schedules) override
    {
        return _inner->applyBatch(std::move(cancelIds), std::move(schedules));
    }
    QCoro::Task<QList<PendingNotificationRequest>> pendingNotificationDetails() override
    {
        // Counted before the wait, so a test can see that a sync has reached its read while it is
        // still held there.
        ++pendingReads;
        const SharedFuture<void> open = gate;
        co_await open;
        QList<PendingNotificationRequest> pending = co_await _inner->pendingNotificationDetails();
        co_return pending;
    }
    PlatformNotification platformForm(const AppNotificationRequest &request) const override
    {
        return _inner->platformForm(request);
    }

private:
    std::shared_ptr<LocalNotificationService> _inner;
};

TEST_F(MedicationReminderCoordinatorTest, OneSyncAtATimeAndOneFollowUpWithTheNewestInputs)
{
    initialize();
    const auto gated = std::make_shared<GatedService>(service);
    // Replaces the fixture's coordinator. The gated service forwards to the same inner service, so
    // medicationEntries() still sees the results.
    reminders =
        std::make_shared<LocalMedicationReminderCoordinator>(gated, std::make_shared<MedicationAlarmCoordinator>());
    const auto planWith = [this](QList<MedicationTime> times) {
        return QList<MedicationPlan>{testing::dailyPlan(u"m1"_s, u"s1"_s, std::move(times), start)};
    };
    const QHash<QString, MedicationReminderSettings> settings{{u"m1"_s, notifying(u"m1"_s)}};

    // A QCoro task starts at the call and runs up to its first wait. The first sync is therefore
    // held at the gate before the second is made.
    QCoro::Task<bool> first = reminders->sync({}, clock->now(), planWith({{8, 0}}), settings);
    QCoro::Task<bool> second = reminders->sync({}, clock->now(), planWith({{8, 0}, {12, 0}}), settings);
    QCoro::Task<bool> third = reminders->sync({}, clock->now(), planWith({{8, 0}, {20, 0}}), settings);
    // The second and third calls have not begun a read of their own while the first is running.
    EXPECT_EQ(gated->pendingReads, 1);
    gated->gate.complete();

    EXPECT_TRUE(testing::waitFor(first));
    EXPECT_TRUE(testing::waitFor(second));
    EXPECT_TRUE(testing::waitFor(third));
    // Two reads for three calls: the waiting calls share one follow-up, and its answer serves both
    // of them.
    EXPECT_EQ(gated->pendingReads, 2);
    // The follow-up planned 08:00 and 20:00.
    const auto entries = medicationEntries();
    // Two series of fourteen. Those at 20:00 come from the third call; the 12:00 of the second,
    // which was overtaken, leaves no trace.
    ASSERT_EQ(entries.size(), 28u);
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const PendingNotificationEntry &e) { return e.fireAt.toLocal().hour() == 20; }),
              14);
}

TEST_F(MedicationReminderCoordinatorTest, SuspendDuringASyncDropsTheWaitingOneAndLeavesNoReminder)
{
    initialize();
    const auto gated = std::make_shared<GatedService>(service);
    reminders =
        std::make_shared<LocalMedicationReminderCoordinator>(gated, std::make_shared<MedicationAlarmCoordinator>());
    const QList<MedicationPlan> plans{testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}}, start)};
    const QHash<QString, MedicationReminderSettings> settings{{u"m1"_s, notifying(u"m1"_s)}};

    // Held at its read. The next sync can only queue behind it, and the suspend arrives while both
    // are open.
    QCoro::Task<bool> running = reminders->sync({}, clock->now(), plans, settings);
    QCoro::Task<bool> waiting = reminders->sync({}, clock->now(), plans, settings);
    QCoro::Task<void> suspending = reminders->suspendAll();
    gated->gate.complete();

    // The running sync is not broken off and reports its reminders as set. The waiting one is
    // dropped and answers false, so its caller does not take the reminders as planned.
    EXPECT_TRUE(testing::waitFor(running));
    EXPECT_FALSE(testing::waitFor(waiting));
    testing::waitFor(suspending);
    // The dropped sync never got as far as reading.
    EXPECT_EQ(gated->pendingReads, 1);
    // The suspend has to take effect after the running sync has written; the other way round that
    // sync's fourteen copies would remain.
    EXPECT_TRUE(medicationEntries().empty());
}

QCoro::Task<void> failingPlan()
{
    throw std::runtime_error("store unreadable");
    // Never reached, but it makes the function a coroutine. The exception is then kept in the task
    // and thrown where the task is awaited, not at the call.
    co_return;
}

TEST_F(MedicationReminderCoordinatorTest, SignOutAndAccountSwitchLeaveNoMedicationReminder)
{
    initialize();
    scheduleTaskReminder();
    const auto medications = std::make_shared<testing::MemoryMedications>();
    // Captured by reference in the planning callback, so each step can switch the failure on or
    // off.
    bool failPlanning = false;
    // The first callback hands over the coordinator, the second plans again from the store of the
    // account that is now signed in.
    MedicationAccountReminders account(
        [this] { return std::static_pointer_cast<MedicationReminderCoordinator>(reminders); },
        [&]() -> QCoro::Task<void> {
            if (failPlanning)
                return failingPlan();
            return reconcileMedicationReminders(medications, reminders, clock);
        });
    // Plays the store of the next account. It is emptied first, so nothing of the previous account
    // is left to plan from.
    const auto useAccount = [&](bool withDose) {
        medications->plans.clear();
        medications->settings.clear();
        if (!withDose)
            return;
        medications->plans.append(testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}}, start));
        medications->settings.append(notifying(u"m1"_s));
    };

    struct Step {
        const char *name;
        // No value stands for signed out.
        std::optional<QString> userId;
        bool withDose;
        bool planFails;
        size_t expected;
    };
    // At sign out the store still holds a dose, so the 0 must come from the suspend and not from
    // an empty plan. In the last step planning throws, and the reminders of u1 must be gone all
    // the same.
    const std::vector<Step> steps{
        {"sign in", u"u1"_s, true, false, 14},
        {"sign out", std::nullopt, true, false, 0},
        {"sign in again", u"u1"_s, true, false, 14},
        {"the same account returns", u"u1"_s, true, false, 14},
        {"switch to an account without medications", u"u2"_s, false, false, 0},
        {"back to the first", u"u1"_s, true, false, 14},
        {"switch to an account whose store cannot be read", u"u3"_s, false, true, 0},
    };
    // The steps build on each other without a new SetUp(): each starts with the reminders the one
    // before left, so their order matters.
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        useAccount(step.withDose);
        failPlanning = step.planFails;
        // The error reaches the caller of follow(); it is not swallowed.
        if (step.planFails)
            EXPECT_THROW(testing::waitFor(account.follow(step.userId)), std::runtime_error);
        else
            testing::waitFor(account.follow(step.userId));
        EXPECT_EQ(medicationEntries().size(), step.expected);
        EXPECT_EQ(pendingWhere([](const NotificationPayload &p) { return p.entityType() == u"task"_s; }).size(), 1u);
    }
}

// The registered hooks: signing out, and switching to an account whose store holds no
// medication, leave none of the earlier reminders.
TEST_F(MedicationReminderCoordinatorTest, TheRegisteredAccountHookSuspendsOnSignOutAndSwitch)
{
    initialize();
    ServiceLocator container;
    container.registerSingleton<ClockService>(clock);
    // The fixture's own service, so the reminders set by the feature's coordinator show up in
    // medicationEntries().
    container.registerSingleton<NotificationService>(service);
    // Holds no plans, so planning from it can add nothing back after a switch.
    container.registerSingleton<MedicationRepository>(std::make_shared<testing::MemoryMedications>());
    registerMedicationsFeature(container);
    // Reminders are planned through the container's coordinator, as the app would do, and not
    // through the fixture's.
    const std::shared_ptr<MedicationReminderCoordinator> planned = container.get<MedicationReminderCoordinator>();
    const AccountHook *hook = nullptr;
    // Looks for the hook by feature id, since the list may hold those of other features.
    for (const AccountHook &h : AccountHooks::of(container)->hooks()) {
        if (h.featureId == u"medications"_s)
            hook = &h;
    }
    ASSERT_NE(hook, nullptr);
    // The hook's functions can be empty, and calling an empty one would throw.
    ASSERT_TRUE(hook->deactivate);
    // Run before each half, because the first half ends with an empty table. An ASSERT in here
    // leaves just the lambda, not the test.
    const auto planEarlierReminders = [&] {
        const QHash<QString, MedicationReminderSettings> settings{{u"m1"_s, notifying(u"m1"_s)}};
        ASSERT_TRUE(testing::waitFor(
            planned->sync({}, clock->now(), {testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}}, start)}, settings)));
        ASSERT_EQ(medicationEntries().size(), 14u);
    };

    planEarlierReminders();
    testing::waitFor(hook->deactivate());
    EXPECT_TRUE(medicationEntries().empty());

    planEarlierReminders();
    // Activated for u2 without a sign-out in between, so activating alone has to clear what the
    // account before had pending.
    testing::waitFor(hook->activate(u"u2"_s));
    EXPECT_TRUE(medicationEntries().empty());
}

} // namespace
} // namespace vevuvi
