/*
 * Gives callers the education setup through one awaitable call: the repository loads it, then the
 * reminder coordinator plans from that same copy if asked.
 */
#include "features/education/domain/usecases/get_education_setup.h"

#include "features/education/domain/education_reminder_coordinator.h"
#include "features/education/domain/education_repository.h"

namespace vevuvi {

GetEducationSetup::GetEducationSetup(std::shared_ptr<EducationRepository> repository,
                                     std::shared_ptr<EducationReminderCoordinator> reminders)
    : _repository(std::move(repository)), _reminders(std::move(reminders))
{
}

GetEducationSetup::GetEducationSetup() = default;
GetEducationSetup::~GetEducationSetup() = default;

QCoro::Task<EducationSetup> GetEducationSetup::operator()(bool reconcileReminders)
{
    // Holds after the default constructor, which leaves both pointers null.
    if (!_repository)
        co_return EducationSetup{};
    QCoro::Task<EducationSetup> loading = _repository->getSetup();
    EducationSetup setup = co_await std::move(loading);
    // Awaited before the setup is given, so a throw while syncing also withholds the loaded setup.
    if (reconcileReminders && _reminders) {
        QCoro::Task<void> syncing = _reminders->syncSetup(setup);
        co_await std::move(syncing);
    }
    co_return setup;
}

} // namespace vevuvi
