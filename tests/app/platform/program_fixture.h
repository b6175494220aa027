#pragma once

// The running program for a test: the configured container, a store in a temporary folder,
// the account's shell scope of a signed-in user and the program's page registry.
#include "app/config/app_config.h"
#include "app/lifecycle/termination_signal_handler.h"
#include "app/root/shell_scope.h"
#include "app/router/app_router.h"
#include "app/state/app_bloc.h"
#include "boxstore/backend_manager.h"
#include "boxstore/vorrel_impl.h"
#include "composition/configure_dependencies.h"
#include "composition/register_pages.h"
#include "composition/shell_platform.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/di/service_locator.h"
#include "core/shared/json.h"
#include "core/shell_contracts/page_context.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/router_pages.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "support/fake_clock.h"
#include "support/fake_notification_facility.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/fake_timer_source.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

namespace vevuvi::testing {

using namespace Qt::StringLiterals;

inline void runLoop(int turns = 10)
{
    for (int i = 0; i < turns; ++i)
        QCoreApplication::processEvents();
}

template <typename T>
inline T *findIn(QWidget *root)
{
    if (auto *self = qobject_cast<T *>(root))
        return self;
    return root ? root->findChild<T *>() : nullptr;
}

// The child's side of a restart: tells the parent on one line "running ", then `word` and a
// space when given, then the secure storage's entries as JSON; then handles events until a
// termination signal ends it as it ends the program.
inline void runUntilTerminated(const FakeSecureStorage &secrets, const QString &word = {})
{
    bool terminated = false;
    TerminationSignalHandler handler([&](int) { terminated = true; });
    ValueMap entries;
    for (auto it = secrets.entries.cbegin(); it != secrets.entries.cend(); ++it)
        entries.insert(it.key(), it.value());
    const std::string said = word.isEmpty() ? std::string() : word.toStdString() + " ";
    std::fputs(("running " + said + toJson(Value(entries)).toStdString() + "\n").c_str(), stdout);
    std::fflush(stdout);
    while (!terminated)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The parent's side: runs this test program with only `childTest`, the store's folder in the
// environment variable `folderVariable`; once the child has told its line, sends it SIGTERM
// and expects a normal exit with 0. The child's entries go into `secrets`, and its word into
// `word` when asked for. Call under ASSERT_NO_FATAL_FAILURE.
inline void runChildUntilTerminated(const QString &childTest, const char *folderVariable, const QString &folder,
                                    FakeSecureStorage &secrets, QString *word = nullptr)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(folderVariable), folder);
    // The child runs its one test whatever part of the tests this run's entry takes.
    environment.remove(u"GTEST_TOTAL_SHARDS"_s);
    environment.remove(u"GTEST_SHARD_INDEX"_s);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter="_s + childTest});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray output;
    while (!output.contains("running ") && child.waitForReadyRead(60000))
        output += child.readAllStandardOutput();
    while (!output.mid(output.indexOf("running ")).contains('\n') && child.waitForReadyRead(10000))
        output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains("running ")) << output.toStdString();
    ::kill(pid_t(child.processId()), SIGTERM);
    ASSERT_TRUE(child.waitForFinished(30000));
    output += child.readAllStandardOutput();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();

    QByteArray line = output.mid(output.indexOf("running ") + 8);
    line = line.left(line.indexOf('\n'));
    if (word) {
        const qsizetype space = line.indexOf(' ');
        *word = QString::fromUtf8(line.left(space));
        line = line.mid(space + 1);
    }
    const ValueMap entries = parseJson(QString::fromUtf8(line)).toMap();
    for (const auto &entry : entries)
        secrets.entries.insert(entry.key.toString(), entry.value.toString());
}

