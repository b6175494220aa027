/*
 * Turns a goal into the ratios, percentages and Persian texts of its card, and sorts and counts
 * goals for the page around the cards. A ratio runs from the goal's stored values through one
 * clamp to 0..1 and from there to a whole percent and its text. Nothing is stored and the clock is
 * not read: where time matters the caller passes `now`, so one `now` per refresh keeps labels and
 * counts in step. Deadline labels and the weekly review compare local calendar days, while the
 * near-deadline count works in elapsed hours.
 */
#include "features/goals/presentation/goal_card_values.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/week_boundary.h"
#include "core/extensions/string_x.h"

#include <QDate>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// NaN and both infinities become 0, because std::clamp hands NaN back unchanged and percentOf
// would then convert it to int, which is undefined.
double clamp01(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    return std::clamp(value, 0.0, 1.0);
}

QDate localDay(const DateTime &at)
{
    const DateTime local = at.toLocal();
    return QDate(local.year(), local.month(), local.day());
}

} // namespace

namespace goal_card {

double shownRatio(const Goal &goal, std::optional<double> computedRatio)
{
    // Tested before the computed ratio, so a goal closed at a computed 0.6 still shows a full bar.
    if (goal.status() == GoalStatus::completed)
        return 1.0;
    if (computedRatio)
        return clamp01(*computedRatio);
    return estimatedProgress(goal);
}

double estimatedProgress(const Goal &goal)
{
    if (goal.status() == GoalStatus::completed)
        return 1.0;
    const QList<GoalProgressEntry> &entries = goal.progressEntries();
    // Walks from the back and takes the first entry that has a ratio; entries without one are
    // passed over rather than ending the search.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (it->resultRatio())
            return clamp01(*it->resultRatio());
    }
    // A target equal to the start would divide by zero, so it falls through to the milestones.
    // Falling targets work because both differences are negative: start 90, target 70, current 80
    // gives -10 / -20 = 0.5.
    if (goal.targetValue() && *goal.targetValue() != goal.startValue())
        return clamp01((goal.currentValue() - goal.startValue()) / (*goal.targetValue() - goal.startValue()));
    const QList<Milestone> &milestones = goal.milestones();
    if (milestones.isEmpty())
        return 0.0;
    double weights = 0.0;
    double weighted = 0.0;
    double sum = 0.0;
    for (const Milestone &milestone : milestones) {
        weights += milestone.weight();
        weighted += milestone.progress() * milestone.weight();
        sum += milestone.progress();
    }
    // Progress 1.0 and 0.0 with weights 3 and 1 gives 3 / 4 = 0.75; with both weights 0 the plain
    // mean below gives 0.5. The empty list has already returned, so that mean never divides by
    // zero.
    if (weights > 0)
        return clamp01(weighted / weights);
    return clamp01(sum / double(milestones.size()));
}

int percentOf(double ratio)
{
    return std::clamp(int(std::round(clamp01(ratio) * 100.0)), 0, 100);
}

QString percentText(double ratio)
{
    return StringX::toPersianDigits(QString::number(percentOf(ratio))) + u"٪"_s;
}

QString deadlineLabel(const DateTime &targetDate, const DateTime &now)
{
    // Days are counted between local dates, not in 24-hour spans: from 23:50 to 00:10 the next
    // morning is 1 and reads as tomorrow.
    const qint64 days = localDay(now).daysTo(localDay(targetDate));
    if (days < 0)
        return StringX::toPersianDigits(QString::number(-days)) + u" روز گذشته"_s;
    if (days == 0)
        return u"امروز"_s;
    if (days == 1)
        return u"فردا"_s;
    if (days > 30)
        return DateFormatter::format(targetDate);
    return StringX::toPersianDigits(QString::number(days)) + u" روز مانده"_s;
}

bool hasCurrentWeekReview(const Goal &goal, const DateTime &now)
{
    // Both sides are reduced to a local date, so the time of day stored in a review's week start
    // does not matter.
    const QDate week = localDay(WeekBoundary::startOf(now.toLocal()));
    return std::any_of(goal.weeklyReviews().cbegin(), goal.weeklyReviews().cend(),
                       [&week](const GoalWeeklyReview &review) { return localDay(review.weekStart()) == week; });
}

bool reviewDue(const Goal &goal, const DateTime &now)
{
    return goal.status() == GoalStatus::active && !hasCurrentWeekReview(goal, now);
}

QString statusWord(GoalStatus status)
{
    switch (status) {
    case GoalStatus::draft:
        return u"پیش‌نویس"_s;
    case GoalStatus::active:
        return u"فعال"_s;
    case GoalStatus::paused:
        return u"متوقف"_s;
    case GoalStatus::completed:
        return u"تکمیل‌شده"_s;
    case GoalStatus::abandoned:
        return u"کنارگذاشته‌شده"_s;
    case GoalStatus::archived:
        return u"بایگانی‌شده"_s;
    }
    return {};
}

} // namespace goal_card

namespace goals_overview {

QList<Goal> withStatuses(const QList<Goal> &goals, const QList<GoalStatus> &statuses)
{
    QList<Goal> kept;
    for (const Goal &goal : goals) {
        if (statuses.contains(goal.status()))
            kept.append(goal);
    }
    // The first test settles every pair in which just one goal is dated, so the second may read
    // both dates after checking one. Being stable, the sort leaves goals with equal keys in their
    // incoming order.
    std::stable_sort(kept.begin(), kept.end(), [](const Goal &a, const Goal &b) {
        if (a.targetDate().has_value() != b.targetDate().has_value())
            return a.targetDate().has_value();
        if (a.targetDate())
            return a.targetDate()->isBefore(*b.targetDate());
        return a.updatedAt().isAfter(b.updatedAt());
    });
    return kept;
}

Counts countsOf(const QList<Goal> &goals, const DateTime &now)
{
    Counts counts;
    for (const Goal &goal : goals) {
        switch (goal.status()) {
        case GoalStatus::active: {
            ++counts.active;
            if (goal.targetDate()) {
                // Whole hours divided by 24: 191 hours ahead gives 7 and still counts, 192 gives 8
                // and does not.
                const auto days =
                    std::chrono::duration_cast<std::chrono::hours>(goal.targetDate()->difference(now)).count() / 24;
                if (days >= 0 && days <= 7)
                    ++counts.nearDeadline;
            }
            break;
        }
        case GoalStatus::draft:
            ++counts.draft;
            break;
        case GoalStatus::completed:
            ++counts.completed;
            break;
        // Statuses without a case are counted nowhere, so the counts need not add up to the size
        // of the list.
        default:
            break;
        }
    }
    return counts;
}

int columnsFor(int width)
{
    if (width >= 1260)
        return 3;
    if (width >= 820)
        return 2;
    return 1;
}

} // namespace goals_overview

} // namespace vevuvi
