/*
 * Maps mastery to a review interval, turns that into a due time and tests whether it has come.
 */
#include "features/education/domain/education_review_policy.h"

namespace vevuvi {

std::optional<int> EducationReviewPolicy::intervalDays(std::optional<int> mastery)
{
    if (!mastery)
        return std::nullopt;
    switch (*mastery) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 4;
    case 4:
        return 7;
    case 5:
        return 14;
    default:
        return std::nullopt;
    }
}

std::optional<DateTime> EducationReviewPolicy::nextReviewAt(const DateTime &from, std::optional<int> mastery)
{
    const std::optional<int> days = intervalDays(mastery);
    if (!days)
        return std::nullopt;
    const DateTime local = from.toLocal();
    // Counting calendar days keeps 09:00 across a clock change. The day may pass the month's end
    // (30 + 4 = 34), so DateTime::local has to carry it over.
    return DateTime::local(local.year(), local.month(), local.day() + *days, 9).toUtc();
}

bool EducationReviewPolicy::isDue(const std::optional<DateTime> &dueAt, const std::optional<DateTime> &completedAt,
                                  const DateTime &at)
{
    return dueAt && !completedAt && !dueAt->isAfter(at);
}

} // namespace vevuvi
