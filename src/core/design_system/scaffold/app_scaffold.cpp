/*
 * Places a page's bars, body and floating button by hand, without a QLayout. The constructor puts
 * the body inside its holders, and arrange then moves only the outermost one, the keyboard
 * padding. arrange runs again when the scaffold is resized, when the layout direction changes, and
 * when a bar or the button asks for layout, is shown or is hidden.
 */
#include "core/design_system/scaffold/app_scaffold.h"

#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/layout/constrained_content.h"
#include "core/design_system/theme/app_theme.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The size hint within the widget's minimum and maximum (its fixed size when it has one).
QSize preferredSizeOf(const QWidget *widget)
{
    // A widget with no hint reports a negative size. It is raised to zero first, so the minimum
    // size decides: a fixed 48 by 48 widget without a hint still gives 48 by 48.
    QSize size = widget->sizeHint();
    if (!size.isValid())
        size = size.expandedTo(QSize(0, 0));
    return size.expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
}

int preferredHeightOf(const QWidget *widget, int width)
{
    // isHidden stays false for a child that only waits for its window to appear, so bars are
    // measured before the first show. A bar that was hidden on purpose takes no height.
    if (!widget || widget->isHidden())
        return 0;
    if (widget->hasHeightForWidth())
        return widget->heightForWidth(width);
    return preferredSizeOf(widget).height();
}

} // namespace

AppScaffold::AppScaffold(QWidget *body, AppScaffoldOptions options, QWidget *parent)
    : QWidget(parent), _options(options), _body(body)
{
    setObjectName(u"appScaffold"_s);
    if (_options.safeArea) {
        AdaptiveSafeArea::Options safe;
        safe.minimumInset = 0;
        safe.maxContentWidth = _options.maxContentWidth;
        safe.addHorizontalPageMargin = _options.addHorizontalPageMargin;
        _placed = new AdaptiveSafeArea(body, safe);
    } else if (_options.maxContentWidth) {
        _placed = new ConstrainedContent(body, *_options.maxContentWidth, QMargins());
    } else {
        _placed = body;
    }
    _keyboard = new KeyboardInsetPadding(_placed, QMargins(), true, this);
    for (QWidget *part : {_options.topBar, _options.bottomBar, _options.floatingButton}) {
        if (!part)
            continue;
        part->setParent(this);
        // With no layout here to notice them, changes inside a part reach arrange only through
        // this filter.
        part->installEventFilter(this);
    }
    if (_options.floatingButton)
        _options.floatingButton->raise();
    // The feedback pill sits above what stays at the bottom.
    for (QWidget *part : {_options.bottomBar, _options.floatingButton}) {
        if (part)
            AppSystemInsets::keepClear(part);
    }
    arrange();
}

QColor AppScaffold::effectiveBackground() const
{
    return _options.backgroundColor.value_or(AppTheme::of(this).background);
}

QSize AppScaffold::sizeHint() const
{
    return {400, 600};
}

void AppScaffold::arrange()
{
    const int w = width();
    const int h = height();
    const int top = preferredHeightOf(_options.topBar, w);
    const int bottom = preferredHeightOf(_options.bottomBar, w);
    if (_options.topBar)
        _options.topBar->setGeometry(0, 0, w, top);
    if (_options.bottomBar)
        _options.bottomBar->setGeometry(0, h - bottom, w, bottom);
    // At a height of 800 with a top bar of 62 and a bottom bar of 56, the body gets 682, or 738
    // when it extends under the bottom bar.
    const int bodyBottom = _options.extendBody ? h : h - bottom;
    _keyboard->setGeometry(0, top, w, std::max(0, bodyBottom - top));
    // The body goes under the bars and the button; nothing is raised, so an overlay opened over
    // the page (a sheet's barrier) stays above them.
    _keyboard->lower();
    if (QWidget *button = _options.floatingButton) {
        // A button 56 wide in a width of 400 lands at x 172 when centred, at 328 in the end corner
        // left to right, and at 16 right to left. It stays above the bottom bar even when the body
        // runs under it.
        const QSize size = preferredSizeOf(button);
        int x = 0;
        if (_options.floatingButtonPlacement == AppFloatingButtonPlacement::centerFloat)
            x = (w - size.width()) / 2;
        else if (layoutDirection() == Qt::RightToLeft)
            x = floatingButtonMargin;
        else
            x = w - floatingButtonMargin - size.width();
        button->setGeometry(x, h - bottom - floatingButtonMargin - size.height(), size.width(), size.height());
    }
}

void AppScaffold::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

bool AppScaffold::event(QEvent *event)
{
    // The end corner changes sides with the direction, and no resize comes with that change.
    if (event->type() == QEvent::LayoutDirectionChange)
        arrange();
    return QWidget::event(event);
}

bool AppScaffold::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed; passing it on lets the part still handle it.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show || event->type() == QEvent::Hide)
        arrange();
    return QWidget::eventFilter(watched, event);
}

void AppScaffold::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), effectiveBackground());
}

} // namespace vevuvi
