#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QList>

#include <optional>

namespace vevuvi {

class CyclePrediction;

// What a partner's snapshot says of the owner's next period: her own prediction, the one her
// cycle pages show, never another estimate. None in pregnancy mode, while her pill plan is active
// on the day, and when her prediction card shows no estimate (too little data, no likely
// start). The answer's map: mostLikelyStart,
// windowStart, windowEnd ("yyyy-MM-dd"), confidence (its name) and sourceCycleCount.
std::optional<ValueMap> periodPartnerPredictionJson(const std::optional<CyclePrediction> &prediction);

// The owner's records as her devices sync them.
struct PeriodPartnerOwnerRecords {
    QString ownerId;
    QList<ValueMap> cycles;
    QList<ValueMap> dayLogs;
    std::optional<ValueMap> profile;
    std::optional<ValueMap> settings;
};

// The owner's prediction on the day of `now`, from her synced records (a record that does not
// decode is left out, as her own store leaves it out; no settings record reads as the defaults).
std::optional<ValueMap> periodPartnerOwnerPrediction(const PeriodPartnerOwnerRecords &records, const DateTime &now);

} // namespace vevuvi
