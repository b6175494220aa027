/*
 * Builds the day's schedule section on held machine states and checks what it shows, what it sends
 * back and where its taps lead. A test puts tasks, habits and events into the harness, calls
 * make() for a narrow or wide section, then reads its entries, tiles and rows. Clicks come back
 * through three lists of sent events, the list of opened targets and the list of feedback
 * messages. Sending an event changes no held state, so a test that wants the machine's answer must
 * set the new state itself. The last test works on a completion node alone, with motion turned on
 * and time moved by hand.
 */
#include "features/dashboard/ui/today_schedule_section.h"

#include "core/events/education_data_changed_event.h"
#include "core/events/event_bus.h"
#include "features/dashboard/ui/today_schedule_layouts.h"
#include "features/dashboard/ui/today_section_harness.h"
#include "features/education/domain/education_study_session.h"
#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/persian_text.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>

#include <chrono>

using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::todayAt;
using testing::todayCompletion;
using testing::todayEvent;
using testing::todayHabit;
using testing::todayTask;

// Picks the events of one type out of a list of variants, in the order they were sent. V must be a
// std::variant that can hold E; an event of another type is passed over, so the size of the result
// counts E alone.
template <typename E, typename V>
QList<E> sentOf(const QList<V> &sent)
{
    QList<E> result;
    for (const V &event : sent) {
        if (const E *typed = std::get_if<E>(&event))
            result << *typed;
    }
    return result;
}

class TodayScheduleSectionTest : public testing::TodaySectionTest {
protected:
    // Builds and shows a section over the fixture's machines. States set before the call are what
    // the first build sees; states set later reach the section as changes. The callbacks hold the
    // fixture by pointer, so the section must go before the fixture does, which a local in the
    // test body ensures.
    std::unique_ptr<TodayScheduleSection> make(bool wide, int width = 900)
    {
        TodayScheduleMachines m;
        m.calendar = calendar;
        m.sendCalendar = [this](CalendarPresentationEvent e) { calendarSent << e; };
        m.tasks = holder;
        m.sendTask = [this](TaskEvent e) { taskSent << e; };
        m.habits = habits;
        m.sendHabit = [this](HabitEvent e) { habitSent << e; };
        m.clock = clock;
        // Only the width flag and the callbacks are written here. Whatever else a test put into
        // inputs beforehand, such as the education setup and the event bus, goes to the section
        // unchanged.
        inputs.wide = wide;
        // The callbacks share one list and mark their target with a prefix, so a single comparison
        // checks both where each tap led and the order of the taps.
        inputs.openTask = [this](const QString &id) { opened << u"task:"_s + id; };
        inputs.openHabit = [this](const QString &id) { opened << u"habit:"_s + id; };
        inputs.openSchedule = [this] { opened << u"schedule"_s; };
        inputs.openEducation = [this] { opened << u"education"_s; };
        inputs.openFocusSetup = [this] { opened << u"focus"_s; };
        inputs.startFocus = [this](const QString &id) { opened << u"focus:"_s + id; };
        auto section = std::make_unique<TodayScheduleSection>(inputs, m);
        section->resize(width, 900);
        section->show();
        // Handles the events that show() and resize() left waiting, so that geometry and children
        // can be read as soon as make() returns.
        QApplication::processEvents();
        return section;
    }

    // Half-hour events, one an hour from 11:00, all after the harness clock of 10:00: a count of 5
    // gives 11:00 to 15:00. A count above 13 would ask for hour 24 or later.
    QList<CalendarEvent> hourlyEvents(int count)
    {
        QList<CalendarEvent> events;
        for (int i = 0; i < count; ++i)
            events << todayEvent(u"e%1"_s.arg(i), todayAt(11 + i), todayAt(11 + i, 30));
        return events;
    }

    TodayScheduleInputs inputs;
    QStringList opened;
};

