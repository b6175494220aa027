#pragma once

#include "core/design_system/feedback/app_dynamic_island.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/overlay/overlay_host.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace vevuvi::testing {

// The tallest scroll shown in `page`: the screen's own.
inline QScrollArea *mainScroll(QWidget *page)
{
    QScrollArea *found = nullptr;
    for (QScrollArea *scroll : page->findChildren<QScrollArea *>()) {
        if (scroll->isVisible() && (!found || scroll->height() > found->height()))
            found = scroll;
    }
    return found;
}

// A window as the signed-in shell has it: the feedback pill with the standing link status over
// an overlay host that shows a page.
struct PillWindow {
    PillWindow(int width, int height)
    {
        AppFeedback::controller()->dismiss();
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->resize(width, height);
        feedback = new AppFeedbackHost(new OverlayHost, {}, window.get());
        feedback->setGeometry(0, 0, width, height);
        host = qobject_cast<OverlayHost *>(feedback->child());
        window->show();
    }
    ~PillWindow()
    {
        host->dismissAll();
        window.reset();
        QApplication::processEvents();
    }
    PillWindow(const PillWindow &) = delete;
    PillWindow &operator=(const PillWindow &) = delete;

    // Scrolls `scroll` to its end and returns how far the lowest shown widget of `widgets`
    // reaches into the pill from above: zero or less when clear of it.
    template <typename W>
    int overlapAtEnd(QScrollArea *scroll, const QList<W *> &widgets) const
    {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        feedback->placeIsland();
        int lowest = 0;
        for (const W *widget : widgets) {
            if (widget->isVisible())
                lowest = std::max(lowest, widget->mapTo(feedback, QPoint(0, widget->height())).y());
        }
        return lowest - feedback->island()->geometry().top();
    }

    // As overlapAtEnd, over the page's last row whatever it is: every shown widget of the
    // scrolled content that has a size and no shown widget of its own. Rows built as they
    // scroll in are there by then.
    int contentOverlapAtEnd(QScrollArea *scroll) const
    {
        overlapAtEnd(scroll, QList<QWidget *>{});
        QList<QWidget *> leaves;
        for (QWidget *widget : scroll->widget()->findChildren<QWidget *>()) {
            const QList<QWidget *> children = widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            const bool bare =
                std::none_of(children.begin(), children.end(), [](const QWidget *c) { return c->isVisible(); });
            if (widget->isVisible() && !widget->size().isEmpty() && bare)
                leaves.append(widget);
        }
        return overlapAtEnd(scroll, leaves);
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    AppFeedbackHost *feedback = nullptr;
    OverlayHost *host = nullptr;
};

} // namespace vevuvi::testing
