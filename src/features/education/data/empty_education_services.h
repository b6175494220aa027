/*
 * Implements the reminder coordinator interface with coroutines that finish at once, so callers
 * can await every operation although no reminder is ever handled.
 */
#pragma once

#include "features/education/domain/education_reminder_coordinator.h"

namespace vevuvi {

// Plans and cancels nothing.
class IdleEducationReminderCoordinator final : public EducationReminderCoordinator {
public:
    QCoro::Task<void> syncSetup(EducationSetup setup) override;
    QCoro::Task<void> suspendAll() override;
    // The parameters stay unnamed since nothing reads them; `co_return` makes the empty body a
    // coroutine that yields a finished task.
    QCoro::Task<void> syncAgendaItem(EducationAgendaItem, EducationSetup) override { co_return; }
    QCoro::Task<void> syncReview(EducationStudySession, EducationSetup) override { co_return; }
    QCoro::Task<void> syncStudyPlan(EducationStudyPlan, EducationSetup) override { co_return; }
    QCoro::Task<void> cancelAgendaItem(QString) override { co_return; }
    QCoro::Task<void> cancelReview(QString) override { co_return; }
    QCoro::Task<void> cancelStudyPlan(QString) override { co_return; }
    QCoro::Task<void> cancelCourse(QString, EducationSetup) override { co_return; }
};

} // namespace vevuvi
