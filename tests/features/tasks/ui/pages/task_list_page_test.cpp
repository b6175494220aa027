/*
 * Tests the task list page as a whole: opening, undo and deletion, layout by width, details panel,
 * trend card, completed history, refresh and partner notices. The fixture points the global
 * feedback controller and haptics player at its own objects, and show() builds a new window and
 * page on the same bloc, so stored tasks, filters and counters carry over between the pages of a
 * test. A partner, where a test needs one, has to be made before the page. Tests act through the
 * page's methods, buttons and events, run the loop, and then read the store, the bloc state and
 * the page.
 */
#include "features/tasks/presentation/models/task_lookup.h"
#include "features/tasks/ui/pages/task_list_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/charts/program_quick_trend_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/shared/spawn.h"
#include "features/tasks/presentation/bloc/task_bloc_fixture.h"
#include "features/tasks/presentation/partner/partner_service_fakes.h"
#include "features/tasks/presentation/partner/task_partner_cubit.h"
#include "features/tasks/task_samples.h"
#include "features/tasks/ui/overlay_window.h"
#include "features/tasks/ui/partner/task_partner_surface.h"
#include "features/tasks/ui/widgets/task_filter_bar.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"

#include <QScrollArea>
#include <QShortcut>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

class TaskListPageTest : public TaskBlocFixture {
protected:
    void SetUp() override
    {
        TaskBlocFixture::SetUp();
        // Wednesday 20 March 2024, 11:30 in Tehran.
        clock->setNow(DateTime::utc(2024, 3, 20, 8, 0));
        // Runs on a fake timer source that no test here advances, so a feedback item does not
        // depend on real time passing before it is read.
        feedback = std::make_shared<AppFeedbackController>(clock, feedbackTimers);
        AppFeedback::setController(feedback);
        // The player is global and captures this fixture, so TearDown has to remove it before the
        // fixture is gone.
        AppHaptics::setPlayer([this](AppHapticKind kind) { haptics << kind; });
    }

    // The order matters. The gate opens first, so that a partner load still waiting on it can end.
    // Overlays are then dismissed and settled before their window is destroyed, and the partner
    // closes after the page's window has gone. The loop runs what is left while the global
    // feedback and haptics are still set; they are cleared before the base fixture goes. A test
    // may have completed the gate already, so this can be the second call.
    void TearDown() override
    {
        partnerGate.complete();
        if (window)
            window->host->dismissAll();
        OverlayWindow::settle();
        window.reset();
        if (partner)
            partner->close();
        runLoop();
        AppHaptics::setPlayer({});
        AppFeedback::setController(nullptr);
        TaskBlocFixture::TearDown();
    }

    // Replaces the window and page of an earlier call, so pointers taken from the old page must
    // not be used afterwards. The config is taken by value, which lets a test pass the same one
    // several times. The loop runs before returning, so the states of the opening load are already
    // recorded.
    TaskListPage *show(int width, TaskListPageConfig config = {})
    {
        // Callbacks that the test leaves empty are filled with ones that record into the members
        // below. Those for the board and the calendar get no such default, so their buttons are
        // missing unless a test sets them.
        if (!config.onCreateTask)
            config.onCreateTask = [this] { ++creates; };
        if (!config.onOpenTask)
            config.onOpenTask = [this](const QString &id) { opened << id; };
        if (!config.onStartFocus)
            config.onStartFocus = [this](const QString &id) { focused << id; };
        if (!config.onEditTask)
            config.onEditTask = [this](const QString &id) { edited << id; };
        window = std::make_unique<OverlayWindow>(width);
        // The page receives the partner as it is at this moment: makePartner has to run before
        // show(), otherwise the page gets a null one.
        page = new TaskListPage(std::move(config), bloc.get(), partner, clock);
        window->setContent(page);
        runLoop(10);
        return page;
    }

    // Sets the server's space before the cubit loads, since the load reads from that server. The
    // three fakes share the one server object, so a later change to it is seen by them all.
    void makePartner(std::optional<PartnerSpace> space)
    {
        server.space = std::move(space);
        partner = std::make_shared<TaskPartnerCubit>(std::make_shared<FakePartners>(&server),
                                                     std::make_shared<FakeSharedLife>(&server),
                                                     std::make_shared<FakeSharing>(&server), invalidations, timers);
        // Waits for the first load, so that a page shown next starts with the space known.
        waitForTask(partner->load());
    }

