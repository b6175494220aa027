#pragma once

#include "features/water/data/datasources/water_local_data_source.h"

#include <memory>

namespace vevuvi {

class AppDatabase;
template <typename Record>
class KeptTimeline;

// The intakes kept in the order of the time they were drunk, so a day or a
// range costs what it returns and a save or delete costs the one record. The settings live
// under the fixed key of the shared settings box, mirrored under the older key.
class VorrelWaterLocalDataSource final : public WaterLocalDataSource {
public:
    static const QString intakesBox;
    static const QString settingsBox;
    static const QString settingsKey;
    static const QString olderSettingsKey;

    explicit VorrelWaterLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelWaterLocalDataSource() override;

    QList<WaterIntake> getIntakes() const override;
    QList<WaterIntake> getIntakesBetween(const DateTime &from, const DateTime &to) const override;
    std::optional<WaterIntake> getIntake(const QString &id) override;
    HydrationSettings getSettings() override;
    void saveIntake(const WaterIntake &intake) override;
    void deleteIntake(const QString &id) override;
    void saveSettings(const HydrationSettings &settings) override;

private:
    std::shared_ptr<AppDatabase> _database;
    std::unique_ptr<KeptTimeline<WaterIntake>> _intakes;
};

} // namespace vevuvi