// Building the section is enough to start the machines: one start event each, with the habit and
// calendar starts naming the clock's day.
TEST_F(TodayScheduleSectionTest, Start_AsksEveryMachineForTheDay)
{
    const auto section = make(false);
    EXPECT_EQ(section->selectedDate(), todayAt());
    EXPECT_EQ(sentOf<TaskStarted>(taskSent).size(), 1);
    ASSERT_EQ(sentOf<HabitStarted>(habitSent).size(), 1);
    EXPECT_EQ(sentOf<HabitStarted>(habitSent)[0].date, todayAt());
    ASSERT_EQ(sentOf<CalendarStarted>(calendarSent).size(), 1);
    EXPECT_EQ(sentOf<CalendarStarted>(calendarSent)[0].date, todayAt());
    // The holder reads every task: no search of the tasks tab reaches it.
    ASSERT_EQ(repository->filters.size(), 1);
    EXPECT_TRUE(repository->filters[0].query.isEmpty());
}

TEST_F(TodayScheduleSectionTest, Timeline_ShowsPersianClocksAllDayAndTheMarkerBeforeTheNextItem)
{
    // At 10:00 the first event is over and the second still to come, which leaves exactly one
    // place for the marker. The all-day event runs to the start of 16 June and is expected after
    // the timed ones.
    setEvents({todayEvent(u"past"_s, todayAt(8), todayAt(9)), todayEvent(u"soon"_s, todayAt(11), todayAt(12)),
               todayEvent(u"all"_s, todayAt(), DateTime::local(2025, 6, 16), true)});
    const auto section = make(true, 1000);
    const QList<TodayTimelineEntry *> entries = section->timelineEntries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0]->timeLabel()->text(), u"۰۸:۰۰"_s);
    EXPECT_EQ(entries[1]->timeLabel()->text(), u"۱۱:۰۰"_s);
    EXPECT_PERSIAN_EQ(entries[2]->timeLabel()->text(), u"تمام روز"_s);
    EXPECT_TRUE(entries[2]->isLast());
    // A calendar event has nothing to complete, so its entry carries no node; the task and habit
    // tests below expect one.
    EXPECT_FALSE(entries[0]->node());
    ASSERT_TRUE(section->currentTimeMarker());
    EXPECT_PERSIAN_EQ(section->currentTimeMarker()->text(), u"اکنون ۱۰:۰۰"_s);
    // The marker stands between the past entry and the next one.
    const QWidget *parent = entries[0]->parentWidget();
    // Direct children come back in child order, so this checks the order of the widgets under
    // their parent and not their positions on screen. A marker under another parent would give
    // index -1 and fail the first comparison.
    const QList<QWidget *> order = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    EXPECT_LT(order.indexOf(entries[0]), order.indexOf(section->currentTimeMarker()));
    EXPECT_LT(order.indexOf(section->currentTimeMarker()), order.indexOf(entries[1]));
}

// How many items the workspace lists and whether it links to the whole schedule.
struct WorkspaceCase {
    // Events put into the calendar, one timeline entry for each if there were no limit.
    int items;
    int entries;
    // The link's expected text, or null where no link may appear. A plain pointer keeps the case a
    // simple aggregate; the test turns it into a QString.
    const char16_t *button;
};

class TodayWorkspaceEntriesTest : public TodayScheduleSectionTest,
                                  public ::testing::WithParamInterface<WorkspaceCase> {};

TEST_P(TodayWorkspaceEntriesTest, Items_ShowAtMostSixAndTheLink)
{
    setEvents(hourlyEvents(GetParam().items));
    const auto section = make(true, 1000);
    EXPECT_EQ(section->timelineEntries().size(), GetParam().entries);
    // The case without a link ends here, since the lines below use the button.
    if (!GetParam().button) {
        EXPECT_FALSE(section->openAllButton());
        return;
    }
    ASSERT_TRUE(section->openAllButton());
    EXPECT_PERSIAN_EQ(section->openAllButton()->text(), QString::fromUtf16(GetParam().button));
    section->openAllButton()->click();
    EXPECT_EQ(opened, QStringList{u"schedule"_s});
}

