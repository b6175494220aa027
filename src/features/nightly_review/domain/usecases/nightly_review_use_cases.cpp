/*
 * Carries out the evening review: works out what the day's tasks came to, applies what the user
 * chose for the unfinished ones, stores the review and picks a closing message.
 * SubmitNightlyReview ties most of this together in a fixed order: evaluate the day, look up its
 * stored review, apply new decisions, save, announce. The day is evaluated first, because applying
 * decisions can move or delete the very tasks being counted. The coroutines copy the shared
 * pointers they need into locals, since a coroutine member function does not keep its object
 * alive.
 */
#include "features/nightly_review/domain/usecases/nightly_review_use_cases.h"

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "core/events/event_dispatcher.h"
#include "core/events/nightly_review_submitted_event.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/nightly_review/domain/nightly_review_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// An empty function means the submission cannot be stopped. Throwing ends the calling coroutine at
// its checkpoint.
void stopIf(const SubmitNightlyReview::Stopped &stopped)
{
    if (stopped && stopped())
        throw StateError(u"The nightly review submission was stopped."_s);
}

} // namespace

// Counts the tasks of one local calendar day. The day runs from its midnight up to, but not
// including, the next, so a task at 00:00 tomorrow belongs to tomorrow.
DailyReviewEvaluation DailyReviewEvaluator::evaluate(const DateTime &date, const QList<Task> &tasks) const
{
    const DateTime local = date.toLocal();
    const DateTime start = DateTime::local(local.year(), local.month(), local.day());
    const DateTime end = DateTime::local(local.year(), local.month(), local.day() + 1);
    DailyReviewEvaluation evaluation;
    int planned = 0;
    int completed = 0;
    for (const Task &task : tasks) {
        // The scheduled time wins over the due time: a task due today but scheduled for tomorrow
        // is not counted today. With neither, the task belongs to no day.
        const std::optional<DateTime> &at = task.scheduledAt() ? task.scheduledAt() : task.dueAt();
        if (!at || at->isBefore(start) || !at->isBefore(end) || task.status() == TaskStatus::archived)
            continue;
        ++planned;
        if (task.status() == TaskStatus::completed)
            ++completed;
        else
            evaluation.unfinished.append(task);
    }
    // Three completed of four planned give 0.75; a day with nothing planned gives 0 instead of
    // dividing by zero.
    evaluation.completionRate = planned == 0 ? 0.0 : double(completed) / planned;
    return evaluation;
}

GetUnfinishedTasks::GetUnfinishedTasks(std::shared_ptr<TaskRepository> tasks,
                                       std::shared_ptr<DailyReviewEvaluator> evaluator)
    : _tasks(std::move(tasks)), _evaluator(std::move(evaluator))
{
}

QCoro::Task<QList<Task>> GetUnfinishedTasks::operator()(DateTime date) const
{
    const std::shared_ptr<TaskRepository> tasks = _tasks;
    const std::shared_ptr<DailyReviewEvaluator> evaluator = _evaluator;
    QCoro::Task<QList<Task>> reading = tasks->getTasks();
    const QList<Task> all = co_await std::move(reading);
    co_return evaluator->evaluate(date, all).unfinished;
}

ApplyTaskRescueDecision::ApplyTaskRescueDecision(std::shared_ptr<TaskRepository> tasks,
                                                 std::shared_ptr<ClockService> clock)
    : _tasks(std::move(tasks)), _clock(std::move(clock))
{
}

qint64 ApplyTaskRescueDecision::reducedSeconds(qint64 seconds)
{
    // Estimates over five minutes shrink to 60 percent but not below 300 seconds: 1800 gives 1080,
    // while 400 would give 240 and is raised to 300.
    if (seconds > 300)
        return std::clamp(qint64(std::round(double(seconds) * 0.6)), qint64(300), seconds);
    // From 61 to 300 seconds a flat minute comes off, so 200 gives 140.
    if (seconds > 60)
        return seconds - 60;
    return 60;
}

