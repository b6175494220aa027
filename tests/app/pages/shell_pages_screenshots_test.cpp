// Pictures of the shell's full-window pages for a person to look at: each page in the light and
// the dark theme at the window widths in use, written as PNG files into the build tree.
#include "app/pages/failure_page.h"
#include "app/pages/locked_page.h"
#include "app/pages/privacy_boundary.h"
#include "app/pages/startup_page.h"

#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/security/privacy_manager.h"
#include "core/shared/spawn.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const QString folder = QStringLiteral(VEVUVI_SHELL_PAGES_PICTURES);

// Holds a builder instead of a widget, so each theme and width gets a newly made page. The caller
// of build owns the result.
struct Scene {
    QString name;
    std::function<QWidget *()> build;
};

class ShellPagesScreenshots : public ::testing::Test {
protected:
    // These settings hold for the whole application, not for one window. Reduced motion is forced,
    // and the application state is kept out of the decision, so that a picture does not depend on
    // the moment of an animation.
    static void SetUpTestSuite()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
    }
    static void TearDownTestSuite()
    {
        // Puts fixed values back, not the ones found at set-up, so other tests in the same program
        // start from these.
        AppMotionPolicy::setPlatformReduceMotion(false);
        AppMotionPolicy::setFollowApplicationState(true);
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    ShellPagesScreenshots()
    {
        // The setting has to be in the storage before the manager starts, and the window has to be
        // out of the foreground. Both together make the cover show in a boundary that is given
        // this manager.
        storage->entries.insert(u"privacy_mode_enabled"_s, u"true"_s);
        testing::waitFor(privacy->start());
        lifecycle->change(AppLifecycleState::inactive);
    }

    // Shows the widget as a window of the width (and the height of such a window), lets it settle
    // and grabs it.
    static QImage render(QWidget *window, int width, const std::function<void(QWidget *)> &afterShown = {})
    {
        // The window is laid out and painted as if shown, but never appears on the screen.
        window->setAttribute(Qt::WA_DontShowOnScreen);
        // Only the narrow width 390 gets the tall shape of 844; the wider ones are 900 high.
        window->resize(width, width == 390 ? 844 : 900);
        window->show();
        QApplication::processEvents();
        // Runs after the first layout, so that a dialog opened here finds its host at the final
        // size.
        if (afterShown)
            afterShown(window);
        // The content of a dialog may get its size only once events have run. Each pass therefore
        // handles events first and then lays the top surface out again; a window without a host or
        // an open surface just settles.
        for (int pass = 0; pass < 3; ++pass) {
            QApplication::processEvents();
            if (auto *host = window->findChild<OverlayHost *>(); host && host->topSurface())
                host->topSurface()->relayout();
        }
        return window->grab().toImage();
    }

    std::vector<Scene> scenes()
    {
        return {
            {u"startup"_s, [this] { return new StartupPage(clock, true); }},
            {u"startup_without_tip"_s, [this] { return new StartupPage(clock, false); }},
            {u"failure"_s, [] { return new FailurePage(std::nullopt, {}, nullptr); }},
            {u"lock_idle"_s, [] { return new LockedPage(false, std::nullopt, nullptr); }},
            {u"lock_unlocking"_s, [] { return new LockedPage(true, std::nullopt, nullptr); }},
            {u"lock_message"_s,
             [] { return new LockedPage(false, u"تأیید هویت در حال حاضر در دسترس نیست."_s, nullptr); }},
        };
    }

    // A page with a confirmation dialog open inside its overlay host, in a boundary whose
    // cover shows (or, for the reference picture, without a manager).
    QWidget *pageWithDialog(bool covered)
    {
        // The host goes inside the boundary, so a dialog opened in it is part of what the cover
        // must hide. The boundary takes the host over, and deleting the returned widget deletes
        // them all.
        auto *host = new OverlayHost;
        host->setContent(new FailurePage(
            u"محتوای حساب"_s, [] {}, nullptr));
        return new PrivacyBoundary(covered ? privacy : nullptr, host);
    }
    static void openDialog(QWidget *window)
    {
        auto *host = window->findChild<OverlayHost *>();
        // Started without waiting for it: the dialog's task ends with an answer, and nobody gives
        // one while the picture is taken.
        spawnBestEffort(ConfirmationDialog::show(
            host, u"حذف کار"_s,
            u"این کار و زیرکارهایش حذف می‌شوند. ادامه می‌دهی؟"_s, u"حذف"_s));
    }

    bool save(const QImage &picture, const QString &name, Brightness brightness, int width)
    {
        // The name and the brightness are filled in by one arg() call, so a percent sign in the
        // name would not be taken for a place marker. The scene "startup" at width 390 gives a
        // name that begins with "startup_" and ends with "_390.png".
        const QString path = QDir(folder).filePath(u"%1_%2_%3.png"_s.arg(name, enumName(brightness)).arg(width));
        // Without this, a picture left by an earlier run could satisfy the check of the files at
        // the end of the test even when saving failed.
        QFile::remove(path);
        written.append(path);
        return !picture.isNull() && picture.save(path, "PNG");
    }

    testing::FakeClockService clock{DateTime::local(2025, 3, 4, 10, 0)};
    std::shared_ptr<testing::FakeSecureStorage> storage = std::make_shared<testing::FakeSecureStorage>();
    std::shared_ptr<testing::FakeShellWindowLifecycle> lifecycle =
        std::make_shared<testing::FakeShellWindowLifecycle>();
    // Declared after storage and lifecycle, since members are initialised in order of declaration
    // and this one uses both.
    std::shared_ptr<PrivacyManager> privacy =
        std::make_shared<PrivacyManager>(storage, lifecycle, std::make_shared<testing::FakeClipboard>());
    QStringList written;
};

