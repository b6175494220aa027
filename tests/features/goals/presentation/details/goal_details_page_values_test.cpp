/*
 * Checks the values a goal details page shows: the deadline label, the current and target figures,
 * the menu rows for a status and the date proposed when a deadline is extended. goalWith builds
 * the goals, and the current time is passed in as a fixed value, so results do not depend on the
 * day of the run. The label and the menu are checked from tables of cases, the rest by direct
 * calls.
 */
#include "features/goals/goal_test_support.h"
#include "features/goals/presentation/details/goal_details_values.h"

#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using goal_details::GoalMenuAction;

// Late in the evening on purpose of the cases below: 01:00 the next day is two and a half hours
// away but still counts as one day.
const DateTime now = DateTime::local(2025, 6, 15, 22, 30);

// Without targetValue the goal keeps the type from goalFields(), and current and unit are ignored.
Goal goalWith(std::optional<DateTime> target, std::optional<double> targetValue = std::nullopt, double current = 0,
              QString unit = {})
{
    GoalFields f = testing::goalFields();
    // A goal with a deadline also gets a start date, which lies before the targets used in this
    // test.
    if (target)
        f.startDate = DateTime::local(2025, 1, 1);
    f.targetDate = target;
    if (targetValue) {
        f.type = GoalType::numeric;
        f.successCriteria = {GoalSuccessCriterion::numericTarget};
        f.targetValue = targetValue;
        f.currentValue = current;
        f.unit = unit;
    }
    return Goal::create(f);
}

struct DeadlineCase {
    std::optional<DateTime> target;
    // When set, this count replaces the one worked out from the dates.
    std::optional<int> progressDays;
    QString expected;
};

class GoalDeadlineLabelTest : public ::testing::TestWithParam<DeadlineCase> {};

TEST_P(GoalDeadlineLabelTest, CountsCalendarDays_OrTakesTheProgressCount)
{
    const DeadlineCase &c = GetParam();
    std::optional<GoalProgress> progress;
    // With no count the label gets no progress at all, rather than a progress whose count is
    // empty.
    if (c.progressDays) {
        progress = GoalProgress{};
        progress->daysRemaining = c.progressDays;
    }
    EXPECT_PERSIAN_EQ(goal_details::deadlineLabel(goalWith(c.target), progress, now), c.expected);
}

// Counted from 15 June, 12 June is three days past and 15 July is 15 + 15 = 30 days ahead. A
// progress count of 4 wins over those 30 days, but without a target date it is not used.
INSTANTIATE_TEST_SUITE_P(
    Days, GoalDeadlineLabelTest,
    ::testing::Values(DeadlineCase{DateTime::local(2025, 6, 15, 8, 0), std::nullopt, u"موعد امروز"_s},
                      // Early tomorrow is one day, though fewer than 24 hours away.
                      DeadlineCase{DateTime::local(2025, 6, 16, 1, 0), std::nullopt, u"یک روز باقی مانده"_s},
                      DeadlineCase{DateTime::local(2025, 6, 12), std::nullopt, u"۳ روز از مهلت گذشته"_s},
                      DeadlineCase{DateTime::local(2025, 7, 15), std::nullopt, u"۳۰ روز باقی مانده"_s},
                      DeadlineCase{DateTime::local(2025, 7, 15), 4, u"۴ روز باقی مانده"_s},
                      DeadlineCase{std::nullopt, 4, u"بدون تاریخ هدف"_s}));

