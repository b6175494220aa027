#pragma once

#include "features/analytics/domain/daily_metric.h"

#include <QList>
#include <QWidget>

namespace vevuvi {

class AppText;
class LifeProductivityPainter;

// The daily productivity score of a range as a line over its zero baseline, with a caption
// that says whether anything was recorded yet.
class ProductivityChart : public QWidget {
    Q_OBJECT

public:
    explicit ProductivityChart(QList<DailyMetric> metrics, int height = 150, QWidget *parent = nullptr);

    // A task completed, focus recorded or a habit completed that day.
    static bool isActiveMetric(const DailyMetric &metric);
    bool hasRecordedActivity() const noexcept { return _hasActivity; }
    QString caption() const;
    LifeProductivityPainter *painter() const noexcept { return _painter; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refreshPainter();

    QList<DailyMetric> _metrics;
    bool _hasActivity = false;
    LifeProductivityPainter *_painter;
    AppText *_caption;
};

} // namespace vevuvi
