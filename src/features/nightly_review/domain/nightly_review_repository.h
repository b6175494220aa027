#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/watch_handle.h"
#include "features/nightly_review/domain/entities/nightly_review.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace vevuvi {

// The nightly reviews of every user of the active data scope.
class NightlyReviewRepository {
public:
    using ReviewsListener = std::function<void(const QList<NightlyReview> &)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    virtual ~NightlyReviewRepository() = default;

    // The reviews whose day is not before `from` and before `to` (an absent bound does not
    // limit), newest first.
    virtual QCoro::Task<QList<NightlyReview>> getReviews(std::optional<DateTime> from = std::nullopt,
                                                         std::optional<DateTime> to = std::nullopt) = 0;
    // The user's newest review of the calendar day of `date`.
    virtual QCoro::Task<std::optional<NightlyReview>> getForDate(DateTime date, QString userId) = 0;
    // Every review, newest first, at once and after each change of the box; an unreadable
    // record ends the watch with its error.
    [[nodiscard]] virtual WatchHandle watchReviews(ReviewsListener onData, ErrorListener onError = {}) = 0;
    // Stores the review (one per user and day; the same id replaces) and announces it.
    virtual QCoro::Task<NightlyReview> save(NightlyReview review) = 0;
};

} // namespace vevuvi
