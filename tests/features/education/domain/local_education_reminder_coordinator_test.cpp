// The study reminders on a fake notification facility: their times, keys and texts, the weekly
// window, the day's catch-ups, and the pending set a repeated sync leaves alone.
#include "features/education/domain/local_education_reminder_coordinator.h"

#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_scheduler.h"
#include "support/fake_clock.h"
#include "support/fake_notification_facility.h"
#include "support/fake_preferences_port.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// 2024-03-04 is a Monday.
EducationSetup setupWith(QList<EducationAgendaItem> agenda)
{
    // The course title ends up in the notification texts, so the expected bodies below depend on
    // it.
    EducationSetup setup;
    setup.profile = EducationProfile{.id = u"p"_s};
    setup.courses = {EducationCourse{.id = u"c1"_s, .title = u"فیزیک"_s}};
    setup.agendaItems = std::move(agenda);
    return setup;
}

// Each item gets the same title, which the exam's body quotes. Times are given in local time and
// stored as UTC.
EducationAgendaItem agenda(const QString &id, EducationAgendaKind kind, const DateTime &at,
                           EducationAgendaRecurrence recurrence = EducationAgendaRecurrence::none,
                           QList<int> weekdays = {})
{
    return EducationAgendaItem{.id = id,
                               .courseId = u"c1"_s,
                               .kind = kind,
                               .title = u"میان‌ترم"_s,
                               .scheduledAt = at.toUtc(),
                               .recurrence = recurrence,
                               .weekdays = std::move(weekdays)};
}

// On Monday 4 March: a review due the day before and a plan whose Saturday went unstudied.
EducationSetup setupWithMissedThings()
{
    EducationSetup setup = setupWith({});
    setup.studySessions = {EducationStudySession{.id = u"s1"_s,
                                                 .courseId = u"c1"_s,
                                                 .topic = u"حرکت"_s,
                                                 .reviewDueAt = DateTime::local(2024, 3, 3, 9, 0).toUtc()}};
    // From Saturday two weeks: two days ago was Saturday 2 March, nothing studied yet.
    setup.studyPlans = {EducationStudyPlan{.id = u"pl"_s,
                                           .courseId = u"c1"_s,
                                           .title = u"برنامه"_s,
                                           .startsOn = DateTime::local(2024, 3, 2).toUtc(),
                                           .targetDate = DateTime::local(2024, 3, 16).toUtc(),
                                           .minutesPerSession = 45,
                                           .weekdays = {6}}};
    // The plan has Saturdays only, so its next day after 2 March is the 9th. A plan reminder
    // planned on Monday for the same day can therefore come only from the missed Saturday.
    return setup;
}

class LocalEducationReminderCoordinatorTest : public ::testing::Test {
protected:
    // Each test starts with a service that has finished initializing, before the first sync plans
    // anything through it.
    void SetUp() override { testing::waitFor(service->initialize()); }

    // The clock is set first because the sync works out its times from it. Waiting for the result
    // means that the pending list is complete when the checks read it.
    void syncAt(const DateTime &now, const EducationSetup &setup)
    {
        clock->setNow(now);
        testing::waitFor(coordinator.syncSetup(setup));
    }

    // Turns the textual key into the number under which the facility keeps the notification. Null
    // means that nothing is pending under that key, which several tests rely on.
    const testing::FakeNotificationFacility::Scheduled *at(const QString &key) const
    {
        return facility->findScheduled(NotificationScheduler::notificationId(key));
    }

    // Members are built in the order they are declared, and the later ones take the earlier ones
    // as arguments, so the coordinator has to stay last. Facility, clock and preferences are
    // shared: what the coordinator plans can be read from the facility, and one clock drives them
    // all.
    std::shared_ptr<testing::FakeNotificationFacility> facility = std::make_shared<testing::FakeNotificationFacility>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<LocalNotificationService> service = std::make_shared<LocalNotificationService>(facility, clock);
    std::shared_ptr<testing::FakePreferencesPort> preferences = std::make_shared<testing::FakePreferencesPort>();
    LocalEducationReminderCoordinator coordinator{std::make_shared<NotificationScheduler>(service, clock), service,
                                                  clock, preferences};
};

