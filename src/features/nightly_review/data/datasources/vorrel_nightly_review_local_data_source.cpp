/*
 * Stores nightly reviews in a database box and answers reads from records kept in decoded form.
 * keptOf() turns a stored map into a model plus either a review or the error from reading it, and
 * the constructor sets up indexes by user and day, by time, and for unreadable records. Reads of
 * reviews check for unreadable records first and then walk one index. A watch keeps its own
 * ordered list, applies single changes to it and falls back to a full rebuild.
 */
#include "core/database/app_database.h"
#include "core/database/kept_view.h"
#include "core/database/model_box.h"
#include "core/errors/app_exception.h"
#include "features/nightly_review/data/datasources/nightly_review_local_data_source.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kBox = u"vevuvi_nightly_reviews"_s;
const QString kUnreadable = u"unreadable"_s;

// The day is taken in local time, so one instant can fall on different days in different time
// zones. Numbers are not padded: the fifth day of the third month ends in `3-5`, which suits
// equality lookups but not sorting.
QString dayKey(const QString &userId, const DateTime &time)
{
    const DateTime local = time.toLocal();
    return u"%1|%2-%3-%4"_s.arg(userId).arg(local.year()).arg(local.month()).arg(local.day());
}

std::optional<KeptNightlyReview> keptOf(const Value &stored)
{
    if (!stored.isMap())
        return std::nullopt;
    KeptNightlyReview kept{NightlyReviewModel::fromMap(stored.toMap()), std::nullopt, nullptr};
    // A failed conversion is kept as data rather than thrown, so it surfaces when reviews are
    // read. Afterwards either `review` or `error` is set, and the code below relies on that.
    try {
        kept.review = kept.model.toEntity();
    } catch (...) {
        kept.error = std::current_exception();
    }
    return kept;
}

// Newest first; reviews of one instant by id, highest first, as reviewsBetween() lists them.
bool newerFirst(const NightlyReview &a, const NightlyReview &b)
{
    const qint64 at = a.reviewDate.microsecondsSinceEpoch();
    const qint64 bt = b.reviewDate.microsecondsSinceEpoch();
    return at != bt ? at > bt : a.id > b.id;
}

} // namespace

VorrelNightlyReviewLocalDataSource::VorrelNightlyReviewLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _box(std::make_unique<ModelBox<KeptNightlyReview>>(std::move(database), kBox, &keptOf))
{
    // Returning nullopt keeps a record out of an index. Records without a review are thus absent
    // from the day and time indexes, which is why the reads can dereference `kept.review`
    // unchecked.
    _byUserDay = _box->addIndex([](const KeptNightlyReview &kept) -> std::optional<QString> {
        if (!kept.review)
            return std::nullopt;
        return dayKey(kept.review->userId, kept.review->reviewDate);
    });
    _unreadable = _box->addIndex([](const KeptNightlyReview &kept) -> std::optional<QString> {
        return kept.error ? std::optional<QString>(kUnreadable) : std::nullopt;
    });
    _byTime = _box->addRangeIndex([](const KeptNightlyReview &kept) -> std::optional<qint64> {
        if (!kept.review)
            return std::nullopt;
        return kept.review->reviewDate.microsecondsSinceEpoch();
    });
}

VorrelNightlyReviewLocalDataSource::~VorrelNightlyReviewLocalDataSource() = default;

QList<NightlyReviewModel> VorrelNightlyReviewLocalDataSource::getAll() const
{
    QList<NightlyReviewModel> models;
    // Raw models come back even for records that could not be converted, so this read does not
    // throw their errors.
    const QList<KeptNightlyReview> &all = _box->all();
    models.reserve(all.size());
    for (const KeptNightlyReview &kept : all)
        models.append(kept.model);
    return models;
}

void VorrelNightlyReviewLocalDataSource::put(const NightlyReviewModel &model)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(u"شناسهٔ مرور شبانه معتبر نیست."_s);
    _box->put(id, Value(model.toMap()));
}

