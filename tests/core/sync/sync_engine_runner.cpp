// The sync engine as a program of its own, for tests that kill it mid-request:
//
//     vevuvi_sync_engine_runner <store root> <server address> <user id> <access token> <refresh token>
//                               [<task number>=<title> ...]
//
// Opens the store under <store root> (the test key, every box as the container opens it),
// stores the session, writes the given tasks, activates the account (which runs a pass) and
// prints the pass's status. Time is a fixed clock that starts where the tests' clocks start.
//
// With --device before the arguments it is one device of a user instead: it opens the user's
// own scope, activates the account, then reads commands from its standard input, one a line,
// and answers each with one line that starts with "ok" (or "error" and the reason):
//
//     write <n> <title>      writes task n and waits until the change is queued
//     write-and-die <n> <t>  writes task n to disk and ends at once, before the change is seen
//     delete <n>             deletes task n and waits until the delete is queued
//     show <n>               "ok <title>", or "ok -" when there is no task n
//     sync                   runs a pass: "ok <status> <failed count>"
//     sync-async             starts a pass and answers at once
//     offline | online       the network as the engine sees it
//     queued                 "ok <waiting operations>"
//     conflict <n>           "ok <local title> | <remote title>" (- for a delete), or "ok none"
//     keep-local <n>         keeps this device's version of task n's conflict
//     accept-remote <n>      takes the server's version of task n's conflict
//     switch <user> <access> <refresh>  switches the store and the engine to that account
//     quit                   ends the program cleanly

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
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "core/sync/stored_sync_conflict.h"
#include "core/sync/sync_conflict_service.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_manager.h"
#include "core/sync/vorrel_sync_conflict_store.h"
#include "core/sync/vorrel_sync_queue.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_window_lifecycle.h"
#include "support/network/fake_network_info.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QDir>

#include <QSocketNotifier>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace vevuvi;
using namespace vevuvi::testing;

