#pragma once

#include "core/datetime/date_time.h"
#include "features/education/domain/education_setup.h"
#include "features/education/domain/services/education_analytics.h"

#include <QString>

#include <optional>

namespace vevuvi {

enum class EducationGuidanceKind { continueChapter, practiceChapter, continueCourse };
// What the home opens for a suggestion: a study or a test capture.
enum class EducationGuidanceAction { study, test };

struct EducationGuidanceSuggestion {
    EducationGuidanceKind kind = EducationGuidanceKind::continueChapter;
    EducationGuidanceAction action = EducationGuidanceAction::study;
    QString courseId;
    // None for a whole course.
    std::optional<QString> chapterId;
    // Local start of the newest study or test it rests on.
    std::optional<DateTime> lastActivityAt;
};

// The seven calendar days up to the end of today against the seven before.
struct EducationWeeklySummary {
    Duration studyDuration{0};
    Duration testDuration{0};
    EducationTestAggregate tests;
    EducationTestAggregate previousTests;
    // Distinct local dates with a study or test start.
    int activeDays = 0;
    // The course with the most study and test time.
    std::optional<QString> focusCourseId;
    Duration focusCourseDuration{0};

    Duration academicDuration() const { return studyDuration + testDuration; }
    bool hasAnyActivity() const;
    // None when either week has no questions.
    std::optional<double> scoreChangePoints() const;
};

class EducationGuidance {
public:
    EducationGuidance() = delete;

    // Practise the weakest chapter whose tests fall short, else go on with the chapter furthest
    // along, else return to a course studied in the last 21 days; none when nothing fits.
    static std::optional<EducationGuidanceSuggestion> nextSuggestion(const DateTime &at, const EducationSetup &setup);
    static EducationWeeklySummary weeklySummary(const DateTime &at, const EducationSetup &setup);
};

} // namespace vevuvi