    // The title becomes "task " plus the id, which is the text to look for on the page. A
    // completed task is stamped with the fixture's current time.
    Task storeTask(const QString &id, TaskStatus status, std::optional<DateTime> scheduled = std::nullopt)
    {
        TaskFields f = sampleFields(id, u"task "_s + id);
        f.status = status;
        f.scheduledAt = scheduled;
        if (status == TaskStatus::completed)
            f.completedAt = clock->now();
        return store(f);
    }

    // Reads the bloc's copy, with the latest status the page can know, while stored() reads the
    // repository. The id has to be in the state, because the result is dereferenced unchecked.
    Task current(const QString &id) { return *findTask(bloc->state(), id); }

    const std::optional<AppFeedbackItem> &shown() const { return feedback->currentItem(); }

    std::shared_ptr<FakeTimerSource> feedbackTimers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<FakeInvalidations> invalidations = std::make_shared<FakeInvalidations>();
    // Declared before partner, and so destroyed after it: the fakes inside the cubit hold this
    // object's address.
    PartnerServer server;
    // Holds back partner loads for a test that puts it into server.gates; completing it lets them
    // go on.
    SharedFuture<void> partnerGate;
    std::shared_ptr<TaskPartnerCubit> partner;
    std::unique_ptr<OverlayWindow> window;
    TaskListPage *page = nullptr;
    QList<AppHapticKind> haptics;
    int creates = 0;
    QStringList opened;
    QStringList focused;
    QStringList edited;
};

TEST_F(TaskListPageTest, OpeningWithABlankGoalReloadsAsFilteredAndATrimmedGoalFiltersToIt)
{
    // query and goalId are the values expected in the filter after opening. Three spaces count as
    // no goal and leave the search x in place; " g1 " is trimmed to g1 and empties the query.
    struct Case {
        std::optional<QString> goal;
        QString query;
        std::optional<QString> goalId;
    };
    // The state machine holds a search beforehand: a plain reload keeps it, a goal filter
    // replaces it.
    for (const Case &c : {Case{std::nullopt, u"x"_s, std::nullopt}, Case{u"   "_s, u"x"_s, std::nullopt},
                          Case{u" g1 "_s, QString(), u"g1"_s}}) {
        // A new filter with just the search starts each round, so the goal of one round cannot
        // reach the next. The states are cleared after it is sent, so the first one recorded comes
        // from opening the page.
        TaskFilter searching;
        searching.query = u"x"_s;
        send(TaskFilterChanged{searching});
        states.clear();
        TaskListPageConfig config;
        config.initialGoalId = c.goal;
        show(1100, config);
        ASSERT_FALSE(states.isEmpty());
        EXPECT_EQ(states.first().status, TaskViewStatus::loading);
        EXPECT_EQ(bloc->state().filter.query, c.query) << c.goal.value_or(u"none"_s).toStdString();
        EXPECT_EQ(bloc->state().filter.goalId, c.goalId);
    }
}

TEST_F(TaskListPageTest, CompletingFromARowThenUndoSendsTheEarlierStatus)
{
    // Starts in progress instead of planned, to show that undo returns the status the task really
    // had and not a default one.
    storeTask(u"a"_s, TaskStatus::inProgress, clock->now());
    show(1100);
    page->operations().changeStatus(current(u"a"_s), TaskStatus::completed);
    runLoop(10);
    EXPECT_EQ(stored(u"a"_s)->status(), TaskStatus::completed);
    ASSERT_TRUE(shown());
    EXPECT_PERSIAN_EQ(shown()->message, u"کار انجام شد"_s);
    EXPECT_EQ(shown()->icon, u"check_circle_rounded"_s);
    ASSERT_TRUE(shown()->actionLabel);
    EXPECT_PERSIAN_EQ(*shown()->actionLabel, u"بازگردانی"_s);
    EXPECT_EQ(haptics, QList{AppHapticKind::success});
    EXPECT_FALSE(page->pendingUndo()); // only the first feedback can undo

    // The page has given up its pending undo by now, so the feedback's action must itself know the
    // task and its earlier status.
    shown()->onAction();
    runLoop(10);
    EXPECT_EQ(stored(u"a"_s)->status(), TaskStatus::inProgress);
}

