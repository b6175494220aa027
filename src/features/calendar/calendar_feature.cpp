/*
 * Wires the calendar into the service container and builds the partner calendar on request. The
 * registrations store factories that look up their dependencies when they run, so building a
 * CalendarBloc pulls in the use cases, which pull in the repository, which pulls in the local data
 * source and the two provider adapters. The database, clock, id and task services are not
 * registered here and have to be in the container before something that needs them is first
 * resolved.
 */
#include "features/calendar/calendar_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/calendar/data/adapters/google_calendar_adapter.h"
#include "features/calendar/data/adapters/outlook_calendar_adapter.h"
#include "features/calendar/data/datasources/calendar_remote_data_source.h"
#include "features/calendar/data/datasources/vorrel_calendar_local_data_source.h"
#include "features/calendar/data/repositories/calendar_repository_impl.h"
#include "features/calendar/domain/usecases/disconnect_external_calendar.h"
#include "features/calendar/domain/usecases/export_task_to_calendar.h"
#include "features/calendar/domain/usecases/get_calendar_events.h"
#include "features/calendar/domain/usecases/import_external_events.h"
#include "features/calendar/domain/usecases/sync_external_calendar.h"
#include "features/calendar/presentation/bloc/calendar_bloc.h"
#include "features/calendar/presentation/partner/calendar_partner_cubit.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <memory>

namespace vevuvi {

namespace {

// A lazy singleton unless the interface is registered already.
template <typename T, typename F>
void registerUnlessPresent(ServiceLocator &c, F factory)
{
    // An earlier registration wins and the factory given here is dropped, so a caller can put in
    // its own implementation before the feature is registered.
    if (!c.isRegistered<T>())
        c.registerLazySingleton<T>(std::move(factory));
}

} // namespace

void registerCalendarFeature(ServiceLocator &container)
{
    // Its pages ask for their span whenever they are shown.
    ScopedMachines::of(container)->add<CalendarBloc>();
    // CalendarBloc is registered last, so finding it means an earlier call got to its end or a
    // caller supplied its own bloc. In both cases none of the services below are added.
    if (container.isRegistered<CalendarBloc>())
        return;
    // The factories copy this pointer and run later, so the container has to outlive them and stay
    // at the same address.
    ServiceLocator *c = &container;

    registerUnlessPresent<CalendarLocalDataSource>(
        *c, [c] { return std::make_shared<VorrelCalendarLocalDataSource>(c->get<AppDatabase>()); });
    registerUnlessPresent<CalendarRemoteDataSource>(
        *c, [] { return std::make_shared<DisabledCalendarRemoteDataSource>(); });
    registerUnlessPresent<GoogleCalendarAdapter>(*c, [] { return std::make_shared<GoogleCalendarAdapter>(); });
    registerUnlessPresent<OutlookCalendarAdapter>(*c, [] { return std::make_shared<OutlookCalendarAdapter>(); });
    registerUnlessPresent<CalendarRepository>(*c, [c] {
        // A further provider needs its adapter registered above and an entry in this list; the
        // repository gets its external calendars from here alone.
        std::vector<std::shared_ptr<ExternalCalendarPort>> ports{c->get<GoogleCalendarAdapter>(),
                                                                 c->get<OutlookCalendarAdapter>()};
        return std::make_shared<CalendarRepositoryImpl>(c->get<CalendarLocalDataSource>(), std::move(ports),
                                                        c->get<ClockService>());
    });
    registerUnlessPresent<GetCalendarEvents>(
        *c, [c] { return std::make_shared<GetCalendarEvents>(c->get<CalendarRepository>()); });
    // TaskRepository comes from outside this function. The bloc takes this use case as a
    // dependency, so building a CalendarBloc needs the task repository too.
    registerUnlessPresent<ExportTaskToCalendar>(*c, [c] {
        return std::make_shared<ExportTaskToCalendar>(c->get<TaskRepository>(), c->get<CalendarRepository>(),
                                                      c->get<UuidService>(), c->get<ClockService>());
    });
    registerUnlessPresent<DisconnectExternalCalendar>(
        *c, [c] { return std::make_shared<DisconnectExternalCalendar>(c->get<CalendarRepository>()); });
    registerUnlessPresent<ImportExternalEvents>(
        *c, [c] { return std::make_shared<ImportExternalEvents>(c->get<CalendarRepository>()); });
    registerUnlessPresent<SyncExternalCalendar>(
        *c, [c] { return std::make_shared<SyncExternalCalendar>(c->get<CalendarRepository>()); });

    // A factory and not a singleton: each request builds a new bloc, while the use cases and the
    // repository behind it are shared. It needs no presence check of its own because of the early
    // return above.
    c->registerFactory<CalendarBloc>([c] {
        return std::make_shared<CalendarBloc>(CalendarBloc::Dependencies{
            .getEvents = c->get<GetCalendarEvents>(),
            .repository = c->get<CalendarRepository>(),
            .exportTask = c->get<ExportTaskToCalendar>(),
            .sync = c->get<SyncExternalCalendar>(),
            .disconnect = c->get<DisconnectExternalCalendar>(),
            .clock = c->get<ClockService>(),
        });
    });
}

std::shared_ptr<CalendarPartnerCubit> makeCalendarPartnerCubit(ServiceLocator &container)
{
    // Checks the same five services that are fetched below, before fetching any, so a container
    // without the partner feature gives null. A new constructor argument taken from the container
    // needs its check here as well.
    if (!container.isRegistered<PartnerRepository>() || !container.isRegistered<PartnerSharedLifeRepository>()
        || !container.isRegistered<PartnerSharingRepository>() || !container.isRegistered<PartnerInvalidationSource>()
        || !container.isRegistered<TimerSource>())
        return nullptr;
    return std::make_shared<CalendarPartnerCubit>(
        container.get<PartnerRepository>(), container.get<PartnerSharedLifeRepository>(),
        container.get<PartnerSharingRepository>(), container.get<PartnerInvalidationSource>(),
        container.get<TimerSource>());
}

} // namespace vevuvi
