#pragma once

#include "core/di/service_locator.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vevuvi {

// What a feature does along the account's life, each step optional. The root view and the
// account shell start every hook's step without waiting for another (best effort: a failing one
// stops none), in the order the hooks were added.
struct AccountHook {
    // The feature the hook belongs to ("tasks", "medications").
    QString featureId;
    // An account became the active one (signed in, its profile completed, the account active).
    std::function<QCoro::Task<void>(QString userId)> activate;
    // The same, once the sync engine serves that account; these run one after another.
    std::function<QCoro::Task<void>(QString userId)> activateSynced;
    // No account is active any more (signed out, or the profile or the account not active).
    std::function<QCoro::Task<void>()> deactivate;
    // An account shell starts, or its session changes: the session's user, none for the guest.
    std::function<QCoro::Task<void>(std::optional<QString> userId)> shellStarted;
    // The active account's same session returns to the foreground.
    std::function<QCoro::Task<void>(QString userId)> resumed;
    // The local day changed while the account is active: the new day's reminders are planned.
    std::function<QCoro::Task<void>(QString userId)> dayChanged;
    // Cancels the reminders the feature scheduled and plans them again from the active data
    // scope: whenever a scope becomes active, and when the notification settings change.
    std::function<QCoro::Task<void>()> reconcileReminders;
    // The route the feature was asked from outside to open (the source of an alarm that rang),
    // taken once; the root view pushes it when the active account's shell is ready.
    std::function<QCoro::Task<std::optional<QString>>()> pendingRoute;
};

// The account hooks of every feature, each added by its feature's registration.
class AccountHooks {
public:
    // Adds the hook, or, for a feature that added one before (its services, then its pages),
    // sets the steps the new one has and keeps the rest.
    void add(AccountHook hook)
    {
        for (AccountHook &existing : _hooks) {
            if (existing.featureId != hook.featureId)
                continue;
            const auto take = [](auto &into, auto &from) {
                if (from)
                    into = std::move(from);
            };
            take(existing.activate, hook.activate);
            take(existing.activateSynced, hook.activateSynced);
            take(existing.deactivate, hook.deactivate);
            take(existing.shellStarted, hook.shellStarted);
            take(existing.resumed, hook.resumed);
            take(existing.dayChanged, hook.dayChanged);
            take(existing.reconcileReminders, hook.reconcileReminders);
            take(existing.pendingRoute, hook.pendingRoute);
            return;
        }
        _hooks.push_back(std::move(hook));
    }

    const std::vector<AccountHook> &hooks() const noexcept { return _hooks; }

    // The reminder re-planning of a feature; empty when it registered none.
    std::function<QCoro::Task<void>()> remindersOf(const QString &featureId) const
    {
        for (const AccountHook &hook : _hooks) {
            if (hook.featureId == featureId && hook.reconcileReminders)
                return hook.reconcileReminders;
        }
        return {};
    }

    // The container's hooks, registered on first use.
    static std::shared_ptr<AccountHooks> of(ServiceLocator &container)
    {
        if (!container.isRegistered<AccountHooks>())
            container.registerSingleton(std::make_shared<AccountHooks>());
        return container.get<AccountHooks>();
    }

private:
    std::vector<AccountHook> _hooks;
};

} // namespace vevuvi
