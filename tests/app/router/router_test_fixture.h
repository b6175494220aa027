/*
 * Shared doubles and the base fixture for router tests. RouterFixture builds a real AppRouter over
 * its own container, with a fake clock and a navigator that records calls. A test first registers
 * a capturing page factory or recording machines, then calls open() or root() to have the router
 * build a page, and finally inspects the captured inputs. The fixture owns the pages built this
 * way until teardown, so the raw pointers it hands out stay usable for the whole test body.
 */
#pragma once

#include "app/lifecycle/account_sync_bridges.h"
#include "app/router/app_router.h"
#include "app/router/route_guards.h"
#include "composition/main_shell_builder.h"
#include "composition/register_pages.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/di/service_locator.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "core/shell_contracts/recording_navigator.h"
#include "features/account/presentation/account_avatar_cubit_port.h"

#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/page_registry_fixture.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace vevuvi::testing {

// Lets a test emit any AppState directly, starting from a default one.
class TestAppStates final : public Cubit<AppState> {
public:
    TestAppStates() : Cubit<AppState>(AppState{}) {}
    void set(AppState state) { emitState(std::move(state)); }
};

// Records every binding and retry.
class RecordingAvatarCubit final : public AccountAvatarCubitPort {
public:
    void bindAccount(std::optional<User> user) override
    {
        // Signing out is recorded as a null string, so the list has one item for each call:
        // binding "u1" and then nobody gives two items, the second empty. The bound id becomes
        // nullopt instead.
        bindings.push_back(user ? user->id : QString());
        _id = user ? std::optional<QString>(user->id) : std::nullopt;
        _present = user && user->avatarPresent;
    }
    void retryLoad() override { ++retries; }
    std::optional<QString> boundAccountId() const override { return _id; }
    bool boundAvatarPresent() const override { return _present; }

    std::vector<QString> bindings;
    int retries = 0;

private:
    std::optional<QString> _id;
    bool _present = false;
};

// A sync engine whose passes and active account the test sets.
class FakeSyncFeed final : public AccountSyncSource {
public:
    std::optional<QString> activeAccountUserId() const override { return activeUser; }
    Broadcast<SyncProgress> &changes() override { return passes; }
    // Starts fall in minute 08:00 and finishes in 08:01, so a finish is later than its start
    // whatever seconds are chosen. report(true, 1) runs from 08:00:01 to 08:01:20; passing nullopt
    // as the last argument leaves the pass without a finish time.
    void report(bool succeeded, int startedSecond, std::optional<int> finishedSecond = 20)
    {
        SyncProgress pass;
        pass.status = succeeded ? SyncStatus::succeeded : SyncStatus::failed;
        pass.startedAt = DateTime::utc(2024, 3, 20, 8, 0, startedSecond);
        if (finishedSecond)
            pass.finishedAt = DateTime::utc(2024, 3, 20, 8, 1, *finishedSecond);
        passes.add(pass);
    }

    std::optional<QString> activeUser;
    Broadcast<SyncProgress> passes{BroadcastDelivery::sync};
};

// The program's quick-add entries in `container`, and nothing else of the features' pages: they
// are registered in a container of their own (`features`), which must outlive `container`'s use.
inline void addProgramEntries(ServiceLocator &features, ServiceLocator &container)
{
    // Fills the entry list of `features`, so it has to run before the copy below.
    registerFeaturePages(features, *PageRegistry::of(features));
    const std::shared_ptr<QuickAddEntries> entries = QuickAddEntries::of(container);
    for (const QuickAddEntry &entry : QuickAddEntries::of(features)->entries())
        entries->add(entry);
}

// Without a user id the state has no session at all and the gender is ignored. With "u1" the
// session id is "session-u1".
inline AppState stateOf(AppStatus status, std::optional<QString> userId = std::nullopt,
                        std::optional<QString> gender = std::nullopt)
{
    AppState state;
    state.status = status;
    if (userId) {
        AuthSession session;
        session.id = QStringLiteral("session-") + *userId;
        session.user.id = *userId;
        session.user.gender = std::move(gender);
        state.session = session;
    }
    return state;
}

