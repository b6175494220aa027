#pragma once

#include "features/cycle_tracker/domain/cycle_models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

// The cycle boxes of the store. Reads leave out what does not decode; store failures reach
// the caller; every write is flushed before it returns.
class CycleLocalDataSource {
public:
    virtual ~CycleLocalDataSource() = default;

    // The user's records (their "userId" equal to it exactly): the cycles newest start first,
    // the day logs oldest first, equal days in id order.
    virtual QList<MenstrualCycle> getCycles(const QString &userId) const = 0;
    virtual QList<CycleDayLog> getDayLogs(const QString &userId) const = 0;
    // The record stored under the id, whoever's it is; none when it does not decode or is
    // stored under another key.
    virtual std::optional<MenstrualCycle> getCycle(const QString &id) const = 0;
    virtual std::optional<CycleDayLog> getDayLog(const QString &id) const = 0;
    // The stored settings, or the defaults for the user when none can be read.
    virtual CycleSettings getSettings(const QString &userId) const = 0;
    // None when nothing readable is stored.
    virtual std::optional<CycleProfile> getProfile(const QString &userId) const = 0;

    virtual void saveCycle(const MenstrualCycle &cycle) = 0;
    virtual void deleteCycle(const QString &id) = 0;
    virtual void saveDayLog(const CycleDayLog &log) = 0;
    virtual void deleteDayLog(const QString &id) = 0;
    // The puts and removals of one box in one store call: all of it is stored or none.
    virtual void writeCycles(const QList<MenstrualCycle> &puts, const QStringList &removedIds) = 0;
    virtual void writeDayLogs(const QList<CycleDayLog> &puts, const QStringList &removedIds) = 0;
    virtual void saveSettings(const CycleSettings &settings) = 0;
    virtual void saveProfile(const CycleProfile &profile) = 0;
    // Removes the user's profile, settings, cycles and day logs; other users' stay.
    virtual void clearUserData(const QString &userId) = 0;
};

} // namespace vevuvi
