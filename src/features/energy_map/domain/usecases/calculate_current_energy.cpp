/*
 * Gathers what is needed to work out a user's energy at this moment and passes it to the
 * calculator. The profile is required; the check-in, the sleep and the capacity context may each
 * be missing. One reading of the clock serves all the lookups, so they refer to the same moment.
 */
#include "features/energy_map/domain/usecases/calculate_current_energy.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "features/energy_map/domain/repositories/energy_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

CalculateCurrentEnergy::CalculateCurrentEnergy(std::shared_ptr<EnergyRepository> repository,
                                               std::shared_ptr<ClockService> clock,
                                               std::shared_ptr<DailyCapacityContextPort> capacity)
    : _repository(std::move(repository)), _clock(std::move(clock)), _capacity(std::move(capacity))
{
}

QCoro::Task<std::optional<DailyCapacityContext>> CalculateCurrentEnergy::loadCapacityContextQuietly(QString userId,
                                                                                                    DateTime date)
{
    // The port is optional, and a null one means no context.
    if (!_capacity)
        co_return std::nullopt;
    std::optional<DailyCapacityContext> context;
    // Covers both the call and the wait, since either can throw. The context is an extra, so its
    // failure must not stop the energy from being computed.
    try {
        QCoro::Task<std::optional<DailyCapacityContext>> loading = _capacity->loadContext(date, userId);
        context = co_await std::move(loading);
    } catch (...) {
        context.reset();
    }
    co_return context;
}

QCoro::Task<CurrentEnergyState> CalculateCurrentEnergy::call(QString userId)
{
    // Local time, because blockAt compares its hour and minute with the blocks as they are.
    const DateTime now = _clock->now();
    const std::optional<EnergyProfile> profile = _repository->getProfile(userId);
    if (!profile)
        throw NotFoundException(u"ابتدا نقشهٔ انرژی را تنظیم کن."_s);
    const std::optional<MorningCheckIn> checkIn = _repository->getCheckInForDate(userId, now);
    // Selects by waking time and comes earliest first, so the last record is the most recent
    // waking within 48 hours.
    const QList<SleepRecord> sleep = _repository->getSleepRecords(userId, now.subtract(std::chrono::hours(48)), now);
    const std::optional<SleepRecord> latest = sleep.isEmpty() ? std::nullopt : std::optional<SleepRecord>(sleep.last());
    QCoro::Task<std::optional<DailyCapacityContext>> loading = loadCapacityContextQuietly(userId, now);
    const std::optional<DailyCapacityContext> context = co_await std::move(loading);
    co_return _calculator.calculate(now, checkIn, context, *profile, latest);
}

} // namespace vevuvi
