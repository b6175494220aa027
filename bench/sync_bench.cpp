// The sync engine's client side against the fake server on its own thread, with the store on
// disk: a first pull of 10 000 records of several types in pages of 100, and capturing and
// pushing 1 000 local changes. Reports records per second and the client's CPU time per
// record: every thread of the process (the main thread and Qt's network thread) but the
// server's. And the sync work of a start with a year of records and no server (10k tasks,
// 200 habits with 58k completions, 5k notes, 200 goals): the first start on a folder, and a
// start after 40 starts on the same folder, each start leaving one push interrupted. And the
// queue at 1k operations and at a year's: one coalesced change against one store write, and
// the worker's "how many pending, which are ready" through the kept index against a whole
// read of the box.
#include "boxstore/vorrel_aes_cipher.h"
#include "boxstore/vorrel_impl.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_initializer.h"
#include "core/database/database_scope_controller.h"
#include "core/database/migrations/database_migration_runner.h"
#include "core/errors/core_error.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid.h"
#include "core/shared/uuid_service.h"
#include "core/sync/local_sync_observer.h"
#include "core/sync/sync_account_data_migrator.h"
#include "core/sync/sync_apply_guard.h"
#include "core/sync/sync_entity_registry.h"
#include "core/sync/sync_failure_handler.h"
#include "core/sync/sync_operation_executor.h"
#include "core/sync/sync_pull_service.h"
#include "core/sync/sync_worker.h"
#include "core/sync/vevuvi_sync_remote_data_source.h"
#include "core/sync/vorrel_sync_conflict_store.h"
#include "core/sync/vorrel_sync_metadata_store.h"
#include "core/sync/vorrel_sync_queue.h"
#include "support/fake_timer_source.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_network_info.h"
#include "support/network/fake_sync_routes.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <pthread.h>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

// Reads one POSIX CPU clock as seconds. A single reading means little here; callers take two from
// the same clock and subtract. The clock may be the process's, the calling thread's or the one
// ServerThread keeps for its own thread.
double cpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

class SystemClock final : public ClockService {
public:
    DateTime now() const override { return DateTime::now(); }
    DateTime utcNow() const override { return DateTime::now().toUtc(); }
};

// Supplies real version 4 and version 7 UUIDs, so ids differ from run to run even where the
// records themselves are repeatable.
class RandomUuids final : public UuidService {
public:
    QString generate() const override { return uuidV4(); }
    QString generateSortable() const override { return uuidV7(); }
};

// Runs a task to its end on the calling thread's event loop.
template <typename T>
T runToEnd(QCoro::Task<T> task)
{
    // The result, the error and the loop live in this frame and the runner writes to them through
    // pointers, so this function must not return before the runner has finished.
    std::optional<T> result;
    std::exception_ptr error;
    QEventLoop loop;
    // The task and the pointers are passed as parameters rather than captured, because a coroutine
    // keeps its parameters in its own frame across a suspension, while captures stay in the lambda
    // object.
    auto runner = [](QCoro::Task<T> awaited, std::optional<T> *out, std::exception_ptr *failure,
                     QEventLoop *done) -> QCoro::Task<> {
        // Nobody awaits the runner's own task, so an exception that escaped here would never reach
        // the caller. It is carried out by pointer and rethrown once the loop has ended.
        try {
            out->emplace(co_await awaited);
        } catch (...) {
            *failure = std::current_exception();
        }
        done->quit();
    };
    QCoro::Task<> running = runner(std::move(task), &result, &error, &loop);
    // A QCoro task starts running at once and may finish without ever suspending. Its quit() then
    // came before exec() and had no effect, so entering the loop in that case would wait forever.
    if (!result && !error)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    // T has to be a type with a value, which is why callers with nothing to return wrap their work
    // in a coroutine that returns a bool.
    return std::move(*result);
}

