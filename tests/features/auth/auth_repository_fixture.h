/*
 * Gives repository tests a wired AuthRepositoryImpl and one shared event list that records
 * snapshot and token changes in the order they happen. Set-up builds the repository on the base
 * fixture's stack and then attaches the two listeners. The scope switcher is handed the same list,
 * so a test can check the order of steps across these parts. Helpers build a snapshot and read
 * back what the store and the token manager hold.
 */
#pragma once

#include "auth_api_fixture.h"
#include "auth_fakes.h"
#include "core/network/session_refresh_coordinator.h"
#include "core/validators/email_validator.h"
#include "core/validators/password_validator.h"
#include "features/auth/data/auth_repository_impl.h"
#include "features/auth/data/secure_auth_session_store.h"
#include "features/auth/data/vevuvi_auth_remote_data_source.h"

namespace vevuvi::testing {

// The repository over the real server client, token manager, refresh and session store, with
// fake scope switching, push clean-up, Google provider and timers of its own.
class AuthRepositoryFixture : public AuthApiFixture {
protected:
    void SetUp() override
    {
        AuthApiFixture::SetUp();
        remote = std::make_shared<VevuviAuthRemoteDataSource>(stack.apiClient);
        store = std::make_shared<SecureAuthSessionStore>(storage);
        scopes = std::make_shared<FakeScopeSwitcher>(events);
        // The remote, store and scope switcher must exist by now, because their pointers are
        // copied into the dependencies; one assigned later would reach the repository as null.
        repository = std::make_shared<AuthRepositoryImpl>(AuthRepositoryDependencies{
            .remote = remote,
            .store = store,
            .tokens = stack.tokenManager,
            .refresher = stack.sessionRefreshCoordinator,
            .clock = clock,
            .scopes = scopes,
            .notifications = cleanup,
            .google = google,
            .timers = repoTimers,
            .offlineVerifier = [this](AuthSession session, QString userId) { return verify(session, userId); }});
        // Listeners are attached last, so changes made during set-up do not show up in the list. A
        // cleared snapshot is logged as "snapshot:none".
        snapshotWatch = store->listenToChanges([this](const std::optional<AuthSession> &session) {
            events->append(QStringLiteral("snapshot:") + (session ? session->id : QStringLiteral("none")));
        });
        // A token session without a user id gives a bare "tokens:", which stays distinct from
        // "tokens:none" for no session.
        tokenWatch = stack.tokenManager->listenToChanges([this](const std::optional<StoredTokenSession> &session) {
            events->append(QStringLiteral("tokens:")
                           + (session ? session->userId.value_or(QString()) : QStringLiteral("none")));
        });
    }

    // Ignores its arguments and returns whatever the test put in offlineUntil, which is empty by
    // default. The counter shows whether the repository asked at all.
    QCoro::Task<std::optional<DateTime>> verify(AuthSession, QString)
    {
        ++verifierCalls;
        co_return offlineUntil;
    }

    // A snapshot as the repository would have stored it.
    AuthSession snapshotOf(const QString &userId, const QString &id = QStringLiteral("session-stored"))
    {
        // Lifetime is counted from the test clock at the time of the call, so moving the clock
        // forward by 24 hours brings the snapshot to its end.
        AuthSession session;
        session.id = id;
        session.user.id = userId;
        session.user.createdAt = DateTime::utc(2024, 1, 1);
        session.createdAt = clock->now();
        session.expiresAt = clock->now() + std::chrono::hours(24);
        session.provider = AuthProvider::phone;
        return session;
    }

    // Reads through the store and not from the repository, so a test sees what was really saved.
    std::optional<AuthSession> storedSnapshot() { return wait(store->read()); }
    std::optional<StoredTokenSession> storedTokens() { return wait(stack.tokenManager->readSession()); }

    // Created with the fixture object, so the list exists before SetUp passes it to the scope
    // switcher.
    std::shared_ptr<QStringList> events = std::make_shared<QStringList>();
    std::shared_ptr<FakeTimerSource> repoTimers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<FakeSignOutCleanup> cleanup = std::make_shared<FakeSignOutCleanup>();
    std::shared_ptr<FakeGoogleProvider> google = std::make_shared<FakeGoogleProvider>();
    std::shared_ptr<VevuviAuthRemoteDataSource> remote;
    std::shared_ptr<SecureAuthSessionStore> store;
    std::shared_ptr<FakeScopeSwitcher> scopes;
    std::shared_ptr<AuthRepositoryImpl> repository;
    std::optional<DateTime> offlineUntil;
    int verifierCalls = 0;
    Subscription snapshotWatch;
    Subscription tokenWatch;
};

} // namespace vevuvi::testing
