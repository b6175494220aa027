#pragma once

#include "core/shared/enum_names.h"

#include <QList>

namespace vevuvi {

struct DailyMetric;

enum class TrendDirection { improving, stable, declining };
constexpr auto enumNameTable(TrendDirection)
{
    return enumNames(u"improving", u"stable", u"declining");
}

struct TrendAnalysis {
    TrendDirection direction = TrendDirection::stable;
    // Of the newer half's mean score against the older half's, in percent.
    double changePercent = 0.0;

    friend bool operator==(const TrendAnalysis &, const TrendAnalysis &) = default;
};

// Whether productivity rose or fell within a range: the newer half of the days against the older.
class TrendAnalyzer {
public:
    // Stable with no change for fewer than 4 metrics. With an odd count the newer half has the
    // extra day. A change above 5 % is improving, below −5 % declining.
    TrendAnalysis analyze(const QList<DailyMetric> &metrics) const;
};

} // namespace vevuvi