void drainEvents()
{
    // A pass ends when no events are left or after about 50 ms. Later passes pick up what the
    // handlers of the earlier ones posted, and the fixed count keeps a steady stream of events
    // from holding the caller here.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The fake server, living on its own thread; every call on it runs there.
class ServerThread {
public:
    ServerThread()
    {
        // QThread's default run() enters an event loop, which is what later executes the work
        // posted by onServer.
        _thread.start();
        _context = new QObject;
        // The context object decides where onServer's work runs, so it must belong to the server
        // thread before the first call below.
        _context->moveToThread(&_thread);
        onServer([this] {
            // pthread_self() names the thread it is called on, so this has to run inside onServer.
            // The clock id it yields can then be read from other threads.
            if (pthread_getcpuclockid(pthread_self(), &_cpuClock) != 0)
                qFatal("no CPU clock for the server thread");
            // Built on this thread so that any QObjects made inside belong to it, and in this
            // order because the auth routes refer to the server and the sync routes to both.
            _server = std::make_unique<testing::FakeApiServer>();
            _auth = std::make_unique<testing::FakeAuthRoutes>(*_server);
            _routes = std::make_unique<testing::FakeSyncRoutes>(*_server, *_auth);
            _server->start();
        });
    }
    ~ServerThread()
    {
        // Torn down on the thread that built them and in reverse order, since the routes hold
        // references to the server.
        onServer([this] {
            _routes.reset();
            _auth.reset();
            _server.reset();
        });
        // The context is deleted on its own thread while the loop still runs. After quit() a
        // blocking call would have nobody to answer it.
        QMetaObject::invokeMethod(
            _context, [c = _context] { delete c; }, Qt::BlockingQueuedConnection);
        // quit() only asks the loop to end; wait() joins the thread, as a QThread must not be
        // destroyed while it is running.
        _thread.quit();
        _thread.wait();
    }
    void onServer(const std::function<void()> &work)
    {
        // Blocks until the work has run, so callers may capture locals by reference and read what
        // it wrote straight afterwards. Calling it from the server thread itself would deadlock,
        // and the caller's own event loop stands still meanwhile.
        QMetaObject::invokeMethod(_context, work, Qt::BlockingQueuedConnection);
    }
    QUrl baseUrl()
    {
        QUrl url;
        onServer([&] { url = _server->baseUrl(); });
        return url;
    }
    QString signIn(const QString &user)
    {
        QString token;
        onServer([&] { token = _auth->signInAs(user).accessToken; });
        return token;
    }
    // Hands out the reference without changing threads; use it inside onServer, as BM_FirstPull
    // does when it seeds.
    testing::FakeSyncRoutes &routes() { return *_routes; }
    // The CPU time of the whole process less the server thread's.
    double clientCpuSeconds() const { return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuSeconds(_cpuClock); }

private:
    QThread _thread;
    // Written once during construction and then only read. The blocking call in the constructor
    // makes the value visible to the main thread.
    clockid_t _cpuClock{};
    QObject *_context = nullptr;
    std::unique_ptr<testing::FakeApiServer> _server;
    std::unique_ptr<testing::FakeAuthRoutes> _auth;
    std::unique_ptr<testing::FakeSyncRoutes> _routes;
};

// Adds the bearer token to each request it is handed. The token is read when the request passes,
// so it must be set before the first call goes out.
class BearerInterceptor final : public HttpInterceptor {
public:
    QString token;
    QCoro::Task<RequestDecision> onRequest(HttpRequest request) override
    {
        setHeader(request.headers, "Authorization", "Bearer " + token.toUtf8());
        co_return RequestDecision::next(std::move(request));
    }
};

// A fresh store on disk (the guest scope, every box open) and the engine's parts over it.
struct Client {
    // Builds the whole client side in dependency order: the store is opened and migrated first,
    // then come the HTTP client, the stores over the database, and last the services that use
    // them.
    explicit Client(ServerThread &server, const QString &token)
    {
        scopes = std::make_shared<DatabaseScopeController>();
        database = std::make_shared<AppDatabase>(scopes, vorrel);
        runner = std::make_shared<DatabaseMigrationRunner>(
            DatabaseMigrationRegistry::standard([] { return DateTime::now(); }), [] { return DateTime::now(); },
            vorrel);
        DatabaseInitializationConfig config;
        config.cipher = std::make_shared<boxstore::VorrelAesCipher>(QByteArrayView(QByteArray(32, 7)));
        config.encryptedBoxes = DatabaseBoxes::encrypted();
        config.runMigrations = [r = runner](DatabaseMigrationRunRequest request) { return r->run(std::move(request)); };
        // The engine's folder is resolved inside this client's own temporary directory, so two
        // clients never share records. The lambda keeps `this`, so the Client must stay where it
        // was built; callers hold it by unique_ptr.
        config.initializeEngine = [this](const QString &folder) { vorrel.init(dir.filePath(folder)); };
        initializer = std::make_shared<DatabaseInitializer>(
            database, [] { return DateTime::now(); }, config);
        // Runs the asynchronous initialization to its end before anything below touches a box. The
        // initializer goes in as a parameter so that the coroutine's frame owns a reference to it.
        runToEnd([](std::shared_ptr<DatabaseInitializer> i) -> QCoro::Task<bool> {
            co_await i->initialize();
            co_return true;
        }(initializer));

        bearer->token = token;
        api = HttpApiClient::configured(server.baseUrl(), {}, networkInfo, timers);
        api->httpClient()->addInterceptor(bearer);
        remote = std::make_shared<VevuviSyncRemoteDataSource>(api);
        queue = std::make_shared<VorrelSyncQueue>(database, clock, uuids);
        metadata = std::make_shared<VorrelSyncMetadataStore>(database);
        cursors = std::make_shared<VorrelSyncCursorStore>(database);
        conflicts = std::make_shared<VorrelSyncConflictStore>(database);
        worker = std::make_shared<SyncWorker>(queue, metadata, std::make_shared<VevuviSyncOperationExecutor>(remote),
                                              std::make_shared<SyncFailureHandler>(), conflicts, uuids, clock);
        // The pull service and the observer get the same guard, registry, queue and metadata
        // objects. With separate instances, the state one of them keeps in memory would be hidden
        // from the other.
        pull = std::make_shared<SyncPullService>(remote, cursors, registry, guard, database, queue, metadata, conflicts,
                                                 uuids, clock);
        observer = std::make_shared<LocalSyncObserver>(guard, database, metadata, queue, registry, uuids, clock);
        // The observer starts once the boxes are open and everything it was given exists. From
        // here on, writes to synced boxes are watched.
        observer->start();
    }
    ~Client()
    {
        // The observer is disposed while the database is still open, so it is not left watching
        // boxes that have been closed.
        observer->dispose();
        database->close();
    }

    // Members are destroyed in reverse order of declaration. The folder comes first so that it is
    // removed last, after the store engine and all the objects built over it.
    QTemporaryDir dir;
    boxstore::VorrelImpl vorrel;
    std::shared_ptr<DatabaseScopeController> scopes;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<DatabaseMigrationRunner> runner;
    std::shared_ptr<DatabaseInitializer> initializer;
    // Members with an initializer here exist before the constructor's body runs, which relies on
    // that when it passes timers, networkInfo, bearer, clock, uuids, registry and guard along.
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::FakeNetworkInfo> networkInfo = std::make_shared<testing::FakeNetworkInfo>();
    std::shared_ptr<BearerInterceptor> bearer = std::make_shared<BearerInterceptor>();
    std::shared_ptr<HttpApiClient> api;
    std::shared_ptr<ClockService> clock = std::make_shared<SystemClock>();
    std::shared_ptr<UuidService> uuids = std::make_shared<RandomUuids>();
    std::shared_ptr<const SyncEntityRegistry> registry = std::make_shared<SyncEntityRegistry>();
    std::shared_ptr<SyncApplyGuard> guard = std::make_shared<SyncApplyGuard>();
    std::shared_ptr<VevuviSyncRemoteDataSource> remote;
    std::shared_ptr<VorrelSyncQueue> queue;
    std::shared_ptr<VorrelSyncMetadataStore> metadata;
    std::shared_ptr<VorrelSyncCursorStore> cursors;
    std::shared_ptr<VorrelSyncConflictStore> conflicts;
    std::shared_ptr<SyncWorker> worker;
    std::shared_ptr<SyncPullService> pull;
    std::shared_ptr<LocalSyncObserver> observer;
};

// Points at the ServerThread on main's stack while the benchmarks run and is null otherwise. It is
// a global because a benchmark function receives nothing but its state.
ServerThread *server = nullptr;

// The same n gives the same record: record(7) has priority 2 and is not done. The title is
// non-ASCII, so encoding it costs more than one byte for most characters. The "id" field is the
// plain number, not the key the record is stored under.
ValueMap record(int n)
{
    return {{u"id"_s, n},
            {u"title"_s, u"رکورد شماره %1 برای سنجش همگام‌سازی"_s.arg(n)},
            {u"notes"_s, u"A longer note that stands for the body of an ordinary record, number %1."_s.arg(n)},
            {u"priority"_s, n % 5},
            {u"done"_s, n % 2 == 0},
            {u"tags"_s, ValueList{u"work"_s, u"home"_s}},
            {u"createdAt"_s, u"2024-03-20T08:30:00.000Z"_s},
            {u"updatedAt"_s, u"2024-03-20T09:30:00.000Z"_s}};
}

// Pads n in decimal to the last twelve digits of a well-formed version 4 UUID: uuidOf(42) is
// 00000000-0000-4000-8000-000000000042. Distinct non-negative numbers of up to twelve digits give
// distinct ids.
QString uuidOf(int n)
{
    return u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0'));
}

void BM_FirstPull(benchmark::State &state)
{
    const int records = int(state.range(0));
    // Static, so the seeding lambda can use it without a capture and later calls of this function
    // sign in as the same user.
    static const QString user = u"pull-user"_s;
    // The server outlives this function, which the library may call again for repetitions, so the
    // records are written once per process.
    static bool seeded = false;
    if (!seeded) {
        server->onServer([records] {
            const QStringList types = {u"task"_s, u"habit"_s, u"note"_s, u"goal"_s, u"calendar_event"_s};
            // The types take turns, so 10 000 records make 2 000 of each of the five. Ids start at
            // 1 while record numbers start at 0.
            for (int i = 0; i < records; ++i)
                server->routes().writeAsOtherDevice(user, types[i % types.size()], uuidOf(i + 1), record(i));
        });
        seeded = true;
    }
    const QString token = server->signIn(user);
    double cpu = 0;
    double mainCpu = 0;
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration gets an empty store with no cursor. Reusing a client would make the
        // second pull a continuation of the first instead of a first pull.
        auto client = std::make_unique<Client>(*server, token);
        client->pull->setAccount(user);
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        // Two CPU figures are taken: the process less the server thread, and the main thread
        // alone. The gap between them is what the client's other threads cost.
        const double cpuStart = server->clientCpuSeconds();
        const double mainStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const SyncPullSummary summary = runToEnd(client->pull->pullAll());
        // The pull's own end is not the end of its work: the guard still counts writes whose
        // events have not been handled. The loop turns the event loop until none are left, and
        // that cost belongs to the pull.
        while (client->guard->pendingCount() > 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        cpu += server->clientCpuSeconds() - cpuStart;
        mainCpu += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // A pull that stopped early would look fast, so a wrong count fails the run instead of
        // being reported. The break is needed because SkipWithError does not leave the loop by
        // itself.
        if (summary.applied != records) {
            state.SkipWithError("not every record was applied");
            break;
        }
        state.PauseTiming();
        // Closing the store and deleting its folder are kept out of the timing, and the events
        // they leave are drained so that they don't land in the next iteration.
        client.reset();
        drainEvents();
        state.ResumeTiming();
    }
    // The sums run over all iterations, so they are divided by all the records: 3 iterations of 10
    // 000 make 30 000, and 0.6 s of CPU would read as 20 µs per record.
    const double total = double(records) * double(state.iterations());
    state.counters["records_per_s"] = total / wall;
    state.counters["cpu_us_per_record"] = cpu / total * 1e6;
    state.counters["main_thread_cpu_us_per_record"] = mainCpu / total * 1e6;
}
// Real time is used because part of the work happens on other threads, which the library's default
// CPU time would miss. The iteration count is fixed because the paused setup is costly and the
// library would not take it into account.
BENCHMARK(BM_FirstPull)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Measures two phases on one client: local writes until the observer has queued them all, then
// pushes until the worker finds nothing to do.
void BM_CaptureAndPush(benchmark::State &state)
{
    const int changes = int(state.range(0));
    int round = 0;
    double captureCpu = 0, captureWall = 0, pushCpu = 0, pushWall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration of a run signs in as a user of its own, push-user-1, push-user-2 and so
        // on.
        const QString user = u"push-user-%1"_s.arg(++round);
        auto client = std::make_unique<Client>(*server, server->signIn(user));
        state.ResumeTiming();

        auto started = std::chrono::steady_clock::now();
        double cpuStart = server->clientCpuSeconds();
        const QStringList boxes = {u"vevuvi_tasks"_s, u"vevuvi_habits"_s, u"vevuvi_notes"_s, u"vevuvi_goals"_s};
        // Every write goes to a different id, so no two changes coalesce and the queue must end up
        // holding exactly `changes` operations. With 1 000 changes each of the four boxes gets
        // 250.
        for (int i = 0; i < changes; ++i)
            client->database->put(boxes[i % boxes.size()], uuidOf(i + 1), record(i));
        // The writes return before the observer has necessarily queued them, so the event loop is
        // turned until the queue has counted them all. The capture phase ends here, not at the
        // last put.
        while (client->queue->pendingCount() < changes)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        captureCpu += server->clientCpuSeconds() - cpuStart;
        captureWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

        started = std::chrono::steady_clock::now();
        cpuStart = server->clientCpuSeconds();
        int pushed = 0;
        // One run of the worker need not empty the queue, so it is repeated until a run attempts
        // nothing. Operations that are waiting or failed don't keep the loop going; the count
        // checked below catches them.
        while (true) {
            const SyncWorkerResult result = runToEnd(client->worker->runAvailable());
            pushed += result.succeeded;
            if (result.attempted == 0)
                break;
        }
        pushCpu += server->clientCpuSeconds() - cpuStart;
        pushWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (pushed != changes) {
            state.SkipWithError("not every change was pushed");
            break;
        }

        state.PauseTiming();
        client.reset();
        drainEvents();
        state.ResumeTiming();
    }
    const double total = double(changes) * double(state.iterations());
    state.counters["capture_per_s"] = total / captureWall;
    state.counters["capture_cpu_us_per_record"] = captureCpu / total * 1e6;
    state.counters["push_per_s"] = total / pushWall;
    state.counters["push_cpu_us_per_record"] = pushCpu / total * 1e6;
}
// The two sizes let the cost per record be compared as the queue grows; a cost that stays level
// means the work does not depend on the queue's length.
BENCHMARK(BM_CaptureAndPush)->Arg(1000)->Arg(3000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A process start over a kept store folder: the store opened as the container does (the
// guest scope, every box open) and the engine's local parts, with no server.
struct StartedStore {
    // Unlike Client, this opens a folder that the caller owns and leaves in place. The observer is
    // built but not started, so a caller that never starts it writes records nobody watches, which
    // seedYear and BM_StartAfterAnUnwatchedWrite rely on.
    explicit StartedStore(const QString &root)
    {
        scopes = std::make_shared<DatabaseScopeController>();
        database = std::make_shared<AppDatabase>(scopes, vorrel);
        runner = std::make_shared<DatabaseMigrationRunner>(
            DatabaseMigrationRegistry::standard([] { return DateTime::now(); }), [] { return DateTime::now(); },
            vorrel);
        DatabaseInitializationConfig config;
        // The key has to be the same for each start over a folder, or the encrypted boxes written
        // by an earlier one could not be read.
        config.cipher = std::make_shared<boxstore::VorrelAesCipher>(QByteArrayView(QByteArray(32, 7)));
        config.encryptedBoxes = DatabaseBoxes::encrypted();
        config.runMigrations = [r = runner](DatabaseMigrationRunRequest request) { return r->run(std::move(request)); };
        // `root` is captured by value because the function is kept in the config and runs later,
        // during initialization.
        config.initializeEngine = [this, root](const QString &folder) { vorrel.init(root + u'/' + folder); };
        initializer = std::make_shared<DatabaseInitializer>(
            database, [] { return DateTime::now(); }, config);
        runToEnd([](std::shared_ptr<DatabaseInitializer> i) -> QCoro::Task<bool> {
            co_await i->initialize();
            co_return true;
        }(initializer));
        queue = std::make_shared<VorrelSyncQueue>(database, clock, uuids);
        metadata = std::make_shared<VorrelSyncMetadataStore>(database);
        migrator = std::make_shared<SyncAccountDataMigrator>(database, uuids);
        observer = std::make_shared<LocalSyncObserver>(guard, database, metadata, queue, registry, uuids, clock);
    }
    ~StartedStore()
    {
        // Runs for every StartedStore, including those whose observer was never started.
        observer->dispose();
        database->close();
    }

    boxstore::VorrelImpl vorrel;
    std::shared_ptr<DatabaseScopeController> scopes;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<DatabaseMigrationRunner> runner;
    std::shared_ptr<DatabaseInitializer> initializer;
    std::shared_ptr<ClockService> clock = std::make_shared<SystemClock>();
    std::shared_ptr<UuidService> uuids = std::make_shared<RandomUuids>();
    std::shared_ptr<const SyncEntityRegistry> registry = std::make_shared<SyncEntityRegistry>();
    std::shared_ptr<SyncApplyGuard> guard = std::make_shared<SyncApplyGuard>();
    std::shared_ptr<VorrelSyncQueue> queue;
    std::shared_ptr<VorrelSyncMetadataStore> metadata;
    std::shared_ptr<SyncAccountDataMigrator> migrator;
    std::shared_ptr<LocalSyncObserver> observer;
};

// A year of one person's records, written straight into their boxes.
void seedYear(const QString &root)
{
    // The observer stays unstarted here, so the records reach their boxes without any operation
    // being queued, and the first start on the folder has all of them to find.
    StartedStore store(root);
    // A fixed seed makes the texts and their lengths the same in every run, so sizes and timings
    // can be compared. The record ids still differ, as they come from uuidV7().
    std::mt19937 rng(20240320);
    const DateTime start = DateTime::utc(2024, 1, 1, 8);
    const auto text = [&](int words) {
        static const QStringList pool{u"خرید"_s, u"جلسه"_s, u"گزارش"_s, u"تمرین"_s, u"کتاب"_s, u"پروژه"_s, u"تماس"_s};
        QString out;
        for (int i = 0; i < words; ++i)
            out += (i ? u" "_s : QString()) + pool.at(int(rng() % pool.size()));
        return out;
    };
    // Writes `count` records in batches of up to 1 000 and returns their ids in order. The second
    // half of the flush condition writes the last, partly filled batch: 200 habits go out as one
    // batch at i = 199, and 10 000 tasks as ten.
    const auto write = [&](const QString &box, int count, const std::function<ValueMap(int, const QString &)> &make) {
        ValueMap batch;
        QStringList ids;
        for (int i = 0; i < count; ++i) {
            const QString id = uuidV7();
            ids.append(id);
            batch.insert(id, make(i, id));
            if (batch.size() == 1000 || i + 1 == count) {
                store.database->putAll(box, batch);
                batch = ValueMap();
            }
        }
        return ids;
    };
    write(u"vevuvi_tasks"_s, 10'000, [&](int i, const QString &id) {
        // One task every 52 minutes: the last, number 9 999, falls about 361 days after the start.
        // Of every 20 tasks 17 are completed, which leaves 1 500 pending, and every third has a
        // description.
        const DateTime at = start.add(std::chrono::minutes(i * 52));
        return ValueMap{{u"id"_s, id},
                        {u"title"_s, text(3)},
                        {u"description"_s, i % 3 == 0 ? text(6) : QString()},
                        {u"priority"_s, u"medium"_s},
                        {u"status"_s, i % 20 < 17 ? u"completed"_s : u"pending"_s},
                        {u"scheduledAt"_s, at.toIso8601String()},
                        {u"createdAt"_s, at.toIso8601String()},
                        {u"updatedAt"_s, at.toIso8601String()},
                        {u"tags"_s, ValueList{u"work"_s}}};
    });
    // The habits' ids are kept because each completion below must name an existing habit.
    const QStringList habits = write(u"vevuvi_habits"_s, 200, [&](int, const QString &id) {
        return ValueMap{{u"id"_s, id},
                        {u"title"_s, text(2)},
                        {u"frequency"_s, u"daily"_s},
                        {u"createdAt"_s, start.toIso8601String()},
                        {u"updatedAt"_s, start.toIso8601String()}};
    });
    for (const QString &habit : habits) {
        // 200 habits with 292 days each make 58 400 completions, by far the largest box. The start
        // is at 08:00, so the nine extra hours put each completion at 17:00.
        write(u"vevuvi_habit_completions"_s, 292, [&](int day, const QString &id) {
            const DateTime at = start.add(std::chrono::hours(24 * day + 9));
            return ValueMap{{u"id"_s, id},
                            {u"habitId"_s, habit},
                            {u"date"_s, at.toIso8601String()},
                            {u"count"_s, 1},
                            {u"createdAt"_s, at.toIso8601String()}};
        });
    }
    write(u"vevuvi_notes"_s, 5'000, [&](int i, const QString &id) {
        // Steps of 105 minutes spread 5 000 notes over about 364 days. Contents run from 40 to 119
        // words, and one note in 250 is pinned, 20 in all.
        const DateTime at = start.add(std::chrono::minutes(i * 105));
        return ValueMap{{u"id"_s, id},
                        {u"title"_s, text(3)},
                        {u"content"_s, text(40 + int(rng() % 80))},
                        {u"isPinned"_s, i % 250 == 0},
                        {u"createdAt"_s, at.toIso8601String()},
                        {u"updatedAt"_s, at.toIso8601String()}};
    });
    write(u"vevuvi_goals"_s, 200, [&](int i, const QString &id) {
        const DateTime at = start.add(std::chrono::hours(24 * i));
        return ValueMap{{u"id"_s, id},
                        {u"title"_s, text(3)},
                        {u"description"_s, text(12)},
                        {u"status"_s, u"active"_s},
                        {u"startDate"_s, at.toIso8601String()},
                        {u"createdAt"_s, at.toIso8601String()}};
    });
}