// Writes 80 pictures: two themes times five widths, each with the six scenes and the two dialog
// pictures.
TEST_F(ShellPagesScreenshots, WritesEveryPageInBothThemesAtEveryWidth)
{
    ASSERT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const AppThemeData theme = buildAppTheme(AppPalette::vevuviTeal, brightness);
        // Applied before the pages of this theme are built, so they take their colours from it at
        // once.
        AppTheme::apply(theme);
        for (const int width : {390, 800, 1100, 1300, 1500}) {
            for (const Scene &scene : scenes()) {
                std::unique_ptr<QWidget> window(scene.build());
                EXPECT_TRUE(save(render(window.get(), width), scene.name, brightness, width))
                    << scene.name.toStdString() << " " << width;
            }
            std::unique_ptr<QWidget> open(pageWithDialog(false));
            const QImage withDialog = render(open.get(), width, openDialog);
            EXPECT_TRUE(save(withDialog, u"dialog_uncovered"_s, brightness, width));
            // The picture is already a separate image, so this window can go before the covered
            // one is built.
            open.reset();
            std::unique_ptr<QWidget> covered(pageWithDialog(true));
            const QImage cover = render(covered.get(), width, openDialog);
            EXPECT_TRUE(save(cover, u"privacy_cover_over_dialog"_s, brightness, width));
            // Nothing of the page or its dialog shows at the edges and the corners: only the
            // cover's surface colour, where the uncovered picture has the dialog's barrier.
            const QColor surface = theme.colorScheme.surface;
            // Points close to the four sides, where a cover a few pixels too small would let the
            // page through. At width 390 they are at x 2, 195 and 387.
            for (const QPoint at : {QPoint(2, 2), QPoint(width - 3, 2), QPoint(2, cover.height() - 3),
                                    QPoint(width / 2, 12), QPoint(width / 2, cover.height() - 12)}) {
                EXPECT_EQ(cover.pixelColor(at).rgb(), surface.rgb()) << width << " " << at.x() << "," << at.y();
                // Guards the check above: if the barrier had the surface colour too, a missing
                // cover would go unnoticed.
                EXPECT_NE(withDialog.pixelColor(at).rgb(), surface.rgb()) << width << " " << at.x() << "," << at.y();
            }
            covered.reset();
            QApplication::processEvents();
        }
    }
    // Goes over each path that was tried, including those where save() returned false.
    for (const QString &path : std::as_const(written)) {
        const QFileInfo info(path);
        EXPECT_TRUE(info.exists() && info.size() > 0) << path.toStdString();
    }
    std::printf("%lld pictures in %s\n", qlonglong(written.size()), qPrintable(folder));
}

// Colours chosen when a page is built follow a later change of theme.
TEST_F(ShellPagesScreenshots, PagesFollowAChangeOfTheme)
{
    AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
    // The pages are built once, under a theme that is none of the four applied below. Each must
    // therefore take up the new colours by itself; building them inside the loops would prove
    // nothing.
    StartupPage startup(clock, true);
    FailurePage failure(std::nullopt, {}, nullptr);
    LockedPage locked(false, std::nullopt, nullptr);
    PrivacyCover cover;
    for (const AppPalette palette : {AppPalette::midnightIndigo, AppPalette::roseSage}) {
        for (const Brightness brightness : {Brightness::dark, Brightness::light}) {
            const AppThemeData theme = buildAppTheme(palette, brightness);
            AppTheme::apply(theme);
            const DideroZeduPalette calm = theme.dideroZeduPalette();
            EXPECT_EQ(startup.topOrb()->color(), withOpacity(calm.primary, 0.16));
            EXPECT_EQ(startup.bottomOrb()->color(), withOpacity(calm.secondary, 0.13));
            EXPECT_EQ(failure.findChild<AppIconView *>(u"FailureIcon"_s)->effectiveColor(), theme.colorScheme.error);
            EXPECT_EQ(locked.findChild<AppIconView *>(u"LockIcon"_s)->effectiveColor(), theme.colorScheme.primary);
            EXPECT_EQ(cover.findChild<AppIconView *>(u"PrivacyIcon"_s)->effectiveColor(), theme.colorScheme.primary);
            // The cover is never shown, so it is given a size here; grab() paints hidden widgets
            // as well.
            cover.resize(300, 200);
            EXPECT_EQ(cover.grab().toImage().pixelColor(1, 1).rgb(), theme.colorScheme.surface.rgb());
        }
    }
}

} // namespace
} // namespace vevuvi
