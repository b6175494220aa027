#pragma once

#include "core/datetime/date_time.h"

#include <QList>

#include <optional>

namespace vevuvi {

// How far a study plan has got: the sessions done against its scheduled days.
struct EducationStudyPlanProgress {
    int scheduledCount = 0;
    int completedCount = 0;
    // The scheduled day at position `completedCount`; none once every day is covered.
    std::optional<DateTime> nextDate;

    // completed / scheduled within 0..1; 0 without scheduled days.
    double ratio() const;
};

// The study days of a plan: local midnights from its first to its last day on its weekdays.
class EducationStudyPlanScheduler {
public:
    EducationStudyPlanScheduler() = delete;

    static constexpr int maxExaminedDays = 370;

    // From the local day of `startsOn` to the local day of `targetDate` (the day before it
    // when the plan leads to an agenda item), calendar days, ascending, at most 370 days examined.
    static QList<DateTime> scheduledDates(const DateTime &startsOn, const DateTime &targetDate,
                                          const QList<int> &weekdays, bool hasTargetItem);
    // `countedSessions`: the plan's study sessions with time studied that are not reviews.
    static EducationStudyPlanProgress progress(const QList<DateTime> &dates, qsizetype countedSessions);
};

} // namespace vevuvi
