#pragma once

#include "features/water_weight/data/repositories/wellness_record_writes.h"
#include "features/weight/domain/weight_repository.h"

#include <memory>

namespace vevuvi {

class EventDispatcher;
class WeightLocalDataSource;

// The weigh-ins over the local data source; each write is announced once it is stored, a
// failed write announces nothing. Days are civil days of local time.
class WeightRepositoryImpl final : public WeightRepository {
public:
    WeightRepositoryImpl(std::shared_ptr<WeightLocalDataSource> local, std::shared_ptr<EventDispatcher> dispatcher);

    QCoro::Task<QList<WeightEntry>> getEntries() override;
    QCoro::Task<QList<WeightEntry>> getEntriesForRange(DateTime from, DateTime to) override;
    QCoro::Task<WeightSettings> getSettings() override;
    QCoro::Task<void> saveEntry(WeightEntry entry) override;
    QCoro::Task<void> deleteEntry(QString id) override;
    QCoro::Task<void> saveSettings(WeightSettings settings) override;

private:
    std::shared_ptr<WeightLocalDataSource> _local;
    WellnessRecordWrites _writes;
};

} // namespace vevuvi
