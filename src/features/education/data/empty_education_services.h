#pragma once

#include "features/education/domain/education_reminder_coordinator.h"

namespace vevuvi {

// Plans and cancels nothing.
class IdleEducationReminderCoordinator final : public EducationReminderCoordinator {
public:
    QCoro::Task<void> syncSetup(EducationSetup setup) override;
    QCoro::Task<void> suspendAll() override;
};

} // namespace vevuvi
