/*
 * Checks the goal_planning helpers behind a goal's planning view: an editor for weekdays and
 * session length, and functions that word amounts, forecasts and plans in Persian. The editor
 * tests apply several changes to one object, so each expectation depends on the calls before it.
 * The forecast and plan tests likewise alter one value step by step to show which field changes
 * the text.
 */
#include "features/goals/goal_test_support.h"
#include "features/goals/presentation/details/goal_planning_values.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using goal_planning::PlanningPreferencesEdit;

TEST(GoalPlanningValuesTest, TheLastWeekdayCannotBeCleared)
{
    PlanningPreferencesEdit edit({3, 1}, 45, false);
    edit.toggleWeekday(1);
    EXPECT_EQ(edit.weekdays(), QList<int>{3});
    // Day 3 is the only one left, so this toggle does nothing; adding 6 afterwards still works.
    edit.toggleWeekday(3);
    EXPECT_EQ(edit.weekdays(), QList<int>{3});
    edit.toggleWeekday(6);
    EXPECT_EQ(edit.weekdays(), (QList<int>{3, 6}));
}

TEST(GoalPlanningValuesTest, AStoredLengthOutsideTheSliderIsKeptUntilTheSliderMoves)
{
    PlanningPreferencesEdit shortSession({1}, 10, false);
    // The position is clamped to the slider's range, but the stored 10 minutes stay as they are.
    // Only a move replaces them, here with the 45 minutes of position 2.
    EXPECT_EQ(shortSession.sliderPosition(), 0);
    EXPECT_EQ(shortSession.roundedMinutes(), 10);
    shortSession.moveSlider(2);
    EXPECT_EQ(shortSession.roundedMinutes(), 45);

    PlanningPreferencesEdit longSession({1}, 240, false);
    EXPECT_EQ(longSession.sliderPosition(), goal_planning::sliderSteps);
    EXPECT_EQ(longSession.roundedMinutes(), 240);
    // A position past the end is clamped to the last step, which stands for 180 minutes, so the
    // stored 240 is lost once the slider moves.
    longSession.moveSlider(99);
    EXPECT_EQ(longSession.roundedMinutes(), 180);
}

struct AmountCase {
    double amount;
    // Points to a string literal, which lives for the whole program, so the case can be copied
    // freely.
    const char16_t *expected;
};

class GoalPlanAmountTest : public ::testing::TestWithParam<AmountCase> {};

TEST_P(GoalPlanAmountTest, Writes)
{
    EXPECT_PERSIAN_EQ(goal_planning::amountText(GetParam().amount, u"km"_s), QString::fromUtf16(GetParam().expected));
}

// Amounts keep at most two decimals, so 2.125 becomes 2.13. The dash depends on the amount before
// rounding: 0.004 is above zero and is written as 0 km, while 0 and -1 give the dash.
INSTANTIATE_TEST_SUITE_P(Amounts, GoalPlanAmountTest,
                         ::testing::Values(AmountCase{3, u"۳ km"}, AmountCase{2.5, u"۲٫۵ km"},
                                           AmountCase{2.125, u"۲٫۱۳ km"}, AmountCase{0.004, u"۰ km"},
                                           AmountCase{0, u"—"}, AmountCase{-1, u"—"}));

TEST(GoalPlanningValuesTest, ForecastSubtitleCarriesTheMarginOnlyWithAnEstimate)
{
    GoalForecast forecast;
    forecast.confidence = GoalForecastConfidence::medium;
    EXPECT_PERSIAN_EQ(goal_planning::forecastSubtitle(forecast), u"اطمینان متوسط"_s);
    forecast.status = GoalForecastStatus::late;
    forecast.estimatedCompletionDate = DateTime::local(2025, 7, 4);
    // The sign picks the wording: -3 reads as 3 days after the deadline, 0 counts as before it,
    // and an empty margin means that the goal has no deadline.
    forecast.deadlineMarginDays = -3;
    forecast.sampleWeeks = 4;
    EXPECT_PERSIAN_EQ(goal_planning::forecastSubtitle(forecast),
                      u"اطمینان متوسط · ۳ روز پس از مهلت · بر پایه ۴ هفته اخیر"_s);
    forecast.deadlineMarginDays = 0;
    EXPECT_TRUE(goal_planning::forecastSubtitle(forecast).contains(u"۰ روز پیش از مهلت"_s));
    forecast.deadlineMarginDays.reset();
    EXPECT_TRUE(goal_planning::forecastSubtitle(forecast).contains(u"هدف مهلت مشخص ندارد"_s));

    GoalForecast noDeadline;
    noDeadline.status = GoalForecastStatus::noDeadline;
    // There is no estimated date here, so the value is the "no estimate" text.
    EXPECT_PERSIAN_EQ(goal_planning::forecastValue(noDeadline), u"بدون تخمین"_s);
}

TEST(GoalPlanningValuesTest, PlanSubtitlesAndTheFirstSevenChips)
{
    GoalSchedulePlan plan;
    plan.status = GoalSchedulePlanStatus::overdue;
    EXPECT_PERSIAN_EQ(goal_planning::weeklySubtitle(plan), u"مهلت هدف گذشته است"_s);
    plan.status = GoalSchedulePlanStatus::ready;
    plan.activeDaysRemaining = 9;
    EXPECT_PERSIAN_EQ(goal_planning::weeklySubtitle(plan), u"۹ روز فعال تا مهلت باقی مانده است"_s);
    // Fourteen allocations exceed the limit of seven chips; the 1.5 in each is written with
    // Persian digits and separator.
    for (int day = 1; day <= 14; ++day)
        plan.allocations.append({DateTime::local(2025, 6, day), 1.5});
    const QStringList chips = goal_planning::allocationChips(plan);
    ASSERT_EQ(chips.size(), 7);
    EXPECT_TRUE(chips.first().endsWith(u" · ۱٫۵"_s));

    GoalFields fields = testing::goalFields();
    fields.activeWeekdays = {1, 3, 5};
    fields.preferredSessionMinutes = 30;
    EXPECT_PERSIAN_EQ(goal_planning::dailySubtitle(Goal::create(fields)),
                      u"۳ روز فعال در هفته · جلسه پیشنهادی ۳۰ دقیقه"_s);
}

} // namespace
} // namespace vevuvi
