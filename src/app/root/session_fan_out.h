#pragma once

#include "app/state/app_state.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class ServiceLocator;
class Timer;
struct AccountHook;
class ShellScope;

// The account shell's background work along the session: the activation when the shell
// starts and whenever the session changes, and the fan-out that brings the account's data,
// reminders and widget snapshot up to date each time the same session returns to the
// foreground (also behind the lock), and the day change: at each local midnight the active
// account's hooks plan the new day. Every step starts without waiting for another; a failing
// one stops none.
class SessionFanOut : public QObject {
    Q_OBJECT

public:
    // `verbose` prints a debug line for a failing step.
    SessionFanOut(ServiceLocator &container, ShellScope &scope, bool verbose = false, QObject *parent = nullptr);
    ~SessionFanOut() override;

    // The session activation for the scope's current session (none for the guest).
    void activate();
    // The app state listener: fires when the session id changed or the window became resumed.
    void handleAppStateChange(const AppState &previous, const AppState &next);

    // The feature registry's listeners: a changed list refreshes the widgets, and the machines
    // that follow a feature's switch learn when it changes. Creates the registry's machine.
    void watchFeatures();

    const std::optional<QString> &knownSessionId() const noexcept { return _knownSessionId; }

private:
    void runFanOut(const AppState &state);
    // Arms the timer for a second past the next local midnight (the container's clock and timers).
    void armDayChange();
    void onDayChanged();
    void runBestEffort(QCoro::Task<void> task) const;
    // Starts the step of every account hook that has it, in the hooks' order.
    template <typename Step, typename... Args>
    void runHooks(Step AccountHook::*step, const Args &...args) const;

    ServiceLocator *_container;
    ShellScope *_scope;
    bool _verbose;
    void onFeaturesChanged();

    std::optional<QString> _knownSessionId;
    std::unique_ptr<Timer> _dayTimer;
    std::shared_ptr<FeatureManagerBloc> _features;
    FeatureManagerState _lastFeatures;
};

} // namespace vevuvi
