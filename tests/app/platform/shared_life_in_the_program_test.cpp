// The couple's shared life in the running program: the configured container pointed at the local
// test server, its user joined with a second user there; Today's shared-life card opens the page on
// the program's page stack, which lists the task the partner made, and a task made there reaches the
// partner; the partner page's growth action opens the shared growth page.
#include "program_fixture.h"
#include "program_page_stack.h"

#include "app/router/app_router.h"
#include "app/router/main_navigation_shell.h"
#include "composition/main_shell_builder.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/network/http_api_client.h"
#include "core/network/network_stack.h"
#include "core/security/token_manager.h"
#include "core/shell_contracts/navigation_service.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/partner/data/partner_remote_data_source.h"
#include "features/partner/data/partner_repository_impl.h"
#include "features/partner/data/vevuvi_partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/presentation/partner_dashboard_cubit.h"
#include "features/partner/shared/data/partner_shared_life_remote_data_source.h"
#include "features/partner/shared/data/partner_shared_life_repository_impl.h"
#include "features/partner/shared/ui/partner_shared_growth_page.h"
#include "features/partner/shared/ui/partner_shared_life_page.h"
#include "features/partner/ui/pages/partner_page.h"
#include "features/partner/ui/today_shared_life_section.h"
#include "support/event_pump.h"
#include "support/fake_uuid_service.h"
#include "support/local_server/local_server_routes.h"
#include "support/local_server/partner_routes.h"
#include "support/local_server/stateful_account_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_network_info.h"
#include "support/widget_events.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// The second user, on a plain server client of its own.
struct SharedLifePartnerOnTheServer {
    // Starts at the wall-clock time of construction, apart from the fixture's clock, which starts
    // at 15 June 2025, 08:00 UTC. The partner's session is dated by this one.
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(DateTime::now());
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    // Assigned in the constructor body, because buildNetworkStack takes the clock and timers
    // above, which must exist first.
    NetworkStack stack;
    std::shared_ptr<PartnerRepositoryImpl> partners;
    std::shared_ptr<PartnerSharedLifeRepositoryImpl> shared;

    // Builds the client, saves a session for userId in it, then puts both repositories on its one
    // apiClient. `auth` has to be the auth routes of the server at `base`, or the tokens would
    // mean nothing there.
    SharedLifePartnerOnTheServer(const QUrl &base, testing::FakeAuthRoutes &auth, const QString &userId)
    {
        stack = buildNetworkStack(
            {.baseUrl = base, .fullVersion = u"1.0.0+1"_s}, std::make_shared<testing::FakeSecureStorage>(), clock,
            timers, std::make_shared<testing::FakeNetworkInfo>(), [](const QString &, const StackTrace *) {});
        // The tokens come straight from the auth routes, with no sign-in form or request. The wait
        // matters: a repository call made before the session is stored would go out without it.
        testing::waitFor(stack.tokenManager->saveSession(auth.sessionOf(auth.signInAs(userId), clock->utcNow())));
        partners =
            std::make_shared<PartnerRepositoryImpl>(std::make_shared<VevuviPartnerRemoteDataSource>(stack.apiClient));
        shared = std::make_shared<PartnerSharedLifeRepositoryImpl>(
            std::make_shared<VevuviPartnerSharedLifeRemoteDataSource>(stack.apiClient),
            std::make_shared<testing::FakeUuidService>());
    }
};

