#pragma once

#include "features/water/data/datasources/water_local_data_source.h"

#include <memory>

namespace vevuvi {

class AppDatabase;
template <typename Model>
class ModelBox;

// The intakes through a kept model box, ordered by the time they were drunk, so a day or a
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
    HydrationSettings getSettings() override;
    void saveIntake(const WaterIntake &intake) override;
    void deleteIntake(const QString &id) override;
    void saveSettings(const HydrationSettings &settings) override;

private:
    std::shared_ptr<AppDatabase> _database;
    std::unique_ptr<ModelBox<WaterIntake>> _intakes;
    int _byTime = 0;
};

} // namespace vevuvi