// Sums the sizes of the box files under the root whose names contain the logical name, whatever
// stands before or after it and in whichever subfolder. A box without a file counts as 0.
qint64 boxBytes(const QString &root, const QString &logical)
{
    qint64 bytes = 0;
    QDirIterator it(root, {u"*"_s + logical + u"*.vorrel"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        bytes += QFileInfo(it.next()).size();
    return bytes;
}

// All four are milliseconds of the main thread's CPU time, so waiting for the disk does not show
// in them.
struct StartCost {
    double openMs = 0;      // the store and its boxes opened
    double recoverMs = 0;   // interrupted pushes found
    double reconcileMs = 0; // the records written while nobody watched checked, in steps
    double markMs = 0;      // the checked boxes marked once their events are handled
};

// One start's sync work as the manager's activation runs it, on the main thread's CPU clock;
// it ends with one push marked running and left there, as a program stopped mid-push does.
StartCost startOnce(const QString &root)
{
    StartCost cost;
    double at = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    // Each lap ends one phase and begins the next with the same reading, so no time falls between
    // two phases.
    const auto lap = [&](double &into) {
        const double now = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        into = (now - at) * 1e3;
        at = now;
    };
    StartedStore store(root);
    lap(cost.openMs);
    // Picks up the push that the previous startOnce on this folder left marked running. On the
    // first start there is none, and this measures the bare check.
    store.queue->recoverInterruptedOperations(store.clock->utcNow());
    lap(cost.recoverMs);
    // The migration and the observer's start are counted in reconcileMs too, since the next lap
    // comes after the reconcile.
    store.migrator->migrate(u"bench-user"_s);
    store.observer->start();
    runToEnd(store.observer->reconcileExistingRecordsInSteps());
    lap(cost.reconcileMs);
    // The program runs on after the reconcile: the marks it posts are written.
    drainEvents();
    lap(cost.markMs);
    const QList<SyncOperation> next = store.queue->ready(store.clock->utcNow(), 1);
    // The store closes on return with this operation still running, which is what the next start
    // has to recover. An empty queue leaves nothing behind. This step is in no lap, though it is
    // inside the benchmark's own time.
    if (!next.isEmpty())
        store.queue->markRunning(next.first().id, store.clock->utcNow());
    return cost;
}

void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Keeps the path relative to `from`, leading slash included: copying /t/year to /t/forty
        // turns /t/year/a/b.vorrel into /t/forty/a/b.vorrel. So `from` must not end in a slash.
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not replace an existing file, so the target should be a new folder. The
        // store in `from` must be closed, or the copy could catch a box halfway through a write.
        QFile::copy(file, target);
    }
}

