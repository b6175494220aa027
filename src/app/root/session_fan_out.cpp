#include "app/root/session_fan_out.h"

#include "app/lifecycle/runtime_coordinators.h"
#include "app/root/root_session_services.h"
#include "app/root/root_sync_services.h"
#include "app/root/shell_scope.h"
#include "core/di/service_locator.h"
#include "core/shared/spawn.h"
#include "features/alarms/domain/alarm_account_coordinator.h"
#include "features/fitness/domain/step_counter_account_coordinator.h"
#include "features/home_widgets/domain/home_widget_coordinator.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

std::optional<QString> sessionIdOf(const AppState &state)
{
    return state.session ? std::optional(state.session->id) : std::nullopt;
}

} // namespace

SessionFanOut::SessionFanOut(ServiceLocator &container, ShellScope &scope, bool verbose, QObject *parent)
    : QObject(parent),
      _container(&container),
      _scope(&scope),
      _verbose(verbose),
      _knownSessionId(sessionIdOf(scope.state()))
{
}

template <typename T>
std::shared_ptr<T> SessionFanOut::tryGet() const
{
    return _container->isRegistered<T>() ? _container->get<T>() : nullptr;
}

void SessionFanOut::runBestEffort(QCoro::Task<void> task) const
{
    spawnBestEffort(std::move(task), _verbose);
}

void SessionFanOut::activate()
{
    const std::optional<AuthSession> &session = _scope->state().session;
    const std::optional<QString> userId = session ? std::optional(session->user.id) : std::nullopt;
    auto steps = tryGet<StepCounterAccountCoordinator>();
    auto alarms = tryGet<AlarmAccountCoordinator>();
    auto health = tryGet<HealthRuntimeCoordinator>();
    auto growth = tryGet<GrowthRuntimeCoordinator>();
    auto personal = tryGet<PersonalManagementRuntimeCoordinator>();
    auto widgets = tryGet<HomeWidgetCoordinator>();
    if (steps)
        runBestEffort(steps->activate(userId));
    if (alarms)
        runBestEffort(alarms->activate(userId));
    // The guest's cycle reminders are suspended by a reconcile without a user; study and budget
    // reminders of an account do not stay behind for the guest.
    if (health)
        runBestEffort(health->reconcile(userId));
    if (growth)
        runBestEffort(userId ? growth->reconcile() : growth->deactivate());
    if (personal)
        runBestEffort(userId ? personal->reconcile() : personal->deactivate());
    if (widgets)
        widgets->requestRefresh(true);
}

void SessionFanOut::handleAppStateChange(const AppState &previous, const AppState &next)
{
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

    const AuthSession session = *state.session;
    const QString userId = session.user.id;
    if (std::shared_ptr<RootSyncServices> sync = RootSyncServices::resolve(*_container))
        runBestEffort(sync->synchronize());
    if (auto services = tryGet<RootSessionServices>())
        runBestEffort(services->reconcileNotifications(session));
    if (auto steps = tryGet<StepCounterAccountCoordinator>())
        runBestEffort(steps->activate(userId));
    if (auto health = tryGet<HealthRuntimeCoordinator>())
        runBestEffort(health->reconcile(userId));
    if (auto growth = tryGet<GrowthRuntimeCoordinator>())
        runBestEffort(growth->reconcile());
    if (auto personal = tryGet<PersonalManagementRuntimeCoordinator>())
        runBestEffort(personal->reconcile());
    if (auto widgets = tryGet<HomeWidgetCoordinator>())
        widgets->requestRefresh(true);
    // The machines that reload on a return (the task and habit lists), made if needed.
    _scope->resumed();
    if (auto services = tryGet<RootSessionServices>())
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
    _lastFeatures = next;
    if (next.status != FeatureManagerStatus::ready)
        return;
    const bool wasReady = previous.status == FeatureManagerStatus::ready;
    if (!wasReady || previous.features != next.features) {
        if (auto widgets = tryGet<HomeWidgetCoordinator>())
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
