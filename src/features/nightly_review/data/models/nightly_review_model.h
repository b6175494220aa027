#pragma once

#include "core/shared/value.h"
#include "features/nightly_review/domain/entities/nightly_review.h"

namespace vevuvi {

// The stored form of one nightly review in the box "vevuvi_nightly_reviews".
class NightlyReviewModel {
public:
    NightlyReviewModel() = default;
    // Keeps a copy with every key in its text form; nothing is checked here.
    static NightlyReviewModel fromMap(const ValueMap &map);
    static NightlyReviewModel fromEntity(const NightlyReview &review);

    const ValueMap &map() const noexcept { return _map; }
    ValueMap toMap() const { return _map; }
    // The text form of the stored id; empty when absent.
    QString id() const;
    // Reads every field leniently, then throws as the review's construction does.
    NightlyReview toEntity() const;

private:
    ValueMap _map;
};

struct NightlyReviewMapper {
    static NightlyReview toEntity(const NightlyReviewModel &model) { return model.toEntity(); }
    static NightlyReviewModel toModel(const NightlyReview &review) { return NightlyReviewModel::fromEntity(review); }
};

} // namespace vevuvi
