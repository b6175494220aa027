/*
 * Runs the complete sync engine against a fake server and a real store, with time under the test's
 * control. SetUp starts the server, opens the store, builds the network stack on both and then the
 * engine on the stack. A test usually calls activate, writes through writeTask or the server
 * routes, runs a pass and reads the stores, the server's log or the collected progress. Work that
 * waits on a timer needs runWithTime, because the fake timers move only when told to.
 */
#pragma once

#include "core/connectivity/sync_progress.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/errors/network_exception.h"
#include "core/network/http_api_client.h"
#include "core/network/network_stack.h"
#include "core/security/token_manager.h"
#include "core/sync/background_sync_service.h"
#include "core/sync/local_sync_observer.h"
#include "core/sync/sync_conflict_service.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_manager.h"
#include "core/sync/sync_operation.h"
#include "core/sync/vevuvi_sync_remote_data_source.h"
#include "core/sync/vorrel_sync_conflict_store.h"
#include "core/sync/vorrel_sync_metadata_store.h"
#include "core/sync/vorrel_sync_queue.h"
#include "support/event_pump.h"
#include "support/fake_secure_storage.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/fake_window_lifecycle.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_network_info.h"
#include "support/network/fake_sync_routes.h"
#include "support/persian_text.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <QStringList>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {

// The whole engine as the shell builds it, over a real store in a temporary folder, the whole
// server client (tokens, refresh, retry) and the fake server on loopback; fake timers, network
// and window.
class SyncEngineFixture : public StoreScopeFixture {
protected:
    using Fault = FakeSyncRoutes::Fault;
    using Route = FakeSyncRoutes::Route;

