#include "features/fitness/domain/usecases/ensure_fitness_settings.h"

#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

EnsureFitnessSettings::EnsureFitnessSettings(std::shared_ptr<FitnessRepository> repository,
                                             std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)), _clock(std::move(clock))
{
    requireNonNull(_repository, u"repository"_s);
    requireNonNull(_clock, u"clock"_s);
}

QCoro::Task<FitnessSettings> EnsureFitnessSettings::call(QString userId) const
{
    const std::shared_ptr<FitnessRepository> repository = _repository;
    std::optional<FitnessSettings> stored = co_await repository->getSettings(userId);
    if (stored)
        co_return std::move(*stored);
    const DateTime now = _clock->now();
    FitnessSettings defaults = FitnessSettings{.userId = userId, .createdAt = now, .updatedAt = now}.validated();
    co_await repository->saveSettings(defaults);
    co_return defaults;
}

} // namespace vevuvi
