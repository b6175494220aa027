// The partner space in the running program: the configured container pointed at the local test
// server, its user joined with a second user there; the tasks tab's shared scope lists the
// couple's shared tasks and follows the partner's new ones over the event stream.
#include "program_fixture.h"

#include "app/router/app_router.h"
#include "app/router/main_navigation_shell.h"
#include "composition/main_shell_builder.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/network/http_api_client.h"
#include "core/network/network_stack.h"
#include "core/security/token_manager.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "features/life_os/ui/pages/life_os_page.h"
#include "features/life_os/ui/widgets/life_entries.h"
#include "features/partner/data/partner_remote_data_source.h"
#include "features/partner/data/partner_repository_impl.h"
#include "features/partner/data/vevuvi_partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/presentation/partner_dashboard_cubit.h"
#include "features/partner/presentation/partner_sharing_cubit.h"
#include "features/partner/shared/data/partner_shared_life_remote_data_source.h"
#include "features/partner/shared/data/partner_shared_life_repository_impl.h"
#include "features/partner/sharing/data/partner_sharing_remote_data_source.h"
#include "features/partner/sharing/data/partner_sharing_repository_impl.h"
#include "features/partner/ui/pages/partner_page.h"
#include "features/partner/ui/pages/partner_sharing_pages.h"
#include "features/tasks/ui/pages/program_page.h"
#include "features/tasks/ui/pages/task_list_page.h"
#include "features/tasks/ui/partner/task_partner_surface.h"
#include "features/tasks/ui/widgets/task_ownership_selector.h"
#include "support/event_pump.h"
#include "support/fake_uuid_service.h"
#include "support/local_server/local_server_routes.h"
#include "support/local_server/partner_routes.h"
#include "support/local_server/stateful_account_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_network_info.h"
#include "support/test_page_stack.h"
#include "support/widget_events.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// The second user, on a plain server client of its own.
struct PartnerOnTheServer {
    // Starts at the real current time, unlike the fixture's clock, which stands at a fixed moment
    // in 2025.
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(DateTime::now());
    // Separate from the fixture's timers, so advancing those does not move this client's time.
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    NetworkStack stack;
    // The three repositories share the stack's one API client, so the single session saved in the
    // constructor serves them all.
    std::shared_ptr<PartnerRepositoryImpl> partners;
    std::shared_ptr<PartnerSharedLifeRepositoryImpl> shared;
    std::shared_ptr<PartnerSharingRepositoryImpl> sharing;

    // Signs the given user in on the same server as the program under test. The server must
    // already be running, since its base URL is passed in.
    PartnerOnTheServer(const QUrl &base, testing::FakeAuthRoutes &auth, const QString &userId)
    {
        // The stack comes first because both the token manager and the API client are taken from
        // it. Its last argument, the error callback, does nothing.
        stack = buildNetworkStack(
            {.baseUrl = base, .fullVersion = u"1.0.0+1"_s}, std::make_shared<testing::FakeSecureStorage>(), clock,
            timers, std::make_shared<testing::FakeNetworkInfo>(), [](const QString &, const StackTrace *) {});
        // Waits for the save, so the session is in place before the test sends this user's first
        // request.
        testing::waitFor(stack.tokenManager->saveSession(auth.sessionOf(auth.signInAs(userId), clock->utcNow())));
        partners =
            std::make_shared<PartnerRepositoryImpl>(std::make_shared<VevuviPartnerRemoteDataSource>(stack.apiClient));
        shared = std::make_shared<PartnerSharedLifeRepositoryImpl>(
            std::make_shared<VevuviPartnerSharedLifeRemoteDataSource>(stack.apiClient),
            std::make_shared<testing::FakeUuidService>());
        sharing = std::make_shared<PartnerSharingRepositoryImpl>(
            std::make_shared<VevuviPartnerSharingRemoteDataSource>(stack.apiClient));
    }
};