    // Pads the number to twelve digits, so id(7) ends in 000000000007. Equal numbers give equal
    // ids, which lets a test name the same record locally and on the server.
    static QString id(int n) { return u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0')); }
    static QString tasks() { return u"vevuvi_tasks"_s; }

    void SetUp() override
    {
        // The server must be listening before openEngine, which reads its base address. If it
        // fails to start, the manager stays null, and TearDown allows for that.
        ASSERT_TRUE(server.start());
        openEngine();
    }

    // Opens the store and builds the network stack and the engine over it.
    void openEngine()
    {
        initialize();
        stack = buildNetworkStack(
            {.baseUrl = server.baseUrl(), .fullVersion = u"1.0.0+1"_s}, storage, clock, timers, networkInfo,
            [](const QString &, const StackTrace *) {}, uuids);
        // Built before the engine, which takes it as one of its parts.
        isolation = std::make_shared<AccountDataIsolationManager>(initializer, scopes, timers);
        engine = buildSyncEngine({.database = database,
                                  .apiClient = stack.apiClient,
                                  .networkInfo = networkInfo,
                                  .clock = clock,
                                  .uuids = uuids,
                                  .timers = timers,
                                  .lifecycle = lifecycle,
                                  .isolation = isolation});
        manager = engine.manager;
        // Progress is collected from here on, so the list also holds what activation reports.
        progressLog = manager->changes().listen([this](const SyncProgress &p) { emitted.append(p); });
    }

    void TearDown() override
    {
        if (manager)
            manager->dispose();
        server.stop();
        pumpTurns(20);
        // Requests still in a retry delay end too, so nothing is left waiting after the test.
        for (int i = 0; i < 50 && timers->nextDueIn(); ++i) {
            // Jumps straight to the next due timer instead of stepping towards it. The limit of 50
            // rounds ends the loop even if each timer sets another.
            timers->advance(*timers->nextDueIn());
            pumpTurns(5);
        }
    }

    // Stores a fresh session of the user, as a sign-in would.
    void signIn(const QString &user = u"user-1"_s)
    {
        // The pair is kept so that a test can later name the very token in use, for instance to
        // expire it on the server.
        pair = auth.signInAs(user);
        wait(stack.tokenManager->saveSession(auth.sessionOf(pair, clock->utcNow())));
    }

    // The session is saved first because the activation talks to the server with it. This does not
    // itself call the isolation manager; a test that wants the user's own scope does so
    // beforehand.
    bool activate(const QString &user = u"user-1"_s)
    {
        signIn(user);
        return wait(manager->activateAccount(user));
    }

    // A user write of a task, captured by the observer.
    void writeTask(int n, const QString &title = u"t"_s)
    {
        database->put(tasks(), id(n), ValueMap{{u"id"_s, id(n)}, {u"title"_s, title}});
        // By the time this returns the observer has queued the write, so a test may look the
        // operation up directly.
        pumpTurns(20);
    }

    std::optional<ValueMap> localTask(int n) const { return database->get<ValueMap>(tasks(), id(n)); }

    // Only builds the operation; the caller puts it in a queue. An empty payload is replaced by
    // one holding just the id.
    SyncOperation queuedOperation(int n, SyncOperationType type = SyncOperationType::update, ValueMap payload = {})
    {
        // Read once, so that both timestamps are equal even if the clock moves between reads.
        const DateTime now = clock->utcNow();
        return SyncOperation{.id = uuids->generateSortable(),
                             .entityType = u"task"_s,
                             .entityId = id(n),
                             .type = type,
                             .payload = payload.isEmpty() ? ValueMap{{u"id"_s, id(n)}} : payload,
                             .createdAt = now,
                             .updatedAt = now}
            .checked();
    }

    int requestsTo(QByteArrayView method, const char16_t *path) const
    {
        return int(server.requestsTo(method, QString::fromUtf16(path)).size());
    }

    // Runs the event loop until the task is done, moving fake time by `step` between turns.
    template <typename T>
    T runWithTime(QCoro::Task<T> task, Duration step = 100ms, int limitMs = 8000)
    {
        using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
        // Stays empty until the task succeeds. A void task stores a monostate, so both kinds share
        // the code below.
        std::optional<Stored> value;
        std::exception_ptr error;
        bool done = false;
        // The lambda captures nothing and takes pointers instead: a coroutine copies its
        // parameters into its frame, but captures would stay in the lambda object.
        auto runner = [](QCoro::Task<T> awaited, std::optional<Stored> *out, std::exception_ptr *failure,
                         bool *finished) -> QCoro::Task<> {
            try {
                if constexpr (std::is_void_v<T>) {
                    // A void await yields nothing to store, hence the separate branch.
                    co_await awaited;
                    out->emplace();
                } else {
                    out->emplace(co_await awaited);
                }
            } catch (...) {
                *failure = std::current_exception();
            }
            *finished = true;
        };
        // The task runs to its first suspension at once; from then on the event loop drives it and
        // the loop below watches the flag.
        runner(std::move(task), &value, &error, &done);
        // This limit is real time, as a guard against a test that hangs. It is separate from the
        // fake time that the deadlines under test use.
        QDeadlineTimer deadline(limitMs);
        while (!done && !deadline.hasExpired()) {
            // Events go first, so an answer that has already arrived is handled before a timeout
            // can fire. The second check of done avoids adding a step after the end: a task
            // finished in the first pump costs 0 ms of fake time.
            pumpTurns(5);
            if (!done)
                timers->advance(step);
        }
        EXPECT_TRUE(done) << "the task did not end";
        // A failure of the task reaches the caller as if it had been awaited directly, so
        // EXPECT_THROW and catch work around this call.
        if (error)
            std::rethrow_exception(error);
        if constexpr (!std::is_void_v<T>) {
            // Only a timeout leads here without a value. There is nothing to return, so it throws;
            // a void task just returns with the failure recorded.
            if (!value)
                throw std::runtime_error("not done");
            return std::move(*value);
        }
    }

    QList<SyncStatus> statuses() const
    {
        QList<SyncStatus> out;
        for (const SyncProgress &p : emitted)
            out.append(p.status);
        return out;
    }

    // The two route objects below are built on this server, so it has to stay declared before
    // them.
    FakeApiServer server;
    FakeAuthRoutes auth{server};
    FakeSyncRoutes routes{server, auth};
    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<FakeNetworkInfo> networkInfo = std::make_shared<FakeNetworkInfo>();
    std::shared_ptr<FakeUuidService> uuids = std::make_shared<FakeUuidService>();
    std::shared_ptr<FakeWindowLifecycle> lifecycle = std::make_shared<FakeWindowLifecycle>();
    NetworkStack stack;
    std::shared_ptr<AccountDataIsolationManager> isolation;
    SyncEngine engine;
    std::shared_ptr<SyncManager> manager;
    FakeAuthRoutes::IssuedPair pair;
    QList<SyncProgress> emitted;
    // Declared after the list, so it is destroyed before the list its listener appends to.
    Subscription progressLog;
};

} // namespace vevuvi::testing