// A router over a container with a fake clock and a recording navigator, whose page factories
// the test registers to capture what the router hands them.
class RouterFixture : public ::testing::Test {
protected:
    RouterFixture()
    {
        // The clock is registered before the router is made, so it is already there for whatever
        // the router resolves from the container.
        clock = std::make_shared<FakeClockService>(DateTime::utc(2024, 3, 20, 8, 30));
        container.registerSingleton<ClockService>(clock);
        navigation = std::make_shared<NavigationService>(std::make_shared<NavigatorKey>());
        navigation->navigatorKey()->attach(&navigator);
        router = std::make_unique<AppRouter>(container, std::make_shared<RouteGuards>(), navigation);
        // The router's own registry, so a factory registered through it later is one the router
        // can find.
        registry = router->registry();
        container.registerSingleton(std::make_shared<MainShellBuilder>(MainShellBuilder{
            [this](const PageContext &context) { return buildMainNavigationShell(container, context); }}));
        // Records the request and returns the child unwrapped, so the built page is the factory's
        // own widget and not a guide around it.
        registry->setGuideHost([this](QWidget *child, const FeatureGuideRequest &request) {
            guides.push_back(request);
            return child;
        });
        scope = std::make_shared<TestPageScope>();
    }

    // Pages go first, while the router, scope and container they may use still exist. The event
    // turns then let work they queued run before the navigator is detached.
    ~RouterFixture() override
    {
        pages.clear();
        pumpTurns(5);
        navigation->navigatorKey()->detach(&navigator);
    }

    // Registers a factory for `kind` that keeps every inputs it receives.
    template <typename Inputs>
    std::shared_ptr<std::vector<Inputs>> capture(AppRouteKind kind)
    {
        // Shared by the factory and the caller, so the list stays valid whichever of them goes
        // first.
        auto seen = std::make_shared<std::vector<Inputs>>();
        registry->registerPage<Inputs>(kind, [seen, kind](const Inputs &inputs) {
            seen->push_back(inputs);
            // Has no parent; open() and root() take ownership of what the factory returns.
            auto *page = new QWidget;
            page->setObjectName(toString(kind));
            return page;
        });
        return seen;
    }

    // The name and arguments are read back from the route and not from the request, so a test sees
    // what the router made of them. The page is borrowed from `pages`.
    struct Opened {
        QString name;
        std::any arguments;
        QWidget *page = nullptr;
    };

    // The route the router generates for the request, with its page built.
    Opened open(const QString &name, std::any arguments, const AppState &state)
    {
        std::unique_ptr<AppPageRoute> route =
            router->onGenerateRoute(AppRouteSettings{name, std::move(arguments)}, state, scope);
        // Built without a parent, so the unique_ptr in `pages` is its sole owner and the page
        // outlives the route, which ends with this call.
        QWidget *page = route->buildPage(nullptr);
        pages.emplace_back(page);
        // The route is never pushed onto a stack, so nothing else would complete it.
        route->complete(std::any{});
        return Opened{route->settings().name, route->settings().arguments, page};
    }

    // Makes the container hand out recording machines for `Port`, kept in the returned list.
    template <typename Port>
    std::shared_ptr<std::vector<std::shared_ptr<RecordingMachine<Port>>>> record()
    {
        // Each run of the factory appends one machine, in order of creation. The list shares
        // ownership, so a machine can still be inspected after its scope has let go of it.
        auto made = std::make_shared<std::vector<std::shared_ptr<RecordingMachine<Port>>>>();
        container.registerFactory<Port>([made] {
            auto machine = std::make_shared<RecordingMachine<Port>>();
            made->push_back(machine);
            return machine;
        });
        return made;
    }

    // Puts a sync engine of user "u1" in the container, whose passes the test reports.
    std::shared_ptr<FakeSyncFeed> feedSyncs()
    {
        auto feed = std::make_shared<FakeSyncFeed>();
        feed->activeUser = QStringLiteral("u1");
        // Registered under the interface type, which is the type it is looked up by; the returned
        // pointer keeps the test's access to report().
        container.registerSingleton<AccountSyncSource>(feed);
        return feed;
    }

    QWidget *root(const AppState &state)
    {
        QWidget *page = router->buildRoot(state, scope);
        pages.emplace_back(page);
        return page;
    }

    // Declared first and so destroyed last, after the router that was built over it.
    ServiceLocator container;
    std::shared_ptr<FakeClockService> clock;
    RecordingNavigator navigator;
    std::shared_ptr<NavigationService> navigation;
    std::unique_ptr<AppRouter> router;
    std::shared_ptr<PageRegistry> registry;
    std::shared_ptr<TestPageScope> scope;
    std::vector<FeatureGuideRequest> guides;
    // Declared last, so even without the explicit clear in the destructor the pages would go
    // before the other members.
    std::vector<std::unique_ptr<QWidget>> pages;
};

} // namespace vevuvi::testing