namespace {

QString taskId(int n)
{
    return u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0'));
}

void answer(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString titleOf(const std::optional<ValueMap> &payload)
{
    return payload ? payload->value(u"title"_s).toString() : u"-"_s;
}

struct Device {
    std::shared_ptr<AppDatabase> database;
    SyncEngine engine;
    std::shared_ptr<AccountDataIsolationManager> isolation;
    std::shared_ptr<TokenManager> tokens;
    std::shared_ptr<FakeNetworkInfo> networkInfo;
    std::shared_ptr<FakeClockService> clock;

    std::optional<StoredSyncConflict> conflictOf(const QString &id) const
    {
        for (const StoredSyncConflict &conflict : engine.conflicts->all()) {
            if (conflict.entityId == id)
                return conflict;
        }
        return std::nullopt;
    }

    // Waits until the queued change of the task carries `title` (none: a delete).
    bool captured(const QString &id, const std::optional<QString> &title) const
    {
        return pumpUntil(
            [&] {
                const std::optional<SyncOperation> queued = engine.queue->findByEntity(u"task"_s, id);
                if (!queued)
                    return false;
                return title ? !queued->isDelete() && queued->payload.value(u"title"_s) == Value(*title)
                             : queued->isDelete();
            },
            20000);
    }

    QString signInAndActivate(const QString &user, const QString &access, const QString &refresh)
    {
        const DateTime now = clock->utcNow();
        wait(tokens->saveSession({.accessToken = access,
                                  .refreshToken = refresh,
                                  .accessExpiresAt = now.add(std::chrono::hours(1)),
                                  .refreshExpiresAt = now.add(std::chrono::hours(24 * 30)),
                                  .userId = user}));
        wait(isolation->activateAccount(user));
        const bool active = wait(engine.manager->activateAccount(user));
        return u"%1 %2"_s.arg(active ? u"active"_s : u"refused"_s, enumName(engine.manager->progress().status));
    }

    QString run(const QString &line)
    {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            return u"error empty"_s;
        const QString &command = words[0];
        const QString id = words.size() > 1 ? taskId(words[1].toInt()) : QString();
        const QString rest = words.mid(2).join(u' ');
        if (command == u"write"_s || command == u"write-and-die"_s) {
            const bool dies = command == u"write-and-die"_s;
            database->put(u"vevuvi_tasks"_s, id, ValueMap{{u"id"_s, id}, {u"title"_s, rest}}, dies);
            if (dies)
                std::_Exit(9);
            return captured(id, rest) ? u"ok"_s : u"error not queued"_s;
        }
        if (command == u"delete"_s) {
            database->deleteKey(u"vevuvi_tasks"_s, id);
            return captured(id, std::nullopt) ? u"ok"_s : u"error not queued"_s;
        }
        if (command == u"show"_s)
            return u"ok "_s + titleOf(database->get<ValueMap>(u"vevuvi_tasks"_s, id));
        if (command == u"sync"_s) {
            const SyncProgress progress = wait(engine.manager->synchronize());
            return u"ok %1 %2"_s.arg(enumName(progress.status)).arg(progress.failedOperations);
        }
        if (command == u"sync-async"_s) {
            spawnBestEffort(engine.manager->synchronize());
            return u"ok"_s;
        }
        if (command == u"offline"_s || command == u"online"_s) {
            networkInfo->setOnline(command == u"online"_s);
            return u"ok"_s;
        }
        if (command == u"queued"_s)
            return u"ok %1"_s.arg(engine.queue->pendingCount());
        if (command == u"conflict"_s) {
            const std::optional<StoredSyncConflict> conflict = conflictOf(id);
            if (!conflict)
                return u"ok none"_s;
            const QString local = conflict->localDeleted ? u"-"_s : titleOf(conflict->localPayload);
            const QString remote = conflict->remoteDeleted ? u"-"_s : titleOf(conflict->remotePayload);
            return u"ok %1 | %2"_s.arg(local, remote);
        }
        if (command == u"keep-local"_s || command == u"accept-remote"_s) {
            const std::optional<StoredSyncConflict> conflict = conflictOf(id);
            if (!conflict)
                return u"error no conflict"_s;
            if (command == u"keep-local"_s)
                engine.conflictService->retryLocal(*conflict);
            else
                engine.conflictService->acceptRemote(*conflict);
            return u"ok"_s;
        }
        if (command == u"switch"_s && words.size() == 4)
            return u"ok "_s + signInAndActivate(words[1], words[2], words[3]);
        return u"error unknown command"_s;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    const bool device = args.size() > 1 && args[1] == u"--device"_s;
    if (device)
        args.removeAt(1);
    if (args.size() < 6) {
        std::fprintf(stderr, "usage: %s <store root> <server> <user> <access> <refresh> [n=title ...]\n", argv[0]);
        return 2;
    }
    const QString root = args[1];
    const QString user = args[3];

    auto clock = std::make_shared<FakeClockService>(DateTime::utc(2024, 3, 20, 8, 30));
    clock->setAutoAdvance(std::chrono::milliseconds(1));
    auto timers = std::make_shared<QtTimerSource>();
    auto vorrel = std::make_unique<boxstore::VorrelImpl>();
    auto scopes = std::make_shared<DatabaseScopeController>();
    auto database = std::make_shared<AppDatabase>(scopes, *vorrel);
    auto runner = std::make_shared<DatabaseMigrationRunner>(
        DatabaseMigrationRegistry::standard([clock] { return clock->now(); }), [clock] { return clock->now(); },
        *vorrel);
    DatabaseInitializationConfig config;
    config.cipher = std::make_shared<boxstore::VorrelAesCipher>(QByteArrayView(QByteArray(32, 7)));
    config.encryptedBoxes = DatabaseBoxes::encrypted();
    config.runMigrations = [runner](DatabaseMigrationRunRequest request) { return runner->run(std::move(request)); };
    config.initializeEngine = [&vorrel, root](const QString &folder) { vorrel->init(QDir(root).filePath(folder)); };
    auto initializer = std::make_shared<DatabaseInitializer>(
        database, [clock] { return clock->now(); }, config);
    wait(initializer->initialize());

    auto storage = std::make_shared<FakeSecureStorage>();
    auto networkInfo = std::make_shared<FakeNetworkInfo>();
    auto uuids = std::make_shared<DefaultUuidService>();
    NetworkStack stack = buildNetworkStack(
        {.baseUrl = QUrl(args[2]), .fullVersion = u"1.0.0+1"_s}, storage, clock, timers, networkInfo,
        [](const QString &, const StackTrace *) {}, uuids);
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

    if (device) {
        Device self{.database = database,
                    .engine = engine,
                    .isolation = isolation,
                    .tokens = stack.tokenManager,
                    .networkInfo = networkInfo,
                    .clock = clock};
        // No revision watch: passes run when a command or a change asks for one.
        engine.manager->setForeground(false);
        answer(u"ok "_s + self.signInAndActivate(user, args[4], args[5]));
        // Commands are read as they come, so that the loop runs (a started pass goes on) in
        // between; one runs at a time.
        QByteArray pending;
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
            char buffer[4096];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0) {
                input.setEnabled(false);
                QCoreApplication::quit();
                return;
            }
            pending.append(buffer, got);
            input.setEnabled(false);
            while (pending.contains('\n')) {
                const qsizetype end = pending.indexOf('\n');
                const QString command = QString::fromUtf8(pending.left(end)).trimmed();
                pending.remove(0, end + 1);
                if (command == u"quit"_s) {
                    QCoreApplication::quit();
                    return;
                }
                try {
                    answer(self.run(command));
                } catch (const std::exception &error) {
                    answer(u"error "_s + QString::fromUtf8(error.what()));
                }
            }
            input.setEnabled(true);
        });
        app.exec();
        engine.manager->dispose();
        return 0;
    }

    for (qsizetype i = 6; i < args.size(); ++i) {
        const qsizetype cut = args[i].indexOf(u'=');
        const QString id = u"00000000-0000-4000-8000-%1"_s.arg(args[i].left(cut).toInt(), 12, 10, QChar(u'0'));
        database->put(u"vevuvi_tasks"_s, id, ValueMap{{u"id"_s, id}, {u"title"_s, args[i].mid(cut + 1)}});
    }
    // The activation queues what is there and runs a pass.
    const bool active = wait(engine.manager->activateAccount(user));
    std::printf("%s %s\n", active ? "active" : "refused", qPrintable(enumName(engine.manager->progress().status)));
    std::fflush(stdout);
    engine.manager->dispose();
    return active ? 0 : 1;
}