TEST_F(LocalEducationReminderCoordinatorTest, AnExamIsRemindedADayOrAnHourBefore)
{
    const EducationSetup setup =
        setupWith({agenda(u"e1"_s, EducationAgendaKind::exam, DateTime::local(2024, 3, 4, 10, 0))});
    struct Case {
        const char *name;
        DateTime now;
        std::optional<DateTime> expected;
    };
    // The exam is on Monday at 10:00. On Friday there is time for the reminder a day before; on
    // Monday at 08:00 that has passed and the hour before is used. At 09:30 both are gone, so it
    // comes a minute from now, and after the start there is none.
    const std::vector<Case> cases = {
        {"Friday", DateTime::local(2024, 3, 1, 12, 0), DateTime::local(2024, 3, 3, 10, 0)},
        {"Monday 08:00", DateTime::local(2024, 3, 4, 8, 0), DateTime::local(2024, 3, 4, 9, 0)},
        {"Monday 09:30", DateTime::local(2024, 3, 4, 9, 30), DateTime::local(2024, 3, 4, 9, 31)},
        {"Monday 10:30", DateTime::local(2024, 3, 4, 10, 30), std::nullopt},
    };
    for (const Case &c : cases) {
        // Empties the pending list between the cases, so that a reminder left by the case before
        // cannot pass for the result of this one.
        testing::waitFor(coordinator.suspendAll());
        syncAt(c.now, setup);
        const auto *scheduled = at(u"education:agenda:e1"_s);
        ASSERT_EQ(scheduled != nullptr, c.expected.has_value()) << c.name;
        // Reached without a reminder only when none was expected, since the line above has
        // compared the two.
        if (!scheduled)
            continue;
        EXPECT_EQ(scheduled->at.microsecondsSinceEpoch(), c.expected->microsecondsSinceEpoch()) << c.name;
        EXPECT_EQ(scheduled->notification.title, u"یادآوری امتحان"_s);
        EXPECT_EQ(scheduled->notification.body, u"برای «میان‌ترم» در فیزیک آماده باش."_s);
    }
}

TEST_F(LocalEducationReminderCoordinatorTest, AWeeklyClassIsPlannedEightWeeksAhead)
{
    EducationSetup setup =
        setupWith({agenda(u"w"_s, EducationAgendaKind::classSession, DateTime::local(2024, 3, 4, 10, 0),
                          EducationAgendaRecurrence::weekly, {1})});
    // At 09:40 the class is 20 minutes away and its 09:30 reminder has already passed. There is no
    // late reminder as for an exam; the series begins with the next Monday.
    syncAt(DateTime::local(2024, 3, 4, 9, 40), setup);
    ASSERT_EQ(facility->scheduled.size(), 8);
    const auto *first = at(u"education:agenda:w:1"_s);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->at.microsecondsSinceEpoch(), DateTime::local(2024, 3, 11, 9, 30).microsecondsSinceEpoch())
        << "the class within 30 minutes gets its reminder a week later";
    EXPECT_EQ(first->notification.body, u"کلاس فیزیک تا ۳۰ دقیقه دیگر شروع می‌شود."_s);
    // The first week uses the plain weekday key, and the following ones add a number up to 7,
    // which makes eight. Seven weeks after 11 March is 29 April.
    const auto *last = at(u"education:agenda:w:1:windows:7"_s);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->at.microsecondsSinceEpoch(), DateTime::local(2024, 4, 29, 9, 30).microsecondsSinceEpoch());

    // Saturday and Tuesday: two weekdays with their copies, all gone once it is a one-off.
    setup.agendaItems[0].weekdays = {6, 2};
    syncAt(DateTime::local(2024, 3, 4, 12, 0), setup);
    // Two weekdays with eight weeks each. The exact count also shows that none of the eight Monday
    // reminders is left, not just the one looked up below.
    EXPECT_EQ(facility->scheduled.size(), 16);
    EXPECT_NE(at(u"education:agenda:w:6"_s), nullptr);
    EXPECT_NE(at(u"education:agenda:w:2:windows:3"_s), nullptr);
    EXPECT_EQ(at(u"education:agenda:w:1"_s), nullptr);
    // The weekdays stay in the item but no longer count: a one-off uses the key without a weekday.
    // Syncing this one item has to remove all 16 weekly reminders, or they would go on beside the
    // new one.
    setup.agendaItems[0].recurrence = EducationAgendaRecurrence::none;
    setup.agendaItems[0].scheduledAt = DateTime::local(2024, 3, 5, 10, 0).toUtc();
    clock->setNow(DateTime::local(2024, 3, 4, 12, 0));
    testing::waitFor(coordinator.syncAgendaItem(setup.agendaItems[0], setup));
    ASSERT_EQ(facility->scheduled.size(), 1);
    EXPECT_NE(at(u"education:agenda:w"_s), nullptr);
}

