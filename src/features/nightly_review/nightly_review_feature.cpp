/*
 * Wires the nightly review into the service container. One call adds the hook that reloads a
 * running review after a sync, then registers storage, use cases and finally the bloc. The
 * registered lambdas look up their dependencies when they run, not when they are registered, so
 * the database, task repository, clock and event dispatcher must be resolvable by the time a
 * review service is requested.
 */
#include "features/nightly_review/nightly_review_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_dispatcher.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/nightly_review/data/datasources/nightly_review_local_data_source.h"
#include "features/nightly_review/data/repositories/nightly_review_repository_impl.h"
#include "features/nightly_review/domain/usecases/nightly_review_use_cases.h"
#include "features/nightly_review/presentation/nightly_review_bloc.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <memory>

namespace vevuvi {

void registerNightlyReviewFeature(ServiceLocator &container)
{
    // Started by the review screen for its user; a sync pass loads the same user's day again.
    ScopedMachines::of(container)->add<NightlyReviewBloc>({
        .synced =
            [](NightlyReviewBloc &bloc, const QString &userId) {
                const NightlyReviewState &state = bloc.state();
                // An empty id never matches, which leaves out a bloc whose review has not been
                // loaded yet, since its state holds an empty id too. Passing the state's own date
                // reloads the day on screen rather than today, and unsent edits for that day
                // survive the reload.
                if (state.userId == userId && !userId.isEmpty())
                    bloc.add(NightlyReviewStarted{userId, state.date});
            },
    });
    // The bloc is registered last and stands for the whole set, so a repeated call leaves the
    // registrations below untouched.
    if (container.isRegistered<NightlyReviewBloc>())
        return;
    // The lambdas below keep this address, so the container must stay in place for as long as they
    // can run.
    ServiceLocator *c = &container;
    c->registerLazySingleton<NightlyReviewLocalDataSource>(
        [c] { return std::make_shared<VorrelNightlyReviewLocalDataSource>(c->get<AppDatabase>()); });
    c->registerLazySingleton<NightlyReviewRemoteDataSource>(
        [] { return std::make_shared<DisabledNightlyReviewRemoteDataSource>(); });
    c->registerLazySingleton<NightlyReviewRepository>([c] {
        return std::make_shared<NightlyReviewRepositoryImpl>(
            c->get<NightlyReviewLocalDataSource>(), c->get<NightlyReviewRemoteDataSource>(), c->get<EventDispatcher>());
    });
    c->registerLazySingleton<DailyReviewEvaluator>([] { return std::make_shared<DailyReviewEvaluator>(); });
    c->registerLazySingleton<BacklogRescuePolicy>([] { return std::make_shared<BacklogRescuePolicy>(); });
    c->registerLazySingleton<CoachingMessageGenerator>([] { return std::make_shared<CoachingMessageGenerator>(); });
    c->registerLazySingleton<GetUnfinishedTasks>(
        [c] { return std::make_shared<GetUnfinishedTasks>(c->get<TaskRepository>(), c->get<DailyReviewEvaluator>()); });
    c->registerLazySingleton<ApplyTaskRescueDecision>(
        [c] { return std::make_shared<ApplyTaskRescueDecision>(c->get<TaskRepository>(), c->get<ClockService>()); });
    c->registerLazySingleton<GenerateCoachingMessage>(
        [c] { return std::make_shared<GenerateCoachingMessage>(c->get<CoachingMessageGenerator>()); });
    // The id service is optional: without one the use case receives null, the same value as its
    // constructor's default.
    c->registerLazySingleton<SubmitNightlyReview>([c] {
        return std::make_shared<SubmitNightlyReview>(c->get<NightlyReviewRepository>(), c->get<TaskRepository>(),
                                                     c->get<DailyReviewEvaluator>(), c->get<ApplyTaskRescueDecision>(),
                                                     c->get<ClockService>(), c->get<EventDispatcher>(),
                                                     c->isRegistered<UuidService>() ? c->get<UuidService>() : nullptr);
    });
    // Each run of this lambda builds a new bloc with its own state around the use cases registered
    // above.
    c->registerFactory<NightlyReviewBloc>([c] {
        return std::make_shared<NightlyReviewBloc>(NightlyReviewBloc::Dependencies{
            .getUnfinishedTasks = c->get<GetUnfinishedTasks>(),
            .submitNightlyReview = c->get<SubmitNightlyReview>(),
            .generateCoachingMessage = c->get<GenerateCoachingMessage>(),
            .repository = c->get<NightlyReviewRepository>(),
            .clock = c->get<ClockService>(),
        });
    });
}

} // namespace vevuvi