void VorrelNightlyReviewLocalDataSource::throwIfUnreadable() const
{
    std::exception_ptr error;
    _box->forEachInSlice(_unreadable, kUnreadable, [&](const QString &, const KeptNightlyReview &kept) {
        if (!error)
            error = kept.error;
    });
    if (error)
        std::rethrow_exception(error);
}

QList<NightlyReview> VorrelNightlyReviewLocalDataSource::reviewsOfDay(const QString &userId, const DateTime &day) const
{
    // The check covers the whole box: an unreadable record of another user or day also makes this
    // call throw.
    throwIfUnreadable();
    QList<NightlyReview> reviews;
    _box->forEachInSlice(_byUserDay, dayKey(userId, day),
                         [&](const QString &, const KeptNightlyReview &kept) { reviews.append(*kept.review); });
    return reviews;
}

QList<NightlyReview> VorrelNightlyReviewLocalDataSource::reviewsBetween(std::optional<DateTime> from,
                                                                        std::optional<DateTime> to) const
{
    throwIfUnreadable();
    // A missing bound becomes the smallest or largest 64-bit value, so one range walk serves
    // limited and unlimited reads.
    const qint64 low = from ? from->microsecondsSinceEpoch() : std::numeric_limits<qint64>::min();
    const qint64 high = to ? to->microsecondsSinceEpoch() : std::numeric_limits<qint64>::max();
    QList<NightlyReview> reviews;
    _box->forEachInRange(_byTime, low, high,
                         [&](const QString &, const KeptNightlyReview &kept) { reviews.append(*kept.review); });
    // The walk goes from oldest to newest, so the list is turned round to give the newest first.
    std::reverse(reviews.begin(), reviews.end());
    return reviews;
}

WatchHandle VorrelNightlyReviewLocalDataSource::watchReviews(ReviewsListener onData, ErrorListener onError)
{
    // The newest-first list is kept between changes: a change moves only its review, and the
    // listener gets the kept list itself.
    using View = KeptView<KeptNightlyReview, NightlyReview>;
    auto view = std::make_shared<View>(
        [](const KeptNightlyReview &kept) {
            if (kept.error)
                std::rethrow_exception(kept.error);
            return *kept.review;
        },
        View::Keep(), [](const NightlyReview &review) { return review.id; }, &newerFirst);
    auto ended = std::make_shared<bool>(false);
    auto listeners = std::make_shared<std::pair<ReviewsListener, ErrorListener>>(std::move(onData), std::move(onError));
    // Call this only inside a catch block, because std::current_exception() is null elsewhere.
    // `ended` is set before the listener runs, so later changes are ignored.
    const auto fail = [ended, listeners] {
        *ended = true;
        if (listeners->second)
            listeners->second(std::current_exception());
    };
    // The whole list again, from the kept reviews.
    const auto rebuild = [this, view, ended, listeners, fail] {
        if (*ended)
            return;
        try {
            const QList<NightlyReview> reviews = reviewsBetween(std::nullopt, std::nullopt);
            view->resetOrdered(reviews, reviews);
        } catch (...) {
            fail();
            return;
        }
        // This call is outside the try, so an exception from the listener is not reported as an
        // unreadable record.
        listeners->first(view->list());
    };
    auto handle = std::make_shared<WatchHandle>();
    *handle = _box->watchKept([rebuild](const QList<KeptNightlyReview> &) { rebuild(); },
                              [view, ended, listeners, fail, rebuild](const ModelBoxChange<KeptNightlyReview> *change) {
                                  if (*ended)
                                      return;
                                  bool applied = false;
                                  try {
                                      // With a null change, or when apply() returns false, the
                                      // list is built again below.
                                      applied = change && view->apply(*change);
                                  } catch (...) {
                                      fail();
                                      return;
                                  }
                                  if (!applied) {
                                      rebuild();
                                      return;
                                  }
                                  listeners->first(view->list());
                              });
    // A delivery may fail while watchKept() is still running, before its handle is assigned, so
    // the handle is dropped here.
    if (*ended)
        *handle = {};
    return WatchHandle([ended, handle] {
        *ended = true;
        *handle = {};
    });
}

} // namespace vevuvi
