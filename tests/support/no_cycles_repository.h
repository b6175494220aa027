#pragma once

#include "features/cycle_tracker/domain/cycle_repository.h"

namespace vevuvi::testing {

// Default settings, no profile, no cycles or day logs for anyone; writes are refused.
class NoCyclesRepository final : public CycleRepository {
public:
    using CycleRepository::getDayLogs;
    QCoro::Task<CycleSettings> getSettings(QString userId) override { co_return CycleSettings(userId); }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString) override { co_return std::nullopt; }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString) override { co_return QList<MenstrualCycle>{}; }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString) override { co_return QList<CycleDayLog>{}; }
};

} // namespace vevuvi::testing
