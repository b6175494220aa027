// Pictures of the root view for a person to look at, written into the build tree: the shell of
// each app status as the router builds it, the privacy cover over an open dialog, the
// required-update screen and the home-widget confirmation, at the five widths, light and dark.
#include "app/pages/privacy_boundary.h"
#include "app/pages/required_update_gate.h"
#include "app/root/account_scoped_shell.h"
#include "app/root/recording_services.h"
#include "app/root/vevuvi_app_controller.h"
#include "app/router/app_page_stack.h"
#include "app/router/app_router.h"
#include "app/router/route_guards.h"
#include "composition/register_pages.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/theme/app_theme.h"
#include "core/di/service_locator.h"
#include "core/security/privacy_manager.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/router_pages.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/auth/presentation/auth_bloc.h"
#include "features/auth/ui/auth_page_inputs.h"

#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/screenshots.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using namespace root_testing;

// An update check whose last answer asks for a required update.
class RequiringUpdates final : public AppUpdateController {
public:
    // Gives five release notes, more than the screen keeps: the last one's text says that it is
    // not shown, and the test compares the count on the screen with maxReleaseNotes.
    std::optional<RequiredAppUpdate> requiredUpdate() const override
    {
        return RequiredAppUpdate{u"2.4.0"_s,
                                 std::nullopt,
                                 {u"همگام‌سازی سریع‌تر"_s, u"رفع خطای یادآورها"_s, u"تقویم تازه"_s,
                                  u"بهبود دسترسی‌پذیری"_s,
                                  u"یادداشت پنجم که نشان داده نمی‌شود"_s}};
    }
};

struct Scene {
    QString name;
    AppState state;
};

class RootScreenshots : public testing::ScreenshotTest {
protected:
    // The applied theme belongs to the whole process and the loops over themes leave their last
    // one in place, so the light teal theme is put back for the suites that follow.
    static void TearDownTestSuite()
    {
        AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
        ScreenshotTest::TearDownTestSuite();
    }

    // The clock and the navigation service go into the container before the router is built over
    // it, and the pages are registered before a test makes its first shell.
    RootScreenshots()
    {
        container.registerSingleton<ClockService>(clock);
        container.registerSingleton<NavigationService>(navigation);
        router = std::make_shared<AppRouter>(container, std::make_shared<RouteGuards>(), navigation);
        // The program's pages, the sign-in pages over one sign-in machine.
        registerApplicationPages(container);
        // The source captures this copy of the pointer and hands out the same machine on each
        // call, so the sign-in pages share one state. It does not depend on the fixture object
        // itself.
        std::shared_ptr<AuthBloc> shared = auth;
        container.registerSingleton<SignInMachineSource>(
            std::make_shared<SignInMachineSource>(SignInMachineSource{[shared] { return shared; }}));
        // The setting has to be in the storage before start(), so that the manager comes up with
        // privacy mode on. The wait keeps the first shell from being built before that is done.
        storage->entries.insert(u"privacy_mode_enabled"_s, u"true"_s);
        testing::waitFor(privacy->start());
        AppFeedback::setController(nullptr); // no message of an earlier test in the pill
    }
    ~RootScreenshots() override
    {
        // Work still queued gets its turns while the services exist. Then the container lets go of
        // what it holds, and the sign-in machine those pages share is closed last.
        testing::pumpTurns(5);
        container.reset();
        auth->close();
    }

    // Without a manager the shell has nothing that could cover it, which is what the plain status
    // pictures rely on. The window is laid out and painted but kept off the display, and its
    // children inherit the right-to-left direction from it.
    std::unique_ptr<AccountScopedShell> shellFor(const AppState &state, std::shared_ptr<PrivacyManager> manager = {})
    {
        auto shell = std::make_unique<AccountScopedShell>(AppConfig::fromEnvironment(), container, state, router,
                                                          std::move(manager));
        shell->setAttribute(Qt::WA_DontShowOnScreen);
        shell->setLayoutDirection(Qt::RightToLeft);
        return shell;
    }

