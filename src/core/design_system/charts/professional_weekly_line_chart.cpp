/*
 * Shows a short series as a line chart with a header, labels and a footer, where the wording and
 * colours follow the state of the data. The constructor builds the widgets once, and refresh()
 * then fills them from _data on creation, on setData() and on a theme change. The text methods
 * compute their results from _data on each call, so they match what refresh() puts on screen.
 */
#include "core/design_system/charts/professional_weekly_line_chart.h"

#include "core/design_system/charts/chart_parts.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <numeric>

namespace vevuvi {

using namespace Qt::StringLiterals;
using namespace chart_parts;

ProfessionalWeeklyLineChart::ProfessionalWeeklyLineChart(Data data, QWidget *parent)
    : ChartCard(10, parent), _data(std::move(data))
{
    QVBoxLayout *column = this->column();

    _header = new ChartHeader({.tileSide = 40,
                               .tileRadius = 12,
                               .tileFillOpacity = 0.12,
                               .alignment = Qt::AlignTop,
                               .textSpacing = 2,
                               .subtitleLines = 2});
    column->addWidget(_header);

    addPlot(new WeeklyLinePlot, plotHeight);
    _labelRow = new LabelRow;
    column->addWidget(_labelRow);

    auto *footer = new QHBoxLayout;
    footer->setSpacing(8);
    _footer = new AppText(QString(), TypeRole::bodySmall);
    _footer->setMuted(true);
    _footer->setWordWrap(false);
    _footer->setMaxLines(1);
    // The footer text gives up its width first, so the latest value beside it keeps the room it
    // needs.
    _footer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _latest = new AppText(QString(), TypeRole::labelLarge);
    _latest->setWordWrap(false);
    footer->addWidget(_footer, 1);
    footer->addWidget(_latest, 0);
    column->addLayout(footer);

    placeBody();
    // Must follow the creation of every child, because refresh() writes through the header, plot,
    // label row and footer pointers.
    refresh();
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, &ProfessionalWeeklyLineChart::refresh);
}

ProfessionalWeeklyLineChart::~ProfessionalWeeklyLineChart() = default;

void ProfessionalWeeklyLineChart::setData(Data data)
{
    _data = std::move(data);
    refresh();
}

AppChartDataState ProfessionalWeeklyLineChart::state() const
{
    // Every point of this chart counts as a record.
    return AppChartStateResolver::resolve(_data.values, int(_data.values.size()));
}

double ProfessionalWeeklyLineChart::average() const
{
    // Without this an empty list would divide zero by zero and give NaN.
    if (_data.values.isEmpty())
        return 0.0;
    // The 0.0 start value makes the sum a double; an integer 0 would cut off the fraction at each
    // step.
    return std::accumulate(_data.values.begin(), _data.values.end(), 0.0) / double(_data.values.size());
}

double ProfessionalWeeklyLineChart::latest() const
{
    return _data.values.isEmpty() ? 0.0 : _data.values.last();
}

QString ProfessionalWeeklyLineChart::formatValue(double value) const
{
    // An empty std::function throws when called, so it is tested first.
    if (_data.valueFormatter)
        return _data.valueFormatter(value);
    // Without the caller's formatter: the value to one decimal, in Persian digits with "٫".
    const bool whole = std::abs(value - std::round(value)) < 0.05;
    // The 0.05 limit matches rounding to one decimal: 4.04 would read as 4.0 and is shown as 4,
    // while 4.06 keeps its decimal and reads 4.1.
    return StringX::persianDecimal(value, whole ? 0 : 1);
}

QString ProfessionalWeeklyLineChart::badgeText() const
{
    if (state() == AppChartDataState::noRecords)
        return u"۰ • "_s + _data.emptyText;
    // The optional is what counts, not its text: a summary set to an empty string still replaces
    // the average.
    if (_data.summaryText)
        return *_data.summaryText;
    return formatValue(average());
}

QString ProfessionalWeeklyLineChart::footerText() const
{
    switch (state()) {
    case AppChartDataState::noRecords:
        return u"خط پایه صفر • "_s + _data.emptyText;
    case AppChartDataState::recordedZero:
        return u"صفر واقعی ثبت شده"_s;
    // Leaves the switch to reach the count of values below.
    case AppChartDataState::populated:
        break;
    }
    return StringX::persianNumber(_data.values.size()) + u" ثبت در این بازه"_s;
}

QString ProfessionalWeeklyLineChart::latestText() const
{
    // An empty series goes through the formatter as 0.0, so the caller's formatter must accept
    // zero even without records.
    return formatValue(latest());
}

void ProfessionalWeeklyLineChart::refresh()
{
    const AppThemeData &theme = AppTheme::of(this);
    // Both colours are optional in the scheme, and each falls back to its plain surface
    // counterpart.
    const QColor muted = theme.colorScheme.onSurfaceVariant.value_or(theme.colorScheme.onSurface);
    const QColor neutral = theme.colorScheme.surfaceContainerHighest.value_or(theme.colorScheme.surface);
    const bool empty = state() == AppChartDataState::noRecords;

    auto *header = static_cast<ChartHeader *>(_header);
    header->setContent(_data.icon, _data.color, _data.title, _data.subtitle);
    // Muted colours and regular weight are for a range without records; a recorded zero keeps the
    // series colour and the bold badge.
    if (empty)
        header->setBadge(badgeText(), muted, neutral, false);
    else
        header->setBadge(badgeText(), _data.color, withOpacity(_data.color, 0.10), true);
    // The static casts here hold because the constructor created exactly these types behind the
    // QWidget pointers.
    static_cast<WeeklyLinePlot *>(plot())->setSeries(_data.values, _data.color);
    static_cast<LabelRow *>(_labelRow)->setLabels(_data.labels);
    _footer->setText(footerText());
    _latest->setTextStyle(boldStyle(this, TypeRole::labelLarge));
    _latest->setColor(empty ? muted : _data.color);
    _latest->setText(latestText());
}

} // namespace vevuvi
