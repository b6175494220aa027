/*
 * Draws cumulative spending as a smooth line over a dashed budget pace, with a header and legend
 * around it. pathFor() reduces the report to a BudgetMonthPath holding both series, the number of
 * days and the scale's top value. The constructor keeps that path for path() and passes a copy to
 * MonthPathFigure, which maps it to pixels on each paint. Whether a budget exists is decided by
 * the same test in pathFor() and in the constructor, so the planned line, its legend entry and the
 * subtitle agree.
 */
#include "features/budget/ui/budget_month_path_chart.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/shapes/app_dot.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/budget/presentation/budget_formatters.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

constexpr double inset = 8;
// Height kept free under the baseline for the day labels.
constexpr double labelBand = 28;

QColor actualColor(const QWidget *context)
{
    return schemeOf(context).primary;
}

QColor plannedColor(const QWidget *context)
{
    const AppColorScheme &scheme = schemeOf(context);
    return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
}

// Holds its own copy of the path and reads the theme colours while painting, so a palette change
// needs no more than a repaint.
class MonthPathFigure : public QWidget {
public:
    MonthPathFigure(BudgetMonthPath path, QWidget *parent) : QWidget(parent), _path(std::move(path))
    {
        setFixedHeight(BudgetMonthPathChart::chartHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Day 1 on the left in either text direction.
        setLayoutDirection(Qt::LeftToRight);
    }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            update();
        QWidget::changeEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double w = width();
        const double h = height();
        const double plotWidth = std::max(1.0, w - 2 * inset);
        // At a height of 205 this is 205 - 8 - 28 = 169 with the baseline at 177, so the five grid
        // lines lie 42.25 apart, from y = 8 down to 177.
        const double plotHeight = std::max(1.0, h - inset - labelBand);
        const double baseline = h - labelBand;

        painter.setPen(QPen(withOpacity(schemeOf(this).outlineVariant, 0.55), 1));
        for (int k = 0; k <= 4; ++k) {
            const double y = inset + k * plotHeight / 4;
            painter.drawLine(QPointF(inset, y), QPointF(w - inset, y));
        }

        // Maps a zero-based day and a value to pixels. At width 316 with 30 days, index 0 gives x
        // = 8 and index 29 gives x = 308; a value of half the top gives y = 177 - 84.5 = 92.5. A
        // single day goes in the middle, which also avoids dividing by days - 1 = 0. Values below
        // zero stay on the baseline.
        const auto point = [&](int index, double value) {
            const double x = _path.days > 1 ? inset + plotWidth * index / double(_path.days - 1) : w / 2;
            const double y = baseline - plotHeight * std::clamp(value / _path.top, 0.0, 1.0);
            return QPointF(x, y);
        };

        if (!_path.planned.isEmpty()) {
            QPen dashed(withOpacity(plannedColor(this), 0.72), 2);
            dashed.setCapStyle(Qt::RoundCap);
            painter.setPen(dashed);
            // The dashes are alternate day segments: index 1 to 2, 3 to 4 and so on, with the ones
            // between left out. Fewer than three days therefore draw no pace line.
            for (int i = 2; i < _path.planned.size(); i += 2)
                painter.drawLine(point(i - 1, _path.planned[i - 1]), point(i, _path.planned[i]));
        }

        const QColor actual = actualColor(this);
        // A line needs two points, so with one elapsed day neither the line nor the end marker
        // appears.
        if (_path.actual.size() >= 2) {
            QPainterPath line(point(0, _path.actual[0]));
            for (int i = 1; i < _path.actual.size(); ++i) {
                const QPointF from = point(i - 1, _path.actual[i - 1]);
                const QPointF to = point(i, _path.actual[i]);
                const double midX = (from.x() + to.x()) / 2;
                // Both control points sit halfway across, at the height of their own end. Each
                // piece leaves and arrives level and stays between its two values, so smoothing
                // adds no dip or overshoot between days.
                line.cubicTo(QPointF(midX, from.y()), QPointF(midX, to.y()), to);
            }
            QPen pen(actual, 3.2);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(line);
            // Marks the latest elapsed day with a faint halo and a solid dot on top.
            const QPointF last = point(int(_path.actual.size()) - 1, _path.actual.last());
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(actual, 0.16));
            painter.drawEllipse(last, 6, 6);
            painter.setBrush(actual);
            painter.drawEllipse(last, 3.5, 3.5);
        }