// Brings up the server, the program and the partner in that order and takes them down explicitly
// in TearDown, because open event streams and pending requests have to end while the server can
// still answer.
class PartnerInTheProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The server starts before the container is configured, because its base URL goes into the
        // configuration.
        ASSERT_TRUE(server.start());
        testing::VevuviTestAccount account;
        account.email = u"test@vevuvi.test"_s;
        account.password = u"246810"_s;
        routes = testing::mountAllRoutes(server, {.seededUser = account, .googleIssuer = u"accounts.vevuvi.test"_s});
        // The id comes from the server's seeded account, so the session built by hand below names
        // a user the server knows.
        user = routes.accounts->seededUserId();

        ShellPlatform p =
            testing::fakePlatform(clock, timers, std::make_shared<testing::FakeSecureStorage>(), engine, dir.path());
        testing::waitFor(configureDependencies(
            AppConfig::fromBuildValues(u"test"_s, server.baseUrl().toString(), u"api.vevuvi.example"_s), container, p));
        // Pages are registered before any test builds the shell or generates a route.
        registerApplicationPages(container);
        // The signed-in state is assembled directly instead of passing through the sign-in pages:
        // ready, with a completed profile and an active account. The tokens for server requests
        // are saved separately below.
        state.status = AppStatus::ready;
        AuthSession session;
        session.id = u"session-"_s + user;
        session.user.id = user;
        session.user.profileCompleted = true;
        session.user.accountStatus = AccountStatus::active;
        state.session = session;
        scope = std::make_shared<ShellScope>(container, state);
        scope->provideExisting<AppBloc>(container.get<AppBloc>());
        const testing::FakeAuthRoutes::IssuedPair pair = routes.auth->signInAs(user);
        // Saved before the invite is created, since that call already goes to the server as this
        // user.
        testing::waitFor(container.get<TokenManager>()->saveSession(routes.auth->sessionOf(pair, clock->utcNow())));

        // The program's user invites, the partner accepts and adds a shared task.
        partner = std::make_unique<PartnerOnTheServer>(server.baseUrl(), *routes.auth, u"local-partner-user"_s);
        // Each step needs the one before it: the invite yields the code, accepting the code joins
        // the two users, and only then is there a couple to hold the shared task.
        const PartnerInvite invite = testing::waitFor(container.get<PartnerRepository>()->createInvite());
        testing::waitFor(partner->partners->acceptInvite(invite.inviteCode));
        // Waited for, so every test starts with exactly one shared task on the server.
        testing::waitFor(
            partner->shared->createTask(PartnerSharedTaskAssignment::together, u""_s, std::nullopt, u"خرید نان"_s));
    }

    // The order matters: widgets first, then the streams and requests they started, then scope and
    // container, then the partner's client, and the server last.
    void TearDown() override
    {
        // Destroying the shell removes its pages and with them their listeners, which is what lets
        // the event stream close.
        shell.reset();
        runLoop();
        // The live refresh's stream ends with the last listener, and no request is left waiting.
        EXPECT_TRUE(testing::pumpUntil([&] { return routes.partner->openEventStreams(user) == 0; }));
        // The container hands out the interface; the connecting flag is asked of the concrete
        // class, so the cast must succeed.
        const auto events =
            std::dynamic_pointer_cast<VevuviPartnerInvalidationSource>(container.get<PartnerInvalidationSource>());
        ASSERT_NE(events, nullptr);
        // Fake time moves only when it is advanced, so each pass adds a second to let an attempt
        // that waits on a timer come to its end.
        EXPECT_TRUE(testing::pumpUntil([&] {
            timers->advance(std::chrono::seconds(1));
            return !events->isConnecting();
        }));
        // The scope was built on the container, so it is released first.
        scope.reset();
        runLoop();
        container.reset();
        partner.reset();
        // Stopped once both clients are gone.
        server.stop();
    }

    // The tasks tab of the program hub, opened in the main window.
    TaskListPage *tasksTab()
    {
        // The context carries a copy of the state, so later changes to the fixture's own state do
        // not reach the shell.
        PageContext context;
        context.scope = scope;
        context.state = std::make_shared<AppState>(state);
        context.userKey = user;
        context.navigation = container.get<NavigationService>();
        // The fixture owns the shell; a shell left from an earlier call is destroyed here.
        shell.reset(buildMainNavigationShell(container, context));
        auto *main = qobject_cast<MainNavigationShell *>(shell.get());
        shell->resize(1300, 900);
        shell->show();
        // Index 1 is the tasks tab, the same index checked on the hub below.
        main->_openProgramTab(1);
        TaskListPage *list = nullptr;
        // The hub and the list are looked up again on each pass, as they may not exist yet. The
        // wait's outcome is not returned: if the tab never appears the result is null, which the
        // caller has to check.
        testing::pumpUntil([&] {
            auto *hub = findIn<ProgramPage>(main->pages()->pageFor(u"program"_s));
            list = hub && hub->selectedIndex() == 1 ? findIn<TaskListPage>(hub->page(1)) : nullptr;
            return list && list->isVisible();
        });
        return list;
    }

    // Titles in the order of the cards. Without a partner surface the result is an empty list, so
    // it can be polled before the surface has been built.
    static QStringList sharedTitles(TaskListPage *list)
    {
        QStringList titles;
        if (TaskPartnerSurface *surface = list->partnerSurface()) {
            for (TaskPartnerSharedTaskCard *card : surface->sharedCards())
                titles.append(card->task().title);
        }
        return titles;
    }

    QTemporaryDir dir;
    testing::FakeApiServer server;
    testing::LocalServerRoutes routes;
    QString user;
    // A fixed start, 15 June 2025 at 08:00 UTC, keeps results independent of the day the test runs
    // on.
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::utc(2025, 6, 15, 8, 0));
    // Delays in the program that run on these timers pass only when a test advances them, so a
    // quiet time does not elapse by itself.
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<boxstore::VorrelImpl> engine = std::make_shared<boxstore::VorrelImpl>();
    ServiceLocator container;
    AppState state;
    std::shared_ptr<ShellScope> scope;
    std::unique_ptr<PartnerOnTheServer> partner;
    // The main window of the current test. It is released before the scope and the container that
    // its pages were built from.
    std::unique_ptr<QWidget> shell;
};

