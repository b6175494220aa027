#pragma once

#include "core/shared/watch_handle.h"
#include "features/education/domain/education_setup.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppDatabase;

enum class EducationRecordKind { profile, course, chapter, agendaItem, studySession, testSession, studyPlan };

// The education boxes of the active scope. Each box's records are decoded once and kept,
// current from the box's changes (a synchronised record included) and dropped on a scope
// change. A value that is not a record, or a record that cannot be read, is left out (box and
// key logged). Every write is one store call on the records it changes, flushed; a blank id
// throws the kind's ValidationException and writes nothing. Store failures pass through.
class VorrelEducationLocalDataSource {
public:
    // A record of `kind` under `key` changed (a put or a deletion); none for every record of
    // the kind at once (a clear, a scope change).
    using ChangeListener = std::function<void(EducationRecordKind kind, const std::optional<QString> &key)>;

    explicit VorrelEducationLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelEducationLocalDataSource();
    VorrelEducationLocalDataSource(const VorrelEducationLocalDataSource &) = delete;
    VorrelEducationLocalDataSource &operator=(const VorrelEducationLocalDataSource &) = delete;

    // The profile under the fixed key; one found only under "active" is copied there first.
    // Throws CacheException when the stored profile is not a map.
    std::optional<EducationProfile> getProfile();

    // Each box's records, in key order.
    const QList<EducationCourse> &courses() const;
    const QList<EducationChapter> &chapters() const;
    const QList<EducationAgendaItem> &agendaItems() const;
    const QList<EducationStudySession> &studySessions() const;
    const QList<EducationTestSession> &testSessions() const;
    const QList<EducationStudyPlan> &studyPlans() const;

    std::optional<EducationCourse> course(const QString &key) const;
    std::optional<EducationChapter> chapter(const QString &key) const;
    std::optional<EducationAgendaItem> agendaItem(const QString &key) const;
    std::optional<EducationStudySession> studySession(const QString &key) const;
    std::optional<EducationTestSession> testSession(const QString &key) const;
    std::optional<EducationStudyPlan> studyPlan(const QString &key) const;

    // The dependent records of one course; cost what they give.
    QList<EducationChapter> chaptersOfCourse(const QString &courseId) const;
    QList<EducationAgendaItem> agendaOfCourse(const QString &courseId) const;
    QList<EducationStudySession> studySessionsOfCourse(const QString &courseId) const;
    QList<EducationTestSession> testSessionsOfCourse(const QString &courseId) const;
    QList<EducationStudyPlan> studyPlansOfCourse(const QString &courseId) const;

    // Under the trimmed id.
    void saveCourse(const EducationCourse &course);
    void saveChapter(const EducationChapter &chapter);
    void saveAgendaItem(const EducationAgendaItem &item);
    void saveStudySession(const EducationStudySession &session);
    void saveTestSession(const EducationTestSession &session);
    void saveStudyPlan(const EducationStudyPlan &plan);

    // A key that holds nothing is no error.
    void deleteChapter(const QString &id);
    void deleteAgendaItem(const QString &id);
    void deleteStudySession(const QString &id);
    void deleteTestSession(const QString &id);
    void deleteStudyPlan(const QString &id);
    // The course's chapters, agenda, study and test sessions and plans as stored, readable or
    // not (one deletion per box), then the course record.
    void deleteCourse(const QString &id);

    // The course, then the profile under the fixed key and under "active". When a write fails
    // the course is deleted and the profile held before is put back (or the fixed key deleted),
    // and the failure is thrown again.
    void completeOnboarding(const EducationCourse &course, const EducationProfile &profile);

    [[nodiscard]] WatchHandle watchChanges(ChangeListener listener);

private:
    struct Boxes;
    std::shared_ptr<AppDatabase> _database;
    std::unique_ptr<Boxes> _boxes;
};

} // namespace vevuvi