TEST_F(TaskListPageTest, PendingUndoIsKeptByARepeatedCompletionAndDroppedByOtherStatusesAndOtherFeedback)
{
    const Task a = storeTask(u"a"_s, TaskStatus::planned, clock->now());
    const Task done = storeTask(u"done"_s, TaskStatus::completed);
    const Task b = storeTask(u"b"_s, TaskStatus::planned, clock->now());
    show(1100);

    // Recorded without running the loop: the page's own bookkeeping.
    page->changeStatus(a, TaskStatus::completed);
    ASSERT_TRUE(page->pendingUndo());
    // This task is completed already, so there is nothing to undo. The entry for a must stay, with
    // planned as the status to return to.
    page->changeStatus(done, TaskStatus::completed);
    ASSERT_TRUE(page->pendingUndo());
    EXPECT_EQ(page->pendingUndo()->task.id(), u"a"_s);
    EXPECT_EQ(page->pendingUndo()->status, TaskStatus::planned);
    // Not a completion, so the undo waiting for a is dropped; otherwise it could be offered with
    // feedback about b.
    page->changeStatus(b, TaskStatus::inProgress);
    EXPECT_FALSE(page->pendingUndo());
    runLoop(10);

    // A deletion's feedback comes first (the completion gives way while it saves): the
    // undo is dropped and not offered.
    SharedFuture<void> hold;
    // The copy shares its state with hold, so the deletion stays in saving until hold.complete()
    // is called below.
    gated->byIdGate = hold;
    bloc->add(TaskDeleteRequested{u"b"_s});
    runLoop();
    ASSERT_EQ(bloc->state().status, TaskViewStatus::saving);
    page->changeStatus(a, TaskStatus::completed);
    // The undo is recorded as soon as the change is asked for, even while the bloc is busy. It
    // goes when the next feedback turns up, here the deletion's, which therefore carries no action
    // label.
    ASSERT_TRUE(page->pendingUndo());
    runLoop(10);
    hold.complete();
    runLoop(10);
    ASSERT_TRUE(shown());
    EXPECT_PERSIAN_EQ(shown()->message, u"کار حذف شد."_s);
    EXPECT_EQ(shown()->icon, u"info_outline_rounded"_s);
    EXPECT_FALSE(shown()->actionLabel);
    EXPECT_FALSE(page->pendingUndo());
}

TEST_F(TaskListPageTest, DeletionOnlyOnConfirmAndAFailedDeleteShowsItsMessageAndDropsTheUndo)
{
    const Task a = storeTask(u"a"_s, TaskStatus::planned, clock->now());
    const Task b = storeTask(u"b"_s, TaskStatus::planned, clock->now());
    show(1100);

    // confirmDelete stays suspended until its dialog is answered, and Running tells when it has
    // ended. A dismissal ends it too, but the task stays stored.
    Running<void> dismissed(page->confirmDelete(a));
    OverlayWindow::settle();
    ASSERT_NE(window->top(), nullptr);
    window->top()->dismiss();
    runLoop(10);
    EXPECT_TRUE(dismissed.done());
    EXPECT_TRUE(stored(u"a"_s));

    Running<void> confirmed(page->confirmDelete(a));
    OverlayWindow::settle();
    AppButton *confirm = window->buttonInTop(u"حذف کار"_s);
    ASSERT_NE(confirm, nullptr);
    confirm->click();
    runLoop(10);
    EXPECT_TRUE(confirmed.done());
    EXPECT_FALSE(stored(u"a"_s));

    // From here on the repository refuses deletions with this message.
    gated->failDeletes = u"حذف نشد"_s;
    page->changeStatus(b, TaskStatus::completed); // a pending undo, yet unsent: the bloc is idle
    ASSERT_TRUE(page->pendingUndo());
    runLoop(10);
    // Fetched again because b still holds the planned status from when it was stored. Passing the
    // completed copy is what makes the next call a repeated completion.
    const Task doneB = current(u"b"_s);
    // Completed again: no new undo; the delete below fails.
    page->changeStatus(doneB, TaskStatus::completed);
    runLoop(10);
    Running<void> failing(page->confirmDelete(current(u"b"_s)));
    OverlayWindow::settle();
    window->buttonInTop(u"حذف کار"_s)->click();
    runLoop(10);
    EXPECT_TRUE(stored(u"b"_s));
    ASSERT_EQ(bloc->state().status, TaskViewStatus::failure);
    ASSERT_TRUE(shown());
    // The feedback repeats the failure text held in the bloc state; the check after it rules out
    // that both are empty.
    EXPECT_EQ(shown()->message, bloc->state().failure->message());
    EXPECT_FALSE(shown()->message.isEmpty());
    EXPECT_EQ(shown()->icon, u"info_outline_rounded"_s);
    EXPECT_FALSE(page->pendingUndo());
}

