/*
 * Test doubles for the services the app root drives: instead of doing the work, they append a
 * short string for a call. The doubles hold the list through a shared pointer, so a test that
 * hands the same Log to several of them can compare the order of calls across services as a single
 * QStringList. A QCoro task starts running when it is called, so an entry is written at the call
 * and not when the task is awaited. The builders at the end make the sessions and app states that
 * go in.
 */
#pragma once

#include "app/lifecycle/session_lifecycle_manager.h"
#include "app/root/root_session_services.h"
#include "app/root/root_sync_services.h"
#include "app/state/app_state.h"
#include "core/errors/core_error.h"
#include "core/shared/preferences_port.h"
#include "core/shell_contracts/account_hooks.h"
#include "core/theme/theme_preferences.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/auth/domain/auth_session.h"
#include "features/home_widgets/domain/home_widget_coordinator.h"

#include "core/di/service_locator.h"

#include <QStringList>

#include <memory>

using namespace Qt::StringLiterals;

// Services of the account that write each call into one shared log.
namespace vevuvi::root_testing {

using Log = std::shared_ptr<QStringList>;

// "u1" stays "u1" and nullopt becomes "none", which gives entries such as "steps.activate:none"
// when nobody is signed in.
inline QString idOrNone(const std::optional<QString> &id)
{
    return id.value_or(u"none"_s);
}

class RecordingPreferences final : public PreferencesPort {
public:
    explicit RecordingPreferences(Log log) : _log(std::move(log)) {}
    Value read(const QString &key) override
    {
        // The theme mode key alone leaves an entry, so other preference reads do not disturb an
        // expected list. The answer is a default-constructed Value whatever the key.
        if (key == ThemePreferences::selectedThemeModeKey)
            _log->append(u"theme.load"_s);
        return {};
    }
    // Writes and removals are dropped without an entry, so a read after a write still gives the
    // default Value.
    void write(const QString &, const Value &) override {}
    void writeAll(const ValueMap &) override {}
    void remove(const QString &) override {}

private:
    Log _log;
};

class RecordingUpdates final : public AppUpdateController {
public:
    explicit RecordingUpdates(Log log) : _log(std::move(log)) {}
    QCoro::Task<void> initialize() override
    {
        _log->append(u"updates.initialize"_s);
        co_return;
    }
    QCoro::Task<std::optional<AppUpdateInfo>> check() override
    {
        _log->append(u"updates.check"_s);
        co_return std::nullopt;
    }

private:
    Log _log;
};

class RecordingSessionServices final : public RootSessionServices {
public:
    explicit RecordingSessionServices(Log log) : _log(std::move(log)) {}
    QCoro::Task<void> initializeNotifications() override
    {
        _log->append(u"notifications.initialize"_s);
        co_return;
    }
    QCoro::Task<void> reconcileNotifications(AuthSession session) override
    {
        // Writes the session's id, not the user's: sessionFor("a") gives
        // "notifications.reconcile:session-a", while the sync double writes "sync.activate:a" for
        // the same account.
        _log->append(u"notifications.reconcile:"_s + session.id);
        co_return;
    }
    QCoro::Task<void> markNotificationsSignedOut() override
    {
        _log->append(u"notifications.markSignedOut"_s);
        co_return;
    }
    QCoro::Task<void> initializeAnalytics() override
    {
        _log->append(u"analytics.initialize"_s);
        co_return;
    }
    void reloadAnalyticsScope() override { _log->append(u"analytics.reload"_s); }
    QCoro::Task<void> reconcileAnalyticsUpload() override
    {
        _log->append(u"analytics.reconcile"_s);
        co_return;
    }
    void markAnalyticsSignedOut() override { _log->append(u"analytics.markSignedOut"_s); }

private:
    Log _log;
};

class RecordingSync final : public RootSyncServices {
public:
    explicit RecordingSync(Log log) : _log(std::move(log)) {}
    // What activateAccount() does after logging: yes and no come back as true and false, fail
    // throws a StateError.
    enum class Answer { yes, no, fail };
    Answer answer = Answer::yes;

