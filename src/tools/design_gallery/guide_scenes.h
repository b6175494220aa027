#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace vevuvi {

class OverlayHost;

// Window pictures of the guided tours: the main tour on its third step (quick add) and the
// context help of the today page.
std::vector<std::pair<QString, std::function<void(QWidget *window, OverlayHost *host)>>> guideWindowScenes();

} // namespace vevuvi
