#pragma once

#include "core/datetime/date_time.h"
#include "core/errors/failure.h"
#include "features/nightly_review/domain/entities/nightly_review.h"
#include "features/tasks/domain/entities/task.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace vevuvi {

enum class NightlyReviewStatus { initial, loading, ready, submitting, success, failure };

struct NightlyReviewState {
    NightlyReviewStatus status = NightlyReviewStatus::initial;
    QString userId;
    // The reviewed day, with the time at which it was loaded.
    std::optional<DateTime> date;
    int mood = 5;
    int focus = 5;
    int anxiety = 5;
    QString notes;
    QList<Task> unfinished;
    // One decision per task id, in the order the tasks were first decided.
    QList<std::pair<QString, DeferredTaskDecision>> decisions;
    // Newest first.
    QList<NightlyReview> history;
    std::optional<NightlyReview> saved;
    std::optional<CoachingMessage> coachingMessage;
    std::optional<Failure> failure;
    // The scores, note or decisions changed since the day was loaded or submitted.
    bool edited = false;

    // The decision for the task, if any.
    const DeferredTaskDecision *decisionFor(const QString &taskId) const
    {
        for (const auto &[id, decision] : decisions) {
            if (id == taskId)
                return &decision;
        }
        return nullptr;
    }
};

} // namespace vevuvi
