/*
 * Checks the calendar's schedule page from its parts up: the plan of one day, the pool of tasks
 * without a time, and the view that arranges them by width. Small builders make items, tasks and
 * Persian dates, and a fixture supplies the view's inputs with a fixed present moment, so results
 * do not depend on the clock. Clicks go through the widgets' own buttons and boxes, and what
 * reaches the host callbacks is collected in lists and compared.
 */
#include "features/calendar/ui/widgets/program_schedule_view.h"

#include "core/datetime/persian_date_converter.h"
#include "features/calendar/ui/widgets/month_calendar.h"
#include "features/calendar/ui/widgets/program_day_plan.h"
#include "support/persian_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

DateTime jalali(int y, int m, int d)
{
    return PersianDateConverter::toGregorian(PersianDate(y, m, d));
}

// The id doubles as source id and title, so a test can follow an item by one short string. Timed
// items last 30 minutes and all-day ones 24 hours from start.
CalendarDayItem item(const QString &id, CalendarDayItemType type, const DateTime &start, bool allDay = false)
{
    CalendarDayItem i;
    i.id = id;
    i.sourceId = id;
    i.title = id;
    i.type = type;
    i.start = start;
    i.end = allDay ? start.add(std::chrono::hours(24)) : start.add(std::chrono::minutes(30));
    i.isAllDay = allDay;
    return i;
}

Task poolTask(int n, const QString &description = {})
{
    return Task(TaskFields{.id = u"t%1"_s.arg(n),
                           .title = u"Task %1"_s.arg(n),
                           .description = description,
                           .createdAt = DateTime::local(2025, 1, 1),
                           .updatedAt = DateTime::local(2025, 1, 1)});
}

TEST(ProgramDayPlanTest, OnlyAnAllDayHabit_ShowsOnlyTheNoHourSection)
{
    ProgramDayPlan plan({item(u"h"_s, CalendarDayItemType::habit, DateTime::local(2025, 6, 15), true)}, {}, {});
    ASSERT_EQ(plan.sectionTexts().size(), 1);
    EXPECT_PERSIAN_EQ(plan.sectionTexts().front(), u"بدون ساعت ۱"_s);
    EXPECT_EQ(plan.noHourTicks().size(), 1);
}

TEST(ProgramDayPlanTest, TimedTaskIsTheLastRow_DoneTaskTicksBackThroughTheHost)
{
    CalendarDayItem done = item(u"t"_s, CalendarDayItemType::task, DateTime::local(2025, 6, 15, 9));
    done.isCompleted = true;
    QStringList toggled;
    ProgramDayPlan plan({done, item(u"e"_s, CalendarDayItemType::calendarEvent, DateTime::local(2025, 6, 15), true)},
                        {}, [&](const CalendarDayItem &i) { toggled << i.id; });
    // Two items go in but one rail and one surface come out, because the all-day event stays out
    // of the timed rows.
    ASSERT_EQ(plan.rails().size(), 1);
    EXPECT_TRUE(plan.rails().front()->isLast());
    ASSERT_EQ(plan.surfaces().size(), 1);
    QCheckBox *box = plan.surfaces().front()->tickBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(plan.surfaces().front()->titleLabel()->font().strikeOut());
    box->click();
    EXPECT_EQ(toggled, QStringList{u"t"_s});
    EXPECT_EQ(plan.sectionTexts().size(), 2) << "the all-day event has its own section";
}

TEST(ProgramPlanningPoolTest, CompactShowsFive_RoomyShowsAll)
{
    QList<Task> tasks;
    for (int i = 0; i < 6; ++i)
        tasks << poolTask(i, i == 0 ? u"   "_s : QString());
    ProgramPlanningPool compact(tasks, false, {});
    EXPECT_EQ(compact.rows().size(), 5);
    // The count covers the six tasks given, not the five rows shown; the label below names the
    // remaining 6 - 5 = 1.
    EXPECT_PERSIAN_EQ(compact.countLabel()->text(), u"۶ کار"_s);
    ASSERT_NE(compact.moreLabel(), nullptr);
    EXPECT_PERSIAN_EQ(compact.moreLabel()->text(), u"۱ کار دیگر در نمای کارها"_s);
    ProgramPlanningPool roomy(tasks, true, {});
    EXPECT_EQ(roomy.rows().size(), 6);
    EXPECT_EQ(roomy.moreLabel(), nullptr);
    ProgramPlanningPool empty({}, true, {});
    ASSERT_NE(empty.emptyLabel(), nullptr);
    EXPECT_PERSIAN_EQ(empty.emptyLabel()->text(), u"کاری بدون زمان نیست."_s);
}

class ProgramScheduleViewTest : public ::testing::Test {
protected:
    ProgramScheduleInputs inputs(const DateTime &day)
    {
        ProgramScheduleInputs in;
        in.selectedDate = day;
        in.now = DateTime::local(2025, 6, 15, 10);
        in.items = {item(u"t"_s, CalendarDayItemType::task, DateTime::local(2025, 6, 15, 9))};
        // The callback holds the fixture's address. Views are locals of the test bodies, so they
        // are gone before the fixture and its list are destroyed.
        in.onDateSelected = [this](const DateTime &d) { selected << d; };
        return in;
    }
    QList<DateTime> selected;
};

