/*
 * Draws the building blocks of the chart cards: header with icon tile and badge, label row, and
 * two plots. Setters store content and ask for a repaint, while the paint handlers derive
 * positions afresh from the current size, so a resize needs no extra bookkeeping. The plots take
 * their coordinates from AppChartGeometry and add just pens, fills and order of drawing. Grid
 * lines come first and a plot without points stops after them, so an empty chart still shows its
 * frame.
 */
#include "core/design_system/charts/chart_parts.h"

#include "core/design_system/charts/app_chart_geometry.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace vevuvi::chart_parts {

namespace {

QColor alpha(QColor color, double opacity)
{
    return withOpacity(color, opacity);
}

// The line's soft glow: a wide faint stroke, blurred by layering widening strokes.
void strokeGlow(QPainter &painter, const QPainterPath &path, const QColor &color)
{
    constexpr double sigma = 7.0;
    constexpr int layers = 6;
    // Runs from the widest stroke to the narrowest so that the layers add up towards the middle of
    // the line. At k = 6 the spread is 14, giving a pen 22 wide at an opacity of about 0.008; at k
    // = 0 the pen is 8 wide at 0.06.
    for (int k = layers; k >= 0; --k) {
        const double spread = sigma * 2.0 * double(k) / layers;
        const double weight = std::exp(-0.5 * std::pow(spread / sigma, 2.0)) / (layers / 2.0);
        QPen pen(alpha(color, 0.18 * weight), 8.0 + spread);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(path, pen);
    }
}

} // namespace

IconTile::IconTile(int side, double radius, double fillOpacity, QWidget *parent)
    : QWidget(parent),
      _side(side),
      _radius(radius),
      _fillOpacity(fillOpacity),
      _icon(new AppIconView(QString(), side * 0.55, this))
{
    setFixedSize(side, side);
    // A tile of 40 gets an icon of 22 at offset 9; a tile of 36 gives 19.8, rounded to 20 at
    // offset 8.
    const int iconSide = int(std::lround(side * 0.55));
    _icon->setGeometry((side - iconSide) / 2, (side - iconSide) / 2, iconSide, iconSide);
}

void IconTile::setIcon(const QString &name, const QColor &color)
{
    _color = color;
    _icon->setIconName(name);
    _icon->setColor(color);
    update();
}

void IconTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(alpha(_color, _fillOpacity));
    painter.drawRoundedRect(QRectF(rect()), _radius, _radius);
}

Badge::Badge(QWidget *parent) : QWidget(parent), _text(new AppText(QString(), TypeRole::labelMedium, this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 4, 10, 4);
    _text->setWordWrap(false);
    _text->setMaxLines(1);
    layout->addWidget(_text);
    // Maximum keeps the pill from growing past its text when the row has width to spare.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void Badge::setContent(const QString &text, const QColor &textColor, const QColor &fill, bool bold)
{
    if (bold)
        _text->setTextStyle(boldStyle(this, TypeRole::labelMedium));
    else
        _text->setRole(TypeRole::labelMedium);
    _text->setColor(textColor);
    _text->setText(text);
    _fill = fill;
    update();
}

QString Badge::text() const
{
    return _text->text();
}

void Badge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_fill);
    // Half the height as radius turns both ends into half circles at whatever height the text
    // needs.
    const double radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

// Returns a snapshot of the role's style, so callers fetch it again on each refresh to follow a
// theme change.
AppTextStyle boldStyle(const QWidget *context, TypeRole role)
{
    AppTextStyle style = AppTextStyles::role(context, role);
    style.weight = 700;
    style.color.reset(); // resolved against the theme shown at each paint
    return style;
}

ChartHeader::ChartHeader(Style style, QWidget *parent)
    : QWidget(parent),
      _tile(new IconTile(style.tileSide, style.tileRadius, style.tileFillOpacity)),
      _title(new AppText(QString(), TypeRole::titleSmall)),
      _subtitle(new AppText(QString(), TypeRole::bodySmall)),
      _badge(new Badge)
{
    // The children were created without a parent; they become children of the header, and are
    // deleted with it, through this layout and the one nested in it.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(_tile, 0, style.alignment);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(style.textSpacing);
    _subtitle->setMuted(true);
    if (style.subtitleLines <= 1) {
        _subtitle->setWordWrap(false);
        _subtitle->setMaxLines(1);
        // With Ignored the layout disregards the text's own width, so a long subtitle is cut
        // instead of widening the card.
        _subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    } else {
        _subtitle->setMaxLines(style.subtitleLines);
    }
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    // The stretch of 1 gives the texts all spare width, which pushes the badge to the far end.
    row->addLayout(texts, 1);
    row->addWidget(_badge, 0, style.alignment);
}

void ChartHeader::setContent(const QString &icon, const QColor &color, const QString &title, const QString &subtitle)
{
    _tile->setIcon(icon, color);
    _title->setTextStyle(boldStyle(this, TypeRole::titleSmall));
    _title->setText(title);
    _subtitle->setText(subtitle);
    // A hidden widget takes no room in the layout, so a missing subtitle leaves no blank line
    // under the title.
    _subtitle->setVisible(!subtitle.isEmpty());
}

void ChartHeader::setBadge(const QString &text, const QColor &textColor, const QColor &fill, bool bold)
{
    _badge->setContent(text, textColor, fill, bold);
}

QString ChartHeader::badgeText() const
{
    return _badge->text();
}

LabelRow::LabelRow(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(0);
    setLayoutDirection(Qt::LeftToRight);
}

