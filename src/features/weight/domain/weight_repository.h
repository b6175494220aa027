#pragma once

#include "features/water_weight/domain/entities/weight_entry.h"
#include "features/water_weight/domain/entities/weight_settings.h"

#include <QCoroTask>
#include <QList>

namespace vevuvi {

// The account's weigh-ins and weight settings.
class WeightRepository {
public:
    virtual ~WeightRepository() = default;

    // Every entry, oldest first.
    virtual QCoro::Task<QList<WeightEntry>> getEntries() = 0;
    // The entries recorded from the start of from's calendar day up to the end of to's, oldest
    // first.
    virtual QCoro::Task<QList<WeightEntry>> getEntriesForRange(DateTime from, DateTime to) = 0;
    // The stored settings, or the defaults when none are stored or they cannot be read.
    virtual QCoro::Task<WeightSettings> getSettings() = 0;
};

} // namespace vevuvi
