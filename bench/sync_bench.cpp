// The sync engine's client side against the fake server on its own thread, with the store on
// disk: a first pull of 10 000 records of several types in pages of 100, and capturing and
// pushing 1 000 local changes. Reports records per second and the client thread's CPU time
// per record.
#include "boxstore/vorrel_aes_cipher.h"
#include "boxstore/vorrel_impl.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_initializer.h"
#include "core/database/database_scope_controller.h"
#include "core/database/migrations/database_migration_runner.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid.h"
#include "core/shared/uuid_service.h"
#include "core/sync/local_sync_observer.h"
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
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

class SystemClock final : public ClockService {
public:
    DateTime now() const override { return DateTime::now(); }
    DateTime utcNow() const override { return DateTime::now().toUtc(); }
};

class RandomUuids final : public UuidService {
public:
    QString generate() const override { return uuidV4(); }
    QString generateSortable() const override { return uuidV7(); }
};

// Runs a task to its end on the calling thread's event loop.
template <typename T>
T runToEnd(QCoro::Task<T> task)
{
    std::optional<T> result;
    std::exception_ptr error;
    QEventLoop loop;
    auto runner = [](QCoro::Task<T> awaited, std::optional<T> *out, std::exception_ptr *failure,
                     QEventLoop *done) -> QCoro::Task<> {
        try {
            out->emplace(co_await awaited);
        } catch (...) {
            *failure = std::current_exception();
        }
        done->quit();
    };
    QCoro::Task<> running = runner(std::move(task), &result, &error, &loop);
    if (!result && !error)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

void drainEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The fake server, living on its own thread; every call on it runs there.
class ServerThread {
public:
    ServerThread()
    {
        _thread.start();
        _context = new QObject;
        _context->moveToThread(&_thread);
        onServer([this] {
            _server = std::make_unique<testing::FakeApiServer>();
            _auth = std::make_unique<testing::FakeAuthRoutes>(*_server);
            _routes = std::make_unique<testing::FakeSyncRoutes>(*_server, *_auth);
            _server->start();
        });
    }
    ~ServerThread()
    {
        onServer([this] {
            _routes.reset();
            _auth.reset();
            _server.reset();
        });
        QMetaObject::invokeMethod(
            _context, [c = _context] { delete c; }, Qt::BlockingQueuedConnection);
        _thread.quit();
        _thread.wait();
    }
    void onServer(const std::function<void()> &work)
    {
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
    testing::FakeSyncRoutes &routes() { return *_routes; }

private:
    QThread _thread;
    QObject *_context = nullptr;
    std::unique_ptr<testing::FakeApiServer> _server;
    std::unique_ptr<testing::FakeAuthRoutes> _auth;
    std::unique_ptr<testing::FakeSyncRoutes> _routes;
};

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
        config.initializeEngine = [this](const QString &folder) { vorrel.init(dir.filePath(folder)); };
        initializer = std::make_shared<DatabaseInitializer>(
            database, [] { return DateTime::now(); }, config);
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
        pull = std::make_shared<SyncPullService>(remote, cursors, registry, guard, database, queue, metadata, conflicts,
                                                 uuids, clock);
        observer = std::make_shared<LocalSyncObserver>(guard, database, metadata, queue, registry, uuids, clock);
        observer->start();
    }
    ~Client()
    {
        observer->dispose();
        database->close();
    }

    QTemporaryDir dir;
    boxstore::VorrelImpl vorrel;
    std::shared_ptr<DatabaseScopeController> scopes;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<DatabaseMigrationRunner> runner;
    std::shared_ptr<DatabaseInitializer> initializer;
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

ServerThread *server = nullptr;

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

QString uuidOf(int n)
{
    return u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0'));
}

void BM_FirstPull(benchmark::State &state)
{
    const int records = int(state.range(0));
    static const QString user = u"pull-user"_s;
    static bool seeded = false;
    if (!seeded) {
        server->onServer([records] {
            const QStringList types = {u"task"_s, u"habit"_s, u"note"_s, u"goal"_s, u"calendar_event"_s};
            for (int i = 0; i < records; ++i)
                server->routes().writeAsOtherDevice(user, types[i % types.size()], uuidOf(i + 1), record(i));
        });
        seeded = true;
    }
    const QString token = server->signIn(user);
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto client = std::make_unique<Client>(*server, token);
        client->pull->setAccount(user);
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuSeconds();
        const SyncPullSummary summary = runToEnd(client->pull->pullAll());
        while (client->guard->pendingCount() > 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        cpu += threadCpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (summary.applied != records)
            state.SkipWithError("not every record was applied");
        state.PauseTiming();
        client.reset();
        drainEvents();
        state.ResumeTiming();
    }
    const double total = double(records) * double(state.iterations());
    state.counters["records_per_s"] = total / wall;
    state.counters["cpu_us_per_record"] = cpu / total * 1e6;
}
BENCHMARK(BM_FirstPull)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CaptureAndPush(benchmark::State &state)
{
    const int changes = int(state.range(0));
    int round = 0;
    double captureCpu = 0, captureWall = 0, pushCpu = 0, pushWall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString user = u"push-user-%1"_s.arg(++round);
        auto client = std::make_unique<Client>(*server, server->signIn(user));
        state.ResumeTiming();

        auto started = std::chrono::steady_clock::now();
        double cpuStart = threadCpuSeconds();
        const QStringList boxes = {u"vevuvi_tasks"_s, u"vevuvi_habits"_s, u"vevuvi_notes"_s, u"vevuvi_goals"_s};
        for (int i = 0; i < changes; ++i)
            client->database->put(boxes[i % boxes.size()], uuidOf(i + 1), record(i));
        while (client->queue->pendingCount() < changes)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        captureCpu += threadCpuSeconds() - cpuStart;
        captureWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

        started = std::chrono::steady_clock::now();
        cpuStart = threadCpuSeconds();
        int pushed = 0;
        while (true) {
            const SyncWorkerResult result = runToEnd(client->worker->runAvailable());
            pushed += result.succeeded;
            if (result.attempted == 0)
                break;
        }
        pushCpu += threadCpuSeconds() - cpuStart;
        pushWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (pushed != changes)
            state.SkipWithError("not every change was pushed");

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
BENCHMARK(BM_CaptureAndPush)->Arg(1000)->Arg(3000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        ServerThread thread;
        server = &thread;
        benchmark::RunSpecifiedBenchmarks();
        server = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
