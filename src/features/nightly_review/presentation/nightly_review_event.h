/*
 * Defines the inputs of the review bloc as plain data, joined in one variant whose held
 * alternative selects the handler. The submit and history requests are empty because their
 * handlers take what they need from the bloc's state and dependencies.
 */
#pragma once

#include "core/datetime/date_time.h"
#include "features/nightly_review/domain/entities/nightly_review.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

struct NightlyReviewStarted {
    QString userId;
    // Now when absent.
    std::optional<DateTime> date;
};
// An absent score leaves the state's value as it is.
struct NightlyReviewScoresChanged {
    std::optional<int> mood;
    std::optional<int> focus;
    std::optional<int> anxiety;
};
struct NightlyReviewNotesChanged {
    QString notes;
};
struct NightlyReviewDecisionChanged {
    // Replaces an earlier decision with the same task id.
    DeferredTaskDecision decision;
};
struct NightlyReviewSubmitRequested {};
struct NightlyReviewHistoryRequested {};

using NightlyReviewEvent =
    std::variant<NightlyReviewStarted, NightlyReviewScoresChanged, NightlyReviewNotesChanged,
                 NightlyReviewDecisionChanged, NightlyReviewSubmitRequested, NightlyReviewHistoryRequested>;

} // namespace vevuvi
