// Scheduled payments' recurrence and their reminders over the desktop notification service,
// whose pending table is a file in a temporary folder.
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"

#include "core/notifications/app_notification_request.h"
#include "core/notifications/desktop_notification_facility.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_payload.h"
#include "core/notifications/notification_scheduler.h"
#include "support/fake_clock.h"
#include "support/fake_notification_display.h"
#include "support/fake_timer_source.h"
#include "support/wait_for.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using Recurrence = BudgetCommitmentRecurrence;

// Jalali days of 1404 as local midnights: Farvardin starts 21 March 2025, Mehr 23 September.
DateTime mehr1404(int day)
{
    // Day 1 maps to 23 September. Days after 8 run past the end of September, so the helper counts
    // on DateTime::local carrying them over: day 12 is passed as 34 September and means 4 October.
    return DateTime::local(2025, 9, 22 + day);
}

// Reminders are on, three days ahead, unless a test says otherwise. The title "T" reappears inside
// the expected notification bodies.
BudgetCommitment payment(const QString &id, DateTime due, Recurrence recurrence = Recurrence::monthly,
                         int daysBefore = 3)
{
    return BudgetCommitment{.id = id,
                            .title = u"T"_s,
                            .amount = 10,
                            .accountId = u"a"_s,
                            .categoryId = u"c"_s,
                            .nextDueDate = due,
                            .recurrence = recurrence,
                            .reminderEnabled = true,
                            .reminderDaysBefore = daysBefore,
                            .createdAt = due};
}

// Keeps only the yyyy-MM-dd part, so comparisons through this helper ignore the time of day.
QStringList days(const QList<DateTime> &dates)
{
    QStringList list;
    for (const DateTime &date : dates)
        list << date.toIso8601String().left(10);
    return list;
}

TEST(BudgetRecurrenceTest, StepsCarryTheClampedDay)
{
    struct Case {
        const char *name;
        Recurrence recurrence;
        DateTime from;
        QStringList next;
    };
    const QList<Case> cases{
        // 31 Shahrivar 1404 → 30 Mehr → 30 Aban → 30 Azar.
        {"monthly from 31 Shahrivar",
         Recurrence::monthly,
         DateTime::local(2025, 9, 22),
         {u"2025-10-22"_s, u"2025-11-21"_s, u"2025-12-21"_s}},
        // 30 Esfand 1403 (leap) → 29 Esfand 1404 → 29 Esfand 1405.
        {"yearly from 30 Esfand", Recurrence::yearly, DateTime::local(2025, 3, 20), {u"2026-03-20"_s, u"2027-03-20"_s}},
        // 29 Esfand 1404 → 29 Farvardin 1405.
        {"monthly across the year", Recurrence::monthly, DateTime::local(2026, 3, 20), {u"2026-04-18"_s}},
        {"weekly across a Gregorian month",
         Recurrence::weekly,
         DateTime::local(2025, 1, 29, 15),
         {u"2025-02-05"_s, u"2025-02-12"_s}},
        {"one-time", Recurrence::none, DateTime::local(2025, 1, 29, 15), {u"2025-01-29"_s}},
    };
    for (const Case &c : cases) {
        BudgetCommitment p = payment(u"p"_s, c.from, c.recurrence);
        QStringList walked;
        DateTime at = c.from;
        for (qsizetype i = 0; i < c.next.size(); ++i) {
            // Feeds each result back in while p.nextDueDate stays at the start, so the steps build
            // on the clamped date: 31 Shahrivar becomes 30 Mehr, and the next step starts from
            // there.
            at = p.nextOccurrenceAfter(at);
            walked << at.toIso8601String().left(10);
            // The weekly and one-time cases start at 15:00, yet each occurrence must fall at
            // midnight. The one-time payment returns its own day again, so code that loops until
            // the date moves forward would not end on it; the loop here is bounded by the expected
            // list.
            EXPECT_EQ(at.hour(), 0) << c.name;
        }
        EXPECT_EQ(walked, c.next) << c.name;
    }
}