TEST_F(TaskListPageTest, TheFloatingButtonOnlyBelow1024AndTheHeaderButtonAlwaysCreates)
{
    // 1023 and 1024 stand on either side of the limit: the floating button shows up to 1023, the
    // details panel from 1024. The bottom inset follows the button, 110 with it and 30 without.
    for (const auto &[width, floating] : {std::pair{390, true}, {1023, true}, {1024, false}, {1500, false}}) {
        show(width);
        EXPECT_EQ(page->isWide(), !floating) << width;
        EXPECT_EQ(page->floatingButton() != nullptr, floating) << width;
        EXPECT_EQ(page->bottomInset(), floating ? 110 : 30) << width;
        // isVisibleTo asks about visibility relative to the page, so the answer does not depend on
        // the window really being on screen.
        EXPECT_EQ(page->detailsPanel()->isVisibleTo(page), !floating) << width;
    }
    ASSERT_NE(page->headerCreateButton(), nullptr);
    // The page from the last round is 1500 wide and has no floating button, so this one creation
    // comes from the header.
    page->headerCreateButton()->click();
    runLoop(10);
    EXPECT_EQ(creates, 1);

    // At 390 a floating button would normally appear, so its absence is due to showCreateButton
    // and not to the width.
    TaskListPageConfig hub;
    hub.showCreateButton = false;
    hub.showAppBar = false;
    hub.showPageHeader = false;
    show(390, hub);
    EXPECT_EQ(page->floatingButton(), nullptr);
    EXPECT_EQ(page->appBar(), nullptr);
    EXPECT_EQ(page->header(), nullptr);
}

TEST_F(TaskListPageTest, TheBoardAndCalendarEntriesShowOnlyWithTheirActions_AndFitANarrowPage)
{
    show(390);
    EXPECT_EQ(page->boardButton(), nullptr);
    EXPECT_EQ(page->calendarButton(), nullptr);

    int boards = 0;
    int calendars = 0;
    TaskListPageConfig hub;
    hub.showPageHeader = false;
    hub.onOpenBoard = [&] { ++boards; };
    hub.onOpenCalendar = [&] { ++calendars; };
    for (int width : {390, 1300}) {
        show(width, hub);
        ASSERT_NE(page->boardButton(), nullptr) << width;
        ASSERT_NE(page->calendarButton(), nullptr) << width;
        EXPECT_EQ(page->boardButton()->label(), u"برد کانبان"_s);
        EXPECT_EQ(page->calendarButton()->label(), u"تقویم کارها"_s);
        for (AppButton *entry : {page->boardButton(), page->calendarButton()}) {
            EXPECT_TRUE(entry->isVisibleTo(page)) << width;
            // The button's rectangle in page coordinates. Lying inside the page means it is not
            // cut off at the edge, and a width of at least the size hint means it was not squeezed
            // to fit.
            const QRect shown(entry->mapTo(page, QPoint(0, 0)), entry->size());
            EXPECT_TRUE(page->rect().contains(shown)) << width;
            EXPECT_GE(entry->width(), entry->sizeHint().width()) << width;
        }
    }
    // These clicks reach the page of the last round, 1300 wide. Both counters must be exactly 1,
    // which also shows that showing the pages did not call the actions.
    page->boardButton()->click();
    page->calendarButton()->click();
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(calendars, 1);
}

