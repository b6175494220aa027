/*
 * Registers the notes feature with the service locator, from data sources through repository and
 * use cases to the bloc. Each lambda fetches its dependencies from the same container when it
 * runs, so the layers are joined by the registered types alone.
 */
#include "features/notes/notes_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/notes/data/datasources/vorrel_note_local_data_source.h"
#include "features/notes/data/repositories/note_repository_impl.h"
#include "features/notes/domain/usecases/note_use_cases.h"
#include "features/notes/presentation/bloc/note_bloc.h"

#include <memory>

namespace vevuvi {

void registerNotesFeature(ServiceLocator &container)
{
    // Comes before the guard below, so it runs on every call, even when the services are
    // registered already. The synced hook sends NoteStarted to the bloc and ignores its string
    // argument.
    ScopedMachines::of(container)->add<NoteBloc>({
        .synced = [](NoteBloc &bloc, const QString &) { bloc.add(NoteStarted{}); },
    });
    // NoteBloc is registered last, so finding it means an earlier call got through the
    // registrations below.
    if (container.isRegistered<NoteBloc>())
        return;
    // The lambdas copy this pointer, so the container must outlive them.
    ServiceLocator *c = &container;
    c->registerLazySingleton<NoteLocalDataSource>(
        [c] { return std::make_shared<VorrelNoteLocalDataSource>(c->get<AppDatabase>()); });
    // NoteRepositoryImpl takes a remote source as well, and this class fills that place.
    c->registerLazySingleton<NoteRemoteDataSource>([] { return std::make_shared<DisabledNoteRemoteDataSource>(); });
    c->registerLazySingleton<NoteRepository>([c] {
        return std::make_shared<NoteRepositoryImpl>(c->get<NoteLocalDataSource>(), c->get<NoteRemoteDataSource>());
    });
    c->registerLazySingleton<GetNotes>([c] { return std::make_shared<GetNotes>(c->get<NoteRepository>()); });
    c->registerLazySingleton<SearchNotes>([c] { return std::make_shared<SearchNotes>(c->get<NoteRepository>()); });
    c->registerLazySingleton<CreateNote>([c] {
        return std::make_shared<CreateNote>(c->get<NoteRepository>(), c->get<UuidService>(), c->get<ClockService>());
    });
    c->registerLazySingleton<UpdateNote>(
        [c] { return std::make_shared<UpdateNote>(c->get<NoteRepository>(), c->get<ClockService>()); });
    c->registerLazySingleton<DeleteNote>([c] { return std::make_shared<DeleteNote>(c->get<NoteRepository>()); });
    c->registerLazySingleton<RestoreNote>([c] { return std::make_shared<RestoreNote>(c->get<NoteRepository>()); });
    // A fresh machine on every request: the account's shell asks for one each time it is built.
    c->registerFactory<NoteBloc>([c] {
        // The bloc is new each time, but its use cases come from the singleton registrations
        // above, so separate blocs work on the same repository.
        return std::make_shared<NoteBloc>(NoteBloc::UseCases{c->get<GetNotes>(), c->get<SearchNotes>(),
                                                             c->get<CreateNote>(), c->get<UpdateNote>(),
                                                             c->get<DeleteNote>(), c->get<RestoreNote>()});
    });
}

} // namespace vevuvi