// The parent of every folder the start benchmarks use; it belongs to main and is null outside the
// run.
QTemporaryDir *startRoot = nullptr;

// Seeds the year on the first call and returns the same folder afterwards, its existence being the
// only flag. The starts work on copies, because a start on this folder would leave it no longer
// unsynced.
QString seededYear()
{
    const QString seeded = startRoot->filePath(u"year"_s);
    if (!QDir(seeded).exists()) {
        seedYear(seeded);
        drainEvents();
    }
    return seeded;
}

// The counters are assigned, not added up, so after several iterations they show the last one. The
// sizes are read before the store is opened again, so that this opening cannot change them.
void reportStart(benchmark::State &state, const QString &root, const StartCost &cost)
{
    state.counters["open_ms"] = cost.openMs;
    state.counters["recover_ms"] = cost.recoverMs;
    state.counters["reconcile_ms"] = cost.reconcileMs;
    state.counters["mark_ms"] = cost.markMs;
    state.counters["queue_MB"] = double(boxBytes(root, u"vevuvi_sync_queue_v2_secure"_s)) / 1e6;
    state.counters["metadata_MB"] = double(boxBytes(root, u"vevuvi_sync_metadata_v2_secure"_s)) / 1e6;
    // Opens the folder anew to count the queue, so the store of the measured start must already be
    // gone; startOnce closes its own before it returns.
    StartedStore store(root);
    state.counters["queued"] = double(store.database->values<ValueMap>(u"vevuvi_sync_queue_v2_secure"_s).size());
}

