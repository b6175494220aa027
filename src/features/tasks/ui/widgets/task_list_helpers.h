#pragma once

// Small day and motion helpers the task list panel and its rows share.
#include "core/datetime/date_time.h"
#include "features/tasks/domain/entities/task.h"

#include <QEasingCurve>

namespace vevuvi::task_list_helpers {
inline DateTime addDays(const DateTime &day, int days)
{
    return DateTime::local(day.year(), day.month(), day.day() + days);
}

inline bool isOpen(const Task &task)
{
    return task.status() != TaskStatus::completed && task.status() != TaskStatus::cancelled
           && task.status() != TaskStatus::archived;
}

inline QEasingCurve standardEasing()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment({0.2, 0.0}, {0.0, 1.0}, {1.0, 1.0});
    return curve;
}

} // namespace vevuvi::task_list_helpers
