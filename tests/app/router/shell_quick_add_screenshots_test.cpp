/*
 * Saves pictures of the quick-add surface, reached in two ways. The first test opens ShellQuickAdd
 * directly over a placeholder page, with a window and containers made anew for each picture. The
 * second builds the real main shell through the router and opens the surface from there. Both pump
 * a fixed number of event turns, require a modal surface to be up, grab the picture and then close
 * the surface. The theme and motion settings are process-wide and are put back afterwards.
 */
#include "app/router/app_page_stack.h"
#include "app/router/main_navigation_shell.h"
#include "app/router/shell_quick_add.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/di/service_locator.h"
#include "core/guides/app_guide_controller.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/router_pages.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "router_test_fixture.h"

#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/screenshots.h"
#include "support/test_page_stack.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Seven ids, all enabled and shown in quick add, in a state already marked ready, so no entry is
// held back by loading.
FeatureManagerState everyFeature()
{
    FeatureManagerState state{FeatureManagerStatus::ready, {}};
    for (const char16_t *id : {u"water", u"weight", u"nutrition", u"cycle", u"notes", u"goals", u"alarms"})
        state.features.append(
            AppFeature{.id = QString::fromUtf16(id), .enabled = true, .showInToday = true, .showInQuickAdd = true});
    return state;
}

ShellQuickAdd::FeatureShown everyFeatureShown()
{
    // The closure owns its copy of the state, so it can still be asked after this function
    // returns, while the surface is opening.
    return [features = everyFeature()](const QString &id) { return features.showInQuickAdd(id); };
}

// Pictures for a person to look at, in the build tree: the quick-add sheet on a phone-sized
// window and its dialog on a desktop one, light and dark, with every entry shown.
TEST(ShellQuickAddScreenshots, SavesTheSheetAndTheDialogInBothBrightnesses)
{
    testing::PictureFolder folder(QStringLiteral(VEVUVI_SHELL_QUICK_ADD_PICTURES));
    ASSERT_TRUE(folder.ok());
    AppMotionPolicy::setPlatformReduceMotion(true);
    testing::forEachThemeAndWidth({390, 1300}, [&](const AppThemeData &theme, int width) {
        // Width alone picks the variant: 390 gives a window 844 high and the name for the sheet,
        // 1300 gives 820 and the name for the dialog.
        const int height = width == 390 ? 844 : 820;
        const QString name = width == 390 ? u"quick_add_sheet"_s : u"quick_add_dialog"_s;
        // Declared before `container` and so destroyed after it, because the entries copied into
        // `container` come from the pages registered here.
        ServiceLocator features;
        ServiceLocator container;
        testing::addProgramEntries(features, container);
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        auto *stack = new testing::TestPageStack(&window);
        auto *shell = new PlaceholderPage(u"/dashboard"_s);
        stack->setRoot(shell);
        window.resize(width, height);
        // The window has no layout in this test, so the host would not follow the window's size by
        // itself.
        stack->host()->resize(width, height);
        window.show();
        QCoreApplication::processEvents();

        ShellQuickAdd::Options options;
        options.shell = shell;
        options.timers = std::make_shared<testing::FakeTimerSource>();
        auto *quickAdd = new ShellQuickAdd(container, std::move(options));
        // The call starts at once and the task stays pending while the surface is open. It is kept
        // so that its completion can be checked after closing.
        QCoro::Task<void> opened = quickAdd->open(everyFeatureShown());
        testing::pumpTurns(60);
        // Leaves only this round of the lambda when it fails; the remaining themes and widths
        // still run.
        ASSERT_TRUE(stack->host()->hasModal()) << name.toStdString();

        EXPECT_TRUE(folder.save(window.grab().toImage(), name, theme.brightness(), width))
            << folder.pathOf(name, theme.brightness(), width).toStdString();
        // Closes with an empty value, so no entry is chosen, and the pending open() must then
        // finish within a few turns.
        stack->host()->topSurface()->close(std::any());
        testing::pumpTurns(5);
        EXPECT_TRUE(opened.isReady());
    });
    folder.expectAllOnDisk();
    AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
    testing::pumpTurns(5);
    AppMotionPolicy::setPlatformReduceMotion(false);
}

// The same surfaces opened from the main shell itself: its centre item at 390, the sidebar's
// quick-add button at 1300, with every feature shown in quick add.
class ShellQuickAddOverShellScreenshots : public testing::RouterFixture {
protected:
    ShellQuickAddOverShellScreenshots()
    {
        // The base class has already made the container and scope, so only the shell's extra needs
        // are added: timers, quick-add entries and the feature states.
        container.registerSingleton<TimerSource>(timers);
        testing::addProgramEntries(programFeatures, container);
        features->set(everyFeature());
        // Goes into the scope and not the container, since the scope is what the router hands to
        // the shell's pages.
        scope->put<FeatureManagerBloc>(features);
        AppMotionPolicy::setPlatformReduceMotion(true);
        // No tour offer opens over the pictures.
        AppGuideController().consumeOfferForSession();
    }
    // Restoring here and not at the end of the test also covers a test body that an ASSERT ends
    // early.
    ~ShellQuickAddOverShellScreenshots() override
    {
        AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
        testing::pumpTurns(5);
        AppGuideController::resetOfferConsumedThisRunForTesting();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    ServiceLocator programFeatures;
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::TestFeatureManager> features = std::make_shared<testing::TestFeatureManager>();
};

TEST_F(ShellQuickAddOverShellScreenshots, SavesTheShellsQuickAddInBothBrightnesses)
{
    testing::PictureFolder folder(QStringLiteral(VEVUVI_SHELL_QUICK_ADD_PICTURES), u"shell_"_s);
    ASSERT_TRUE(folder.ok());
    const AppState ready = testing::stateOf(AppStatus::ready, u"u1"_s);
    testing::forEachThemeAndWidth({390, 1300}, [&](const AppThemeData &theme, int width) {
        AppPageStack::Routes routes;
        // Calls the router directly and not the fixture's root(), which would record the page in
        // `pages` and give it a second owner besides the stack.
        routes.buildRoot = [this, ready] { return router->buildRoot(ready, scope); };
        AppPageStack stack(std::move(routes), nullptr);
        stack.setLayoutDirection(Qt::RightToLeft);
        stack.resize(width, 820);
        stack.show();
        stack.setRootKey(u"ready:u1"_s);
        // The shell is looked up only after these turns, so that the root has been built and laid
        // out.
        testing::pumpTurns(40);
        auto *shell = stack.findChild<MainNavigationShell *>();
        ASSERT_NE(shell, nullptr);
        // Called directly and not through a click, so one line serves both widths although their
        // buttons differ.
        shell->_openQuickAdd();
        testing::pumpTurns(60);
        ASSERT_TRUE(stack.overlayHost()->hasModal());
        EXPECT_TRUE(folder.save(stack.grab().toImage(), u"quick_add"_s, theme.brightness(), width))
            << folder.pathOf(u"quick_add"_s, theme.brightness(), width).toStdString();
        // Dismisses from the top down until none is left. The turns inside the loop let each
        // surface leave the host; without them the same one could be found again.
        while (OverlaySurface *surface = stack.overlayHost()->topSurface()) {
            surface->dismiss();
            testing::pumpTurns(20);
        }
    });
    folder.expectAllOnDisk();
}

} // namespace
} // namespace vevuvi
