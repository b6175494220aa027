/*
 * Serves reviews from the local data source and guards the rule of one review per user and day.
 * Reads and watches pass straight through to that source, while the lookup by day shares
 * newestOfDay() with save(). A save checks for a conflict, writes, and then announces the change.
 */
#include "features/nightly_review/data/repositories/nightly_review_repository_impl.h"

#include "core/errors/app_exception.h"
#include "core/events/event_dispatcher.h"
#include "core/events/wellness_data_changed_event.h"
#include "features/nightly_review/data/datasources/nightly_review_local_data_source.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

NightlyReviewRepositoryImpl::NightlyReviewRepositoryImpl(std::shared_ptr<NightlyReviewLocalDataSource> local,
                                                         std::shared_ptr<NightlyReviewRemoteDataSource> remote,
                                                         std::shared_ptr<EventDispatcher> dispatcher)
    : _local(std::move(local)), _remote(std::move(remote)), _dispatcher(std::move(dispatcher))
{
}

QCoro::Task<QList<NightlyReview>> NightlyReviewRepositoryImpl::getReviews(std::optional<DateTime> from,
                                                                          std::optional<DateTime> to)
{
    co_return _local->reviewsBetween(from, to);
}

std::optional<NightlyReview> NightlyReviewRepositoryImpl::newestOfDay(const DateTime &date, const QString &userId) const
{
    const QList<NightlyReview> reviews = _local->reviewsOfDay(userId, date);
    std::optional<NightlyReview> newest;
    // The comparison is strict, so of two reviews with the same reviewDate the first one listed
    // stays.
    for (const NightlyReview &review : reviews) {
        if (!newest || review.reviewDate.isAfter(newest->reviewDate))
            newest = review;
    }
    return newest;
}

QCoro::Task<std::optional<NightlyReview>> NightlyReviewRepositoryImpl::getForDate(DateTime date, QString userId)
{
    co_return newestOfDay(date, userId);
}

WatchHandle NightlyReviewRepositoryImpl::watchReviews(ReviewsListener onData, ErrorListener onError)
{
    return _local->watchReviews(std::move(onData), std::move(onError));
}

QCoro::Task<NightlyReview> NightlyReviewRepositoryImpl::save(NightlyReview review)
{
    const std::optional<NightlyReview> stored = newestOfDay(review.reviewDate, review.userId);
    // An equal id is an update of the same review and goes on to replace it; a different id for
    // that day is refused before anything is written. No co_await stands between this check and
    // put(), so no other coroutine on this thread can save in between.
    if (stored && stored->id != review.id)
        throw ConflictException(u"برای این تاریخ قبلاً مرور شبانه ثبت شده است."_s);
    _local->put(NightlyReviewMapper::toModel(review));
    // Dispatched after the write, so handlers that read the reviews again find the new one.
    QCoro::Task<EventDispatchResult> dispatch =
        _dispatcher->dispatch(std::make_shared<const WellnessDataChangedEvent>(WellnessDataChangedEvent::Fields{
            .changeType = u"nightly_review_saved"_s,
            .entityId = review.id,
            .kind = WellnessDataKind::nightlyReview,
            .effectiveAt = review.reviewDate,
        }));
    co_await std::move(dispatch);
    co_return review;
}

} // namespace vevuvi
