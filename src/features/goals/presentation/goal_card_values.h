#pragma once

#include "core/datetime/date_time.h"
#include "features/goals/domain/entities/goal.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// What a goal's card shows, from the goal and, when there is one, its computed result ratio.
namespace goal_card {

// 1 for a completed goal, else the computed ratio clamped to 0..1, else estimatedProgress.
double shownRatio(const Goal &goal, std::optional<double> computedRatio);
// Without a computed progress: the last entry's ratio, the numeric values, the weighted
// milestones, their mean, or 0.
double estimatedProgress(const Goal &goal);
// Halves away from zero, clamped to 0..100.
int percentOf(double ratio);
// "40٪".
QString percentText(double ratio);
// "3 روز گذشته", "امروز", "فردا", "12 روز مانده", or the date from 31 days on; calendar days.
QString deadlineLabel(const DateTime &targetDate, const DateTime &now);
// A review whose week starts on this Saturday-based week.
bool hasCurrentWeekReview(const Goal &goal, const DateTime &now);
bool reviewDue(const Goal &goal, const DateTime &now);
// "پیش‌نویس", "فعال", "متوقف" …
QString statusWord(GoalStatus status);

} // namespace goal_card

// The goals page's grouping: sections by status and the overview's counts.
namespace goals_overview {

// The goals with one of the statuses: dated first, earliest target first; then the undated,
// last updated first.
QList<Goal> withStatuses(const QList<Goal> &goals, const QList<GoalStatus> &statuses);

struct Counts {
    int active = 0;
    // Active with a target 0..7 whole days ahead (truncated toward zero).
    int nearDeadline = 0;
    int draft = 0;
    int completed = 0;
};
Counts countsOf(const QList<Goal> &goals, const DateTime &now);

// 3 columns from 1260 pixels, 2 from 820, else 1.
int columnsFor(int width);

} // namespace goals_overview

} // namespace vevuvi
