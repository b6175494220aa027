#pragma once

// The running program for a test: the configured container, a store in a temporary folder,
// the account's shell scope of a signed-in user and the program's page registry.
#include "app/config/app_config.h"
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
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/router_pages.h"
#include "support/fake_clock.h"
#include "support/fake_notification_facility.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/fake_timer_source.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
        p.initializeEngine = [this](const QString &folder) {
            engine->init(QDir(storeFolder.isEmpty() ? dir.path() : storeFolder).filePath(folder),
                         boxstore::BackendManager::select(fileLayer));
        };
        testing::waitFor(configureDependencies(
            AppConfig::fromBuildValues(u"test"_s, u"http://127.0.0.1"_s, u"api.vevuvi.example"_s), container, p));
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
        scope.reset();
        runLoop();
        container.reset();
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

    QTemporaryDir dir;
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
    ServiceLocator container;
    AppState state;
    std::shared_ptr<ShellScope> scope;
    std::vector<std::unique_ptr<QWidget>> pages;
};

} // namespace vevuvi::testing