// The floor of a first capture: the engine reading every synced box of the folder whole, each
// record decoded, on the main thread's CPU clock.
double readSyncedBoxesMs(const QString &root)
{
    StartedStore store(root);
    // Taken after the store is open, so opening does not count towards the floor.
    const double at = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    // A set, so that a box named by more than one definition is read once.
    QSet<QString> boxes;
    for (const SyncEntityDefinition &definition : store.registry->definitions())
        boxes.insert(definition.boxName);
    qint64 read = 0;
    for (const QString &box : boxes) {
        store.database->forEachEntry(box, {}, [&](const boxstore::FrameKey &, const Value *value) {
            read += value && value->isMap() ? value->toMap().size() : 0;
        });
    }
    // Keeps the compiler from dropping the reads, whose sum is not used for anything else.
    benchmark::DoNotOptimize(read);
    return (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - at) * 1e3;
}

// One timed start of the folder; its events are drained and its cost reported outside the timing.
void timeStart(benchmark::State &state, const QString &root)
{
    // Must be called with the timing running: it pauses and resumes around the report, and the
    // library does not accept a pause while already paused.
    const StartCost cost = startOnce(root);
    state.PauseTiming();
    drainEvents();
    reportStart(state, root, cost);
    state.ResumeTiming();
}

// The first start on a year of records that have never been synced, against the engine
// reading the same boxes (read_ms, reconcile_per_read).
void BM_StartFirst(benchmark::State &state)
{
    const QString seeded = seededYear();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString root = startRoot->filePath(u"first-%1"_s.arg(++round));
        // A start changes its folder, so each iteration works on a fresh copy; on a used one the
        // records would no longer be new to the sync.
        copyFolder(seeded, root);
        state.ResumeTiming();
        const StartCost cost = startOnce(root);
        state.PauseTiming();
        drainEvents();
        reportStart(state, root, cost);
        // Read from the untouched year, which holds the same records as the copy had before its
        // start.
        const double readMs = readSyncedBoxesMs(seeded);
        state.counters["read_ms"] = readMs;
        // How many times the floor the reconcile costs: 900 ms against a read of 300 ms gives 3.
        state.counters["reconcile_per_read"] = cost.reconcileMs / readMs;
        QDir(root).removeRecursively();
        state.ResumeTiming();
    }
}

