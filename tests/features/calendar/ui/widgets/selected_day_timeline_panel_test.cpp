/*
 * Checks how the day panel splits a day's items between a timeline of hours and a list of tiles
 * without an hour, and what its ticks, taps, chips and today button do. Tests hand a day, a
 * calendar, items and the present moment to setDay() and read the built widgets back. A second
 * group puts a goal store behind the panel and the day plan, and checks that items linked to a
 * goal carry its name.
 */
#include "features/calendar/ui/widgets/selected_day_timeline_panel.h"

#include "core/design_system/dialogs/wrapping_row.h"
#include "features/calendar/ui/widgets/calendar_timeline_parts.h"
#include "features/calendar/ui/widgets/program_day_plan.h"
#include "features/goals/presentation/goal_reference_cubit.h"
#include "features/goals/ui/widgets/goal_reference_label.h"
#include "features/goals/ui/widgets/goal_scope.h"
#include "features/goals/ui/widgets/goal_screen_widgets.h"
#include "support/event_pump.h"
#include "support/goal_doubles.h"
#include "support/persian_text.h"
#include "support/row_lines.h"
#include "support/widget_events.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

CalendarDayItem item(const QString &id, CalendarDayItemType type, const DateTime &start, bool allDay = false,
                     bool done = false)
{
    CalendarDayItem i;
    i.id = id;
    i.sourceId = id;
    i.title = u"Item "_s + id;
    i.type = type;
    i.start = start;
    i.end = allDay ? start.add(std::chrono::hours(24)) : start.add(std::chrono::minutes(30));
    i.isAllDay = allDay;
    i.isCompleted = done;
    return i;
}

const DateTime today = DateTime::local(2025, 6, 15);

TEST(SelectedDayTimelinePanelTest, Today_ShowsTheNowRuleBetweenEntriesAndNoTodayButton)
{
    SelectedDayTimelinePanel panel;
    panel.setDay(today, DateCalendarSystem::persian,
                 {item(u"a"_s, CalendarDayItemType::calendarEvent, DateTime::local(2025, 6, 15, 8)),
                  item(u"b"_s, CalendarDayItemType::task, DateTime::local(2025, 6, 15, 20))},
                 DateTime::local(2025, 6, 15, 12), {});
    EXPECT_EQ(panel.todayButton(), nullptr);
    // Two items give three rows, since the marker takes a row of its own: 08:00, the rule at
    // 12:00, then 20:00. The count text further down stays at two because it leaves the rule out.
    ASSERT_EQ(panel.timelineRows().size(), 3);
    EXPECT_EQ(panel.timelineRows().at(1), panel.marker());
    EXPECT_PERSIAN_EQ(panel.marker()->text(), u"اکنون ۱۲:۰۰"_s);
    auto *event = qobject_cast<CalendarTimelineEntry *>(panel.timelineRows().at(0));
    auto *task = qobject_cast<CalendarTimelineEntry *>(panel.timelineRows().at(2));
    ASSERT_TRUE(event && task);
    EXPECT_EQ(event->tickBox(), nullptr) << "only tasks and habits are ticked";
    EXPECT_NE(task->tickBox(), nullptr);
    EXPECT_TRUE(task->rail()->isLast());
    EXPECT_FALSE(event->rail()->isLast());
    EXPECT_PERSIAN_EQ(panel.timelineCountText(), u"۲"_s);
}

TEST(SelectedDayTimelinePanelTest, OtherDay_HasNoRule_OffersToday)
{
    SelectedDayTimelinePanel panel;
    bool wentToday = false;
    panel.setDay(today.add(std::chrono::hours(48)), DateCalendarSystem::gregorian,
                 {item(u"a"_s, CalendarDayItemType::calendarEvent, DateTime::local(2025, 6, 17, 8))},
                 DateTime::local(2025, 6, 15, 12), [&] { wentToday = true; });
    EXPECT_EQ(panel.marker(), nullptr);
    ASSERT_NE(panel.todayButton(), nullptr);
    panel.todayButton()->click();
    EXPECT_TRUE(wentToday);
}

