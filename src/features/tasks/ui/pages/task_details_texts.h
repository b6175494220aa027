#pragma once

#include "core/datetime/date_time.h"
#include "features/tasks/domain/entities/task.h"

#include <QString>

namespace vevuvi {

// The facts' texts of the task details page.
struct TaskDetailsTexts {
    // Long weekday date, then "، " and the clock when the hour or minute is not zero.
    static QString dateTime(const DateTime &moment);
    // "45 دقیقه", "2 ساعت", "1 ساعت و 15 دقیقه".
    static QString duration(Duration duration);
    // "روشن" without a schedule; the offset for a timed one; the minute of day for a date-only one.
    static QString reminder(const Task &task);
};

} // namespace vevuvi
