#pragma once

#include "features/cycle_tracker/domain/cycle_models.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace vevuvi {

// The user's cycle data.
class CycleRepository {
public:
    virtual ~CycleRepository() = default;

    virtual QCoro::Task<CycleSettings> getSettings(QString userId) = 0;
    virtual QCoro::Task<std::optional<CycleProfile>> getProfile(QString userId) = 0;
    virtual QCoro::Task<QList<MenstrualCycle>> getCycles(QString userId) = 0;
    // Every day log, no range.
    virtual QCoro::Task<QList<CycleDayLog>> getDayLogs(QString userId) = 0;
    // The logs whose day lies within from..to (both days included), oldest first; ArgumentError
    // when `to` is before `from`.
    virtual QCoro::Task<QList<CycleDayLog>> getDayLogs(QString userId, DateTime from, DateTime to);
};

} // namespace vevuvi
