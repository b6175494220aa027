#pragma once

#include "features/water/domain/water_repository.h"
#include "features/water_weight/data/repositories/wellness_record_writes.h"

#include <memory>

namespace vevuvi {

class EventDispatcher;
class WaterLocalDataSource;

// The water log over the local data source; each write is announced once it is stored, a
// failed write announces nothing. Days are civil days of local time.
class WaterRepositoryImpl final : public WaterRepository {
public:
    WaterRepositoryImpl(std::shared_ptr<WaterLocalDataSource> local, std::shared_ptr<EventDispatcher> dispatcher);

    QCoro::Task<QList<WaterIntake>> getIntakes() override;
    QCoro::Task<std::optional<WaterIntake>> getIntake(QString id) override;
    QCoro::Task<QList<WaterIntake>> getIntakesForDay(DateTime day) override;
    QCoro::Task<QList<WaterIntake>> getIntakesForRange(DateTime from, DateTime to) override;
    QCoro::Task<HydrationSettings> getSettings() override;
    QCoro::Task<void> saveIntake(WaterIntake intake) override;
    QCoro::Task<void> deleteIntake(QString id) override;
    QCoro::Task<void> saveSettings(HydrationSettings settings) override;

private:
    std::shared_ptr<WaterLocalDataSource> _local;
    WellnessRecordWrites _writes;
};

} // namespace vevuvi
