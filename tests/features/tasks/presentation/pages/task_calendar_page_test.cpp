/*
 * Checks the task calendar page in two ways: the static day filter with plain task lists, and the
 * live page driven through a task bloc. The page tests store tasks, build the page with a fake
 * picker and run the event loop so that loads and coroutines can proceed before anything is
 * checked. The fixture's answer future decides when an open picker returns, so a test can act
 * while it is still open. Dates are built around 15 June 2025, the day the fixture's clock is set
 * to.
 */
#include "features/tasks/presentation/pages/task_calendar_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/shared_future.h"
#include "core/shared/spawn.h"
#include "features/tasks/presentation/task_bloc_fixture.h"
#include "features/tasks/presentation/widgets/task_card.h"
#include "features/tasks/task_samples.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// The id doubles as the title, and the status follows the scheduled time: planned with one, inbox
// without. The due time has no effect on the status.
Task taskWith(const QString &id, std::optional<DateTime> scheduled, std::optional<DateTime> due)
{
    TaskFields fields = sampleFields(id, id);
    fields.status = scheduled ? TaskStatus::planned : TaskStatus::inbox;
    fields.scheduledAt = scheduled;
    fields.dueAt = due;
    return Task(fields);
}

QStringList idsOf(const QList<Task> &tasks)
{
    QStringList out;
    for (const Task &task : tasks)
        out << task.id();
    return out;
}

// Runs in Asia/Tehran (UTC+03:30), so a UTC instant late in the evening lies on the next local day.
TEST(TaskCalendarDayTest, TheScheduledTimeDecidesElseTheDueTimeOnTheLocalDay)
{
    // The 10:00 is arbitrary: tasks at 00:00 and at 23:59 of the same local day are expected to
    // match it.
    const DateTime day = DateTime::local(2025, 6, 15, 10, 0);
    const QList<Task> tasks = {
        taskWith(u"scheduled-morning"_s, DateTime::local(2025, 6, 15, 0, 0), std::nullopt),
        taskWith(u"due-elsewhere-scheduled-other-day"_s, DateTime::local(2025, 6, 16, 9, 0),
                 DateTime::local(2025, 6, 15, 18, 0)),
        taskWith(u"due-only"_s, std::nullopt, DateTime::local(2025, 6, 15, 23, 59)),
        taskWith(u"scheduled-here-due-later"_s, DateTime::local(2025, 6, 15, 21, 0),
                 DateTime::local(2025, 6, 20, 9, 0)),
        taskWith(u"neither"_s, std::nullopt, std::nullopt),
        // 20:45 UTC on the 15th is 00:15 on the 16th in Tehran.
        taskWith(u"utc-next-local-day"_s, DateTime::utc(2025, 6, 15, 20, 45), std::nullopt),
        // 21:00 UTC on the 14th is 00:30 on the 15th in Tehran.
        taskWith(u"utc-this-local-day"_s, DateTime::utc(2025, 6, 14, 21, 0), std::nullopt),
        taskWith(u"day-before"_s, DateTime::local(2025, 6, 14, 23, 59), std::nullopt),
    };
    // The expected ids stand in input order, not sorted by time: the due-only task at 23:59 comes
    // before the scheduled one at 21:00. The task due on the 15th at 18:00 is absent because its
    // scheduled time, on the 16th, takes precedence over the due time.
    EXPECT_EQ(
        idsOf(TaskCalendarPage::tasksOn(tasks, day)),
        (QStringList{u"scheduled-morning"_s, u"due-only"_s, u"scheduled-here-due-later"_s, u"utc-this-local-day"_s}));
    // A UTC day given for the selection counts as its local day too.
    EXPECT_EQ(idsOf(TaskCalendarPage::tasksOn(tasks, DateTime::utc(2025, 6, 15, 21, 0))),
              (QStringList{u"due-elsewhere-scheduled-other-day"_s, u"utc-next-local-day"_s}));
}

// Gives the page tests a fixed clock and a picker whose calls are recorded. One answer future
// serves every picker call, so a test that opens the picker again after completing it has to
// assign a fresh one first.
class TaskCalendarPageTest : public TaskBlocFixture {
protected:
    void SetUp() override
    {
        TaskBlocFixture::SetUp();
        clock->setNow(DateTime::local(2025, 6, 15, 10, 0));
    }

    // A picker that records what it was asked and answers with `answer` once released.
    TaskCalendarPage::PickDay picker()
    {
        return [this](QWidget *, DateTime initial, QString title, DateTime first,
                      DateTime last) -> QCoro::Task<std::optional<DateTime>> {
            asked.push_back({initial, title, first, last});
            // Copied into the coroutine before it suspends, so replacing the member later doesn't
            // change what this call waits for; the copy still sees a completion made through the
            // member. Captures belong to the lambda object and not to the coroutine frame, so
            // nothing after the co_await may depend on this.
            const SharedFuture<std::optional<DateTime>> held = answer;
            const std::optional<DateTime> value = co_await held;
            co_return value;
        };
    }

    QStringList shownTitles(const TaskCalendarPage &page) const
    {
        QStringList out;
        // The cast is unchecked and relies on the page building its cards as TaskCard widgets;
        // another widget type in that list would be undefined behaviour here.
        for (QWidget *card : page.cards())
            out << static_cast<TaskCard *>(card)->task().title();
        return out;
    }

    struct Asked {
        DateTime initial;
        QString title;
        DateTime first;
        DateTime last;
    };
    // One entry for each time the picker was called, so the size also tells how often it was
    // opened.
    std::vector<Asked> asked;
    SharedFuture<std::optional<DateTime>> answer;
};

