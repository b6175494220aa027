/*
 * Draws a short series of numbers as a smoothed line or as bars, and sets it in a card with an
 * icon, texts and a headline value. The card's constructor builds empty widgets and ends in
 * setData, which also serves later refreshes: it swaps the icon tile, fills the texts and hands
 * series and labels to the canvas. The canvas stores them, asks for a repaint only on a
 * difference, and works out its geometry afresh in paintEvent from the current size.
 */
#include "features/fitness/ui/widgets/fitness_trend_chart.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/design_system/typography/typography_tokens.h"
#include "features/fitness/ui/widgets/fitness_ui_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

FitnessTrendCanvas::FitnessTrendCanvas(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"fitnessTrendCanvas"_s);
    setFixedHeight(170);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

bool FitnessTrendCanvas::setSeries(FitnessTrendValues values, QColor color, FitnessTrendChartStyle style)
{
    // Compares the shared pointers, not the numbers: the same list again costs nothing, while
    // another list with equal values repaints. New values must therefore come in a new list.
    if (values == _values && color == _color && style == _style)
        return false;
    _values = std::move(values);
    _color = color;
    _style = style;
    update();
    return true;
}

void FitnessTrendCanvas::setLabels(QStringList labels)
{
    if (labels == _labels)
        return;
    _labels = std::move(labels);
    update();
}

void FitnessTrendCanvas::paintEvent(QPaintEvent *)
{
    ++_paints;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    // The 28 under the baseline hold the labels. At the fixed height of 170 the baseline is at 142
    // and the plot is 132 high; the lower bound of 1 keeps the plot positive.
    const double y0 = h - 28;
    const double plot = std::max(1.0, y0 - 10);

    // Labels: one equal share each, centred, one line, clipped; always left to right.
    if (!_labels.isEmpty()) {
        QFont font(TypographyTokens::fontFamily());
        font.setPointSizeF(8.5);
        painter.setFont(font);
        painter.setPen(schemeOf(this).onSurfaceVariant.value_or(schemeOf(this).onSurface));
        painter.setLayoutDirection(Qt::LeftToRight);
        const double share = w / _labels.size();
        for (int i = 0; i < _labels.size(); ++i) {
            const QRectF cell(i * share, y0 + 6, share, 20);
            painter.save();
            painter.setClipRect(cell);
            painter.drawText(cell, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, _labels[i]);
            painter.restore();
        }
    }
    if (!_values || _values->isEmpty())
        return;
    const QList<double> &values = *_values;
    // Starting at 1 keeps ratio from dividing by zero: a series of zeros lies on the baseline, and
    // a largest value of 0.5 reaches half the height. Negative values count as 0.
    double top = 1;
    for (const double v : values)
        top = std::max(top, std::max(0.0, v));
    const auto ratio = [top](double v) { return std::clamp(v / top, 0.0, 1.0); };

    QColor grid = _color;
    grid.setAlphaF(0.09);
    painter.setPen(QPen(grid, 1));
    for (int i = 0; i < 4; ++i) {
        const double y = 10 + i * plot / 3;
        painter.drawLine(QPointF(8, y), QPointF(w - 8, y));
    }
    const int n = int(values.size());
    if (_style == FitnessTrendChartStyle::bars) {
        const double slot = w / n;
        // Seven values in a width of 350 get slots of 50 and bars of 24; the minimum of 3 takes
        // over once a slot is narrower than 6.25.
        const double bar = std::max(3.0, 0.48 * slot);
        QColor fill = _color;
        fill.setAlphaF(0.72);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        for (int i = 0; i < n; ++i) {
            const double height = ratio(values[i]) * plot;
            const QRectF r(i * slot + slot / 2 - bar / 2, y0 - height, bar, height);
            const double radius = std::min({6.0, r.width() / 2, r.height() / 2});
            painter.drawRoundedRect(r, radius, radius);
        }
        return;
    }
    // A single value stands in the middle, and its separate case keeps n - 1 from becoming a zero
    // divisor. Seven values in a width of 324 stand 50 apart, from 12 to 312.
    const double inset = n == 1 ? w / 2 : 12;
    const double usable = std::max(1.0, w - 2 * inset);
    QList<QPointF> points;
    points.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double x = n == 1 ? w / 2 : inset + i * usable / (n - 1);
        points << QPointF(x, y0 - ratio(values[i]) * plot);
    }
    QPainterPath path(points.first());
    for (int i = 1; i < n; ++i) {
        // Both control points lie halfway across, each at the height of its nearer end, so the
        // curve stays between the two values it joins and never overshoots.
        const double mid = (points[i - 1].x() + points[i].x()) / 2;
        path.cubicTo(QPointF(mid, points[i - 1].y()), QPointF(mid, points[i].y()), points[i]);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(_color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_color);
    for (const QPointF &p : points)
        painter.drawEllipse(p, 3.2, 3.2);
}

FitnessTrendChart::FitnessTrendChart(FitnessTrendChartData data, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"fitnessTrendChart"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    _tileHolder = new QWidget;
    _tileHolder->setFixedSize(42, 42);
    new QHBoxLayout(_tileHolder);
    _tileHolder->layout()->setContentsMargins(0, 0, 0, 0);
    header->addWidget(_tileHolder, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = appBoldText({}, TypeRole::titleSmall);
    _subtitle = new AppText({}, TypeRole::bodySmall);
    _subtitle->setMuted(true);
    _subtitle->setWordWrap(true);
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    header->addLayout(texts, 1);
    _headline = appBoldText({}, TypeRole::titleMedium);
    _headline->setObjectName(u"fitnessTrendHeadline"_s);
    header->addWidget(_headline, 0, Qt::AlignTop);
    column->addLayout(header);
    _canvas = new FitnessTrendCanvas;
    column->addWidget(_canvas);
    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(16);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    // Comes last because setData writes to the holder, the texts and the canvas made above.
    setData(std::move(data));
}

QString FitnessTrendChart::headline() const
{
    return _headline->text();
}

void FitnessTrendChart::setData(FitnessTrendChartData data)
{
    _data = std::move(data);
    // A tile takes its icon and colour at construction, so new data needs a new one; the first
    // call finds none to remove.
    if (_tile)
        _tile->deleteLater();
    _tile = fitnessIconTile(_data.icon, _data.color, 42);
    _tileHolder->layout()->addWidget(_tile);
    _title->setText(_data.title);
    _subtitle->setText(_data.subtitle);
    _headline->setColor(_data.color);
    QString headline;
    // A ready summary wins over formatValue. Without one, the values 3, 5, 8 give formatValue(8),
    // an empty or null list gives formatValue(0), and with neither source the headline is empty.
    if (_data.summary)
        headline = *_data.summary;
    else if (_data.formatValue)
        headline = _data.formatValue(_data.values && !_data.values->isEmpty() ? _data.values->last() : 0.0);
    _headline->setText(headline);
    _canvas->setSeries(_data.values, _data.color, _data.style);
    _canvas->setLabels(_data.labels);
}

} // namespace vevuvi
