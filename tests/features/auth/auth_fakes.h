#pragma once

#include "core/errors/app_exception.h"
#include "core/shared/shared_future.h"
#include "features/auth/domain/google_identity_provider.h"
#include "features/auth/domain/session_ports.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace vevuvi::testing {

inline QCoro::Task<void> awaitGate(SharedFuture<void> gate)
{
    co_await gate;
}

// Records scope switches into a shared log.
class FakeScopeSwitcher final : public SessionScopeSwitcher {
public:
    explicit FakeScopeSwitcher(std::shared_ptr<QStringList> log) : _log(std::move(log)) {}
    QCoro::Task<void> activateAccount(QString userId) override
    {
        _log->append(QStringLiteral("scope:") + userId);
        active = userId;
        co_return;
    }
    QCoro::Task<void> activateGuest() override
    {
        _log->append(QStringLiteral("scope:guest"));
        active.reset();
        co_return;
    }
    std::optional<QString> active;

private:
    std::shared_ptr<QStringList> _log;
};

// Counts the clean-ups; the server unregistration can be made to hang.
class FakeSignOutCleanup final : public SignOutNotificationCleanup {
public:
    QCoro::Task<void> invalidateLocalSession() override
    {
        ++invalidations;
        co_return;
    }
    QCoro::Task<void> unregisterBeforeLogout() override
    {
        ++unregistrations;
        if (hangUnregister)
            co_await awaitGate(hang);
    }
    int invalidations = 0;
    int unregistrations = 0;
    bool hangUnregister = false;
    SharedFuture<void> hang; // completed to end a hung unregistration
};

// Hands out a scripted token or failure; sign-out can hang.
class FakeGoogleProvider final : public GoogleIdentityProvider {
public:
    bool isAvailable() const override { return true; }
    QCoro::Task<QString> requestIdToken() override
    {
        ++requests;
        if (failure)
            std::rethrow_exception(failure);
        co_return token;
    }
    QCoro::Task<void> signOut() override
    {
        ++signOuts;
        if (hangSignOut)
            co_await awaitGate(hang);
    }
    SharedFuture<void> hang; // completed to end a hung sign-out
    QString token = QStringLiteral("google-id-token");
    std::exception_ptr failure;
    bool hangSignOut = false;
    int requests = 0;
    int signOuts = 0;
};

} // namespace vevuvi::testing
