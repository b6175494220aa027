#pragma once

#include "core/shared/enum_names.h"
#include "features/water_weight/domain/entities/water_intake.h"
#include "features/water_weight/domain/services/water_weight_statistics_calculator.h"
#include "features/water_weight/ui/water_painters.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace vevuvi {

class AppIconView;
class AppSegmentedControl;
class AppText;
class ClockService;

enum class HydrationStatsRange { sevenDays, thirtyDays, ninetyDays };
constexpr auto enumNameTable(HydrationStatsRange)
{
    return enumNames(u"sevenDays", u"thirtyDays", u"ninetyDays");
}
int hydrationRangeDays(HydrationStatsRange range);
QString hydrationRangeLabel(HydrationStatsRange range);

// "میانگین این بازه p٪ بیشتر|کمتر از بازه قبلی بوده است." of a change ratio.
QString hydrationTrendNoteText(double changeRatio);

// The trend of daily totals; repaints only when the list (by identity), the goal, the first
// day or a colour changes.
class HydrationTrendChart final : public QWidget {
    Q_OBJECT

public:
    explicit HydrationTrendChart(QWidget *parent = nullptr);

    void setData(HydrationTotals values, double goalMl, DateTime startDate);
    const HydrationTotals &values() const noexcept { return _inputs.values; }
    double goalMl() const noexcept { return _inputs.goalMl; }
    const DateTime &startDate() const noexcept { return _inputs.startDate; }
    // Paintings so far (a repaint that was not needed adds none).
    int paintCount() const noexcept { return _paints; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    HydrationTrendColors themeColors() const;

    HydrationTrendInputs _inputs;
    int _paints = 0;
};

// The water trend card: a 7, 30 or 90 day range (7 at first, not stored), the chart of daily
// totals with the goal line, the average, the share of days at the goal, the logged days and,
// when the range before had water, how the average changed.
class HydrationStatisticsCard final : public QWidget {
    Q_OBJECT

public:
    HydrationStatisticsCard(std::shared_ptr<ClockService> clock, QWidget *parent = nullptr);

    // Recomputes for the selected range at the clock's now. The intakes may come in any order; the
    // machine's log, oldest first, is taken as it is, and the figures cost the intakes of the range.
    void setData(QList<WaterIntake> intakes, double dailyGoalMl);
    void selectRange(HydrationStatsRange range);
    HydrationStatsRange range() const noexcept { return _range; }

    AppSegmentedControl *rangeControl() const noexcept { return _segments; }
    HydrationTrendChart *chart() const noexcept { return _chart; }
    AppText *averageText() const noexcept { return _average; }
    AppText *goalMetText() const noexcept { return _goalMet; }
    AppText *loggedDaysText() const noexcept { return _logged; }
    // Hidden while the range before had no water.
    AppText *trendNoteText() const noexcept { return _note; }
    const HydrationStatistics &statistics() const noexcept { return _statistics; }
    // The intakes the last figures were summed from: those of the range and the one before it.
    int countedIntakes() const noexcept { return _countedIntakes; }

private:
    void rebuild();

    std::shared_ptr<ClockService> _clock;
    QList<WaterIntake> _intakes;
    double _goalMl = 0;
    HydrationStatsRange _range = HydrationStatsRange::sevenDays;
    HydrationStatistics _statistics;
    int _countedIntakes = 0;
    AppSegmentedControl *_segments;
    HydrationTrendChart *_chart;
    AppText *_average;
    AppText *_goalMet;
    AppText *_logged;
    QWidget *_noteRow;
    AppText *_note;
    AppIconView *_noteIcon;
};

} // namespace vevuvi
