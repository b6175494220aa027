/*
 * Both coroutines complete without waiting for anything, and syncSetup ignores the setup it
 * receives.
 */
#include "features/education/data/empty_education_services.h"

namespace vevuvi {

QCoro::Task<void> IdleEducationReminderCoordinator::syncSetup(EducationSetup)
{
    co_return;
}

QCoro::Task<void> IdleEducationReminderCoordinator::suspendAll()
{
    co_return;
}

} // namespace vevuvi
