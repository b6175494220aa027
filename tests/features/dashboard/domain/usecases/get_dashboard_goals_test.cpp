/*
 * Checks how goal rows for the dashboard are ordered, worded and gathered. The first half calls
 * the static functions of GetDashboardGoals on hand-made values, with no store behind them:
 * sortRows is tried on pairs of rows, and overviewOf on single goals. The second half uses the
 * dashboard fixture, stores goals, tasks and habits, and runs the use case against them. There the
 * batch result is held against the one built goal by goal, so the two ways of reading must stay in
 * step.
 */
#include "features/dashboard/dashboard_fixture.h"
#include "features/goals/goal_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// The present moment for the pure tests and for the stored ones. It is ten in the morning, so a
// time late the same evening and one on the next day both lie after it, and only the calendar day
// tells them apart.
const DateTime day = DateTime::local(2025, 6, 15, 10);

// Only the time varies between actions. An empty time means an action without a schedule, which is
// not the same as a row with no action at all.
GoalNextAction action(std::optional<DateTime> at)
{
    return GoalNextAction{GoalNextActionType::task, u"t"_s, u"t"_s, u""_s, std::nullopt, at};
}

// Sets the four fields that the order cases play against each other. The others keep their
// defaults and are equal in both rows, so they cannot decide a case.
DashboardGoalOverview row(QString title, std::optional<GoalNextAction> next, GoalRouteStatus route,
                          std::optional<DateTime> target = std::nullopt)
{
    DashboardGoalOverview r;
    r.title = std::move(title);
    r.nextAction = std::move(next);
    r.routeStatus = route;
    r.targetDate = target;
    return r;
}

// The row called first must sort before the one called second. Their titles have to differ,
// because the test recognises the winner by its title.
struct OrderCase {
    const char *name;
    DashboardGoalOverview first;
    DashboardGoalOverview second;
};

class DashboardGoalOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DashboardGoalOrderTest, FirstComesFirstWhicheverWayTheyArrive)
{
    const OrderCase &c = GetParam();
    // Both arrival orders are needed: a sort that left the list untouched would pass one of them
    // and fail the other.
    for (bool swapped : {false, true}) {
        QList<DashboardGoalOverview> rows =
            swapped ? QList<DashboardGoalOverview>{c.second, c.first} : QList<DashboardGoalOverview>{c.first, c.second};
        GetDashboardGoals::sortRows(rows, day);
        EXPECT_EQ(rows.first().title, c.first.title) << (swapped ? "swapped" : "in order");
    }
}

const auto ahead = GoalRouteStatus::ahead;
const auto behind = GoalRouteStatus::behind;

// Each case but the last sets a later key against the expected order, so falling through to that
// key gives the wrong winner. In most of them the winner is titled "z" and the loser "a"; in the
// first, the loser's route status is behind, which would win over completed. Where both rows use
// action({}), they hold an unscheduled action and tie on it, which leaves the decision to the
// target date or the title.
INSTANTIATE_TEST_SUITE_P(
    Keys, DashboardGoalOrderTest,
    ::testing::Values(
        OrderCase{"UnscheduledActionBeforeTomorrows", row(u"a"_s, action(std::nullopt), GoalRouteStatus::completed),
                  row(u"b"_s, action(DateTime::local(2025, 6, 16, 0, 0)), behind)},
        OrderCase{"TodaysLastMicrosecondCountsAsToday",
                  row(u"z"_s, action(DateTime::local(2025, 6, 15, 23, 59, 59, 999, 999)), ahead),
                  row(u"a"_s, action(DateTime::local(2025, 6, 16)), behind)},
        OrderCase{"TomorrowsActionBeforeNone", row(u"z"_s, action(DateTime::local(2025, 6, 20)), ahead),
                  row(u"a"_s, std::nullopt, behind)},
        OrderCase{"BehindBeforeOnTrack", row(u"z"_s, std::nullopt, behind),
                  row(u"a"_s, std::nullopt, GoalRouteStatus::onTrack)},
        OrderCase{"AheadBeforeNoSchedule", row(u"z"_s, std::nullopt, ahead),
                  row(u"a"_s, std::nullopt, GoalRouteStatus::noSchedule)},
        OrderCase{"NoScheduleBeforeCompleted", row(u"z"_s, std::nullopt, GoalRouteStatus::noSchedule),
                  row(u"a"_s, std::nullopt, GoalRouteStatus::completed)},
        OrderCase{"EarlierTargetFirst", row(u"z"_s, action({}), behind, DateTime::local(2025, 7, 1)),
                  row(u"a"_s, action({}), behind, DateTime::local(2025, 8, 1))},
        OrderCase{"ATargetBeforeNone", row(u"z"_s, action({}), behind, DateTime::local(2030, 1, 1)),
                  row(u"a"_s, action({}), behind)},
        OrderCase{"ThenTheTitle", row(u"Alpha"_s, action({}), behind), row(u"Beta"_s, action({}), behind)}),
    [](const auto &info) { return std::string(info.param.name); });

