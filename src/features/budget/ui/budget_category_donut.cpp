/*
 * Turns a month's category breakdown into a ring chart with a legend. slicesFor() first cuts the
 * breakdown to a fixed number of slices, and the constructor builds the ring, _dots and legend
 * rows from that one list, so an index means the same slice in all of them. arrange() places ring
 * and legend by the current width, at construction and on resize. recolor() hands theme colours to
 * the ring and dots, which only paint what they were given, so it has to run before the first
 * paint and again after a palette change.
 */
#include "features/budget/ui/budget_category_donut.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "features/budget/presentation/budget_formatters.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Taken off the drawn length of each arc only; the next slice still starts after the full sweep,
// so the shares keep their true positions.
constexpr double gapRadians = 0.025;

class DonutRing : public QWidget {
public:
    DonutRing(QList<BudgetCategoryBreakdown> slices, QWidget *parent) : QWidget(parent), _slices(std::move(slices))
    {
        setFixedSize(164, 164);
        // Angles run clockwise from the top whatever the text direction.
        setLayoutDirection(Qt::LeftToRight);
    }
    // Must not be empty when a slice is painted, since paintEvent() takes the index modulo its
    // size.
    QList<QColor> colors;
    QColor track;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double stroke = 15;
        // The pen straddles the box edge, so half the stroke lies outside it. At 164 pixels the
        // diameter is 142 and the box starts at 11; the ring's outer edge is then at 11 - 7.5 =
        // 3.5, inside the widget.
        const double diameter = std::max(1.0, std::min(width(), height()) - 22.0);
        const QRectF box((width() - diameter) / 2, (height() - diameter) / 2, diameter, diameter);
        painter.setPen(QPen(track, stroke));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box);
        double start = -std::numbers::pi / 2;
        for (int i = 0; i < _slices.size(); ++i) {
            const double sweep = _slices[i].share * 2 * std::numbers::pi;
            // Written as a negation so that a NaN share is skipped too; adding it to start would
            // spoil the angle of every later slice.
            if (!(sweep > 0))
                continue;
            const double drawn = std::max(0.0, sweep - gapRadians);
            QPen pen(colors.value(i % colors.size()), stroke);
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            // Qt counts angles counter-clockwise from three o'clock in sixteenths of a degree.
            const auto sixteenths = [](double radians) {
                // The minus turns clockwise radians into Qt's direction. The first start, -pi/2,
                // becomes 90 * 16 = 1440, which is twelve o'clock. A share of 0.25 sweeps 90
                // degrees, loses about 1.43 to the gap and gives a span of -1417.
                return int(std::round(-radians * 180 / std::numbers::pi * 16));
            };
            // A slice no wider than the gap would get a span of 0; the limit of -1 keeps it
            // visible as a dot formed by the round caps.
            painter.drawArc(box, sixteenths(start), std::min(-1, sixteenths(drawn)));
            start += sweep;
        }
    }

private:
    QList<BudgetCategoryBreakdown> _slices;
};

class Dot : public QWidget {
public:
    explicit Dot(QWidget *parent) : QWidget(parent) { setFixedSize(10, 10); }
    QColor color;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(rect());
    }
};

QString shareText(double share)
{
    return BudgetFormatters::percent(share);
}

} // namespace

// Takes the entries in the order given and does not sort them. With eight entries, indexes 0 to 4
// stay and 5 to 7 are summed, both amount and share, so the total of the shares is unchanged.
QList<BudgetCategoryBreakdown> BudgetCategoryDonut::slicesFor(const QList<BudgetCategoryBreakdown> &breakdown)
{
    if (breakdown.size() <= maxSlices)
        return breakdown;
    QList<BudgetCategoryBreakdown> slices = breakdown.first(maxSlices - 1);
    BudgetCategoryBreakdown rest{.label = u"سایر"_s, .amount = 0, .share = 0.0};
    for (qsizetype i = maxSlices - 1; i < breakdown.size(); ++i) {
        rest.amount += breakdown[i].amount;
        rest.share += breakdown[i].share;
    }
    slices.append(rest);
    return slices;
}

// The list length matches maxSlices, so no slice has to wrap round to an earlier colour. Without a
// valid tertiary colour the third entry repeats the second.
QList<QColor> BudgetCategoryDonut::sliceColors(const QWidget *context)
{
    const AppColorScheme &scheme = schemeOf(context);
    const DideroZeduPalette palette = DideroZeduPalette::of(context);
    return {scheme.primary,  scheme.secondary, scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary,
            palette.warning, palette.success,  palette.danger};
}

