// The calendar, focus, goals and notes sections: which records each keeps, their order and
// limits, and what an unread list leaves.
#include "features/home_widgets/snapshot/home_widget_core_sections.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// 2025-03-30 in Berlin has 23 hours.
const DayBoundary kDaySectionsShortDay = DayBoundary::forDate(DateTime::local(2025, 3, 30));

// The title is built from the id, and both creation times are fixed, so events differ in id, span
// and status alone.
CalendarEvent daySectionEvent(const QString &id, DateTime start, DateTime end,
                              CalendarEventStatus status = CalendarEventStatus::confirmed)
{
    CalendarEventFields fields;
    fields.id = id;
    fields.title = u"رویداد "_s + id;
    fields.start = start;
    fields.end = end;
    fields.status = status;
    fields.createdAt = DateTime::local(2025, 3, 1);
    fields.updatedAt = fields.createdAt;
    return CalendarEvent(fields);
}

// Collects the ids in the order of the items, which lets a test check selection and sorting in one
// comparison. An item must carry a text id, as the optional is dereferenced without a check.
QStringList daySectionIds(const Value &items)
{
    QStringList out;
    for (const Value &item : items.toList())
        out << *item.get(u"id"_s).asString();
    return out;
}

// Seven events qualify and six are allowed, so the limit is reached as well as the filter and the
// order.
TEST(HomeWidgetDaySectionsTest, CalendarKeepsTheDaysUncancelledEvents_EarliestFirst_AtMostSix)
{
    const auto at = [](int day, int hour, int minute = 0) { return DateTime::local(2025, 3, day, hour, minute); };
    // The day's edges are half open. "tomorrow" starts exactly at the next midnight and
    // "endsAtMidnight" ends exactly at this one, so neither belongs to the day; "fromYesterday"
    // reaches into it until one o'clock and does. "late" also qualifies but is listed first on
    // purpose: without sorting before the cut it would survive.
    QList<CalendarEvent> events{
        daySectionEvent(u"late"_s, at(30, 23, 30), at(31, 0, 30)),
        daySectionEvent(u"tomorrow"_s, at(31, 0), at(31, 1)),
        daySectionEvent(u"cancelled"_s, at(30, 9), at(30, 10), CalendarEventStatus::cancelled),
        daySectionEvent(u"fromYesterday"_s, at(29, 22), at(30, 1)),
        daySectionEvent(u"endsAtMidnight"_s, at(29, 22), at(30, 0)),
    };
    // Five more, at 8 to 12 o'clock. With "fromYesterday" they fill the six places, and "late" at
    // 23:30 is the seventh and falls away.
    for (int hour = 8; hour < 13; ++hour)
        events << daySectionEvent(u"h"_s + QString::number(hour), at(30, hour), at(30, hour, 30));

    const ValueMap section = homeWidgetCalendarSection(kDaySectionsShortDay, events);
    EXPECT_EQ(section.keys(), (ValueList{u"date"_s, u"dataReady"_s, u"events"_s}));
    EXPECT_EQ(section.value(u"date"_s), Value(DateTime::local(2025, 3, 30)));
    EXPECT_EQ(section.value(u"dataReady"_s), Value(true));
    EXPECT_EQ(daySectionIds(section.value(u"events"_s)),
              (QStringList{u"fromYesterday"_s, u"h8"_s, u"h9"_s, u"h10"_s, u"h11"_s, u"h12"_s}));

    // The single item is built without regard to the day, so the event dropped from the section
    // above can still be used here.
    const ValueMap one = homeWidgetEventItem(events.at(0));
    EXPECT_EQ(one.keys(), (ValueList{u"id"_s, u"title"_s, u"start"_s, u"end"_s, u"allDay"_s}));
    // The start is passed on as it stands.
    EXPECT_EQ(one.value(u"start"_s), Value(at(30, 23, 30)));

    // No list at all differs from an empty one: the flag turns false, while the date and an empty
    // event list remain so that the keys stay the same.
    const ValueMap unread = homeWidgetCalendarSection(kDaySectionsShortDay, std::nullopt);
    EXPECT_EQ(
        unread,
        (ValueMap{{u"date"_s, DateTime::local(2025, 3, 30)}, {u"dataReady"_s, false}, {u"events"_s, ValueList{}}}));
}

// The three phases have different lengths, 25, 5 and 15 minutes, so a result taken from the wrong
// phase shows up as a wrong number.
FocusSession daySectionSession(FocusSessionStatus status, FocusTimerPhase phase, DateTime phaseStart)
{
    FocusSession session;
    session.id = u"f1"_s;
    session.sourceLabel = u"مطالعه"_s;
    session.startedAt = phaseStart;
    // Remaining time is expected to count from the phase's start; the session's own start is set
    // to the same moment.
    session.phaseStartedAt = phaseStart;
    session.plannedDuration = 25min;
    session.shortBreakDuration = 5min;
    session.longBreakDuration = 15min;
    session.status = status;
    session.currentPhase = phase;
    session.totalRounds = 4;
    session.currentRound = 2;
    return session;
}

