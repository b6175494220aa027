#pragma once

#include "features/cycle_tracker/domain/cycle_models.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <optional>

namespace vevuvi {

// The user's cycle data.
class CycleRepository {
public:
    virtual ~CycleRepository() = default;

    virtual QCoro::Task<CycleSettings> getSettings(QString userId) = 0;
    virtual QCoro::Task<std::optional<CycleProfile>> getProfile(QString userId) = 0;
    // Newest start first (equal starts in id order).
    virtual QCoro::Task<QList<MenstrualCycle>> getCycles(QString userId) = 0;
    // Every day log, no range, oldest first (equal days in id order).
    virtual QCoro::Task<QList<CycleDayLog>> getDayLogs(QString userId) = 0;
    // The logs whose day lies within from..to (both days included), oldest first; ArgumentError
    // when `to` is before `from`.
    virtual QCoro::Task<QList<CycleDayLog>> getDayLogs(QString userId, DateTime from, DateTime to);
    // The user's one record of that id; none when there is none or it is another user's.
    virtual QCoro::Task<std::optional<MenstrualCycle>> getCycle(QString userId, QString id);
    virtual QCoro::Task<std::optional<CycleDayLog>> getDayLog(QString userId, QString id);

    // The writes below are flushed before they complete. A repository that only reads refuses
    // them with UnsupportedError.

    // The user's one settings or profile record; announces nothing.
    virtual QCoro::Task<void> saveSettings(CycleSettings settings);
    virtual QCoro::Task<void> saveProfile(CycleProfile profile);
    // One cycle or day log each, then announced as a cycle change.
    virtual QCoro::Task<void> saveCycle(MenstrualCycle cycle);
    virtual QCoro::Task<void> deleteCycle(QString id);
    virtual QCoro::Task<void> saveDayLog(CycleDayLog log);
    virtual QCoro::Task<void> deleteDayLog(QString id);
    // Cycles or day logs put and removed in one all-or-nothing write of their box, then each
    // announced as a cycle change.
    virtual QCoro::Task<void> writeCycles(QList<MenstrualCycle> puts, QStringList removedIds);
    virtual QCoro::Task<void> writeDayLogs(QList<CycleDayLog> puts, QStringList removedIds);
    // Every cycle record of the user, then announced once.
    virtual QCoro::Task<void> clearUserCycleData(QString userId);
};

} // namespace vevuvi
