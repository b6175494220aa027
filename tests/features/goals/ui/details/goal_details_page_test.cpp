/*
 * Drives the goal details page with a goal bloc and a connections cubit over the fixture's stores,
 * then checks its widgets, the sheets it opens and the records left in the stores. A test stores
 * its data first, opens the page in an OverlayWindow and calls settleAll after each action,
 * because the page answers through asynchronous state changes. Loading and error paths come from
 * leaving out the connections or from a repository whose reads can be made to fail. The last tests
 * build the hero and the analytics grid alone, without a page.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/shell_contracts/router_pages.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/goals/domain/usecases/link_habit_to_goal.h"
#include "features/goals/domain/usecases/link_task_to_goal.h"
#include "features/goals/domain/usecases/unlink_habit_from_goal.h"
#include "features/goals/domain/usecases/unlink_task_from_goal.h"
#include "features/goals/presentation/connections/goal_connections_cubit.h"
#include "features/goals/presentation/goal_bloc_fixture.h"
#include "features/goals/ui/details/goal_completion_sheet.h"
#include "features/goals/ui/details/goal_details_hero.h"
#include "features/goals/ui/details/goal_details_menu.h"
#include "features/goals/ui/details/goal_details_page.h"
#include "features/goals/ui/details/goal_details_sections.h"
#include "features/goals/ui/details/goal_linked_sections.h"
#include "features/goals/ui/details/goal_report_sheet.h"
#include "features/habit_tracker/domain/usecases/complete_habit.h"
#include "features/tasks/domain/usecases/complete_task.h"
#include "features/tasks/ui/overlay_window.h"
#include "support/persian_text.h"

#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using goal_details::GoalMenuAction;
using testing::OverlayWindow;

// The goals of the store, unreadable while `fail` is set.
class SwitchableGoals final : public GoalRepository {
public:
    explicit SwitchableGoals(std::shared_ptr<GoalRepository> inner) : _inner(std::move(inner)) {}
    // Looked at on each read, so a test can flip it while a bloc or cubit already holds this
    // object.
    bool fail = false;

    std::optional<Goal> getById(const QString &id) override
    {
        if (fail)
            throw std::runtime_error("goal box unreadable");
        return _inner->getById(id);
    }
    QList<Goal> getGoals(bool archived) override
    {
        if (fail)
            throw std::runtime_error("goal box unreadable");
        return _inner->getGoals(archived);
    }
    // The watch and the writes pass through whatever fail says; it breaks just the two reads
    // above.
    WatchHandle watchGoals(bool archived, GoalsListener listener, ErrorListener error) override
    {
        return _inner->watchGoals(archived, std::move(listener), std::move(error));
    }
    Goal create(const Goal &goal) override { return _inner->create(goal); }
    Goal update(const Goal &goal) override { return _inner->update(goal); }
    void deleteGoal(const QString &id) override { _inner->deleteGoal(id); }

private:
    std::shared_ptr<GoalRepository> _inner;
};

class GoalDetailsPageTest : public testing::GoalBlocFixture {
protected:
    void SetUp() override
    {
        // The base comes first, since it provides the clock and the stores used below.
        GoalBlocFixture::SetUp();
        // Without automatic advance the time stands still, so date differences stay exact through
        // a whole test.
        clock->setAutoAdvance(Duration(0));
        clock->setNow(DateTime::local(2025, 6, 15, 10, 0));
        // The switch sits between the connections cubit and the store only. Setting fail therefore
        // breaks the connections while the bloc can still load the goal.
        connectionGoals = std::make_shared<SwitchableGoals>(goals);
        connections = makeConnections();
    }
    void TearDown() override
    {
        // The window goes first and takes the page with it, so the page is gone before the cubit
        // is closed and the base cleans up.
        window.reset();
        if (connections)
            connections->close();
        GoalBlocFixture::TearDown();
    }

    // Returns a new cubit and leaves the field alone, so a test can close the current one and
    // continue with a fresh one.
    std::shared_ptr<GoalConnectionsCubit> makeConnections()
    {
        return std::make_shared<GoalConnectionsCubit>(GoalConnectionsCubit::Dependencies{
            .getConnections = std::make_shared<GetGoalConnections>(connectionGoals, tasks, habits, clock),
            .linkTask = std::make_shared<LinkTaskToGoal>(goals, tasks, clock),
            .unlinkTask = std::make_shared<UnlinkTaskFromGoal>(goals, tasks, clock),
            .linkHabit = std::make_shared<LinkHabitToGoal>(goals, habits, clock),
            .unlinkHabit = std::make_shared<UnlinkHabitFromGoal>(habits, clock),
            .completeTask = std::make_shared<CompleteTask>(tasks, clock),
            .completeHabit = std::make_shared<CompleteHabit>(habits, uuid, clock),
            .habits = habits,
            .clock = clock,
            .eventBus = bus,
        });
    }

    void store(const QString &id, GoalStatus status = GoalStatus::active)
    {
        GoalFields f = testing::goalFields(id, u"هدف "_s + id);
        f.status = status;
        storeGoal(std::move(f));
    }

    // The callbacks record their calls in the fixture. Both editors are coroutines that finish at
    // once, so to the page an editor is closed as soon as it is opened.
    GoalDetailsPageInputs inputsFor(const QString &id)
    {
        GoalDetailsPageInputs inputs;
        inputs.goalId = id;
        inputs.connections = connections;
        inputs.onClose = [this] { ++closes; };
        inputs.onCreateHabit = [this](QString goalId, std::optional<QString>) -> QCoro::Task<void> {
            habitEditors << goalId;
            co_return;
        };
        inputs.onCreateTask = [this](QString goalId, std::optional<QString>) -> QCoro::Task<void> {
            taskEditors << goalId;
            co_return;
        };
        return inputs;
    }

    // The window holds the page. Opening again replaces the window, so a page pointer from an
    // earlier call must not be used after that.
    GoalDetailsPage *open(GoalDetailsPageInputs inputs, int width = 900)
    {
        window = std::make_unique<OverlayWindow>(width);
        auto *page = new GoalDetailsPage(std::move(inputs), bloc, nullptr, nullptr, clock);
        window->setContent(page);
        settleAll();
        return page;
    }
    GoalDetailsPage *open(const QString &id, int width = 900) { return open(inputsFor(id), width); }

    // Three rounds, because the bloc, the connections and the window can each set off work in
    // another: a changed goal can lead to a new load, whose result then changes the widgets. One
    // round could stop between these steps.
    void settleAll()
    {
        for (int i = 0; i < 3; ++i) {
            settle();
            testing::pumpUntil([this] { return connections->state().status != GoalConnectionsStatus::loading; });
            OverlayWindow::settle();
        }
    }

    std::shared_ptr<SwitchableGoals> connectionGoals;
    std::shared_ptr<GoalConnectionsCubit> connections;
    std::unique_ptr<OverlayWindow> window;
    int closes = 0;
    QStringList habitEditors;
    QStringList taskEditors;
};

TEST_F(GoalDetailsPageTest, ASkeletonOfSixUntilTheGoalIsSelected_ThenTheHeroAndTheSections)
{
    store(u"g1"_s);
    // Put together by hand, because open settles before it returns and the skeleton would already
    // be gone.
    window = std::make_unique<OverlayWindow>(900);
    auto *page = new GoalDetailsPage(inputsFor(u"g1"_s), bloc, nullptr, nullptr, clock);
    // isHidden works here where isVisible would not: the page is not in a shown window yet, so
    // nothing in it is visible.
    EXPECT_FALSE(page->skeleton()->isHidden());
    EXPECT_EQ(page->skeleton()->findChild<LoadingSkeleton *>()->blockCount(), 6);
    EXPECT_EQ(page->hero(), nullptr);
    window->setContent(page);
    settleAll();
    EXPECT_TRUE(page->skeleton()->isHidden());
    ASSERT_NE(page->hero(), nullptr);
    EXPECT_PERSIAN_EQ(page->hero()->titleText(), u"هدف g1"_s);
    ASSERT_NE(page->tasksSection(), nullptr);
    EXPECT_FALSE(page->tasksSection()->isHidden());
    EXPECT_NE(page->nextAction(), nullptr);
    EXPECT_FALSE(page->floatingAction()->isHidden());
    EXPECT_TRUE(page->floatingAction()->isEnabled());
}

TEST_F(GoalDetailsPageTest, WithoutConnections_AThreeBlockPlaceholder_AndTheFloatingActionDisabled)
{
    store(u"g1"_s);
    GoalDetailsPageInputs inputs = inputsFor(u"g1"_s);
    // The goal itself still loads; only the parts that depend on the connections are held back.
    inputs.connections = nullptr;
    GoalDetailsPage *page = open(std::move(inputs));
    ASSERT_FALSE(page->connectionsPlaceholder()->isHidden());
    EXPECT_EQ(page->connectionsPlaceholder()->findChild<LoadingSkeleton *>()->blockCount(), 3);
    EXPECT_EQ(page->tasksSection(), nullptr);
    // The button stays in place but cannot be pressed until there are connections to work with.
    EXPECT_FALSE(page->floatingAction()->isEnabled());
}

TEST_F(GoalDetailsPageTest, FailedConnections_ShowTheCardWithARetry_ThatLoadsThemAgain)
{
    store(u"g1"_s);
    // Set before the page opens, so the very first load of the connections fails.
    connectionGoals->fail = true;
    GoalDetailsPage *page = open(u"g1"_s);
    ASSERT_NE(page->connectionsError(), nullptr);
    EXPECT_PERSIAN_EQ(page->connectionsError()->titleText()->text(),
                      u"کارها و عادت‌ها بارگیری نشدند"_s);
    EXPECT_EQ(page->tasksSection(), nullptr);
    // The cubit holds this same object, so the retry reads the store normally. Cleared before the
    // click, which starts the new load.
    connectionGoals->fail = false;
    page->connectionsError()->retryButton()->click();
    settleAll();
    // After a successful retry the error card is gone altogether and not merely hidden.
    EXPECT_EQ(page->connectionsError(), nullptr);
    ASSERT_NE(page->tasksSection(), nullptr);
    EXPECT_FALSE(page->tasksSection()->isHidden());
}

TEST_F(GoalDetailsPageTest, AFailedGoalLoad_ShowsTheErrorView_AndAnUnknownIdTheMissingPage)
{
    // A copy, so that the fixture's own dependencies stay intact for the second half.
    GoalBloc::Dependencies broken = dependencies;
    auto unreadable = std::make_shared<SwitchableGoals>(goals);
    unreadable->fail = true;
    broken.repository = unreadable;
    // The bloc is closed before it is replaced, and open then hands the new one to the page.
    bloc->close();
    bloc = std::make_shared<GoalBloc>(broken);
    // No goal is stored in this test. The id is missing in both halves, so it is the failing read
    // that leads to the error view here, and the empty but readable store that leads to the
    // missing page below.
    GoalDetailsPage *failed = open(u"g1"_s);
    ASSERT_NE(failed->errorView(), nullptr);
    EXPECT_PERSIAN_EQ(failed->errorView()->titleText()->text(), u"هدف بارگیری نشد"_s);
    EXPECT_PERSIAN_EQ(failed->errorView()->retryButton()->text(), u"تلاش دوباره"_s);
    EXPECT_TRUE(failed->skeleton()->isHidden());

    bloc->close();
    bloc = std::make_shared<GoalBloc>(dependencies);
    // This replaces the window, so failed is no longer valid from here on.
    GoalDetailsPage *missing = open(u"nobody"_s);
    ASSERT_NE(missing->missingPage(), nullptr);
    EXPECT_FALSE(missing->missingPage()->isHidden());
    EXPECT_PERSIAN_EQ(missing->missingPage()->message(), u"هدف موردنظر پیدا نشد."_s);
}

TEST_F(GoalDetailsPageTest, AFinishedGoal_HasNoFloatingAction_AndTheHeroExplainsInstead)
{
    store(u"g1"_s, GoalStatus::completed);
    GoalDetailsPage *page = open(u"g1"_s);
    ASSERT_NE(page->hero(), nullptr);
    // For a completed goal the floating action is hidden, while the path section's buttons below
    // are not created at all.
    EXPECT_TRUE(page->floatingAction()->isHidden());
    EXPECT_PERSIAN_EQ(page->hero()->primaryButton()->label(), u"جزئیات پیشرفت"_s);
    EXPECT_EQ(page->pathSection()->addButton(), nullptr);
    EXPECT_EQ(page->pathSection()->firstMilestoneButton(), nullptr);
}

TEST_F(GoalDetailsPageTest, TheInitialHabitAction_OpensTheEditorOnce_NotAfterAReload_NorForAFinishedGoal)
{
    store(u"g1"_s);
    store(u"g2"_s, GoalStatus::completed);
    GoalDetailsPageInputs inputs = inputsFor(u"g1"_s);
    inputs.postCreateAction = GoalPostCreateAction::habit;
    open(std::move(inputs));
    EXPECT_EQ(habitEditors, QStringList{u"g1"_s});
    // A second load of the same connections under the same page: the initial action has been used
    // up and must not run again.
    testing::wait(connections->load(u"g1"_s));
    settleAll();
    EXPECT_EQ(habitEditors, QStringList{u"g1"_s});

    habitEditors.clear();
    // The first cubit has been serving g1. A new one lets the page for g2 start from the
    // beginning, as a real opening would.
    connections->close();
    connections = makeConnections();
    GoalDetailsPageInputs finished = inputsFor(u"g2"_s);
    finished.postCreateAction = GoalPostCreateAction::habit;
    open(std::move(finished));
    // A completed goal takes no new habits, so the requested action is dropped.
    EXPECT_TRUE(habitEditors.isEmpty());
}

TEST_F(GoalDetailsPageTest, ASuccess_ReselectsOnce_AndTheMenuFollowsTheNewStatus)
{
    store(u"g1"_s);
    GoalDetailsPage *page = open(u"g1"_s);
    // The caller owns the built menu, hence the unique_ptr.
    std::unique_ptr<QMenu> active(page->buildMenu());
    EXPECT_PERSIAN_EQ(GoalDetailsMenu::labels(active.get()).first(), u"توقف موقت"_s);
    page->chooseMenu(GoalMenuAction::pause);
    // A loop of re-selections would never let the machine settle.
    settleAll();
    // No event may be left over: the success message causes one re-selection, and that must not
    // cause another.
    EXPECT_EQ(bloc->pendingEvents(), 0);
    ASSERT_TRUE(bloc->state().selected);
    EXPECT_EQ(bloc->state().selected->status(), GoalStatus::paused);
    // The message has been consumed, so a later state cannot be taken for a new success.
    EXPECT_FALSE(bloc->state().message);
    // Built again because a menu shows the status it was built with; the one from before still
    // offers the pause.
    std::unique_ptr<QMenu> paused(page->buildMenu());
    const QStringList labels = GoalDetailsMenu::labels(paused.get());
    // Looked up in any position, as this test is about which actions a paused goal offers and not
    // about their order.
    for (const QString &label :
         {u"فعال‌کردن هدف"_s, u"تمدید مهلت"_s, u"تکمیل موفق"_s, u"کنارگذاشتن هدف"_s})
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QString &l) {
            return samePersianText(l, label);
        })) << label.toStdString();
}

TEST_F(GoalDetailsPageTest, AnArchivedGoal_OffersCopyTemplateReportRevisionsAndDelete_InTheErrorColour)
{
    store(u"g1"_s, GoalStatus::archived);
    GoalDetailsPage *page = open(u"g1"_s);
    std::unique_ptr<QMenu> menu(page->buildMenu());
    const QStringList labels = GoalDetailsMenu::labels(menu.get());
    // Checked before the indexing below. The entries at 4 and 5 are covered by the count alone.
    ASSERT_EQ(labels.size(), 7);
    EXPECT_PERSIAN_EQ(labels[0], u"کپی هدف"_s);
    EXPECT_PERSIAN_EQ(labels[1], u"تبدیل به قالب"_s);
    EXPECT_PERSIAN_EQ(labels[2], u"گزارش کامل هدف"_s);
    EXPECT_PERSIAN_EQ(labels[3], u"نسخه‌های قبلی"_s);
    EXPECT_PERSIAN_EQ(labels[6], u"حذف دائمی هدف"_s);
    EXPECT_EQ(GoalDetailsMenu::labelColor(menu.get(), GoalMenuAction::remove), AppTheme::of(page).colorScheme.error);
}

TEST_F(GoalDetailsPageTest, DeletingTheShownGoal_AsksInTheErrorColour_ThenClosesThePageOnce)
{
    store(u"g1"_s);
    GoalDetailsPage *page = open(u"g1"_s);
    // This only opens the question; nothing is deleted until the confirm button is clicked.
    page->chooseMenu(GoalMenuAction::remove);
    OverlayWindow::settle();
    AppButton *confirm = window->buttonInTop(u"حذف دائمی"_s);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->fillColor(), AppTheme::of(page).colorScheme.error);
    confirm->click();
    settleAll();
    // Deleting goes through several states, and the page must ask to be closed for one of them
    // only.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(goals->getById(u"g1"_s));
}

TEST_F(GoalDetailsPageTest, AReport_OpensItsSheetOncePerVersion_AndIsConsumedWhenClosed)
{
    store(u"g1"_s);
    GoalDetailsPage *page = open(u"g1"_s);
    page->chooseMenu(GoalMenuAction::report);
    settleAll();
    // The version tells one report from the next, so further states with the same version do not
    // open the sheet again.
    EXPECT_EQ(bloc->state().reportVersion, 1);
    ASSERT_NE(window->top(), nullptr);
    EXPECT_NE(window->top()->findChild<GoalReportSheet *>(), nullptr);
    // The report stays in the state for as long as the sheet is open.
    EXPECT_TRUE(bloc->state().reportJson);
    // An empty value closes the sheet without an answer.
    window->top()->close(std::any());
    settleAll();
    EXPECT_FALSE(bloc->state().reportJson);
    // Consumed once: the state that leaves the report opens no second sheet.
    EXPECT_EQ(window->top(), nullptr);
}

// Opens the completion sheet from the menu and answers it.
void completeWith(GoalDetailsPage *page, OverlayWindow &window, GoalCompletionConnectionAction action)
{
    page->chooseMenu(GoalMenuAction::complete);
    // The sheet may take a few rounds to appear. The limit of ten makes a missing sheet fail at
    // the assertion below and not hang the test.
    for (int i = 0; i < 10 && !(window.top() && window.top()->findChild<GoalCompletionSheet *>()); ++i)
        OverlayWindow::settle();
    // Ends this helper alone; the test that called it carries on and fails at its own checks.
    ASSERT_NE(window.top(), nullptr);
    auto *sheet = window.top()->findChild<GoalCompletionSheet *>();
    ASSERT_NE(sheet, nullptr);
    sheet->choose(action);
}

TEST_F(GoalDetailsPageTest, CompletingWithUnlinks_DetachesOpenTasksAndHabits_KeepsDoneTasks_ThenCompletes)
{
    store(u"g1"_s);
    storeTask(u"open"_s, u"g1"_s);
    storeTask(u"done"_s, u"g1"_s, {}, {}, TaskStatus::completed);
    storeHabit(u"h1"_s, u"g1"_s);
    GoalDetailsPage *page = open(u"g1"_s);
    // The links go first and the status changes last. The finished task keeps its goal, so the
    // record of what was done for it stays.
    completeWith(page, *window, GoalCompletionConnectionAction::unlinkOpenTasksAndHabits);
    settleAll();
    EXPECT_FALSE(task(u"open"_s).goalId());
    EXPECT_EQ(task(u"done"_s).goalId(), u"g1"_s);
    EXPECT_FALSE(habit(u"h1"_s).goalId());
    EXPECT_EQ(goal(u"g1"_s).status(), GoalStatus::completed);
}

TEST_F(GoalDetailsPageTest, ThePageClosedHalfWayThroughACompletion_LeavesTheRestLinked_AndTheGoalOpen)
{
    store(u"g1"_s);
    storeTask(u"a"_s, u"g1"_s);
    storeTask(u"b"_s, u"g1"_s);
    storeHabit(u"h1"_s, u"g1"_s);
    GoalDetailsPage *page = open(u"g1"_s);
    // Turns null once the page is deleted, which makes it both the guard in the handler and the
    // proof further down.
    QPointer<GoalDetailsPage> shown(page);
    // The first unlink's message closes the page.
    QObject::connect(connections.get(), &StateMachineBase::changed, [this, shown] {
        // The signal can come again after the page is gone, so the pointer is tested before the
        // delete.
        if (shown && connections->state().message)
            delete shown.data();
    });
    completeWith(page, *window, GoalCompletionConnectionAction::unlinkOpenTasksAndHabits);
    settleAll();
    EXPECT_FALSE(shown);
    // Which of the two tasks is unlinked first is left open, so the test counts: exactly one has
    // lost its goal.
    const int detached = int(!task(u"a"_s).goalId()) + int(!task(u"b"_s).goalId());
    EXPECT_EQ(detached, 1);
    EXPECT_EQ(habit(u"h1"_s).goalId(), u"g1"_s);
    // Completing is the last step of the sequence, so a page that goes away earlier leaves the
    // goal active.
    EXPECT_EQ(goal(u"g1"_s).status(), GoalStatus::active);
}

TEST_F(GoalDetailsPageTest, ACancelledCompletion_ChangesNothing)
{
    store(u"g1"_s);
    storeTask(u"a"_s, u"g1"_s);
    GoalDetailsPage *page = open(u"g1"_s);
    page->chooseMenu(GoalMenuAction::complete);
    settleAll();
    ASSERT_NE(window->top(), nullptr);
    // An empty value stands for leaving the sheet without choosing, which must neither unlink the
    // task nor complete the goal.
    window->top()->close(std::any());
    settleAll();
    EXPECT_EQ(task(u"a"_s).goalId(), u"g1"_s);
    EXPECT_EQ(goal(u"g1"_s).status(), GoalStatus::active);
}

TEST_F(GoalDetailsPageTest, ExtendingADeadlineTenDaysPast_OpensThePickerTwentyDaysOn_AndStoresThePickedDay)
{
    GoalFields f = testing::goalFields(u"g1"_s);
    f.startDate = DateTime::local(2025, 5, 1);
    // Ten days before the frozen today of 15 June. The picker proposes 5 July, which is twenty
    // days after today.
    f.targetDate = DateTime::local(2025, 6, 5);
    storeGoal(f);
    GoalDetailsPage *page = open(u"g1"_s);
    page->chooseMenu(GoalMenuAction::extendDeadline);
    settleAll();
    ASSERT_NE(window->top(), nullptr);
    auto *picker = window->top()->findChild<AppCalendarPickerSheet *>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selectedDate(), QDate(2025, 7, 5));
    // Today is the earliest choice, so an extended deadline cannot lie in the past.
    EXPECT_EQ(picker->firstDate(), QDate(2025, 6, 15));
    // The upper limit is counted from the proposed day and not from today.
    EXPECT_EQ(picker->lastDate(), QDate(2025, 7, 5).addDays(36500));
    EXPECT_EQ(picker->system(), DateCalendarSystem::persian);
    // Picking a day only marks it; it is stored after the confirm button.
    picker->selectDay(QDate(2025, 7, 10));
    window->buttonInTop(u"تأیید تاریخ"_s)->click();
    settleAll();
    ASSERT_TRUE(goal(u"g1"_s).targetDate());
    // The calendar shown is Persian, but the day is stored as the same Gregorian date, 10 July.
    EXPECT_EQ(goal(u"g1"_s).targetDate()->day(), 10);
    EXPECT_EQ(goal(u"g1"_s).targetDate()->month(), 7);
}

TEST_F(GoalDetailsPageTest, TheNextActionCompletesItsTask_AndALinkedRowOpensItsTask_ThenThePageRefreshes)
{
    store(u"g1"_s);
    storeTask(u"t1"_s, u"g1"_s);
    QStringList opened;
    GoalDetailsPageInputs inputs = inputsFor(u"g1"_s);
    inputs.onOpenTask = [&opened](QString id) -> QCoro::Task<void> {
        opened << id;
        co_return;
    };
    GoalDetailsPage *page = open(std::move(inputs));
    // Reaches the row by the task's id and the menu item by its text.
    page->tasksSection()->triggerRowMenuItem(u"t1"_s, u"بازکردن کار"_s);
    settleAll();
    EXPECT_EQ(opened, QStringList{u"t1"_s});
    // Fetched after the refresh, since the card may have been replaced in the meantime and an
    // older pointer would be stale.
    ASSERT_NE(page->nextAction(), nullptr);
    // The card is replaced while its own button runs.
    page->nextAction()->press(u"انجام شد"_s);
    settleAll();
    EXPECT_EQ(task(u"t1"_s).status(), TaskStatus::completed);
    EXPECT_EQ(bloc->pendingEvents(), 0);
}

TEST_F(GoalDetailsPageTest, ScrollingToASection_PutsItsTopAtEightPercentOfTheViewport)
{
    store(u"g1"_s);
    // At this narrow width the sections stack up higher than the viewport, so there is something
    // to scroll.
    GoalDetailsPage *page = open(u"g1"_s, 390);
    page->scrollTo(GoalDetailsPage::Section::analysis);
    OverlayWindow::settle();
    QScrollArea *scroll = page->scrollArea();
    // Mapped to the scrolled content and not to the viewport, so the result does not depend on the
    // present offset.
    const int top = page->analysisSection()->mapTo(scroll->widget(), QPoint(0, 0)).y();
    // In a viewport 800 high a section at 1000 would end up at 1000 - 64 = 936. A section near the
    // end cannot go that far up, so the bar's maximum is the limit.
    const int expected =
        std::min(scroll->verticalScrollBar()->maximum(), int(top - 0.08 * scroll->viewport()->height()));
    EXPECT_EQ(scroll->verticalScrollBar()->value(), expected);
    // Guards against a page too short to scroll, where both values would be 0 and prove nothing.
    EXPECT_GT(expected, 0);
}

TEST_F(GoalDetailsPageTest, ANewStateUpdatesTheSectionsInPlace_AndTheListKeepsItsOffset)
{
    store(u"g1"_s);
    storeTask(u"t1"_s, u"g1"_s);
    GoalDetailsPage *page = open(u"g1"_s, 390);
    // Kept for their addresses: equal pointers after the refresh show that the sections were
    // updated and not built again.
    GoalLinkedTasksSection *tasksBefore = page->tasksSection();
    GoalAnalysisSection *analysisBefore = page->analysisSection();
    page->scrollTo(GoalDetailsPage::Section::analysis);
    OverlayWindow::settle();
    const int offset = page->scrollArea()->verticalScrollBar()->value();
    ASSERT_GT(offset, 0);
    // Both sources of the page are refreshed, the progress through the bloc and the links through
    // the cubit, since a rebuild caused by either would lose the offset.
    bloc->add(GoalProgressRequested{u"g1"_s});
    testing::wait(connections->refresh());
    settleAll();
    EXPECT_EQ(page->tasksSection(), tasksBefore);
    EXPECT_EQ(page->analysisSection(), analysisBefore);
    EXPECT_EQ(page->scrollArea()->verticalScrollBar()->value(), offset);
}

// ---------------------------------------------------------------------------------------------

GoalProgress progressOf(double ratio)
{
    // Everything but the result ratio keeps its default.
    GoalProgress progress;
    progress.resultRatio = ratio;
    return progress;
}

TEST(GoalDetailsHeroTest, WithoutProgress_ADashAndNoHowButton_WithItThePercentage)
{
    GoalFields f = testing::goalFields(u"g1"_s, u"دویدن"_s);
    // The fifth input is empty here and is filled below together with the progress, and the
    // explain button appears only then.
    GoalDetailsHero hero({Goal::create(f), std::nullopt, false, [] {}, {}, DateTime::local(2025, 6, 15)});
    EXPECT_PERSIAN_EQ(hero.ringText(), u"—"_s);
    EXPECT_EQ(hero.shownRatio(), 0.0);
    EXPECT_TRUE(hero.explainButton()->isHidden());
    // value gives an empty text when there are fewer tags, so a missing tag fails the check and
    // does not crash the test.
    EXPECT_PERSIAN_EQ(hero.tagTexts().value(2), u"بدون تاریخ هدف"_s);

    // The same hero takes the new inputs in place. 0.426 is 42.6 percent and is shown rounded as
    // 43.
    hero.setInputs({Goal::create(f), progressOf(0.426), false, [] {}, [] {}, DateTime::local(2025, 6, 15)});
    EXPECT_PERSIAN_EQ(hero.ringText(), u"۴۳٪"_s);
    EXPECT_FALSE(hero.explainButton()->isHidden());
}

TEST(GoalDetailsHeroTest, ANumericGoal_TagsItsValue)
{
    GoalFields f = testing::goalFields(u"g1"_s);
    f.type = GoalType::numeric;
    f.successCriteria = {GoalSuccessCriterion::numericTarget};
    f.targetValue = 10;
    // Given as 3.0 and shown as a plain 3, without a decimal part.
    f.currentValue = 3.0;
    f.unit = u"km"_s;
    GoalDetailsHero hero({Goal::create(f), std::nullopt, false, [] {}, {}, DateTime::local(2025, 6, 15)});
    EXPECT_PERSIAN_EQ(hero.tagTexts().value(3), u"۳ از ۱۰ km"_s);
}

TEST(GoalAnalyticsGridTest, StandsSideBySideFromExactly760_TheWeeklyChartAtTheStart)
{
    GoalAnalyticsGrid grid(GoalProgress{});
    // Right to left puts the start on the right, which is why the weekly chart is expected there
    // at the end.
    grid.setLayoutDirection(Qt::RightToLeft);
    // One pixel below the limit of 760, so the two widths together fix the exact point of the
    // change.
    grid.resize(759, 400);
    // A shown widget lays out its children on a resize, so the geometry can be read directly after
    // the second one.
    grid.show();
    EXPECT_FALSE(grid.isSideBySide());
    // Stacked, the weekly chart comes first and the two do not overlap.
    EXPECT_LT(grid.weeklyChart()->geometry().bottom(), grid.velocityChart()->geometry().top());
    grid.resize(760, 400);
    EXPECT_TRUE(grid.isSideBySide());
    EXPECT_EQ(grid.weeklyChart()->geometry().top(), grid.velocityChart()->geometry().top());
    EXPECT_GT(grid.weeklyChart()->geometry().left(), grid.velocityChart()->geometry().right());
}

} // namespace
} // namespace vevuvi
