#include "core/design_system/cards/app_card.h"

#include "core/theme/app_theme.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vevuvi {

AppCard::AppCard(QWidget *child, QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, qOverload<>(&QWidget::update));
    setChild(child);
}

void AppCard::setChild(QWidget *child)
{
    if (_child == child)
        return;
    if (_child)
        _child->deleteLater();
    _child = child;
    if (_child) {
        _child->setParent(this);
        _child->show();
    }
    relayout();
    updateGeometry();
}

void AppCard::setOnTap(std::function<void()> onTap)
{
    _onTap = std::move(onTap);
    setFocusPolicy(_onTap ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setSemanticsLabel(_semanticsLabel);
}

void AppCard::setPadding(QMargins padding)
{
    _padding = padding;
    relayout();
    updateGeometry();
}

void AppCard::setMargin(std::optional<QMargins> margin)
{
    _margin = margin;
    relayout();
    updateGeometry();
    update();
}

void AppCard::setVariant(AppCardVariant variant)
{
    _variant = variant;
    update();
}

void AppCard::setRadius(double radius)
{
    _radius = std::max(0.0, radius);
    relayout();
    update();
}

void AppCard::setBackgroundColor(std::optional<QColor> color)
{
    _background = std::move(color);
    update();
}

void AppCard::setBorderColor(std::optional<QColor> color)
{
    _border = std::move(color);
    update();
}

void AppCard::setSemanticsLabel(std::optional<QString> label)
{
    _semanticsLabel = std::move(label);
    // One announcement for the whole card, tappable or not.
    setAccessibleName(_semanticsLabel.value_or(QString()));
}

QColor AppCard::effectiveBackground() const
{
    if (_background)
        return *_background;
    const AppColorScheme &c = AppTheme::of(this).colorScheme;
    if (_variant == AppCardVariant::glass)
        return c.surface;
    return c.surfaceContainerLow.value_or(c.surface);
}

QColor AppCard::effectiveBorder() const
{
    if (_border)
        return *_border;
    if (_variant == AppCardVariant::surface)
        return {};
    return withOpacity(AppTheme::of(this).colorScheme.outlineVariant, 0.82);
}

QMargins AppCard::outer() const
{
    return _margin.value_or(QMargins());
}

QRect AppCard::surfaceRect() const
{
    return rect().marginsRemoved(outer());
}

void AppCard::relayout()
{
    if (!_child)
        return;
    const QRect area = surfaceRect().marginsRemoved(_padding);
    _child->setGeometry(area);
    // Content that reaches into the rounded corners is clipped to them.
    const QMargins p = _padding;
    if (_radius > std::min({p.left(), p.top(), p.right(), p.bottom()})) {
        QPainterPath path;
        path.addRoundedRect(QRectF(surfaceRect()).translated(-area.topLeft()), _radius, _radius);
        _child->setMask(QRegion(path.toFillPolygon().toPolygon()));
    } else {
        _child->clearMask();
    }
}

QSize AppCard::sizeHint() const
{
    const QSize inner =
        _child ? _child->sizeHint().expandedTo(_child->minimumSize()).expandedTo(QSize(0, 0)) : QSize(0, 0);
    return inner.grownBy(_padding).grownBy(outer());
}

QSize AppCard::minimumSizeHint() const
{
    const QSize inner =
        _child ? _child->minimumSizeHint().expandedTo(_child->minimumSize()).expandedTo(QSize(0, 0)) : QSize(0, 0);
    return inner.grownBy(_padding).grownBy(outer());
}

bool AppCard::hasHeightForWidth() const
{
    return _child && _child->hasHeightForWidth();
}

int AppCard::heightForWidth(int width) const
{
    const QMargins around = _padding + outer();
    const int inner = std::max(0, width - around.left() - around.right());
    const int childHeight = _child ? std::max(_child->heightForWidth(inner), _child->minimumHeight()) : 0;
    return std::max(0, childHeight) + around.top() + around.bottom();
}

void AppCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor border = effectiveBorder();
    const bool bordered = border.isValid();
    const QRectF box = QRectF(surfaceRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, _radius, _radius);
    painter.fillPath(shape, effectiveBackground());
    if (_onTap && isEnabled()) {
        const AppThemeData &theme = AppTheme::of(this);
        if (_pressed)
            painter.fillPath(shape, theme.highlightColor);
        else if (underMouse())
            painter.fillPath(shape, theme.hoverColor);
        if (hasFocus())
            painter.fillPath(shape, theme.focusColor);
    }
    if (bordered) {
        painter.setPen(QPen(border, 1));
        painter.drawPath(shape);
    }
}

void AppCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool AppCard::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
        relayout();
        break;
    case QEvent::Enter:
    case QEvent::Leave:
        update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void AppCard::mousePressEvent(QMouseEvent *event)
{
    if (_onTap && event->button() == Qt::LeftButton) {
        _pressed = true;
        update();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void AppCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (_pressed && event->button() == Qt::LeftButton) {
        _pressed = false;
        update();
        if (surfaceRect().contains(event->position().toPoint()))
            tap();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void AppCard::keyPressEvent(QKeyEvent *event)
{
    if (_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        tap();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AppCard::tap()
{
    if (!_onTap)
        return;
    const std::function<void()> onTap = _onTap;
    onTap();
}

} // namespace vevuvi
