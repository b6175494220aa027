/*
 * Wires the single parts of sync by hand, without a manager, so that a test can drive the pull,
 * the worker or the observer alone. Parts that need only the store are built with the fixture;
 * those that need the server's address are built in SetUp. All share one queue, metadata store,
 * conflict store and guard, so what one part writes the next one sees. A test calls signIn before
 * it sends requests that need a user.
 */
#pragma once

#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "core/sync/local_sync_observer.h"
#include "core/sync/sync_apply_guard.h"
#include "core/sync/sync_entity_registry.h"
#include "core/sync/sync_failure_handler.h"
#include "core/sync/sync_operation_executor.h"
#include "core/sync/sync_payload_sanitizer.h"
#include "core/sync/sync_pull_service.h"
#include "core/sync/sync_worker.h"
#include "core/sync/vevuvi_sync_remote_data_source.h"
#include "core/sync/vorrel_sync_conflict_store.h"
#include "core/sync/vorrel_sync_metadata_store.h"
#include "core/sync/vorrel_sync_queue.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_network_info.h"
#include "support/network/fake_sync_routes.h"
#include "support/store_scope_fixture.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QStringList>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

// Puts the signed-in user's bearer token on every request.
class BearerInterceptor final : public HttpInterceptor {
public:
    // Empty until signIn sets it. Requests then go out without an Authorization header, which lets
    // a test try the signed-out case.
    QString token;
    QCoro::Task<RequestDecision> onRequest(HttpRequest request) override
    {
        if (!token.isEmpty())
            setHeader(request.headers, "Authorization", "Bearer " + token.toUtf8());
        // Hands the request on; the interceptor neither answers nor refuses one itself.
        co_return RequestDecision::next(std::move(request));
    }
};

// The sync engine's parts over a real store in a temporary folder (the guest scope, every
// box open), and over the fake server on loopback through the real HTTP client.
class SyncFixture : public StoreScopeFixture {
protected:
    // Zero-padded to twelve digits: id(42) ends in 000000000042.
    static QString id(int n) { return u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0')); }
    static QString tasks() { return u"vevuvi_tasks"_s; }

    void SetUp() override
    {
        initialize();
        ASSERT_TRUE(server.start());
        // Needs the started server for its base address, so it cannot be a member initializer like
        // the stores.
        api = HttpApiClient::configured(server.baseUrl(), {}, networkInfo, timers);
        // Added before anything is sent, so that the first request already carries the token.
        api->httpClient()->addInterceptor(bearer);
        // From here each part takes the one before it: the data source uses the client, and the
        // executor uses the data source.
        remote = std::make_shared<VevuviSyncRemoteDataSource>(api);
        executor = std::make_shared<VevuviSyncOperationExecutor>(remote);
        worker = std::make_shared<SyncWorker>(queue, metadata, executor, failures, conflicts, uuids, clock);
        // Gets the same guard object as the observer below. With separate guards the observer
        // could not tell that a pull is applying records and would take them for user edits.
        pull = std::make_shared<SyncPullService>(remote, cursors, registry, guard, database, queue, metadata, conflicts,
                                                 uuids, clock);
        // The sink writes through this into syncLog, so the observer must not log after the
        // fixture is gone; TearDown disposes it for that reason.
        observer = std::make_shared<LocalSyncObserver>(
            guard, database, metadata, queue, registry, uuids, clock,
            SyncLogging{.verbose = true, .sink = [this](const QString &line) { syncLog.append(line); }});
    }

    void TearDown() override
    {
        observer->dispose();
        server.stop();
    }

    void signIn(const QString &user = u"user-1"_s)
    {
        // Token and pull account change together. With only one of them changed, the pull would
        // ask as one user and keep its cursor under another.
        bearer->token = auth.signInAs(user).accessToken;
        pull->setAccount(user);
    }

    // Runs the event loop until the box events raised so far are delivered. A box hands each
    // event to its listeners in a call it posts to the application, in the order raised, so a
    // call posted now runs after every one of them.
    static void deliverEvents()
    {
        // Shared between the posted call and this function. If the wait gives up, the call may
        // still run later and needs a flag that exists.
        auto delivered = std::make_shared<bool>(false);
        // The queued connection is essential: a direct call on this thread would run at once,
        // ahead of the events it has to follow.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [delivered] { *delivered = true; }, Qt::QueuedConnection);
        // A failed assertion leaves only this function; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(pumpUntil([delivered] { return *delivered; })) << "the box events were not delivered";
    }

    // Only builds the operation and does not queue it. An empty payload stays empty here, so a
    // test that needs content passes it.
    SyncOperation operation(const QString &entityId, SyncOperationType type = SyncOperationType::update,
                            ValueMap payload = {}, qint64 priority = 0)
    {
        // One reading serves both timestamps, so a new operation does not look as if it had been
        // updated later.
        const DateTime now = clock->utcNow();
        return SyncOperation{.id = uuids->generateSortable(),
                             .entityType = u"task"_s,
                             .entityId = entityId,
                             .type = type,
                             .payload = std::move(payload),
                             .createdAt = now,
                             .updatedAt = now,
                             .priority = priority}
            .checked();
    }

    // The routes below are built on this server and on each other in this order, so the
    // declarations must keep it.
    FakeApiServer server;
    FakeAuthRoutes auth{server};
    FakeSyncRoutes routes{server, auth};
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<FakeNetworkInfo> networkInfo = std::make_shared<FakeNetworkInfo>();
    std::shared_ptr<BearerInterceptor> bearer = std::make_shared<BearerInterceptor>();
    std::shared_ptr<HttpApiClient> api;

    // The parts from here to the failure handler are made while the fixture is constructed, before
    // SetUp opens the store. They get database and clock from the base class, and the queue needs
    // these uuids declared above it.
    std::shared_ptr<FakeUuidService> uuids = std::make_shared<FakeUuidService>();
    std::shared_ptr<const SyncEntityRegistry> registry = std::make_shared<SyncEntityRegistry>();
    std::shared_ptr<SyncApplyGuard> guard = std::make_shared<SyncApplyGuard>();
    std::shared_ptr<VorrelSyncQueue> queue = std::make_shared<VorrelSyncQueue>(database, clock, uuids);
    std::shared_ptr<VorrelSyncMetadataStore> metadata = std::make_shared<VorrelSyncMetadataStore>(database);
    std::shared_ptr<VorrelSyncCursorStore> cursors = std::make_shared<VorrelSyncCursorStore>(database);
    std::shared_ptr<VorrelSyncConflictStore> conflicts = std::make_shared<VorrelSyncConflictStore>(database);
    std::shared_ptr<SyncFailureHandler> failures = std::make_shared<SyncFailureHandler>();
    // This and the four parts below are null until SetUp has run.
    std::shared_ptr<VevuviSyncRemoteDataSource> remote;
    std::shared_ptr<VevuviSyncOperationExecutor> executor;
    std::shared_ptr<SyncWorker> worker;
    std::shared_ptr<SyncPullService> pull;
    std::shared_ptr<LocalSyncObserver> observer;
    // Collects the observer's verbose lines in the order written, for tests that check what was
    // logged.
    QStringList syncLog;
};

} // namespace vevuvi::testing
