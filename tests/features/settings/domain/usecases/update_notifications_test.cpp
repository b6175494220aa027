/*
 * Checks how a change of notification preferences is applied, and how the next daily reminder time
 * is worked out. Switching on asks for permission first; a refusal ends the call before anything
 * is saved or planned. An accepted change is saved, check-ins are cancelled and planned again,
 * reminders of switched-off categories are cancelled, and the remaining categories are reconciled
 * through hooks. The tests read the outcome from the fake repository, the pending notifications
 * and the list of reconciled features.
 */
#include "features/settings/domain/usecases/update_notifications.h"

#include "core/errors/app_exception.h"
#include "core/permissions/desktop_permission_platform.h"
#include "features/settings/domain/services/next_daily_occurrence.h"
#include "features/settings/settings_machine_fixture.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class UpdateNotificationsTest : public testing::SettingsMachineFixture {
protected:
    // A task and a habit reminder planned before the change.
    void planTaskAndHabitReminders()
    {
        // With the clock at 07:00 this lands at 09:00, and the habit reminder below at 10:00. Both
        // lie ahead, so both can be pending.
        testing::waitFor(
            scheduler->scheduleTaskReminder(u"t1"_s, u"کار"_s, u"یادآوری"_s, clock->now().add(std::chrono::hours(2))));
        testing::waitFor(scheduler->scheduleHabitOneOffReminders(u"h1"_s, u"عادت"_s, u"یادآوری"_s,
                                                                 {clock->now().add(std::chrono::hours(3))}));
        // A fatal assertion in a helper leaves only the helper. The calling test goes on, although
        // it is marked as failed.
        ASSERT_EQ(pendingIds().size(), 2);
    }

    // Gives the time of the first planned notification with this id, or nullopt when there is
    // none, which then fails a comparison with a real time.
    std::optional<DateTime> plannedAt(int id) const
    {
        for (const auto &scheduled : facility->scheduled) {
            if (scheduled.notification.id == id)
                return scheduled.at;
        }
        return std::nullopt;
    }
};

// One possible answer to the permission request and whether it lets the change through.
struct PermissionCase {
    const char *name;
    PlatformPermissionStatus answer;
    bool allowed;
};

