/*
 * Turns app state changes into background work for the session's account. handleAppStateChange
 * stores the new state in the scope, then runFanOut compares session ids: a changed id leads to
 * activate(), while the same id with an active account in the foreground starts a sync pass,
 * reminders, hooks and a widget refresh. A one-shot timer re-arms itself at each local midnight,
 * and the feature registry's state drives the machines that follow a switch. The steps read the
 * account from the scope, so the scope must hold the new state before they run.
 */
#include "app/root/session_fan_out.h"

#include "app/root/root_session_services.h"
#include "app/root/root_sync_services.h"
#include "app/root/shell_scope.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/home_widgets/domain/home_widget_coordinator.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

std::optional<QString> sessionIdOf(const AppState &state)
{
    return state.session ? std::optional(state.session->id) : std::nullopt;
}

} // namespace

// The session present now counts as known, so a later change with the same id is handled as a
// return and not as an activation. Nothing is started here.
SessionFanOut::SessionFanOut(ServiceLocator &container, ShellScope &scope, bool verbose, QObject *parent)
    : QObject(parent),
      _container(&container),
      _scope(&scope),
      _verbose(verbose),
      _knownSessionId(sessionIdOf(scope.state()))
{
}

SessionFanOut::~SessionFanOut() = default;

void SessionFanOut::armDayChange()
{
    // Dropped before the lookups, so a container without timers or a clock leaves no old timer
    // armed.
    _dayTimer.reset();
    const std::shared_ptr<TimerSource> timers = _container->tryGet<TimerSource>();
    const std::shared_ptr<ClockService> clock = _container->tryGet<ClockService>();
    if (!timers || !clock)
        return;
    const DateTime now = clock->now();
    const DateTime local = now.toLocal();
    // The local calendar's next day, whatever the clock does at its midnight.
    const DateTime tomorrow = DateTime::local(local.year(), local.month(), local.day() + 1);
    // At 23:59:50 local the difference is 10 seconds, so the timer fires after 11, at 00:00:01.
    // The extra second keeps the callback clear of the day that is ending.
    _dayTimer = timers->startOneShot(tomorrow.difference(now) + std::chrono::seconds(1), [this] { onDayChanged(); });
}

void SessionFanOut::onDayChanged()
{
    // Armed before the account check, so a guest's midnight still leads to the next one.
    armDayChange();
    const std::optional<AuthSession> &session = _scope->state().session;
    if (!session || !_scope->hasActiveAccount())
        return;
    runHooks(&AccountHook::dayChanged, session->user.id);
    if (auto widgets = _container->tryGet<HomeWidgetCoordinator>())
        widgets->requestRefresh(true);
}

void SessionFanOut::runBestEffort(QCoro::Task<void> task) const
{
    spawnBestEffort(std::move(task), _verbose);
}

// The member pointer selects the step, as in &AccountHook::dayChanged with the user id as its
// argument.
template <typename Step, typename... Args>
void SessionFanOut::runHooks(Step AccountHook::*step, const Args &...args) const
{
    const std::shared_ptr<AccountHooks> hooks = _container->tryGet<AccountHooks>();
    if (!hooks)
        return;
    for (const AccountHook &hook : hooks->hooks()) {
        if (!(hook.*step))
            continue;
        // Covers a throw while the step is called, before there is a task to hand over; the later
        // hooks still start.
        try {
            runBestEffort((hook.*step)(args...));
        } catch (...) {
        }
    }
}

void SessionFanOut::activate()
{
    const std::optional<AuthSession> &session = _scope->state().session;
    const std::optional<QString> userId = session ? std::optional(session->user.id) : std::nullopt;
    // Every feature's own steps (the guest's cycle reminders are suspended, study and budget
    // reminders of an account do not stay behind for the guest), then the widget snapshot.
    runHooks(&AccountHook::shellStarted, userId);
    if (auto widgets = _container->tryGet<HomeWidgetCoordinator>())
        widgets->requestRefresh(true);
    armDayChange();
}

void SessionFanOut::handleAppStateChange(const AppState &previous, const AppState &next)
{
    // Must come first: activate() and hasActiveAccount() read the scope's state, not `next`.
    _scope->setState(next);
    const bool sessionChanged = sessionIdOf(previous) != sessionIdOf(next);
    const bool becameResumed =
        next.lifecycleState == AppLifecycleState::resumed && previous.lifecycleState != AppLifecycleState::resumed;
    if (sessionChanged || becameResumed)
        runFanOut(next);
}

void SessionFanOut::runFanOut(const AppState &state)
{
    const std::optional<QString> sessionId = sessionIdOf(state);
    const bool sameSession = sessionId == _knownSessionId;
    _knownSessionId = sessionId;
    if (!sameSession) {
        activate();
        return; // the change that brings a session does not run the fan-out
    }
    if (!_scope->hasActiveAccount() || state.lifecycleState != AppLifecycleState::resumed)
        return;

    // The scope's check passed on this same state, so a session is present here.
    const AuthSession session = *state.session;
    const QString userId = session.user.id;
    if (std::shared_ptr<RootSyncServices> sync = RootSyncServices::resolve(*_container))
        runBestEffort(sync->synchronize());
    if (auto services = _container->tryGet<RootSessionServices>())
        runBestEffort(services->reconcileNotifications(session));
    runHooks(&AccountHook::resumed, userId);
    if (auto widgets = _container->tryGet<HomeWidgetCoordinator>())
        widgets->requestRefresh(true);
    // The machines that reload on a return (the task and habit lists), made if needed.
    _scope->resumed();
    if (auto services = _container->tryGet<RootSessionServices>())
        runBestEffort(services->reconcileAnalyticsUpload());
}

void SessionFanOut::watchFeatures()
{
    _features = _scope->get<FeatureManagerBloc>();
    if (!_features)
        return;
    _lastFeatures = _features->state();
    connect(_features.get(), &StateMachineBase::changed, this, &SessionFanOut::onFeaturesChanged);
}

void SessionFanOut::onFeaturesChanged()
{
    const FeatureManagerState previous = _lastFeatures;
    const FeatureManagerState next = _features->state();
    // Stored before the ready check, so a loading state in between becomes the previous one. The
    // next ready state then counts as new: the widgets refresh and each feature is reported as
    // changed.
    _lastFeatures = next;
    if (next.status != FeatureManagerStatus::ready)
        return;
    const bool wasReady = previous.status == FeatureManagerStatus::ready;
    if (!wasReady || previous.features != next.features) {
        if (auto widgets = _container->tryGet<HomeWidgetCoordinator>())
            widgets->requestRefresh(false);
    }
    // The machines that follow their feature's switch.
    _scope->switched(
        [&](const QString &featureId) {
            return !wasReady || previous.isEnabled(featureId) != next.isEnabled(featureId);
        },
        [&](const QString &featureId) { return next.isEnabled(featureId); });
}

} // namespace vevuvi
