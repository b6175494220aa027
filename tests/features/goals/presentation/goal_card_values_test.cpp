#include "features/goals/presentation/goal_card_values.h"

#include "core/datetime/date_formatter.h"
#include "features/goals/goal_test_support.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const DateTime now = DateTime::local(2025, 6, 15, 10, 0);

GoalFields fieldsWith(GoalStatus status = GoalStatus::active)
{
    GoalFields fields = testing::goalFields();
    fields.status = status;
    return fields;
}

Milestone step(const QString &id, double weight, double progress)
{
    return Milestone({.id = id, .title = id, .weight = weight, .progress = progress});
}

GoalProgressEntry ratioEntry(const QString &id, int day, std::optional<double> ratio)
{
    return GoalProgressEntry({.id = id,
                              .recordedAt = DateTime::utc(2025, 6, day),
                              .createdAt = DateTime::utc(2025, 6, day),
                              .numericValue = 5,
                              .resultRatio = ratio});
}

struct RatioCase {
    const char *name;
    GoalFields fields;
    std::optional<double> computed;
    QString percent;
};

class GoalCardRatioTest : public ::testing::TestWithParam<RatioCase> {};

TEST_P(GoalCardRatioTest, ShownPercentage)
{
    const Goal goal = Goal::create(GetParam().fields);
    EXPECT_PERSIAN_EQ(goal_card::percentText(goal_card::shownRatio(goal, GetParam().computed)), GetParam().percent);
}

RatioCase numericCase(double start, double current, double target, const char *name, QString percent)
{
    GoalFields fields = fieldsWith();
    fields.startValue = start;
    fields.currentValue = current;
    fields.targetValue = target;
    fields.milestones = {step(u"a"_s, 0, 1), step(u"b"_s, 0, 1)};
    return {name, fields, std::nullopt, percent};
}