// Runs the configured container against a local server with two joined accounts. `state` and
// `scope` are put together by hand instead of by a sign-in, so a test can go straight to
// openShell(). TearDown() also checks that the live refresh has let go of the server.
class SharedLifeInTheProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The server has to be up before baseUrl() is read for the container's configuration and
        // for the partner's client.
        ASSERT_TRUE(server.start());
        testing::VevuviTestAccount account;
        account.email = u"test@vevuvi.test"_s;
        account.password = u"246810"_s;
        routes = testing::mountAllRoutes(server, {.seededUser = account, .googleIssuer = u"accounts.vevuvi.test"_s});
        // The server chooses this id. It then names the session, the sign-in, the page context and
        // the event streams counted in TearDown(), so they must all use the same value.
        user = routes.accounts->seededUserId();

        ShellPlatform p =
            testing::fakePlatform(clock, timers, std::make_shared<testing::FakeSecureStorage>(), engine, dir.path());
        testing::waitFor(configureDependencies(
            AppConfig::fromBuildValues(u"test"_s, server.baseUrl().toString(), u"api.vevuvi.example"_s), container, p));
        // Pages are registered once the container is configured. Without them the named pushes and
        // the card would have no page to open.
        registerApplicationPages(container);
        // A ready status and a session with a completed profile and an active account describe a
        // user who is past sign-in. The state is filled before the scope is made from it and
        // before openShell() copies it.
        state.status = AppStatus::ready;
        AuthSession session;
        session.id = u"session-"_s + user;
        session.user.id = user;
        session.user.profileCompleted = true;
        session.user.accountStatus = AccountStatus::active;
        state.session = session;
        scope = std::make_shared<ShellScope>(container, state);
        // The scope is given the container's AppBloc instead of making another.
        scope->provideExisting<AppBloc>(container.get<AppBloc>());
        // The session in `state` serves the interface, while requests need tokens in the
        // container's TokenManager. This has to come before createInvite(), the first request made
        // here for the program's user.
        const testing::FakeAuthRoutes::IssuedPair pair = routes.auth->signInAs(user);
        testing::waitFor(container.get<TokenManager>()->saveSession(routes.auth->sessionOf(pair, clock->utcNow())));

        // The program's user invites, the partner accepts and adds a shared task.
        partner =
            std::make_unique<SharedLifePartnerOnTheServer>(server.baseUrl(), *routes.auth, u"local-partner-user"_s);
        // Each step is waited for because the next depends on it: acceptInvite() needs the invite
        // code, and a shared task needs two joined accounts. The container's repository acts for
        // the program's user, and partner->partners for the second one.
        const PartnerInvite invite = testing::waitFor(container.get<PartnerRepository>()->createInvite());
        testing::waitFor(partner->partners->acceptInvite(invite.inviteCode));
        testing::waitFor(
            partner->shared->createTask(PartnerSharedTaskAssignment::together, u""_s, std::nullopt, u"خرید نان"_s));
    }

    // Takes things down from the outside in: pages and window, then the live refresh, then the
    // scope and container, and last the partner's client and the server. The checks in the middle
    // need both the container and the server still working.
    void TearDown() override
    {
        // The stack's waiting pushes end with it.
        stack.reset();
        // A turn of the loop lets work posted by the closing pages run before their push tasks and
        // the window are dropped.
        runLoop();
        pushed.clear();
        shell.reset();
        runLoop();
        // The live refresh's stream ends with the last listener, and no request is left waiting.
        EXPECT_TRUE(testing::pumpUntil([&] { return routes.partner->openEventStreams(user) == 0; }));
        // isConnecting() is asked of the concrete source, so the interface held by the container
        // is cast first.
        const auto events =
            std::dynamic_pointer_cast<VevuviPartnerInvalidationSource>(container.get<PartnerInvalidationSource>());
        ASSERT_NE(events, nullptr);
        // Waits set on the fake timers pass only when they are advanced. Each poll therefore moves
        // them on by one second, so a pending reconnect wait can run out and the source can come
        // to rest.
        EXPECT_TRUE(testing::pumpUntil([&] {
            timers->advance(std::chrono::seconds(1));
            return !events->isConnecting();
        }));
        scope.reset();
        runLoop();
        container.reset();
        partner.reset();
        server.stop();
    }

    // The main window on Today, its moves going to the program's page stack.
    MainNavigationShell *openShell()
    {
        // The stack is kept in the fixture because onTop() reads it and TearDown() must end it
        // before the window.
        stack = testing::shellStack(container, state, scope);
        PageContext context;
        context.scope = scope;
        context.state = std::make_shared<AppState>(state);
        context.userKey = user;
        context.navigation = container.get<NavigationService>();
        // `shell` takes ownership of the window. The pointer returned below is a plain view of it,
        // null if the widget is of another type, and must not be used after TearDown() resets
        // `shell`.
        shell.reset(buildMainNavigationShell(container, context));
        auto *main = qobject_cast<MainNavigationShell *>(shell.get());
        // Wide enough for the wide layout of Today; the relayout test goes down to 700 and back to
        // this width.
        shell->resize(1300, 900);
        shell->show();
        return main;
    }

    // The pages of that kind on top of the stack.
    template <typename Page>
    QList<Page *> onTop() const
    {
        // Before openShell(), or with nothing on the stack, the answer is an empty list, so
        // callers can poll this without checking first.
        QWidget *top = stack ? stack->topPage() : nullptr;
        if (!top)
            return {};
        // findChildren() returns descendants and leaves out the widget it is called on, so the top
        // page itself is tested separately. A page is found whether it is the top widget or
        // wrapped in a route.
        QList<Page *> found = top->findChildren<Page *>();
        if (auto *self = qobject_cast<Page *>(top))
            found.append(self);
        return found;
    }

    // Reads the cubit's state, not the painted rows, and keeps its order. The page must have a
    // cubit.
    static QStringList taskTitles(const PartnerSharedLifePage *page)
    {
        QStringList titles;
        for (const PartnerSharedTask &task : page->cubit()->state().tasks)
            titles.append(task.title);
        return titles;
    }

    QTemporaryDir dir;
    testing::FakeApiServer server;
    testing::LocalServerRoutes routes;
    QString user;
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::utc(2025, 6, 15, 8, 0));
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<boxstore::VorrelImpl> engine = std::make_shared<boxstore::VorrelImpl>();
    ServiceLocator container;
    AppState state;
    std::shared_ptr<ShellScope> scope;
    std::unique_ptr<SharedLifePartnerOnTheServer> partner;
    std::unique_ptr<AppPageStack> stack;
    // The tasks returned by pushNamed(), held so that a push still waiting for its page to close
    // is not dropped in mid-test. They are cleared after the stack that ends them.
    std::vector<QCoro::Task<std::any>> pushed;
    std::unique_ptr<QWidget> shell;
};