TEST(SelectedDayTimelinePanelTest, AllDayEventAtTheTop_AllDayTaskUnscheduled_EmptyTexts)
{
    SelectedDayTimelinePanel panel;
    // Both items last the whole day, yet the event goes to the timeline and the task to the
    // unscheduled tiles. The present is five days later, so no marker is added and the event is
    // the single row.
    panel.setDay(today, DateCalendarSystem::persian,
                 {item(u"e"_s, CalendarDayItemType::calendarEvent, today, true),
                  item(u"t"_s, CalendarDayItemType::task, today, true)},
                 DateTime::local(2025, 6, 20), {});
    ASSERT_EQ(panel.timelineRows().size(), 1);
    auto *entry = qobject_cast<CalendarTimelineEntry *>(panel.timelineRows().front());
    ASSERT_NE(entry, nullptr);
    EXPECT_PERSIAN_EQ(entry->timeLabel()->text(), u"تمام روز"_s);
    EXPECT_EQ(entry->tickBox(), nullptr);
    ASSERT_EQ(panel.unscheduledTiles().size(), 1);
    EXPECT_TRUE(panel.emptyUnscheduledText().isEmpty());

    // A second call replaces the earlier content. The present falls on the shown day this time,
    // but with no entries on the timeline there is still no marker.
    panel.setDay(today, DateCalendarSystem::persian, {}, DateTime::local(2025, 6, 15, 12), {});
    EXPECT_PERSIAN_EQ(panel.emptyTimelineText(), u"برای این روز برنامه زماندار ثبت نشده است."_s);
    EXPECT_PERSIAN_EQ(panel.emptyUnscheduledText(), u"کار یا عادت بدون ساعت برای این روز وجود ندارد."_s);
    EXPECT_EQ(panel.marker(), nullptr);
}

TEST(SelectedDayTimelinePanelTest, DoneActivityIsStruckThrough_TicksAndTapsReachTheHost)
{
    SelectedDayTimelinePanel panel;
    QStringList toggled;
    QStringList opened;
    panel.setActions([&](const CalendarDayItem &i) { opened << i.id; },
                     [&](const CalendarDayItem &i) { toggled << i.id; });
    panel.setDay(today, DateCalendarSystem::persian,
                 {item(u"h"_s, CalendarDayItemType::habit, today, true),
                  item(u"run"_s, CalendarDayItemType::fitnessActivity, DateTime::local(2025, 6, 15, 7), false, true)},
                 DateTime::local(2025, 6, 15, 6), {});
    // At 06:00 the present comes before the run at 07:00, so row 0 is the marker and the run is
    // row 1. The habit has no hour and is not among the rows.
    auto *run = qobject_cast<CalendarTimelineEntry *>(panel.timelineRows().at(1));
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->titleLabel()->font().strikeOut());
    EXPECT_EQ(run->tickBox(), nullptr);
    panel.resize(500, 700);
    panel.show();
    QApplication::processEvents();
    panel.unscheduledTiles().front()->tickBox()->click();
    EXPECT_EQ(toggled, QStringList{u"h"_s});
    testing::clickWidget(run->card());
    EXPECT_EQ(opened, QStringList{u"run"_s});
    // A kind that is present gets one chip with its count; kinds with no items that day get none.
    EXPECT_EQ(panel.chipTexts(), (QStringList{u"۱ عادت"_s, u"۱ فعالیت"_s}));
}

// The day's summary chips read from the start edge, the right one in right-to-left, on every line
// they wrap to.
TEST(SelectedDayTimelinePanelTest, SummaryChipsReadFromTheRightEdgeOnEveryLine)
{
    SelectedDayTimelinePanel panel;
    panel.setLayoutDirection(Qt::RightToLeft);
    panel.setDay(today, DateCalendarSystem::persian,
                 {item(u"e"_s, CalendarDayItemType::calendarEvent, DateTime::local(2025, 6, 15, 8)),
                  item(u"t"_s, CalendarDayItemType::task, DateTime::local(2025, 6, 15, 9)),
                  item(u"h"_s, CalendarDayItemType::habit, today, true),
                  item(u"run"_s, CalendarDayItemType::fitnessActivity, DateTime::local(2025, 6, 15, 7))},
                 DateTime::local(2025, 6, 15, 6), {});
    panel.show();
    for (const int width : {220, 900}) {
        panel.resize(width, 700);
        testing::pumpTurns();
        const auto *row = panel.findChild<WrappingRow *>();
        ASSERT_NE(row, nullptr);
        const QList<int> gaps = testing::lineStartGaps(row);
        // Without this check an empty list would equal the empty expected list below, and the test
        // would pass with nothing measured.
        ASSERT_FALSE(gaps.isEmpty());
        // The expected list takes its length from the measured one, so the chips may wrap to one
        // line or several; three lines, for example, must read 0, 0, 0.
        EXPECT_EQ(gaps, QList<int>(gaps.size(), 0)) << width;
    }
}

// The goal screens' labels over one goal with a milestone.
class CalendarGoalLabelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto goals = std::make_shared<testing::MemoryGoalRepository>();
        goals->goals = {testing::sampleGoal(u"g1"_s, u"دویدن"_s, {{u"m1"_s, u"ده کیلومتر"_s}})};
        references = std::make_shared<GoalReferenceCubit>(goals);
        references->start();
        // The current label widgets are a static setting that outlives a single test, so
        // TearDown() takes them away again.
        GoalWidgets::setCurrent(std::make_shared<GoalScreenWidgets>([](const QString &) {}));
    }
    void TearDown() override
    {
        GoalWidgets::setCurrent(nullptr);
        references->close();
    }

    // The milestone and subtitle are set whatever the goal is. That lets a test pair a milestone
    // with an unknown goal, and prove that the subtitle gives way to the goal label.
    static CalendarDayItem ofGoal(CalendarDayItem item, std::optional<QString> goalId)
    {
        item.goalId = std::move(goalId);
        item.milestoneId = u"m1"_s;
        item.subtitle = u"زیرعنوان"_s;
        return item;
    }
    // Gives an empty string for a null pointer and for a widget of another type as well as for a
    // label with no text, so an emptiness check needs a separate check that the label exists.
    static QString labelText(QWidget *label)
    {
        auto *goal = qobject_cast<GoalReferenceLabel *>(label);
        return goal ? goal->text() : QString();
    }

    std::shared_ptr<GoalReferenceCubit> references;
};

