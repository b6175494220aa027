/*
 * Wires the education feature into the service container and into the account's life cycle.
 * Registration stores factories that run later and look up what they need in the container, so the
 * repository, the reminder coordinator and the use cases are shared, while a new bloc is built per
 * request. The account hooks use the same coordinator to plan or suspend study reminders. A marker
 * registered first keeps a second call from adding anything.
 */
#include "features/education/education_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "core/notifications/notification_scheduler.h"
#include "core/notifications/notification_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/preferences_port.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/education/data/datasources/vorrel_education_local_data_source.h"
#include "features/education/data/repositories/education_repository_impl.h"
#include "features/education/domain/education_reminder_reconciliation.h"
#include "features/education/domain/local_education_reminder_coordinator.h"
#include "features/education/domain/usecases/education_agenda_use_cases.h"
#include "features/education/domain/usecases/education_course_use_cases.h"
#include "features/education/domain/usecases/education_session_use_cases.h"
#include "features/education/domain/usecases/get_education_setup.h"
#include "features/education/presentation/education_bloc.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
// Carries no data: only its presence in the container matters.
struct EducationFeatureRegistered {};
} // namespace

void registerEducationFeature(ServiceLocator &container)
{
    // Without this check a second call would also add the account hooks again, not just repeat the
    // registrations.
    if (container.isRegistered<EducationFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<EducationFeatureRegistered>());
    // The factories and hooks keep this pointer and run after this function has returned, so the
    // container must outlive them.
    ServiceLocator *c = &container;
    container.registerLazySingleton<VorrelEducationLocalDataSource>(
        [c] { return std::make_shared<VorrelEducationLocalDataSource>(c->get<AppDatabase>()); });
    container.registerLazySingleton<EducationRepository>([c] {
        // The data source is required and fetched with get; the event bus is optional and fetched
        // with tryGet.
        return std::make_shared<EducationRepositoryImpl>(c->get<VorrelEducationLocalDataSource>(),
                                                         c->tryGet<EventBus>());
    });
    container.registerLazySingleton<EducationReminderCoordinator>([c] {
        // All four are passed on as tryGet gives them, with no fallback here, unlike the clock in
        // `services` below.
        return std::make_shared<LocalEducationReminderCoordinator>(
            c->tryGet<NotificationScheduler>(), c->tryGet<NotificationService>(), c->tryGet<ClockService>(),
            c->tryGet<PreferencesPort>());
    });
    container.registerLazySingleton<GetEducationSetup>([c] {
        return std::make_shared<GetEducationSetup>(c->get<EducationRepository>(),
                                                   c->get<EducationReminderCoordinator>());
    });
    // The study reminders are an account's: planned for it, suspended for the guest.
    const auto reconcile = [c] {
        // Both are looked up when a hook runs, not while it is being added, so adding the hooks
        // builds neither.
        return reconcileEducationReminders(c->get<EducationRepository>(), c->get<EducationReminderCoordinator>());
    };
    const auto suspend = [c] { return c->get<EducationReminderCoordinator>()->suspendAll(); };
    // The hooks that receive a plain user id ignore its value, since the repository works out
    // whose setup to load. Only shellStarted has to choose: with an id it reconciles, with none it
    // suspends.
    AccountHooks::of(container)->add({
        .featureId = u"education"_s,
        .activate = [reconcile](QString) { return reconcile(); },
        .deactivate = suspend,
        .shellStarted = [reconcile,
                         suspend](std::optional<QString> userId) { return userId ? reconcile() : suspend(); },
        .resumed = [reconcile](QString) { return reconcile(); },
        .dayChanged = [reconcile](QString) { return reconcile(); },
    });
    // Runs inside each use case's factory, so a clock or id service registered after this function
    // is still found, provided it is there before that use case is first built. When tryGet gives
    // null, the shared default takes its place.
    const auto services = [c] {
        std::shared_ptr<UuidService> uuids = c->tryGet<UuidService>();
        std::shared_ptr<ClockService> clock = c->tryGet<ClockService>();
        return EducationUseCaseServices{c->get<EducationRepository>(), uuids ? uuids : DefaultUuidService::shared(),
                                        clock ? clock : SystemClockService::shared(),
                                        c->get<EducationReminderCoordinator>()};
    };
    // The empty std::type_identity argument lets T be deduced: passing
    // std::type_identity<CreateEducationCourse>{} makes T CreateEducationCourse. The stored
    // factory captures `services` by value, because this local is gone when the factory runs.
    const auto useCase = [&container, services]<typename T>(std::type_identity<T>) {
        container.registerLazySingleton<T>([services] { return std::make_shared<T>(services()); });
    };
    // Fits just those use cases that can be constructed from EducationUseCaseServices alone.
    useCase(std::type_identity<CompleteEducationOnboarding>{});
    useCase(std::type_identity<CreateEducationCourse>{});
    useCase(std::type_identity<UpdateEducationCourse>{});
    useCase(std::type_identity<DeleteEducationCourse>{});
    useCase(std::type_identity<CreateEducationChapter>{});
    useCase(std::type_identity<UpdateEducationChapter>{});
    useCase(std::type_identity<DeleteEducationChapter>{});
    useCase(std::type_identity<CreateEducationAgendaItem>{});
    useCase(std::type_identity<UpdateEducationAgendaItem>{});
    useCase(std::type_identity<DeleteEducationAgendaItem>{});
    useCase(std::type_identity<ToggleEducationAssignment>{});
    useCase(std::type_identity<CreateEducationStudyPlan>{});
    useCase(std::type_identity<UpdateEducationStudyPlan>{});
    useCase(std::type_identity<DeleteEducationStudyPlan>{});
    useCase(std::type_identity<RecordEducationStudySession>{});
    useCase(std::type_identity<UpdateEducationStudySession>{});
    useCase(std::type_identity<DeleteEducationStudySession>{});
    useCase(std::type_identity<RecordEducationTestSession>{});
    useCase(std::type_identity<UpdateEducationTestSession>{});
    useCase(std::type_identity<DeleteEducationTestSession>{});
    useCase(std::type_identity<CompleteEducationReview>{});
    // Registered by hand because its constructor takes a second argument, the shared use case that
    // records a study session.
    container.registerLazySingleton<CreateEducationManualStudySession>([c, services] {
        return std::make_shared<CreateEducationManualStudySession>(services(), c->get<RecordEducationStudySession>());
    });
    // One machine per education page.
    container.registerFactory<EducationBloc>([c] {
        // The values are matched to the members of Dependencies by position, so their order must
        // follow the declaration there. Each bloc is new, but the use cases inside it are the
        // shared ones.
        return std::make_shared<EducationBloc>(EducationBloc::Dependencies{
            c->get<GetEducationSetup>(), c->get<CompleteEducationOnboarding>(), c->get<CreateEducationCourse>(),
            c->get<UpdateEducationCourse>(), c->get<DeleteEducationCourse>(), c->get<CreateEducationAgendaItem>(),
            c->get<UpdateEducationAgendaItem>(), c->get<DeleteEducationAgendaItem>(),
            c->get<ToggleEducationAssignment>(), c->get<CreateEducationStudyPlan>(), c->get<UpdateEducationStudyPlan>(),
            c->get<DeleteEducationStudyPlan>()});
    });
}

} // namespace vevuvi
