/*
 * Wires the water feature into a service container: the hooks that drive an account's water
 * machine, the factories for its data source, repository, reminders and machine, and the home
 * widget action. The hooks translate account, sync, resume and feature switch events into events
 * for the machine and hold no state of their own. The factories resolve their dependencies through
 * the same container, and a marker type keeps them from being registered twice.
 */
#include "features/water/water_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_dispatcher.h"
#include "core/notifications/notification_service.h"
#include "core/permissions/notification_permission.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "features/water/data/datasources/vorrel_water_local_data_source.h"
#include "features/water/data/repositories/water_repository_impl.h"
#include "features/water/data/services/local_water_reminder_service.h"
#include "features/water/domain/add_water_performer.h"
#include "features/water/presentation/water_bloc.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
// Carries no data; its presence in the container is the whole message.
struct WaterFeatureRegistered {};
} // namespace

void registerWaterFeature(ServiceLocator &container)
{
    // A complete, active account's machine loads today; a sync pass reloads it, and a return to
    // the foreground on another calendar day moves it to the new day. It learns when the water
    // feature is switched.
    ServiceLocator *scope = &container;
    ScopedMachines::of(container)->add<WaterBlocPort>({
        .start =
            [](WaterBlocPort &bloc, const AccountScope &account) {
                // WaterStarted serves as both first load and reload. Only the first load depends
                // on an active account here; the sync hook sends it without that check.
                if (account.hasActiveAccount())
                    bloc.add(WaterStarted{});
            },
        .synced = [](WaterBlocPort &bloc, const QString &) { bloc.add(WaterStarted{}); },
        .resumed =
            [scope](WaterBlocPort &bloc) {
                // Without a selected date there is no day to compare, so a resume sends nothing.
                const std::optional<DateTime> shown = bloc.state().selectedDate;
                if (!shown)
                    return;
                const DateTime now =
                    scope->isRegistered<ClockService>() ? scope->get<ClockService>()->now() : DateTime::now();
                // Calendar fields are compared, not elapsed time. Shown 23:50 and now 00:10 are
                // twenty minutes apart but on two days, so the event is sent; 00:05 and 23:55 of
                // one day send nothing. The shown date is made local first, because its fields
                // would otherwise name the day in another zone.
                const DateTime day = shown->toLocal();
                if (day.year() != now.year() || day.month() != now.month() || day.day() != now.day())
                    bloc.add(WaterDayBoundaryReached{});
            },
        .switchedBy = u"water"_s,
        .switched = [](WaterBlocPort &bloc, bool enabled) { bloc.add(WaterFeatureAvailabilityChanged{enabled}); },
    });
    // The marker covers the registrations below. The machine hooks above stand outside it and are
    // handed over on each call.
    if (container.isRegistered<WaterFeatureRegistered>())
        return;
    // The lambdas keep this raw pointer and may run after the function has returned, so the
    // container must outlive anything that can still call them.
    ServiceLocator *c = &container;
    container.registerIfAbsent<WaterLocalDataSource>(
        [c] { return std::make_shared<VorrelWaterLocalDataSource>(c->get<AppDatabase>()); });
    container.registerIfAbsent<WaterRepository>([c] {
        return std::make_shared<WaterRepositoryImpl>(c->get<WaterLocalDataSource>(), c->get<EventDispatcher>());
    });
    // Without a notification service the reminders plan nothing.
    container.registerIfAbsent<WaterReminderPort>([c] {
        return std::make_shared<LocalWaterReminderService>(c->tryGet<NotificationService>(),
                                                           c->tryGet<NotificationPermission>());
    });
    // A new machine on each request; the account's shell keeps one for every water view.
    container.registerFactory<WaterBlocPort>([c] {
        // Id, clock and timer services that are not registered get default implementations, and
        // without a dispatcher the machine receives a null event bus.
        return std::make_shared<WaterBloc>(WaterBloc::Dependencies{
            .repository = c->get<WaterRepository>(),
            .reminders = c->get<WaterReminderPort>(),
            .uuid = c->isRegistered<UuidService>() ? c->get<UuidService>() : std::make_shared<DefaultUuidService>(),
            .clock = c->isRegistered<ClockService>() ? c->get<ClockService>() : std::make_shared<SystemClockService>(),
            .timers = c->isRegistered<TimerSource>() ? c->get<TimerSource>() : std::make_shared<QtTimerSource>(),
            .events = c->isRegistered<EventDispatcher>() ? c->get<EventDispatcher>()->bus() : nullptr,
        });
    });
    // The widget's "add 250 ml"; the performer is built on the first one.
    offerHomeWidgetActionPerformer(
        container,
        {u"water"_s, u"add_water_250"_s, [c]() -> std::shared_ptr<HomeWidgetActionPerformer> {
             // The performer gets the repository and the reminder port directly, so an add from
             // the widget needs no water machine.
             return std::make_shared<AddWaterPerformer>(
                 c->get<WaterRepository>(), c->tryGet<WaterReminderPort>(),
                 c->isRegistered<UuidService>() ? c->get<UuidService>() : std::make_shared<DefaultUuidService>(),
                 c->isRegistered<ClockService>() ? c->get<ClockService>() : std::make_shared<SystemClockService>());
         }});
    // Set last: if a registration above throws, the marker is absent and the next call goes
    // through them again.
    container.registerSingleton(std::make_shared<WaterFeatureRegistered>());
}

} // namespace vevuvi