// The folder of the seeded year after 40 starts, made by the first benchmark that wants it.
QString fortyStartsFolder()
{
    // Kept for the life of the process, so the forty starts are paid for once however many
    // benchmarks and repetitions ask for the folder.
    static QString root;
    if (root.isEmpty()) {
        root = startRoot->filePath(u"forty"_s);
        copyFolder(seededYear(), root);
        // From the second start on, each one recovers the push its predecessor left and then
        // leaves one itself.
        for (int i = 0; i < 40; ++i) {
            startOnce(root);
            drainEvents();
        }
    }
    return root;
}

// A start on a folder that has seen 40 starts before it.
void BM_StartAfterForty(benchmark::State &state)
{
    // The folder is shared and not copied, so each timed start is one more on it: the first sees
    // at least 40 before it, later ones more. It is built before the loop, outside the timing.
    const QString root = fortyStartsFolder();
    for (auto _ : state) {
        timeStart(state, root);
    }
}

// The same start with the reconcile's marks removed first: every record is checked, as each
// start did before the marks.
void BM_StartAfterFortyUnmarked(benchmark::State &state)
{
    const QString root = fortyStartsFolder();
    for (auto _ : state) {
        state.PauseTiming();
        // No store is open on the folder at this point, so the marks can be deleted. The timed
        // start has to check every box again and writes new marks for the starts that follow.
        QDirIterator marks(root, {u"vevuvi_sync_reconciled.marks"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (marks.hasNext())
            QFile::remove(marks.next());
        state.ResumeTiming();
        timeStart(state, root);
    }
}

// A start on the folder of BM_StartAfterForty after one task was written while nobody watched:
// the reconcile checks the tasks box alone.
void BM_StartAfterAnUnwatchedWrite(benchmark::State &state)
{
    const QString root = fortyStartsFolder();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The inner scope closes this store before the timed start opens the same folder. Its
            // observer is not started, so the write is not queued and is left for the reconcile to
            // find.
            StartedStore store(root);
            const QString task = store.uuids->generate();
            store.database->put(u"vevuvi_tasks"_s, task,
                                ValueMap{{u"id"_s, task}, {u"title"_s, u"unwatched %1"_s.arg(++round)}});
            // Drained while the store is still open, so that whatever the write posted is handled
            // before the close.
            drainEvents();
        }
        state.ResumeTiming();
        timeStart(state, root);
    }
}