// The two sides of the limit: six items fit and need no link, the seventh is left out and brings
// it. The link names the total, seven, not the one item that is hidden.
INSTANTIATE_TEST_SUITE_P(Cases, TodayWorkspaceEntriesTest,
                         ::testing::Values(WorkspaceCase{6, 6, nullptr},
                                           WorkspaceCase{7, 6, u"مشاهده همه ۷ مورد در برنامه"}));

// The narrow form stops at three entries, and although two of the five events are left out it
// offers no link to the schedule.
TEST_F(TodayScheduleSectionTest, Compact_ShowsThreeEntriesAndNoUnscheduledPanel)
{
    setEvents(hourlyEvents(5));
    // A task without a time belongs in the unscheduled panel, so the missing panel below is due to
    // the narrow form and not to a lack of tasks.
    setTasks({todayTask({.id = u"undated"_s})});
    const auto section = make(false);
    EXPECT_EQ(section->timelineEntries().size(), 3);
    EXPECT_FALSE(section->unscheduledPanel());
    EXPECT_FALSE(section->openAllButton());
    EXPECT_TRUE(section->nowAndNextCard());
}

TEST_F(TodayScheduleSectionTest, NoItems_EmptyCardsAndFreeTime)
{
    // No state is set first, so the section is built on default machine states and must cope with
    // them.
    const auto section = make(true, 1000);
    EXPECT_TRUE(section->timelineEntries().isEmpty());
    EXPECT_FALSE(section->currentTimeMarker());
    TodayNowAndNextCard *card = section->nowAndNextCard();
    ASSERT_TRUE(card);
    EXPECT_PERSIAN_EQ(card->nowRow()->titleLabel()->text(), u"زمان آزاد"_s);
    ASSERT_TRUE(card->nowRow()->actionButton());
    EXPECT_PERSIAN_EQ(card->nowRow()->actionButton()->text(), u"شروع تمرکز"_s);
    card->nowRow()->actionButton()->click();
    // Free time starts focus through openFocusSetup, which takes no task; the running task in the
    // next test goes through startFocus with its id instead.
    EXPECT_EQ(opened, QStringList{u"focus"_s});
    EXPECT_PERSIAN_EQ(card->nextRow()->titleLabel()->text(), u"برنامه دیگری ثبت نشده"_s);
    QStringList texts;
    // The search goes through the whole tree, so the two empty texts are found wherever the panels
    // place them.
    for (QLabel *label : section->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_THAT(texts, ::testing::Contains(testing::PersianTextEq(
                           u"برای این روز برنامه زمان‌دار ثبت نشده است."_s)));
    EXPECT_THAT(texts, ::testing::Contains(
                           testing::PersianTextEq(u"همه کارها زمان‌بندی شده‌اند."_s)));
}

TEST_F(TodayScheduleSectionTest, NowAndNext_RunningTaskOffersFocus_NextShowsItsRange)
{
    // The first task gives no estimate and its row ends at 10:15, thirty minutes after 09:45, so
    // 10:00 falls inside it and it counts as current. The second has an estimate: 11:00 plus 20
    // minutes gives 11:20.
    setTasks({todayTask({.id = u"run"_s, .scheduledAt = todayAt(9, 45)}),
              todayTask({.id = u"next"_s, .scheduledAt = todayAt(11), .estimate = Duration(20min)})});
    const auto section = make(false);
    TodayNowAndNextCard *card = section->nowAndNextCard();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->nowKind(), TodayNowRowKind::current);
    // The escapes U+2066 and U+2069 open and close a left-to-right isolate around each clock,
    // which keeps its digits in reading order inside the right-to-left line.
    EXPECT_PERSIAN_EQ(
        card->nowRow()->subtitleLabel()->text(),
        u"\u2066۰۹:۴۵\u2069 تا \u2066۱۰:۱۵\u2069 • کار • کار برنامه‌ریزی‌شده"_s);
    ASSERT_TRUE(card->nowRow()->actionButton());
    card->nowRow()->actionButton()->click();
    EXPECT_PERSIAN_EQ(
        card->nextRow()->subtitleLabel()->text(),
        u"\u2066۱۱:۰۰\u2069 تا \u2066۱۱:۲۰\u2069 • کار • کار برنامه‌ریزی‌شده"_s);
    card->nextRow()->tap();
    // The action on the current row starts focus on that very task, while a tap on the next row
    // opens the task itself.
    EXPECT_EQ(opened, (QStringList{u"focus:run"_s, u"task:next"_s}));
}

