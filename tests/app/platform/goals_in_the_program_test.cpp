// The goal routes of the running program: the configured container, a store in a temporary
// folder, the account's shell scope of a signed-in user and the program's page registry.
#include "program_fixture.h"
#include "program_page_stack.h"

#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/design_system/overlay/overlay_host.h"
#include "features/goals/data/datasources/local/goal_editor_draft_local_data_source.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/goals/presentation/editor/goal_editor_cubit.h"
#include "features/goals/ui/editor/goal_editor_page.h"

#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/persian_text.h"
#include "support/quick_add_recorder.h"
#include "support/test_page_stack.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// These tests reach the goal editor by three ways: the fixture's open() for a route, a shell page
// stack for the back button, and the quick-add builder for the adaptive surface. What an editor
// did is then read back through the same container, from the goal repository or the local draft
// store, so the widgets' own state is not the sole witness. Saves and draft writes land while the
// event loop runs, which is why a run or a pump stands between an action and its check.
class GoalsInTheProgramTest : public testing::ProgramFixture {
protected:
    // Writes the goal straight through the repository, past the editor, so a test can pick its id
    // and a status such as archived before any page exists.
    Goal stored(const QString &id, GoalStatus status)
    {
        GoalFields f;
        f.id = id;
        f.title = u"دویدن صبح"_s;
        f.status = status;
        f.successCriteria = {GoalSuccessCriterion::allMilestones};
        f.createdAt = DateTime::utc(2026, 1, 1);
        f.updatedAt = f.createdAt;
        return container.get<GoalRepository>()->create(Goal::create(f));
    }
};

TEST_F(GoalsInTheProgramTest, TheDraftStoreIsOne_AndANewGoalIsSavedThroughTheEditor)
{
    // Two lookups must give the same pointer. The tests below rely on it: an editor writes the
    // draft and the test reads it through the container.
    EXPECT_EQ(container.get<GoalEditorDraftLocalDataSource>(), container.get<GoalEditorDraftLocalDataSource>());
    QWidget *created = open(u"/goals/new"_s);
    EXPECT_EQ(findIn<PlaceholderPage>(created), nullptr);
    auto *editor = findIn<GoalEditorPage>(created);
    ASSERT_NE(editor, nullptr);
    // An empty goal in the state marks a new one; the edit route below must fill the same field.
    EXPECT_FALSE(editor->cubit()->state().goal);
    editor->cubit()->updateTitle(u"کتاب خواندن"_s);
    // The flag passed here goes with the draft status expected of the stored goal below.
    editor->submit(true);
    // The submit is not awaited. Without this run the repository could be read before the goal is
    // in it.
    runLoop(80);
    const std::shared_ptr<GoalBloc> bloc = scope->get<GoalBloc>();
    ASSERT_NE(bloc, nullptr);
    const QList<Goal> goals = container.get<GoalRepository>()->getGoals();
    ASSERT_EQ(goals.size(), 1);
    EXPECT_EQ(goals.first().status(), GoalStatus::draft);
    EXPECT_FALSE(editor->isSubmitting());
}

TEST_F(GoalsInTheProgramTest, ANewGoalLeftUnsaved_IsOfferedBackWhenTheEditorOpensAgain)
{
    QWidget *first = open(u"/goals/new"_s);
    auto *editor = findIn<GoalEditorPage>(first);
    ASSERT_NE(editor, nullptr);
    editor->cubit()->updateTitle(u"کتاب خواندن"_s);
    // Nothing was submitted: the page is dropped with only a title typed, and after a turn of the
    // loop the draft has to be readable. Neither `first` nor `editor` is used past this point.
    pages.clear();
    runLoop();
    ASSERT_TRUE(container.get<GoalEditorDraftLocalDataSource>()->read(u"new-goal"_s));

    QWidget *second = open(u"/goals/new"_s);
    // Unlike the first page, this one is sized and shown, since the question is looked for on the
    // overlay host that belongs to it.
    second->resize(800, 900);
    second->show();
    runLoop(20);
    OverlaySurface *surface = OverlayHost::of(second)->topSurface();
    ASSERT_NE(surface, nullptr);
    auto *dialog = surface->findChild<AppDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_PERSIAN_EQ(dialog->title(), u"پیش‌نویس ذخیره‌شده پیدا شد"_s);
    // Closes the question unanswered, so that no dialog is left open when the fixture is torn
    // down.
    OverlayHost::of(second)->dismissAll();
    runLoop();
}

TEST_F(GoalsInTheProgramTest, TheEditRouteShowsTheEditor_ForAnArchivedGoalToo)
{
    stored(u"g1"_s, GoalStatus::active);
    stored(u"g2"_s, GoalStatus::archived);
    for (const QString &id : {u"g1"_s, u"g2"_s}) {
        QWidget *page = open(u"/goals/"_s + id + u"/edit"_s);
        runLoop(60);
        auto *editor = findIn<GoalEditorPage>(page);
        ASSERT_NE(editor, nullptr) << id.toStdString();
        // Stops the test on an empty goal, as the next line dereferences it.
        ASSERT_TRUE(editor->cubit()->state().goal);
        EXPECT_EQ(editor->cubit()->state().goal->id(), id);
        // A reload of the list keeps the editor and what was typed in it.
        editor->cubit()->updateTitle(u"عنوان تازه"_s);
        scope->get<GoalBloc>()->add(GoalStarted{});
        runLoop(60);
        // Compares pointers: an equal looking editor built anew by the reload would fail here, and
        // would have lost the typed title.
        EXPECT_EQ(findIn<GoalEditorPage>(page), editor);
        EXPECT_EQ(editor->cubit()->state().title, u"عنوان تازه"_s);
    }
}

