/*
 * Opens the task, goal and note pages that find their entity by id, then shows the unknown-route
 * and missing pages inside a real page stack. The first fixture puts one shared list per feature
 * into the scope, so a test changes a list or its repository and watches the open page move
 * between waiting, editor and missing. The task list emits its states directly, while the goal and
 * note lists work through queued events, so their tests pump the event loop before checking the
 * outcome. The second fixture supplies its own small route table and switches reduced motion on
 * while it runs.
 */
#include "app/pages/failure_page.h"
#include "app/pages/locked_page.h"
#include "app/pages/startup_page.h"
#include "app/router/app_page_stack.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/shell_contracts/router_pages.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/goals/ui/goal_by_id_page.h"
#include "features/goals/ui/goals_page_inputs.h"
#include "features/goals/ui/register_goals_pages.h"
#include "features/notes/in_memory_note_repository.h"
#include "features/notes/note_samples.h"
#include "features/notes/ui/note_by_id_page.h"
#include "features/notes/ui/notes_page_inputs.h"
#include "features/notes/ui/register_notes_pages.h"
#include "features/tasks/presentation/bloc/task_state.h"
#include "features/tasks/ui/pages/task_by_id_page.h"
#include "features/tasks/ui/register_tasks_pages.h"
#include "features/tasks/ui/tasks_page_inputs.h"
#include "router_test_fixture.h"

#include "features/tasks/task_samples.h"
#include "support/event_pump.h"
#include "support/goal_bloc_doubles.h"
#include "support/goal_doubles.h"
#include "support/persian_text.h"
#include "support/widget_events.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::stateOf;

// Lets a test emit task states by hand, so each list the page sees is exactly the one the test
// wrote, with no repository or event queue between.
class TestTaskList final : public Cubit<TaskState> {
public:
    TestTaskList() : Cubit<TaskState>(TaskState{}) {}
    // Builds the state from scratch, so whatever is not passed falls back to its default. Leaving
    // out completed therefore empties the completed list instead of keeping the earlier one.
    void set(TaskViewStatus status, QList<Task> tasks, QList<Task> completed = {})
    {
        TaskState state;
        state.status = status;
        state.tasks = std::move(tasks);
        state.completedTasks = std::move(completed);
        emitState(std::move(state));
    }
};

class EntityByIdPagesTest : public testing::RouterFixture {
protected:
    EntityByIdPagesTest()
    {
        // Stored under the base type Cubit<TaskState>, not TestTaskList, because the scope entry
        // is keyed by the type named here. The members declared further down are already built
        // when this body runs.
        scope->put<Cubit<TaskState>>(taskList);
        scope->put<GoalBloc>(goalList);
        scope->put<NoteBloc>(noteList);
        registerTasksPages(container, *registry);
        registerGoalsPages(container, *registry);
        registerNotesPages(container, *registry);
    }

    template <typename Page>
    Page *openPage(const QString &path)
    {
        // The cast gives null when the route built a page of another class, so the check below
        // also proves that the path led to the expected page. The app state is ready for user u1.
        auto *page = qobject_cast<Page *>(open(path, {}, stateOf(AppStatus::ready, u"u1"_s)).page);
        EXPECT_NE(page, nullptr);
        return page;
    }

    // Gives a null string unless the page currently shows a MissingEntityPage, so comparing the
    // result with a message checks the kind of child as well as its text.
    static QString missingText(const EntityByIdPageBase *page)
    {
        auto *missing = qobject_cast<MissingEntityPage *>(page->child());
        return missing ? missing->message() : QString();
    }

    std::shared_ptr<TestTaskList> taskList = std::make_shared<TestTaskList>();
    std::shared_ptr<testing::MemoryGoalRepository> goals = std::make_shared<testing::MemoryGoalRepository>();
    // Must stay below goals: members are initialised in declaration order and this one is handed
    // the repository.
    std::shared_ptr<GoalBloc> goalList = testing::makeGoalBloc(goals);
    std::shared_ptr<testing::InMemoryNoteRepository> notes = std::make_shared<testing::InMemoryNoteRepository>();
    // Takes notes in its initialiser, so it has to be declared after it.
    std::shared_ptr<NoteBloc> noteList =
        testing::makeNoteBloc(notes, std::make_shared<DefaultUuidService>(), std::make_shared<SystemClockService>());
};

