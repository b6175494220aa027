/*
 * Reads the stored setup and hands it whole to the reminder coordinator.
 */
#include "features/education/domain/education_reminder_reconciliation.h"

#include "features/education/domain/education_reminder_coordinator.h"
#include "features/education/domain/education_repository.h"

namespace vevuvi {

// Both pointers are taken by value, so the coroutine frame keeps the objects alive while it is
// suspended.
QCoro::Task<void> reconcileEducationReminders(std::shared_ptr<EducationRepository> repository,
                                              std::shared_ptr<EducationReminderCoordinator> reminders)
{
    EducationSetup setup = co_await repository->getSetup();
    QCoro::Task<void> planned = reminders->syncSetup(std::move(setup));
    co_await std::move(planned);
}

} // namespace vevuvi