TEST_F(TaskCalendarPageTest, ListsTheDayOfTheClockThenThePickedDayAndKeepsItWhenThePickerIsClosed)
{
    TaskFields today = sampleFields(u"a"_s, u"امروز"_s);
    today.scheduledAt = DateTime::local(2025, 6, 15, 14, 0);
    store(today);
    TaskFields dueToday = sampleFields(u"b"_s, u"موعد امروز"_s);
    dueToday.status = TaskStatus::inbox;
    dueToday.dueAt = DateTime::local(2025, 6, 15, 20, 0);
    store(dueToday);
    TaskFields tomorrow = sampleFields(u"c"_s, u"فردا"_s);
    tomorrow.scheduledAt = DateTime::local(2025, 6, 16, 9, 0);
    // Due on the 15th but scheduled for the 16th, so it must be missing from the first list and
    // appear once the 16th is picked.
    tomorrow.dueAt = DateTime::local(2025, 6, 15, 9, 0);
    store(tomorrow);

    auto page = std::make_unique<TaskCalendarPage>(bloc.get(), clock, picker());
    runLoop(10);
    // The page asked for the tasks itself.
    ASSERT_FALSE(states.isEmpty());
    EXPECT_PERSIAN_EQ(page->dayText()->text(),
                      DateFormatter::format(DateTime::local(2025, 6, 15), DateCalendarSystem::persian,
                                            AppDateFormatStyle::weekdayLong));
    EXPECT_EQ(shownTitles(*page), (QStringList{u"امروز"_s, u"موعد امروز"_s}));
    EXPECT_EQ(page->emptyText(), nullptr);

    // The panel opens the picker on the selected day with the page's range.
    page->dayPanel()->tactileSurface()->activate();
    runLoop();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_PERSIAN_EQ(asked[0].title, u"انتخاب روز کارها"_s);
    // The picker receives the clock's full moment, 10:00 included, and not midnight of that day.
    EXPECT_TRUE(asked[0].initial.isAtSameMomentAs(DateTime::local(2025, 6, 15, 10, 0)));
    EXPECT_TRUE(asked[0].first.isAtSameMomentAs(DateTime::local(2020, 1, 1)));
    EXPECT_TRUE(asked[0].last.isAtSameMomentAs(DateTime::local(2100, 1, 1)));
    answer.complete(DateTime::local(2025, 6, 16));
    runLoop();
    EXPECT_EQ(shownTitles(*page), (QStringList{u"فردا"_s}));
    EXPECT_PERSIAN_EQ(page->dayText()->text(),
                      DateFormatter::format(DateTime::local(2025, 6, 16), DateCalendarSystem::persian,
                                            AppDateFormatStyle::weekdayLong));

    // Closed without a choice: the day stays.
    answer = SharedFuture<std::optional<DateTime>>();
    // Calls the page directly instead of going through the panel. The loop must run before the
    // answer is completed, so that the picker is already waiting on the new future.
    spawnReported(page->pickDay());
    runLoop();
    answer.complete(std::nullopt);
    runLoop();
    // Still the moment picked earlier, midnight of the 16th; a fall back to the clock would give
    // the 15th at 10:00.
    EXPECT_TRUE(page->selectedDay().isAtSameMomentAs(DateTime::local(2025, 6, 16)));
    EXPECT_EQ(shownTitles(*page), (QStringList{u"فردا"_s}));
}

TEST_F(TaskCalendarPageTest, ADayWithoutTasksShowsTheEmptyTextAndNewStatesRebuildOnlyOnChange)
{
    auto page = std::make_unique<TaskCalendarPage>(bloc.get(), clock, picker());
    runLoop(10);
    ASSERT_NE(page->emptyText(), nullptr);
    EXPECT_PERSIAN_EQ(page->emptyText()->text(), u"برای این روز کاری ثبت نشده است."_s);
    EXPECT_TRUE(page->cards().isEmpty());

    TaskFields fields = sampleFields(u"a"_s, u"تازه"_s);
    fields.scheduledAt = DateTime::local(2025, 6, 15, 8, 0);
    store(fields);
    send(TaskExternalRefreshRequested{});
    // An assertion that stops the test, because first() on an empty list is not allowed.
    ASSERT_EQ(page->cards().size(), 1);
    QWidget *card = page->cards().first();
    // A reload that changes nothing on the day keeps the card.
    send(TaskExternalRefreshRequested{});
    ASSERT_EQ(page->cards().size(), 1);
    // Compares addresses: an equal list has to leave the very same widget in place, not build an
    // equal one.
    EXPECT_EQ(page->cards().first(), card);
    EXPECT_EQ(page->emptyText(), nullptr);
}

// The order matters: the picker must already be waiting when the page is destroyed, so that
// completing the answer resumes a coroutine whose page no longer exists. The resumed code must not
// touch the page; the closing count adds that the picker was not opened a second time.
TEST_F(TaskCalendarPageTest, APageGoneWhileThePickerIsOpenIsLeftAlone)
{
    auto page = std::make_unique<TaskCalendarPage>(bloc.get(), clock, picker());
    runLoop();
    spawnReported(page->pickDay());
    runLoop();
    page.reset();
    answer.complete(DateTime::local(2025, 6, 20));
    runLoop();
    EXPECT_EQ(asked.size(), 1u);
}

} // namespace
} // namespace vevuvi::testing
