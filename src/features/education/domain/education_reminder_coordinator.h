#pragma once

#include "features/education/domain/education_setup.h"

#include <QCoroTask>

namespace vevuvi {

// Plans the study reminders as local notifications. No call fails towards its caller.
class EducationReminderCoordinator {
public:
    virtual ~EducationReminderCoordinator() = default;

    virtual QCoro::Task<void> syncSetup(EducationSetup setup) = 0;
    // Cancels every pending education reminder.
    virtual QCoro::Task<void> suspendAll() = 0;

    virtual QCoro::Task<void> syncAgendaItem(EducationAgendaItem item, EducationSetup setup) = 0;
    virtual QCoro::Task<void> syncReview(EducationStudySession session, EducationSetup setup) = 0;
    virtual QCoro::Task<void> syncStudyPlan(EducationStudyPlan plan, EducationSetup setup) = 0;
    virtual QCoro::Task<void> cancelAgendaItem(QString itemId) = 0;
    virtual QCoro::Task<void> cancelReview(QString sessionId) = 0;
    virtual QCoro::Task<void> cancelStudyPlan(QString planId) = 0;
    // Every reminder of the course's records as `setup` holds them.
    virtual QCoro::Task<void> cancelCourse(QString courseId, EducationSetup setup) = 0;
};

} // namespace vevuvi