    QCoro::Task<bool> activateAccount(QString userId) override
    {
        // The entry comes before the throw, so a failed activation is still in the log. As this is
        // a coroutine, the StateError is kept in the task and reaches the caller when it awaits,
        // not at the call.
        _log->append(u"sync.activate:"_s + userId);
        if (answer == Answer::fail)
            throw StateError(u"sync failed"_s);
        co_return answer == Answer::yes;
    }
    QCoro::Task<void> deactivateAccount() override
    {
        _log->append(u"sync.deactivate"_s);
        co_return;
    }
    // A pass has no result to vary, so this flag alone decides between finishing and a StateError.
    // "sync.pass" is logged in both cases.
    bool failPass = false;
    QCoro::Task<void> synchronize() override
    {
        _log->append(u"sync.pass"_s);
        if (failPass)
            throw StateError(u"pass failed"_s);
        co_return;
    }

private:
    Log _log;
};

class RecordingBackgroundSync final : public BackgroundSyncControl {
public:
    // Whether the sync is running is not remembered, so two starts in a row give two entries.
    explicit RecordingBackgroundSync(Log log) : _log(std::move(log)) {}
    QCoro::Task<void> start() override
    {
        _log->append(u"backgroundSync.start"_s);
        co_return;
    }
    QCoro::Task<void> stop() override
    {
        _log->append(u"backgroundSync.stop"_s);
        co_return;
    }

private:
    Log _log;
};

class RecordingWidgets final : public HomeWidgetCoordinator {
public:
    explicit RecordingWidgets(Log log) : _log(std::move(log)) {}
    QCoro::Task<void> activate(QString userId) override
    {
        _log->append(u"widgets.activate:"_s + userId);
        co_return;
    }
    QCoro::Task<void> deactivate() override
    {
        _log->append(u"widgets.deactivate"_s);
        co_return;
    }
    void requestRefresh(bool immediate) override
    {
        // The flag is part of the entry, so a test can tell a forced refresh from an ordinary one.
        _log->append(immediate ? u"widgets.refresh.immediate"_s : u"widgets.refresh"_s);
    }

private:
    Log _log;
};

// The account hooks of the features that have them, in the program's feature table order, each
// writing its calls into the log as "<service>.<call>:<user or none>".
inline void addRecordingHooks(ServiceLocator &container, Log log)
{
    // A coroutine lambda reads its captures through the closure object, not from the coroutine
    // frame. This body reaches its end without suspending, so log is used while the closure is
    // alive; a co_await placed before the append would need the closure to outlive the task.
    const auto record = [log](QString entry) -> QCoro::Task<void> {
        log->append(entry);
        co_return;
    };
    const std::shared_ptr<AccountHooks> hooks = AccountHooks::of(container);
    // One activation writes two entries, steps before walks, and so does a deactivation, while
    // shellStarted and resumed write the steps entry alone.
    hooks->add({
        .featureId = u"fitness"_s,
        .activate = [log](QString userId) -> QCoro::Task<void> {
            log->append(u"steps.activate:"_s + userId);
            log->append(u"walks.activate:"_s + userId);
            co_return;
        },
        .deactivate = [log]() -> QCoro::Task<void> {
            log->append(u"steps.activate:none"_s);
            log->append(u"walks.activate:none"_s);
            co_return;
        },
        .shellStarted =
            [record](std::optional<QString> userId) { return record(u"steps.activate:"_s + idOrNone(userId)); },
        .resumed = [record](QString userId) { return record(u"steps.activate:"_s + userId); },
    });
    // Alarms fill activateSynced and leave activate unset, so an "alarms.activate:<user>" entry
    // comes from the synced hook or from the shell's start.
    hooks->add({
        .featureId = u"alarms"_s,
        .activateSynced = [record](QString userId) { return record(u"alarms.activate:"_s + userId); },
        .deactivate = [record] { return record(u"alarms.activate:none"_s); },
        .shellStarted =
            [record](std::optional<QString> userId) { return record(u"alarms.activate:"_s + idOrNone(userId)); },
    });
    // Three hooks write the same "medications.reconcile" without a user, so the position in the
    // log has to tell them apart. With no deactivate hook, signing out adds no entry here.
    hooks->add({
        .featureId = u"medications"_s,
        .activate = [record](QString) { return record(u"medications.reconcile"_s); },
        .shellStarted = [record](std::optional<QString>) { return record(u"medications.reconcile"_s); },
        .resumed = [record](QString) { return record(u"medications.reconcile"_s); },
        .dayChanged = [record](QString userId) { return record(u"medications.day:"_s + userId); },
    });
    hooks->add({
        .featureId = u"cycle_tracker"_s,
        .activate = [record](QString userId) { return record(u"cycle.reconcile:"_s + userId); },
        .shellStarted =
            [record](std::optional<QString> userId) { return record(u"cycle.reconcile:"_s + idOrNone(userId)); },
        .resumed = [record](QString userId) { return record(u"cycle.reconcile:"_s + userId); },
    });
    // The lambdas capture feature by value, which copies the string behind the reference; the list
    // it comes from is gone once the loop ends.
    for (const QString &feature : {u"education"_s, u"budget"_s}) {
        hooks->add({
            .featureId = feature,
            .activate = [record, feature](QString) { return record(feature + u".reconcile"_s); },
            .deactivate = [record, feature] { return record(feature + u".deactivate"_s); },
            .shellStarted =
                [record, feature](std::optional<QString> userId) {
                    // For "budget", a start with a user gives "budget.reconcile" and a start
                    // without one gives "budget.deactivate".
                    return record(feature + (userId ? u".reconcile"_s : u".deactivate"_s));
                },
            .resumed = [record, feature](QString) { return record(feature + u".reconcile"_s); },
        });
    }
}

// For "a" the session id is "session-a" and the user id "a". The times are fixed, with the expiry
// far ahead, so they do not depend on when the test runs.
inline AuthSession sessionFor(const QString &userId, bool profileCompleted = true,
                              AccountStatus status = AccountStatus::active)
{
    AuthSession session;
    session.id = u"session-"_s + userId;
    session.user.id = userId;
    session.user.profileCompleted = profileCompleted;
    session.user.accountStatus = status;
    session.createdAt = DateTime::utc(2026, 1, 1);
    session.expiresAt = DateTime::utc(2100, 1, 1);
    return session;
}

// Status and session are not checked against each other, so a test can build a ready state without
// a session. Pass nullopt as the lifecycle for a state in which none is known yet.
inline AppState stateWith(AppStatus status, std::optional<AuthSession> session,
                          std::optional<AppLifecycleState> lifecycle = AppLifecycleState::resumed)
{
    AppState state;
    state.status = status;
    state.session = std::move(session);
    state.lifecycleState = lifecycle;
    return state;
}

} // namespace vevuvi::root_testing
