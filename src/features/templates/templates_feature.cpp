/*
 * Wires the templates feature into the service locator, from the data sources through the
 * repository and the use cases up to the bloc. All but the bloc are lazy singletons, so the use
 * cases work on one shared repository. The database, clock, uuid, task, note and habit services
 * are not registered here and must be available once something that needs them is resolved.
 */
#include "features/templates/templates_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/habit_tracker/domain/usecases/create_habit.h"
#include "features/notes/domain/repositories/note_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/templates/data/datasources/template_local_data_source.h"
#include "features/templates/data/repositories/template_repository_impl.h"
#include "features/templates/domain/usecases/apply_template.h"
#include "features/templates/domain/usecases/template_use_cases.h"
#include "features/templates/presentation/template_bloc.h"

#include <memory>

namespace vevuvi {

void registerTemplatesFeature(ServiceLocator &container)
{
    // Runs on each call, ahead of the check below. The callback adds TemplateStarted, which makes
    // the bloc load its list again.
    ScopedMachines::of(container)->add<TemplateBloc>({
        .synced = [](TemplateBloc &bloc, const QString &) { bloc.add(TemplateStarted{}); },
    });
    // The bloc is the last registration below, so finding it means the ones before it were made
    // too.
    if (container.isRegistered<TemplateBloc>())
        return;
    // The lambdas copy this pointer and run later, when a service is first asked for, so the
    // container must still exist then. Capturing the pointer by value keeps them independent of
    // this function's locals.
    ServiceLocator *c = &container;
    c->registerLazySingleton<TemplateLocalDataSource>(
        [c] { return std::make_shared<VorrelTemplateLocalDataSource>(c->get<AppDatabase>()); });
    c->registerLazySingleton<TemplateRemoteDataSource>(
        [] { return std::make_shared<DisabledTemplateRemoteDataSource>(); });
    c->registerLazySingleton<TemplateRepository>([c] {
        return std::make_shared<TemplateRepositoryImpl>(c->get<TemplateLocalDataSource>(),
                                                        c->get<TemplateRemoteDataSource>());
    });
    c->registerLazySingleton<GetTemplates>(
        [c] { return std::make_shared<GetTemplates>(c->get<TemplateRepository>()); });
    c->registerLazySingleton<CreateTemplate>([c] {
        return std::make_shared<CreateTemplate>(c->get<TemplateRepository>(), c->get<UuidService>(),
                                                c->get<ClockService>());
    });
    c->registerLazySingleton<DeleteTemplate>(
        [c] { return std::make_shared<DeleteTemplate>(c->get<TemplateRepository>()); });
    c->registerLazySingleton<ApplyTemplate>([c] {
        return std::make_shared<ApplyTemplate>(c->get<TemplateRepository>(), c->get<TaskRepository>(),
                                               c->get<NoteRepository>(), c->get<CreateHabit>(), c->get<UuidService>(),
                                               c->get<ClockService>());
    });
    // Each run of this lambda makes a new bloc with its own state, on top of the same shared use
    // cases.
    c->registerFactory<TemplateBloc>([c] {
        return std::make_shared<TemplateBloc>(c->get<GetTemplates>(), c->get<CreateTemplate>(),
                                              c->get<DeleteTemplate>(), c->get<ApplyTemplate>());
    });
}

} // namespace vevuvi