// An empty detail means that the row has no detail text, which the comparison tells apart from a
// detail that is an empty string.
struct TextCase {
    const char *name;
    GoalFields goal;
    std::optional<GoalProgress> progress;
    QString source;
    std::optional<QString> detail;
};

// Starts from the shared sample goal and replaces its type and its criteria. Leaving the criteria
// out clears the list, so the wording then rests on the type.
GoalFields kind(GoalType type, QList<GoalSuccessCriterion> criteria = {})
{
    GoalFields f = goalFields();
    f.type = type;
    f.successCriteria = std::move(criteria);
    return f;
}

// The blanks around the unit are deliberate: the expected text is "۱۲٫۵ از ۲۰ km", with the unit
// trimmed, Persian digits, and no fraction shown for 20.0.
GoalFields numericGoal()
{
    GoalFields f = kind(GoalType::numeric);
    f.currentValue = 12.5;
    f.targetValue = 20.0;
    f.unit = u"  km "_s;
    return f;
}

GoalFields manualGoal(QList<GoalProgressEntry> entries)
{
    GoalFields f = kind(GoalType::milestoneBased, {GoalSuccessCriterion::manual});
    f.progressEntries = std::move(entries);
    return f;
}

// The hour places an entry in time. Recorded and created times are the same, so whichever of the
// two is used to find the latest entry, the answer does not change.
GoalProgressEntry entry(const QString &id, int hour, std::optional<double> ratio, QString note = {})
{
    const DateTime at = DateTime::utc(2025, 6, 1, hour);
    return GoalProgressEntry({.id = id, .recordedAt = at, .createdAt = at, .resultRatio = ratio, .note = note});
}

GoalProgress habitProgress()
{
    GoalProgress p;
    p.completedHabitOccurrences = 9;
    return p;
}

class DashboardGoalTextTest : public ::testing::TestWithParam<TextCase> {};

// The next action is left empty, since these two texts depend on the goal and its progress alone.
TEST_P(DashboardGoalTextTest, SourceAndDetail)
{
    const TextCase &c = GetParam();
    const DashboardGoalOverview r = GetDashboardGoals::overviewOf(Goal::create(c.goal), c.progress, std::nullopt, day);
    EXPECT_EQ(r.progressSourceTitle, c.source);
    EXPECT_EQ(r.progressDetail, c.detail);
}

