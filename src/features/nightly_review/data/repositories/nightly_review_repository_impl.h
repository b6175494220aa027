/*
 * Declares a review repository that works through shared data sources and an event dispatcher,
 * handing results out as coroutine tasks except for the watch, which returns a handle.
 */
#pragma once

#include "features/nightly_review/domain/nightly_review_repository.h"

#include <memory>

namespace vevuvi {

// Forward declarations are enough here, because a shared_ptr may hold and release an incomplete
// type; code that calls into these classes needs their headers.
class EventDispatcher;
class NightlyReviewLocalDataSource;
class NightlyReviewRemoteDataSource;

// The reviews over the kept box: reads and the one-per-day check cost what they return.
class NightlyReviewRepositoryImpl final : public NightlyReviewRepository {
public:
    NightlyReviewRepositoryImpl(std::shared_ptr<NightlyReviewLocalDataSource> local,
                                std::shared_ptr<NightlyReviewRemoteDataSource> remote,
                                std::shared_ptr<EventDispatcher> dispatcher);

    QCoro::Task<QList<NightlyReview>> getReviews(std::optional<DateTime> from = std::nullopt,
                                                 std::optional<DateTime> to = std::nullopt) override;
    QCoro::Task<std::optional<NightlyReview>> getForDate(DateTime date, QString userId) override;
    WatchHandle watchReviews(ReviewsListener onData, ErrorListener onError = {}) override;
    QCoro::Task<NightlyReview> save(NightlyReview review) override;

private:
    // A plain function rather than a coroutine, so save() can check the day without suspending.
    std::optional<NightlyReview> newestOfDay(const DateTime &date, const QString &userId) const;

    std::shared_ptr<NightlyReviewLocalDataSource> _local;
    std::shared_ptr<NightlyReviewRemoteDataSource> _remote;
    std::shared_ptr<EventDispatcher> _dispatcher;
};

} // namespace vevuvi
