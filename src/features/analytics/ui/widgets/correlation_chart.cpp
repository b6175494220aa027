/*
 * Lays out one correlation result: its title and reading beside a badge with the coefficient, a
 * line of facts, and a scatter plot. The constructor decides once whether the result is usable,
 * and that steers the accent colour, the plot's height, the painter's input and the note over the
 * plot. Later palette or style changes only hand the painter its input again.
 */
#include "features/analytics/ui/widgets/correlation_chart.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/analytics/ui/widgets/life_chart_painters.h"
#include "features/analytics/ui/widgets/life_insight_look.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

// _usable is computed from the member because the parameter has already been moved from. Members
// are initialized in declaration order, so _result must be declared before _usable.
CorrelationChart::CorrelationChart(CorrelationResult result, int plotHeight, QWidget *parent)
    : QWidget(parent), _result(std::move(result)), _usable(isUsable(_result))
{
    setObjectName(u"correlation-chart"_s);
    const QColor accent = _usable ? schemeOf(this).primary : mutedColor(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = life_look::boldText(_result.title, TypeRole::titleSmall, this);
    title->setWordWrap(true);
    texts->addWidget(title);
    auto *reading = life_look::noteText(_result.interpretation(), std::nullopt, this);
    reading->setWordWrap(true);
    texts->addWidget(reading);
    header->addLayout(texts, 1);
    auto *badge = new life_look::TintedPanel(10, this);
    badge->setFill(life_look::withAlpha(accent, 0.12));
    auto *badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(10, 4, 10, 4);
    _badge = life_look::boldText(u"r = "_s + _result.coefficientLabel(), TypeRole::labelLarge, badge);
    // Keeps "r =" in front of the coefficient when the page runs right to left.
    _badge->setLayoutDirection(Qt::LeftToRight);
    _badge->setColor(accent);
    badgeRow->addWidget(_badge);
    header->addWidget(badge, 0, Qt::AlignTop);
    column->addLayout(header);

    auto *facts = new QHBoxLayout;
    facts->setSpacing(6);
    auto *icon = new AppIconView(u"calendar_today_rounded"_s, 16, this);
    icon->setColor(mutedColor(this));
    facts->addWidget(icon);
    facts->addWidget(
        life_look::noteText(StringX::persianNumber(_result.sampleSize) + u" روز دادهٔ مشترک"_s, std::nullopt, this));
    facts->addStretch(1);
    facts->addWidget(life_look::noteText(_result.xLabel + u" × "_s + _result.yLabel, std::nullopt, this));
    column->addLayout(facts);

    auto *plot = new QWidget(this);
    auto *stack = new QGridLayout(plot);
    stack->setContentsMargins(0, 0, 0, 0);
    _painter = new LifeScatterPainter(plot);
    _painter->setFixedHeight(_usable ? plotHeight : unusableHeight);
    stack->addWidget(_painter, 0, 0);
    if (!_usable) {
        // More than two shared days means that the count suffices and variation is what is
        // missing. Ten days without variation give the first text, two days the second.
        _note =
            _result.sampleSize > 2
                ? u"برای شکل‌گیری همبستگی، هر دو شاخص باید تغییر داشته باشند."_s
                : u"با ثبت چند روز بیشتر، این نمودار به‌تدریج شکل می‌گیرد."_s;
        auto *note = new AppText(_note, TypeRole::bodySmall, plot);
        note->setMuted(true);
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignHCenter);
        // Shares the painter's grid cell, so the note lies centred over the plot.
        stack->addWidget(note, 0, 0, Qt::AlignCenter);
    }
    column->addWidget(plot);
    // A taller cell leaves its room below the plot.
    column->addStretch(1);
    refreshPainter();
}

// Two days with differing values always give a coefficient of 1 or -1, which says nothing; a third
// day is the least that can.
bool CorrelationChart::isUsable(const CorrelationResult &result)
{
    return result.sampleSize >= 3 && result.hasVariation();
}

QString CorrelationChart::badgeText() const
{
    return _badge->text();
}

// setFixedHeight() sets the minimum height too, so this is right even before the widget has been
// laid out.
int CorrelationChart::plotHeight() const
{
    return _painter->minimumHeight();
}

// The painter receives its colours together with its input, so a theme change reaches it only
// through a new input.
void CorrelationChart::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        refreshPainter();
}

void CorrelationChart::refreshPainter()
{
    _painter->setInput({_result.points, schemeOf(this), _usable});
}

} // namespace vevuvi