TEST_F(EntityByIdPagesTest, TaskEdit_FindsTheTaskAmongLoadedThenCompletedTasks_WaitsWhileLoading_ElseShowsMissing)
{
    // Collects the inputs handed to the task editor, so the size of the list tells how many times
    // an editor was asked for.
    auto editors = capture<TaskEditorPageInputs>(AppRouteKind::taskEdit);
    auto *page = openPage<TaskByIdPage>(u"/tasks/t2/edit"_s);
    EXPECT_EQ(page->view(), EntityPageView::waiting);
    EXPECT_NE(qobject_cast<StartupPage *>(page->child()), nullptr);
    EXPECT_EQ(taskList->state().status, TaskViewStatus::initial); // the page loads nothing itself

    // The list is now ready but holds only t1, so the wait for t2 ends without a match.
    taskList->set(TaskViewStatus::ready, {testing::sampleTask(u"t1"_s)});
    EXPECT_EQ(page->view(), EntityPageView::missing);
    EXPECT_PERSIAN_EQ(missingText(page), u"کار موردنظر پیدا نشد."_s);

    // t2 is only among the completed tasks here. The page leaves the missing view again, so
    // missing is not final: a later list that holds the task still opens the editor.
    taskList->set(TaskViewStatus::ready, {testing::sampleTask(u"t1"_s)}, {testing::sampleTask(u"t2"_s, u"Done"_s)});
    EXPECT_EQ(page->view(), EntityPageView::editor);
    ASSERT_EQ(editors->size(), 1u);
    EXPECT_EQ(editors->front().task->id(), u"t2"_s);

    // Later lists keep the open editor.
    QWidget *editor = page->child();
    // This state moves t2 to the open tasks and has another status. The same child pointer and the
    // single captured entry show that the editor was neither replaced nor built twice, which would
    // lose what the user had typed.
    taskList->set(TaskViewStatus::saving, {testing::sampleTask(u"t2"_s)});
    EXPECT_EQ(page->child(), editor);
    EXPECT_EQ(editors->size(), 1u);
}

TEST_F(EntityByIdPagesTest, GoalEdit_AsksForTheListOnlyWhenItIsEmpty)
{
    capture<GoalEditorPageInputs>(AppRouteKind::goalEdit);
    // Only g0 is stored, so the load that the page for g1 starts will succeed and still not find
    // its goal.
    goals->goals = {testing::sampleGoal(u"g0"_s, u"Other"_s)};
    auto *page = openPage<GoalByIdPage>(u"/goals/g1/edit"_s);
    // The goal list starts empty, so opening the page queues one load event; nothing is handled
    // until the loop is pumped.
    EXPECT_EQ(goalList->pendingEvents(), 1);
    EXPECT_EQ(page->view(), EntityPageView::waiting);
    ASSERT_TRUE(testing::pumpUntil([&] { return goalList->state().status == GoalViewStatus::ready; }));
    EXPECT_PERSIAN_EQ(missingText(page), u"هدف موردنظر پیدا نشد."_s);

    // The list now holds g0 from the first load, so the second page finds its goal at once and
    // queues nothing.
    auto *second = openPage<GoalByIdPage>(u"/goals/g0/edit"_s);
    EXPECT_EQ(goalList->pendingEvents(), 0);
    EXPECT_EQ(second->view(), EntityPageView::editor);
}

TEST_F(EntityByIdPagesTest, NoteDetails_WaitsForTheReload_ThenShowsTheEditorOrTheMissingPage)
{
    auto editors = capture<NoteEditorPageInputs>(AppRouteKind::noteDetails);
    notes->notes = {testing::sampleNote(u"n0"_s), testing::sampleNote(u"n1"_s, u"Title"_s)};

    auto *found = openPage<NoteByIdPage>(u"/notes/n1"_s);
    // Opening the page queued one reload, and the page stays on the startup view until that event
    // has been handled.
    EXPECT_EQ(noteList->pendingEvents(), 1);
    EXPECT_TRUE(found->isWaiting());
    EXPECT_NE(qobject_cast<StartupPage *>(found->child()), nullptr);
    testing::pumpUntil([&] { return noteList->pendingEvents() == 0; });
    EXPECT_EQ(found->view(), EntityPageView::editor);
    ASSERT_EQ(editors->size(), 1u);
    EXPECT_EQ(editors->front().note->id(), u"n1"_s);
    EXPECT_TRUE(editors->front().tags.isEmpty());

    // Deleted while its editor is open: the editor stays.
    notes->notes.clear();
    // Reloads from the emptied repository. The list no longer has n1, so the editor can only go on
    // because the page keeps its own note, which keptNote() returns.
    noteList->add(NoteStarted{});
    testing::pumpUntil([&] { return noteList->pendingEvents() == 0; });
    EXPECT_EQ(found->view(), EntityPageView::editor);
    EXPECT_EQ(found->keptNote()->id(), u"n1"_s);

    auto *missing = openPage<NoteByIdPage>(u"/notes/n9"_s);
    EXPECT_EQ(noteList->pendingEvents(), 1);
    EXPECT_EQ(missing->view(), EntityPageView::waiting);
    // The reload ends with the same (empty) list: the wait is over all the same.
    testing::pumpUntil([&] { return noteList->pendingEvents() == 0; });
    EXPECT_FALSE(missing->isWaiting());
    EXPECT_PERSIAN_EQ(missingText(missing), u"یادداشت موردنظر پیدا نشد."_s);
}