TEST_F(TodayScheduleSectionTest, NowAndNext_ATaskBegunReadsInProgress_AHabitDoneTodayIsNotSuggested)
{
    // Gathers the text of each label in the row, so the check for the status does not depend on
    // which label carries it.
    const auto rowTexts = [](const TodayNowAndNextCard *card) {
        QStringList texts;
        for (const QLabel *label : card->nowRow()->findChildren<QLabel *>())
            texts << label->text();
        return texts;
    };
    // The task is in progress but has no time, so the row's kind is task and not current, which
    // the timed task above had.
    setTasks({todayTask({.id = u"begun"_s, .status = TaskStatus::inProgress})});
    auto section = make(false);
    ASSERT_TRUE(section->nowAndNextCard());
    EXPECT_EQ(section->nowAndNextCard()->nowKind(), TodayNowRowKind::task);
    EXPECT_THAT(rowTexts(section->nowAndNextCard()), ::testing::Contains(testing::PersianTextEq(u"در حال انجام"_s)));

    setTasks({});
    // The finished habit stands first in the list, so a row that simply took the first habit would
    // show the wrong title.
    setHabits({todayHabit(u"done"_s), todayHabit(u"open"_s)}, {todayCompletion(u"done"_s, 1)});
    // The new section is built before the assignment destroys the old one, so for a moment both
    // follow the same machines.
    section = make(false);
    ASSERT_TRUE(section->nowAndNextCard());
    EXPECT_EQ(section->nowAndNextCard()->nowKind(), TodayNowRowKind::habit);
    EXPECT_PERSIAN_EQ(section->nowAndNextCard()->nowRow()->titleLabel()->text(), todayHabit(u"open"_s).title());

    // With the one habit done and no tasks left, nothing remains to suggest and the row falls back
    // to free time.
    setHabits({todayHabit(u"done"_s)}, {todayCompletion(u"done"_s, 1)});
    section = make(false);
    ASSERT_TRUE(section->nowAndNextCard());
    EXPECT_EQ(section->nowAndNextCard()->nowKind(), TodayNowRowKind::freeTime);
}

// The collapsed panel has six places and fills them with tasks first: 4 tasks leave 2 places for
// the 5 habits. The panel's count and the button still speak of all 9.
TEST_F(TodayScheduleSectionTest, Unscheduled_FourTasksFiveHabits_CollapsedShowsSixAndTheButtonFlips)
{
    QList<Task> tasks;
    for (int i = 0; i < 4; ++i)
        tasks << todayTask({.id = u"t%1"_s.arg(i)});
    QList<Habit> habitList;
    for (int i = 0; i < 5; ++i)
        habitList << todayHabit(u"h%1"_s.arg(i));
    setTasks(tasks);
    setHabits(habitList);
    const auto section = make(true, 1000);
    EXPECT_EQ(section->unscheduledPanel()->count(), 9);
    EXPECT_EQ(section->unscheduledTaskTiles().size(), 4);
    EXPECT_EQ(section->unscheduledHabitTiles().size(), 2);
    ASSERT_TRUE(section->unscheduledToggle());
    EXPECT_PERSIAN_EQ(section->unscheduledToggle()->text(), u"نمایش همه ۹ مورد"_s);
    section->unscheduledToggle()->click();
    QApplication::processEvents();
    EXPECT_EQ(section->unscheduledHabitTiles().size(), 5);
    EXPECT_PERSIAN_EQ(section->unscheduledToggle()->text(), u"نمایش کمتر"_s);
    // The flag survives a rebuild from a new state.
    setHabits(habitList);
    EXPECT_TRUE(section->unscheduledExpanded());
    EXPECT_EQ(section->unscheduledHabitTiles().size(), 5);
}

