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

    std::optional<EducationCourse> courseById(const QString &id) const;
};

} // namespace vevuvi