// The unknown-route and missing pages inside a real page stack.
class RouterPagesInStackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the stack is built: the tests read the depth and the top page straight after
        // a push or a click, without pumping a transition.
        AppMotionPolicy::setPlatformReduceMotion(true);
        AppPageStack::Routes routes;
        // Reads rootIsUnknown when the stack asks for its root, so a test has to set the flag
        // before it calls setRootKey.
        routes.buildRoot = [this] {
            return rootIsUnknown ? static_cast<QWidget *>(new UnknownRoutePage()) : new QWidget;
        };
        routes.generateRoute = [](const QString &name, const std::any &) {
            AppPageRouteOptions options;
            options.settings = AppRouteSettings{name, {}};
            // The inner builder copies name because it may run after generateRoute has returned,
            // when the reference parameter can no longer be relied on.
            return std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder([name]() -> QWidget * {
                                                      if (name == u"/missing"_s)
                                                          return new MissingEntityPage(u"کار"_s);
                                                      return new UnknownRoutePage();
                                                  }),
                                                  std::move(options));
        };
        stack = std::make_unique<AppPageStack>(std::move(routes), nullptr);
        stack->resize(400, 700);
        stack->show();
    }
    // The stack goes first, then a few event loop turns let deferred work finish while reduced
    // motion still holds. The setting is process-wide, so it is put back for the tests that
    // follow.
    void TearDown() override
    {
        stack.reset();
        testing::pumpTurns(5);
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // Goes through RouterPageFrame, the base that both page kinds share, so one helper serves the
    // missing page and the unknown-route page.
    static AppBackButton *back(QWidget *page) { return qobject_cast<RouterPageFrame *>(page)->backButton(); }

    bool rootIsUnknown = false;
    std::unique_ptr<AppPageStack> stack;
};

TEST_F(RouterPagesInStackTest, UnknownRouteAsFirstRoute_HasNoBackButton_AndItsButtonLeavesTheStack)
{
    rootIsUnknown = true;
    stack->setRootKey(u"ready:u1"_s);
    auto *page = qobject_cast<UnknownRoutePage *>(stack->topPage());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(back(page)->isVisible());
    // Only the root is on the stack, so there is nothing to pop and the same page must remain on
    // top at depth 1.
    testing::clickWidget(page->homeButton());
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_EQ(stack->topPage(), page);
}

TEST_F(RouterPagesInStackTest, PushedPages_ShowTheBackButton_AndTheHomeButtonPopsToTheFirstRoute)
{
    stack->setRootKey(u"ready:u1"_s);
    // The returned result is kept so the test can see later that the push completed; it becomes
    // ready when its page leaves the stack.
    auto missing = stack->push(u"/missing"_s, {});
    QWidget *missingPage = stack->topPage();
    EXPECT_TRUE(back(missingPage)->isVisible());
    // The page's own back stands alone: the stack adds no bar of its own above it.
    EXPECT_FALSE(stack->showsBackBar());
    auto unknown = stack->push(u"/nowhere"_s, {});
    auto *page = qobject_cast<UnknownRoutePage *>(stack->topPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(back(page)->isVisible());
    EXPECT_FALSE(stack->showsBackBar());
    // One click takes the depth from 3, the root and two pushed pages, down to 1. Both push
    // results must be ready afterwards, or code awaiting either page would never resume.
    testing::clickWidget(page->homeButton());
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_TRUE(missing.isReady());
    EXPECT_TRUE(unknown.isReady());
}

} // namespace
} // namespace vevuvi
