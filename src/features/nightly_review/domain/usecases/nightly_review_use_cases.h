#pragma once

#include "features/nightly_review/domain/entities/nightly_review.h"
#include "features/tasks/domain/entities/task.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <memory>

namespace vevuvi {

class ClockService;
class EventDispatcher;
class NightlyReviewRepository;
class TaskRepository;
class UuidService;

// The day's unfinished tasks, in the repository's order, and the completed share of its tasks.
struct DailyReviewEvaluation {
    QList<Task> unfinished;
    double completionRate = 0;
};

// A task belongs to the local calendar day of its scheduled time, or of its due time when it
// has none; archived tasks never count.
class DailyReviewEvaluator {
public:
    DailyReviewEvaluation evaluate(const DateTime &date, const QList<Task> &tasks) const;
};

// Has no operation of its own.
class BacklogRescuePolicy {};

class GetUnfinishedTasks {
public:
    GetUnfinishedTasks(std::shared_ptr<TaskRepository> tasks, std::shared_ptr<DailyReviewEvaluator> evaluator);
    QCoro::Task<QList<Task>> operator()(DateTime date) const;

private:
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<DailyReviewEvaluator> _evaluator;
};

// Applies one decision to its task through the task repository.
class ApplyTaskRescueDecision {
public:
    ApplyTaskRescueDecision(std::shared_ptr<TaskRepository> tasks, std::shared_ptr<ClockService> clock);
    QCoro::Task<void> operator()(DeferredTaskDecision decision) const;

    // The shortened estimate of "سبک‌کردن", in whole seconds.
    static qint64 reducedSeconds(qint64 seconds);

private:
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<ClockService> _clock;
};

class CoachingMessageGenerator {
public:
    CoachingMessage generate(const NightlyReview &review) const;
};

class GenerateCoachingMessage {
public:
    explicit GenerateCoachingMessage(std::shared_ptr<CoachingMessageGenerator> generator);
    CoachingMessage operator()(const NightlyReview &review) const { return _generator->generate(review); }

private:
    std::shared_ptr<CoachingMessageGenerator> _generator;
};

struct SubmitNightlyReviewInput {
    QString userId;
    DateTime reviewDate;
    MoodScore moodScore;
    FocusScore focusScore;
    AnxietyScore anxietyScore;
    QString notes;
    QList<DeferredTaskDecision> decisions;
};

// Records the day's review: evaluates the day, applies the decisions that the day's stored
// review does not already hold, stores the review (same id, next revision) and announces it.
class SubmitNightlyReview {
public:
    // True when the caller has gone away: the submission stops before its next write.
    using Stopped = std::function<bool()>;

    SubmitNightlyReview(std::shared_ptr<NightlyReviewRepository> reviews, std::shared_ptr<TaskRepository> tasks,
                        std::shared_ptr<DailyReviewEvaluator> evaluator,
                        std::shared_ptr<ApplyTaskRescueDecision> applyDecision, std::shared_ptr<ClockService> clock,
                        std::shared_ptr<EventDispatcher> dispatcher, std::shared_ptr<UuidService> uuids = nullptr);

    // Throws StateError when `stopped` holds after an await.
    QCoro::Task<NightlyReview> operator()(SubmitNightlyReviewInput input, Stopped stopped = {}) const;

private:
    std::shared_ptr<NightlyReviewRepository> _reviews;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<DailyReviewEvaluator> _evaluator;
    std::shared_ptr<ApplyTaskRescueDecision> _applyDecision;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<EventDispatcher> _dispatcher;
    std::shared_ptr<UuidService> _uuids;
};

} // namespace vevuvi
