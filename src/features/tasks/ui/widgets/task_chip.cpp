/*
 * Lays out an optional icon beside a one-line label and paints the rounded background behind them.
 * The chip stores no colour of its own: each request goes to the `_colors` callback or, when that
 * is empty, to the current theme. restyle() pushes the foreground into the children and schedules
 * a repaint, and the repaint then asks for the background.
 */
#include "features/tasks/ui/widgets/task_chip.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace vevuvi {

TaskChip::TaskChip(QString label, QString iconName, Colors colors, QWidget *parent)
    : QWidget(parent), _iconName(std::move(iconName)), _colors(std::move(colors))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(4);
    if (!_iconName.isEmpty()) {
        _icon = new AppIconView(_iconName, 14, this);
        row->addWidget(_icon, 0, Qt::AlignVCenter);
    }
    _text = new AppText(label, TypeRole::labelMedium, this);
    // One line, cut with an ellipsis when the chip gets less than its natural width.
    _text->setWordWrap(true);
    _text->setMaxLines(1);
    row->addWidget(_text, 0, Qt::AlignVCenter);
    // Maximum lets a layout squeeze the chip below its natural width, where the label is cut, but
    // does not stretch it wider.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, &TaskChip::restyle);
    // The signal above reports only later theme changes, so the first colours are set here, once
    // the label exists.
    restyle();
}

QString TaskChip::label() const
{
    return _text->text();
}

QColor TaskChip::background() const
{
    const AppThemeData &theme = AppTheme::of(this);
    if (_colors)
        return _colors(theme).first;
    return theme.colorScheme.surfaceContainerHighest.value_or(theme.colorScheme.surface);
}

QColor TaskChip::foreground() const
{
    const AppThemeData &theme = AppTheme::of(this);
    if (_colors)
        return _colors(theme).second;
    return theme.colorScheme.onSurfaceVariant.value_or(theme.colorScheme.onSurface);
}

void TaskChip::restyle()
{
    const QColor color = foreground();
    _text->setColor(color);
    if (_icon)
        _icon->setColor(color);
    update();
}

void TaskChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background());
    // The half-pixel inset keeps the antialiased edge inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, 9, 9);
}

void TaskChip::changeEvent(QEvent *event)
{
    // A palette change can arrive without themeChanged, so the children are recoloured here too.
    if (event->type() == QEvent::PaletteChange)
        restyle();
    QWidget::changeEvent(event);
}

} // namespace vevuvi