QCoro::Task<void> ApplyTaskRescueDecision::operator()(DeferredTaskDecision decision) const
{
    const std::shared_ptr<TaskRepository> tasks = _tasks;
    const std::shared_ptr<ClockService> clock = _clock;
    QCoro::Task<std::optional<Task>> reading = tasks->getTaskById(decision.taskId());
    const std::optional<Task> task = co_await std::move(reading);
    // Checked ahead of the switch, so even keep, which changes nothing, fails for a task that is
    // not found.
    if (!task)
        throw NotFoundException(u"کار پیدا نشد."_s);
    const DateTime now = clock->utcNow();
    switch (decision.action()) {
    case DeferredTaskAction::keep:
        co_return;
    case DeferredTaskAction::reschedule: {
        // The decision's constructor guarantees targetDate here. Both dates move together, so that
        // the task leaves its old day whichever of them is read, and deferCount records one more
        // postponement.
        const Task moved = task->copyWith(TaskPatch{.scheduledAt = *decision.targetDate(),
                                                    .dueAt = *decision.targetDate(),
                                                    .updatedAt = now,
                                                    .deferCount = task->deferCount() + 1,
                                                    .revision = task->revision() + 1});
        QCoro::Task<Task> update = tasks->updateTask(moved);
        co_await std::move(update);
        co_return;
    }
    case DeferredTaskAction::reduceScope: {
        // Without an estimate there is nothing to shorten; the throw comes before any write.
        if (!task->estimatedDuration())
            throw ValidationException(
                u"برای سبک‌کردن این کار، ابتدا مدت تخمینی مشخص کن."_s);
        const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(*task->estimatedDuration()).count();
        const Task lighter =
            task->copyWith(TaskPatch{.estimatedDuration = Duration(std::chrono::seconds(reducedSeconds(seconds))),
                                     .updatedAt = now,
                                     .revision = task->revision() + 1});
        QCoro::Task<Task> update = tasks->updateTask(lighter);
        co_await std::move(update);
        co_return;
    }
    case DeferredTaskAction::useMinimumVersion: {
        // The first version marked minimum is used. Switching to it also puts the task back to
        // planned.
        const auto minimum = std::find_if(task->versions().cbegin(), task->versions().cend(),
                                          [](const TaskVersion &version) { return version.isMinimum; });
        if (minimum == task->versions().cend())
            throw ValidationException(u"نسخهٔ حداقلی برای این کار تعریف نشده است."_s);
        const Task smaller = task->copyWith(TaskPatch{.status = TaskStatus::planned,
                                                      .updatedAt = now,
                                                      .activeVersionId = minimum->id,
                                                      .revision = task->revision() + 1});
        QCoro::Task<Task> update = tasks->updateTask(smaller);
        co_await std::move(update);
        co_return;
    }
    case DeferredTaskAction::delete_: {
        QCoro::Task<void> removal = tasks->deleteTask(task->id());
        co_await std::move(removal);
        co_return;
    }
    }
}

CoachingMessage CoachingMessageGenerator::generate(const NightlyReview &review) const
{
    // The first match wins, so strong anxiety outranks a good result: anxiety 9 with a rate of 0.9
    // still gets this text, and low focus is looked at only when the rate is below 0.8.
    if (review.anxietyScore >= 8)
        return {
            u"لازم نیست همه‌چیز را همین امشب حل کنی. فقط یک تصمیم کوچک برای فردا کافی است."_s};
    if (review.completionRate >= 0.8)
        return {u"بخش زیادی از برنامه انجام شد. فردا همین ریتم را با ظرفیت واقعی خودت ادامه بده."_s};
    if (review.focusScore <= 3)
        return {
            u"یک کار کوتاه و روشن برای شروع انتخاب کن؛ شروع آسان اغلب تمرکز را برمی‌گرداند."_s};
    return {u"آنچه انجام نشد اطلاعاتی دربارهٔ ظرفیت امروز است، نه حکمی دربارهٔ ارزش تو."_s};
}

GenerateCoachingMessage::GenerateCoachingMessage(std::shared_ptr<CoachingMessageGenerator> generator)
    : _generator(std::move(generator))
{
}

