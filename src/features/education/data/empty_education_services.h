#pragma once

#include "features/education/domain/education_reminder_coordinator.h"
#include "features/education/domain/education_repository.h"

namespace vevuvi {

// A setup without a profile; every write fails with a CacheException.
class EmptyEducationRepository final : public EducationRepository {
public:
    QCoro::Task<EducationSetup> getSetup() override;
    QCoro::Task<EducationSetup> completeOnboarding(EducationProfile profile, EducationCourse course) override;
    QCoro::Task<EducationCourse> createCourse(EducationCourse course) override;
    QCoro::Task<EducationCourse> updateCourse(EducationCourse course) override;
    QCoro::Task<void> deleteCourse(QString courseId) override;
    QCoro::Task<EducationChapter> saveChapter(EducationChapter chapter) override;
    QCoro::Task<void> deleteChapter(QString chapterId) override;
    QCoro::Task<EducationAgendaItem> createAgendaItem(EducationAgendaItem item) override;
    QCoro::Task<EducationAgendaItem> updateAgendaItem(EducationAgendaItem item) override;
    QCoro::Task<void> deleteAgendaItem(QString itemId) override;
    QCoro::Task<EducationStudySession> saveStudySession(EducationStudySession session) override;
    QCoro::Task<void> deleteStudySession(QString sessionId) override;
    QCoro::Task<EducationTestSession> saveTestSession(EducationTestSession session) override;
    QCoro::Task<void> deleteTestSession(QString testId) override;
    QCoro::Task<EducationStudyPlan> saveStudyPlan(EducationStudyPlan plan) override;
    QCoro::Task<void> deleteStudyPlan(QString planId) override;
};

// Plans and cancels nothing.
class IdleEducationReminderCoordinator final : public EducationReminderCoordinator {
public:
    QCoro::Task<void> syncSetup(EducationSetup setup) override;
    QCoro::Task<void> suspendAll() override;
    QCoro::Task<void> syncAgendaItem(EducationAgendaItem, EducationSetup) override { co_return; }
    QCoro::Task<void> syncReview(EducationStudySession, EducationSetup) override { co_return; }
    QCoro::Task<void> syncStudyPlan(EducationStudyPlan, EducationSetup) override { co_return; }
    QCoro::Task<void> cancelAgendaItem(QString) override { co_return; }
    QCoro::Task<void> cancelReview(QString) override { co_return; }
    QCoro::Task<void> cancelStudyPlan(QString) override { co_return; }
    QCoro::Task<void> cancelCourse(QString, EducationSetup) override { co_return; }
};

} // namespace vevuvi