TEST(BudgetRecurrenceTest, OccurrencesAndMarkingPaid)
{
    // Weekly from 1 Mehr 1404 (30 days), window to 1 Aban: days 1, 8, 15, 22 and 29.
    const BudgetCommitment weekly = payment(u"w"_s, mehr1404(1), Recurrence::weekly);
    // The first argument is 12 Mehr, yet 1 and 8 Mehr are listed: unpaid dates before that day
    // still count. This is what lets the calculator charge an overdue payment more than once.
    EXPECT_EQ(days(weekly.occurrencesForWindow(mehr1404(12), DateTime::local(2025, 10, 23))),
              (QStringList{u"2025-09-23"_s, u"2025-09-30"_s, u"2025-10-07"_s, u"2025-10-14"_s, u"2025-10-21"_s}));
    const BudgetCommitment once = payment(u"o"_s, mehr1404(5), Recurrence::none);
    EXPECT_EQ(days(once.occurrencesForWindow(mehr1404(12), DateTime::local(2025, 10, 23))),
              QStringList{u"2025-09-27"_s});
    // More than 1,300 weeks lie between the due date and the window's end, and the list stops at
    // 240. The cap bounds the work for a payment left untouched for years, so the result is not
    // complete in that case.
    EXPECT_EQ(payment(u"old"_s, DateTime::local(2000, 1, 1), Recurrence::weekly)
                  .occurrencesForWindow(DateTime::local(2025, 1, 1), DateTime::local(2025, 2, 1))
                  .size(),
              240);

    const DateTime paidAt = DateTime::local(2025, 10, 1, 12);
    // The next date follows from the old due date, not from the day of payment: 31 Shahrivar moves
    // to 30 Mehr, which is 22 October. Counting from 1 October would have given 31 October.
    const BudgetCommitment monthly = payment(u"m"_s, DateTime::local(2025, 9, 22)).markPaid(paidAt);
    EXPECT_EQ(monthly.nextDueDate, DateTime::local(2025, 10, 22));
    EXPECT_EQ(monthly.lastPaidAt, paidAt);
    EXPECT_EQ(monthly.updatedAt, paidAt);
    // With no later date to move to, paying a one-time payment switches it off and keeps its due
    // date. Marking it paid again an hour later changes nothing, so the call can be repeated.
    const BudgetCommitment paidOnce = once.markPaid(paidAt);
    EXPECT_FALSE(paidOnce.isActive);
    EXPECT_EQ(paidOnce.nextDueDate, once.nextDueDate);
    EXPECT_EQ(paidOnce.markPaid(paidAt.add(1h)), paidOnce);
}

// Uses the real facility, service and coordinator, with fakes only for the display, the timers and
// the clock. The facility and the service share one clock, so a single setNow moves both.
class BudgetReminderCoordinatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // usable folder.
        ASSERT_TRUE(dir.isValid());
        facility =
            std::make_shared<DesktopNotificationFacility>(std::make_shared<testing::FakeNotificationDisplay>(), clock,
                                                          std::make_shared<testing::FakeTimerSource>(), dir.path());
        service = std::make_shared<LocalNotificationService>(facility, clock);
        reminders = std::make_shared<LocalBudgetCommitmentReminderCoordinator>(service);
        // The service has to be initialised before a test schedules anything through it.
        testing::waitFor(service->initialize());
    }

    // Reads the pending table directly and keeps only entries whose payload decodes and names a
    // budget commitment. Reminders of other features therefore do not disturb the counts.
    std::vector<PendingNotificationEntry> budgetEntries() const
    {
        std::vector<PendingNotificationEntry> found;
        for (const PendingNotificationEntry &entry : facility->pendingTable().entries()) {
            const std::optional<NotificationPayload> payload = NotificationPayload::tryDecode(entry.payload);
            if (payload && payload->entityType() == u"budgetCommitment"_s)
                found.push_back(entry);
        }
        return found;
    }

    // Declared first and so destroyed last, which keeps the folder in place until the facility
    // that was given its path has been released.
    QTemporaryDir dir;
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 10, 24, 8, 0));
    std::shared_ptr<DesktopNotificationFacility> facility;
    std::shared_ptr<LocalNotificationService> service;
    std::shared_ptr<LocalBudgetCommitmentReminderCoordinator> reminders;
};

