#include "features/cycle_tracker/domain/cycle_use_cases.h"

#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/cycle_tracker/domain/cycle_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

GetCycleSettings::GetCycleSettings(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<CycleSettings> GetCycleSettings::call(QString userId)
{
    return _repository->getSettings(std::move(userId));
}

GetCycleProfile::GetCycleProfile(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<std::optional<CycleProfile>> GetCycleProfile::call(QString userId)
{
    return _repository->getProfile(std::move(userId));
}

GetMenstrualCycles::GetMenstrualCycles(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<QList<MenstrualCycle>> GetMenstrualCycles::call(QString userId)
{
    return _repository->getCycles(std::move(userId));
}

GetCycleDayLogs::GetCycleDayLogs(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<QList<CycleDayLog>> GetCycleDayLogs::call(QString userId)
{
    return _repository->getDayLogs(std::move(userId));
}

SaveCycleSettings::SaveCycleSettings(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<void> SaveCycleSettings::call(CycleSettings settings)
{
    return _repository->saveSettings(std::move(settings));
}

SaveCycleProfile::SaveCycleProfile(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<void> SaveCycleProfile::call(CycleProfile profile)
{
    return _repository->saveProfile(std::move(profile));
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
    std::optional<CycleProfile> stored = co_await _repository->getProfile(userId);
    if (stored)
        co_return std::move(*stored);
    const DateTime now = _clock->now();
    CycleProfile created({.id = _uuids->generateSortable(), .userId = userId, .createdAt = now, .updatedAt = now});
    QCoro::Task<void> saved = _repository->saveProfile(created);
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
