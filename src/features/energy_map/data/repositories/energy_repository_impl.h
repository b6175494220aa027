/*
 * Declares the repository that serves the energy records from local storage and announces writes
 * as events. Reads return directly, while saves are coroutines because they wait for the event
 * dispatch.
 */
#pragma once

#include "features/energy_map/data/datasources/energy_local_data_source.h"
#include "features/energy_map/domain/repositories/energy_repository.h"

#include <memory>

namespace vevuvi {

// Declarations are enough for the shared pointers below; the source file includes the full types
// it calls.
class ClockService;
class EventDispatcher;

class EnergyRepositoryImpl final : public EnergyRepository {
public:
    EnergyRepositoryImpl(std::shared_ptr<EnergyLocalDataSource> local, std::shared_ptr<EnergyRemoteDataSource> remote,
                         std::shared_ptr<EventDispatcher> dispatcher, std::shared_ptr<ClockService> clock);

    std::optional<EnergyProfile> getProfile(const QString &userId) const override;
    // Takes the entity by value, so the coroutine owns it across its suspensions and can return it
    // at the end.
    QCoro::Task<EnergyProfile> saveProfile(EnergyProfile profile) override;
    QList<MorningCheckIn> getCheckIns(const QString &userId, const DateTime &from, const DateTime &to) const override;
    std::optional<MorningCheckIn> getCheckInForDate(const QString &userId, const DateTime &day) const override;
    QCoro::Task<MorningCheckIn> saveCheckIn(MorningCheckIn checkIn) override;
    QList<SleepRecord> getSleepRecords(const QString &userId, const DateTime &from, const DateTime &to) const override;
    QCoro::Task<SleepRecord> saveSleepRecord(SleepRecord record) override;

private:
    std::shared_ptr<EnergyLocalDataSource> _local;
    std::shared_ptr<EnergyRemoteDataSource> _remote;
    std::shared_ptr<EventDispatcher> _dispatcher;
    // Supplies the fallback time for reads; saves don't consult it.
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