TEST_F(BudgetReminderCoordinatorTest, OneReminderAtNineOnTheReminderDay)
{
    // The zero-width non-joiner is invisible in source text, so it is built from its code point
    // and added to the expected body by hand.
    const QString zwnj = QString(QChar(0x200c));
    // Aban 1404 starts 23 October 2025: due on the 10th, synced on the 2nd.
    const DateTime due = DateTime::local(2025, 11, 1);
    struct Case {
        const char *name;
        int daysBefore;
        DateTime now;
        QString title;
        QString body;
        DateTime at;
    };
    const QList<Case> cases{
        {"three days before", 3, DateTime::local(2025, 10, 24, 8), u"یادآوری پرداخت پیش رو"_s,
         u"«T» ۳ روز دیگر موعد دارد."_s, DateTime::local(2025, 10, 29, 9)},
        {"one day before", 1, DateTime::local(2025, 10, 24, 8), u"یادآوری پرداخت پیش رو"_s,
         u"«T» یک روز دیگر موعد دارد."_s, DateTime::local(2025, 10, 31, 9)},
        {"the due day", 0, DateTime::local(2025, 10, 24, 8), u"پرداخت امروز"_s,
         u"«T» برای امروز برنامه"_s + zwnj + u"ریزی شده است."_s, DateTime::local(2025, 11, 1, 9)},
        {"at 10:00 on the reminder day", 3, DateTime::local(2025, 10, 29, 10), {}, {}, {}},
    };
    for (const Case &c : cases) {
        // Every case starts with a reminder already planned for three days ahead. The second sync
        // must then replace it, or remove it, rather than add another.
        testing::waitFor(reminders->sync(payment(u"rent"_s, due, Recurrence::monthly, 3), clock->now()));
        ASSERT_EQ(budgetEntries().size(), 1u) << c.name;
        clock->setNow(c.now);
        testing::waitFor(reminders->sync(payment(u"rent"_s, due, Recurrence::monthly, c.daysBefore), c.now));
        const auto entries = budgetEntries();
        // An empty title marks a case that expects no reminder. At 10:00 on 29 October the 09:00
        // slot has passed, so the entry planned earlier must be gone and not be moved to a later
        // time.
        if (c.title.isEmpty()) {
            EXPECT_TRUE(entries.empty()) << c.name;
        } else {
            ASSERT_EQ(entries.size(), 1u) << c.name;
            // The id depends only on the payment's id, which is how a later sync finds the entry
            // it has to replace.
            EXPECT_EQ(entries[0].id, int(NotificationScheduler::stableId(u"budget:rent")));
            EXPECT_EQ(entries[0].title, c.title) << c.name;
            EXPECT_EQ(entries[0].body, c.body) << c.name;
            // The table stores UTC, while the hour of the reminder is 09:00 local time: due on 1
            // November, three days before is 29 October at 09:00.
            EXPECT_EQ(entries[0].fireAt, c.at.toUtc()) << c.name;
            const NotificationPayload payload = *NotificationPayload::tryDecode(entries[0].payload);
            EXPECT_EQ(payload.route(), u"/life/budget/commitments"_s);
            EXPECT_EQ(payload.entityId(), u"rent"_s);
        }
        // Puts the clock back before the reminder time; otherwise the first sync of a following
        // case would find its slot already past and plan nothing.
        clock->setNow(DateTime::local(2025, 10, 24, 8));
    }
}

TEST_F(BudgetReminderCoordinatorTest, SyncAllKeepsOnePerActivePaymentAndSuspendLeavesNone)
{
    const DateTime due = DateTime::local(2025, 11, 10);
    BudgetCommitment off = payment(u"off"_s, due);
    off.reminderEnabled = false;
    BudgetCommitment inactive = payment(u"inactive"_s, due);
    inactive.isActive = false;
    // A task reminder placed in the same table shows at the end that the budget calls touch only
    // their own entries.
    testing::waitFor(service->schedule(
        AppNotificationRequest(7, u"Task"_s, u"due"_s, NotificationPayload(u"/tasks/t1"_s, {.entityType = u"task"_s}),
                               AppNotificationChannel::taskReminders, AppNotificationPriority::high),
        clock->now() + 2h));
    // Two of the four payments get an entry: one is skipped for its disabled reminder and one for
    // being inactive.
    testing::waitFor(reminders->syncAll({payment(u"a"_s, due), payment(u"b"_s, due), off, inactive}, clock->now()));
    EXPECT_EQ(budgetEntries().size(), 2u);
    // The list passed in is taken as complete, so leaving out "a" cancels its reminder. Passing
    // only the changed payments would drop the others.
    testing::waitFor(reminders->syncAll({payment(u"b"_s, due)}, clock->now()));
    ASSERT_EQ(budgetEntries().size(), 1u);
    EXPECT_EQ(budgetEntries()[0].id, LocalBudgetCommitmentReminderCoordinator::notificationIdOf(u"b"_s));
    testing::waitFor(reminders->cancel(u"b"_s));
    EXPECT_TRUE(budgetEntries().empty());
    testing::waitFor(reminders->syncAll({payment(u"a"_s, due), payment(u"b"_s, due)}, clock->now()));
    testing::waitFor(reminders->suspendAll());
    EXPECT_TRUE(budgetEntries().empty());
    // Other features' reminders stay.
    EXPECT_EQ(facility->pendingTable().entries().size(), 1u);
}

} // namespace
} // namespace vevuvi