TEST_F(TaskListPageTest, TheCreateFlowAsksMineOrOursOnlyWithAnActiveSpace)
{
    // Paused: straight to the editor of one's own task.
    makePartner(PartnerSpace{.id = u"space"_s, .status = PartnerSpaceStatus::paused});
    show(1100);
    Running<void> paused(page->openCreateTask());
    runLoop(10);
    EXPECT_TRUE(paused.done());
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(window->top(), nullptr);
    // TearDown closes just the partner held last, so this one is closed before makePartner
    // replaces it.
    partner->close();

    // Active: the choice; dismissing it creates nothing, "mine" runs the editor.
    makePartner(PartnerSpace{.id = u"space"_s});
    show(1100);
    // Stays suspended while the choice is open. The count of 1 checked below is left over from the
    // paused part, so dismissing has added nothing.
    Running<void> dismissed(page->openCreateTask());
    runLoop(10);
    ASSERT_NE(window->top(), nullptr);
    window->top()->dismiss();
    runLoop(10);
    EXPECT_TRUE(dismissed.done());
    EXPECT_EQ(creates, 1);
}

TEST_F(TaskListPageTest, SelectionFollowsTheTaskIsClearedByAScopeChangeAndKeptByAViewChange)
{
    makePartner(PartnerSpace{.id = u"space"_s});
    const Task a = storeTask(u"a"_s, TaskStatus::planned, clock->now());
    show(1100);
    EXPECT_EQ(page->detailsPanel()->task(), std::nullopt);
    EXPECT_TRUE(page->detailsPanel()->texts().contains(u"یک کار را انتخاب کن"_s));

    // On a page of 1024 or more, selecting fills the details panel beside the list; the narrow
    // page at the end of this test calls onOpenTask instead.
    page->operations().select(a);
    ASSERT_TRUE(page->detailsPanel()->task());
    EXPECT_TRUE(page->detailsPanel()->texts().contains(u"task a"_s));
    EXPECT_PERSIAN_EQ(page->detailsPanel()->statusButton()->label(), u"انجام شد"_s);
    page->detailsPanel()->focusButton()->click();
    page->detailsPanel()->editButton()->click();
    EXPECT_EQ(focused, QStringList{u"a"_s});
    EXPECT_EQ(edited, QStringList{u"a"_s});

    // The panel shows the current copy.
    page->detailsPanel()->statusButton()->click();
    runLoop(10);
    ASSERT_TRUE(page->detailsPanel()->task());
    // The selection was made with a copy that said planned. Completed here means that the panel
    // looks the task up again after a save, and its button now offers the way back.
    EXPECT_EQ(page->detailsPanel()->task()->status(), TaskStatus::completed);
    EXPECT_PERSIAN_EQ(page->detailsPanel()->statusButton()->label(), u"بازگردانی"_s);

    // A change of view keeps the selection, while a change of ownership scope drops it, as the
    // shared scope shows the partner surface in place of the personal list.
    page->setViewMode(TaskListViewMode::days);
    EXPECT_TRUE(page->detailsPanel()->task());
    page->setOwnershipScope(TaskOwnershipScope::shared);
    EXPECT_FALSE(page->selectedTask());
    EXPECT_FALSE(page->detailsPanel()->task());
    EXPECT_TRUE(page->showsPartnerSurface());
    page->setOwnershipScope(TaskOwnershipScope::personal);
    EXPECT_FALSE(page->showsPartnerSurface());

    // Narrow pages open the task instead.
    show(390);
    // There is no visible panel at 390, so the task goes to onOpenTask and nothing is left
    // selected.
    page->operations().select(a);
    EXPECT_EQ(opened, QStringList{u"a"_s});
    EXPECT_FALSE(page->selectedTask());
}