// The program's platform of fakes over `engine`, its folders under `root`: a fresh notification
// facility, connectivity, authenticator, clipboard and window lifecycle unless the caller sets
// its own afterwards.
inline ShellPlatform fakePlatform(std::shared_ptr<ClockService> clock, std::shared_ptr<TimerSource> timers,
                                  std::shared_ptr<SecureStorageService> secrets,
                                  std::shared_ptr<boxstore::VorrelImpl> engine, const QString &root)
{
    ShellPlatform p;
    p.clock = std::move(clock);
    p.timers = std::move(timers);
    p.secureStorage = std::move(secrets);
    p.notificationFacility = std::make_shared<testing::FakeNotificationFacility>();
    p.connectivity = std::make_shared<testing::FakeConnectivityPlugin>();
    p.authenticator = std::make_shared<testing::FakeLocalAuthenticator>();
    p.clipboard = std::make_shared<testing::FakeClipboard>();
    p.lifecycle = std::make_shared<testing::FakeShellWindowLifecycle>();
    p.vorrel = engine;
    p.initializeEngine = [engine, root](const QString &folder) { engine->init(root + u'/' + folder); };
    return p;
}

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShellPlatform p = fakePlatform(clock, timers, secrets, engine, dir.path());
        p.notificationFacility = notifications;
        p.browser = browser;
        p.initializeEngine = [this](const QString &folder) {
            engine->init(QDir(storeFolder.isEmpty() ? dir.path() : storeFolder).filePath(folder),
                         boxstore::BackendManager::select(fileLayer));
        };
        testing::waitFor(configureDependencies(
            AppConfig::fromBuildValues(u"test"_s, serverUrl, u"api.vevuvi.example"_s), container, p));
        registerApplicationPages(container);

        state.status = AppStatus::ready;
        AuthSession session;
        session.id = u"session-u1"_s;
        session.user.id = u"u1"_s;
        session.user.profileCompleted = true;
        session.user.accountStatus = AccountStatus::active;
        state.session = session;
        scope = std::make_shared<ShellScope>(container, state);
        scope->provideExisting<AppBloc>(container.get<AppBloc>());
    }

    void TearDown() override
    {
        pages.clear();
        runLoop();
        drainRetries();
        scope.reset();
        runLoop();
        drainRetries();
        container.reset();
    }

    // The server address of these tests answers nothing, so a request that pages sent (the
    // partner surfaces' loads, say) waits on the fake clock to be sent again, and the retries of
    // several requests are decided one after another: let those waits pass until a step starts no
    // timer (twice running), so every request ends and no coroutine outlives the test.
    void drainRetries()
    {
        const auto spin = [] {
            QDeadlineTimer deadline(30);
            while (!deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        };
        int quiet = 0;
        spin();
        for (int i = 0; i < 80 && (i < 8 || quiet < 2); ++i) {
            const quint64 before = timers->startedCount();
            timers->advance(std::chrono::seconds(5));
            spin();
            quiet = timers->startedCount() == before ? quiet + 1 : 0;
        }
    }

    QWidget *open(const QString &path)
    {
        std::unique_ptr<AppPageRoute> route =
            container.get<AppRouter>()->onGenerateRoute(AppRouteSettings{path, std::any{}}, state, scope);
        QWidget *page = route->buildPage(nullptr);
        pages.emplace_back(page);
        route->complete(std::any{});
        runLoop();
        return page;
    }

    // The page context of the signed-in user over the account's shell scope.
    PageContext pageContext() const
    {
        PageContext c;
        c.scope = scope;
        c.state = std::make_shared<AppState>(state);
        c.userKey = state.session ? state.session->user.id : QString();
        return c;
    }
    // The fake time runs on in steps of 20 ms, the loop turning after each.
    void pump(int rounds = 50)
    {
        for (int i = 0; i < rounds; ++i) {
            timers->advance(std::chrono::milliseconds(20));
            runLoop(5);
        }
    }
    // As pump, until `done` holds or `rounds` steps have passed; whether it holds.
    template <typename Predicate>
    bool pumpUntil(Predicate done, int rounds = 300)
    {
        for (int i = 0; i < rounds && !done(); ++i) {
            timers->advance(std::chrono::milliseconds(20));
            runLoop(5);
        }
        return done();
    }
    // Switches the feature on and shows it on Today, through the scope's feature manager.
    void turnFeatureOn(const QString &featureId)
    {
        auto features = scope->get<FeatureManagerBloc>();
        ASSERT_TRUE(features);
        runLoop(20);
        features->add(FeatureToggleRequested{featureId, true});
        features->add(FeatureVisibilityChanged{.featureId = featureId, .showInToday = true});
    }
    // The program starts again over the same store and secrets, with a fresh engine and
    // notification facility.
    void restartProgram()
    {
        TearDown();
        engine = std::make_shared<boxstore::VorrelImpl>();
        notifications = std::make_shared<testing::FakeNotificationFacility>();
        SetUp();
    }

    QTemporaryDir dir;
    // The server the program talks to (set before SetUp); this one answers nothing.
    QString serverUrl = u"http://127.0.0.1"_s;
    // The store's folder when not `dir` (set before SetUp), and the secure storage it starts with.
    QString storeFolder;
    std::shared_ptr<testing::FakeSecureStorage> secrets = std::make_shared<testing::FakeSecureStorage>();
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::utc(2025, 6, 15, 8, 0));
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<boxstore::VorrelImpl> engine = std::make_shared<boxstore::VorrelImpl>();
    // The store's file layer; the system's when null (set before SetUp).
    std::shared_ptr<boxstore::FileLayer> fileLayer;
    std::shared_ptr<testing::FakeNotificationFacility> notifications =
        std::make_shared<testing::FakeNotificationFacility>();
    // The platform's browser; none unless set before SetUp.
    std::shared_ptr<BrowserLauncher> browser;
    ServiceLocator container;
    AppState state;
    std::shared_ptr<ShellScope> scope;
    std::vector<std::unique_ptr<QWidget>> pages;
};

} // namespace vevuvi::testing
