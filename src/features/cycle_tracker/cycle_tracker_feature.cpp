/*
 * Wires the cycle tracker's stores, use cases, engines and screen bloc into a ServiceLocator and
 * ties its reminders to account changes. The builders look up their collaborators by type when
 * they run, so a replacement registered beforehand reaches whatever is built on that type. Data
 * access runs from AppDatabase through CycleLocalDataSource to CycleRepository; use cases then
 * take the repository directly or go through CycleLoggingService. Two consumers sit at the end:
 * the account hooks that reconcile reminders, and the CycleTrackingBloc factory. AppDatabase,
 * ClockService, CycleLifeDataPort and the other core services have to be registered elsewhere.
 */
#include "features/cycle_tracker/cycle_tracker_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_dispatcher.h"
#include "core/network/api_client.h"
#include "core/notifications/notification_service.h"
#include "core/permissions/notification_permission.h"
#include "core/security/biometric_lock_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/cycle_tracker/data/datasources/vorrel_cycle_local_data_source.h"
#include "features/cycle_tracker/data/local_period_experience_preference_store.h"
#include "features/cycle_tracker/data/period_partner/local_period_partner_invite_store.h"
#include "features/cycle_tracker/data/period_partner/local_period_partner_support_preference_store.h"
#include "features/cycle_tracker/data/period_partner/vevuvi_period_partner_remote_data_source.h"
#include "features/cycle_tracker/data/repositories/cycle_repository_impl.h"
#include "features/cycle_tracker/domain/cycle_analytics_calculator.h"
#include "features/cycle_tracker/domain/cycle_body_mood_forecast.h"
#include "features/cycle_tracker/domain/cycle_health_notice_evaluator.h"
#include "features/cycle_tracker/domain/cycle_life_analytics.h"
#include "features/cycle_tracker/domain/cycle_logging_service.h"
#include "features/cycle_tracker/domain/cycle_mode_policy.h"
#include "features/cycle_tracker/domain/cycle_notification_coordinator.h"
#include "features/cycle_tracker/domain/cycle_reminder_reconciliation.h"
#include "features/cycle_tracker/domain/cycle_statistics_calculator.h"
#include "features/cycle_tracker/domain/cycle_tracking_use_cases.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/cycle_tracker/domain/period_experience.h"
#include "features/cycle_tracker/domain/ports/cycle_life_data_port.h"
#include "features/cycle_tracker/domain/ports/cycle_medication_sync_port.h"
#include "features/cycle_tracker/presentation/cycle_tracking_bloc.h"
#include "features/partner/cycle_link/period_partner_services.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
// Carries no data; its presence in the container is the flag that registration ran. The unnamed
// namespace keeps the type private to this source file, so no other file can name it.
struct CycleTrackerFeatureRegistered {};
} // namespace

