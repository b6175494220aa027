#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QWidget;

namespace vevuvi {

// The partner's cycle page scenes: a name and the page to picture.
QList<std::pair<QString, std::function<QWidget *()>>> periodPartnerGalleryScenes();

} // namespace vevuvi