std::vector<RatioCase> ratioCases()
{
    std::vector<RatioCase> cases;
    cases.push_back({"completedOverComputed", fieldsWith(GoalStatus::completed), 0.2, u"۱۰۰٪"_s});
    cases.push_back({"computedAboveOne", fieldsWith(), 1.2, u"۱۰۰٪"_s});
    cases.push_back({"computedBelowZero", fieldsWith(), -0.1, u"۰٪"_s});
    cases.push_back({"computedHalfRoundsUp", fieldsWith(), 0.125, u"۱۳٪"_s});
    GoalFields entries = fieldsWith();
    entries.startValue = 0;
    entries.currentValue = 9;
    entries.targetValue = 10;
    entries.progressEntries = {ratioEntry(u"e1"_s, 1, 0.1), ratioEntry(u"e2"_s, 2, 0.4),
                               ratioEntry(u"e3"_s, 3, std::nullopt)};
    cases.push_back({"lastRatioEntry", entries, std::nullopt, u"۴۰٪"_s});
    cases.push_back(numericCase(10, 15, 20, "numeric", u"۵۰٪"_s));
    cases.push_back(numericCase(10, 15, 10, "startEqualsTargetFallsToMilestones", u"۱۰۰٪"_s));
    GoalFields weighted = fieldsWith();
    weighted.milestones = {step(u"a"_s, 30, 1), step(u"b"_s, 70, 0)};
    cases.push_back({"weightedMilestones", weighted, std::nullopt, u"۳۰٪"_s});
    GoalFields unweighted = fieldsWith();
    unweighted.milestones = {step(u"a"_s, 0, 1), step(u"b"_s, 0, 0)};
    cases.push_back({"unweightedMilestonesMean", unweighted, std::nullopt, u"۵۰٪"_s});
    cases.push_back({"nothingToGoOn", fieldsWith(), std::nullopt, u"۰٪"_s});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, GoalCardRatioTest, ::testing::ValuesIn(ratioCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(GoalCardDeadlineTest, CountsCalendarDays_FromThirtyOneOnTheDate)
{
    const struct {
        int days;
        QString label;
    } cases[] = {
        {-1, u"۱ روز گذشته"_s}, {0, u"امروز"_s}, {1, u"فردا"_s}, {2, u"۲ روز مانده"_s}, {30, u"۳۰ روز مانده"_s}};
    for (const auto &c : cases) {
        // Late in the day: the calendar day counts, not the hours.
        const DateTime target = DateTime::local(2025, 6, 15 + c.days, 23, 30);
        EXPECT_PERSIAN_EQ(goal_card::deadlineLabel(target, now), c.label) << c.days;
    }
    const DateTime far = DateTime::local(2025, 7, 16, 9, 0);
    EXPECT_EQ(goal_card::deadlineLabel(far, now), DateFormatter::format(far));
}

TEST(GoalCardReviewTest, DueForAnActiveGoalWithoutAReviewThisSaturdayWeek)
{
    // 2025-06-15 is a Sunday; its week began on Saturday 2025-06-14.
    GoalFields reviewed = fieldsWith();
    GoalWeeklyReviewFields review;
    review.id = u"r1"_s;
    review.goalId = reviewed.id;
    review.weekStart = DateTime::local(2025, 6, 14);
    review.weekEnd = DateTime::local(2025, 6, 20);
    review.reviewedAt = DateTime::local(2025, 6, 15, 9, 0);
    reviewed.weeklyReviews = {GoalWeeklyReview(review)};
    GoalFields lastWeek = reviewed;
    review.weekStart = DateTime::local(2025, 6, 7);
    review.weekEnd = DateTime::local(2025, 6, 13);
    review.reviewedAt = DateTime::local(2025, 6, 8, 9, 0);
    lastWeek.weeklyReviews = {GoalWeeklyReview(review)};

    EXPECT_FALSE(goal_card::reviewDue(Goal::create(reviewed), now));
    EXPECT_TRUE(goal_card::reviewDue(Goal::create(lastWeek), now));
    EXPECT_FALSE(goal_card::reviewDue(Goal::create(fieldsWith(GoalStatus::paused)), now));
}

Goal listed(const QString &id, GoalStatus status, std::optional<DateTime> target, int updatedDay = 1)
{
    GoalFields fields = testing::goalFields(id, id);
    fields.status = status;
    fields.startDate = DateTime::local(2025, 1, 1);
    fields.targetDate = target;
    fields.updatedAt = DateTime::utc(2025, 6, updatedDay);
    return Goal::create(std::move(fields));
}

TEST(GoalsOverviewTest, Counts_NearDeadlineFromNowToSevenDaysAhead_PausedInNone)
{
    const QList<Goal> goals = {
        listed(u"today"_s, GoalStatus::active, DateTime::local(2025, 6, 15, 0, 0)),
        listed(u"week"_s, GoalStatus::active, DateTime::local(2025, 6, 22, 9, 0)),
        listed(u"yesterday"_s, GoalStatus::active, DateTime::local(2025, 6, 14, 9, 0)),
        listed(u"far"_s, GoalStatus::active, DateTime::local(2025, 6, 23, 11, 0)),
        listed(u"draft"_s, GoalStatus::draft, DateTime::local(2025, 6, 16)),
        listed(u"paused"_s, GoalStatus::paused, DateTime::local(2025, 6, 16)),
        listed(u"done"_s, GoalStatus::completed, std::nullopt),
    };
    const goals_overview::Counts counts = goals_overview::countsOf(goals, now);
    EXPECT_EQ(counts.active, 4);
    EXPECT_EQ(counts.nearDeadline, 2);
    EXPECT_EQ(counts.draft, 1);
    EXPECT_EQ(counts.completed, 1);
}

TEST(GoalsOverviewTest, Sections_DatedFirstByDateThenUndatedLastUpdatedFirst)
{
    const QList<Goal> goals = {
        listed(u"old"_s, GoalStatus::paused, std::nullopt, 2),
        listed(u"late"_s, GoalStatus::draft, DateTime::local(2025, 9, 1)),
        listed(u"active"_s, GoalStatus::active, DateTime::local(2025, 7, 1)),
        listed(u"recent"_s, GoalStatus::paused, std::nullopt, 9),
        listed(u"soon"_s, GoalStatus::paused, DateTime::local(2025, 7, 1)),
    };
    QStringList ids;
    for (const Goal &goal : goals_overview::withStatuses(goals, {GoalStatus::paused, GoalStatus::draft}))
        ids << goal.id();
    EXPECT_EQ(ids, (QStringList{u"soon"_s, u"late"_s, u"recent"_s, u"old"_s}));
}

TEST(GoalsOverviewTest, ColumnsByWidth)
{
    EXPECT_EQ(goals_overview::columnsFor(819), 1);
    EXPECT_EQ(goals_overview::columnsFor(820), 2);
    EXPECT_EQ(goals_overview::columnsFor(1259), 2);
    EXPECT_EQ(goals_overview::columnsFor(1260), 3);
}

} // namespace
} // namespace vevuvi
