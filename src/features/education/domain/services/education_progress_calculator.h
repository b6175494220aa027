#pragma once

#include "core/datetime/date_time.h"
#include "features/education/domain/education_setup.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

struct EducationDailyStudyMetric {
    // Local midnight.
    DateTime day;
    int minutes = 0;
};

struct EducationCourseProgress {
    QString courseId;
    int weekMinutes = 0;
    int totalMinutes = 0;
    int weekSessionCount = 0;
    int completedAssignments = 0;
    int assignmentCount = 0;
    // Open assignments due before now.
    int overdueAssignments = 0;
    int dueReviewCount = 0;
    // Over the sessions that were rated.
    std::optional<double> averageMastery;
    // Local start of the newest session.
    std::optional<DateTime> lastStudiedAt;
    // Of the course's active plan, over all its sessions.
    std::optional<double> planRatio;

    bool hasAnyData() const { return totalMinutes >= 1 || assignmentCount >= 1 || planRatio.has_value(); }
    std::optional<double> assignmentCompletionRatio() const;
};

enum class EducationAttentionKind { overdueAssignment, dueReview, upcomingExam, inactiveCourse };

// Something a course needs now; higher priority first, then the earlier `at`.
struct EducationAttentionItem {
    EducationAttentionKind kind = EducationAttentionKind::overdueAssignment;
    QString courseId;
    QString title;
    QString detail;
    int priority = 0;
    DateTime at;
};

// Study of the week (from Saturday's local midnight) against the week before, per course, and
// what needs attention.
struct EducationProgressSnapshot {
    int weekMinutes = 0;
    int previousWeekMinutes = 0;
    int totalMinutes = 0;
    int weekSessionCount = 0;
    // Saturday … Friday of this week.
    QList<EducationDailyStudyMetric> days;
    // In setup order.
    QList<EducationCourseProgress> courses;
    // At most three.
    QList<EducationAttentionItem> attention;
    // Plan days of this week up to today, over the active plans.
    int scheduledPlanSessions = 0;
    // Plan sessions of this week up to now, each plan capped at its days.
    int completedPlanSessions = 0;

    bool hasAnyData() const;
    // None without a scheduled plan day.
    std::optional<double> planAdherence() const;
};

class EducationProgressCalculator {
public:
    EducationProgressCalculator() = delete;

    static constexpr qsizetype maxAttentionItems = 3;

    static EducationProgressSnapshot calculate(const EducationSetup &setup, const DateTime &now);
    // Seconds to minutes, halves up; 0 for none or less.
    static int roundedMinutes(qint64 seconds);
    // Local midnight of the Saturday starting the week of `at`.
    static DateTime weekStart(const DateTime &at);
};

} // namespace vevuvi
