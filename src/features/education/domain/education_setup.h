#pragma once

#include "features/education/domain/entities/education_entities.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// Everything the feature knows of the active scope. As loaded: courses oldest first; chapters by
// course id, then order; agenda items by scheduled time and plans by target date, earliest
// first; study and test sessions newest first; only records of known courses.
struct EducationSetup {
    std::optional<EducationProfile> profile;
    QList<EducationCourse> courses;
    QList<EducationAgendaItem> agendaItems;
    QList<EducationChapter> chapters;
    QList<EducationStudySession> studySessions;
    QList<EducationTestSession> testSessions;
    QList<EducationStudyPlan> studyPlans;

    // Each given list takes the place of the old one as it is; the profile stays.
    struct Changes {
        std::optional<QList<EducationCourse>> courses;
        std::optional<QList<EducationAgendaItem>> agendaItems;
        std::optional<QList<EducationChapter>> chapters;
        std::optional<QList<EducationStudySession>> studySessions;
        std::optional<QList<EducationTestSession>> testSessions;
        std::optional<QList<EducationStudyPlan>> studyPlans;
    };
    EducationSetup copyWith(Changes changes) const;

    // No profile and no records.
    bool isEmpty() const;

    // The first record with that id.
    std::optional<EducationCourse> courseById(const QString &id) const;
    std::optional<EducationChapter> chapterById(const QString &id) const;
    std::optional<EducationAgendaItem> agendaItemById(const QString &id) const;
    std::optional<EducationStudyPlan> studyPlanById(const QString &id) const;
    std::optional<EducationStudySession> studySessionById(const QString &id) const;
    std::optional<EducationTestSession> testSessionById(const QString &id) const;

    // By order, then creation.
    QList<EducationChapter> chaptersForCourse(const QString &courseId) const;
    // In setup order.
    QList<EducationAgendaItem> agendaForCourse(const QString &courseId) const;
    // The items occurring on the local date of `day`, by their time that day.
    QList<EducationAgendaItem> agendaForDay(const DateTime &day) const;
    // Open items with a next occurrence from `at`, by it.
    QList<EducationAgendaItem> upcomingAgenda(const DateTime &at) const;
    // Newest first.
    QList<EducationStudySession> studySessionsForCourse(const QString &courseId) const;
    QList<EducationTestSession> testSessionsForCourse(const QString &courseId) const;
    QList<EducationStudySession> studySessionsForChapter(const QString &chapterId) const;
    QList<EducationTestSession> testSessionsForChapter(const QString &chapterId) const;
    // The mean effective progress of the course's chapters, rounded half away from zero; 0
    // without chapters.
    int chapterProgressForCourse(const QString &courseId) const;
    // Reviews due at `at`, by due time.
    QList<EducationStudySession> dueReviews(const DateTime &at,
                                            const std::optional<QString> &courseId = std::nullopt) const;
    // Active plans first, then by target date.
    QList<EducationStudyPlan> studyPlansForCourse(const QString &courseId) const;
    std::optional<EducationStudyPlan> activeStudyPlanForCourse(const QString &courseId) const;
};

} // namespace vevuvi