TEST_F(LocalEducationReminderCoordinatorTest, MissedThingsAreCaughtUpOncePerDay)
{
    const EducationSetup setup = setupWithMissedThings();
    const DateTime now = DateTime::local(2024, 3, 4, 12, 0);
    syncAt(now, setup);
    const auto *review = at(u"education:review:s1"_s);
    ASSERT_NE(review, nullptr);
    // The review comes a minute after the sync and the plan 20 minutes after, so the two do not
    // arrive together.
    EXPECT_EQ(review->at.microsecondsSinceEpoch(), now.add(std::chrono::minutes(1)).microsecondsSinceEpoch());
    EXPECT_EQ(review->notification.title, u"یک مرور کوتاه جا مانده"_s);
    const auto *plan = at(u"education:plan:pl"_s);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->at.microsecondsSinceEpoch(), now.add(std::chrono::minutes(20)).microsecondsSinceEpoch());
    EXPECT_EQ(plan->notification.title, u"یک جلسه مطالعه جا مانده"_s);
    EXPECT_EQ(plan->notification.body, u"۴۵ دقیقه برای فیزیک در برنامه‌ات داری."_s);

    // Fired, then the page opens again the same day: not again.
    facility->fireDue(now.add(std::chrono::minutes(30)));
    // Both were due by 12:30, at 12:01 and 12:20, so nothing is pending any more. The next sync
    // cannot tell from the pending list that they were already shown.
    ASSERT_TRUE(facility->scheduled.isEmpty());
    // Session and plan are as open as before. Only the record of the day's catch-ups keeps this
    // sync from planning them again for the evening.
    syncAt(DateTime::local(2024, 3, 4, 18, 0), setup);
    EXPECT_TRUE(facility->scheduled.isEmpty());
    // The next day it comes back.
    syncAt(DateTime::local(2024, 3, 5, 9, 0), setup);
    EXPECT_NE(at(u"education:review:s1"_s), nullptr);
    // The missed Saturday is three days back by now and is still caught up.
    EXPECT_NE(at(u"education:plan:pl"_s), nullptr);
}

TEST_F(LocalEducationReminderCoordinatorTest, AfterARestartTheSameDay_PendingCatchUpsStayAsTheyAre)
{
    const EducationSetup setup = setupWithMissedThings();
    const DateTime now = DateTime::local(2024, 3, 4, 12, 0);
    syncAt(now, setup);
    const QStringList keys = {u"education:review:s1"_s, u"education:plan:pl"_s};
    // Taken before the restart, so that a reminder which was cancelled and planned anew at a later
    // time would show up as a changed time.
    QList<qint64> times;
    for (const QString &key : keys) {
        ASSERT_NE(at(key), nullptr) << key.toStdString();
        times.append(at(key)->at.microsecondsSinceEpoch());
    }

    // The program starts again: a fresh service and coordinator over the same pending list.
    auto restartedService = std::make_shared<LocalNotificationService>(facility, clock);
    testing::waitFor(restartedService->initialize());
    // Nothing held in the first coordinator's memory reaches this one. It can learn of the day's
    // catch-ups only from the preferences and from the pending list.
    LocalEducationReminderCoordinator restarted{std::make_shared<NotificationScheduler>(restartedService, clock),
                                                restartedService, clock, preferences};
    // Planned afresh at 12:05, the review would move from 12:01 to 12:06, and each further start
    // would push it on again.
    clock->setNow(DateTime::local(2024, 3, 4, 12, 5));
    const QStringList before = facility->calls;
    testing::waitFor(restarted.syncSetup(setup));
    // The second sync covers the same object being asked twice, the first one the state right
    // after the start.
    testing::waitFor(restarted.syncSetup(setup));
    QStringList changes = facility->calls.mid(before.size());
    // Reading the pending list is allowed and is taken out; any other call recorded since then
    // counts as a change and fails the check.
    changes.removeIf([](const QString &call) { return call == u"pendingNotificationRequests"_s; });
    EXPECT_TRUE(changes.isEmpty()) << changes.join(u' ').toStdString();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        ASSERT_NE(at(keys[i]), nullptr) << keys[i].toStdString();
        EXPECT_EQ(at(keys[i])->at.microsecondsSinceEpoch(), times[i]) << keys[i].toStdString();
    }

    // Once fired they stay caught up for the day.
    facility->fireDue(now.add(std::chrono::minutes(30)));
    clock->setNow(DateTime::local(2024, 3, 4, 18, 0));
    // The list is empty now, so only the record in the preferences can hold the catch-ups back,
    // and it must work for the restarted coordinator too.
    testing::waitFor(restarted.syncSetup(setup));
    EXPECT_TRUE(facility->scheduled.isEmpty());
}

