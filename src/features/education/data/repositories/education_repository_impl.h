#pragma once

#include "core/shared/watch_handle.h"
#include "features/education/domain/education_repository.h"

#include <memory>

namespace vevuvi {

class EventBus;
class VorrelEducationLocalDataSource;
enum class EducationRecordKind;

// The education store as records. It keeps the setup's sorted lists and brings them up to date
// per changed record (its own writes at once, the others' when the store tells), so reading the
// setup never decodes or sorts the whole store; a scope change builds them anew on the next read.
class EducationRepositoryImpl final : public EducationRepository {
public:
    EducationRepositoryImpl(std::shared_ptr<VorrelEducationLocalDataSource> local, std::shared_ptr<EventBus> bus);
    ~EducationRepositoryImpl() override;

    QCoro::Task<EducationSetup> getSetup() override;
    QCoro::Task<std::optional<EducationStudySession>> findStudySession(QString id) override;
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

    // The setup as now kept, built when it is not.
    EducationSetup currentSetup();

private:
    struct Kept;
    void publish(const QString &changeType, const QString &entityId, std::optional<QString> courseId);
    // After a write of the record `id` of `kind`: the kept lists are told and the change is published.
    void written(EducationRecordKind kind, const QString &id, const QString &changeType,
                 std::optional<QString> courseId);

    std::shared_ptr<VorrelEducationLocalDataSource> _local;
    std::shared_ptr<EventBus> _bus;
    std::shared_ptr<Kept> _kept;
    WatchHandle _changes;
};

} // namespace vevuvi
