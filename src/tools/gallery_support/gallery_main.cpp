/*
 * Draws a set of scenes in both themes and at several widths and writes each as a PNG. The
 * application is created before the pictures are asked for, since widgets need it, and each theme
 * is applied before its scenes are built. The order of the pictures matters, because a shard picks
 * them by position. A failed write is counted and the run goes on; the exit code tells at the end.
 */
#include "tools/gallery_support/gallery_main.h"

#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "tools/gallery_support/gallery_pictures.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace vevuvi::gallery {

int runGallery(int argc, char **argv, const QString &defaultFolder, const std::function<QList<Picture>()> &pictures,
               const QList<int> &widths)
{
    // Has to be set before QApplication is built, which picks its platform plugin then.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : defaultFolder;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    // Still pictures: nothing runs by itself.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::setPlatformReduceMotion(true);

    const GalleryShard shard = galleryShard();
    int failures = 0;
    int written = 0;
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, brightness));
        int position = 0;
        for (const Picture &picture : pictures()) {
            // The position also moves on for pictures the name filter rejects. Shard 1/3 takes
            // positions 1, 4, 7 and so on, the same in both themes.
            if (!shard.takes(position++) || (!only.isEmpty() && !picture.name.contains(only)))
                continue;
            for (int width : picture.widths.isEmpty() ? widths : picture.widths) {
                const QString path = picturePath(folder, picture.name, brightness, width);
                if (!writePicture(picture.render(width), path)) {
                    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
                    ++failures;
                } else {
                    std::printf("%s\n", qPrintable(path));
                    ++written;
                }
            }
        }
    }
    if (written == 0) {
        std::fprintf(stderr, "no scenes\n");
        return 1;
    }
    return failures == 0 ? 0 : 1;
}

} // namespace vevuvi::gallery
