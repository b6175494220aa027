#pragma once

#include "features/analytics/domain/correlation_result.h"

#include <QWidget>

namespace vevuvi {

class AppText;
class LifeScatterPainter;

// One correlation of the report: its title and reading, the "r = " badge, the shared days and
// axes, and the scatter of its days, short and with a note while it has no usable coefficient.
class CorrelationChart : public QWidget {
    Q_OBJECT

public:
    static constexpr int unusableHeight = 112;

    CorrelationChart(CorrelationResult result, int plotHeight, QWidget *parent = nullptr);

    // At least three days and both measures vary.
    static bool isUsable(const CorrelationResult &result);
    bool usable() const noexcept { return _usable; }
    QString badgeText() const;
    // The note over the plot, empty for a usable correlation.
    QString note() const { return _note; }
    int plotHeight() const;
    LifeScatterPainter *painter() const noexcept { return _painter; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refreshPainter();

    CorrelationResult _result;
    bool _usable;
    QString _note;
    AppText *_badge;
    LifeScatterPainter *_painter;
};

} // namespace vevuvi
