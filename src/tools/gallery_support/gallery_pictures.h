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

// The part of a gallery one run draws: VEVUVI_GALLERY_SHARD="K/N" takes every N-th picture from
// the K-th (0-based), so a long gallery runs as N shorter runs; unset or malformed, every picture.
struct GalleryShard {
    int index = 0;
    int count = 1;

    bool takes(int position) const { return position % count == index; }
};
GalleryShard galleryShard();

} // namespace vevuvi::gallery
