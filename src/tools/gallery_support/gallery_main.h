#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

#include <functional>

namespace vevuvi::gallery {

// One picture of a gallery: its name and how it is drawn at a window width.
struct Picture {
    QString name;
    std::function<QPixmap(int width)> render;
    // Its own widths in place of the gallery's, when given.
    QList<int> widths = {};
};

// A gallery program's main: right to left, no motion, offscreen unless a platform is set.
// Draws each picture (only those whose name holds argv[2] when given) in the light and the
// dark theme at each width into the folder argv[1] (else `defaultFolder`), printing each path.
// `pictures` is asked once per theme, after the application exists. 1 when a picture could not
// be written or none was.
int runGallery(int argc, char **argv, const QString &defaultFolder, const std::function<QList<Picture>()> &pictures,
               const QList<int> &widths = {390, 1100, 1500});

} // namespace vevuvi::gallery
