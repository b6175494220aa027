#pragma once

#include "features/cycle_tracker/domain/cycle_repository.h"

#include <memory>

namespace vevuvi {

class CycleLocalDataSource;
class EventDispatcher;

// The user's cycle data over the local store. Every cycle or day-log write is flushed and then
// announced as a wellness change of kind cycle; settings and profile saves announce nothing.
class CycleRepositoryImpl final : public CycleRepository {
public:
    CycleRepositoryImpl(std::shared_ptr<CycleLocalDataSource> local, std::shared_ptr<EventDispatcher> dispatcher);

    // Newest start first.
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString userId) override;
    // Oldest first.
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString userId) override;
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString userId, DateTime from, DateTime to) override;
    QCoro::Task<std::optional<MenstrualCycle>> getCycle(QString userId, QString id) override;
    QCoro::Task<std::optional<CycleDayLog>> getDayLog(QString userId, QString id) override;
    QCoro::Task<CycleSettings> getSettings(QString userId) override;
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString userId) override;

    QCoro::Task<void> saveSettings(CycleSettings settings) override;
    QCoro::Task<void> saveProfile(CycleProfile profile) override;
    QCoro::Task<void> saveCycle(MenstrualCycle cycle) override;
    QCoro::Task<void> deleteCycle(QString id) override;
    QCoro::Task<void> saveDayLog(CycleDayLog log) override;
    QCoro::Task<void> deleteDayLog(QString id) override;
    QCoro::Task<void> writeCycles(QList<MenstrualCycle> puts, QStringList removedIds) override;
    QCoro::Task<void> writeDayLogs(QList<CycleDayLog> puts, QStringList removedIds) override;
    QCoro::Task<void> clearUserCycleData(QString userId) override;

private:
    QCoro::Task<void> announce(QString changeType, QString entityId, std::optional<DateTime> effectiveAt);

    std::shared_ptr<CycleLocalDataSource> _local;
    std::shared_ptr<EventDispatcher> _dispatcher;
};

} // namespace vevuvi
