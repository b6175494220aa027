/*
 * Turns an anchor id into the widgets that show it at this moment, then measures or scrolls to the
 * first usable one. Every lookup filters the registry's views afresh, so no result is cached
 * between calls. What outlives a call is the scroll animation, a child of the scroll area it
 * moves. Scrolling does not report a position: a caller measures again once `done` has run.
 */
#include "core/design_system/guide/guide_anchor_views.h"

#include "core/guides/app_guide_anchor_registry.h"

#include <QEasingCurve>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vevuvi {

namespace {

bool isLive(const QWidget *view)
{
    return view && view->isVisible() && view->window() && view->window()->isVisible();
}

// The containment test passes over an area that holds the view outside its scrolled content, and
// one whose content widget is the view itself, since a widget is not its own ancestor.
QScrollArea *enclosingScrollArea(QWidget *view)
{
    for (QWidget *w = view->parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            if (area->widget() && area->widget()->isAncestorOf(view))
                return area;
        }
    }
    return nullptr;
}

// The bar value that puts [start, start + length) of the content at `alignment` of a
// viewport `viewport` long.
int alignedValue(const QScrollBar *bar, int start, int length, int viewport)
{
    // With a widget 100 long at 1000 and a viewport of 600, the target is 1000 - 0.42 * 500 = 790.
    // Near either end of the content the clamp wins and the widget sits off the alignment.
    const double target = start - guideAnchorScrollAlignment * (viewport - length);
    return std::clamp(int(std::lround(target)), bar->minimum(), bar->maximum());
}

} // namespace

QList<QWidget *> liveAnchorViews(const AppGuideAnchorRegistry &anchors, const QString &anchorId)
{
    QList<QWidget *> live;
    for (QObject *view : anchors.views(anchorId)) {
        // The registry yields plain QObjects; one that is not a widget becomes null here and
        // isLive() rejects it.
        auto *widget = qobject_cast<QWidget *>(view);
        if (isLive(widget))
            live.append(widget);
    }
    return live;
}

bool isAnchorShown(const AppGuideAnchorRegistry &anchors, const QString &anchorId)
{
    return !liveAnchorViews(anchors, anchorId).isEmpty();
}

std::optional<QRect> anchorRectInWindow(const AppGuideAnchorRegistry &anchors, const QString &anchorId)
{
    for (QWidget *view : liveAnchorViews(anchors, anchorId)) {
        // A newer widget that has no size yet must not hide an older one that can be measured.
        if (view->width() <= 0 || view->height() <= 0)
            continue;
        const QPoint topLeft = view->mapTo(view->window(), QPoint(0, 0));
        return QRect(topLeft, view->size());
    }
    return std::nullopt;
}

void scrollAnchorIntoView(const AppGuideAnchorRegistry &anchors, const QString &anchorId, std::function<void()> done,
                          std::chrono::milliseconds duration)
{
    const QList<QWidget *> live = liveAnchorViews(anchors, anchorId);
    if (live.isEmpty())
        return;
    QWidget *view = live.first();
    QScrollArea *area = enclosingScrollArea(view);
    if (!area) {
        if (done)
            done();
        return;
    }
    const QPoint inContent = view->mapTo(area->widget(), QPoint(0, 0));
    QScrollBar *vertical = area->verticalScrollBar();
    QScrollBar *horizontal = area->horizontalScrollBar();
    const QSize viewport = area->viewport()->size();
    const int toV = alignedValue(vertical, inContent.y(), view->height(), viewport.height());
    const int toH = horizontal->maximum() > horizontal->minimum()
                        ? alignedValue(horizontal, inContent.x(), view->width(), viewport.width())
                        : horizontal->value();
    const int fromV = vertical->value();
    const int fromH = horizontal->value();
    if ((toV == fromV && toH == fromH) || duration.count() <= 0) {
        vertical->setValue(toV);
        horizontal->setValue(toH);
        if (done)
            done();
        return;
    }
    // One running scroll per area: a newer one replaces it.
    const QString name = QStringLiteral("guideScroll");
    // Deleting a running animation does not emit finished, so the `done` of a replaced scroll is
    // never called.
    delete area->findChild<QVariantAnimation *>(name, Qt::FindDirectChildrenOnly);
    auto *animation = new QVariantAnimation(area);
    animation->setObjectName(name);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(int(duration.count()));
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // The bars are guarded because they can be deleted while the animation runs. The end values
    // are fixed at the start, so a layout change during the scroll is not followed.
    QPointer<QScrollBar> v(vertical), h(horizontal);
    QObject::connect(animation, &QVariantAnimation::valueChanged, animation, [=](const QVariant &value) {
        const double t = value.toDouble();
        if (v)
            v->setValue(int(std::lround(fromV + (toV - fromV) * t)));
        if (h)
            h->setValue(int(std::lround(fromH + (toH - fromH) * t)));
    });
    QObject::connect(animation, &QVariantAnimation::finished, animation, [done = std::move(done)] {
        if (done)
            done();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace vevuvi