TEST_F(PartnerInTheProgramTest, TheTasksTabsSharedScopeListsTheCouplesTasks_AndThePartnersNewOneArrivesLive)
{
    // Opens the list as the program's own user; the partner acts only through her separate client.
    TaskListPage *list = tasksTab();
    ASSERT_NE(list, nullptr);
    // The scopes appear once the space is known.
    TaskOwnershipSelector *selector = list->ownershipSelector();
    // Three segments mean the choice between scopes is complete, so index 1 below can be taken as
    // the shared one.
    ASSERT_TRUE(testing::pumpUntil([&] { return selector->isVisible() && selector->segments().size() == 3; }));
    QAbstractButton *sharedScope = selector->segments().at(1);
    // The number in the label counts the shared tasks: one, the task added in SetUp.
    EXPECT_EQ(sharedScope->text(), u"مشترک ۱"_s);
    sharedScope->click();
    // Compares the whole list, so an extra or repeated card would fail as well as a missing one.
    ASSERT_TRUE(testing::pumpUntil([&] { return sharedTitles(list) == QStringList{u"خرید نان"_s}; }))
        << sharedTitles(list).join(u", "_s).toStdString();
    EXPECT_TRUE(list->showsPartnerSurface());
    // The partner surface takes the place of the personal list; the two are not shown together.
    EXPECT_FALSE(list->personalContent()->isVisible());

    // The partner's next task reaches the open list over the event stream, after the quiet time.
    ASSERT_TRUE(testing::pumpUntil([&] { return routes.partner->openEventStreams(user) == 1; }));
    // Sent only after the server has seen the stream open. A task created earlier could arrive
    // with the first load and would prove nothing about live updates.
    testing::waitFor(
        partner->shared->createTask(PartnerSharedTaskAssignment::anyone, u""_s, std::nullopt, u"قبض برق"_s));
    // The refresh waits for a quiet time on fake timers, so every pass advances them by 50 ms
    // until the second card is there.
    ASSERT_TRUE(testing::pumpUntil([&] {
        timers->advance(std::chrono::milliseconds(50));
        return sharedTitles(list).size() == 2;
    })) << sharedTitles(list).join(u", "_s).toStdString();
    // Checked by content, not position, so the order of the two cards is left open.
    EXPECT_TRUE(sharedTitles(list).contains(u"قبض برق"_s));
}