TEST_F(SharedLifeInTheProgramTest, TodaysSharedCardOpensTheSharedLifePage_TasksGoBothWays)
{
    MainNavigationShell *main = openShell();
    ASSERT_NE(main, nullptr);
    // Looked up afresh on every poll, since the section may not exist yet or may be replaced while
    // Today loads.
    TodaySharedLifeSection *section = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] {
        section = shell->findChild<TodaySharedLifeSection *>();
        return section && section->showsCard();
    }));
    AppCard *card = section->findChild<AppCard *>();
    ASSERT_TRUE(card && card->tactileSurface());
    // Today's card opens the real page over the registered services, once.
    testing::clickWidget(card->tactileSurface());
    ASSERT_TRUE(testing::pumpUntil([&] { return !onTop<PartnerSharedLifePage>().isEmpty(); }));
    // One click must give one page; a second one would mean the card's action ran twice.
    ASSERT_EQ(onTop<PartnerSharedLifePage>().size(), 1);
    PartnerSharedLifePage *page = onTop<PartnerSharedLifePage>().front();
    ASSERT_TRUE(testing::pumpUntil([&] { return page->cubit()->state().status == PartnerSharedLifeStatus::ready; }))
        << page->cubit()->state().errorMessage.value_or(u"no error"_s).toStdString();
    // The partner's task is here.
    EXPECT_EQ(taskTitles(page), QStringList{u"خرید نان"_s});

    // One made here reaches the partner.
    const PartnerChangeOutcome outcome = testing::waitFor(
        page->cubit()->createTask(PartnerSharedTaskAssignment::anyone, u""_s, std::nullopt, u"قبض برق"_s));
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_TRUE(taskTitles(page).contains(u"قبض برق"_s));
    QStringList seen;
    // The partner reads through its own client and session, so the title can be in this list only
    // if the task went through the server.
    for (const PartnerSharedTask &task : testing::waitFor(partner->shared->getTasks()))
        seen.append(task.title);
    EXPECT_TRUE(seen.contains(u"قبض برق"_s)) << seen.join(u", "_s).toStdString();
    EXPECT_TRUE(main->isVisible());
}

