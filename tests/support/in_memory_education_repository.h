/*
 * Keeps a whole education setup in memory so that tests can write through the repository interface
 * and then inspect the result. A write method first calls `write`, which may fail on request and
 * otherwise notes the change type, and only then touches the lists through `put` or `remove`. This
 * order is what leaves the setup and the change log untouched by a failed write. Tests may also
 * fill `setup` directly, which records no change.
 */
#pragma once

#include "features/education/domain/education_repository.h"

#include <QStringList>

#include <functional>

namespace vevuvi::testing {

// An education store held in one setup: a write replaces the record of the same id or appends
// it (lists keep their order, nothing is sorted) and notes its change type; a delete removes
// the id (a course with its records). `failNextWrite` makes the next write throw before it
// changes anything.
class InMemoryEducationRepository : public EducationRepository {
public:
    EducationSetup setup;
    QStringList changes;
    // Must throw to make the write fail; if it merely returns, the write goes on and is recorded
    // as usual.
    std::function<void()> failNextWrite;
    int setupReads = 0;

    QCoro::Task<EducationSetup> getSetup() override
    {
        // Counts whole-setup reads only; findStudySession leaves the number unchanged.
        ++setupReads;
        EducationSetup copy = setup;
        co_return copy;
    }
    QCoro::Task<std::optional<EducationStudySession>> findStudySession(QString id) override
    {
        std::optional<EducationStudySession> found = setup.studySessionById(id);
        co_return found;
    }
    QCoro::Task<EducationSetup> completeOnboarding(EducationProfile profile, EducationCourse course) override
    {
        // Onboarding stores a profile and a course but notes a single change.
        write(u"onboarding_completed");
        setup.profile = profile;
        put(setup.courses, course);
        // The answer holds just the profile and course passed in, not courses stored earlier. Both
        // were copied into `setup` above, so moving them here is fine; moving them before that
        // would store emptied values.
        EducationSetup fresh;
        fresh.profile = std::move(profile);
        fresh.courses = {std::move(course)};
        co_return fresh;
    }
    QCoro::Task<EducationCourse> createCourse(EducationCourse course) override
    {
        write(u"course_created");
        put(setup.courses, course);
        co_return course;
    }
    QCoro::Task<EducationCourse> updateCourse(EducationCourse course) override
    {
        write(u"course_updated");
        put(setup.courses, course);
        co_return course;
    }
    QCoro::Task<void> deleteCourse(QString courseId) override
    {
        write(u"course_deleted");
        remove(setup.courses, courseId);
        // A generic lambda, because the five lists below hold different record types that share a
        // courseId field. Deleting course c1 drops the chapters, agenda items, sessions and plans
        // whose courseId is c1 and keeps those of other courses.
        const auto ofCourse = [&courseId](const auto &record) { return record.courseId == courseId; };
        setup.chapters.removeIf(ofCourse);
        setup.agendaItems.removeIf(ofCourse);
        setup.studySessions.removeIf(ofCourse);
        setup.testSessions.removeIf(ofCourse);
        setup.studyPlans.removeIf(ofCourse);
        co_return;
    }
    QCoro::Task<EducationChapter> saveChapter(EducationChapter chapter) override
    {
        write(u"chapter_saved");
        put(setup.chapters, chapter);
        co_return chapter;
    }
    QCoro::Task<void> deleteChapter(QString id) override
    {
        // The change is noted even when no record has the id, since the removal does not report
        // whether it found one.
        write(u"chapter_deleted");
        remove(setup.chapters, id);
        co_return;
    }
    QCoro::Task<EducationAgendaItem> createAgendaItem(EducationAgendaItem item) override
    {
        write(u"agenda_created");
        put(setup.agendaItems, item);
        co_return item;
    }
    QCoro::Task<EducationAgendaItem> updateAgendaItem(EducationAgendaItem item) override
    {
        write(u"agenda_updated");
        put(setup.agendaItems, item);
        co_return item;
    }
    QCoro::Task<void> deleteAgendaItem(QString id) override
    {
        write(u"agenda_deleted");
        remove(setup.agendaItems, id);
        co_return;
    }
    QCoro::Task<EducationStudySession> saveStudySession(EducationStudySession session) override
    {
        write(u"study_session_saved");
        put(setup.studySessions, session);
        co_return session;
    }
    QCoro::Task<void> deleteStudySession(QString id) override
    {
        write(u"study_session_deleted");
        remove(setup.studySessions, id);
        co_return;
    }
    QCoro::Task<EducationTestSession> saveTestSession(EducationTestSession session) override
    {
        write(u"test_session_saved");
        put(setup.testSessions, session);
        co_return session;
    }
    QCoro::Task<void> deleteTestSession(QString id) override
    {
        write(u"test_session_deleted");
        remove(setup.testSessions, id);
        co_return;
    }
    QCoro::Task<EducationStudyPlan> saveStudyPlan(EducationStudyPlan plan) override
    {
        write(u"study_plan_saved");
        put(setup.studyPlans, plan);
        co_return plan;
    }
    QCoro::Task<void> deleteStudyPlan(QString id) override
    {
        write(u"study_plan_deleted");
        remove(setup.studyPlans, id);
        co_return;
    }

private:
    void write(const char16_t *change)
    {
        if (failNextWrite) {
            // The hook is cleared before it runs. If it were cleared afterwards, its exception
            // would skip that step and each later write would fail too.
            const std::function<void()> fail = std::exchange(failNextWrite, nullptr);
            fail();
        }
        changes.append(QString::fromUtf16(change));
    }
    template <typename T>
    static void put(QList<T> &list, const T &record)
    {
        // Replacing in place keeps a record's position: with ids a, b stored, putting a new b
        // leaves the order a, b, and putting c gives a, b, c.
        for (T &kept : list) {
            if (kept.id == record.id) {
                kept = record;
                return;
            }
        }
        list.append(record);
    }
    template <typename T>
    static void remove(QList<T> &list, const QString &id)
    {
        list.removeIf([&id](const T &record) { return record.id == id; });
    }
};

} // namespace vevuvi::testing
