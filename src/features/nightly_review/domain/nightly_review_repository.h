#pragma once

#include "core/datetime/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// One evening's review of a day.
struct NightlyReview {
    QString id;
    // The reviewed day.
    DateTime reviewDate;
    // None while the review is a draft.
    std::optional<DateTime> submittedAt;
    int moodScore = 0;
    int focusScore = 0;
    int anxietyScore = 0;

    friend bool operator==(const NightlyReview &, const NightlyReview &) = default;
};

// The account's nightly reviews.
class NightlyReviewRepository {
public:
    virtual ~NightlyReviewRepository() = default;

    // The reviews whose day is not before `from` and before `to` (an absent bound does not limit).
    virtual QCoro::Task<QList<NightlyReview>> getReviews(std::optional<DateTime> from = std::nullopt,
                                                         std::optional<DateTime> to = std::nullopt) = 0;
};

} // namespace vevuvi
