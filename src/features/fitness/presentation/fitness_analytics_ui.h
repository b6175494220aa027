#pragma once

#include "core/datetime/date_time.h"

#include <QString>

namespace vevuvi {

// The number formats of the analytics screen (and the history's workout rows).
class FitnessAnalyticsUi {
public:
    FitnessAnalyticsUi() = delete;

    // A left-to-right mark, one decimal below 100 and none from 100 on, " kg".
    static QString weight(double kilograms);
    // "۸۵۰ متر" below 1000, else a left-to-right mark and the kilometres (one decimal from 10).
    static QString distance(double meters);
    // "۵۹ دقیقه", "۲ ساعت", "۲ ساعت و ۳۰ دقیقه" from the whole minutes.
    static QString duration(Duration duration);
    // "۴۳٪", rounded half away from zero.
    static QString percent(double value);
};

} // namespace vevuvi