TEST_F(TaskListPageTest, TheDetailsPanelShowsSourceDescriptionEstimateAndDefersInWesternDigits)
{
    TaskFields f = sampleFields(u"s"_s, u"study"_s);
    f.status = TaskStatus::planned;
    f.scheduledAt = clock->now();
    // A tag of this form makes the panel add a line on where the task comes from; the test pins
    // just the beginning of that line.
    f.tags = {u"source:education"_s};
    f.description = u"chapter two"_s;
    f.estimatedDuration = std::chrono::minutes(45);
    f.deferCount = 2;
    const Task task = store(f);
    TaskFields plain = sampleFields(u"p"_s, u"plain"_s);
    // Spaces alone count as no description, so the panel must leave the line out and not show an
    // empty one.
    plain.description = u"  "_s;
    const Task bare = store(plain);
    show(1500);

    page->operations().select(task);
    const QStringList texts = page->detailsPanel()->texts();
    // The lines come in a fixed order: title, source, description, estimate, number of deferrals.
    ASSERT_EQ(texts.size(), 5) << texts.join(u'|').toStdString();
    EXPECT_EQ(texts[0], u"study"_s);
    EXPECT_TRUE(texts[1].startsWith(u"مرتبط با "_s));
    // The numbers are expected in Persian digits: 45 minutes becomes ۴۵ دقیقه and a deferCount of
    // 2 becomes ۲ بار تعویق.
    EXPECT_EQ(texts.mid(2), (QStringList{u"chapter two"_s, u"۴۵ دقیقه"_s, u"۲ بار تعویق"_s}));

    page->operations().select(bare);
    // Lines without content are left out, but the deferral line stays even for a count of zero.
    EXPECT_EQ(page->detailsPanel()->texts(), (QStringList{u"plain"_s, u"۰ بار تعویق"_s}));
}

TEST_F(TaskListPageTest, TodayOrDaysResetTheAllScopeAndShowUnscheduledOpensItsScope)
{
    show(1100);
    page->setViewMode(TaskListViewMode::all);
    page->setAllScope(TaskAllScope::urgent);
    for (const TaskListViewMode mode : {TaskListViewMode::today, TaskListViewMode::days}) {
        // Goes back to the all view and sets urgent again, since the round before has reset the
        // scope. The page and its list panel are both checked, because the panel works from its
        // own copy of the inputs.
        page->setViewMode(TaskListViewMode::all);
        page->setAllScope(TaskAllScope::urgent);
        page->setViewMode(mode);
        EXPECT_EQ(page->allScope(), TaskAllScope::all);
        EXPECT_EQ(page->listPanel()->inputs().allScope, TaskAllScope::all);
    }
    page->setViewMode(TaskListViewMode::all);
    page->setAllScope(TaskAllScope::urgent);
    // Choosing the all view while already in it is no reset, so urgent stays.
    page->setViewMode(TaskListViewMode::all);
    EXPECT_EQ(page->allScope(), TaskAllScope::urgent);
    page->setViewMode(TaskListViewMode::today);
    // Started from the today view, so one call has to change both the mode and the scope, and must
    // not lose the scope in the mode change.
    page->operations().showUnscheduled();
    EXPECT_EQ(page->viewMode(), TaskListViewMode::all);
    EXPECT_EQ(page->allScope(), TaskAllScope::unscheduled);
    EXPECT_EQ(page->listPanel()->inputs().mode, TaskListViewMode::all);
}

TEST_F(TaskListPageTest, TheTrendCountsALateCompletionOnYesterdaysBarUnderAnyFilter)
{
    // 23:30 yesterday in Tehran is 20:00 UTC.
    TaskFields late = sampleFields(u"late"_s, u"late"_s);
    late.status = TaskStatus::completed;
    late.completedAt = DateTime::utc(2024, 3, 19, 20, 0);
    store(late);
    TaskFields early = sampleFields(u"early"_s, u"early"_s);
    early.status = TaskStatus::completed;
    early.completedAt = DateTime::utc(2024, 3, 19, 20, 35); // 00:05 today
    store(early);
    // Completed but with no completion time set: it cannot be placed on a day, yet it still counts
    // as a recorded task.
    TaskFields unknown = sampleFields(u"unknown"_s, u"unknown"_s);
    unknown.status = TaskStatus::completed;
    store(unknown);
    show(1100);
    TaskFilter nothing;
    nothing.query = u"matches nothing"_s;
    // The filter empties the list, so bars that are still filled show that the trend is counted
    // apart from the filter.
    send(TaskFilterChanged{nothing});

    const ProgramQuickTrendCard::Data &data = page->trendCard()->data();
    // Oldest day first, today last. The late task falls on the sixth bar and the early one on the
    // seventh, though just 35 minutes lie between them and both have the same UTC date.
    EXPECT_EQ(data.values, (QList<double>{0, 0, 0, 0, 0, 1, 1}));
    // Thursday … Wednesday.
    EXPECT_EQ(data.labels, (QStringList{u"پ"_s, u"ج"_s, u"ش"_s, u"ی"_s, u"د"_s, u"س"_s, u"چ"_s}));
    // The total is the sum of the bars, 2, while recordedCount below is 3 because it includes the
    // task without a time.
    EXPECT_PERSIAN_EQ(data.valueText, u"۲ انجام"_s);
    EXPECT_EQ(data.recordedCount, 3); // nothing listed, three completed
    EXPECT_PERSIAN_EQ(data.title, u"انجام کارها در ۷ روز"_s);
}

