#include "features/calendar/ui/widgets/selected_day_timeline_panel.h"

#include "features/calendar/ui/widgets/calendar_timeline_parts.h"
#include "support/persian_text.h"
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
    EXPECT_EQ(panel.chipTexts(), (QStringList{u"۱ عادت"_s, u"۱ فعالیت"_s}));
}

} // namespace
} // namespace vevuvi
