#pragma once

#include "core/datetime/date_time.h"

#include <QCoroTask>
#include <QString>

#include <cmath>
#include <optional>

namespace vevuvi {

// What another feature knows of a user's capacity on a day: an adjustment of the energy
// estimate and a note explaining it.
struct DailyCapacityContext {
    double capacityAdjustment = 0.0;
    QString note;

    bool hasEffect() const { return std::abs(capacityAdjustment) >= 0.05; }
};

// Implemented by features that know about a user's daily capacity. `date` is the local time the
// energy is computed at. None means nothing to add; a failure counts as none.
class DailyCapacityContextPort {
public:
    virtual ~DailyCapacityContextPort() = default;
    virtual QCoro::Task<std::optional<DailyCapacityContext>> loadContext(DateTime date, QString userId) = 0;
};

} // namespace vevuvi
