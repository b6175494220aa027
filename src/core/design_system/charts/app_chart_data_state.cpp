/*
 * Sorts chart data into three states, testing for missing data first because all_of is true for an
 * empty list and would give recordedZero.
 */
#include "core/design_system/charts/app_chart_data_state.h"

#include <algorithm>

namespace vevuvi {

AppChartDataState AppChartStateResolver::resolve(const QList<double> &values, int recordedCount)
{
    if (recordedCount <= 0 || values.isEmpty())
        return AppChartDataState::noRecords;
    if (std::all_of(values.begin(), values.end(), [](double v) { return v == 0.0; }))
        return AppChartDataState::recordedZero;
    return AppChartDataState::populated;
}

} // namespace vevuvi
