// The shared-life page's texts, orders and the event editor's times.
#include "features/partner/shared/presentation/shared_life_texts.h"

#include "core/datetime/date_formatter.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Sets just the fields these cases vary; status and completion flags keep their defaults. The
// "anyone" row below expects such a task to be completable, so the default status has to count as
// unfinished.
PartnerSharedTask metaTask(PartnerSharedTaskAssignment assignment, PartnerSharedAssignmentStatus answer,
                           bool assignedToMe = false)
{
    return PartnerSharedTask{
        .id = u"t"_s, .assignment = assignment, .assignmentStatus = answer, .assignedToMe = assignedToMe};
}

// One table drives three functions, so the text, the complete button's condition and the wait for
// an answer are checked against the same task and cannot drift apart unnoticed.
TEST(SharedLifeTextsTest, TheTaskMetaLineTellsWhoTheAnswerAndTheShares)
{
    PartnerSharedTask together =
        metaTask(PartnerSharedTaskAssignment::together, PartnerSharedAssignmentStatus::accepted);
    // My share is in and the partner's is not, so the task still counts as completable.
    together.completedByMe = true;
    // The copy is taken after completedByMe is set, so the finished task carries my share too. Its
    // expected line is the bare "together" text, which shows that a completed status drops the
    // share notes.
    PartnerSharedTask doneTogether = together;
    doneTogether.status = PartnerSharedTaskStatus::completed;
    struct Case {
        const char *name;
        PartnerSharedTask task;
        QString line;
        bool canComplete;
        bool awaitsMe;
    };
    // Pending and declined both block completion, whoever the task is for; only a pending task
    // assigned to me awaits my answer. A refusal by the partner keeps the "for" prefix, while my
    // own refusal is told without it.
    const QList<Case> cases{
        {"pending to me", metaTask(PartnerSharedTaskAssignment::me, PartnerSharedAssignmentStatus::pending, true),
         u"برای من • منتظر پذیرش تو"_s, false, true},
        {"pending to the partner",
         metaTask(PartnerSharedTaskAssignment::partner, PartnerSharedAssignmentStatus::pending),
         u"برای همراه • منتظر پذیرش همراه"_s, false, false},
        {"declined", metaTask(PartnerSharedTaskAssignment::partner, PartnerSharedAssignmentStatus::declined),
         u"برای همراه • واگذاری پذیرفته نشد"_s, false, false},
        {"declined by me", metaTask(PartnerSharedTaskAssignment::me, PartnerSharedAssignmentStatus::declined, true),
         u"واگذاری پذیرفته نشد"_s, false, false},
        {"anyone", metaTask(PartnerSharedTaskAssignment::anyone, PartnerSharedAssignmentStatus::accepted),
         u"هرکدام انجام داد"_s, true, false},
        {"together, my share only", together, u"باهم • سهم تو ثبت شده • سهم همراه مانده"_s, true, false},
        {"together, completed", doneTogether, u"باهم"_s, false, false},
    };
    for (const Case &c : cases) {
        // The expectations do not stop the loop, so the row's name is what tells failures apart.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sharedTaskMetaLine(c.task), c.line);
        EXPECT_EQ(sharedTaskCanComplete(c.task), c.canComplete);
        EXPECT_EQ(sharedTaskAwaitsMyAnswer(c.task), c.awaitsMe);
    }
}

TEST(SharedLifeTextsTest, TasksSortCompletedLast_ThenByScheduledDueOrCreatedTime)
{
    const DateTime base = DateTime::local(2025, 6, 15, 10);
    // By time alone this task, 48 hours back, would stand second, between "old" and "new".
    // Expecting it at the end proves that completion is compared before time.
    PartnerSharedTask done{
        .id = u"done"_s, .scheduledAt = base.add(-48h), .status = PartnerSharedTaskStatus::completed};
    PartnerSharedTask later{.id = u"later"_s, .scheduledAt = base.add(72h)};
    // Each open task sets one time of a different kind, and all are compared on one scale: created
    // -240h, created -1h, due +24h, scheduled +72h.
    PartnerSharedTask due{.id = u"due"_s, .dueAt = base.add(24h)};
    PartnerSharedTask oldCreated{.id = u"old"_s, .createdAt = base.add(-240h)};
    PartnerSharedTask newCreated{.id = u"new"_s, .createdAt = base.add(-1h)};
    QStringList order;
    for (const PartnerSharedTask &task : sortedSharedTasks({done, later, newCreated, due, oldCreated}))
        order << task.id;
    EXPECT_EQ(order, (QStringList{u"old"_s, u"new"_s, u"due"_s, u"later"_s, u"done"_s}));
}

