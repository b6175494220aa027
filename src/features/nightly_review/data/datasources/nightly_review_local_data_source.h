#pragma once

#include "core/shared/watch_handle.h"
#include "features/nightly_review/data/models/nightly_review_model.h"

#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppDatabase;
template <typename Model>
class ModelBox;

// One stored record with its review, read once when it was stored; `error` holds why a record
// is unreadable.
struct KeptNightlyReview {
    NightlyReviewModel model;
    std::optional<NightlyReview> review;
    std::exception_ptr error;
};

// The box "vevuvi_nightly_reviews" of the active data scope, kept decoded by id, by user and
// day, and by review time. Values that are not maps are left out. Every read below throws the
// error of an unreadable record while one is stored.
class NightlyReviewLocalDataSource {
public:
    using ModelsListener = std::function<void(const QList<NightlyReviewModel> &)>;
    using ReviewsListener = std::function<void(const QList<NightlyReview> &)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    virtual ~NightlyReviewLocalDataSource() = default;

    // Every record map in key order.
    virtual QList<NightlyReviewModel> getAll() const = 0;
    // Refuses a record without id with a ValidationException.
    virtual void put(const NightlyReviewModel &model) = 0;

    // The user's reviews of the local calendar day of `day`, in id order.
    virtual QList<NightlyReview> reviewsOfDay(const QString &userId, const DateTime &day) const = 0;
    // The reviews whose time lies in [from, to), newest first; an absent bound does not limit.
    virtual QList<NightlyReview> reviewsBetween(std::optional<DateTime> from, std::optional<DateTime> to) const = 0;
    // reviewsBetween() of everything at once and after each change of the box; an unreadable
    // record ends the watch with its error. The list is kept between changes and each change
    // moves only its review, so a delivery costs the change; a listener that keeps the list
    // holds a shared copy.
    [[nodiscard]] virtual WatchHandle watchReviews(ReviewsListener onData, ErrorListener onError) = 0;
};

class VorrelNightlyReviewLocalDataSource final : public NightlyReviewLocalDataSource {
public:
    explicit VorrelNightlyReviewLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelNightlyReviewLocalDataSource() override;

    QList<NightlyReviewModel> getAll() const override;
    void put(const NightlyReviewModel &model) override;
    QList<NightlyReview> reviewsOfDay(const QString &userId, const DateTime &day) const override;
    QList<NightlyReview> reviewsBetween(std::optional<DateTime> from, std::optional<DateTime> to) const override;
    WatchHandle watchReviews(ReviewsListener onData, ErrorListener onError) override;

private:
    void throwIfUnreadable() const;

    std::unique_ptr<ModelBox<KeptNightlyReview>> _box;
    int _byUserDay = 0;
    int _unreadable = 0;
    int _byTime = 0;
};

// The reviews reach a server only through sync.
class NightlyReviewRemoteDataSource {
public:
    virtual ~NightlyReviewRemoteDataSource() = default;
};

class DisabledNightlyReviewRemoteDataSource final : public NightlyReviewRemoteDataSource {};

} // namespace vevuvi
