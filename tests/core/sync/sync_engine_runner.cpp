// The sync engine as a program of its own, for tests that kill it mid-request:
//
//     vevuvi_sync_engine_runner <store root> <server address> <user id> <access token> <refresh token>
//                               [<task number>=<title> ...]
//
// Opens the store under <store root> (the test key, every box as the container opens it),
// stores the session, writes the given tasks, activates the account (which runs a pass) and
// prints the pass's status. Time is a fixed clock that starts where the tests' clocks start.

#include "boxstore/vorrel_aes_cipher.h"
#include "boxstore/vorrel_impl.h"
#include "core/connectivity/sync_progress.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_initializer.h"
#include "core/database/database_scope_controller.h"
#include "core/database/migrations/database_migration_runner.h"
#include "core/network/http_api_client.h"
#include "core/network/network_stack.h"
#include "core/security/token_manager.h"
#include "core/shared/enum_names.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_manager.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_window_lifecycle.h"
#include "support/network/fake_network_info.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace vevuvi;
using namespace vevuvi::testing;

// Exits with 0 when the account became active, 1 when it was refused and 2 on too few arguments. A
// failed pass alone does not change the code: it shows only in the printed status.
int main(int argc, char **argv)
{
    // Must exist before the timers and network objects, which need Qt's event loop.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The program's own name is args[0], so five required arguments make six entries and the tasks
    // start at index 6.
    if (args.size() < 6) {
        std::fprintf(stderr, "usage: %s <store root> <server> <user> <access> <refresh> [n=title ...]\n", argv[0]);
        return 2;
    }
    const QString root = args[1];
    const QString user = args[3];

    auto clock = std::make_shared<FakeClockService>(DateTime::utc(2024, 3, 20, 8, 30));
    clock->setAutoAdvance(std::chrono::milliseconds(1));
    // Real timers, unlike in the fixtures: no test code is here to move fake ones, so delays and
    // timeouts would otherwise not end.
    auto timers = std::make_shared<QtTimerSource>();
    // The database, the migration runner and a callback below refer to this object without owning
    // it. It is declared before them and so destroyed after them.
    auto vorrel = std::make_unique<boxstore::VorrelImpl>();
    auto scopes = std::make_shared<DatabaseScopeController>();
    auto database = std::make_shared<AppDatabase>(scopes, *vorrel);
    auto runner = std::make_shared<DatabaseMigrationRunner>(
        DatabaseMigrationRegistry::standard([clock] { return clock->now(); }), [clock] { return clock->now(); },
        *vorrel);
    DatabaseInitializationConfig config;
    // The key is the same in each run, so a later run or the test itself can open what a killed
    // run left behind.
    config.cipher = std::make_shared<boxstore::VorrelAesCipher>(QByteArrayView(QByteArray(32, 7)));
    config.encryptedBoxes = DatabaseBoxes::encrypted();
    config.runMigrations = [runner](DatabaseMigrationRunRequest request) { return runner->run(std::move(request)); };
    // The folder is resolved against the given root: /tmp/a and db give /tmp/a/db. This keeps the
    // store where the calling test looks for it.
    config.initializeEngine = [&vorrel, root](const QString &folder) { vorrel->init(QDir(root).filePath(folder)); };
    auto initializer = std::make_shared<DatabaseInitializer>(
        database, [clock] { return clock->now(); }, config);
    // The boxes must be open before the session is saved and the tasks are written.
    wait(initializer->initialize());

    // Kept in memory only, so a restarted process knows no session; the tokens come in as
    // arguments each time.
    auto storage = std::make_shared<FakeSecureStorage>();
    auto networkInfo = std::make_shared<FakeNetworkInfo>();
    auto uuids = std::make_shared<DefaultUuidService>();
    NetworkStack stack = buildNetworkStack(
        {.baseUrl = QUrl(args[2]), .fullVersion = u"1.0.0+1"_s}, storage, clock, timers, networkInfo,
        [](const QString &, const StackTrace *) {}, uuids);
    // Both expiry times count from this one reading. They are measured on the fake clock, so the
    // access token has an hour left at the start whatever the real date is.
    const DateTime now = clock->utcNow();
    wait(stack.tokenManager->saveSession({.accessToken = args[4],
                                          .refreshToken = args[5],
                                          .accessExpiresAt = now.add(std::chrono::hours(1)),
                                          .refreshExpiresAt = now.add(std::chrono::hours(24 * 30)),
                                          .userId = user}));
    auto isolation = std::make_shared<AccountDataIsolationManager>(initializer, scopes, timers);
    SyncEngine engine = buildSyncEngine({.database = database,
                                         .apiClient = stack.apiClient,
                                         .networkInfo = networkInfo,
                                         .clock = clock,
                                         .uuids = uuids,
                                         .timers = timers,
                                         .lifecycle = std::make_shared<FakeWindowLifecycle>(),
                                         .isolation = isolation});

    for (qsizetype i = 6; i < args.size(); ++i) {
        // Splits at the first equals sign, so 3=a=b writes task 3 with the title a=b. Without a
        // sign the whole argument serves as both number and title, as left and mid treat -1 that
        // way.
        const qsizetype cut = args[i].indexOf(u'=');
        // The same id form as in the fixtures, so a test can find task 3 by the id it computes
        // itself.
        const QString id = u"00000000-0000-4000-8000-%1"_s.arg(args[i].left(cut).toInt(), 12, 10, QChar(u'0'));
        // Written before the activation, so these tasks are in the store when the pass starts and
        // a kill during its requests finds them there.
        database->put(u"vevuvi_tasks"_s, id, ValueMap{{u"id"_s, id}, {u"title"_s, args[i].mid(cut + 1)}});
    }
    // The activation queues what is there and runs a pass.
    const bool active = wait(engine.manager->activateAccount(user));
    std::printf("%s %s\n", active ? "active" : "refused", qPrintable(enumName(engine.manager->progress().status)));
    // Output to a pipe is buffered; flushing hands the line to the parent even if the process is
    // killed during the cleanup below.
    std::fflush(stdout);
    // Stops the manager while the parts it uses still exist, before main's locals are destroyed.
    engine.manager->dispose();
    return active ? 0 : 1;
}