// The shell's back on an editor with changes asks the editor's exit question; each answer
// keeps or leaves the page and keeps or drops the draft as the page's own back does.
TEST_F(GoalsInTheProgramTest, TheShellsBackOnAChangedEditor_AsksTheExitQuestion)
{
    // `leaves` is checked against the push having completed, `draftKept` against the store holding
    // "new-goal" after the answer.
    struct Case {
        QString answer;
        bool leaves;
        bool draftKept;
    };
    // Carry on editing, leave and continue later, discard the changes. The first row expects a
    // draft although the page stays, so the draft has to exist before the page is left.
    const Case cases[] = {
        {u"ادامه ویرایش"_s, false, true},
        {u"خروج و ادامه در آینده"_s, true, true},
        {u"حذف تغییرات"_s, true, false},
    };
    std::unique_ptr<AppPageStack> stack = testing::shellStack(container, state, scope);
    const std::shared_ptr<NavigationService> navigation = container.get<AppRouter>()->navigationService();
    const std::shared_ptr<GoalEditorDraftLocalDataSource> drafts = container.get<GoalEditorDraftLocalDataSource>();
    for (const Case &c : cases) {
        const std::string name = c.answer.toStdString();
        // The first two cases end with their draft kept. Left in the store, it would make the next
        // editor open with the offer tested above.
        drafts->remove(u"new-goal"_s);
        auto opened = navigation->pushNamed(u"/goals/new"_s);
        auto *editor = findIn<GoalEditorPage>(stack->topPage());
        ASSERT_NE(editor, nullptr) << name;
        // Becomes null by itself when the page is destroyed, which the end of the loop waits for.
        QPointer<GoalEditorPage> leaving(editor);
        editor->cubit()->updateTitle(u"کتاب خواندن"_s);

        navigation->pop();
        QAbstractButton *button = nullptr;
        // The predicate assigns `button` as it tests it, so once the wait succeeds the pointer is
        // ready to click.
        ASSERT_TRUE(testing::pumpUntil([&] { return (button = testing::dialogButton(stack.get(), c.answer)); }))
            << name;
        button->click();
        // The result is looked at after the modal has gone, not while the answer is still being
        // carried out.
        EXPECT_TRUE(testing::pumpUntil([&] { return !stack->overlayHost()->hasModal(); })) << name;
        EXPECT_EQ(opened.isReady(), c.leaves) << name;
        EXPECT_EQ(drafts->read(u"new-goal"_s).has_value(), c.draftKept) << name;
        // An editor that stayed must be the same widget with its title intact. It is then left by
        // a second question, so that the next case also starts from the root page.
        if (!c.leaves) {
            EXPECT_EQ(findIn<GoalEditorPage>(stack->topPage()), editor) << name;
            EXPECT_EQ(editor->cubit()->state().title, u"کتاب خواندن"_s) << name;
            stack->popUntilFirst(); // asks once more: leave with the draft kept
            ASSERT_TRUE(testing::pumpUntil([&] {
                return (button = testing::dialogButton(stack.get(), u"خروج و ادامه در آینده"_s));
            })) << name;
            button->click();
            EXPECT_TRUE(testing::pumpUntil([&] { return opened.isReady(); })) << name;
        }
        EXPECT_EQ(stack->depth(), 1) << name;
        // The page is gone (and wrote what it writes on its way out) before the next case.
        EXPECT_TRUE(testing::advanceAnimationsUntil([&] { return leaving.isNull(); })) << name;
    }
}

TEST_F(GoalsInTheProgramTest, TheShellsCreateGoal_OpensTheEditorInTheSurfaceAt1100)
{
    testing::QuickAddRecorder quickAdd;
    PageContext context;
    context.scope = scope;
    ASSERT_TRUE(quickAdd.run(container, u"goal"_s, context));
    // The recorder keeps the request instead of showing it: one editor, its wanted width and its
    // builder. The test shows that builder itself.
    ASSERT_EQ(quickAdd.editors.size(), 1u);
    EXPECT_EQ(quickAdd.editors[0].width, 900);
    auto window = std::make_unique<QWidget>();
    window->resize(1100, 900);
    auto *stack = new testing::TestPageStack(window.get());
    stack->setRoot(new QWidget);
    window->show();
    std::function<QWidget *()> builder = quickAdd.editors[0].build;
    // The task is held in a local and not awaited, because the surface it shows is still open
    // while it is examined.
    QCoro::Task<std::any> shown = showAdaptiveEditorSurfaceAny(stack->container(), builder, 900);
    runLoop(20);
    OverlaySurface *surface = stack->host()->topSurface();
    ASSERT_NE(surface, nullptr);
    // In a window of 1100 the panel may take 900 at most, so it does not fill the width.
    EXPECT_LE(surface->panelGeometry().width(), 900);
    EXPECT_NE(surface->findChild<GoalEditorPage *>(), nullptr);
    stack->host()->dismissAll();
    runLoop();
}

} // namespace
} // namespace vevuvi
