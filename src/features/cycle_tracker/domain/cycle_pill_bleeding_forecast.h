#pragma once

#include "core/datetime/date_time.h"

#include <QList>

#include <optional>

namespace vevuvi {

class CycleContraceptivePillPlan;
class MenstrualCycle;

// When the withdrawal bleeding of the current or next pill break is expected.
struct CyclePillBleedingForecast {
    std::optional<DateTime> inactiveWindowStart;
    std::optional<DateTime> inactiveWindowEnd;
    // The personal range, from at least two earlier bleeds.
    std::optional<DateTime> expectedBleedingStart;
    std::optional<DateTime> expectedBleedingEnd;
    int observedBleedCount = 0;

    static CyclePillBleedingForecast empty() { return {}; }

    bool operator==(const CyclePillBleedingForecast &) const = default;
};

// Stateless.
class CyclePillBleedingForecastEngine {
public:
    // A bleed beginning up to this many days after a break's last day still belongs to it.
    static constexpr int lateBleedGraceDays = 3;

    CyclePillBleedingForecast calculate(const DateTime &date, const QList<MenstrualCycle> &cycles,
                                        const CycleContraceptivePillPlan &pillPlan) const;
};

} // namespace vevuvi