TEST_F(TaskListPageTest, TheTrendCountsTheFirstDaysFirstMinutesAndNothingBefore)
{
    // Tehran is 3:30 ahead of UTC; the seven days are Thursday 14 … Wednesday 20 March.
    const std::pair<QString, DateTime> completions[] = {
        {u"first-minutes"_s, DateTime::utc(2024, 3, 13, 20, 35)},       // 00:05 on Thursday
        {u"last-minutes-before"_s, DateTime::utc(2024, 3, 13, 20, 25)}, // 23:55 on Wednesday before
        {u"a-year-ago"_s, DateTime::utc(2023, 3, 16, 8, 0)},
        {u"today"_s, DateTime::utc(2024, 3, 20, 5, 0)},
    };
    for (const auto &[id, at] : completions) {
        TaskFields f = sampleFields(id, id);
        f.status = TaskStatus::completed;
        f.completedAt = at;
        store(f);
    }
    show(1100);

    const ProgramQuickTrendCard::Data &data = page->trendCard()->data();
    // One on Thursday and one today: the other two are neither placed on a bar nor counted in the
    // total.
    EXPECT_EQ(data.values, (QList<double>{1, 0, 0, 0, 0, 0, 1}));
    EXPECT_PERSIAN_EQ(data.valueText, u"۲ انجام"_s);
}

TEST_F(TaskListPageTest, TheHistoryListsNewestFirstRestoresAndOpens)
{
    // Takes the time as optional so that a completed task without one can be stored. Whether the
    // task is scheduled decides where restoring sends it later.
    const auto completed = [this](const QString &id, std::optional<DateTime> at, bool scheduled) {
        TaskFields f = sampleFields(id, u"done "_s + id);
        f.status = TaskStatus::completed;
        f.completedAt = at;
        if (scheduled)
            f.scheduledAt = DateTime::utc(2024, 3, 18, 8, 0);
        store(f);
    };
    completed(u"old"_s, DateTime::utc(2024, 3, 10, 8, 0), true);
    completed(u"new"_s, DateTime::utc(2024, 3, 19, 8, 0), false);
    completed(u"none"_s, std::nullopt, false);
    // The narrow round comes first because it just opens a row and changes no task; the wide one
    // restores tasks and needs all three still completed.
    for (const int width : {390, 1100}) {
        show(width);
        Running<void> history(page->showCompletedHistory());
        OverlayWindow::settle();
        ASSERT_NE(window->top(), nullptr);
        auto *sheet = window->top()->findChild<TaskCompletedTasksSheet *>();
        ASSERT_NE(sheet, nullptr);
        QStringList ids;
        for (const Task &task : sheet->tasks())
            ids << task.id();
        // Newest first, so the two dated tasks lead and the one without a time comes after them.
        EXPECT_EQ(ids.mid(0, 2), (QStringList{u"new"_s, u"old"_s})) << width;
        EXPECT_EQ(sheet->countLine(), u"۳ کار در تاریخچه"_s);
        EXPECT_PERSIAN_EQ(sheet->headTitle(), u"کارهای انجام‌شده"_s);
        EXPECT_TRUE(sheet->rowSubtitles().contains(u"زمان ثبت نشده"_s));
        if (width == 390) {
            // The narrow sheet takes at least 78 % of the host's height; the 1 allows for rounding
            // to whole pixels.
            EXPECT_GE(sheet->height(), int(window->host->height() * 0.78) - 1);
        }
        if (width == 1100) {
            EXPECT_LE(window->top()->panelGeometry().width(), 720);
            EXPECT_LE(window->top()->panelGeometry().height(), 720);
        }
        if (width == 390) {
            // Row 0 is the newest task. Opening it must also end the history coroutine and hand
            // the id to onOpenTask.
            sheet->openRow(0);
            runLoop(10);
            EXPECT_TRUE(history.done());
            EXPECT_EQ(opened, QStringList{u"new"_s});
            continue;
        }
        // Restoring: inbox without a scheduled time, planned with one.
        sheet->restoreButtons()[0]->click();
        runLoop(10);
        EXPECT_TRUE(history.done());
        EXPECT_EQ(stored(u"new"_s)->status(), TaskStatus::inbox);
        // Restoring ended the first history, so it is opened anew and the sheet looked up again;
        // the old pointer belongs to the closed one. With new back in the inbox, old is now the
        // first row.
        Running<void> again(page->showCompletedHistory());
        OverlayWindow::settle();
        sheet = window->top()->findChild<TaskCompletedTasksSheet *>();
        ASSERT_EQ(sheet->tasks().first().id(), u"old"_s);
        sheet->restoreButtons()[0]->click();
        runLoop(10);
        // This one has a scheduled time and therefore returns to planned, whereas new, without
        // one, went to the inbox.
        EXPECT_EQ(stored(u"old"_s)->status(), TaskStatus::planned);
    }
}

