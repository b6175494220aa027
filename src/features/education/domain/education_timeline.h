#pragma once

#include "core/datetime/date_time.h"
#include "features/education/domain/education_setup.h"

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

class EducationTimelineBuilder {
public:
    EducationTimelineBuilder() = delete;

    // The entries of one local day, sorted; none when the setup has no profile or no courses.
    // EducationSetup carries no profile, so every day is empty.
    static QList<EducationTimelineEntry> forDay(const DateTime &day, const EducationSetup &setup,
                                                bool carryOverDueReviews = false);
};

} // namespace vevuvi
