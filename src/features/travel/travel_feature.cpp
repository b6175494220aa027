/*
 * Wires the travel feature into the service locator, from the data source up to the page-facing
 * port. Registration only stores builders; objects are made when something first asks for them,
 * and each builder fetches its own dependencies from the same container at that moment. Data
 * source, repository, validator, planner and use cases are shared singletons, while the machine
 * and its port are built per request. The database, task, calendar, clock and uuid services come
 * from elsewhere and must be registered by the time a travel service is resolved.
 */
#include "features/travel/travel_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/calendar/domain/repositories/calendar_repository.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/domain/usecases/create_task.h"
#include "features/travel/data/datasources/vorrel_travel_local_data_source.h"
#include "features/travel/data/repositories/travel_repository_impl.h"
#include "features/travel/data/vevuvi_travel_planner_adapter.h"
#include "features/travel/domain/toggle_travel_checklist_performer.h"
#include "features/travel/domain/travel_use_cases.h"
#include "features/travel/presentation/travel_bloc.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Works for a use case that can be built from one TravelServices value, which is how all the
// travel use cases below are made. A use case with other needs has to be registered by hand.
template <typename UseCase>
void registerUseCase(ServiceLocator &container)
{
    // The builder runs after this function has returned, so it holds a pointer to the container,
    // which therefore has to outlive its registrations.
    ServiceLocator *c = &container;
    container.registerLazySingleton<UseCase>([c] {
        return std::make_shared<UseCase>(TravelServices{c->get<TravelRepository>(), c->get<TravelValidator>(),
                                                        c->get<TravelPlannerPort>(), c->get<UuidService>(),
                                                        c->get<ClockService>()});
    });
}

} // namespace

void registerTravelFeature(ServiceLocator &container)
{
    // TravelBloc stands for the whole set. If it was registered beforehand by other code, none of
    // the services below are added.
    if (container.isRegistered<TravelBloc>())
        return;
    ServiceLocator *c = &container;
    container.registerLazySingleton<TravelLocalDataSource>(
        [c] { return std::make_shared<VorrelTravelLocalDataSource>(c->get<AppDatabase>()); });
    container.registerLazySingleton<TravelRepository>(
        [c] { return std::make_shared<TravelRepositoryImpl>(c->get<TravelLocalDataSource>()); });
    container.registerLazySingleton<TravelValidator>([] { return std::make_shared<TravelValidator>(); });
    // The link from trips to tasks and calendar. It is built with the first use case that is
    // resolved, even one that only reads, because TravelServices carries all five services.
    container.registerLazySingleton<TravelPlannerPort>([c] {
        return std::make_shared<VevuviTravelPlannerAdapter>(c->get<CreateTask>(), c->get<TaskRepository>(),
                                                            c->get<CalendarRepository>(), c->get<UuidService>(),
                                                            c->get<ClockService>());
    });
    registerUseCase<GetTrips>(container);
    registerUseCase<GetTripDetails>(container);
    registerUseCase<CreateTrip>(container);
    registerUseCase<UpdateTrip>(container);
    registerUseCase<DeleteTrip>(container);
    registerUseCase<AddChecklistItem>(container);
    registerUseCase<UpdateChecklistItem>(container);
    registerUseCase<ToggleChecklistItem>(container);
    registerUseCase<DeleteChecklistItem>(container);
    registerUseCase<AddItineraryItem>(container);
    registerUseCase<UpdateItineraryItem>(container);
    registerUseCase<ToggleItineraryItem>(container);
    registerUseCase<DeleteItineraryItem>(container);
    registerUseCase<AddTravelExpense>(container);
    registerUseCase<UpdateTravelExpense>(container);
    registerUseCase<DeleteTravelExpense>(container);
    registerUseCase<AddTravelReservation>(container);
    registerUseCase<UpdateTravelReservation>(container);
    registerUseCase<DeleteTravelReservation>(container);
    // A factory, so screens that ask separately get machines with separate state and running
    // toggles over the same use cases. The list below is positional and must follow the field
    // order of UseCases. A use case added at the end of that struct but forgotten here still
    // compiles and stays null.
    container.registerFactory<TravelBloc>([c] {
        return std::make_shared<TravelBloc>(TravelBloc::UseCases{
            c->get<GetTrips>(), c->get<GetTripDetails>(), c->get<CreateTrip>(), c->get<UpdateTrip>(),
            c->get<DeleteTrip>(), c->get<AddChecklistItem>(), c->get<UpdateChecklistItem>(),
            c->get<ToggleChecklistItem>(), c->get<DeleteChecklistItem>(), c->get<AddItineraryItem>(),
            c->get<UpdateItineraryItem>(), c->get<ToggleItineraryItem>(), c->get<DeleteItineraryItem>(),
            c->get<AddTravelExpense>(), c->get<UpdateTravelExpense>(), c->get<DeleteTravelExpense>(),
            c->get<AddTravelReservation>(), c->get<UpdateTravelReservation>(), c->get<DeleteTravelReservation>()});
    });
    // Each port resolves a machine of its own, so two pages share state only when they are handed
    // the same port.
    container.registerFactory<TravelBlocPort>(
        [c] { return std::make_shared<TravelBlocPortOver>(c->get<TravelBloc>()); });
    // The widget's packing tick, confirmed first; the performer is built on the first one.
    offerHomeWidgetActionPerformer(container, {u"travel"_s, u"toggle_travel_checklist"_s,
                                               [c]() -> std::shared_ptr<HomeWidgetActionPerformer> {
                                                   // The clock is optional here: without one
                                                   // registered, the performer gets null instead of a
                                                   // failing lookup.
                                                   return std::make_shared<ToggleTravelChecklistPerformer>(
                                                       c->get<TravelRepository>(), c->isRegistered<ClockService>()
                                                                                       ? c->get<ClockService>()
                                                                                       : nullptr);
                                               },
                                               true});
}

} // namespace vevuvi
