#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace vevuvi {

class OverlayHost;

// The weight pages' scenes: the tracker in kilograms and in pounds with thirty entries, the
// tracker without entries, and the history.
struct WeightGalleryScene {
    QString name;
    std::function<void(OverlayHost *)> open;
};
QList<WeightGalleryScene> weightPageScenes();

} // namespace vevuvi