        // The day labels along the bottom, from the left edge to the right one.
        const QStringList labels = BudgetMonthPathChart::axisLabels(_path.days);
        painter.setPen(mutedColor(this));
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        const QRectF band(inset, baseline + 6, plotWidth, labelBand - 6);
        // AlignAbsolute stops Qt from swapping left and right under right-to-left, which would put
        // day 1 at the wrong end.
        painter.drawText(band, Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter, labels.value(0));
        painter.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter, labels.value(1));
        painter.drawText(band, Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter, labels.value(2));
    }

private:
    BudgetMonthPath _path;
};

} // namespace

BudgetMonthPath BudgetMonthPathChart::pathFor(const BudgetReport &report)
{
    BudgetMonthPath path;
    path.days = int(report.dailyPath.size());
    // Keeps the loop inside dailyPath: with 31 entries, 35 elapsed days count as 31, and a
    // negative number gives an empty actual series.
    const int elapsed = std::clamp(report.elapsedDays, 0, path.days);
    for (int i = 0; i < elapsed; ++i)
        path.actual.append(double(report.dailyPath[i].cumulativeExpense));
    if (report.budgetAmount >= 1) {
        for (const BudgetDailyPathPoint &point : report.dailyPath)
            path.planned.append(point.plannedCumulative);
    }
    // Starting at 1 keeps the figure's division by top valid in a month without spending or
    // budget.
    path.top = 1;
    for (double v : path.actual)
        path.top = std::max(path.top, v);
    for (double v : path.planned)
        path.top = std::max(path.top, v);
    return path;
}

QStringList BudgetMonthPathChart::axisLabels(int days)
{
    // Integer division: 31 days give the labels 1, 15 and 31. For a single day the half is 0 and
    // is raised to 1.
    return {StringX::persianNumber(1), StringX::persianNumber(std::max(1, days / 2)), StringX::persianNumber(days)};
}

BudgetMonthPathChart::BudgetMonthPathChart(const BudgetReport &report, QWidget *parent)
    : QWidget(parent), _path(pathFor(report))
{
    const bool hasBudget = report.budgetAmount >= 1;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = new AppText(u"مسیر ماه"_s, TypeRole::titleMedium, content);
    AppTextStyle bold = title->effectiveStyle();
    bold.weight = 700;
    title->setTextStyle(bold);
    _subtitle = new AppText(hasBudget ? u"خرج واقعی در برابر مسیر بودجه"_s
                                      : u"روند تجمعی هزینه‌های این ماه"_s,
                            TypeRole::bodySmall, content);
    _subtitle->setMuted(true);
    _subtitle->setMaxLines(1);
    titles->addWidget(title);
    titles->addWidget(_subtitle);
    header->addLayout(titles, 1);
    auto *total = new AppText(
        BudgetFormatters::isolated(BudgetFormatters::compactMoney(report.expenseAmount, report.currencyCode)),
        TypeRole::titleSmall, content);
    AppTextStyle totalStyle = total->effectiveStyle();
    totalStyle.weight = 700;
    total->setTextStyle(totalStyle);
    total->setColor(actualColor(this));
    total->setLayoutDirection(Qt::RightToLeft);
    header->addWidget(total, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addSpacing(8);

    column->addWidget(new MonthPathFigure(_path, content));

    auto *legend = new QHBoxLayout;
    legend->setSpacing(6);
    // Adds the dot and label and records the text in the same step, so legend() lists exactly the
    // entries shown, in their order.
    const auto entry = [&](const QColor &color, const QString &text) {
        legend->addWidget(new AppDot(10, color, content), 0, Qt::AlignVCenter);
        auto *label = new AppText(text, TypeRole::labelMedium, content);
        label->setMuted(true);
        legend->addWidget(label);
        legend->addSpacing(12);
        _legend.append(text);
    };
    entry(actualColor(this), u"خرج واقعی"_s);
    if (hasBudget)
        entry(plannedColor(this), u"مسیر مطلوب"_s);
    legend->addStretch();
    column->addLayout(legend);
    column->addStretch();

    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(16);
    outer->addWidget(card);
}

} // namespace vevuvi