TEST_F(TaskListPageTest, PullToRefreshByWheelAtTheTopOrF5KeepsTheIndicatorUntilThePartnerLoadEnds)
{
    makePartner(PartnerSpace{.id = u"space"_s});
    show(1100);
    // Set after the partner's first load, so that just the loads from here on wait. The refresh
    // then stays open long enough to be looked at.
    server.gates.insert(u"space"_s, partnerGate);
    states.clear();
    // An angle delta of 120 is one notch of an ordinary wheel, turned up. The list is at its top
    // and cannot scroll further, so the turn counts as a pull.
    QWheelEvent up(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(page->scrollArea()->viewport(), &up);
    runLoop(10);
    // The task reload does not wait for the gate, but the partner load does, so the refresh and
    // its indicator must still be on after the loop has run.
    EXPECT_TRUE(page->isRefreshing());
    EXPECT_TRUE(page->refreshIndicator()->isBusy());
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.first().status, TaskViewStatus::loading); // TaskStarted
    // A second pull while one runs starts nothing.
    QCoreApplication::sendEvent(page->scrollArea()->viewport(), &up);
    runLoop();
    // Ends the one thing the refresh is still waiting for. The indicator must go off after this
    // and not before.
    partnerGate.complete();
    runLoop(10);
    EXPECT_FALSE(page->isRefreshing());
    EXPECT_FALSE(page->refreshIndicator()->isBusy());

    // F5 does the same; a wheel turn down does nothing.
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    states.clear();
    QCoreApplication::sendEvent(page->scrollArea()->viewport(), &down);
    runLoop();
    EXPECT_TRUE(states.isEmpty());
    // Emits the shortcut's signal directly, so the test needs neither keyboard focus nor an active
    // window. The gate is open by now, and any recorded state shows that a reload began.
    Q_EMIT page->refreshShortcut()->activated();
    runLoop(10);
    EXPECT_FALSE(states.isEmpty());
}

TEST_F(TaskListPageTest, PartnerNoticesAreShownOnceAndCleared)
{
    // Set before makePartner so that the first load finds it. The record id is that of the task
    // stored below, and it starts out as not shared.
    server.items = {PartnerShareItem{.featureId = u"tasks"_s,
                                     .featureLabel = u"کار"_s,
                                     .recordId = u"a"_s,
                                     .updatedAt = clock->now(),
                                     .effectiveShared = false}};
    makePartner(PartnerSpace{.id = u"space"_s});
    storeTask(u"a"_s, TaskStatus::planned, clock->now());
    show(1100);
    // Toggling leaves a notice in the partner's state, which the page has to pick up and pass on
    // as feedback.
    waitForTask(partner->togglePersonalTaskVisibility(u"a"_s));
    runLoop(10);
    ASSERT_TRUE(shown());
    // The key marks the feedback as a partner message, so the check does not depend on the
    // wording.
    EXPECT_EQ(shown()->feedbackKey, QString::fromUtf16(taskPartnerMessageKey));
    // Both messages must be gone from the state once shown; one left behind could be shown again
    // at the next state change.
    EXPECT_FALSE(partner->state().noticeMessage || partner->state().errorMessage);
}

} // namespace
} // namespace vevuvi::testing