// A queue of `size` operations of as many records, a tenth of them failed and a tenth
// waiting for a retry, opened by a queue object over a kept store; the index is read once
// before the timing.
struct QueueOfSize {
    explicit QueueOfSize(int size) : store(dir.path())
    {
        const QString box = QString::fromUtf16(VorrelSyncQueue::boxName);
        const DateTime start = DateTime::utc(2024, 1, 1, 8);
        // The list of running operations is stored empty alongside the first batch, since none of
        // the operations made below is running.
        ValueMap batch{{QString::fromUtf16(VorrelSyncQueue::inFlightKey), Value::stringList({})}};
        for (int i = 0; i < size; ++i) {
            const DateTime at = start.add(std::chrono::seconds(i));
            SyncOperation operation{.id = uuidV7(),
                                    .entityType = u"task"_s,
                                    .entityId = uuidOf(i + 1),
                                    .type = SyncOperationType::create,
                                    .payload = record(i),
                                    .createdAt = at,
                                    .updatedAt = at};
            // The last digit of i decides the state: of 1 000 operations 100 are failed, 100 wait
            // for a retry and 800 keep the default state.
            if (i % 10 == 3) {
                operation.state = SyncOperationState::failed;
                operation.attempts = 1;
            } else if (i % 10 == 7) {
                operation.state = SyncOperationState::retryScheduled;
                operation.attempts = 1;
                // Set from the current time, not from `at`: an hour ahead keeps these operations
                // from becoming ready while the benchmark runs.
                operation.nextAttemptAt = DateTime::now().toUtc().add(std::chrono::hours(1));
            }
            batch.insert(operation.id, operation.toMap());
            // The batch's size includes the in-flight key, so a size of 1 000 takes two writes:
            // 999 operations with the key at i = 998, then the last one alone.
            if (batch.size() == 1000 || i + 1 == size) {
                // Goes straight to the box and past the queue object, so all of it must be in
                // place before the queue reads its index for the first time.
                store.database->putAll(box, batch);
                batch = ValueMap();
            }
        }
        store.queue->pendingCount();
    }
    // Declared before the store because the store is opened on its path, and so that the folder is
    // removed after the store has closed.
    QTemporaryDir dir;
    StartedStore store;
};

int queueSize(benchmark::State &state)
{
    return int(state.range(0));
}

