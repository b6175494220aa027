/*
 * Checks how a milestone form limits and edits its optional date. A table of cases drives the pure
 * range calculation, and a second test walks the real form through its row, the calendar sheet and
 * the clear button. Both parts rest on the same fixed now, which the form receives through a fake
 * clock before its picker is opened.
 */
#include "features/goals/ui/widgets/goal_create_milestone_form.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/typography/app_text.h"
#include "features/tasks/ui/overlay_window.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using goal_milestone::GoalCreateMilestoneForm;
using goal_milestone::GoalMilestoneDateRange;
using testing::OverlayWindow;
using testing::Running;

const DateTime now = DateTime::local(2025, 6, 15, 10);
// The same day as now with the time dropped; the ranges work in whole days, so expected values are
// midnights.
const DateTime today = DateTime::local(2025, 6, 15);

struct RangeCase {
    const char *name;
    std::optional<DateTime> chosen;
    std::optional<DateTime> target;
    // Expected values in the order initial day, first day, last day.
    GoalMilestoneDateRange range;
};

class MilestoneFormDateRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(MilestoneFormDateRange, FromTodayToTheTargetOrAHundredYears)
{
    const RangeCase &c = GetParam();
    EXPECT_EQ(GoalMilestoneDateRange::of(now, c.chosen, c.target), c.range);
}

const DateTime farLast = DateTime::local(2125, 5, 22); // 36,500 days after 2025-06-15

// With nothing set, the picker starts 30 days ahead: 15 June gives 15 July. A nearer target caps
// that, so 1 July 18:00 gives 1 July at midnight as both initial and last day. A target already
// passed no longer limits the end, but the initial day is then today. A chosen day is clamped into
// the range: 1 September against a target of 1 August becomes 1 August.
INSTANTIATE_TEST_SUITE_P(
    Cases, MilestoneFormDateRange,
    ::testing::Values(
        RangeCase{"NothingSet", std::nullopt, std::nullopt, {DateTime::local(2025, 7, 15), today, farLast}},
        RangeCase{"TargetAhead",
                  std::nullopt,
                  DateTime::local(2025, 7, 1, 18),
                  {DateTime::local(2025, 7, 1), today, DateTime::local(2025, 7, 1)}},
        RangeCase{"TargetToday", std::nullopt, today, {today, today, today}},
        RangeCase{"TargetPassed", std::nullopt, DateTime::local(2025, 6, 1), {today, today, farLast}},
        RangeCase{"ChosenBeforeToday", DateTime::local(2025, 5, 1), std::nullopt, {today, today, farLast}},
        RangeCase{"ChosenAfterTheTarget",
                  DateTime::local(2025, 9, 1),
                  DateTime::local(2025, 8, 1),
                  {DateTime::local(2025, 8, 1), today, DateTime::local(2025, 8, 1)}}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

TEST(MilestoneFormDates, TheRowOpensThePicker_APickedDaySticks_CancelKeepsIt_ClearRemovesIt)
{
    OverlayWindow window(800);
    auto clock = std::make_shared<testing::FakeClockService>(now);
    auto *form = new GoalCreateMilestoneForm(DateTime::local(2025, 7, 1), [](goal_milestone::GoalMilestoneDraft) {});
    // The clock has to be in place before the row is clicked, since the first selectable day comes
    // from it.
    form->setClock(clock);
    window.setContent(form);
    EXPECT_PERSIAN_EQ(form->dateText()->text(), u"بدون تاریخ مشخص"_s);
    ASSERT_NE(qobject_cast<QAbstractButton *>(form->dateRow()), nullptr);
    qobject_cast<QAbstractButton *>(form->dateRow())->click();
    OverlayWindow::settle();
    ASSERT_NE(window.top(), nullptr);
    auto *picker = window.top()->findChild<AppCalendarPickerSheet *>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->firstDate(), QDate(2025, 6, 15));
    EXPECT_EQ(picker->lastDate(), QDate(2025, 7, 1));
    // No date is chosen yet, so the default of 15 July is cut back to the target, 1 July.
    EXPECT_EQ(picker->selectedDate(), QDate(2025, 7, 1));
    // Selecting a day only marks it in the sheet; the form takes it over once the confirm button
    // is clicked.
    picker->selectDay(QDate(2025, 6, 20));
    picker->findChild<AppButton *>(u"calendarConfirm"_s)->click();
    OverlayWindow::settle();
    EXPECT_EQ(form->date(), DateTime::local(2025, 6, 20));
    EXPECT_FALSE(form->clearDateButton()->isHidden());

    // Started directly and not through the row, so that the test holds the coroutine and can wait
    // until the cancelled pick has really ended before it checks the date.
    Running<void> cancelled(form->pickDate());
    OverlayWindow::settle();
    ASSERT_NE(window.top(), nullptr);
    window.top()->findChild<AppButton *>(u"calendarCancel"_s)->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return cancelled.done(); }));
    EXPECT_EQ(form->date(), DateTime::local(2025, 6, 20));

    form->clearDateButton()->click();
    EXPECT_FALSE(form->date().has_value());
    EXPECT_TRUE(form->clearDateButton()->isHidden());
}

} // namespace
} // namespace vevuvi
