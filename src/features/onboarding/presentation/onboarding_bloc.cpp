/*
 * Drives the first-run flow by turning events into new states. Events that carry an answer change
 * a copy of the loaded profile and go through one shared save, which emits saving and then ready
 * or failure; starting and completing emit their own states around their use case. The status
 * becomes completed only when a loaded profile has a completion time or the completing use case
 * succeeds. Every coroutine that touches the bloc after an await holds a QPointer to it and checks
 * that first, since the bloc may be destroyed in the meantime.
 */
#include "features/onboarding/presentation/onboarding_bloc.h"

#include "core/errors/error_mapper.h"
#include "core/permissions/notification_permission.h"
#include "core/permissions/permission_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/onboarding/domain/usecases/complete_onboarding.h"
#include "features/onboarding/domain/usecases/get_onboarding_status.h"
#include "features/onboarding/domain/usecases/save_onboarding_profile.h"

#include <QPointer>

namespace vevuvi {

// Clear flags win over given values, and given values over the present ones. A profile can be
// replaced but not removed, as there is no flag for it: a change without a profile, such as one
// that reports a failure, keeps the loaded one.
OnboardingState OnboardingState::copyWith(OnboardingViewStatus nextStatus, OnboardingStateChange change) const
{
    OnboardingState next;
    next.status = nextStatus;
    next.profile = change.profile ? change.profile : profile;
    next.failure = change.clearFailure ? std::nullopt : change.failure ? change.failure : failure;
    next.notificationPermissionState = change.clearNotificationPermissionState
                                           ? OnboardingNotificationPermissionState::unknown
                                       : change.notificationPermissionState ? *change.notificationPermissionState
                                                                            : notificationPermissionState;
    return next;
}

OnboardingBloc::OnboardingBloc(Dependencies dependencies) : Bloc(OnboardingState{}), _d(std::move(dependencies)) {}

// The event is taken by value, so the pointers from get_if point into the coroutine's own frame
// and stay valid across the awaits. Starting is dispatched before the profile check because it is
// what loads the profile.
QCoro::Task<> OnboardingBloc::onEvent(OnboardingEvent event)
{
    if (const auto *started = std::get_if<OnboardingStarted>(&event)) {
        co_await start(started->userId, started->suggestedDisplayName);
        co_return;
    }
    if (const auto *notifications = std::get_if<OnboardingNotificationsSubmitted>(&event)) {
        co_await submitNotifications(*notifications);
        co_return;
    }
    if (std::holds_alternative<OnboardingCompletionRequested>(event)) {
        co_await complete();
        co_return;
    }
    if (std::holds_alternative<OnboardingNotificationSettingsRequested>(event)) {
        co_await openSettings();
        co_return;
    }
    // The answers and the step back work on the loaded profile.
    if (!state().profile)
        co_return;
    // Works on a copy; the state keeps the old answers until the save has succeeded.
    OnboardingProfile profile = *state().profile;
    if (const auto *welcome = std::get_if<OnboardingWelcomeSubmitted>(&event)) {
        profile.displayName = welcome->displayName.trimmed();
        profile.currentStep = OnboardingStep::energy;
    } else if (const auto *energy = std::get_if<OnboardingEnergySubmitted>(&event)) {
        profile.chronotype = energy->chronotype;
        profile.baselineEnergy = energy->baselineEnergy;
        profile.currentStep = OnboardingStep::notifications;
    } else if (std::holds_alternative<OnboardingBackRequested>(event)) {
        if (profile.currentStep == OnboardingStep::welcome)
            co_return;
        // Relies on the steps being declared in the order in which they are shown. The first step
        // is turned away above, so the value cannot fall below it.
        profile.currentStep = static_cast<OnboardingStep>(static_cast<int>(profile.currentStep) - 1);
    }
    co_await persist(std::move(profile));
}

QCoro::Task<void> OnboardingBloc::start(QString userId, QString suggestedDisplayName)
{
    // Copied whole because the id and clock services are used after the await, when the members
    // may no longer exist.
    const Dependencies d = _d;
    QPointer<OnboardingBloc> self(this);
    emitState(state().copyWith(OnboardingViewStatus::loading,
                               {.clearFailure = true, .clearNotificationPermissionState = true}));
    try {
        std::optional<OnboardingProfile> profile = co_await d.getOnboardingStatus->call(userId);
        if (!self)
            co_return;
        // The same clock reading fills both times, so a new profile starts with equal creation and
        // update times.
        if (!profile) {
            // Made in memory; nothing is stored before the first answer.
            OnboardingProfile made;
            made.id = d.uuids->generateSortable();
            made.userId = userId;
            made.displayName = suggestedDisplayName.trimmed();
            made.createdAt = d.clock->utcNow();
            made.updatedAt = made.createdAt;
            profile = made;
        }
        // A profile finished in an earlier run goes straight to completed, without passing through
        // ready.
        const OnboardingViewStatus status =
            profile->completedAt ? OnboardingViewStatus::completed : OnboardingViewStatus::ready;
        emitState(state().copyWith(status, {.profile = profile}));
    } catch (...) {
        // Mapped inside the handler, where the exception is still the current one, and before the
        // check of the bloc, which it does not need.
        const Failure failure = ErrorMapper::mapCurrent();
        if (self)
            emitState(state().copyWith(OnboardingViewStatus::failure, {.failure = failure}));
    }
}

QCoro::Task<void> OnboardingBloc::submitNotifications(OnboardingNotificationsSubmitted event)
{
    if (!state().profile)
        co_return;
    const std::shared_ptr<NotificationPermission> permission = _d.notificationPermission;
    QPointer<OnboardingBloc> self(this);
    std::optional<PermissionResult> result;
    // The user is asked only when reminders are wanted; otherwise the decision below gets an empty
    // result.
    if (event.enabled && permission) {
        try {
            result = co_await permission->request();
        } catch (...) {
            // A request that fails counts as no answer.
        }
        // The request can stay open for long, so both the bloc and its profile are checked again
        // before they are read.
        if (!self || !state().profile)
            co_return;
    }
    const OnboardingNotificationPermissionDecision decision =
        decideOnboardingNotificationPermission(event.enabled, result);
    OnboardingProfile profile = *state().profile;
    // Takes the decision, not the user's wish: the two can differ once the permission result is
    // counted in. The chosen times are stored either way.
    profile.notificationsEnabled = decision.notificationsEnabled;
    profile.morningReminderMinuteOfDay = event.morningMinuteOfDay;
    profile.nightlyReminderMinuteOfDay = event.nightlyMinuteOfDay;
    // Marks the last question as answered, not the flow as finished: the save ends in ready, and
    // the completion event still has to follow.
    profile.currentStep = OnboardingStep::completed;
    co_await persist(std::move(profile), decision.state);
}

QCoro::Task<void> OnboardingBloc::complete()
{
    if (!state().profile)
        co_return;
    const std::shared_ptr<CompleteOnboarding> completeOnboarding = _d.completeOnboarding;
    // Taken before the await, so the use case works on the answers as they stood when completion
    // was requested.
    const OnboardingProfile profile = *state().profile;
    QPointer<OnboardingBloc> self(this);
    emitState(state().copyWith(OnboardingViewStatus::saving, {.clearFailure = true}));
    try {
        const OnboardingProfile completed = co_await completeOnboarding->call(profile);
        if (self)
            emitState(state().copyWith(OnboardingViewStatus::completed, {.profile = completed}));
    } catch (...) {
        const Failure failure = ErrorMapper::mapCurrent();
        if (self)
            emitState(state().copyWith(OnboardingViewStatus::failure, {.failure = failure}));
    }
}

QCoro::Task<void> OnboardingBloc::openSettings()
{
    const std::shared_ptr<PermissionService> service = _d.permissionService;
    if (!service)
        co_return;
    try {
        co_await service->openAppSettings();
    } catch (...) {
        // Opening the system settings never reports a failure.
    }
}

// Shared last step of the answers. The saving state goes out before the await, so the pages can
// block a second submit. On success the profile as stored replaces the one in the state. Without a
// permission state the present one is kept, so the welcome and energy answers do not reset it.
QCoro::Task<void> OnboardingBloc::persist(OnboardingProfile profile,
                                          std::optional<OnboardingNotificationPermissionState> permissionState)
{
    const std::shared_ptr<SaveOnboardingProfile> save = _d.saveOnboardingProfile;
    QPointer<OnboardingBloc> self(this);
    emitState(state().copyWith(OnboardingViewStatus::saving, {.clearFailure = true}));
    try {
        const OnboardingProfile saved = co_await save->call(std::move(profile));
        if (self)
            emitState(state().copyWith(OnboardingViewStatus::ready,
                                       {.profile = saved, .notificationPermissionState = permissionState}));
    } catch (...) {
        const Failure failure = ErrorMapper::mapCurrent();
        if (self)
            emitState(state().copyWith(OnboardingViewStatus::failure, {.failure = failure}));
    }
}

} // namespace vevuvi
