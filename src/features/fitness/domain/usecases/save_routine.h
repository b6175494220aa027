#pragma once

#include "features/fitness/domain/fitness_repository.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

// Checks a routine's title and exercises, then normalises and stores it; nothing is announced.
class SaveRoutine {
public:
    explicit SaveRoutine(std::shared_ptr<FitnessRepository> repository);

    // Throws from the call itself, before anything is stored: ArgumentError "Routine title is
    // required." naming "title" for a blank title, "Routine must contain at least one exercise."
    // for none.
    QCoro::Task<void> call(Routine routine) const;

private:
    std::shared_ptr<FitnessRepository> _repository;
};

} // namespace vevuvi
