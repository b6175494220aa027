/*
 * Stands in for the reminder coordinator by turning every call into one line of text in a shared
 * list. The overrides are plain functions that build the line and hand back the task of one
 * private coroutine, which does the recording and the optional failure.
 */
#pragma once

#include "features/education/domain/education_reminder_coordinator.h"

#include <QStringList>

#include <stdexcept>

namespace vevuvi::testing {

// Notes each call as "<operation>:<id>" and plans nothing; `failing` makes every call throw.
class RecordingEducationReminders final : public EducationReminderCoordinator {
public:
    QStringList calls;
    bool failing = false;

    // With no id to tell, this call and suspendAll are noted by their bare names, without a colon.
    QCoro::Task<void> syncSetup(EducationSetup) override { return note(QStringLiteral("syncSetup")); }
    QCoro::Task<void> suspendAll() override { return note(QStringLiteral("suspendAll")); }
    QCoro::Task<void> syncAgendaItem(EducationAgendaItem item, EducationSetup) override
    {
        return note(QStringLiteral("syncAgendaItem:") + item.id);
    }
    QCoro::Task<void> syncReview(EducationStudySession session, EducationSetup) override
    {
        return note(QStringLiteral("syncReview:") + session.id);
    }
    QCoro::Task<void> syncStudyPlan(EducationStudyPlan plan, EducationSetup) override
    {
        return note(QStringLiteral("syncStudyPlan:") + plan.id);
    }
    QCoro::Task<void> cancelAgendaItem(QString itemId) override
    {
        return note(QStringLiteral("cancelAgendaItem:") + itemId);
    }
    QCoro::Task<void> cancelReview(QString sessionId) override
    {
        return note(QStringLiteral("cancelReview:") + sessionId);
    }
    QCoro::Task<void> cancelStudyPlan(QString planId) override
    {
        return note(QStringLiteral("cancelStudyPlan:") + planId);
    }
    QCoro::Task<void> cancelCourse(QString courseId, EducationSetup setup) override
    {
        // Stored before the note, so the setup is kept even when the call then fails.
        cancelledCourseSetup = std::move(setup);
        return note(QStringLiteral("cancelCourse:") + courseId);
    }

    // Holds the setup of the latest cancelCourse only; default-constructed until the first one.
    EducationSetup cancelledCourseSetup;

private:
    QCoro::Task<void> note(QString call)
    {
        calls.append(call);
        // The call is already in the list here, so failed attempts count too; being thrown inside
        // a coroutine, the error reaches whoever awaits the task.
        if (failing)
            throw std::runtime_error("reminders unavailable");
        co_return;
    }
};

} // namespace vevuvi::testing