TEST_F(SharedLifeInTheProgramTest, TodayLaidOutAgain_ShowsTheSharedDayWithoutAskingTheServerAgain)
{
    ASSERT_NE(openShell(), nullptr);
    const auto shownCard = [&] {
        auto *section = shell->findChild<TodaySharedLifeSection *>();
        return section && section->showsCard();
    };
    ASSERT_TRUE(testing::pumpUntil(shownCard));
    // Counted once the card is showing, so the first load is already included. The check for at
    // least one keeps the final comparison from passing as 0 == 0 if the path were wrong.
    const qsizetype asked = server.requestsTo("GET", u"/api/v1/partner/shared/today"_s).size();
    EXPECT_GE(asked, 1);
    // Narrow then wide again: Today builds its sections anew each time.
    for (const int width : {700, 1300}) {
        shell->resize(width, 900);
        // Lets the relayout run first; otherwise the section from the previous width could satisfy
        // shownCard before it is replaced.
        testing::pumpTurns(10);
        ASSERT_TRUE(testing::pumpUntil(shownCard));
    }
    EXPECT_EQ(server.requestsTo("GET", u"/api/v1/partner/shared/today"_s).size(), asked);
}

TEST_F(SharedLifeInTheProgramTest, ThePartnerPagesGrowthActionOpensTheSharedGrowthPage)
{
    // Made before the window opens, so the goal is already on the server when the pages first
    // load. It is the one goal the growth page is later expected to list.
    testing::waitFor(partner->shared->createGoal(u"سفر شمال"_s, u""_s, std::nullopt));
    ASSERT_NE(openShell(), nullptr);
    pushed.push_back(container.get<NavigationService>()->pushNamed(u"/life/partner"_s));
    PartnerPage *home = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] {
        const QList<PartnerPage *> pages = onTop<PartnerPage>();
        // Anything but exactly one partner page on top counts as not there yet, which also clears
        // a pointer kept from an earlier poll.
        home = pages.size() == 1 ? pages.front() : nullptr;
        return home && home->dashboardView() && home->dashboard()->state().status == PartnerDashboardStatus::ready;
    }));
    QWidget *progress = nullptr;
    QAbstractButton *action = nullptr;
    ASSERT_TRUE(testing::pumpUntil([&] {
        progress = home->findChild<QWidget *>(u"partner-progress-card"_s);
        // The action is looked for inside the progress card, so a button with the same object name
        // on another card is not clicked by mistake.
        action = progress ? progress->findChild<QAbstractButton *>(u"partner-card-action"_s) : nullptr;
        return action != nullptr;
    }));
    action->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return !onTop<PartnerSharedGrowthPage>().isEmpty(); }));
    ASSERT_EQ(onTop<PartnerSharedGrowthPage>().size(), 1);
    // The growth page has to be a new page on top, not a view inside the partner page.
    EXPECT_TRUE(onTop<PartnerPage>().isEmpty());
    PartnerSharedGrowthPage *growth = onTop<PartnerSharedGrowthPage>().front();
    ASSERT_TRUE(testing::pumpUntil([&] {
        const PartnerSharedLifeState &s = growth->cubit()->state();
        return s.status == PartnerSharedLifeStatus::ready && s.goals.size() == 1;
    })) << growth->cubit()->state().errorMessage.value_or(u"no error"_s).toStdString();
    EXPECT_EQ(growth->cubit()->state().goals.front().title, u"سفر شمال"_s);
}

} // namespace
} // namespace vevuvi
