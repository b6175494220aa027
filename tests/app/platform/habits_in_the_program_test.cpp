// The habit routes of the running program: the configured container, a store in a temporary
// folder, the account's shell scope of a signed-in user and the program's page registry.
#include "program_fixture.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/typography/app_text.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/router_pages.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/habit_tracker/ui/habit_tracker_page_inputs.h"
#include "features/habit_tracker/ui/pages/habit_details_page.h"
#include "features/habit_tracker/ui/pages/habit_editor_page.h"
#include "features/habit_tracker/ui/pages/habit_list_page.h"
#include "features/habit_tracker/ui/widgets/habit_today_list.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// Adds nothing to the program fixture but a suite name. The first test carries one habit through
// editor, list and details, and the second builds the list page directly from the registry with
// its own inputs.
class HabitsInTheProgramTest : public testing::ProgramFixture {};

TEST_F(HabitsInTheProgramTest, CreatedInTheEditorSteppedToDoneInTheListOneDayOnItsDetails)
{
    const std::shared_ptr<PageRegistry> registry = PageRegistry::of(container);
    for (AppRouteKind kind : {AppRouteKind::habits, AppRouteKind::habitCreate, AppRouteKind::habitDetails})
        EXPECT_TRUE(registry->hasPage(kind));
    // The editor, opened by route, must save into this very bloc: its state is where the new habit
    // is looked for.
    const std::shared_ptr<HabitBloc> bloc = scope->get<HabitBloc>();
    ASSERT_NE(bloc, nullptr);

    QWidget *created = open(u"/habits/new"_s);
    EXPECT_EQ(findIn<PlaceholderPage>(created), nullptr);
    auto *editor = findIn<HabitEditorPage>(created);
    ASSERT_NE(editor, nullptr);
    // Counts the signals, so a save announced twice fails as well as one not announced.
    int saved = 0;
    QObject::connect(editor, &HabitEditorPage::saved, [&] { ++saved; });
    editor->titleField()->setText(u"نوشیدن آب"_s);
    editor->saveButton()->click();
    runLoop(60);
    EXPECT_EQ(saved, 1);
    ASSERT_EQ(bloc->state().habits.size(), 1);
    // The id is not chosen by the test, so it is taken from the state; it then finds the tiles and
    // forms the details route.
    const QString id = bloc->state().habits.first().id();

    auto *list = findIn<HabitListPage>(open(u"/habits"_s));
    ASSERT_NE(list, nullptr);
    list->resize(500, 900);
    runLoop(40);
    ASSERT_NE(list->pendingList(), nullptr);
    HabitListTile *tile = list->pendingList()->tileFor(id);
    ASSERT_NE(tile, nullptr);
    // One click has to complete this habit: its tile is looked for among the pending ones before
    // and among the done ones after.
    tile->progressControl()->ring()->click();
    runLoop(60);
    ASSERT_NE(list->doneList(), nullptr);
    HabitListTile *done = list->doneList()->tileFor(id);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->titleText()->effectiveStyle().strikeOut);

    QWidget *detailsPage = open(u"/habits/"_s + id);
    EXPECT_EQ(findIn<PlaceholderPage>(detailsPage), nullptr);
    auto *details = findIn<HabitDetailsPage>(detailsPage);
    ASSERT_NE(details, nullptr);
    runLoop(40);
    ASSERT_NE(details->streakBadge(), nullptr);
    // Done today and on no other day gives a streak of one, written with a Persian digit.
    EXPECT_PERSIAN_EQ(details->streakBadge()->label()->text(), u"۱ روز"_s);
}

TEST_F(HabitsInTheProgramTest, TheHubTabIsTheRealListWithoutAppBar_CreateButtonOnlyWhenTold)
{
    const std::shared_ptr<PageRegistry> registry = PageRegistry::of(container);
    HabitListPageInputs inputs;
    inputs.context.scope = scope;
    inputs.showAppBar = false;
    inputs.showCreateButton = false;
    // The inputs travel in a std::any, which gives back just the type put in, so a different
    // struct with the same fields would not do. The unique_ptr owns the page, as it was not opened
    // through the fixture.
    std::unique_ptr<QWidget> tab(registry->build(AppRouteKind::habits, std::any(inputs)));
    auto *page = qobject_cast<HabitListPage *>(tab.get());
    ASSERT_NE(page, nullptr);
    page->resize(700, 900);
    page->show();
    runLoop(20);
    EXPECT_EQ(page->appBar(), nullptr);
    EXPECT_EQ(page->floatingButton(), nullptr);
    // Called by name, so a renamed method still compiles and shows up as a missing button on the
    // next line. On the same thread the call is direct and needs no turn of the loop.
    QMetaObject::invokeMethod(page, "setShowCreateButton", Q_ARG(bool, true));
    EXPECT_NE(page->floatingButton(), nullptr);
}

} // namespace
} // namespace vevuvi
