#pragma once

#include "features/education/domain/education_setup.h"

#include <QCoroTask>
#include <QString>

namespace vevuvi {

// The active scope's education records. Each write publishes one EducationDataChangedEvent once
// it is stored (its change type named below) and gives back the record it was given; a failed
// write publishes nothing.
class EducationRepository {
public:
    virtual ~EducationRepository() = default;

    // The sorted setup; the empty setup while no profile is stored.
    virtual QCoro::Task<EducationSetup> getSetup() = 0;
    // The study session of that id as the setup holds it, found without going through the list.
    virtual QCoro::Task<std::optional<EducationStudySession>> findStudySession(QString id) = 0;

    // "onboarding_completed": a setup of the profile and only this course (nothing is read again).
    virtual QCoro::Task<EducationSetup> completeOnboarding(EducationProfile profile, EducationCourse course) = 0;
    // "course_created", "course_updated".
    virtual QCoro::Task<EducationCourse> createCourse(EducationCourse course) = 0;
    virtual QCoro::Task<EducationCourse> updateCourse(EducationCourse course) = 0;
    // "course_deleted", with its chapters, agenda, sessions and plans.
    virtual QCoro::Task<void> deleteCourse(QString courseId) = 0;
    // "chapter_saved", "chapter_deleted".
    virtual QCoro::Task<EducationChapter> saveChapter(EducationChapter chapter) = 0;
    virtual QCoro::Task<void> deleteChapter(QString chapterId) = 0;
    // "agenda_created", "agenda_updated", "agenda_deleted".
    virtual QCoro::Task<EducationAgendaItem> createAgendaItem(EducationAgendaItem item) = 0;
    virtual QCoro::Task<EducationAgendaItem> updateAgendaItem(EducationAgendaItem item) = 0;
    virtual QCoro::Task<void> deleteAgendaItem(QString itemId) = 0;
    // "study_session_saved", "study_session_deleted".
    virtual QCoro::Task<EducationStudySession> saveStudySession(EducationStudySession session) = 0;
    virtual QCoro::Task<void> deleteStudySession(QString sessionId) = 0;
    // "test_session_saved", "test_session_deleted".
    virtual QCoro::Task<EducationTestSession> saveTestSession(EducationTestSession session) = 0;
    virtual QCoro::Task<void> deleteTestSession(QString testId) = 0;
    // "study_plan_saved", "study_plan_deleted".
    virtual QCoro::Task<EducationStudyPlan> saveStudyPlan(EducationStudyPlan plan) = 0;
    virtual QCoro::Task<void> deleteStudyPlan(QString planId) = 0;
};

} // namespace vevuvi
