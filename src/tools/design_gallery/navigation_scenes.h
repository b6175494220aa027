#pragma once

#include <QString>
#include <QStringList>

namespace vevuvi {

// Pictures of the page bar, the editor surface, the social footer and the bottom bar, in both
// themes at the gallery's widths (the bottom bar at 390 only). Adds each path to `written`;
// returns the number of pictures that could not be written.
int renderNavigationScenes(const QString &folder, QStringList &written);

} // namespace vevuvi