void LabelRow::setLabels(const QStringList &labels)
{
    // Equal labels keep their widgets, so a refresh that changes other content does not rebuild
    // the row.
    if (labels == this->labels())
        return;
    // Deleting a widget also takes it out of the layout. The list must be cleared right after,
    // since labels() reads through these pointers.
    qDeleteAll(_texts);
    _texts.clear();
    for (const QString &label : labels) {
        auto *text = new AppText(label, TypeRole::labelSmall, this);
        text->setMuted(true);
        text->setWordWrap(false);
        text->setMaxLines(1);
        text->setAlignment(Qt::AlignHCenter);
        // Set on the text itself because it would otherwise inherit the row's left to right
        // direction, which is meant for the order of the cells.
        text->setLayoutDirection(Qt::RightToLeft);
        // Ignoring the text's width together with the equal stretch makes the shares equal however
        // long a label is: seven labels on 350 get 50 each.
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        static_cast<QHBoxLayout *>(layout())->addWidget(text, 1);
        _texts.append(text);
    }
    setVisible(!labels.isEmpty());
}

QStringList LabelRow::labels() const
{
    QStringList out;
    for (const AppText *t : _texts)
        out.append(t->text());
    return out;
}

int LabelRow::count() const
{
    return int(_texts.size());
}

WeeklyLinePlot::WeeklyLinePlot(QWidget *parent) : QWidget(parent) {}

void WeeklyLinePlot::setSeries(const QList<double> &values, const QColor &color)
{
    // Compares the list buffers, not their contents, so an equal list built separately still
    // repaints. This must come before the assignment, after which the two always share. Holding a
    // copy in _values keeps the old buffer alive, so a new list cannot turn up at the same
    // address.
    const bool same = values.isSharedWith(_values) && color == _color;
    _values = values;
    _color = color;
    if (!same)
        update();
}

void WeeklyLinePlot::paintEvent(QPaintEvent *)
{
    ++_paints;
    // With seven values on a width of 350 the inset is 25, half of a label's share of 50, which
    // puts the end points over the centres of the end labels.
    const AppChartGeometry::WeeklyLine g = AppChartGeometry::weeklyLine(_values, QSizeF(size()));
    const double w = width();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QPen(alpha(_color, 0.08), 1.0));
    for (double y : g.gridYs)
        painter.drawLine(QPointF(g.inset, y), QPointF(w - g.inset, y));
    painter.setPen(QPen(alpha(_color, 0.24), 1.5));
    painter.drawLine(QPointF(g.inset, g.baselineY), QPointF(w - g.inset, g.baselineY));
    if (g.points.isEmpty())
        return;

    QPainterPath line(g.points.first());
    for (qsizetype i = 1; i < g.points.size(); ++i)
        line.lineTo(g.points[i]);
    // A single value has no line to stroke and shows as a dot alone.
    if (g.points.size() > 1) {
        strokeGlow(painter, line, _color);
        QPen pen(_color, 2.8);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(line, pen);
    }
    painter.setPen(Qt::NoPen);
    // Dots go last so that they cover the line; each is a faint disc of radius 5.2 under a solid
    // one of 3.1.
    for (const QPointF &p : g.points) {
        painter.setBrush(alpha(_color, 0.16));
        painter.drawEllipse(p, 5.2, 5.2);
        painter.setBrush(_color);
        painter.drawEllipse(p, 3.1, 3.1);
    }
}

SparklinePlot::SparklinePlot(QWidget *parent) : QWidget(parent) {}

void SparklinePlot::setSeries(const QList<double> &normalised, const QColor &color, const QStringList &labels)
{
    // The values are compared by shared buffer but the labels by content, so a rebuilt but equal
    // label list does not cause a repaint by itself.
    const bool same = normalised.isSharedWith(_values) && color == _color && labels == _labels;
    _values = normalised;
    _color = color;
    _labels = labels;
    if (!same)
        update();
}

void SparklinePlot::paintEvent(QPaintEvent *)
{
    ++_paints;
    const AppChartGeometry::Sparkline g = AppChartGeometry::sparkline(_values, QSizeF(size()));
    const double w = width();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QPen(alpha(_color, 0.09), 1.0));
    for (double y : g.gridYs)
        painter.drawLine(QPointF(9.0, y), QPointF(w - 9.0, y));

    if (!_labels.isEmpty()) {
        // One clipped line per label.
        const AppTextStyle style = AppTextStyles::muted(this, AppTextStyles::role(this, TypeRole::labelSmall));
        painter.setFont(style.toFont());
        painter.setPen(style.color.value_or(mutedColor(this)));
        // Drawn before the check for points, so labels stay visible without a series. The loop
        // indexes cells by label and relies on getting one cell per label.
        const QList<QRectF> cells = AppChartGeometry::sparklineLabelCells(g, _labels.size(), QSizeF(size()));
        for (qsizetype i = 0; i < _labels.size(); ++i) {
            const QRectF &cell = cells[i];
            // Restoring drops the clip again; without it the area and curve painted below would be
            // cut to the last label's cell.
            painter.save();
            painter.setClipRect(cell);
            painter.drawText(cell, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, _labels[i]);
            painter.restore();
        }
    }
    if (g.points.isEmpty())
        return;

    // The gradient spans the plot from its top margin of 7 to the baseline. At a height of 92 the
    // baseline is at 70 and plotHeight is 63, so it fades from 7 to 70.
    QLinearGradient fill(QPointF(0, 7.0), QPointF(0, 7.0 + g.plotHeight));
    fill.setColorAt(0.0, alpha(_color, 0.20));
    fill.setColorAt(1.0, alpha(_color, 0.015));
    painter.fillPath(g.area, fill);
    if (g.points.size() > 1) {
        QPen pen(_color, 2.6);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(g.curve, pen);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(_color);
    for (const QPointF &p : g.points)
        painter.drawEllipse(p, 3.2, 3.2);
}

} // namespace vevuvi::chart_parts
