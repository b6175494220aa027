#pragma once

#include "core/shared/enum_names.h"
#include "features/water_weight/domain/entities/weight_entry.h"
#include "features/water_weight/domain/entities/weight_settings.h"
#include "features/water_weight/domain/services/water_weight_statistics_calculator.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

namespace vevuvi {

class AppSegmentedControl;
class AppText;
class ClockService;

enum class WeightStatsRange { thirtyDays, ninetyDays, oneYear };
constexpr auto enumNameTable(WeightStatsRange)
{
    return enumNames(u"thirtyDays", u"ninetyDays", u"oneYear");
}
int weightStatsRangeDays(WeightStatsRange range);
QString weightStatsRangeLabel(WeightStatsRange range);

namespace weight_statistics {

// The weight in the unit, kept left to right with its short unit; "—" without one.
QString format(std::optional<double> kg, WeightUnit unit);
// The difference in the unit, "+" before a value above zero (the sign follows the unrounded
// converted value); "—" without one.
QString formatSigned(std::optional<double> differenceKg, WeightUnit unit);

} // namespace weight_statistics

// The weight log over 30 days, 90 days or a year (30 at first, not stored): the change from
// the first to the latest entry, the average, the count, and the lowest and highest weight.
class WeightStatisticsCard final : public QWidget {
    Q_OBJECT

public:
    explicit WeightStatisticsCard(std::shared_ptr<ClockService> clock, QWidget *parent = nullptr);

    // Recomputes for the selected range at the clock's now.
    void setData(QList<WeightEntry> entries, WeightUnit unit);
    void selectRange(WeightStatsRange range);
    WeightStatsRange range() const noexcept { return _range; }

    AppSegmentedControl *rangeControl() const noexcept { return _segments; }
    const WeightStatistics &statistics() const noexcept { return _statistics; }
    // Shown while the period holds no entry.
    AppText *emptyText() const noexcept { return _empty; }
    AppText *changeText() const noexcept { return _change; }
    AppText *averageText() const noexcept { return _average; }
    AppText *countText() const noexcept { return _count; }
    // The hint for a second entry, or the lowest and highest weight.
    AppText *footText() const noexcept { return _foot; }

private:
    void rebuild();

    std::shared_ptr<ClockService> _clock;
    QList<WeightEntry> _entries;
    WeightUnit _unit = WeightUnit::kilogram;
    WeightStatsRange _range = WeightStatsRange::thirtyDays;
    WeightStatistics _statistics;
    AppSegmentedControl *_segments;
    AppText *_empty;
    QWidget *_figures;
    AppText *_change;
    AppText *_average;
    AppText *_count;
    AppText *_foot;
};

} // namespace vevuvi