// uuids may be null and then falls back to the shared default service; the other pointers are
// stored as given.
SubmitNightlyReview::SubmitNightlyReview(std::shared_ptr<NightlyReviewRepository> reviews,
                                         std::shared_ptr<TaskRepository> tasks,
                                         std::shared_ptr<DailyReviewEvaluator> evaluator,
                                         std::shared_ptr<ApplyTaskRescueDecision> applyDecision,
                                         std::shared_ptr<ClockService> clock,
                                         std::shared_ptr<EventDispatcher> dispatcher,
                                         std::shared_ptr<UuidService> uuids)
    : _reviews(std::move(reviews)),
      _tasks(std::move(tasks)),
      _evaluator(std::move(evaluator)),
      _applyDecision(std::move(applyDecision)),
      _clock(std::move(clock)),
      _dispatcher(std::move(dispatcher)),
      _uuids(uuids ? std::move(uuids) : DefaultUuidService::shared())
{
}

QCoro::Task<NightlyReview> SubmitNightlyReview::operator()(SubmitNightlyReviewInput input, Stopped stopped) const
{
    // Held for the whole submission: the use case may be dropped while it runs.
    const auto reviews = _reviews;
    const auto tasks = _tasks;
    const auto evaluator = _evaluator;
    const auto applyDecision = _applyDecision;
    const auto dispatcher = _dispatcher;
    const auto uuids = _uuids;
    // One instant for the whole submission, so updatedAt, submittedAt and the event agree however
    // long the steps take.
    const DateTime now = _clock->utcNow();

    QCoro::Task<QList<Task>> reading = tasks->getTasks();
    const QList<Task> all = co_await std::move(reading);
    // The stop request is looked at after each awaited step up to the save, but not afterwards: a
    // stored review is still announced.
    stopIf(stopped);
    const DailyReviewEvaluation evaluation = evaluator->evaluate(input.reviewDate, all);

    QCoro::Task<std::optional<NightlyReview>> lookup = reviews->getForDate(input.reviewDate, input.userId);
    const std::optional<NightlyReview> stored = co_await std::move(lookup);
    stopIf(stopped);

    // A decision the day's stored review already holds was applied when it was stored.
    for (const DeferredTaskDecision &decision : input.decisions) {
        if (stored) {
            // Skipping matters on resubmission: applying the same reschedule twice would raise
            // deferCount again, and a second reduceScope would cut 1800 seconds to 1080 and then
            // to 648.
            const bool applied =
                std::any_of(stored->decisions.cbegin(), stored->decisions.cend(),
                            [&](const DeferredTaskDecision &earlier) { return earlier.sameChoice(decision); });
            if (applied)
                continue;
        }
        QCoro::Task<void> applying = (*applyDecision)(decision);
        co_await std::move(applying);
        stopIf(stopped);
    }

    NightlyReview review;
    // Reusing the stored id makes the save a replacement; a fresh id for a day that already has a
    // review would be refused as a conflict.
    review.id = stored ? stored->id : uuids->generateSortable();
    review.userId = input.userId;
    review.reviewDate = input.reviewDate;
    review.moodScore = input.moodScore.value();
    review.focusScore = input.focusScore.value();
    review.anxietyScore = input.anxietyScore.value();
    review.notes = input.notes.trimmed();
    review.completionRate = evaluation.completionRate;
    for (const Task &task : evaluation.unfinished)
        review.unfinishedTaskIds.append(task.id());
    // The full input list is stored, skipped decisions included, as the next submission compares
    // against it.
    review.decisions = input.decisions;
    review.createdAt = stored ? stored->createdAt : now;
    review.updatedAt = now;
    review.submittedAt = now;
    review.revision = stored ? stored->revision + 1 : 1;
    review.validate();

    QCoro::Task<NightlyReview> saving = reviews->save(review);
    const NightlyReview saved = co_await std::move(saving);
    // Comes on top of the event that the repository's save dispatches: this one carries the
    // submitted scores and the count of unfinished tasks.
    QCoro::Task<EventDispatchResult> announcing =
        dispatcher->dispatch(std::make_shared<const NightlyReviewSubmittedEvent>(NightlyReviewSubmittedEvent::Fields{
            .reviewId = saved.id,
            .userId = saved.userId,
            .reviewDate = saved.reviewDate,
            .moodScore = saved.moodScore,
            .focusScore = saved.focusScore,
            .anxietyScore = saved.anxietyScore,
            .unfinishedTaskCount = int(saved.unfinishedTaskIds.size()),
            .submittedAt = now,
        }));
    co_await std::move(announcing);
    co_return saved;
}

} // namespace vevuvi