// The section's width in pixels and whether the two panels then stand next to each other.
struct SplitCase {
    int width;
    bool sideBySide;
};

class TodayWorkspaceSplitTest : public TodayScheduleSectionTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(TodayWorkspaceSplitTest, Width_StacksOrSplitsSixToFive)
{
    const auto section = make(true, GetParam().width);
    EXPECT_EQ(section->panelsSideBySide(), GetParam().sideBySide);
    // geometry() is relative to the parent widget, so the comparisons below hold only while both
    // panels share one parent.
    const QRect timeline = section->timelinePanel()->geometry();
    const QRect unscheduled = section->unscheduledPanel()->geometry();
    if (!GetParam().sideBySide) {
        EXPECT_LT(timeline.top(), unscheduled.top());
        return;
    }
    EXPECT_EQ(timeline.top(), unscheduled.top());
    // Right to left: the timeline first, at the right.
    EXPECT_GT(timeline.left(), unscheduled.left());
    // Widths are whole pixels, so the ratio is checked with some slack: 300 to 250 is exactly 1.2,
    // and anything from 1.15 to 1.25 passes.
    EXPECT_NEAR(double(timeline.width()) / unscheduled.width(), 6.0 / 5.0, 0.05);
}

// 559 and 560 stand on either side of the switch; 1100 checks that the ratio holds at a larger
// width too.
INSTANTIATE_TEST_SUITE_P(Cases, TodayWorkspaceSplitTest,
                         ::testing::Values(SplitCase{559, false}, SplitCase{560, true}, SplitCase{1100, true}));

// Reopening a task that has a time makes it planned again; an undated one goes back to the inbox,
// as the tiles test shows.
TEST_F(TodayScheduleSectionTest, TaskNode_CompletesWithThePillAndReopensToPlanned)
{
    setTasks({todayTask({.id = u"open"_s, .scheduledAt = todayAt(11)}),
              todayTask({.id = u"done"_s, .status = TaskStatus::completed, .scheduledAt = todayAt(12)})});
    const auto section = make(false);
    const QList<TodayTimelineEntry *> entries = section->timelineEntries();
    ASSERT_EQ(entries.size(), 2);
    ASSERT_TRUE(entries[0]->node() && entries[1]->node());
    EXPECT_PERSIAN_EQ(entries[1]->node()->accessibleName(), u"انجام شده"_s);
    EXPECT_TRUE(entries[1]->node()->isChecked());
    // Reads the opacity the entry is heading for, which does not depend on how far an animation
    // has come.
    EXPECT_DOUBLE_EQ(entries[1]->targetOpacity(), 0.68);
    // The harness reduces motion, so the toggle is expected at once, without moving time. The
    // first click changes no held state, so the entries taken above can still be used for the
    // second.
    entries[0]->node()->click();
    entries[1]->node()->click();
    const QList<TaskStatusChangeRequested> changes = sentOf<TaskStatusChangeRequested>(taskSent);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[0].task.id(), u"open"_s);
    EXPECT_EQ(changes[0].status, TaskStatus::completed);
    EXPECT_EQ(changes[1].status, TaskStatus::planned);
    // Exactly one message for two clicks: completing is announced, reopening is not.
    EXPECT_THAT(shown, ::testing::ElementsAre(testing::PersianTextEq(u"کار انجام شد"_s)));
}