TEST_F(CalendarGoalLabelsTest, TheTimelineNamesATasksGoal_TheUnscheduledTileToo)
{
    SelectedDayTimelinePanel panel;
    GoalScope::attach(&panel, references);
    panel.setDay(today, DateCalendarSystem::persian,
                 {ofGoal(item(u"t"_s, CalendarDayItemType::task, DateTime::local(2025, 6, 15, 9)), u"g1"_s),
                  ofGoal(item(u"h"_s, CalendarDayItemType::habit, today, true), u"g1"_s),
                  item(u"e"_s, CalendarDayItemType::calendarEvent, DateTime::local(2025, 6, 15, 10))},
                 DateTime::local(2025, 6, 15, 6), {});
    CalendarTimelineEntry *task = nullptr;
    CalendarTimelineEntry *event = nullptr;
    for (QWidget *row : panel.timelineRows()) {
        // The marker is also a row but not an entry, so the cast skips it. The conditional picks
        // which pointer to assign: id t is the task, the other entry the event.
        if (auto *entry = qobject_cast<CalendarTimelineEntry *>(row))
            (entry->item().id == u"t"_s ? task : event) = entry;
    }
    ASSERT_TRUE(task && event);
    ASSERT_NE(task->goalLabel(), nullptr);
    // The goal's name comes from the references, which may arrive after the label is built, so the
    // test keeps handling events until there is text. It reads goal title, then milestone title.
    EXPECT_TRUE(testing::pumpUntil([&] { return !labelText(task->goalLabel()).isEmpty(); }));
    EXPECT_PERSIAN_EQ(labelText(task->goalLabel()), u"هدف: دویدن · ده کیلومتر"_s);
    EXPECT_EQ(event->goalLabel(), nullptr) << "no goal, no label";
    ASSERT_EQ(panel.unscheduledTiles().size(), 1);
    EXPECT_PERSIAN_EQ(labelText(panel.unscheduledTiles().front()->goalLabel()), u"هدف: دویدن · ده کیلومتر"_s);
}

TEST_F(CalendarGoalLabelsTest, TheDayPlanShowsTheGoalInPlaceOfTheSubtitle_AnUnknownGoalShowsNothing)
{
    QWidget host;
    GoalScope::attach(&host, references);
    // The host owns the plan as its parent and carries the goal scope, which is attached before
    // the plan and its labels are built.
    auto *plan = new ProgramDayPlan(
        {ofGoal(item(u"t"_s, CalendarDayItemType::task, DateTime::local(2025, 6, 15, 9)), u"g1"_s),
         ofGoal(item(u"x"_s, CalendarDayItemType::task, DateTime::local(2025, 6, 15, 11)), u"gone"_s),
         ofGoal(item(u"h"_s, CalendarDayItemType::habit, today, true), u"g1"_s),
         item(u"n"_s, CalendarDayItemType::task, today, true)},
        {}, {}, &host);
    ASSERT_EQ(plan->surfaces().size(), 2);
    EXPECT_PERSIAN_EQ(labelText(plan->surfaces().at(0)->goalLabel()), u"هدف: دویدن · ده کیلومتر"_s);
    for (const QLabel *line : plan->surfaces().at(0)->findChildren<QLabel *>())
        EXPECT_NE(line->text(), u"زیرعنوان"_s) << "the label stands in place of the subtitle";
    // The label of an unknown goal exists but stays blank, and the milestone is not named without
    // its goal.
    ASSERT_NE(plan->surfaces().at(1)->goalLabel(), nullptr);
    EXPECT_TRUE(labelText(plan->surfaces().at(1)->goalLabel()).isEmpty());
    ASSERT_EQ(plan->noHourSubtitles().size(), 2);
    EXPECT_PERSIAN_EQ(labelText(plan->noHourSubtitles().at(0)), u"هدف: دویدن · ده کیلومتر"_s);
    // With neither goal nor subtitle, the second line falls back to the word for the item's kind,
    // here a task.
    auto *plain = qobject_cast<QLabel *>(plan->noHourSubtitles().at(1));
    ASSERT_NE(plain, nullptr);
    EXPECT_PERSIAN_EQ(plain->text(), u"کار"_s);
}

} // namespace
} // namespace vevuvi
