#include "features/cycle_tracker/domain/cycle_use_cases.h"

#include "core/errors/core_error.h"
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