// In ManualLastRatio the later entry, at nine, has only a note, so the text must come from the one
// at eight: 0.456 is shown as 46 percent. With notes and no ratio at all, the text says that
// nothing has been recorded yet. A habit goal without progress still names its source but has no
// detail, rather than a count of zero.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DashboardGoalTextTest,
    ::testing::Values(TextCase{"MilestonesAndNumberTogether",
                               kind(GoalType::milestoneBased,
                                    {GoalSuccessCriterion::allMilestones, GoalSuccessCriterion::numericTarget}),
                               std::nullopt, u"چند معیار با هم"_s, u"درصد نهایی از میانگین معیارهای فعال"_s},
                      TextCase{"Numeric", numericGoal(), std::nullopt, u"مقدار فعلی"_s, u"۱۲٫۵ از ۲۰ km"_s},
                      TextCase{"ManualLastRatio",
                               manualGoal({entry(u"e1"_s, 8, 0.456), entry(u"e2"_s, 9, std::nullopt, u"note only"_s)}),
                               std::nullopt, u"ثبت دستی"_s, u"آخرین ثبت: ۴۶٪"_s},
                      TextCase{"ManualNothingYet", manualGoal({entry(u"e1"_s, 8, std::nullopt, u"note"_s)}),
                               std::nullopt, u"ثبت دستی"_s, u"هنوز پیشرفت دستی ثبت نشده"_s},
                      TextCase{"Habits", kind(GoalType::habitBased), habitProgress(), u"انجام عادت‌ها"_s,
                               u"۹ انجام در ۲۸ روز اخیر"_s},
                      TextCase{"HabitsWithoutProgress", kind(GoalType::habitBased), std::nullopt,
                               u"انجام عادت‌ها"_s, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

Milestone step(const QString &id, double progress)
{
    return Milestone({.id = id, .title = u"Step "_s + id, .progress = progress});
}

TEST(DashboardGoalFallbackTest, ProgressFromTheValuesElseTheMilestonesMean)
{
    GoalFields f = kind(GoalType::numeric);
    f.startValue = 10;
    f.currentValue = 25;
    f.targetValue = 40.0;
    // No progress is passed in, so the row works it out: (25 - 10) / (40 - 10) = 0.5.
    EXPECT_DOUBLE_EQ(GetDashboardGoals::overviewOf(Goal::create(f), {}, {}, day).progress, 0.5);
    // A target below the start, with the current value above both, would give (25 - 10) / (5 - 10)
    // = -3. The row has to show 0 instead.
    f.targetValue = 5.0;
    EXPECT_DOUBLE_EQ(GetDashboardGoals::overviewOf(Goal::create(f), {}, {}, day).progress, 0.0);
    // The target is still 5, so the values are no use here and the mean of the milestones takes
    // over: (0.2 + 0.6) / 2 = 0.4.
    f.milestones = {step(u"m1"_s, 0.2), step(u"m2"_s, 0.6)};
    EXPECT_DOUBLE_EQ(GetDashboardGoals::overviewOf(Goal::create(f), {}, {}, day).progress, 0.4);
}

TEST(DashboardGoalFallbackTest, DaysRemainingCountCalendarDays)
{
    // Ten days that, in Tehran, hold the spring clock change of 2021-03-22.
    GoalFields f = goalFields();
    f.targetDate = DateTime::local(2021, 3, 25);
    const DashboardGoalOverview r =
        GetDashboardGoals::overviewOf(Goal::create(f), {}, {}, DateTime::local(2021, 3, 15, 12));
    // From noon on the 15th to midnight on the 25th is about nine and a half days of clock time,
    // and an hour less where the clock goes forward. Dividing elapsed hours by 24 and cutting off
    // the rest would give 9.
    EXPECT_EQ(r.daysRemaining, 10);
}

class DashboardGoalsTest : public DashboardFixture {};

// Compares row by row, so the order counts too. A failed ASSERT leaves only this helper, not the
// calling test; the one on the size keeps the index valid for the second list, and the one on
// has_value guards the dereferences after it.
void expectSameRows(const QList<DashboardGoalOverview> &a, const QList<DashboardGoalOverview> &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a.at(i).title.toStdString());
        EXPECT_EQ(a.at(i).title, b.at(i).title);
        EXPECT_EQ(a.at(i).milestoneTitle, b.at(i).milestoneTitle);
        EXPECT_DOUBLE_EQ(a.at(i).progress, b.at(i).progress);
        EXPECT_EQ(a.at(i).progressSourceTitle, b.at(i).progressSourceTitle);
        EXPECT_EQ(a.at(i).progressDetail, b.at(i).progressDetail);
        EXPECT_EQ(a.at(i).routeStatus, b.at(i).routeStatus);
        EXPECT_EQ(a.at(i).daysRemaining, b.at(i).daysRemaining);
        EXPECT_EQ(a.at(i).targetDate, b.at(i).targetDate);
        ASSERT_EQ(a.at(i).nextAction.has_value(), b.at(i).nextAction.has_value());
        if (a.at(i).nextAction) {
            EXPECT_EQ(a.at(i).nextAction->itemId, b.at(i).nextAction->itemId);
            EXPECT_EQ(a.at(i).nextAction->scheduledAt, b.at(i).nextAction->scheduledAt);
            EXPECT_EQ(a.at(i).nextAction->milestoneId, b.at(i).nextAction->milestoneId);
        }
    }
}

