#pragma once

#include "core/datetime/date_time.h"
#include "features/education/domain/education_setup.h"
#include "features/education/domain/education_study_plan_scheduler.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class EducationTimelineEntryKind { assignment, exam, classSession, studyPlan, review };

// One education entry of a day.
struct EducationTimelineEntry {
    // "education:agenda:", "education:plan:" or "education:review:" + record id + ":" + day.
    QString id;
    EducationTimelineEntryKind kind = EducationTimelineEntryKind::assignment;
    QString title;
    QString subtitle;
    DateTime start;
    DateTime end;
    std::optional<qint64> colorValue;
    QString sourceId;
    bool isAllDay = false;
    bool isCompleted = false;
};

// A plan's study days, and its progress counted over `sessions` (those of the plan that are not
// reviews and have time studied).
QList<DateTime> educationPlanDates(const EducationStudyPlan &plan);
EducationStudyPlanProgress educationPlanProgress(const EducationStudyPlan &plan,
                                                 const QList<EducationStudySession> &sessions);

class EducationTimelineBuilder {
public:
    EducationTimelineBuilder() = delete;

    // The agenda, plan days and reviews of the local day of `day`: open entries first, then by
    // start; none without a profile or courses. With `carryOverDueReviews` today (of `now`, the
    // clock when not given) also holds the reviews overdue before it, at 09:00.
    static QList<EducationTimelineEntry> forDay(const DateTime &day, const EducationSetup &setup,
                                                bool carryOverDueReviews = false,
                                                std::optional<DateTime> now = std::nullopt);
};

} // namespace vevuvi
