/*
 * Checks the sheet that edits a goal's session length and weekdays, and the card that shows its
 * schedule plan and forecast. The sheet is tested both on its own, where save() leaves a draft in
 * result(), and inside an overlay, where the draft is what the awaited show() returns. The card is
 * built from a goal, a summary and a set of callbacks, and setContent() later replaces all of
 * these in the same widget.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/app_switch.h"
#include "features/goals/goal_test_support.h"
#include "features/goals/ui/details/goal_advanced_planning_card.h"
#include "features/goals/ui/details/goal_planning_sheet.h"
#include "features/tasks/ui/overlay_window.h"
#include "support/persian_text.h"

#include <QSlider>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::OverlayWindow;
using testing::Running;

// The default weekdays cover the whole week; tests that count active days or toggle one pass their
// own list.
Goal goalWith(int sessionMinutes, QList<int> weekdays = {1, 2, 3, 4, 5, 6, 7})
{
    GoalFields fields = testing::goalFields();
    fields.preferredSessionMinutes = sessionMinutes;
    fields.activeWeekdays = std::move(weekdays);
    return Goal::create(fields);
}

TEST(GoalPlanningSheetTest, AShortStoredSessionIsShownAsItIsAndSavedUnchanged)
{
    // 10 minutes matches no slider position, so the slider rests at 0 while the text and the saved
    // draft keep 10. Reading the value back from the slider on save would silently change a goal
    // that the user never edited.
    GoalPlanningPreferencesSheet sheet(goalWith(10, {2}));
    EXPECT_PERSIAN_EQ(sheet.sessionText(), u"مدت جلسه پیشنهادی: ۱۰ دقیقه"_s);
    EXPECT_EQ(sheet.slider()->value(), 0);
    // The only weekday stays.
    sheet.toggleWeekday(2);
    // Toggling the last selected day is ignored, so the selection cannot become empty this way.
    EXPECT_EQ(sheet.selectedWeekdays(), QList<int>{2});
    sheet.save();
    ASSERT_TRUE(sheet.result());
    EXPECT_EQ(*sheet.result(), (GoalPlanningPreferencesDraft{.activeWeekdays = {2}, .sessionMinutes = 10}));
}

TEST(GoalPlanningSheetTest, TheThirdStepIs45_ChipsInThePersianWeek)
{
    // Days are numbered 1 to 7 from Monday, and the Persian week begins on Saturday, hence 6 and 7
    // come before 1.
    EXPECT_EQ(GoalPlanningPreferencesSheet::chipOrder(), (QList<int>{6, 7, 1, 2, 3, 4, 5}));
    OverlayWindow window(700);
    std::optional<GoalPlanningPreferencesDraft> saved;
    bool ended = false;
    auto run = [&]() -> QCoro::Task<void> {
        QCoro::Task<std::optional<GoalPlanningPreferencesDraft>> shown =
            GoalPlanningPreferencesSheet::show(window.host, goalWith(60, {1, 3}));
        saved = co_await std::move(shown);
        ended = true;
    };
    Running<void> running(run());
    OverlayWindow::settle();
    auto *sheet = window.top() ? window.top()->findChild<GoalPlanningPreferencesSheet *>() : nullptr;
    ASSERT_NE(sheet, nullptr);
    // The slider holds a position, not minutes: 60 minutes is position 3, and moving to position 2
    // gives 45.
    EXPECT_EQ(sheet->slider()->value(), 3);
    sheet->slider()->setValue(2);
    EXPECT_PERSIAN_EQ(sheet->sessionText(), u"مدت جلسه پیشنهادی: ۴۵ دقیقه"_s);
    sheet->toggleWeekday(6);
    // The switch starts off, so one click is what makes autoRedistribute true in the draft below.
    sheet->redistributeSwitch()->click();
    sheet->saveButton()->click();
    OverlayWindow::settle();
    ASSERT_TRUE(ended);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, (GoalPlanningPreferencesDraft{
                          .activeWeekdays = {1, 3, 6}, .sessionMinutes = 45, .autoRedistribute = true}));
}

// The remaining amount and both quotas are all 12.5: once the deadline has passed, the whole rest
// is due in the week and on the day alike. No allocations are added, so a card built from this has
// no chips.
GoalAdvancedSummary overdueSummary()
{
    GoalAdvancedSummary summary;
    summary.forecast.status = GoalForecastStatus::late;
    summary.forecast.confidence = GoalForecastConfidence::low;
    summary.schedulePlan.status = GoalSchedulePlanStatus::overdue;
    summary.schedulePlan.measureLabel = u"km"_s;
    summary.schedulePlan.remainingAmount = 12.5;
    summary.schedulePlan.weeklyQuota = 12.5;
    summary.schedulePlan.dailyQuota = 12.5;
    return summary;
}

TEST(GoalAdvancedPlanningCardTest, AnOverduePlanShowsTheWholeRestAndNoRedistribution)
{
    int edits = 0;
    GoalAdvancedPlanningCard card(goalWith(30, {1, 2, 3}), overdueSummary(), false,
                                  {.onEditPlanning = [&edits] { ++edits; }});
    EXPECT_EQ(card.weeklyValue(), u"۱۲٫۵ km"_s);
    EXPECT_EQ(card.dailyValue(), u"۱۲٫۵ km"_s);
    EXPECT_PERSIAN_EQ(card.weeklySubtitle(), u"مهلت هدف گذشته است"_s);
    // The day count comes from the goal's three weekdays and the minutes from its preferred
    // session, not from the summary.
    EXPECT_PERSIAN_EQ(card.dailySubtitle(), u"۳ روز فعال در هفته · جلسه پیشنهادی ۳۰ دقیقه"_s);
    EXPECT_PERSIAN_EQ(card.forecastSubtitle(), u"اطمینان کم"_s);
    EXPECT_FALSE(card.redistributeButton()->isEnabled());
    EXPECT_TRUE(card.allocationChips().isEmpty());
    card.editButton()->click();
    EXPECT_EQ(edits, 1);
}

TEST(GoalAdvancedPlanningCardTest, SevenOfFourteenChips_BusyDisablesBoth)
{
    GoalAdvancedSummary summary = overdueSummary();
    // Replaces the overdue status, which lets the redistribute button be clicked further down.
    summary.schedulePlan.status = GoalSchedulePlanStatus::ready;
    // Fourteen allocations, 1 to 14 June, go in; the card caps its chips at seven.
    for (int day = 1; day <= 14; ++day)
        summary.schedulePlan.allocations.append({DateTime::local(2025, 6, day), 2});
    int redistributions = 0;
    GoalAdvancedPlanningOptions options{.onEditPlanning = [] {}, .onRedistribute = [&] { ++redistributions; }};
    GoalAdvancedPlanningCard card(goalWith(30), summary, false, options);
    EXPECT_EQ(card.allocationChips().size(), 7);
    card.redistributeButton()->click();
    EXPECT_EQ(redistributions, 1);

    // The same card is updated with the busy flag set. Both buttons become disabled, and the
    // redistribute button also shows that it is loading.
    card.setContent(goalWith(30), summary, true, options);
    EXPECT_FALSE(card.editButton()->isEnabled());
    EXPECT_FALSE(card.redistributeButton()->isEnabled());
    EXPECT_TRUE(card.redistributeButton()->isLoading());
}

} // namespace
} // namespace vevuvi