    // Several passes with event turns as the settling step give deferred layout and queued work a
    // chance to reach the picture.
    static QImage render(QWidget *window, int width)
    {
        return testing::renderWindow(*window, width, {.passes = 4, .settle = [] { testing::pumpTurns(5); }});
    }

    static AppState failed()
    {
        AppState state = stateWith(AppStatus::failure, std::nullopt);
        return state;
    }

    // The macro has to expand to a string literal, and the folder has to be declared before
    // pictures, which is built from it.
    const QString folder = QStringLiteral(VEVUVI_ROOT_VIEW_PICTURES);
    std::shared_ptr<AuthBloc> auth = std::make_shared<AuthBloc>(AuthBlocDependencies{});
    // A fixed time, so pages that read the clock service draw the same date and hour on each run.
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 4, 10, 0));
    std::shared_ptr<NavigationService> navigation =
        std::make_shared<NavigationService>(std::make_shared<NavigatorKey>());
    ServiceLocator container;
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<testing::FakeSecureStorage> storage = std::make_shared<testing::FakeSecureStorage>();
    std::shared_ptr<testing::FakeShellWindowLifecycle> lifecycle =
        std::make_shared<testing::FakeShellWindowLifecycle>();
    // Built from storage and lifecycle, so it must stay below them. A test moves the app to the
    // background through lifecycle, and a shell follows that when it was given this manager.
    std::shared_ptr<PrivacyManager> privacy =
        std::make_shared<PrivacyManager>(storage, lifecycle, std::make_shared<testing::FakeClipboard>());
    testing::PictureFolder pictures{folder};
};

TEST_F(RootScreenshots, EveryStatusThroughTheShell_TheCoverOverADialog_AndTheRequiredUpdate)
{
    ASSERT_TRUE(pictures.ok());
    const Scene scenes[] = {
        {u"startup"_s, stateWith(AppStatus::loading, std::nullopt)},
        {u"sign_in"_s, stateWith(AppStatus::unauthenticated, std::nullopt)},
        {u"lock"_s, stateWith(AppStatus::locked, sessionFor(u"u1"_s))},
        {u"failure"_s, failed()},
        {u"ready"_s, stateWith(AppStatus::ready, sessionFor(u"u1"_s))},
    };
    // Each pair of theme and width gives seven pictures: the five scenes, the open dialog and the
    // cover.
    testing::forEachThemeAndWidth({390, 800, 1100, 1300, 1500}, [&](const AppThemeData &theme, int width) {
        const Brightness shade = theme.brightness();
        for (const Scene &scene : scenes) {
            // The state goes in through the constructor, so each scene gets a shell of its own.
            std::unique_ptr<AccountScopedShell> shell = shellFor(scene.state);
            EXPECT_TRUE(pictures.save(render(shell.get(), width), scene.name, shade, width))
                << scene.name.toStdString();
            EXPECT_FALSE(static_cast<PrivacyBoundary *>(shell->boundary())->isCovered());
        }

        // The widget confirmation open over the ready root; then the same with the window
        // in the background and privacy mode on: only the cover shows.
        lifecycle->change(AppLifecycleState::resumed);
        std::unique_ptr<AccountScopedShell> shell = shellFor(stateWith(AppStatus::ready, sessionFor(u"u1"_s)), privacy);
        // Lays the window out at this width before the dialog opens over its root page.
        render(shell.get(), width);
        // The task stays pending while the dialog is open, so it is kept and not awaited here;
        // waiting would block before the picture is taken.
        QCoro::Task<bool> asked = ConfirmationDialog::show(
            shell->rootPage(), VevuviAppController::confirmTitle, VevuviAppController::confirmMessage,
            VevuviAppController::confirmLabel, VevuviAppController::cancelLabel, true, ConfirmationTone::neutral);
        const QImage dialog = render(shell.get(), width);
        EXPECT_TRUE(pictures.save(dialog, u"widget_confirmation"_s, shade, width));
        lifecycle->change(AppLifecycleState::inactive);
        const QImage cover = render(shell.get(), width);
        EXPECT_TRUE(pictures.save(cover, u"privacy_cover_over_dialog"_s, shade, width));
        EXPECT_TRUE(static_cast<PrivacyBoundary *>(shell->boundary())->isCovered());
        const QColor surface = theme.colorScheme.surface;
        // Four points lie two pixels in from the corners and one 120 pixels below the centre; at
        // width 390 the x values are 2, 387 and 195. The cover must show the plain surface colour
        // at all five. The dialog picture must not, which proves that the match comes from the
        // cover and not from a page that already had that colour there.
        for (const QPoint at : {QPoint(2, 2), QPoint(width - 3, 2), QPoint(2, cover.height() - 3),
                                QPoint(width / 2, cover.height() / 2 + 120), QPoint(width - 3, cover.height() - 3)}) {
            EXPECT_EQ(cover.pixelColor(at).rgb(), surface.rgb()) << width << " " << at.x() << "," << at.y();
            EXPECT_NE(dialog.pixelColor(at).rgb(), surface.rgb()) << width << " " << at.x() << "," << at.y();
        }
        // Back in the foreground, the dialog is popped so that its question can end, and the shell
        // goes. The turns then let the pending task finish before asked leaves the scope.
        lifecycle->change(AppLifecycleState::resumed);
        shell->pageStack()->pop(false);
        shell.reset();
        testing::pumpUntil([&] { return asked.isReady(); });
    });
    pictures.expectAllOnDisk();
}

