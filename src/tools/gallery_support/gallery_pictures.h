#pragma once

#include "core/theme/app_palette.h"

#include <QString>

class QImage;
class QPixmap;

namespace vevuvi::gallery {

// "<name>_<light|dark>_<width>.png" in `folder`.
QString picturePath(const QString &folder, const QString &name, Brightness brightness, int width);

// Writes the picture as PNG under `path` through a temporary file that replaces it in one
// step: a reader, or a second run writing the same folder, never sees a half-written file.
// False for an empty picture or a failed write; an earlier file then stays as it was.
bool writePicture(const QImage &picture, const QString &path);
bool writePicture(const QPixmap &picture, const QString &path);

} // namespace vevuvi::gallery
