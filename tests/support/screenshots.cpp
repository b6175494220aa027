/*
 * A picture test loops over themes and widths, renders a window for each and saves the image
 * through a PictureFolder, which remembers the paths for a last check on disk. Layout direction,
 * motion and theme are settings of the whole process, so the suite sets the first two up and puts
 * them back.
 */
#include "support/screenshots.h"

#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/shared/enum_names.h"
#include "tools/gallery_support/gallery_pictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

void ScreenshotTest::SetUpTestSuite()
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::setPlatformReduceMotion(true);
}

void ScreenshotTest::TearDownTestSuite()
{
    // These are fixed values, not the ones found at set-up.
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

int pictureHeight(int width)
{
    // Only exactly 390 counts as the phone; 391 already gives 900.
    return width == 390 ? 844 : 900;
}

QImage renderWindow(QWidget &window, int width, const RenderSteps &steps)
{
    const auto settle = [&steps] {
        if (steps.settle)
            steps.settle();
        else
            QApplication::processEvents();
    };
    // Must be set before show(), or the window would appear on screen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(width, steps.height > 0 ? steps.height : pictureHeight(width));
    window.show();
    QApplication::processEvents();
    if (steps.afterShown)
        steps.afterShown(window);
    // Events run before each relayout, so the surface is measured after pending changes of size or
    // content have landed.
    for (int pass = 0; pass < steps.passes; ++pass) {
        settle();
        if (auto *host = window.findChild<OverlayHost *>(); host && host->topSurface())
            host->topSurface()->relayout();
    }
    return window.grab().toImage();
}

void forEachThemeAndWidth(std::initializer_list<int> widths,
                          const std::function<void(const AppThemeData &theme, int width)> &draw)
{
    // Widths 390 and 1280 make four calls, both light ones first. The dark theme stays applied
    // afterwards.
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const AppThemeData theme = buildAppTheme(AppPalette::vevuviTeal, brightness);
        AppTheme::apply(theme);
        for (const int width : widths)
            draw(theme, width);
    }
}

// `_folder` is declared before `_ok`, so it is already filled when mkpath reads it. A folder that
// exists counts as made.
PictureFolder::PictureFolder(QString folder, QString prefix)
    : _folder(std::move(folder)), _prefix(std::move(prefix)), _ok(QDir().mkpath(_folder))
{
}

QString PictureFolder::pathOf(const QString &name, Brightness brightness, int width) const
{
    return gallery::picturePath(_folder, _prefix + name, brightness, width);
}

bool PictureFolder::save(const QImage &picture, const QString &name, Brightness brightness, int width)
{
    const QString path = pathOf(name, brightness, width);
    // Recorded before writing, so expectAllOnDisk() also catches a picture whose write failed.
    _written.append(path);
    return gallery::writePicture(picture, path);
}

void PictureFolder::expectAllOnDisk() const
{
    // The size of a missing file is 0, so this one check covers both missing and empty.
    for (const QString &path : _written)
        EXPECT_GT(QFileInfo(path).size(), 0) << path.toStdString();
}

} // namespace vevuvi::testing