TEST_F(TodayScheduleSectionTest, HabitNode_OpenAddsAUnit_DoneTakesOneBack)
{
    // The second arguments, 11 * 60 = 660 and 12 * 60 = 720, put the open habit ahead of the done
    // one, which the order of the toggles below relies on.
    setHabits({todayHabit(u"open"_s, 11 * 60), todayHabit(u"done"_s, 12 * 60)}, {todayCompletion(u"done"_s, 1)});
    const auto section = make(false);
    const QList<TodayTimelineEntry *> entries = section->timelineEntries();
    ASSERT_EQ(entries.size(), 2);
    entries[0]->node()->click();
    entries[1]->node()->click();
    const QList<HabitToggleRequested> toggles = sentOf<HabitToggleRequested>(habitSent);
    ASSERT_EQ(toggles.size(), 2);
    EXPECT_EQ(toggles[0].habitId, u"open"_s);
    EXPECT_EQ(toggles[0].step, 1);
    EXPECT_EQ(toggles[0].date, todayAt());
    EXPECT_EQ(toggles[1].habitId, u"done"_s);
    // A habit is changed by steps and not by a done flag: one completion is already logged, so the
    // click sends -1 to take it back.
    EXPECT_EQ(toggles[1].step, -1);
    EXPECT_THAT(shown, ::testing::ElementsAre(testing::PersianTextEq(u"عادت ثبت شد"_s)));
}

// The same two ways back as on the timeline, here from the tiles. The section has to be wide,
// because the narrow form has no unscheduled panel.
TEST_F(TodayScheduleSectionTest, Tiles_ReopenTaskToInbox_DoneHabitTakesOneBack_TapsOpen)
{
    setTasks({todayTask({.id = u"done"_s, .status = TaskStatus::completed})});
    setHabits({todayHabit(u"h"_s)}, {todayCompletion(u"h"_s, 1)});
    const auto section = make(true, 1000);
    ASSERT_EQ(section->unscheduledTaskTiles().size(), 1);
    ASSERT_EQ(section->unscheduledHabitTiles().size(), 1);
    TodayUnscheduledTaskTile *task = section->unscheduledTaskTiles()[0];
    EXPECT_PERSIAN_EQ(task->lineLabel()->text(), u"کار • انجام‌شده در این روز"_s);
    task->checkBox()->click();
    section->unscheduledHabitTiles()[0]->checkBox()->click();
    task->scheduleButton()->click();
    section->unscheduledHabitTiles()[0]->timeButton()->click();
    const QList<TaskStatusChangeRequested> changes = sentOf<TaskStatusChangeRequested>(taskSent);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].status, TaskStatus::inbox);
    const QList<HabitToggleRequested> toggles = sentOf<HabitToggleRequested>(habitSent);
    ASSERT_EQ(toggles.size(), 1);
    EXPECT_EQ(toggles[0].step, -1);
    EXPECT_EQ(opened, (QStringList{u"task:done"_s, u"habit:h"_s}));
    // Both check boxes were already ticked, so both clicks undo something and no message appears.
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(TodayScheduleSectionTest, ShownAgain_AsksForTheDayOnlyWhenTheCalendarMovedAway)
{
    // The harness gives the calendar state a range from 1 June to 1 July unless told otherwise,
    // and that range covers the section's day, 15 June.
    setEvents({todayEvent(u"a"_s, todayAt(11), todayAt(12))});
    const auto section = make(false);
    ASSERT_EQ(section->items().size(), 1);
    section->hide();
    section->show();
    // The held range still covers the day, so showing the section again sends no second request.
    EXPECT_EQ(sentOf<CalendarStarted>(calendarSent).size(), 1);

    // Another screen moved the shared calendar to July.
    setEvents({}, DateTime::local(2025, 7, 1), DateTime::local(2025, 8, 1));
    // The day lies outside the July range. The section shows nothing then, instead of keeping the
    // event it had before.
    EXPECT_TRUE(section->items().isEmpty());
    section->hide();
    section->show();
    const QList<CalendarStarted> starts = sentOf<CalendarStarted>(calendarSent);
    ASSERT_EQ(starts.size(), 2);
    EXPECT_EQ(starts[1].date, todayAt());
    // The calendar loads June again: the day's events return.
    setEvents({todayEvent(u"a"_s, todayAt(11), todayAt(12))});
    EXPECT_EQ(section->items().size(), 1);
}

