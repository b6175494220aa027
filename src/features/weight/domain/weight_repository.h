#pragma once

#include "features/water_weight/domain/entities/weight_entry.h"
#include "features/water_weight/domain/entities/weight_settings.h"

#include <QCoroTask>
#include <QList>

namespace vevuvi {

// The account's weigh-ins and weight settings. Lists come oldest first; each write is stored
// and flushed, then announced as a weight change. Store failures reach the caller.
class WeightRepository {
public:
    virtual ~WeightRepository() = default;

    virtual QCoro::Task<QList<WeightEntry>> getEntries() = 0;
    // The entries recorded from the start of from's calendar day up to the end of to's.
    virtual QCoro::Task<QList<WeightEntry>> getEntriesForRange(DateTime from, DateTime to) = 0;
    // The stored settings, or the defaults when none are stored or they cannot be read.
    virtual QCoro::Task<WeightSettings> getSettings() = 0;
    // A new entry, or an edit of the one with the same id.
    virtual QCoro::Task<void> saveEntry(WeightEntry entry) = 0;
    virtual QCoro::Task<void> deleteEntry(QString id) = 0;
    virtual QCoro::Task<void> saveSettings(WeightSettings settings) = 0;
};

} // namespace vevuvi
