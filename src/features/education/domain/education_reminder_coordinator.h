#pragma once

#include "features/education/domain/education_setup.h"

#include <QCoroTask>

namespace vevuvi {

// Plans the study reminders as local notifications.
class EducationReminderCoordinator {
public:
    virtual ~EducationReminderCoordinator() = default;

    virtual QCoro::Task<void> syncSetup(EducationSetup setup) = 0;
    // Cancels every pending education reminder.
    virtual QCoro::Task<void> suspendAll() = 0;
};

} // namespace vevuvi
