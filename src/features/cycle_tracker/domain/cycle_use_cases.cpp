#include "features/cycle_tracker/domain/cycle_use_cases.h"

#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/cycle_tracker/domain/cycle_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

// Each call holds what it uses in its own frame, so dropping the use case while the task waits
// leaves them alive until the task ends.

GetCycleSettings::GetCycleSettings(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<CycleSettings> GetCycleSettings::call(QString userId)
{
    const std::shared_ptr<CycleRepository> repository = _repository;
    co_return co_await repository->getSettings(std::move(userId));
}

GetCycleProfile::GetCycleProfile(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<std::optional<CycleProfile>> GetCycleProfile::call(QString userId)
{
    const std::shared_ptr<CycleRepository> repository = _repository;
    co_return co_await repository->getProfile(std::move(userId));
}

GetMenstrualCycles::GetMenstrualCycles(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<QList<MenstrualCycle>> GetMenstrualCycles::call(QString userId)
{
    const std::shared_ptr<CycleRepository> repository = _repository;
    co_return co_await repository->getCycles(std::move(userId));
}

GetCycleDayLogs::GetCycleDayLogs(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<QList<CycleDayLog>> GetCycleDayLogs::call(QString userId)
{
    const std::shared_ptr<CycleRepository> repository = _repository;
    co_return co_await repository->getDayLogs(std::move(userId));
}

SaveCycleSettings::SaveCycleSettings(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<void> SaveCycleSettings::call(CycleSettings settings)
{
    const std::shared_ptr<CycleRepository> repository = _repository;
    co_await repository->saveSettings(std::move(settings));
}

SaveCycleProfile::SaveCycleProfile(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<void> SaveCycleProfile::call(CycleProfile profile)
{
    const std::shared_ptr<CycleRepository> repository = _repository;
    co_await repository->saveProfile(std::move(profile));
}

EnsureCycleProfile::EnsureCycleProfile(std::shared_ptr<CycleRepository> repository, std::shared_ptr<UuidService> uuids,
                                       std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)), _uuids(std::move(uuids)), _clock(std::move(clock))
{
    requireNonNull(_repository, u"repository"_s);
    requireNonNull(_uuids, u"uuids"_s);
    requireNonNull(_clock, u"clock"_s);
}

QCoro::Task<CycleProfile> EnsureCycleProfile::call(QString userId)
{
    // Held in the frame: the use case may go while the task waits.
    const std::shared_ptr<CycleRepository> repository = _repository;
    const std::shared_ptr<UuidService> uuids = _uuids;
    const std::shared_ptr<ClockService> clock = _clock;
    std::optional<CycleProfile> stored = co_await repository->getProfile(userId);
    if (stored)
        co_return std::move(*stored);
    const DateTime now = clock->now();
    CycleProfile created({.id = uuids->generateSortable(), .userId = userId, .createdAt = now, .updatedAt = now});
    QCoro::Task<void> saved = repository->saveProfile(created);
    co_await std::move(saved);
    co_return created;
}

CyclePrediction CalculateCyclePrediction::call(const QList<MenstrualCycle> &, const DateTime &,
                                               const QList<CycleDayLog> &, const std::optional<CycleProfile> &,
                                               const CycleSettings &) const
{
    return {};
}

ObservedCycleStatus CycleObservedStatusResolver::resolve(const QList<MenstrualCycle> &, const DateTime &,
                                                         const QList<CycleDayLog> &) const
{
    return {};
}

} // namespace vevuvi
