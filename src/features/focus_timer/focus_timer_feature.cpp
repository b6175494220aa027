/*
 * Wires the focus feature into the service container, from the local data source up to the state
 * machine behind the screen. Nearly everything is registered as a lazy factory that looks up its
 * dependencies when it first runs, so the order of the registrations matters little, but the
 * database, clock, event dispatcher and notification service must be available by then. The use
 * cases, repository and notification coordinator are shared, while each request for the machine
 * builds a new one on top of them.
 */
#include "features/focus_timer/focus_timer_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_dispatcher.h"
#include "core/notifications/notification_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shared/window_lifecycle.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/focus_timer/data/datasources/vorrel_focus_local_data_source.h"
#include "features/focus_timer/data/repositories/focus_repository_impl.h"
#include "features/focus_timer/domain/services/focus_notification_coordinator.h"
#include "features/focus_timer/domain/services/focus_planning_services.h"
#include "features/focus_timer/domain/services/focus_widget_action_performer.h"
#include "features/focus_timer/domain/usecases/focus_use_cases.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"
#include "features/home_widgets/home_widgets_feature.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Prefers a TimerSource from the container and otherwise falls back to one Qt source shared by the
// whole process. It is called when a machine is built, not at registration, so a source registered
// later is still found.
std::shared_ptr<TimerSource> timersOf(ServiceLocator &c)
{
    if (c.isRegistered<TimerSource>())
        return c.get<TimerSource>();
    static const std::shared_ptr<TimerSource> qtTimers = std::make_shared<QtTimerSource>();
    return qtTimers;
}

// Fits use cases that take exactly the repository and the clock, which is the constructor they
// inherit from FocusUseCase. The lambda keeps a plain pointer to the container, so the container
// has to outlive it.
template <typename UseCase>
void registerUseCase(ServiceLocator *c)
{
    c->registerLazySingleton<UseCase>(
        [c] { return std::make_shared<UseCase>(c->get<FocusRepository>(), c->get<ClockService>()); });
}

} // namespace

void registerFocusTimerFeature(ServiceLocator &container)
{
    // Stands above the guard below, so a container that already holds a FocusBloc still gets this
    // hook. The event it adds makes the machine load the unfinished session and the statistics.
    ScopedMachines::of(container)->add<FocusBloc>(
        [](FocusBloc &bloc, const AccountScope &) { bloc.add(FocusStarted{}); });
    // FocusBloc is registered last in this function and serves as the mark for the whole feature:
    // once it is there, the registrations below are skipped.
    if (container.isRegistered<FocusBloc>())
        return;
    ServiceLocator *c = &container;
    c->registerLazySingleton<FocusLocalDataSource>(
        [c] { return std::make_shared<VorrelFocusLocalDataSource>(c->get<AppDatabase>()); });
    c->registerLazySingleton<FocusRemoteDataSource>([] { return std::make_shared<DisabledFocusRemoteDataSource>(); });
    c->registerLazySingleton<FocusRepository>([c] {
        return std::make_shared<FocusRepositoryImpl>(c->get<FocusLocalDataSource>(), c->get<FocusRemoteDataSource>(),
                                                     c->get<EventDispatcher>(), c->get<ClockService>());
    });
    c->registerLazySingleton<BreakScheduler>([] { return std::make_shared<BreakScheduler>(); });
    c->registerLazySingleton<FocusDurationSelector>([] { return std::make_shared<FocusDurationSelector>(); });
    // One shared coordinator matters here: it remembers what it last sent, and both the machine
    // and the widget performer go through it. Two instances would each compare against their own
    // memory.
    c->registerLazySingleton<FocusNotificationCoordinator>([c] {
        return std::make_shared<FocusNotificationCoordinator>(c->get<NotificationService>(), c->get<ClockService>());
    });
    c->registerLazySingleton<PomodoroSequenceBuilder>([] { return std::make_shared<PomodoroSequenceBuilder>(); });
    registerUseCase<StartFocusSession>(c);
    registerUseCase<PauseFocusSession>(c);
    registerUseCase<ResumeFocusSession>(c);
    registerUseCase<CompleteFocusSession>(c);
    registerUseCase<EndFocusSession>(c);
    c->registerLazySingleton<CancelFocusSession>(
        [c] { return std::make_shared<CancelFocusSession>(c->get<EndFocusSession>()); });
    // The home widget's pause and resume; the performer is built on the first one.
    const auto widgetActions = [c]() -> std::shared_ptr<HomeWidgetActionPerformer> {
        return std::make_shared<FocusWidgetActionPerformer>(c->get<FocusRepository>(), c->get<PauseFocusSession>(),
                                                            c->get<ResumeFocusSession>(),
                                                            c->get<FocusNotificationCoordinator>());
    };
    // Both actions use the same factory, because perform() tells them apart by type. The strings
    // here must match the lower-case ones it compares with.
    offerHomeWidgetActionPerformer(*c, {u"focus"_s, u"pause_focus"_s, widgetActions});
    offerHomeWidgetActionPerformer(*c, {u"focus"_s, u"resume_focus"_s, widgetActions});
    c->registerLazySingleton<GetFocusStatistics>(
        [c] { return std::make_shared<GetFocusStatistics>(c->get<FocusRepository>()); });
    // A new machine on every request; the account shell keeps one.
    c->registerFactory<FocusBloc>([c] {
        // The timer source and the window lifecycle are optional in the container. Without a
        // lifecycle the machine gets a null pointer, subscribes to no window changes and ticks as
        // if the window were always in front.
        return std::make_shared<FocusBloc>(FocusBloc::Dependencies{
            .start = c->get<StartFocusSession>(),
            .pause = c->get<PauseFocusSession>(),
            .resume = c->get<ResumeFocusSession>(),
            .complete = c->get<CompleteFocusSession>(),
            .end = c->get<EndFocusSession>(),
            .statistics = c->get<GetFocusStatistics>(),
            .repository = c->get<FocusRepository>(),
            .notification = c->get<FocusNotificationCoordinator>(),
            .timers = timersOf(*c),
            .clock = c->get<ClockService>(),
            .lifecycle = c->isRegistered<WindowLifecycle>() ? c->get<WindowLifecycle>() : nullptr,
        });
    });
}

} // namespace vevuvi
