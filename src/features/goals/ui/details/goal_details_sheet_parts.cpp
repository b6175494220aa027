/*
 * Draws and assembles the small visual pieces that the goal sheets and cards are built from. The
 * bar and the ring clamp their ratio on the way in, so painting can rely on 0..1. The builders
 * nest: a pill is a box around one label, and a box takes over the layout it is given. The other
 * helpers empty layouts for rebuilding, convert colours, close the surrounding overlay and collect
 * label texts.
 */
#include "features/goals/ui/details/goal_details_sheet_parts.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi::goal_details {
namespace {

// std::clamp would hand NaN straight back, as its comparisons with NaN are false, so NaN becomes 0
// first; 1.3 becomes 1.0 and -0.2 becomes 0.0.
double clampRatio(double ratio)
{
    return std::isnan(ratio) ? 0.0 : std::clamp(ratio, 0.0, 1.0);
}

} // namespace

RatioBar::RatioBar(double ratio, QColor colour, QWidget *parent)
    : QWidget(parent), _ratio(clampRatio(ratio)), _colour(colour)
{
    setFixedHeight(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RatioBar::setRatio(double ratio)
{
    _ratio = clampRatio(ratio);
    update();
}

void RatioBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = rect();
    const double radius = track.height() / 2;
    painter.setBrush(withAlpha(_colour, 0.14));
    painter.drawRoundedRect(track, radius, radius);
    if (_ratio <= 0)
        return;
    QRectF fill = track;
    fill.setWidth(track.width() * _ratio);
    // The bar grows from the reading start.
    if (layoutDirection() == Qt::RightToLeft)
        fill.moveRight(track.right());
    painter.setBrush(_colour);
    painter.drawRoundedRect(fill, radius, radius);
}

RatioRing::RatioRing(double ratio, QColor colour, QString centre, int size, QWidget *parent)
    : QWidget(parent), _ratio(clampRatio(ratio)), _colour(colour), _centre(std::move(centre))
{
    setFixedSize(size, size);
    setAccessibleName(_centre);
}

void RatioRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = std::max(4.0, width() / 10.0);
    // The pen is centred on the path, so half the stroke is cut from each side to keep the ring
    // inside the widget: size 60 gives a stroke of 6 and an inset of 3.
    const QRectF ring = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.setPen(QPen(withAlpha(_colour, 0.16), stroke));
    painter.drawEllipse(ring);
    if (_ratio > 0) {
        painter.setPen(QPen(_colour, stroke, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The start at 90 * 16 is the top and the negative span runs clockwise, so 0.25 gives
        // -1440, a quarter turn.
        painter.drawArc(ring, 90 * 16, -int(std::round(_ratio * 360 * 16)));
    }
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(11, width() / 5));
    painter.setFont(font);
    painter.setPen(AppTheme::of(this).colorScheme.onSurface);
    painter.drawText(rect(), Qt::AlignCenter, _centre);
}

AppText *text(const QString &content, TypeRole role, QWidget *parent, bool muted, bool wrap)
{
    auto *label = new AppText(content, role, parent);
    label->setMuted(muted);
    label->setWordWrap(wrap);
    return label;
}

QWidget *box(QLayout *content, QColor fill, QColor border, int radius, QWidget *parent)
{
    auto *frame = new QWidget(parent);
    // The id selector keeps the fill and border off children with other names; HexArgb keeps the
    // alpha of a translucent fill.
    frame->setObjectName(u"goal-details-box"_s);
    frame->setAttribute(Qt::WA_StyledBackground, true);
    frame->setStyleSheet(u"#goal-details-box { background: %1; border-radius: %2px; border: %3; }"_s.arg(
        fill.name(QColor::HexArgb), QString::number(radius),
        border.isValid() ? u"1px solid "_s + border.name(QColor::HexArgb) : u"none"_s));
    frame->setLayout(content);
    return frame;
}

QWidget *pill(const QString &content, QColor fill, QColor foreground, QWidget *parent)
{
    auto *line = new QHBoxLayout;
    line->setContentsMargins(10, 4, 10, 4);
    AppText *label = text(content, TypeRole::labelMedium, nullptr, false, false);
    label->setColor(foreground);
    line->addWidget(label);
    QWidget *frame = box(line, fill, QColor(), 12, parent);
    frame->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return frame;
}

QLayout *closeRow(std::function<void()> onClose, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    auto *close = new AppIconButton(u"close_rounded"_s, u"بستن"_s, std::move(onClose), parent);
    close->setObjectName(u"sheet-close"_s);
    row->addWidget(close);
    return row;
}

void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Deletion is put off because a widget's own handler may have led here. A nested layout is
        // its own item, so it is emptied before the delete below.
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            clearLayout(inner);
        }
        delete item;
    }
}

QColor goalColour(qint64 value)
{
    // The low 32 bits are read as 0xAARRGGBB, so a value without alpha bits gives a transparent
    // colour.
    return QColor::fromRgba(quint32(value));
}

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

void closeSurface(QWidget *widget, std::any value)
{
    if (OverlaySurface *surface = OverlaySurface::of(widget))
        surface->close(std::move(value));
}

QStringList textsOf(const QWidget *root)
{
    QStringList texts;
    for (const AppText *label : root->findChildren<AppText *>()) {
        // Only the label's own hidden flag counts: a label inside a hidden parent is still listed.
        if (!label->isHidden())
            texts << label->text();
    }
    return texts;
}

} // namespace vevuvi::goal_details
