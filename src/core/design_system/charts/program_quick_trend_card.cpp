/*
 * Shows a compact trend as a sparkline with a header badge, and replaces an empty range with a
 * flat line and a caption. isEmpty() decides between the two, and the series, badge and caption
 * all ask it, so they cannot disagree. refresh() pushes the results into the widgets on creation,
 * on setData() and on a theme change.
 */
#include "core/design_system/charts/program_quick_trend_card.h"

#include "core/design_system/charts/app_chart_geometry.h"
#include "core/design_system/charts/chart_parts.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vevuvi {

using namespace Qt::StringLiterals;
using namespace chart_parts;

ProgramQuickTrendCard::ProgramQuickTrendCard(Data data, QWidget *parent) : ChartCard(8, parent), _data(std::move(data))
{
    QVBoxLayout *column = this->column();

    _header = new ChartHeader({.tileSide = 36,
                               .tileRadius = 11,
                               .tileFillOpacity = 0.11,
                               .alignment = Qt::AlignVCenter,
                               .textSpacing = 1,
                               .subtitleLines = 1});
    column->addWidget(_header);

    addPlot(new SparklinePlot, plotHeight);

    _caption = new AppText(QString(), TypeRole::labelSmall);
    _caption->setMuted(true);
    column->addWidget(_caption);

    placeBody();
    // Comes after the caption, header and plot exist, since refresh() writes to all three.
    refresh();
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, &ProgramQuickTrendCard::refresh);
}

ProgramQuickTrendCard::~ProgramQuickTrendCard() = default;

void ProgramQuickTrendCard::setData(Data data)
{
    _data = std::move(data);
    refresh();
}

bool ProgramQuickTrendCard::isEmpty() const
{
    // The caller's recordedCount is passed along with the values, so keep both in step when
    // setting data.
    return AppChartStateResolver::resolve(_data.values, _data.recordedCount) == AppChartDataState::noRecords;
}

QList<double> ProgramQuickTrendCard::series() const
{
    // Seven labels give seven zeros, so each label still has a point above it, and scaling leaves
    // them at 0 on the baseline.
    if (isEmpty())
        return QList<double>(_data.labels.size(), 0.0);
    return _data.values;
}

QString ProgramQuickTrendCard::badgeText() const
{
    return isEmpty() ? u"۰ • "_s + _data.emptyText : _data.valueText;
}

QString ProgramQuickTrendCard::captionText() const
{
    return isEmpty() ? u"خط پایه صفر • "_s + _data.emptyText : QString();
}

bool ProgramQuickTrendCard::isCaptionShown() const
{
    // isHidden() reflects the caption's own setting; isVisible() would also be false while the
    // card itself is not on screen.
    return !_caption->isHidden();
}

void ProgramQuickTrendCard::refresh()
{
    auto *header = static_cast<ChartHeader *>(_header);
    header->setContent(_data.icon, _data.color, _data.title, _data.subtitle);
    header->setBadge(badgeText(), _data.color, withOpacity(_data.color, 0.09), true);
    // Scaling divides by the largest value but at least by 1: 0, 5, 10 become 0, 0.5, 1, while a
    // lone 0.5 stays 0.5.
    static_cast<SparklinePlot *>(plot())->setSeries(AppChartGeometry::normalise(series()), _data.color, _data.labels);
    _caption->setText(captionText());
    _caption->setVisible(isEmpty());
}

} // namespace vevuvi