// The builders and hooks keep a plain pointer to the container, so the container must outlive
// them.
void registerCycleTrackerFeature(ServiceLocator &container)
{
    // registerIfAbsent would tolerate a second run, but the account hooks and the bloc factory
    // below are added without such a check. This guard is what keeps the reminders from being
    // hooked up twice.
    if (container.isRegistered<CycleTrackerFeatureRegistered>())
        return;
    // Set before the other registrations, so a repeated call made while they are still going on
    // also stops at the guard.
    container.registerSingleton(std::make_shared<CycleTrackerFeatureRegistered>());
    // The lambdas copy this pointer, which leaves them usable after the function has returned.
    ServiceLocator *c = &container;
    // Each only when missing: a test or another feature may bring its own.
    container.registerIfAbsent<CycleLocalDataSource>(
        [c] { return std::make_shared<VorrelCycleLocalDataSource>(c->get<AppDatabase>()); });
    // Takes whatever is registered as CycleLocalDataSource, so swapping that one type moves all
    // the repository's use cases to other storage without touching them.
    container.registerIfAbsent<CycleRepository>([c] {
        return std::make_shared<CycleRepositoryImpl>(c->get<CycleLocalDataSource>(), c->get<EventDispatcher>());
    });
    // The reminder hooks and the bloc both ask for this type, so a coordinator registered earlier
    // serves both of them.
    container.registerIfAbsent<CycleNotificationCoordinator>(
        [c] { return std::make_shared<CycleNotificationCoordinator>(c->get<NotificationService>()); });
    container.registerIfAbsent<PeriodExperiencePreferenceStore>(
        [c] { return std::make_shared<LocalPeriodExperiencePreferenceStore>(c->get<AppDatabase>()); });
    container.registerIfAbsent<PeriodExperienceRoleResolver>(
        [] { return std::make_shared<PeriodExperienceRoleResolver>(); });
    // Cycle sharing over the shared server client; a container without one (a page test) keeps
    // the unlinked source, which lists nothing and refuses the rest.
    container.registerIfAbsent<PeriodPartnerRemoteDataSource>([c]() -> std::shared_ptr<PeriodPartnerRemoteDataSource> {
        // The client is looked for when the builder runs, not when the feature is registered, so
        // one registered in between is still found. The two branches return different types, which
        // is why the lambda spells out its return type.
        if (c->isRegistered<ApiClient>())
            return std::make_shared<VevuviPeriodPartnerRemoteDataSource>(c->get<ApiClient>());
        return std::make_shared<UnlinkedPeriodPartnerRemoteDataSource>();
    });
    // Built the same way over either source; the choice made above stays invisible to the users of
    // this repository.
    container.registerIfAbsent<PeriodPartnerRepository>(
        [c] { return std::make_shared<PeriodPartnerRepositoryImpl>(c->get<PeriodPartnerRemoteDataSource>()); });
    // The invite and support preference stores need only the database, so they can be built in a
    // container that has no ApiClient.
    container.registerIfAbsent<PeriodPartnerInviteStore>(
        [c] { return std::make_shared<LocalPeriodPartnerInviteStore>(c->get<AppDatabase>()); });
    container.registerIfAbsent<PeriodPartnerSupportPreferenceStore>(
        [c] { return std::make_shared<LocalPeriodPartnerSupportPreferenceStore>(c->get<AppDatabase>()); });
    // Ids and the current time come in as services, so a test can register fixed ones and get
    // repeatable records.
    container.registerIfAbsent<CycleLoggingService>([c] {
        return std::make_shared<CycleLoggingService>(c->get<CycleRepository>(), c->get<UuidService>(),
                                                     c->get<ClockService>());
    });
    container.registerIfAbsent<EnsureCycleProfile>([c] {
        return std::make_shared<EnsureCycleProfile>(c->get<CycleRepository>(), c->get<UuidService>(),
                                                    c->get<ClockService>());
    });
    container.registerIfAbsent<GetCycleProfile>(
        [c] { return std::make_shared<GetCycleProfile>(c->get<CycleRepository>()); });
    container.registerIfAbsent<SaveCycleProfile>(
        [c] { return std::make_shared<SaveCycleProfile>(c->get<CycleRepository>()); });
    container.registerIfAbsent<GetCycleSettings>(
        [c] { return std::make_shared<GetCycleSettings>(c->get<CycleRepository>()); });
    container.registerIfAbsent<SaveCycleSettings>(
        [c] { return std::make_shared<SaveCycleSettings>(c->get<CycleRepository>()); });
    container.registerIfAbsent<GetMenstrualCycles>(
        [c] { return std::make_shared<GetMenstrualCycles>(c->get<CycleRepository>()); });
    container.registerIfAbsent<GetCycleDayLog>(
        [c] { return std::make_shared<GetCycleDayLog>(c->get<CycleRepository>()); });
    // Takes the repository directly, as do the profile, settings and clearing use cases. A rule
    // added to CycleLoggingService therefore does not reach them by itself.
    container.registerIfAbsent<UpdateCycleTrackingFields>(
        [c] { return std::make_shared<UpdateCycleTrackingFields>(c->get<CycleRepository>()); });
    container.registerIfAbsent<GetCycleDayLogs>(
        [c] { return std::make_shared<GetCycleDayLogs>(c->get<CycleRepository>()); });
    container.registerIfAbsent<ClearCycleData>(
        [c] { return std::make_shared<ClearCycleData>(c->get<CycleRepository>()); });
    // The period and day tracking use cases from here to UndoCycleMutation share
    // CycleLoggingService as their one way to the data, so a change in how logging works belongs
    // there and not in the single use cases.
    container.registerIfAbsent<StartPeriod>(
        [c] { return std::make_shared<StartPeriod>(c->get<CycleLoggingService>()); });
    container.registerIfAbsent<EndPeriod>([c] { return std::make_shared<EndPeriod>(c->get<CycleLoggingService>()); });
    container.registerIfAbsent<SavePastPeriod>(
        [c] { return std::make_shared<SavePastPeriod>(c->get<CycleLoggingService>()); });
    container.registerIfAbsent<UpdatePastPeriod>(
        [c] { return std::make_shared<UpdatePastPeriod>(c->get<CycleLoggingService>()); });
    container.registerIfAbsent<SaveCycleDayTracking>(
        [c] { return std::make_shared<SaveCycleDayTracking>(c->get<CycleLoggingService>()); });
    container.registerIfAbsent<UndoCycleMutation>(
        [c] { return std::make_shared<UndoCycleMutation>(c->get<CycleLoggingService>()); });
    // The analytics calculator below is given the same number as a separate literal; changing one
    // does not change the other.
    container.registerIfAbsent<CycleStatisticsCalculator>(
        [] { return std::make_shared<CycleStatisticsCalculator>(CycleStatisticsCalculator(12)); });
    // Built on the registered statistics calculator, which CalculateCycleStatistics also uses, so
    // a replacement there affects both the analytics and the plain statistics.
    container.registerIfAbsent<CycleAnalyticsCalculator>(
        [c] { return std::make_shared<CycleAnalyticsCalculator>(c->get<CycleStatisticsCalculator>(), 12); });
    container.registerIfAbsent<CycleHealthNoticeEvaluator>(
        [] { return std::make_shared<CycleHealthNoticeEvaluator>(); });
    container.registerIfAbsent<CalculateCycleAnalytics>(
        [c] { return std::make_shared<CalculateCycleAnalytics>(c->get<CycleAnalyticsCalculator>()); });
    container.registerIfAbsent<CalculateCycleStatistics>(
        [c] { return std::make_shared<CalculateCycleStatistics>(c->get<CycleStatisticsCalculator>()); });
    // The engines are stateless: one constant instance each.
    container.registerIfAbsent<PeriodPredictionEngine>([] { return std::make_shared<PeriodPredictionEngine>(); });
    container.registerIfAbsent<FertilityPredictionEngine>([] { return std::make_shared<FertilityPredictionEngine>(); });
    container.registerIfAbsent<CycleBodyMoodForecastEngine>(
        [] { return std::make_shared<CycleBodyMoodForecastEngine>(); });
    // CycleLifeDataPort is fetched without an isRegistered check, unlike the optional services of
    // the bloc, so it has to be registered by the time this builder runs. The engine is passed as
    // an object and not as a shared pointer, hence the dereference.
    container.registerIfAbsent<CalculateCycleBodyMoodForecast>([c] {
        return std::make_shared<CalculateCycleBodyMoodForecast>(c->get<CycleRepository>(), c->get<CycleLifeDataPort>(),
                                                                *c->get<CycleBodyMoodForecastEngine>(),
                                                                CalculateCycleBodyMoodForecast::defaultLookbackDays);
    });
    container.registerIfAbsent<CycleLifeAnalyticsCalculator>(
        [] { return std::make_shared<CycleLifeAnalyticsCalculator>(); });
    container.registerIfAbsent<CycleModePolicy>([] { return std::make_shared<CycleModePolicy>(); });
    // Has the same need for CycleLifeDataPort as the body and mood forecast, but takes its own
    // default lookback constant, so the two windows can differ.
    container.registerIfAbsent<CalculateCycleLifeAnalytics>([c] {
        return std::make_shared<CalculateCycleLifeAnalytics>(c->get<CycleLifeDataPort>(),
                                                             *c->get<CycleLifeAnalyticsCalculator>(),
                                                             CalculateCycleLifeAnalytics::defaultLookbackDays);
    });
    // The reminders and the bloc both predict through this type, which keeps the planned
    // notifications and the screen on the same engines.
    container.registerIfAbsent<CalculateCyclePrediction>([c] {
        return std::make_shared<CalculateCyclePrediction>(*c->get<PeriodPredictionEngine>(),
                                                          *c->get<FertilityPredictionEngine>());
    });
    container.registerIfAbsent<CycleObservedStatusResolver>(
        [] { return std::make_shared<CycleObservedStatusResolver>(); });
    // The reminders follow the account's user: planned from the user's cycles, suspended for
    // the guest and when no account is active.
    const auto reconcile = [c](std::optional<QString> userId) {
        // The parts are fetched anew on each call and not when the hooks are added, so adding the
        // hooks builds none of these services. A missing user becomes an empty id, which is how
        // the signed-out case reaches reconcileCycleReminders. Designated initializers have to
        // follow the order in which the struct declares its fields.
        return reconcileCycleReminders(
            CycleReminderParts{.reminders = c->get<CycleNotificationCoordinator>(),
                               .getCycleProfile = c->get<GetCycleProfile>(),
                               .getCycleSettings = c->get<GetCycleSettings>(),
                               .getMenstrualCycles = c->get<GetMenstrualCycles>(),
                               .getCycleDayLogs = c->get<GetCycleDayLogs>(),
                               .calculateCyclePrediction = c->get<CalculateCyclePrediction>(),
                               .clock = c->get<ClockService>()},
            userId.value_or(QString()));
    };
    // Every hook ends in the same reconcile call, so reminders are worked out afresh from stored
    // data and no hook depends on what an earlier one did. Deactivation passes no user, while
    // shellStarted hands on its optional user as it comes, since the shell can start without an
    // account.
    AccountHooks::of(container)->add({
        .featureId = u"cycle_tracker"_s,
        .activate = [reconcile](QString userId) { return reconcile(userId); },
        .deactivate = [reconcile] { return reconcile(std::nullopt); },
        .shellStarted = [reconcile](std::optional<QString> userId) { return reconcile(userId); },
        .resumed = [reconcile](QString userId) { return reconcile(userId); },
        .dayChanged = [reconcile](QString userId) { return reconcile(userId); },
    });
    // A fresh machine for every visit. The medication, permission and lock services are taken
    // where the app has them; without them the pill steps, reminders and lock are refused.
    container.registerFactory<CycleTrackingBloc>([c] {
        // Dependencies fetched without a check are required; the three guarded by isRegistered
        // become null when absent, so the bloc has to test them before use. The checks run for
        // each new bloc, so a service registered later is picked up on the next visit.
        return std::make_shared<CycleTrackingBloc>(CycleTrackingBloc::Dependencies{
            .repository = c->get<CycleRepository>(),
            .ensureProfile = c->get<EnsureCycleProfile>(),
            .getDayLog = c->get<GetCycleDayLog>(),
            .logging = c->get<CycleLoggingService>(),
            .updateTrackingFields = c->get<UpdateCycleTrackingFields>(),
            .prediction = c->get<CalculateCyclePrediction>(),
            .analytics = c->get<CalculateCycleAnalytics>(),
            .bodyMoodForecast = c->get<CalculateCycleBodyMoodForecast>(),
            .lifeAnalytics = c->get<CalculateCycleLifeAnalytics>(),
            .statistics = c->get<CalculateCycleStatistics>(),
            .notifications = c->get<CycleNotificationCoordinator>(),
            .clearData = c->get<ClearCycleData>(),
            .healthNotices = c->get<CycleHealthNoticeEvaluator>(),
            .medications = c->isRegistered<CycleMedicationSyncPort>() ? c->get<CycleMedicationSyncPort>() : nullptr,
            .notificationPermission =
                c->isRegistered<NotificationPermission>() ? c->get<NotificationPermission>() : nullptr,
            .biometricLock = c->isRegistered<BiometricLockService>() ? c->get<BiometricLockService>() : nullptr,
            .clock = c->get<ClockService>(),
        });
    });
}

} // namespace vevuvi