// Each goal takes a different road to its row: milestones with dates, a number, habits, and a mix
// of criteria. A shortcut in the batch reading that loses data for one kind shows up as a
// difference from the per-goal rows.
TEST_F(DashboardGoalsTest, OneReadPerBoxGivesThePerGoalRows)
{
    GoalFields milestones = goalFields(u"g1"_s, u"Milestones"_s);
    milestones.milestones = {step(u"m1"_s, 0.5), step(u"m2"_s, 0.0)};
    milestones.targetDate = DateTime::local(2025, 7, 1);
    milestones.startDate = DateTime::local(2025, 6, 1);
    storeGoal(milestones);
    GoalFields numeric = numericGoal();
    numeric.id = u"g2"_s;
    numeric.title = u"Numeric"_s;
    storeGoal(numeric);
    GoalFields habitual = kind(GoalType::habitBased);
    habitual.id = u"g3"_s;
    habitual.title = u"Habits"_s;
    storeGoal(habitual);
    GoalFields hybrid = kind(GoalType::hybrid, {GoalSuccessCriterion::activityCount, GoalSuccessCriterion::manual});
    hybrid.id = u"g4"_s;
    hybrid.title = u"Hybrid"_s;
    hybrid.criteriaMatchPolicy = GoalCriteriaMatchPolicy::any;
    storeGoal(hybrid);
    // A paused goal is stored as well and must not get a row, hence four rows from five goals.
    GoalFields paused = goalFields(u"g5"_s, u"Paused"_s);
    paused.status = GoalStatus::paused;
    storeGoal(paused);

    // The first task hangs on a milestone, the second is already completed, and the third belongs
    // to the hybrid goal, so linking by goal, by milestone and by status all come into play.
    storeTask(u"t1"_s, u"g1"_s, u"m2"_s);
    storeTask(u"t2"_s, u"g1"_s, {}, {}, TaskStatus::completed);
    storeTask(u"t3"_s, u"g4"_s);
    storeHabit(u"h1"_s, u"g3"_s);
    storeHabit(u"h2"_s, u"g4"_s);
    wait(habits->saveCompletion(completion(u"c1"_s, u"h2"_s, DateTime::local(2025, 6, 15, 8))));

    const QList<DashboardGoalOverview> batch = wait(goalRows->call(day));
    // Two empty lists would also count as the same, so the number of rows is checked on its own
    // first.
    EXPECT_EQ(batch.size(), 4);
    expectSameRows(batch, wait(goalRows->callPerGoal(day)));
}

TEST_F(DashboardGoalsTest, AGoalListThatFailsGivesNoRows)
{
    storeGoal(goalFields());
    // Written straight into the box, past the goal repository, with a number where the id should
    // be text. The sound goal stored before it must not appear alone: the result is an empty list,
    // not a partial one and not an exception.
    database->put(u"vevuvi_goals"_s, Value(u"broken"_s), Value(ValueMap{{u"id"_s, 5}}));
    EXPECT_TRUE(wait(goalRows->call(day)).isEmpty());
}

TEST_F(DashboardGoalsTest, TheDashboardCarriesTheRows)
{
    storeGoal(goalFields());
    const DailyDashboard d = wait(getDashboard->call(day, u"local-user"_s));
    ASSERT_EQ(d.activeGoals.size(), 1);
    EXPECT_EQ(d.activeGoals.first().title, u"Run"_s);
}

} // namespace
} // namespace vevuvi::testing
