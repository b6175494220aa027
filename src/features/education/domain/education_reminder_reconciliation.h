#pragma once

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class EducationReminderCoordinator;
class EducationRepository;

// Plans the study reminders again from the stored setup.
QCoro::Task<void> reconcileEducationReminders(std::shared_ptr<EducationRepository> repository,
                                              std::shared_ptr<EducationReminderCoordinator> reminders);

} // namespace vevuvi