BudgetCategoryDonut::BudgetCategoryDonut(const BudgetReport &report, QWidget *parent)
    : QWidget(parent), _report(report), _slices(slicesFor(report.categoryBreakdown))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *title = new AppText(u"پول کجا رفته؟"_s, TypeRole::titleMedium, content);
    AppTextStyle bold = title->effectiveStyle();
    bold.weight = 700;
    title->setTextStyle(bold);
    column->addWidget(title);
    _subtitle = new AppText(
        _slices.isEmpty()
            ? u"برای این ماه هنوز هزینه دسته‌بندی‌شده‌ای ثبت نشده."_s
            : u"سهم دسته‌های اصلی از هزینه‌های ماه"_s,
        TypeRole::bodySmall, content);
    _subtitle->setMuted(true);
    _subtitle->setWordWrap(true);
    column->addWidget(_subtitle);

    if (!_slices.isEmpty()) {
        column->addSpacing(10);
        auto *figure = new QWidget(content);
        // Left empty here; arrange() adds the ring and the legend once both exist.
        _figure = new QBoxLayout(QBoxLayout::TopToBottom, figure);
        _figure->setContentsMargins(0, 0, 0, 0);

        auto *ring = new DonutRing(_slices, figure);
        _ring = ring;
        auto *centre = new QVBoxLayout(ring);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->setSpacing(0);
        centre->addStretch();
        auto *total = new AppText(
            BudgetFormatters::isolated(BudgetFormatters::compactMoney(report.expenseAmount, report.currencyCode)),
            TypeRole::titleSmall, ring);
        AppTextStyle totalStyle = total->effectiveStyle();
        totalStyle.weight = 700;
        total->setTextStyle(totalStyle);
        total->setAlignment(Qt::AlignHCenter);
        // The ring forces left-to-right and its children inherit that, so the amount sets its own
        // direction back.
        total->setLayoutDirection(Qt::RightToLeft);
        auto *caption = new AppText(u"کل هزینه"_s, TypeRole::labelSmall, ring);
        caption->setMuted(true);
        caption->setAlignment(Qt::AlignHCenter);
        centre->addWidget(total);
        centre->addWidget(caption);
        centre->addStretch();

        _legend = new QWidget(figure);
        auto *rows = new QVBoxLayout(_legend);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(8);
        for (const BudgetCategoryBreakdown &slice : _slices) {
            auto *row = new QHBoxLayout;
            row->setSpacing(8);
            auto *dot = new Dot(_legend);
            _dots.append(dot);
            row->addWidget(dot, 0, Qt::AlignVCenter);
            auto *label = new AppText(slice.label, TypeRole::bodyMedium, _legend);
            AppTextStyle labelStyle = label->effectiveStyle();
            labelStyle.weight = 700;
            label->setTextStyle(labelStyle);
            label->setWordWrap(false);
            label->setMaxLines(1);
            // Ignoring the width hint lets a long label shrink to the space left over instead of
            // widening the card.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            row->addWidget(label, 1);
            const QString share = shareText(slice.share);
            auto *percent = new AppText(share, TypeRole::bodyMedium, _legend);
            percent->setMuted(true);
            percent->setWordWrap(false);
            row->addWidget(percent, 0);
            rows->addLayout(row);
            _legendTexts.append({slice.label, share});
        }
        column->addWidget(figure);
    }

    column->addStretch();
    // The width is not yet the one the parent layout will give, so this choice is provisional and
    // resizeEvent() corrects it.
    arrange();
    _card = new AppCard(content);
    _card->setVariant(AppCardVariant::glass);
    _card->setPadding(16);
    outer->addWidget(_card);
    recolor();
}

QList<std::pair<QString, QString>> BudgetCategoryDonut::legend() const
{
    return _legendTexts;
}

// The casts rely on the constructor storing nothing but a DonutRing in _ring and Dot widgets in
// _dots. Without slices _ring is null and _dots is empty, so nothing is done.
void BudgetCategoryDonut::recolor()
{
    const QList<QColor> colors = sliceColors(this);
    if (auto *ring = static_cast<DonutRing *>(_ring)) {
        ring->colors = colors;
        const AppColorScheme &scheme = schemeOf(this);
        ring->track = scheme.surfaceContainerHighest.value_or(scheme.surface);
        ring->update();
    }
    for (int i = 0; i < _dots.size(); ++i) {
        static_cast<Dot *>(_dots[i])->color = colors.value(i % colors.size());
        _dots[i]->update();
    }
}

void BudgetCategoryDonut::arrange()
{
    if (!_figure)
        return;
    const bool side = width() >= sideBySideWidth;
    // The count check lets the first call through: _sideBySide starts as false, so a narrow first
    // layout would otherwise pass for done and stay empty.
    if (side == _sideBySide && _figure->count() > 0)
        return;
    _sideBySide = side;
    // Deletes just the layout items. The ring and legend remain children of the figure widget and
    // are added again below.
    while (_figure->count() > 0)
        delete _figure->takeAt(0);
    if (side) {
        // Qt mirrors this direction under right-to-left, which puts the ring on the right there.
        _figure->setDirection(QBoxLayout::LeftToRight);
        _figure->setSpacing(22);
        _figure->addWidget(_ring, 0, Qt::AlignVCenter);
        _figure->addWidget(_legend, 1, Qt::AlignVCenter);
        _figure->parentWidget()->setMinimumHeight(std::max(_ring->height(), _legend->sizeHint().height()));
    } else {
        _figure->setDirection(QBoxLayout::TopToBottom);
        _figure->setSpacing(14);
        _figure->addWidget(_ring, 0, Qt::AlignHCenter);
        _figure->addWidget(_legend, 0);
        // Ring, spacing and legend stacked: 164 + 14 = 178 pixels plus the legend's height hint.
        // The 14 has to match the spacing set above.
        _figure->parentWidget()->setMinimumHeight(_ring->height() + 14 + _legend->sizeHint().height());
    }
}

void BudgetCategoryDonut::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void BudgetCategoryDonut::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        recolor();
    QWidget::changeEvent(event);
}

} // namespace vevuvi