// Adds the parameter through WithParamInterface because the fixture already descends from the test
// base class; TestWithParam would bring in a second one.
class UpdateNotificationsPermissionTest : public UpdateNotificationsTest,
                                          public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(UpdateNotificationsPermissionTest, SwitchingOnNeedsAnAllowingAnswer)
{
    platform->requestStatus = GetParam().answer;
    // Starts from off, so the call is a real switch-on and a wrongly saved change would be
    // visible.
    repository->settings.notificationPreferences.enabled = false;
    const NotificationPreferences on{.enabled = true, .taskReminders = true};
    const auto update = makeUpdate();
    if (GetParam().allowed) {
        // The returned settings and the stored ones are checked separately, since a caller shows
        // the former and the next read gives the latter.
        EXPECT_EQ(testing::waitFor(update->call(on)).notificationPreferences, on);
        EXPECT_EQ(repository->settings.notificationPreferences, on);
        // Tasks come before habits. The habit switch is not named in the request and keeps its
        // default.
        EXPECT_EQ(reconciled, (QStringList{u"tasks"_s, u"habits"_s}));
        return;
    }
    try {
        testing::waitFor(update->call(on));
        // Reached only when the call did not throw. Without this line a missing refusal would go
        // unnoticed here.
        ADD_FAILURE() << "saved without permission";
    } catch (const PermissionException &error) {
        EXPECT_EQ(error.code(), u"notification_permission_denied"_s);
        EXPECT_PERSIAN_EQ(error.message(), u"برای فعالشدن یادآوریها باید مجوز اعلان داده شود."_s);
        EXPECT_TRUE(error.details().metadata.isEmpty());
    }
    // Nothing changed: no save, nothing planned, nothing reconciled.
    EXPECT_EQ(repository->saves, 0);
    EXPECT_FALSE(repository->settings.notificationPreferences.enabled);
    EXPECT_TRUE(facility->scheduled.isEmpty());
    EXPECT_TRUE(reconciled.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UpdateNotificationsPermissionTest,
                         ::testing::Values(PermissionCase{"granted", PlatformPermissionStatus::granted, true},
                                           PermissionCase{"limited", PlatformPermissionStatus::limited, true},
                                           PermissionCase{"provisional", PlatformPermissionStatus::provisional, true},
                                           PermissionCase{"denied", PlatformPermissionStatus::denied, false},
                                           PermissionCase{"restricted", PlatformPermissionStatus::restricted, false},
                                           PermissionCase{"permanentlyDenied",
                                                          PlatformPermissionStatus::permanentlyDenied, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// Uses the desktop permission platform in place of the fixture's fake, so the switch-on must
// succeed without a prepared answer.
TEST_F(UpdateNotificationsTest, NotRequiredOnTheDesktop)
{
    UpdateNotifications desktop(repository,
                                std::make_shared<NotificationPermission>(
                                    std::make_shared<PermissionService>(std::make_shared<DesktopPermissionPlatform>())),
                                scheduler, hooks, clock);
    EXPECT_TRUE(testing::waitFor(desktop.call({.enabled = true})).notificationPreferences.enabled);
}

TEST_F(UpdateNotificationsTest, MasterOffAsksNothingAndCancelsCheckInsTaskAndHabitReminders)
{
    // A request would be refused and end the call, so a successful switch-off already hints that
    // nobody asked; the request count of 0 confirms it.
    platform->requestStatus = PlatformPermissionStatus::denied;
    planTaskAndHabitReminders();
    // Makes a third pending entry, at 08:00, next to the task and the habit reminder. All three
    // must be gone afterwards.
    testing::waitFor(scheduler->scheduleMorningCheckIn(clock->now().add(std::chrono::hours(1))));
    const AppSettings saved = testing::waitFor(makeUpdate()->call({.enabled = false}));
    EXPECT_FALSE(saved.notificationPreferences.enabled);
    EXPECT_FALSE(repository->settings.notificationPreferences.enabled);
    EXPECT_EQ(platform->requestCount, 0);
    EXPECT_TRUE(pendingIds().isEmpty());
    EXPECT_TRUE(reconciled.isEmpty());
}

TEST_F(UpdateNotificationsTest, MorningOffPlansOnlyTheNightlyReviewAfterCancellingBoth)
{
    // Planned beforehand so that there is a morning check-in to cancel.
    testing::waitFor(scheduler->scheduleMorningCheckIn(clock->now().add(std::chrono::hours(1))));
    testing::waitFor(makeUpdate()->call({.enabled = true, .morningCheckIn = false, .nightlyReview = true}));
    EXPECT_EQ(pendingIds(), QList<int>{NotificationScheduler::nightlyReviewId});
    // 07:00 now: 21:00 today.
    EXPECT_EQ(plannedAt(NotificationScheduler::nightlyReviewId), DateTime::local(2024, 3, 20, 21, 0));
    // indexOf gives -1 when the call is missing, so the first check below proves the cancel took
    // place. The second then proves both that the nightly review was planned and that it came
    // later, as any index above a non-negative one was found.
    const int cancelMorning = int(facility->calls.indexOf(u"cancel:11001"_s));
    const int planNightly = int(facility->calls.lastIndexOf(u"zonedSchedule:11002"_s));
    EXPECT_GE(cancelMorning, 0);
    EXPECT_GT(planNightly, cancelMorning);
}

TEST_F(UpdateNotificationsTest, SwitchedOffCategoriesCancelTheirRemindersTheOthersAreReplanned)
{
    planTaskAndHabitReminders();
    // The use case cancels the task reminder itself, while the habits are handed to their hook,
    // which is why only habits appears as reconciled.
    testing::waitFor(makeUpdate()->call({.enabled = true, .taskReminders = false, .habitReminders = true}));
    EXPECT_EQ(reconciled, QStringList{u"habits"_s});
    // The task reminder went; the habit one stays for its own coordinator to re-plan.
    QList<int> left = pendingIds();
    // The check-ins have fixed ids and may have been planned by this call, so they are taken out
    // before counting the rest.
    left.removeAll(NotificationScheduler::morningCheckInId);
    left.removeAll(NotificationScheduler::nightlyReviewId);
    EXPECT_EQ(left.size(), 1);
}

TEST_F(UpdateNotificationsTest, AFailingReconciliationKeepsTheSavedSettings)
{
    hooks->add({.featureId = QStringLiteral("tasks"), .reconcileReminders = []() -> QCoro::Task<void> {
                    throw std::runtime_error("reconcile failed");
                    // Never reached, but its presence makes the lambda a coroutine. Without it the
                    // exception would leave the call directly instead of through the task.
                    co_return;
                }});
    // Returns normally although a hook throws: the record is saved before the hooks run, and their
    // error does not undo it.
    const AppSettings saved = testing::waitFor(makeUpdate()->call({.enabled = true, .partnerUpdates = true}));
    EXPECT_TRUE(saved.notificationPreferences.partnerUpdates);
    EXPECT_TRUE(repository->settings.notificationPreferences.partnerUpdates);
    // The reconciliation ended at the failing step.
    EXPECT_TRUE(reconciled.isEmpty());
}

// The minute counts from local midnight: 480 is 08:00 and 1260 is 21:00.
struct OccurrenceCase {
    const char *name;
    DateTime now;
    int minute;
    DateTime expected;
};

class NextDailyOccurrenceTest : public ::testing::TestWithParam<OccurrenceCase> {};

// The result must lie strictly after now. At exactly 08:00 with minute 480 the answer is 08:00
// tomorrow, while at 07:59 it is one minute away. At 22:00 with minute 1260 the time has passed,
// so it becomes 21:00 the next day; from 31 March it rolls over to 1 April.
TEST_P(NextDailyOccurrenceTest, TodayWhenStillAheadElseTheNextCalendarDayAtTheSameLocalTime)
{
    const DateTime next = nextDailyOccurrence(GetParam().now, GetParam().minute);
    EXPECT_EQ(next.toIso8601String(), GetParam().expected.toIso8601String());
    EXPECT_TRUE(next.isAfter(GetParam().now));
}

// Berlin moves its clocks forward in the night to 29 March 2026: 08:00 on the 29th is 23
// hours after 08:00 on the 28th, and 08:00 on 25 October 2026 is 25 hours after the 24th.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextDailyOccurrenceTest,
    ::testing::Values(
        OccurrenceCase{"atTheTime", DateTime::local(2024, 3, 20, 8, 0), 480, DateTime::local(2024, 3, 21, 8, 0)},
        OccurrenceCase{"aMinuteBefore", DateTime::local(2024, 3, 20, 7, 59), 480, DateTime::local(2024, 3, 20, 8, 0)},
        OccurrenceCase{"lateEvening", DateTime::local(2024, 3, 20, 22, 0), 1260, DateTime::local(2024, 3, 21, 21, 0)},
        OccurrenceCase{"endOfMonth", DateTime::local(2024, 3, 31, 9, 0), 480, DateTime::local(2024, 4, 1, 8, 0)},
        OccurrenceCase{"springForward", DateTime::local(2026, 3, 28, 8, 0), 480, DateTime::local(2026, 3, 29, 8, 0)},
        OccurrenceCase{"fallBack", DateTime::local(2026, 10, 24, 8, 0), 480, DateTime::local(2026, 10, 25, 8, 0)}),
    [](const auto &info) { return std::string(info.param.name); });

// In Berlin time, adding a flat 24 hours to 08:00 on 28 March would give 09:00 on the 29th. The
// day has to be advanced on the calendar and the hour set again.
TEST(NextDailyOccurrence, KeepsTheLocalHourAcrossAClockChange)
{
    const DateTime next = nextDailyOccurrence(DateTime::local(2026, 3, 28, 8, 0), 480);
    EXPECT_EQ(next.toLocal().hour(), 8);
    EXPECT_EQ(next.toLocal().day(), 29);
}

} // namespace
} // namespace vevuvi
