#pragma once

#include "features/education/domain/education_reminder_coordinator.h"
#include "features/education/domain/education_repository.h"

namespace vevuvi {

// A setup without courses.
class EmptyEducationRepository final : public EducationRepository {
public:
    QCoro::Task<EducationSetup> getSetup() override;
};

// Plans and cancels nothing.
class IdleEducationReminderCoordinator final : public EducationReminderCoordinator {
public:
    QCoro::Task<void> syncSetup(EducationSetup setup) override;
    QCoro::Task<void> suspendAll() override;
};

} // namespace vevuvi
