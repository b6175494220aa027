/*
 * Stacks a painted score line above a muted caption. The metrics are fixed at construction, where
 * one flag is derived from them that steers both the caption and the painter; later only theme
 * changes send the painter new input.
 */
#include "features/analytics/ui/widgets/productivity_chart.h"

#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "features/analytics/ui/widgets/life_chart_painters.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

ProductivityChart::ProductivityChart(QList<DailyMetric> metrics, int height, QWidget *parent)
    : QWidget(parent), _metrics(std::move(metrics))
{
    setObjectName(u"productivity-chart"_s);
    // Must come before caption() is called below, which reads the flag. An empty list gives false
    // and so the zero baseline text.
    _hasActivity = std::any_of(_metrics.begin(), _metrics.end(), isActiveMetric);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    _painter = new LifeProductivityPainter(this);
    _painter->setFixedHeight(height);
    column->addWidget(_painter);
    _caption = new AppText(caption(), TypeRole::bodySmall, this);
    _caption->setMuted(true);
    _caption->setAlignment(Qt::AlignTrailing);
    column->addWidget(_caption);
    refreshPainter();
}

bool ProductivityChart::isActiveMetric(const DailyMetric &metric)
{
    // One positive count is enough: a day with no tasks or habits but 5 focus minutes is active.
    return metric.tasksCompleted > 0 || metric.focusMinutes > 0 || metric.habitCompletions > 0;
}

QString ProductivityChart::caption() const
{
    return _hasActivity ? u"امتیاز بهره‌وری روز‌های دارای فعالیت"_s
                        : u"خط پایه صفر • هنوز فعالیتی ثبت نشده"_s;
}

void ProductivityChart::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The painter is handed the scheme as input, so it has to be given again when the palette or
    // style changes.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        refreshPainter();
}

void ProductivityChart::refreshPainter()
{
    _painter->setInput({_metrics, schemeOf(this), _hasActivity});
}

} // namespace vevuvi
