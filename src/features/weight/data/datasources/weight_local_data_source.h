#pragma once

#include "features/water_weight/domain/entities/weight_entry.h"
#include "features/water_weight/domain/entities/weight_settings.h"

#include <QList>

namespace vevuvi {

// The entries box and the weight settings of the active data scope. Reads leave out
// records that do not decode; every write is flushed before it returns. Store failures reach
// the caller.
class WeightLocalDataSource {
public:
    virtual ~WeightLocalDataSource() = default;

    // Oldest first.
    virtual QList<WeightEntry> getEntries() const = 0;
    // Recorded within [from, to), oldest first.
    virtual QList<WeightEntry> getEntriesBetween(const DateTime &from, const DateTime &to) const = 0;
    // The defaults when nothing readable is stored.
    virtual WeightSettings getSettings() = 0;
    virtual void saveEntry(const WeightEntry &entry) = 0;
    virtual void deleteEntry(const QString &id) = 0;
    virtual void saveSettings(const WeightSettings &settings) = 0;
};

} // namespace vevuvi
