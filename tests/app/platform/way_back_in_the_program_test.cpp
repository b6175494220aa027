// Links into the running program: the page stack under the real main shell, reached through the
// navigation service as the link intake reaches it. A pushed page always has a way back, and a
// link to a main destination selects it in the shell.
#include "program_fixture.h"

#include "app/router/app_page_stack.h"
#include "app/router/main_navigation_shell.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/palette/command_palette.h"
#include "core/design_system/shell/adaptive_app_shell.h"
#include "core/guides/app_guide_controller.h"
#include "core/shell_contracts/navigation_service.h"
#include "features/notes/ui/pages/notes_page.h"
#include "support/event_pump.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

class WayBackInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        // No tour offer opens over these pages: the run's one automatic offer is spent.
        AppGuideController().consumeOfferForSession();
        const std::shared_ptr<AppRouter> router = container.get<AppRouter>();
        std::shared_ptr<PageScope> pages = scope;
        const AppState shown = state;
        window = std::make_unique<QWidget>();
        window->setLayoutDirection(Qt::RightToLeft);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        stack = new AppPageStack(router->stackRoutes([shown] { return shown; }, [pages] { return pages; }),
                                 router->navigationService()->navigatorKey());
        layout->addWidget(stack);
        window->resize(1280, 800);
        window->show();
        QApplication::setActiveWindow(window.get());
        stack->setRootKey(state.navigationKey());
        runLoop(20);
        shell = findIn<MainNavigationShell>(stack->page(0));
        navigation = container.get<NavigationService>();
    }

    void TearDown() override
    {
        window.reset();
        runLoop();
        AppGuideController::resetOfferConsumedThisRunForTesting();
        ProgramFixture::TearDown();
    }

    void openLink(const QString &path)
    {
        tasks.push_back(navigation->openLink(path));
        runLoop(20);
        testing::pumpTurns(20, 5);
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : window.get(), key, modifiers);
        testing::pumpTurns(20, 5);
    }

    std::unique_ptr<QWidget> window;
    AppPageStack *stack = nullptr;
    MainNavigationShell *shell = nullptr;
    std::shared_ptr<NavigationService> navigation;
    std::vector<QCoro::Task<std::any>> tasks;
};

TEST_F(WayBackInTheProgramTest, ANotesPageOpenedByALink_HasABackButton_AndEscapeOrAltLeftPopIt)
{
    ASSERT_NE(shell, nullptr);
    struct Way {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Way ways[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier}, {"Alt+Left", Qt::Key_Left, Qt::AltModifier}};
    for (const Way &way : ways) {
        openLink(u"/notes"_s);
        ASSERT_EQ(stack->depth(), 2) << way.name;
        ASSERT_NE(findIn<NotesPage>(stack->topPage()), nullptr) << way.name;
        // The notes page has no back button of its own: the stack's bar stands above it.
        EXPECT_TRUE(stack->showsBackBar()) << way.name;
        EXPECT_TRUE(stack->backBar()->isVisible()) << way.name;
        key(way.key, way.modifiers);
        EXPECT_EQ(stack->depth(), 1) << way.name;
        EXPECT_FALSE(stack->showsBackBar()) << way.name;
    }
    // On the root Escape and Alt+Left leave the shell where it is.
    key(Qt::Key_Escape);
    key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(stack->depth(), 1);

    // The bar's back button pops the page too.
    openLink(u"/notes"_s);
    ASSERT_EQ(stack->depth(), 2);
    auto *back = stack->backBar()->findChild<AppBackButton *>();
    ASSERT_NE(back, nullptr);
    back->click();
    testing::pumpTurns(20, 5);
    EXPECT_EQ(stack->depth(), 1);
}

TEST_F(WayBackInTheProgramTest, CtrlK_OverAPageOpenedByALink_OpensThePalette_WhoseDestinationBringsTheShellBack)
{
    ASSERT_NE(shell, nullptr);
    openLink(u"/notes"_s);
    ASSERT_EQ(stack->depth(), 2);
    key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(shell->appShell()->isPaletteOpen());
    ASSERT_NE(stack->overlayHost()->topSurface(), nullptr);

    // "رفتن به زندگی" from the palette: the page goes and the shell shows life.
    const QList<CommandPaletteAction> actions = shell->appShell()->paletteActions();
    stack->overlayHost()->topSurface()->dismiss();
    testing::pumpTurns(20, 5);
    actions.at(3).action();
    testing::pumpTurns(20, 5);
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_EQ(shell->selectedId(), u"life"_s);
}

TEST_F(WayBackInTheProgramTest, ALinkToToday_SelectsTheShellsToday_InsteadOfPushingACopy)
{
    ASSERT_NE(shell, nullptr);
    shell->_select(u"life"_s);
    openLink(u"/notes"_s);
    ASSERT_EQ(stack->depth(), 2);

    openLink(u"/dashboard"_s);
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_EQ(shell->selectedId(), u"dashboard"_s);
    EXPECT_TRUE(shell->isVisible());

    // The trend and, on a wide window, settings are destinations too; other pages are pushed.
    openLink(u"/analytics"_s);
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_EQ(shell->selectedId(), u"analytics"_s);
    openLink(u"/settings"_s);
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_EQ(shell->selectedId(), u"settings"_s);
    openLink(u"/goals"_s);
    EXPECT_EQ(stack->depth(), 2);
    EXPECT_EQ(stack->routeName(1), u"/goals"_s);
}

} // namespace
} // namespace vevuvi