TEST_F(ProgramScheduleViewTest, Widths_640IsMedium_1080IsWide)
{
    // A threshold is the first width of the larger layout: 639 is still narrow while 640 is
    // medium, and 1079 is still medium while 1080 is wide.
    EXPECT_EQ(ProgramScheduleView::layoutFor(639), ProgramScheduleView::Layout::narrow);
    EXPECT_EQ(ProgramScheduleView::layoutFor(640), ProgramScheduleView::Layout::medium);
    EXPECT_EQ(ProgramScheduleView::layoutFor(1079), ProgramScheduleView::Layout::medium);
    EXPECT_EQ(ProgramScheduleView::layoutFor(1080), ProgramScheduleView::Layout::wide);

    ProgramScheduleView view;
    view.resize(1080, 900);
    view.setInputs(inputs(DateTime::local(2025, 6, 15)));
    EXPECT_EQ(view.currentLayout(), ProgramScheduleView::Layout::wide);
    EXPECT_NE(view.grid(), nullptr);
    EXPECT_NE(view.pool(), nullptr) << "the pool stays in wide layouts even when empty";
    EXPECT_NE(view.previousMonthButton(), nullptr);
    EXPECT_TRUE(view.weekStrip().isEmpty());

    // Qt holds back the resize event of a hidden widget until it is shown, so the view has to be
    // visible for the new width to reach it here.
    view.show();
    view.resize(639, 900);
    QApplication::processEvents();
    EXPECT_EQ(view.currentLayout(), ProgramScheduleView::Layout::narrow);
    EXPECT_EQ(view.pool(), nullptr);
    EXPECT_EQ(view.grid(), nullptr);
    EXPECT_EQ(view.previousMonthButton(), nullptr);
    ASSERT_EQ(view.weekStrip().size(), 7);
    // Index 1 being a Sunday means the strip's week starts on Saturday, the 14th.
    EXPECT_TRUE(view.weekStrip().at(1)->isSelectedDay()) << "Sunday the 15th";
    EXPECT_EQ(view.weekStrip().at(1)->dots().size(), 1);
}

TEST_F(ProgramScheduleViewTest, TodayButton_OnlyWhenAnotherDayIsSelected_AndMonthsClamp)
{
    ProgramScheduleView view;
    view.resize(800, 900);
    // The selected time is 23:59 and the present is 10:00, so today is recognised by date and not
    // by equal times.
    view.setInputs(inputs(DateTime::local(2025, 6, 15, 23, 59)));
    EXPECT_EQ(view.todayButton(), nullptr);
    // Month 6 of the Persian calendar has 31 days and month 7 has 30, so going one month on from
    // 6/31 has to land on 7/30.
    view.setInputs(inputs(jalali(1403, 6, 31)));
    ASSERT_NE(view.todayButton(), nullptr);
    view.nextMonthButton()->click();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front(), jalali(1403, 7, 30));
    // The button reports the present moment with its hour, 10:00, not midnight. It is still there
    // because the test does not feed the month change back into the view.
    view.todayButton()->click();
    EXPECT_EQ(selected.back(), DateTime::local(2025, 6, 15, 10));
}

TEST_F(ProgramScheduleViewTest, Filter_KeepsOneSource_BadgeCountsHidden_ShowAllNeedsApply)
{
    ProgramScheduleView view;
    view.resize(800, 900);
    view.setInputs(inputs(DateTime::local(2025, 6, 15)));
    // The surface edits this shared copy, while the view's own set stays as it is until
    // setShownSources() is called. That split lets a choice wait for the apply step.
    auto working = std::make_shared<QSet<ProgramScheduleSource>>(view.shownSources());
    std::unique_ptr<QWidget> surface(view.buildFilterSurface(working));
    for (int i = 1; i < programScheduleSourceCount; ++i)
        surface->findChild<QCheckBox *>(u"source%1"_s.arg(i))->click();
    auto *last = surface->findChild<QCheckBox *>(u"source0"_s);
    last->click();
    EXPECT_TRUE(last->isChecked()) << "the last source stays";
    EXPECT_EQ(*working, QSet<ProgramScheduleSource>{ProgramScheduleSource::tasks});
    view.setShownSources(*working);
    // The badge counts hidden sources: with one of five shown, 5 - 1 = 4.
    EXPECT_EQ(view.filterBadge(), u"۴"_s);
    EXPECT_EQ(view.filterButton()->text(), u"۴"_s);

    surface->findChild<QPushButton *>(u"showAll"_s)->click();
    EXPECT_EQ(working->size(), programScheduleSourceCount);
    EXPECT_EQ(view.shownSources().size(), 1) << "nothing applied yet";
    view.setShownSources(allProgramScheduleSources());
    EXPECT_TRUE(view.filterBadge().isEmpty());
}

} // namespace
} // namespace vevuvi