TEST_F(PartnerInTheProgramTest, TheLifeHubsPartnerEntryOpensThePartnerPage_WhoseButtonsOpenItsPages)
{
    // The partner shares one of her tasks, chosen item by item.
    routes.sync->writeAsOtherDevice(u"local-partner-user"_s, u"task"_s, u"p-task-1"_s,
                                    ValueMap{{u"title"_s, u"تمرین پیانو"_s}, {u"status"_s, u"open"_s}});
    // Sharing is set up in steps: the overview gives the policy, the policy is switched to chosen
    // items, and then the item itself is marked as shared.
    const PartnerSharingOverview overview = testing::waitFor(partner->sharing->getOverview());
    const auto tasksPolicy = std::find_if(overview.policies.begin(), overview.policies.end(),
                                          [](const PartnerSharePolicy &p) { return p.feature.id == u"tasks"; });
    // Guards the dereference on the next statement, as the search returns the end iterator when no
    // policy has the id "tasks".
    ASSERT_NE(tasksPolicy, overview.policies.end());
    testing::waitFor(partner->sharing->setPolicy(*tasksPolicy, PartnerShareMode::selected, false,
                                                 PartnerShareDetailLevel::standard));
    const QList<PartnerShareItem> own = testing::waitFor(partner->sharing->getItems(u"tasks"_s, false));
    // One item, the task written above as if from another of her devices.
    ASSERT_EQ(own.size(), 1);
    testing::waitFor(partner->sharing->setItemDecision(own.front(), PartnerShareDecision::shared));

    // The life hub's partner entry asks for the partner route.
    const std::shared_ptr<NavigationService> navigation = container.get<NavigationService>();
    // Records navigation calls instead of opening pages, so the entry's target can be checked
    // apart from the page itself.
    testing::RecordingNavigator navigator;
    navigation->navigatorKey()->attach(&navigator);
    PageContext context;
    context.scope = scope;
    context.state = std::make_shared<AppState>(state);
    context.userKey = user;
    context.navigation = navigation;
    shell.reset(buildMainNavigationShell(container, context));
    auto *main = qobject_cast<MainNavigationShell *>(shell.get());
    ASSERT_NE(main, nullptr);
    shell->resize(1300, 900);
    shell->show();
    main->_select(u"life"_s);
    LifeOsPage *hub = nullptr;
    // The hub is looked up on every pass, and the click waits until its partner entry exists as
    // well.
    ASSERT_TRUE(testing::pumpUntil([&] {
        hub = findIn<LifeOsPage>(main->pages()->pageFor(u"life"_s));
        return hub && hub->partnerEntry();
    }));
    testing::clickWidget(hub->partnerEntry());
    ASSERT_TRUE(testing::pumpUntil([&] { return !navigator.calls.empty(); }));
    EXPECT_EQ(navigator.calls.back().path, u"/life/partner"_s);
    // The navigator is a local object, so it is detached before it goes out of scope and the key
    // is not left pointing at it.
    navigation->navigatorKey()->detach(&navigator);
    // The shell and its pages are gone before the route builds its page, so the steps below work
    // on that page alone.
    shell.reset();
    runLoop();

    // The route builds the real page, once, on a page stack of its own.
    std::unique_ptr<AppPageRoute> route =
        container.get<AppRouter>()->onGenerateRoute(AppRouteSettings{u"/life/partner"_s, std::any{}}, state, scope);
    auto window = std::make_unique<QWidget>();
    window->resize(1300, 900);
    // The window is the stack's parent and deletes it, so resetting the window at the end removes
    // every page still on the stack.
    auto *stack = new testing::TestPageStack(window.get());
    stack->setRoot(route->buildPage(nullptr));
    route->complete(std::any{});
    window->show();
    // findChildren does not return the object it is called on, so the top page is tested
    // separately in case it is the partner page itself. Exactly one in total shows that the route
    // did not build it twice.
    QList<PartnerPage *> pages = stack->topPage()->findChildren<PartnerPage *>();
    if (auto *self = qobject_cast<PartnerPage *>(stack->topPage()))
        pages.append(self);
    ASSERT_EQ(pages.size(), 1);
    PartnerPage *page = pages.front();

    // The couple's space: the dashboard with the shared task and the partner's shared one.
    ASSERT_TRUE(testing::pumpUntil([&] {
        // The state is read again on each pass. Both sides must have arrived: one shared task from
        // SetUp and one entry in the feed from the partner's sharing above.
        const PartnerDashboardState &d = page->dashboard()->state();
        return page->dashboardView() && d.status == PartnerDashboardStatus::ready && d.sharedTasks.size() == 1
               && d.partnerFeed.size() == 1;
    }));
    EXPECT_EQ(page->dashboard()->state().sharedTasks.front().title, u"خرید نان"_s);

    // Settings, then the sharing page from its link, then one feature's page.
    QCoro::Task<void> settings = page->openSettings();
    // Transitions are finished before the top page is read or the next page is pushed or popped,
    // so each step starts from a settled stack.
    stack->finishTransitions();
    auto *settingsPage = qobject_cast<PartnerSettingsPage *>(stack->topPage());
    ASSERT_NE(settingsPage, nullptr);
    auto *link = settingsPage->findChild<AppCard *>(u"partner-sharing-link"_s);
    ASSERT_NE(link, nullptr);
    ASSERT_NE(link->tactileSurface(), nullptr);
    testing::clickWidget(link->tactileSurface());
    // The link's click opens its page through the event loop, hence the wait before the page is
    // used.
    ASSERT_TRUE(testing::pumpUntil([&] { return qobject_cast<PartnerSharingPage *>(stack->topPage()) != nullptr; }));
    stack->finishTransitions();
    auto *sharingPage = qobject_cast<PartnerSharingPage *>(stack->topPage());
    // The feature page is opened from the loaded overview, so the overview has to be there first.
    ASSERT_TRUE(testing::pumpUntil([&] { return sharingPage->cubit()->state().overview.has_value(); }));
    QCoro::Task<void> feature = sharingPage->openFeature(u"tasks"_s);
    ASSERT_TRUE(
        testing::pumpUntil([&] { return qobject_cast<PartnerFeatureSharingPage *>(stack->topPage()) != nullptr; }));
    stack->finishTransitions();
    // Three pops undo the three pushes: the feature page, the sharing page and the settings page,
    // which leaves the partner page on top.
    stack->pop();
    stack->finishTransitions();
    stack->pop();
    stack->finishTransitions();
    stack->pop();
    stack->finishTransitions();
    // Both opening tasks must have ended with their pages, so neither is still suspended on a page
    // that is gone.
    ASSERT_TRUE(testing::pumpUntil([&] { return settings.isReady() && feature.isReady(); }));

    // The recent card opens what the partner shares.
    QWidget *recent = page->findChild<QWidget *>(u"partner-recent-card"_s);
    // The card is found by object name, and a missing one ends the test here instead of crashing
    // on the next lookup.
    ASSERT_NE(recent, nullptr);
    auto *seeAll = recent->findChild<QAbstractButton *>(u"partner-card-action"_s);
    ASSERT_NE(seeAll, nullptr);
    seeAll->click();
    ASSERT_TRUE(
        testing::pumpUntil([&] { return qobject_cast<PartnerReceivedSharingPage *>(stack->topPage()) != nullptr; }));
    stack->finishTransitions();
    auto *received = qobject_cast<PartnerReceivedSharingPage *>(stack->topPage());
    // The received page has a cubit of its own, so its feed is awaited separately from the
    // dashboard's.
    ASSERT_TRUE(testing::pumpUntil([&] { return received->cubit()->state().feed.size() == 1; }));
    // The title written on the partner's side at the start has come through the server to this
    // user.
    EXPECT_EQ(received->cubit()->state().feed.front().title(), u"تمرین پیانو"_s);
    stack->pop();
    stack->finishTransitions();
    runLoop();
    // Removes the page and its listeners before TearDown, which expects the user's event streams
    // to fall to zero.
    window.reset();
    runLoop();
}

} // namespace
} // namespace vevuvi