// A destination a link opens, pushed over the ready root.
TEST_F(RootScreenshots, ALinkedDestination_OverTheReadyRoot)
{
    ASSERT_TRUE(pictures.ok());
    for (const int width : {390, 1300}) {
        std::unique_ptr<AccountScopedShell> shell = shellFor(stateWith(AppStatus::ready, sessionFor(u"u1"_s)));
        render(shell.get(), width);
        // The test has to go on while the destination is open, so the push runs on its own and is
        // not waited for.
        spawnBestEffort(navigation->pushNamed(u"/tasks"_s));
        // Moves the page transition on, so the picture does not catch it at its start.
        testing::advanceAnimations(std::chrono::milliseconds(600));
        const QImage picture = render(shell.get(), width);
        EXPECT_TRUE(pictures.save(picture, u"linked_tasks"_s, Brightness::light, width));
        // The navigation service is shared by both rounds, so the pushed page is taken off and its
        // task given turns while this shell is still alive.
        shell->pageStack()->popUntilFirst();
        testing::pumpTurns(5);
    }
}

TEST_F(RootScreenshots, RequiredUpdate_CoversTheReadyRoot)
{
    ASSERT_TRUE(pictures.ok());
    // Registered before the first shell is made. The container belongs to this one test's fixture,
    // so shells in the other tests do not see the requirement.
    container.registerSingleton<AppUpdateController>(std::make_shared<RequiringUpdates>());
    testing::forEachThemeAndWidth({390, 800, 1100, 1300, 1500}, [&](const AppThemeData &theme, int width) {
        const Brightness shade = theme.brightness();
        std::unique_ptr<AccountScopedShell> shell = shellFor(stateWith(AppStatus::ready, sessionFor(u"u1"_s)));
        const QImage picture = render(shell.get(), width);
        EXPECT_TRUE(pictures.save(picture, u"required_update"_s, shade, width));
        // A failed ASSERT inside the lambda returns from the lambda alone: it guards the lines
        // below against a null gate, and the loop goes on with the next width.
        ASSERT_NE(shell->updateGate(), nullptr);
        EXPECT_TRUE(shell->updateGate()->isBlocking());
        EXPECT_EQ(shell->updateGate()->screen()->notes().size(), RequiredUpdateScreen::maxReleaseNotes);
        // A disabled widget takes no mouse or keyboard input, so the pages under the required
        // update cannot be used.
        EXPECT_FALSE(shell->pageStack()->isEnabled());
    });
}

} // namespace
} // namespace vevuvi
