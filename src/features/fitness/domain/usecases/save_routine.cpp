#include "features/fitness/domain/usecases/save_routine.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

SaveRoutine::SaveRoutine(std::shared_ptr<FitnessRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<void> SaveRoutine::call(Routine routine) const
{
    if (routine.title.trimmed().isEmpty())
        throw ArgumentError(u"Routine title is required."_s, u"title"_s, routine.title);
    if (routine.exercises.isEmpty())
        throw ArgumentError(u"Routine must contain at least one exercise."_s);
    return _repository->saveRoutine(std::move(routine));
}

} // namespace vevuvi