TEST(GoalDetailsValuesTest, TheValueText_WholeNumbers_TheUnitAfterASpace_AndNoMinusZero)
{
    EXPECT_PERSIAN_EQ(goal_details::valueText(goalWith(std::nullopt, 10, 3.0, u"km"_s)), u"۳ از ۱۰ km"_s);
    EXPECT_PERSIAN_EQ(goal_details::valueText(goalWith(std::nullopt, 10, 3.0)), u"۳ از ۱۰"_s);
    // Rounding applies to both figures: 2.999 becomes 3 and 0.004 becomes 0. In the next case
    // -0.004 also becomes a plain 0, without its sign.
    EXPECT_PERSIAN_EQ(goal_details::valueText(goalWith(std::nullopt, 2.999, 0.004)), u"۰ از ۳"_s);
    EXPECT_PERSIAN_EQ(goal_details::valueText(goalWith(std::nullopt, 10, -0.004)), u"۰ از ۱۰"_s);
    // A goal without a numeric target has no figures to show.
    EXPECT_TRUE(goal_details::valueText(goalWith(std::nullopt)).isEmpty());
}

struct MenuCase {
    std::optional<GoalStatus> status;
    // An empty entry stands for a divider, so the order of rows and the place of dividers are
    // checked together.
    QList<std::optional<GoalMenuAction>> rows;
};

class GoalMenuRowsTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(GoalMenuRowsTest, FollowTheStatus)
{
    QList<std::optional<GoalMenuAction>> found;
    for (const goal_details::GoalMenuRow &row : goal_details::menuRows(GetParam().status))
        found.append(row.action);
    EXPECT_EQ(found, GetParam().rows);
}

using A = GoalMenuAction;
// Default-constructed and so empty, equal to the action of a row that has none.
const std::optional<GoalMenuAction> divider;

// Paused and draft offer resume where active offers pause. Completed loses the deadline and status
// actions but keeps archive. Archived loses that too, which leaves two dividers side by side.
// Without a status the list ends at the first divider and has no remove.
INSTANTIATE_TEST_SUITE_P(
    Statuses, GoalMenuRowsTest,
    ::testing::Values(MenuCase{GoalStatus::paused,
                               {A::resume, A::extendDeadline, A::duplicate, A::createTemplate, A::report, A::revisions,
                                divider, A::complete, A::abandon, A::archive, divider, A::remove}},
                      MenuCase{GoalStatus::active,
                               {A::pause, A::extendDeadline, A::duplicate, A::createTemplate, A::report, A::revisions,
                                divider, A::complete, A::abandon, A::archive, divider, A::remove}},
                      MenuCase{GoalStatus::draft,
                               {A::resume, A::extendDeadline, A::duplicate, A::createTemplate, A::report, A::revisions,
                                divider, A::complete, A::abandon, A::archive, divider, A::remove}},
                      MenuCase{GoalStatus::completed,
                               {A::duplicate, A::createTemplate, A::report, A::revisions, divider, A::archive, divider,
                                A::remove}},
                      MenuCase{GoalStatus::archived,
                               {A::duplicate, A::createTemplate, A::report, A::revisions, divider, divider, A::remove}},
                      MenuCase{std::nullopt, {A::duplicate, A::createTemplate, A::report, A::revisions, divider}}));

TEST(GoalDetailsValuesTest, TheExtendPicker_OpensThirtyDaysOn_NeverInThePast)
{
    // Without an old deadline the count starts today and drops the time: 15 June 22:30 gives 15
    // July at midnight. Below, 5 June gives 5 July, still ahead, but 15 March would give 14 April,
    // already past, so today is the base again.
    EXPECT_EQ(goal_details::extendProposal(std::nullopt, now), DateTime::local(2025, 7, 15));
    // Three months past: thirty days after today, not after the old date.
    EXPECT_EQ(goal_details::extendProposal(DateTime::local(2025, 3, 15), now), DateTime::local(2025, 7, 15));
    // Ten days past: twenty days after today.
    EXPECT_EQ(goal_details::extendProposal(DateTime::local(2025, 6, 5), now), DateTime::local(2025, 7, 5));
    // A deadline still ahead is extended from its own date, 1 August plus thirty days, and its
    // 18:00 is dropped.
    EXPECT_EQ(goal_details::extendProposal(DateTime::local(2025, 8, 1, 18, 0), now), DateTime::local(2025, 8, 31));
}

} // namespace
} // namespace vevuvi