TEST_F(TodayScheduleSectionTest, SameLists_DoNotRebuild)
{
    setEvents({todayEvent(u"a"_s, todayAt(11), todayAt(12))});
    const auto section = make(false);
    // The count so far is the starting point, since building the section may itself have raised
    // it.
    const int builds = section->builds();
    // A copy of the current state with only the status changed keeps the lists equal, and equal
    // lists must not cost a rebuild.
    CalendarState same = calendar->state();
    same.status = CalendarViewStatus::syncing;
    calendar->set(same);
    HabitState habitsSame = habits->state();
    habitsSame.status = HabitViewStatus::saving;
    habits->set(habitsSame);
    EXPECT_EQ(section->builds(), builds);
    setTasks({todayTask({.id = u"new"_s, .scheduledAt = todayAt(15)})});
    // One new task list means one rebuild, not one for each panel it touches.
    EXPECT_EQ(section->builds(), builds + 1);
    EXPECT_EQ(section->items().size(), 2);
}

TEST_F(TodayScheduleSectionTest, UnscheduledTasks_FollowTheTaskList_AHabitChangeKeepsThem)
{
    setTasks({todayTask({.id = u"a"_s})});
    const auto section = make(true, 1000);
    // A new habit list rebuilds the section while the tasks are unchanged; the undated task must
    // still be there afterwards.
    setHabits({todayHabit(u"h"_s)});
    ASSERT_EQ(section->unscheduledTasks().size(), 1);
    EXPECT_EQ(section->unscheduledTasks().first().id(), u"a"_s);
    setTasks({todayTask({.id = u"a"_s}), todayTask({.id = u"b"_s})});
    EXPECT_EQ(section->unscheduledTasks().size(), 2);
    EXPECT_EQ(section->unscheduledTaskTiles().size(), 2);
}

// Only tasks and habits are opened by their id. An event leads to the schedule and a review to
// education, so their source id is dropped.
TEST_F(TodayScheduleSectionTest, OpenItem_GoesByType)
{
    const auto section = make(false);
    CalendarDayItem item;
    item.sourceId = u"x"_s;
    for (CalendarDayItemType type : {CalendarDayItemType::task, CalendarDayItemType::habit,
                                     CalendarDayItemType::calendarEvent, CalendarDayItemType::educationReview}) {
        item.type = type;
        section->openItem(item);
    }
    EXPECT_EQ(opened, (QStringList{u"task:x"_s, u"habit:x"_s, u"schedule"_s, u"education"_s}));
}

// Counts its loads; fails when told to.
class CountedEducationSetup final : public GetEducationSetup {
public:
    // Loads asked for, including those that then failed, because the count goes up before the
    // throw.
    int loads = 0;
    bool fail = false;
    // The co_return makes this a coroutine, so the exception is kept in the returned task and
    // reaches the caller where it awaits, not at the call.
    QCoro::Task<EducationSetup> operator()(bool) override
    {
        ++loads;
        if (fail)
            throw std::runtime_error("no setup");
        co_return EducationSetup{};
    }
};