TEST(SharedLifeTextsTest, AllDayLabelsCountCalendarDays_AMalformedEndReadsAsOneDay)
{
    struct Case {
        const char *name;
        PartnerSharedEvent event;
        QString label;
    };
    // All-day events run from midnight to an exclusive midnight. The 10th to the 13th therefore
    // covers the 10th, 11th and 12th, and the range in the label ends on the 12th.
    const DateTime d10 = DateTime::local(2025, 6, 10);
    const QList<Case> cases{
        {"one day",
         {.startsAt = d10, .endsAt = DateTime::local(2025, 6, 11), .isAllDay = true},
         u"تمام‌روز"_s},
        {"three days",
         {.startsAt = d10, .endsAt = DateTime::local(2025, 6, 13), .isAllDay = true},
         u"تمام‌روز • "_s + DateFormatter::formatRange(d10, DateTime::local(2025, 6, 12))},
        {"end before start", {.startsAt = d10, .endsAt = d10, .isAllDay = true}, u"تمام‌روز"_s},
        {"timed", {.startsAt = DateTime::local(2025, 6, 10, 9, 5), .endsAt = d10.add(12h)}, u"۰۹:۰۵"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The third row's end equals its start, so stepping back from the exclusive end would give
        // the 9th; the label must fall back to one day. The timed row shows its start alone,
        // zero-padded and in Persian digits.
        EXPECT_EQ(sharedEventTimeLabel(c.event), c.label);
    }
}

TEST(SharedLifeTextsTest, EventsEndingNowArePast_AnOngoingOneIsUpcoming_PastLatestFirst)
{
    const DateTime now = DateTime::local(2025, 6, 15, 10);
    // The boundary case: an end equal to now already counts as past.
    const PartnerSharedEvent endsNow{.id = u"now"_s, .startsAt = now.add(-1h), .endsAt = now};
    // Started a day ago but with an hour left, so the end decides the side, not the start.
    const PartnerSharedEvent ongoing{.id = u"ongoing"_s, .startsAt = now.add(-24h), .endsAt = now.add(1h)};
    const PartnerSharedEvent older{.id = u"older"_s, .startsAt = now.add(-72h), .endsAt = now.add(-70h)};
    const PartnerSharedEvent next{.id = u"next"_s, .startsAt = now.add(2h), .endsAt = now.add(3h)};
    // The input is in neither expected order, so the split has to sort. Upcoming goes by start,
    // -24h before +2h; past runs backwards, the event that has just ended before the one that
    // ended 70 hours ago.
    const SharedEventSplit split = splitSharedEvents({next, endsNow, older, ongoing}, now);
    QStringList upcoming, past;
    for (const auto &e : split.upcoming)
        upcoming << e.id;
    for (const auto &e : split.past)
        past << e.id;
    EXPECT_EQ(upcoming, (QStringList{u"ongoing"_s, u"next"_s}));
    EXPECT_EQ(past, (QStringList{u"now"_s, u"older"_s}));
    EXPECT_EQ(sharedDayHeader(now.add(-3h), now), u"امروز"_s);
    // Calendar days count, not elapsed hours: this moment is almost 38 hours after now and still
    // reads as tomorrow.
    EXPECT_EQ(sharedDayHeader(DateTime::local(2025, 6, 16, 23, 59), now), u"فردا"_s);
}

TEST(SharedLifeEventDraftTest, FreshAllDayOnOffAndPickedTimes)
{
    // A new draft starts an hour after the given time and lasts an hour. Minutes and seconds are
    // kept, not rounded: 14:20:35 gives 15:20:35 to 16:20:35.
    const SharedLifeEventDraft fresh = SharedLifeEventDraft::fresh(DateTime::local(2025, 6, 15, 14, 20, 35));
    EXPECT_EQ(fresh.startsAt, DateTime::local(2025, 6, 15, 15, 20, 35));
    EXPECT_EQ(fresh.endsAt, DateTime::local(2025, 6, 15, 16, 20, 35));

    SharedLifeEventDraft draft{DateTime::local(2025, 6, 10, 10), DateTime::local(2025, 6, 10, 11), false};
    draft.setAllDay(true);
    EXPECT_EQ(draft.startsAt, DateTime::local(2025, 6, 10));
    EXPECT_EQ(draft.endsAt, DateTime::local(2025, 6, 11));
    // The stored end is the midnight beginning the 11th, but the picker has to show the last day
    // covered, the 10th.
    EXPECT_EQ(draft.endPickerDate(), DateTime::local(2025, 6, 10));
    draft.setAllDay(false);
    // Switching all-day off does not bring back the earlier 10:00 to 11:00; the draft gets 9:00 to
    // 10:00 on its start day.
    EXPECT_EQ(draft.startsAt, DateTime::local(2025, 6, 10, 9));
    EXPECT_EQ(draft.endsAt, DateTime::local(2025, 6, 10, 10));

    // A start after the end pushes the end an hour on (a day when all-day).
    draft.pickStart(DateTime::local(2025, 6, 12), TimeOfDay{18, 30});
    // The old end, 10:00 on the 10th, lies before the new start of 18:30 on the 12th, so it moves
    // to 19:30.
    EXPECT_EQ(draft.endsAt, DateTime::local(2025, 6, 12, 19, 30));
    draft.setAllDay(true);
    draft.pickStart(DateTime::local(2025, 6, 20), std::nullopt);
    EXPECT_EQ(draft.startsAt, DateTime::local(2025, 6, 20));
    EXPECT_EQ(draft.endsAt, DateTime::local(2025, 6, 21));
    // An all-day end picked on the 22nd is the midnight beginning the 23rd.
    draft.pickEnd(DateTime::local(2025, 6, 22), std::nullopt);
    EXPECT_EQ(draft.endsAt, DateTime::local(2025, 6, 23));
    // An end before the start is taken, and cannot be saved.
    draft.pickEnd(DateTime::local(2025, 6, 1), std::nullopt);
    // pickEnd does not correct the value; isValid is what stops a draft whose end precedes its
    // start on the 20th.
    EXPECT_FALSE(draft.isValid());
}

TEST(SharedLifeEventDraftTest, AnAllDayDayEndsAtTheNextCalendarMidnight_AcrossAMissingMidnight)
{
    // Asia/Tehran skipped 00:00 on 2021-03-22; elsewhere this is an ordinary day.
    SharedLifeEventDraft draft{DateTime::local(2021, 3, 22, 10), DateTime::local(2021, 3, 22, 11), false};
    draft.setAllDay(true);
    const DateTime end = draft.endsAt;
    EXPECT_EQ(end.year(), 2021);
    EXPECT_EQ(end.month(), 3);
    EXPECT_EQ(end.day(), 23);
    EXPECT_EQ(end.hour(), 0);
    EXPECT_EQ(draft.endPickerDate().day(), 22);
}

TEST(SharedGrowthTextsTest, ProgressSnapsAndClamps_GoalsAndDays)
{
    EXPECT_EQ(sharedGoalProgressText(37), u"۳۷٪"_s);
    // The text shows the raw number even above 100, while the share that follows is held between
    // 0.0 and 1.0.
    EXPECT_EQ(sharedGoalProgressText(130), u"۱۳۰٪"_s);
    EXPECT_DOUBLE_EQ(sharedGoalProgressShare(130), 1.0);
    EXPECT_DOUBLE_EQ(sharedGoalProgressShare(-5), 0.0);
    // Snapping goes to the nearest multiple of five: 37 is closer to 35, 38 to 40.
    EXPECT_EQ(snappedGoalProgress(37), 35);
    EXPECT_EQ(snappedGoalProgress(38), 40);
    EXPECT_EQ(snappedGoalProgress(101), 100);

    const DateTime t = DateTime::local(2025, 6, 15);
    const QList<PartnerSharedGoal> goals =
        sortedSharedGoals({PartnerSharedGoal{.id = u"old"_s, .updatedAt = t.add(-1h)},
                           PartnerSharedGoal{.id = u"done"_s, .completed = true, .updatedAt = t.add(1h)},
                           PartnerSharedGoal{.id = u"new"_s, .updatedAt = t}});
    // A fatal check, since indexing a shorter list below would be out of range.
    ASSERT_EQ(goals.size(), 3);
    EXPECT_EQ(goals[0].id, u"new"_s);
    EXPECT_EQ(goals[2].id, u"done"_s);

    // Taking away the last remaining day is refused, so a habit never ends up with no day. Adding
    // a day returns the list sorted, whatever order it came in.
    EXPECT_EQ(toggledHabitDay({3}, 3), QList<int>{3});
    EXPECT_EQ(toggledHabitDay({7, 1}, 4), (QList<int>{1, 4, 7}));
    EXPECT_EQ(sharedWeekdayShort(1), u"دوشنبه"_s);
}

TEST(SharedGrowthTextsTest, TheHabitTodayLineByModeAndCheckIns)
{
    const DateTime now = DateTime::local(2025, 6, 15, 10);
    struct Case {
        PartnerSharedHabitMode mode;
        bool me, partner;
        QString text;
    };
    // In together mode my own check-in decides: the partner's alone still leaves today's check-in
    // on offer to me. In anyone mode the partner's alone is enough.
    const QList<Case> cases{
        {PartnerSharedHabitMode::together, true, true, u"امروز ثبت شده"_s},
        {PartnerSharedHabitMode::together, true, false, u"ثبت من انجام شد"_s},
        {PartnerSharedHabitMode::together, false, true, u"ثبت امروز"_s},
        {PartnerSharedHabitMode::anyone, false, true, u"امروز ثبت شده"_s},
        {PartnerSharedHabitMode::anyone, false, false, u"ثبت امروز"_s},
    };
    for (const Case &c : cases) {
        PartnerSharedHabit habit{.mode = c.mode};
        // Check-ins are stored by day key, so the entry must use the key of the same now that is
        // passed to the text function.
        habit.completionDays.insert(PartnerSharedHabit::dayKey(now), {.me = c.me, .partner = c.partner});
        EXPECT_EQ(sharedHabitTodayText(habit, now), c.text) << c.me << c.partner;
    }
}

} // namespace
} // namespace vevuvi