TEST(HomeWidgetDaySectionsTest, FocusShowsTheRunningOrPausedSession_AndItsRemainingTimeNeverBelowZero)
{
    const DateTime now = DateTime::utc(2025, 3, 30, 10);
    struct Case {
        const char *name;
        FocusSessionStatus status;
        FocusTimerPhase phase;
        Duration startedAgo;
        // Null here means that no item is expected at all, and the other columns of the row are
        // then skipped.
        Value remaining;
        Value phaseSeconds;
    };
    // Focus: 1500 s less 600.5 s leaves 899.5, cut to 899 rather than rounded up. The break of 300
    // s began 540 s ago and stops at 0 instead of -240. The long pause has used 60 of its 900 s.
    // Completed and stopped sessions give null.
    const Case cases[] = {
        {"focus running", FocusSessionStatus::active, FocusTimerPhase::focus, 10min + 500ms, qint64(899), qint64(1500)},
        {"break overrun", FocusSessionStatus::active, FocusTimerPhase::shortBreak, 9min, qint64(0), qint64(300)},
        {"paused", FocusSessionStatus::paused, FocusTimerPhase::longBreak, 1min, qint64(840), qint64(900)},
        {"completed", FocusSessionStatus::completed, FocusTimerPhase::completed, 1min, Value(), Value()},
        {"stopped", FocusSessionStatus::stopped, FocusTimerPhase::focus, 1min, Value(), Value()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Value item = homeWidgetActiveFocusItem(daySectionSession(c.status, c.phase, now - c.startedAgo), now);
        // Without this early exit the checks below would look for entries in a null value.
        if (c.remaining.isNull()) {
            EXPECT_TRUE(item.isNull());
            continue;
        }
        // Keys are compared as a list, so their order is fixed too.
        EXPECT_EQ(item.toMap().keys(),
                  (ValueList{u"id"_s, u"status"_s, u"sourceLabel"_s, u"remainingSeconds"_s, u"phaseDurationSeconds"_s,
                             u"phase"_s, u"round"_s, u"totalRounds"_s}));
        EXPECT_EQ(item.get(u"status"_s), Value(enumName(c.status)));
        EXPECT_EQ(item.get(u"phase"_s), Value(enumName(c.phase)));
        EXPECT_EQ(item.get(u"remainingSeconds"_s), c.remaining);
        EXPECT_EQ(item.get(u"phaseDurationSeconds"_s), c.phaseSeconds);
        EXPECT_EQ(item.get(u"round"_s), Value(qint64(2)));
        EXPECT_EQ(item.get(u"totalRounds"_s), Value(qint64(4)));
    }

    // Unread figures leave the section not ready, yet the running session still shows.
    const ValueMap unread = homeWidgetFocusSection(
        std::nullopt, daySectionSession(FocusSessionStatus::active, FocusTimerPhase::focus, now), now);
    EXPECT_EQ(unread.value(u"dataReady"_s), Value(false));
    // Unread minutes are zero and not null; the flag is what tells "not known" from "none today".
    EXPECT_EQ(unread.value(u"todayMinutes"_s), Value(qint64(0)));
    EXPECT_FALSE(unread.value(u"active"_s).isNull());
    // The opposite mix: the figures are read, 95 minutes and 3 sessions, and no session runs. The
    // active key then stays in the map with a null value.
    const ValueMap read = homeWidgetFocusSection(HomeWidgetFocusToday{95, 3}, std::nullopt, now);
    EXPECT_EQ(read, (ValueMap{{u"dataReady"_s, true},
                              {u"todayMinutes"_s, qint64(95)},
                              {u"completedSessions"_s, qint64(3)},
                              {u"active"_s, Value()}}));
}

// Progress is a share from 0 to 1, apart from the status and the completion time, so each sign of
// being finished can be set by itself.
Milestone daySectionMilestone(const QString &id, int order, double progress,
                              MilestoneStatus status = MilestoneStatus::inProgress,
                              std::optional<DateTime> completedAt = {})
{
    MilestoneFields fields;
    fields.id = id;
    fields.title = u"گام "_s + id;
    fields.order = order;
    fields.progress = progress;
    fields.status = status;
    fields.completedAt = completedAt;
    return Milestone(fields);
}

// Both the target date and the update time can be set, as these are what the choice of the primary
// goal turns on.
Goal daySectionGoal(const QString &id, GoalStatus status = GoalStatus::active, std::optional<DateTime> targetDate = {},
                    DateTime updatedAt = DateTime::utc(2025, 3, 1))
{
    GoalFields fields;
    fields.id = id;
    fields.title = u"هدف "_s + id;
    fields.status = status;
    fields.targetDate = targetDate;
    fields.createdAt = DateTime::utc(2025, 1, 1);
    fields.updatedAt = updatedAt;
    return Goal::create(fields);
}

// Takes the fields of a default active goal and overrides the values, then goes through
// Goal::create again.
Goal daySectionValueGoal(double start, double current, std::optional<double> target, QList<Milestone> milestones)
{
    GoalFields fields = daySectionGoal(u"g"_s).fields();
    fields.startValue = start;
    fields.currentValue = current;
    fields.targetValue = target;
    fields.milestones = std::move(milestones);
    return Goal::create(fields);
}

TEST(HomeWidgetDaySectionsTest, GoalRateFollowsTheValues_ElseTheMilestones_ElseZero)
{
    // Together these two give a rate of 0.5, a figure that differs from 0.375 and so shows which
    // rule was used.
    const QList<Milestone> halfDone{daySectionMilestone(u"a"_s, 1, 1.0), daySectionMilestone(u"b"_s, 2, 0.0)};
    struct Case {
        const char *name;
        Goal goal;
        double rate;
    };
    // With a target, the rate is (current - start) / (target - start): (25 - 10) / (50 - 10) =
    // 0.375, even though milestones exist. A falling goal works by the same formula, -5 / -10 =
    // 0.5. Results are held between 0 and 1, so 1.2 becomes 1.0 and -0.5 becomes 0.0. Equal start
    // and target would divide by zero, so the milestones decide, as they do when no target is set.
    const Case cases[] = {
        {"between start and target", daySectionValueGoal(10, 25, 50, halfDone), 0.375},
        {"falling towards a lower target", daySectionValueGoal(80, 75, 70, {}), 0.5},
        {"past the target", daySectionValueGoal(0, 120, 100, {}), 1.0},
        {"behind the start", daySectionValueGoal(10, 5, 20, {}), 0.0},
        {"target equals start", daySectionValueGoal(5, 9, 5, halfDone), 0.5},
        {"no target value", daySectionValueGoal(0, 3, std::nullopt, halfDone), 0.5},
        {"neither", daySectionValueGoal(0, 3, std::nullopt, {}), 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(homeWidgetGoalRate(c.goal), c.rate);
    }
}

TEST(HomeWidgetDaySectionsTest, NextMilestoneIsTheUnfinishedOneOfSmallestOrder)
{
    // Three milestones of smaller order are finished, each by a different sign: the status, a
    // completion time, or full progress. "later" is listed first but has order 5, so "next" with
    // order 4 wins by its order and not by its place.
    const QList<Milestone> milestones{
        daySectionMilestone(u"later"_s, 5, 0.2),
        daySectionMilestone(u"done"_s, 1, 0.4, MilestoneStatus::completed),
        daySectionMilestone(u"stamped"_s, 2, 0.4, MilestoneStatus::inProgress, DateTime::utc(2025, 3, 2)),
        daySectionMilestone(u"full"_s, 3, 1.0),
        daySectionMilestone(u"next"_s, 4, 0.25, MilestoneStatus::notStarted),
    };
    EXPECT_EQ(homeWidgetNextMilestone(milestones),
              Value(ValueMap{{u"id"_s, u"next"_s}, {u"title"_s, u"گام next"_s}, {u"rate"_s, 0.25}}));
    // With just finished milestones left, here by status and by progress, there is no next one and
    // the value is null.
    EXPECT_TRUE(homeWidgetNextMilestone({milestones.at(1), milestones.at(3)}).isNull());
}

TEST(HomeWidgetDaySectionsTest, GoalsCountTheActiveOnes_AndThePrimaryIsTheEarliestDated_ElseTheLatestUpdated)
{
    const DateTime april = DateTime::local(2025, 4, 1);
    const DateTime may = DateTime::local(2025, 5, 1);
    // "archived" has the latest update of the three, so it would become primary if the status were
    // not checked first.
    const QList<Goal> undatedOnly{
        daySectionGoal(u"old"_s, GoalStatus::active, std::nullopt, DateTime::utc(2025, 2, 1)),
        daySectionGoal(u"fresh"_s, GoalStatus::active, std::nullopt, DateTime::utc(2025, 3, 9)),
        daySectionGoal(u"archived"_s, GoalStatus::archived, std::nullopt, DateTime::utc(2025, 3, 20)),
    };
    QList<Goal> withDates = undatedOnly;
    // "may" is added before "april", so the earliest date must be searched for. "pausedEarlier" is
    // due a day before "april" but is not active: it is neither counted nor chosen, which leaves
    // four active goals.
    withDates << daySectionGoal(u"may"_s, GoalStatus::active, may)
              << daySectionGoal(u"april"_s, GoalStatus::active, april)
              << daySectionGoal(u"pausedEarlier"_s, GoalStatus::paused, DateTime::local(2025, 3, 31));
    struct Case {
        const char *name;
        QList<Goal> goals;
        qint64 activeCount;
        // Empty when no goal is expected as primary.
        QString primary;
    };
    const Case cases[] = {
        {"undated only", undatedOnly, 2, u"fresh"_s},
        {"dated first", withDates, 4, u"april"_s},
        {"none active", {undatedOnly.at(2)}, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ValueMap section = homeWidgetGoalsSection(c.goals);
        EXPECT_EQ(section.value(u"dataReady"_s), Value(true));
        EXPECT_EQ(section.value(u"activeCount"_s), Value(c.activeCount));
        const Value primary = section.value(u"primary"_s);
        // A null primary is mapped to an empty text so that one comparison serves both kinds of
        // case, and get is not asked of a null value.
        EXPECT_EQ(primary.isNull() ? QString() : *primary.get(u"id"_s).asString(), c.primary);
    }

    const Value primary = homeWidgetGoalsSection(withDates).value(u"primary"_s);
    EXPECT_EQ(primary.toMap().keys(), (ValueList{u"id"_s, u"title"_s, u"rate"_s, u"targetDate"_s, u"nextMilestone"_s}));
    EXPECT_EQ(primary.get(u"targetDate"_s), Value(april));
    // The goal has neither a target value nor milestones, so its rate falls through to zero.
    EXPECT_EQ(primary.get(u"rate"_s), Value(0.0));
    EXPECT_EQ(homeWidgetGoalsSection(std::nullopt),
              (ValueMap{{u"dataReady"_s, false}, {u"activeCount"_s, qint64(0)}, {u"primary"_s, Value()}}));
}

// Pinned and not archived by default, so a case names just what keeps a note out. The day sets the
// update time, on which the order depends.
Note daySectionNote(const QString &id, const QString &title, int updatedDay, bool pinned = true, bool archived = false,
                    const QString &content = {})
{
    NoteFields fields;
    fields.id = id;
    fields.title = title;
    fields.content = content;
    fields.isPinned = pinned;
    fields.isArchived = archived;
    fields.createdAt = DateTime::utc(2025, 3, 1);
    fields.updatedAt = DateTime::utc(2025, 3, updatedDay);
    return Note(fields);
}

TEST(HomeWidgetDaySectionsTest, NotesShowThreePinnedOnes_NewestFirst_WithoutTheirContent)
{
    // "unpinned" and "archived" are the newest, so either would lead the list if its filter were
    // missing. Four notes remain, updated on the 9th, 5th, 2nd and 1st; the limit of three drops
    // "n1".
    const QList<Note> notes{
        daySectionNote(u"n2"_s, u"خرید"_s, 2),
        daySectionNote(u"blank"_s, u"   "_s, 9, true, false, u"رمز کارت بانکی"_s),
        daySectionNote(u"unpinned"_s, u"سفر"_s, 20, false),
        daySectionNote(u"archived"_s, u"قدیمی"_s, 21, true, true),
        daySectionNote(u"n5"_s, u"کتاب"_s, 5),
        daySectionNote(u"n1"_s, u"اولی"_s, 1),
    };
    const ValueMap section = homeWidgetNotesSection(notes);
    EXPECT_EQ(section.value(u"dataReady"_s), Value(true));
    const ValueList pinned = section.value(u"pinned"_s).toList();
    EXPECT_EQ(daySectionIds(Value(pinned)), (QStringList{u"blank"_s, u"n5"_s, u"n2"_s}));
    // The list of keys is complete, so it also proves that the note's content is not carried
    // along.
    EXPECT_EQ(pinned.at(0).toMap().keys(), (ValueList{u"id"_s, u"title"_s, u"hasPrivatePreview"_s, u"updatedAt"_s}));
    // A title of nothing but spaces counts as missing and is replaced by a general one; the
    // content is not used in its place, but the flag checked next is set.
    EXPECT_EQ(pinned.at(0).get(u"title"_s), Value(u"یادداشت"_s));
    EXPECT_EQ(pinned.at(0).get(u"hasPrivatePreview"_s), Value(true));
    EXPECT_EQ(pinned.at(1).get(u"title"_s), Value(u"کتاب"_s));
    // This note has a title of its own and no content, and its flag stays false.
    EXPECT_EQ(pinned.at(1).get(u"hasPrivatePreview"_s), Value(false));
    EXPECT_EQ(pinned.at(1).get(u"updatedAt"_s), Value(DateTime::utc(2025, 3, 5)));

    EXPECT_EQ(homeWidgetNotesSection(std::nullopt), (ValueMap{{u"dataReady"_s, false}, {u"pinned"_s, ValueList{}}}));
}

} // namespace
} // namespace vevuvi
