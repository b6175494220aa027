#pragma once

#include "core/design_system/charts/app_chart_data_state.h"
#include "core/design_system/charts/chart_card.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

class AppText;

// A line chart card for a short series (seven days, six months): a header with icon,
// title and badge, a plot 156 high over a zero baseline, and a footer with the state of
// the range and the latest value. Value texts come formatted from the caller.
class ProfessionalWeeklyLineChart : public ChartCard {
    Q_OBJECT

public:
    static constexpr int plotHeight = 156;

    struct Data {
        QString title;
        QString subtitle;
        QList<double> values;
        QStringList labels;
        std::function<QString(double)> valueFormatter;
        QColor color;
        QString icon;
        std::optional<QString> summaryText;
        QString emptyText;
    };

    explicit ProfessionalWeeklyLineChart(Data data, QWidget *parent = nullptr);
    ~ProfessionalWeeklyLineChart() override;

    const Data &data() const noexcept { return _data; }
    // The plot repaints only when `values` is another list or the colour differs.
    void setData(Data data);

    AppChartDataState state() const;
    double average() const;
    double latest() const;

    // `value` through the caller's formatter; without one, in Persian digits.
    QString formatValue(double value) const;
    // The texts shown now.
    QString badgeText() const;
    QString footerText() const;
    QString latestText() const;

private:
    void refresh();

    Data _data;
    QWidget *_header;
    QWidget *_labelRow;
    AppText *_footer;
    AppText *_latest;
};

} // namespace vevuvi