TEST_F(TodayScheduleSectionTest, Education_LoadsOnBindAndOnEveryChange_AFailureKeepsTheItems)
{
    setEvents({todayEvent(u"a"_s, todayAt(11), todayAt(12))});
    auto education = std::make_shared<CountedEducationSetup>();
    auto bus = std::make_shared<EventBus>();
    // Both are set before make(), which leaves them in place.
    inputs.educationSetup = education;
    inputs.eventBus = bus;
    const auto section = make(false);
    // The load is a coroutine and the section takes in its result over turns of the event loop, so
    // these must run before the checks.
    testing::pumpTurns();
    EXPECT_EQ(education->loads, 1);
    education->fail = true;
    bus->publish(std::make_shared<EducationDataChangedEvent>(
        EducationDataChangedEvent::Fields{.changeType = u"updated"_s, .entityId = u"c1"_s}));
    testing::pumpTurns();
    EXPECT_EQ(education->loads, 2);
    // The second load failed, yet the calendar event is still listed: a failed education read must
    // not empty the day.
    EXPECT_EQ(section->items().size(), 1);
    // Taking education away ends the subscription.
    TodayScheduleInputs without = section->inputs();
    without.educationSetup = nullptr;
    without.eventBus = nullptr;
    section->setInputs(without);
    bus->publish(std::make_shared<EducationDataChangedEvent>(
        EducationDataChangedEvent::Fields{.changeType = u"updated"_s, .entityId = u"c1"_s}));
    testing::pumpTurns();
    EXPECT_EQ(education->loads, 2);
}

TEST_F(TodayScheduleSectionTest, SetInputs_SwitchesTheLayoutAndKeepsTheDay)
{
    const auto section = make(false);
    EXPECT_FALSE(section->timelinePanel());
    // The clock passes midnight while the section is on screen. Changing the layout must keep 15
    // June, the day it was opened for, and not move to the 16th.
    clock->setNow(DateTime::local(2025, 6, 16, 9));
    TodayScheduleInputs next = section->inputs();
    next.wide = true;
    section->setInputs(next);
    EXPECT_TRUE(section->timelinePanel());
    EXPECT_EQ(section->selectedDate(), todayAt());
    // Past midnight the day is no longer today: no marker.
    setEvents({todayEvent(u"a"_s, todayAt(11), todayAt(12))});
    EXPECT_FALSE(section->currentTimeMarker());
}

// The toggle callback waits for the animation to end, so a rebuild it causes cannot cut the
// animation short. Until then the node is busy and drops further clicks.
TEST_F(TodayScheduleSectionTest, Node_AnimatesBeforeTheToggle_IgnoresTapsWhileBusy)
{
    // SetUp reduced motion for the other tests; this one needs real animation steps. TearDown sets
    // the same value, so nothing has to be restored here.
    AppMotionPolicy::setPlatformReduceMotion(false);
    int toggles = 0;
    QWidget host;
    // The host owns the node and is declared after the counter, so the node is gone before the
    // counter that its callback writes to.
    auto *node = new TodayCompletionNode(
        false, Qt::darkGreen, [&] { ++toggles; }, &host);
    host.show();
    node->click();
    node->click();
    EXPECT_TRUE(node->isBusy());
    EXPECT_EQ(toggles, 0);
    testing::advanceAnimations(120ms);
    EXPECT_GE(node->value(), 0.52);
    testing::advanceAnimations(300ms);
    // 120 ms and 300 ms make 420 ms in all. Two clicks were made and one toggle ran, so the second
    // click was dropped and not queued.
    EXPECT_EQ(toggles, 1);
    EXPECT_FALSE(node->isBusy());
    EXPECT_DOUBLE_EQ(node->value(), 1.0);
    // The section's rebuild with another flag runs the animation back.
    node->setCompletedFlag(true);
    node->setCompletedFlag(false);
    testing::advanceAnimations(300ms);
    EXPECT_DOUBLE_EQ(node->value(), 0.0);
    EXPECT_PERSIAN_EQ(node->accessibleName(), u"علامت‌زدن به‌عنوان انجام شده"_s);
}

} // namespace
} // namespace vevuvi
