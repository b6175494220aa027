#pragma once

#include "features/weight/data/datasources/weight_local_data_source.h"

#include <memory>

namespace vevuvi {

class AppDatabase;
template <typename Record>
class KeptTimeline;

// The entries kept in the order of the time they were recorded, so a day or a
// range costs what it returns and a save or delete costs the one record. The settings live
// under the fixed key of the shared settings box, mirrored under the older key.
class VorrelWeightLocalDataSource final : public WeightLocalDataSource {
public:
    static const QString entriesBox;
    static const QString settingsBox;
    static const QString settingsKey;
    static const QString olderSettingsKey;

    explicit VorrelWeightLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelWeightLocalDataSource() override;

    QList<WeightEntry> getEntries() const override;
    QList<WeightEntry> getEntriesBetween(const DateTime &from, const DateTime &to) const override;
    WeightSettings getSettings() override;
    void saveEntry(const WeightEntry &entry) override;
    void deleteEntry(const QString &id) override;
    void saveSettings(const WeightSettings &settings) override;

private:
    std::shared_ptr<AppDatabase> _database;
    std::unique_ptr<KeptTimeline<WeightEntry>> _entries;
};

} // namespace vevuvi
