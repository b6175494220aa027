/*
 * Builds the chain the nightly review tests run on: repositories on the fixture's database, the
 * use cases on top of them, and one dispatcher that carries their events. The clock stands still
 * at a fixed evening, so tasks made by the helper belong to the day under review unless a test
 * gives them other times. Tests put tasks in through `store`, act through the use cases, and read
 * the outcome from `task`, `reviews` and `submitted`. A derived fixture with its own SetUp has to
 * call this one first, as the services do not exist before it.
 */
#pragma once

// The nightly review's services over a real store and a real task repository.
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/events/nightly_review_submitted_event.h"
#include "features/nightly_review/data/datasources/nightly_review_local_data_source.h"
#include "features/nightly_review/data/repositories/nightly_review_repository_impl.h"
#include "features/nightly_review/domain/usecases/nightly_review_use_cases.h"
#include "features/tasks/data/datasources/task_remote_data_source.h"
#include "features/tasks/data/datasources/vorrel_task_local_data_source.h"
#include "features/tasks/data/repositories/task_repository_impl.h"

#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <chrono>

namespace vevuvi::testing {

inline const DateTime kReviewEvening = DateTime::local(2025, 6, 15, 21, 30);

// A planned task of the evening's day (three hours before it, unless told).
inline TaskFields reviewTaskFields(const QString &id, TaskStatus status = TaskStatus::planned,
                                   std::optional<DateTime> scheduledAt = kReviewEvening.subtract(std::chrono::hours(3)),
                                   std::optional<DateTime> dueAt = std::nullopt)
{
    TaskFields f;
    f.id = id;
    f.title = QStringLiteral("کار ") + id;
    f.status = status;
    f.scheduledAt = scheduledAt;
    f.dueAt = dueAt;
    // Created a day earlier, so the creation time can't be what places a task on the evening's
    // day.
    f.createdAt = f.updatedAt = kReviewEvening.subtract(std::chrono::hours(24)).toUtc();
    return f;
}

class NightlyReviewStoreFixture : public StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // Without this, reading the clock could move it, and exact comparisons with the evening
        // would fail. Time passes only when a test sets it.
        clock->setAutoAdvance(Duration::zero());
        clock->setNow(kReviewEvening.toUtc());
        tasks =
            std::make_shared<TaskRepositoryImpl>(std::make_shared<VorrelTaskLocalDataSource>(database),
                                                 std::make_shared<DisabledTaskRemoteDataSource>(), dispatcher, clock);
        reviews = std::make_shared<NightlyReviewRepositoryImpl>(
            std::make_shared<VorrelNightlyReviewLocalDataSource>(database),
            std::make_shared<DisabledNightlyReviewRemoteDataSource>(), dispatcher);
        evaluator = std::make_shared<DailyReviewEvaluator>();
        // Takes the task repository and the clock made above, and is itself handed to the
        // submission in the next line, so the order of these assignments matters: a pointer passed
        // too early would still be null.
        apply = std::make_shared<ApplyTaskRescueDecision>(tasks, clock);
        submit = std::make_shared<SubmitNightlyReview>(reviews, tasks, evaluator, apply, clock, dispatcher);
        dispatcher->registerHandler<NightlyReviewSubmittedEvent>(
            {this, QStringLiteral("record")}, [this](std::shared_ptr<const NightlyReviewSubmittedEvent> event) {
                submitted.push_back(std::move(event));
            });
    }

    Task store(TaskFields fields) { return testing::waitFor(tasks->createTask(Task(std::move(fields)))); }
    // Empty when the task does not exist, which is how tests check a deletion.
    std::optional<Task> task(const QString &id) { return testing::waitFor(tasks->getTaskById(id)); }

    // Declared before the dispatcher, whose initializer uses it.
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(bus);
    std::shared_ptr<TaskRepositoryImpl> tasks;
    std::shared_ptr<NightlyReviewRepositoryImpl> reviews;
    std::shared_ptr<DailyReviewEvaluator> evaluator;
    std::shared_ptr<ApplyTaskRescueDecision> apply;
    std::shared_ptr<SubmitNightlyReview> submit;
    std::vector<std::shared_ptr<const NightlyReviewSubmittedEvent>> submitted;
};

} // namespace vevuvi::testing
