#pragma once

#include "core/datetime/date_time.h"

#include <optional>

namespace vevuvi {

// The spaced review of a studied session: the better the mastery, the later the next review.
class EducationReviewPolicy {
public:
    EducationReviewPolicy() = delete;

    // Days until the review for mastery 1 … 5 (1, 2, 4, 7, 14); none for any other value.
    static std::optional<int> intervalDays(std::optional<int> mastery);
    // 09:00 local on the calendar day `interval` days after the local day of `from`, in UTC;
    // none without a valid mastery.
    static std::optional<DateTime> nextReviewAt(const DateTime &from, std::optional<int> mastery);
    // Due when it has a due time not after `at` and was not completed.
    static bool isDue(const std::optional<DateTime> &dueAt, const std::optional<DateTime> &completedAt,
                      const DateTime &at);
};

} // namespace vevuvi
