#include "app/router/app_page_stack.h"
#include "app/router/main_navigation_shell.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/shell/adaptive_app_shell.h"
#include "core/design_system/theme/app_theme.h"
#include "core/guides/app_guide_controller.h"
#include "core/shared/spawn.h"
#include "router_test_fixture.h"

#include "support/fake_timer_source.h"
#include "support/screenshots.h"
#include "support/widget_events.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// Pictures for a person to look at, in the build tree: the main shell of a ready session with
// placeholder bodies at the five widths, light and dark (bottom bar with its raised centre at
// 390, rail at 800, collapsed sidebar at 1100, sidebar at 1300 and 1500), the command palette
// and today's help over it; at 390 and 1300 also quick add and the main tour's quick-add step.
class MainShellScreenshots : public RouterFixture {
protected:
    MainShellScreenshots()
    {
        container.registerSingleton<TimerSource>(timers);
        addProgramEntries(programFeatures, container);
        AppMotionPolicy::setPlatformReduceMotion(true);
        // No tour offer opens over the pictures.
        AppGuideController().consumeOfferForSession();
    }
    ~MainShellScreenshots() override
    {
        AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
        pumpTurns(5);
        AppGuideController::resetOfferConsumedThisRunForTesting();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    ServiceLocator programFeatures;
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
};

TEST_F(MainShellScreenshots, ShellPaletteAndHelp_AtEachWidthInBothBrightnesses)
{
    PictureFolder folder(QDir::current().filePath(u"main_shell"_s));
    ASSERT_TRUE(folder.ok());
    AppState ready = stateOf(AppStatus::ready, u"u1"_s);
    ready.session->user.displayName = u"سارا رحیمی"_s;
    forEachThemeAndWidth({390, 800, 1100, 1300, 1500}, [&](const AppThemeData &theme, int width) {
        AppPageStack::Routes routes;
        routes.buildRoot = [this, ready] { return router->buildRoot(ready, scope); };
        AppPageStack stack(std::move(routes), nullptr);
        stack.setLayoutDirection(Qt::RightToLeft);
        stack.resize(width, 760);
        stack.show();
        stack.setRootKey(u"ready:u1"_s);
        pumpTurns(40);
        auto *shell = stack.findChild<MainNavigationShell *>();
        ASSERT_NE(shell, nullptr);
        const auto save = [&](const QString &name) {
            pumpTurns(40);
            EXPECT_TRUE(folder.save(stack.grab().toImage(), name, theme.brightness(), width))
                << folder.pathOf(name, theme.brightness(), width).toStdString();
        };
        const auto closeAll = [&] {
            while (OverlaySurface *surface = stack.overlayHost()->topSurface()) {
                surface->dismiss();
                pumpTurns(20);
            }
        };
        save(u"shell"_s);

        shell->appShell()->openPalette();
        save(u"palette"_s);
        closeAll();
        pumpUntil([&] { return !shell->appShell()->isPaletteOpen(); });

        spawnReported(shell->_openContextHelp(u"dashboard"_s));
        save(u"today_help"_s);
        closeAll();
        pumpTurns(20);

        if (width == 390 || width == 1300) {
            // Quick add: a sheet on the compact window, a dialog on the wide one.
            shell->_openQuickAdd();
            save(u"quick_add"_s);
            closeAll();
            pumpTurns(20);

            // The main tour's third step, on the quick add of the layout.
            AppGuideController *guides = shell->guideController();
            guides->startMainTour();
            guides->next();
            guides->next();
            pumpTurns(20);
            timers->advance(std::chrono::milliseconds(600));
            save(u"main_tour_quick_add"_s);
            guides->skip();
            pumpTurns(20);
        }
    });
    folder.expectAllOnDisk();
}

// The main tour's offer, as a fresh run shows it 450 ms after the shell first shows.
TEST_F(MainShellScreenshots, MainTourOffer_AtTwoWidthsInBothBrightnesses)
{
    PictureFolder folder(QDir::current().filePath(u"main_shell"_s));
    ASSERT_TRUE(folder.ok());
    const AppState ready = stateOf(AppStatus::ready, u"u1"_s);
    forEachThemeAndWidth({390, 1300}, [&](const AppThemeData &theme, int width) {
        AppGuideController::resetOfferConsumedThisRunForTesting();
        AppPageStack::Routes routes;
        routes.buildRoot = [this, ready] { return router->buildRoot(ready, scope); };
        AppPageStack stack(std::move(routes), nullptr);
        stack.setLayoutDirection(Qt::RightToLeft);
        stack.resize(width, 760);
        stack.show();
        stack.setRootKey(u"ready:u1"_s);
        pumpTurns(40);
        timers->advance(std::chrono::milliseconds(460));
        pumpTurns(40);
        QWidget *later = stack.findChild<QWidget *>(u"guideOfferLater"_s);
        EXPECT_NE(later, nullptr);
        EXPECT_TRUE(folder.save(stack.grab().toImage(), u"main_tour_offer"_s, theme.brightness(), width))
            << folder.pathOf(u"main_tour_offer"_s, theme.brightness(), width).toStdString();
        if (later)
            clickWidget(later);
        pumpTurns(40);
    });
    folder.expectAllOnDisk();
}

} // namespace
} // namespace vevuvi::testing
