#include "core/design_system/charts/professional_weekly_line_chart.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/charts/chart_parts.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/theme/app_theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <numeric>

namespace vevuvi {

using namespace Qt::StringLiterals;
using namespace chart_parts;

ProfessionalWeeklyLineChart::ProfessionalWeeklyLineChart(Data data, QWidget *parent)
    : QWidget(parent), _data(std::move(data)), _card(new AppCard(nullptr, this))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_card);
    _card->setVariant(AppCardVariant::glass);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    _tile = new IconTile(40, 12, 0.12);
    header->addWidget(_tile, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = new AppText(QString(), TypeRole::titleSmall);
    AppTextStyle bold = AppTextStyles::titleSmall(this);
    bold.weight = 700;
    _title->setTextStyle(bold);
    _subtitle = new AppText(QString(), TypeRole::bodySmall);
    _subtitle->setMuted(true);
    _subtitle->setMaxLines(2);
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    header->addLayout(texts, 1);
    _badge = new Badge;
    header->addWidget(_badge, 0, Qt::AlignTop);
    column->addLayout(header);

    _plot = new WeeklyLinePlot;
    _plot->setFixedHeight(plotHeight);
    column->addWidget(_plot);
    _labelRow = new LabelRow;
    column->addWidget(_labelRow);

    auto *footer = new QHBoxLayout;
    footer->setSpacing(8);
    _footer = new AppText(QString(), TypeRole::bodySmall);
    _footer->setMuted(true);
    _footer->setWordWrap(false);
    _footer->setMaxLines(1);
    _footer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _latest = new AppText(QString(), TypeRole::labelLarge);
    _latest->setWordWrap(false);
    footer->addWidget(_footer, 1);
    footer->addWidget(_latest, 0);
    column->addLayout(footer);

    _card->setChild(body);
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
    if (_data.values.isEmpty())
        return 0.0;
    return std::accumulate(_data.values.begin(), _data.values.end(), 0.0) / double(_data.values.size());
}

double ProfessionalWeeklyLineChart::latest() const { return _data.values.isEmpty() ? 0.0 : _data.values.last(); }

QString ProfessionalWeeklyLineChart::badgeText() const
{
    if (state() == AppChartDataState::noRecords)
        return u"۰ • "_s + _data.emptyText;
    if (_data.summaryText)
        return *_data.summaryText;
    return _data.valueFormatter ? _data.valueFormatter(average()) : QString::number(average());
}

QString ProfessionalWeeklyLineChart::footerText() const
{
    switch (state()) {
    case AppChartDataState::noRecords:
        return u"خط پایه صفر • "_s + _data.emptyText;
    case AppChartDataState::recordedZero:
        return u"صفر واقعی ثبت شده"_s;
    case AppChartDataState::populated:
        break;
    }
    return QString::number(_data.values.size()) + u" ثبت در این بازه"_s;
}

QString ProfessionalWeeklyLineChart::latestText() const
{
    return _data.valueFormatter ? _data.valueFormatter(latest()) : QString::number(latest());
}

void ProfessionalWeeklyLineChart::refresh()
{
    const AppThemeData &theme = AppTheme::of(this);
    const QColor muted = theme.colorScheme.onSurfaceVariant.value_or(theme.colorScheme.onSurface);
    const QColor neutral = theme.colorScheme.surfaceContainerHighest.value_or(theme.colorScheme.surface);
    const bool empty = state() == AppChartDataState::noRecords;

    static_cast<IconTile *>(_tile)->setIcon(_data.icon, _data.color);
    _title->setText(_data.title);
    _subtitle->setText(_data.subtitle);
    _subtitle->setVisible(!_data.subtitle.isEmpty());
    if (empty)
        static_cast<Badge *>(_badge)->setContent(badgeText(), muted, neutral, false);
    else
        static_cast<Badge *>(_badge)->setContent(badgeText(), _data.color, withOpacity(_data.color, 0.10), true);
    static_cast<WeeklyLinePlot *>(_plot)->setSeries(_data.values, _data.color);
    static_cast<LabelRow *>(_labelRow)->setLabels(_data.labels);
    _footer->setText(footerText());
    AppTextStyle latestStyle = AppTextStyles::role(this, TypeRole::labelLarge);
    latestStyle.weight = 700;
    _latest->setTextStyle(latestStyle);
    _latest->setColor(empty ? muted : _data.color);
    _latest->setText(latestText());
}

} // namespace vevuvi