TEST_F(LocalEducationReminderCoordinatorTest, ARepeatedSyncLeavesThePendingSetAsItWas)
{
    EducationSetup setup = setupWith({
        agenda(u"w"_s, EducationAgendaKind::classSession, DateTime::local(2024, 3, 4, 10, 0),
               EducationAgendaRecurrence::weekly, {1, 3}),
        agenda(u"e"_s, EducationAgendaKind::exam, DateTime::local(2024, 3, 8, 10, 0)),
    });
    setup.studySessions = {EducationStudySession{
        .id = u"s1"_s, .courseId = u"c1"_s, .reviewDueAt = DateTime::local(2024, 3, 3, 9, 0).toUtc()}};
    syncAt(DateTime::local(2024, 3, 4, 12, 0), setup);
    const qsizetype pending = facility->scheduled.size();
    // Two weekdays with eight weeks each, one exam and one missed review.
    EXPECT_EQ(pending, 16 + 1 + 1);
    const QStringList before = facility->calls;
    // The review is the delicate part: its time depends on the moment of the sync, so five minutes
    // later it would come out different if it were planned again.
    syncAt(DateTime::local(2024, 3, 4, 12, 5), setup);
    QStringList changes = facility->calls.mid(before.size());
    changes.removeIf([](const QString &call) { return call == u"pendingNotificationRequests"_s; });
    EXPECT_TRUE(changes.isEmpty()) << changes.join(u' ').toStdString();
    EXPECT_EQ(facility->scheduled.size(), pending);

    // A deleted course's records leave nothing; a setup without a profile changes nothing.
    EducationSetup withoutProfile = setup;
    withoutProfile.profile.reset();
    // The agenda is emptied as well, so a sync that ignored the missing profile would have
    // reminders to cancel. The unchanged count shows that it stops before that.
    withoutProfile.agendaItems.clear();
    syncAt(DateTime::local(2024, 3, 4, 12, 6), withoutProfile);
    EXPECT_EQ(facility->scheduled.size(), pending);
    // Gets the setup that still holds the course's records. Class, exam and review all belong to
    // c1, so nothing may remain.
    testing::waitFor(coordinator.cancelCourse(u"c1"_s, setup));
    EXPECT_TRUE(facility->scheduled.isEmpty());
}

TEST_F(LocalEducationReminderCoordinatorTest, SuspendingCancelsEveryEducationReminderAndForgetsTheCatchUps)
{
    EducationSetup setup = setupWith({agenda(u"e"_s, EducationAgendaKind::exam, DateTime::local(2024, 3, 8, 10, 0))});
    setup.studySessions = {EducationStudySession{
        .id = u"s1"_s, .courseId = u"c1"_s, .reviewDueAt = DateTime::local(2024, 3, 3, 9, 0).toUtc()}};
    syncAt(DateTime::local(2024, 3, 4, 12, 0), setup);
    ASSERT_FALSE(facility->scheduled.isEmpty());
    // The missed review has left its mark for the day; without this check, finding the key gone
    // after suspending would prove nothing.
    EXPECT_TRUE(preferences->contains(LocalEducationReminderCoordinator::catchUpPreferenceKey));
    testing::waitFor(coordinator.suspendAll());
    EXPECT_TRUE(facility->scheduled.isEmpty());
    EXPECT_FALSE(preferences->contains(LocalEducationReminderCoordinator::catchUpPreferenceKey));
    // The next account's sync plans its own again.
    syncAt(DateTime::local(2024, 3, 4, 12, 1), setup);
    // It is still the same day, a minute later. Had the record outlived the suspension, the review
    // would count as caught up and would be missing here.
    EXPECT_NE(at(u"education:review:s1"_s), nullptr);
}

} // namespace
} // namespace vevuvi
