#pragma once

#include "features/education/domain/education_setup.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class EducationReminderCoordinator;
class EducationRepository;

// Loads the active scope's education setup; with `reconcileReminders` the study reminders are
// planned again from it before it is given (their failure passes to the caller).
class GetEducationSetup {
public:
    GetEducationSetup(std::shared_ptr<EducationRepository> repository,
                      std::shared_ptr<EducationReminderCoordinator> reminders);
    virtual ~GetEducationSetup();

    virtual QCoro::Task<EducationSetup> operator()(bool reconcileReminders = false);

protected:
    // For doubles that give their own setup.
    GetEducationSetup();

private:
    std::shared_ptr<EducationRepository> _repository;
    std::shared_ptr<EducationReminderCoordinator> _reminders;
};

} // namespace vevuvi
