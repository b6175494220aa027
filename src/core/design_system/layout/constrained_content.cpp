/*
 * Places a child widget inside padding that is worked out afresh at each use, and can narrow it to
 * a centred column. The base class asks its subclass for the padding and the maximum width through
 * two virtual calls, and uses the same answers to set the child's geometry and to report a height
 * for a width. Resizes, layout requests and window width changes all lead to relayout(). The
 * keyboard variant stands apart: a box layout places its child, and only the layout's margins
 * change.
 */
#include "core/design_system/layout/constrained_content.h"

#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/window_width_watcher.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vevuvi {
namespace {

// `inner` narrowed to `maxWidth`, centred horizontally, full height.
QRect centredColumn(const QRect &inner, double maxWidth)
{
    // The limit is rounded down so the column never exceeds it: an inner width of 1000 with a
    // maximum of 720.5 gives 720, starting 140 to the right of the inner edge.
    const int width = std::min(inner.width(), int(std::floor(maxWidth)));
    const int left = inner.left() + (inner.width() - width) / 2;
    return {left, inner.top(), std::max(0, width), inner.height()};
}

int pageMargin(const QWidget *context)
{
    return int(AppBreakpoints::horizontalPagePadding(AppBreakpoints::windowWidth(context)));
}

} // namespace

PaddedContent::PaddedContent(QWidget *child, QWidget *parent) : QWidget(parent), _child(child)
{
    _child->setParent(this);
    // The page margin depends on the width of the window, which can change while this widget keeps
    // its size, so resize events alone are not enough.
    new WindowWidthWatcher(this, [this] { relayout(); });
    followChildHeightForWidth();
}

void PaddedContent::followChildHeightForWidth()
{
    // A scroll area reads the flag from the policy, not from hasHeightForWidth(): without it the
    // content is squeezed to the area's height and its end is out of reach.
    QSizePolicy policy = sizePolicy();
    if (policy.hasHeightForWidth() == _child->hasHeightForWidth())
        return;
    policy.setHeightForWidth(_child->hasHeightForWidth());
    setSizePolicy(policy);
}

void PaddedContent::relayout()
{
    const QRect inner = rect().marginsRemoved(effectivePadding());
    const std::optional<double> maxWidth = contentMaxWidth();
    _child->setGeometry(maxWidth ? centredColumn(inner, *maxWidth) : inner);
}

QSize PaddedContent::sizeHint() const
{
    const QMargins p = effectivePadding();
    return _child->sizeHint().grownBy(p);
}

QSize PaddedContent::minimumSizeHint() const
{
    // The child's least height; any width, as the child is narrowed to the room there is.
    const QMargins p = effectivePadding();
    return {0, std::max(0, _child->minimumSizeHint().height()) + p.top() + p.bottom()};
}

bool PaddedContent::hasHeightForWidth() const
{
    return _child->hasHeightForWidth();
}

int PaddedContent::heightForWidth(int width) const
{
    const QMargins p = effectivePadding();
    // Narrows the width the way relayout() does, or the height would be measured for a width the
    // child never gets. With a width of 800, margins of 24 on each side and a maximum of 600, the
    // inner width is 752 and the child is asked about 600.
    const int inner = std::max(0, width - p.left() - p.right());
    const std::optional<double> maxWidth = contentMaxWidth();
    return _child->heightForWidth(maxWidth ? std::min(inner, int(std::floor(*maxWidth))) : inner) + p.top()
           + p.bottom();
}

void PaddedContent::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool PaddedContent::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        // The child may have gained or lost height-for-width, so the flag is brought up to date
        // before updateGeometry() makes the parent look at this widget again.
        followChildHeightForWidth();
        relayout();
        // The child's size changed (rows added, a text wrapped anew): the scroll area or layout
        // holding this one must hear it, or the child is squeezed and its rows overlap.
        updateGeometry();
    }
    return QWidget::event(event);
}

ConstrainedContent::ConstrainedContent(QWidget *child, double maxWidth, std::optional<QMargins> padding,
                                       QWidget *parent)
    : PaddedContent(child, parent), _maxWidth(maxWidth), _padding(padding)
{
    // Virtual calls made from the base constructor would still get the base answers, no padding
    // and no limit; from here they reach this class and its initialised fields.
    relayout();
}

QMargins ConstrainedContent::effectivePadding() const
{
    // A padding given by the caller replaces the page margin altogether, even when it is all
    // zeros.
    if (_padding)
        return *_padding;
    const int margin = pageMargin(this);
    return {margin, 0, margin, 0};
}

KeyboardInsetPadding::KeyboardInsetPadding(QWidget *child, QMargins basePadding, bool enabled, QWidget *parent)
    : QWidget(parent), _child(child), _basePadding(basePadding), _enabled(enabled)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(_child);
    if (QInputMethod *input = QGuiApplication::inputMethod())
        connect(input, &QInputMethod::keyboardRectangleChanged, this, &KeyboardInsetPadding::applyInset);
    // The signal reports changes only, so the margins are set once here for the present state.
    applyInset();
}

QMargins KeyboardInsetPadding::effectivePadding() const
{
    QMargins padding = _basePadding;
    if (_enabled) {
        const QInputMethod *input = QGuiApplication::inputMethod();
        if (input && input->isVisible())
            padding.setBottom(padding.bottom() + int(std::ceil(input->keyboardRectangle().height())));
    }
    return padding;
}

void KeyboardInsetPadding::applyInset()
{
    layout()->setContentsMargins(effectivePadding());
}

AdaptiveSafeArea::AdaptiveSafeArea(QWidget *child, Options options, QWidget *parent)
    : PaddedContent(child, parent), _options(options)
{
    relayout();
}

QMargins AdaptiveSafeArea::effectivePadding() const
{
    const int inset = std::max(0, _options.minimumInset);
    QMargins padding(_options.left ? inset : 0, _options.top ? inset : 0, _options.right ? inset : 0,
                     _options.bottom ? inset : 0);
    if (_options.addHorizontalPageMargin) {
        const int margin = pageMargin(this);
        // Added whatever the side flags say: an inset of 8 and a page margin of 16 give 24 on a
        // side whose flag is set and 16 on one whose flag is not.
        padding.setLeft(padding.left() + margin);
        padding.setRight(padding.right() + margin);
    }
    return padding;
}

} // namespace vevuvi
