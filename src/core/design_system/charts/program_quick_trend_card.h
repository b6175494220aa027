#pragma once

#include "core/design_system/charts/app_chart_data_state.h"
#include "core/design_system/charts/chart_card.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace vevuvi {

class AppText;

// A compact trend card: a header with icon, title and a pill badge, and a smooth
// sparkline 92 high with the labels along its bottom. An empty range draws one zero per
// label and says so in a caption under the plot.
class ProgramQuickTrendCard : public ChartCard {
    Q_OBJECT

public:
    static constexpr int plotHeight = 92;

    struct Data {
        QString title;
        QString subtitle;
        QList<double> values;
        QStringList labels;
        QColor color;
        QString icon;
        QString valueText;
        int recordedCount = 0;
        QString emptyText;
    };

    explicit ProgramQuickTrendCard(Data data, QWidget *parent = nullptr);
    ~ProgramQuickTrendCard() override;

    const Data &data() const noexcept { return _data; }
    void setData(Data data);

    bool isEmpty() const;
    // The drawn series before scaling: one zero per label when empty, else the values.
    QList<double> series() const;

    QString badgeText() const;
    // The caption under the plot; empty when there are records.
    QString captionText() const;
    bool isCaptionShown() const;

private:
    void refresh();

    Data _data;
    QWidget *_header;
    AppText *_caption;
};

} // namespace vevuvi
