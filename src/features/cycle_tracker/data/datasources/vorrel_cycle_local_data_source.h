#pragma once

#include "core/database/model_box.h"
#include "features/cycle_tracker/data/datasources/cycle_local_data_source.h"

#include "core/shared/watch_handle.h"

#include <QHash>

#include <memory>

namespace vevuvi {

class AppDatabase;

// The four cycle boxes through kept model boxes: each record is decoded once and kept by key,
// current from the box's own changes (a sync pull included), and the cycles and day logs are
// kept by user, each user's list in its order, so a write moves only its records in it and a
// read shares the list. A scope change drops them.
class VorrelCycleLocalDataSource final : public CycleLocalDataSource {
public:
    static const QString cyclesBox;
    static const QString dayLogsBox;
    static const QString settingsBox;
    static const QString profilesBox;

    explicit VorrelCycleLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelCycleLocalDataSource() override;

    QList<MenstrualCycle> getCycles(const QString &userId) const override;
    QList<CycleDayLog> getDayLogs(const QString &userId) const override;
    std::optional<MenstrualCycle> getCycle(const QString &id) const override;
    std::optional<CycleDayLog> getDayLog(const QString &id) const override;
    CycleSettings getSettings(const QString &userId) const override;
    std::optional<CycleProfile> getProfile(const QString &userId) const override;

    void saveCycle(const MenstrualCycle &cycle) override;
    void deleteCycle(const QString &id) override;
    void saveDayLog(const CycleDayLog &log) override;
    void deleteDayLog(const QString &id) override;
    void writeCycles(const QList<MenstrualCycle> &puts, const QStringList &removedIds) override;
    void writeDayLogs(const QList<CycleDayLog> &puts, const QStringList &removedIds) override;
    void saveSettings(const CycleSettings &settings) override;
    void saveProfile(const CycleProfile &profile) override;
    void clearUserData(const QString &userId) override;

    // One user's records of a box in their order, kept between writes.
    template <typename Record>
    class SortedByUser;

private:
    std::shared_ptr<AppDatabase> _database;
    std::unique_ptr<ModelBox<MenstrualCycle>> _cycles;
    std::unique_ptr<ModelBox<CycleDayLog>> _dayLogs;
    std::unique_ptr<ModelBox<CycleSettings>> _settings;
    std::unique_ptr<ModelBox<CycleProfile>> _profiles;
    int _cyclesByUser = 0;
    int _dayLogsByUser = 0;
    std::unique_ptr<SortedByUser<MenstrualCycle>> _sortedCycles;
    std::unique_ptr<SortedByUser<CycleDayLog>> _sortedLogs;
    WatchHandle _cycleChanges;
    WatchHandle _logChanges;
};

} // namespace vevuvi
