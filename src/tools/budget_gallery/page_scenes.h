#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace vevuvi {

class OverlayHost;

// A gallery scene drawn from a page over a budget kept in memory; `open` may open a sheet
// over the host after the page is shown.
struct PageScene {
    QString name;
    std::function<QWidget *(int width)> build;
    std::function<void(QWidget *page, OverlayHost *host)> open;
};

QList<PageScene> budgetPageScenes();

} // namespace vevuvi