// One local change of a queued record, coalesced into its operation.
void BM_QueueEnqueue(benchmark::State &state)
{
    QueueOfSize queue(queueSize(state));
    int n = 0;
    for (auto _ : state) {
        const DateTime now = DateTime::now().toUtc();
        const SyncOperation merged = queue.store.queue->enqueue(SyncOperation{.id = uuidV7(),
                                                                              .entityType = u"task"_s,
                                                                              .entityId = uuidOf(n % 1000 + 1),
                                                                              .type = SyncOperationType::update,
                                                                              .payload = record(n),
                                                                              .createdAt = now,
                                                                              .updatedAt = now});
        benchmark::DoNotOptimize(merged);
        ++n;
    }
    drainEvents();
}

// The floor: one store write of an operation's record.
void BM_QueueStorePut(benchmark::State &state)
{
    QueueOfSize queue(queueSize(state));
    const QString box = QString::fromUtf16(VorrelSyncQueue::boxName);
    // Dereferenced without a check, because operation 0 is made for uuidOf(1) at any size of at
    // least one.
    const SyncOperation one = *queue.store.queue->findByEntity(u"task"_s, uuidOf(1));
    int n = 0;
    for (auto _ : state) {
        // The id stays the same, so each write replaces one entry and the box keeps its number of
        // records; the payload differs from one iteration to the next. The copy and toMap() are
        // part of the time measured.
        SyncOperation next = one;
        next.payload = record(n++);
        queue.store.database->put(box, next.id, next.toMap());
    }
    drainEvents();
}

// The worker's reads before a push: how many are pending and the next fifty ready.
void BM_QueuePendingAndReady(benchmark::State &state)
{
    QueueOfSize queue(queueSize(state));
    for (auto _ : state) {
        benchmark::DoNotOptimize(queue.store.queue->pendingCount());
        benchmark::DoNotOptimize(queue.store.queue->ready(DateTime::now().toUtc(), 50));
    }
}

// The same answers from a whole read of the box, as the queue gave them before it kept an
// index: every operation decoded and sorted.
void BM_QueuePendingAndReadyByWholeRead(benchmark::State &state)
{
    QueueOfSize queue(queueSize(state));
    const QString box = QString::fromUtf16(VorrelSyncQueue::boxName);
    for (auto _ : state) {
        QList<SyncOperation> operations;
        for (const ValueMap &map : queue.store.database->values<ValueMap>(box)) {
            // An entry that does not parse as an operation is skipped instead of ending the read.
            try {
                operations.append(SyncOperation::fromMap(map));
            } catch (const core::Error &) {
            }
        }
        int pending = 0;
        // Pending means anything not failed, so operations waiting for a retry count as well: 900
        // of 1 000 here.
        for (const SyncOperation &operation : operations)
            pending += operation.state != SyncOperationState::failed ? 1 : 0;
        // The sort must come before the selection, which takes the first fifty ready operations in
        // queue order and then stops.
        VorrelSyncQueue::sortInQueueOrder(operations);
        QList<SyncOperation> ready;
        const DateTime now = DateTime::now().toUtc();
        for (const SyncOperation &operation : operations) {
            if (ready.size() == 50)
                break;
            if (operation.isReady(now))
                ready.append(operation);
        }
        benchmark::DoNotOptimize(pending);
        benchmark::DoNotOptimize(ready);
    }
}

// A year of one person's changes never pushed: every record of the seeded year.
constexpr int yearOfOperations = 73'800;

// The larger size is the total that seedYear writes: 10 000 tasks, 200 habits, 58 400 completions,
// 5 000 notes and 200 goals make 73 800. It is a separate constant, so a change to those counts
// must be carried over by hand. The library may call each function several times to settle on an
// iteration count, and each call builds its queue again.
BENCHMARK(BM_QueueEnqueue)->Arg(1000)->Arg(yearOfOperations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueueStorePut)->Arg(1000)->Arg(yearOfOperations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueuePendingAndReady)->Arg(1000)->Arg(yearOfOperations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueuePendingAndReadyByWholeRead)->Arg(1000)->Arg(yearOfOperations)->Unit(benchmark::kMicrosecond);

// The library passes one value per repetition. It computes statistics only from two repetitions
// on, so the vector is not empty here; an empty one would be dereferenced past its end.
double minOf(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

double maxOf(const std::vector<double> &v)
{
    return *std::max_element(v.begin(), v.end());
}

// One start per repetition, so the spread between starts shows when repetitions are requested on
// the command line; min and max then appear beside the library's own statistics.
BENCHMARK(BM_StartFirst)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", minOf)
    ->ComputeStatistics("max", maxOf);
BENCHMARK(BM_StartAfterForty)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", minOf)
    ->ComputeStatistics("max", maxOf);
BENCHMARK(BM_StartAfterFortyUnmarked)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", minOf)
    ->ComputeStatistics("max", maxOf);
// The timed start of the unmarked benchmark writes the marks again, so when this one follows it in
// the registered order the marks are there, and the unwatched write is what stands out.
BENCHMARK(BM_StartAfterAnUnwatchedWrite)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", minOf)
    ->ComputeStatistics("max", maxOf);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to exist before the benchmarks run event loops on this thread, and outlives everything
    // made in the block below.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv, so anything left is a mistyped or
    // unsupported option, and the run ends with exit code 1 before any setup.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        // The block destroys the start folders and then the server thread while the application
        // object still exists.
        ServerThread thread;
        QTemporaryDir starts;
        server = &thread;
        startRoot = &starts;
        benchmark::RunSpecifiedBenchmarks();
        // The globals are cleared before the objects they point to are destroyed at the end of the
        // block.
        startRoot = nullptr;
        server = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
