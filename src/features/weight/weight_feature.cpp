/*
 * Wires the weight feature into the container: hooks that drive the account's weight machine, then
 * the data source, repository, reminder service and machine factory. Dependencies are looked up
 * inside the lambdas, so each one is resolved when its lambda runs. A marker registered at the end
 * keeps a second call from repeating the registrations.
 */
#include "features/weight/weight_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_dispatcher.h"
#include "core/notifications/notification_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/weight/data/datasources/vorrel_weight_local_data_source.h"
#include "features/weight/data/repositories/weight_repository_impl.h"
#include "features/weight/data/services/local_weight_reminder_service.h"
#include "features/weight/presentation/weight_bloc.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
// An empty marker: its presence in the container is the whole message, that the registrations
// below have run.
struct WeightFeatureRegistered {};
} // namespace

void registerWeightFeature(ServiceLocator &container)
{
    // A complete, active account's machine loads; a sync pass reloads it. It learns when the
    // weight feature is switched.
    ScopedMachines::of(container)->add<WeightBlocPort>({
        .start =
            [](WeightBlocPort &bloc, const AccountScope &account) {
                if (account.hasActiveAccount())
                    bloc.add(WeightStarted{});
            },
        .synced = [](WeightBlocPort &bloc, const QString &) { bloc.add(WeightStarted{}); },
        .switchedBy = u"weight"_s,
        .switched = [](WeightBlocPort &bloc, bool enabled) { bloc.add(WeightFeatureAvailabilityChanged{enabled}); },
    });
    // Stops the service registrations alone; the machine hooks above are handed over before this
    // test.
    if (container.isRegistered<WeightFeatureRegistered>())
        return;
    // The lambdas outlive this call, so they capture the container's address, which must still be
    // valid when they run.
    ServiceLocator *c = &container;
    container.registerIfAbsent<WeightLocalDataSource>(
        [c] { return std::make_shared<VorrelWeightLocalDataSource>(c->get<AppDatabase>()); });
    container.registerIfAbsent<WeightRepository>([c] {
        return std::make_shared<WeightRepositoryImpl>(c->get<WeightLocalDataSource>(), c->get<EventDispatcher>());
    });
    // Without a notification service the reminders plan nothing.
    container.registerIfAbsent<WeightReminderPort>(
        [c] { return std::make_shared<LocalWeightReminderService>(c->tryGet<NotificationService>()); });
    // A new machine on each request; the account's shell keeps one for every weight view.
    container.registerFactory<WeightBlocPort>([c] {
        // The repository and the reminders must resolve from the container, while the id and clock
        // services fall back to default ones when none is registered.
        return std::make_shared<WeightBloc>(WeightBloc::Dependencies{
            .repository = c->get<WeightRepository>(),
            .reminders = c->get<WeightReminderPort>(),
            .uuid = c->isRegistered<UuidService>() ? c->get<UuidService>() : std::make_shared<DefaultUuidService>(),
            .clock = c->isRegistered<ClockService>() ? c->get<ClockService>() : std::make_shared<SystemClockService>(),
        });
    });
    // Comes last, so an exception in an earlier registration leaves the feature unmarked and a
    // later call tries again.
    container.registerSingleton(std::make_shared<WeightFeatureRegistered>());
}

} // namespace vevuvi
