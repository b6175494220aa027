// vevuvi-local-server: the fake server as a small program, for trying the client of a
// test-environment build by hand. The synced records, the accounts and their sign-in sessions
// are kept in one file (--state); on 127.0.0.1 only; never installed.
#include "core/build_constants/build_constants.h"
#include "support/local_server/local_server_routes.h"
#include "support/local_server/services_routes.h"
#include "support/local_server/sqlite_sync_store.h"
#include "support/network/fake_api_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The help text of --port spells this number out, so both have to change together.
constexpr quint16 defaultPort = 47821;

// Read end, then write end. Global because a signal handler gets no context argument.
int signalPipe[2] = {-1, -1};

// A handler may call just async-signal-safe functions, which rules out Qt. It therefore writes one
// byte to the pipe, and the event loop does the rest.
void onTerminationSignal(int)
{
    const char byte = 1;
    // The result is dropped on purpose: if the non-blocking pipe is full, the bytes already
    // waiting wake the notifier anyway.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void printLine(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    // Flushed per line, so sign-in and invite codes appear at once even when stdout goes to a pipe
    // or a file.
    std::fflush(stdout);
}

void printError(const QString &line)
{
    std::fputs((u"vevuvi-local-server: "_s + line + u'\n').toUtf8().constData(), stderr);
}

} // namespace

// Exit codes: 2 for a refused option, a build without the test account or a state file that cannot
// be opened; 1 when the signal pipe fails; 3 when the port cannot be opened. Otherwise the event
// loop's status is returned.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"vevuvi-local-server"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"The fake Vevuvi server with one test user, for trying a test build."_s);
    parser.addHelpOption();
    const QCommandLineOption portOption(u"port"_s, u"Port on 127.0.0.1 (default 47821)."_s, u"port"_s,
                                        QString::number(defaultPort));
    const QCommandLineOption addressOption(u"address"_s, u"Address to listen on; only 127.0.0.1 is accepted."_s,
                                           u"address"_s, u"127.0.0.1"_s);
    const QCommandLineOption stateOption(
        u"state"_s,
        u"The file that keeps the synced records (default %1)."_s.arg(QStringLiteral(VEVUVI_LOCAL_SERVER_STATE)),
        u"file"_s, QStringLiteral(VEVUVI_LOCAL_SERVER_STATE));
    // Has no default value, so leaving it out gives an empty mode, which keeps the last one.
    const QCommandLineOption updateOption(
        u"update"_s, u"What the update check answers: up-to-date, optional or required (default: as last time)."_s,
        u"mode"_s);
    parser.addOption(updateOption);
    parser.addOption(portOption);
    parser.addOption(addressOption);
    parser.addOption(stateOption);
    // Ends the program itself on --help or an unknown option.
    parser.process(app);

    // An exact text comparison, so "localhost" is refused too.
    if (parser.value(addressOption) != u"127.0.0.1"_s) {
        printError(u"listens on 127.0.0.1 only, so test tokens and codes never leave this machine."_s);
        return 2;
    }
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // 0 is allowed. The upper bound protects the later cast to quint16, where 65536 would wrap to
    // 0.
    if (!portOk || port > 65535) {
        printError(u"--port must be a number from 0 to 65535."_s);
        return 2;
    }
    const QString updateMode = parser.value(updateOption);
    if (!updateMode.isEmpty() && !vevuvi::testing::ServicesRoutes::isUpdateMode(updateMode)) {
        printError(u"--update must be up-to-date, optional or required."_s);
        return 2;
    }
    const std::optional<vevuvi::testing::VevuviTestAccount> account = vevuvi::testing::VevuviTestAccount::ofThisBuild();
    if (!account) {
        printError(u"this is not a test-environment build (configure with -DVEVUVI_ENVIRONMENT=test)."_s);
        return 2;
    }

    // SIGINT and SIGTERM end the event loop; the server then closes its sockets.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        printError(u"cannot set up signal handling."_s);
        return 1;
    }
    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        // Reads until the pipe is empty, so several signals in a row are taken together. The read
        // end is non-blocking, so the last read fails instead of hanging the loop.
        while (::read(signalPipe[0], &byte, 1) > 0) {
        }
        QCoreApplication::quit();
    });
    // Installed after the pipe exists, so the handler does not write to descriptor -1.
    struct sigaction action {};
    action.sa_handler = &onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Lets system calls that a signal interrupts be restarted where the system supports it,
    // instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);

    // Made absolute so that the path printed below is clear whatever the working directory.
    const QString statePath = QFileInfo(parser.value(stateOption)).absoluteFilePath();
    std::shared_ptr<vevuvi::testing::SqliteSyncStore> store;
    try {
        QDir().mkpath(QFileInfo(statePath).absolutePath());
        store = std::make_shared<vevuvi::testing::SqliteSyncStore>(statePath);
    } catch (const std::exception &error) {
        printError(u"cannot keep the state in %1: %2"_s.arg(statePath, QString::fromUtf8(error.what())));
        return 2;
    }

    vevuvi::testing::FakeApiServer server;
    server.setKeepLog(false);
    // Mounted before the server starts, so the first request already meets the restored state.
    // Declared after `server`, the routes are destroyed before it. `now` is left empty, which
    // means the real clock.
    const vevuvi::testing::LocalServerRoutes routes =
        vevuvi::testing::mountAllRoutes(server, {.seededUser = *account,
                                                 .googleIssuer = vevuvi::build_constants::testGoogleIssuer(),
                                                 .print = &printLine,
                                                 .syncStore = store,
                                                 .updateMode = updateMode});
    if (!server.start(quint16(port))) {
        printError(u"port %1 on 127.0.0.1 is busy (or cannot be opened)."_s.arg(port));
        return 3;
    }
    // The port is read back from the server, not from the option.
    printLine(u"listening on http://127.0.0.1:%1"_s.arg(server.port()));
    printLine(u"records, accounts and sessions kept in %1"_s.arg(statePath));
    // Runs until the notifier's quit(); the server is stopped afterwards, while its routes are
    // still alive.
    const int status = app.exec();
    server.stop();
    return status;
}
