// Cycle sharing in the running program: the configured container pointed at the local test
// server; its user is the viewing partner of an owner who shares her cycle's timing. Choosing
// the partner role on the cycle route shows the real partner page with her snapshot.
#include "program_fixture.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/network/http_api_client.h"
#include "core/network/network_stack.h"
#include "core/security/token_manager.h"
#include "features/cycle_tracker/data/period_partner/vevuvi_period_partner_remote_data_source.h"
#include "features/cycle_tracker/presentation/period_partner/period_partner_cubit.h"
#include "features/cycle_tracker/ui/period_entry_page.h"
#include "features/cycle_tracker/ui/period_partner/period_partner_page.h"
#include "features/partner/data/partner_remote_data_source.h"
#include "features/partner/data/partner_repository_impl.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/period_pages/period_partner_pages.h"
#include "support/event_pump.h"
#include "support/local_server/local_server_routes.h"
#include "support/local_server/stateful_account_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_network_info.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The owner, on a plain server client of her own.
struct CycleOwnerOnTheServer {
    // Starts at the real time, unlike the program's clock, which stands at 15 June 2025. It is
    // declared with the timers ahead of the stack, so both exist when the constructor hands them
    // over and both are destroyed after it.
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(DateTime::now());
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    NetworkStack stack;
    std::shared_ptr<PartnerRepositoryImpl> partners;
    std::shared_ptr<PeriodPartnerRepositoryImpl> sharing;

    CycleOwnerOnTheServer(const QUrl &base, testing::FakeAuthRoutes &auth, const QString &userId)
    {
        stack = buildNetworkStack(
            {.baseUrl = base, .fullVersion = u"1.0.0+1"_s}, std::make_shared<testing::FakeSecureStorage>(), clock,
            timers, std::make_shared<testing::FakeNetworkInfo>(), [](const QString &, const StackTrace *) {});
        // The session is saved, and the save waited for, before either repository exists, so the
        // owner is signed in by the time a test sends the first request through them. Both
        // repositories share this stack's one API client.
        testing::waitFor(stack.tokenManager->saveSession(auth.sessionOf(auth.signInAs(userId), clock->utcNow())));
        partners =
            std::make_shared<PartnerRepositoryImpl>(std::make_shared<VevuviPartnerRemoteDataSource>(stack.apiClient));
        sharing = std::make_shared<PeriodPartnerRepositoryImpl>(
            std::make_shared<VevuviPeriodPartnerRemoteDataSource>(stack.apiClient));
    }
};

// Stands directly on the gtest base and not on ProgramFixture, whose session is always for the
// user `u1`. Here the user's id comes from the account seeded on the server, so the server has to
// be running before the container and the session can be built.
class PeriodPartnerInTheProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.start());
        testing::VevuviTestAccount account;
        account.email = u"test@vevuvi.test"_s;
        account.password = u"246810"_s;
        // Mounted before anything talks to the server. The id read back on the next line keys the
        // session, the sign-in and the partnership below.
        routes = testing::mountAllRoutes(server, {.seededUser = account, .googleIssuer = u"accounts.vevuvi.test"_s});
        user = routes.accounts->seededUserId();

        ShellPlatform p =
            testing::fakePlatform(clock, timers, std::make_shared<testing::FakeSecureStorage>(), engine, dir.path());
        testing::waitFor(configureDependencies(
            AppConfig::fromBuildValues(u"test"_s, server.baseUrl().toString(), u"api.vevuvi.example"_s), container, p));
        registerApplicationPages(container);
        state.status = AppStatus::ready;
        // The session in `state` is built by hand, and the tokens are saved into the container's
        // TokenManager separately further down. Both must be for the same `user`, or the pages and
        // the requests would speak for different accounts.
        AuthSession session;
        session.id = u"session-"_s + user;
        session.user.id = user;
        session.user.profileCompleted = true;
        session.user.accountStatus = AccountStatus::active;
        state.session = session;
        scope = std::make_shared<ShellScope>(container, state);
        // The scope gets the container's own AppBloc, so pages and program share one instance.
        scope->provideExisting<AppBloc>(container.get<AppBloc>());
        const testing::FakeAuthRoutes::IssuedPair pair = routes.auth->signInAs(user);
        // Has to come before createInvite, which is sent as the signed-in user.
        testing::waitFor(container.get<TokenManager>()->saveSession(routes.auth->sessionOf(pair, clock->utcNow())));

        // The program's user invites; the owner accepts, logs two cycles and shares their timing.
        owner = std::make_unique<CycleOwnerOnTheServer>(server.baseUrl(), *routes.auth, ownerId);
        // The order is fixed: the code comes from the user's invite, accepting it makes the two
        // accounts partners, and only then is there a current partner for the owner to share with.
        const PartnerInvite invite = testing::waitFor(container.get<PartnerRepository>()->createInvite());
        testing::waitFor(owner->partners->acceptInvite(invite.inviteCode));
        // The two cycles start 28 days apart, 14 May and 11 June, and the second starts four days
        // before the fixture clock's 15 June. The first test expects a cycle day, a prediction and
        // two calendar entries from them.
        routes.sync->writeAsOtherDevice(ownerId, u"menstrual_cycle"_s, u"c1"_s,
                                        {{u"startDate"_s, u"2025-05-14"_s}, {u"periodEndDate"_s, u"2025-05-18"_s}});
        routes.sync->writeAsOtherDevice(ownerId, u"menstrual_cycle"_s, u"c2"_s,
                                        {{u"startDate"_s, u"2025-06-11"_s}, {u"periodEndDate"_s, u"2025-06-15"_s}});
        // A mood entry that no flag below shares. Without it on the server, the check that the
        // partner sees no daily insights would pass for lack of data.
        routes.sync->writeAsOtherDevice(
            ownerId, u"cycle_day_log"_s, u"d1"_s,
            {{u"date"_s, u"2025-06-12"_s}, {u"moodTags"_s, Value(ValueList{Value(u"sad"_s)})}});
        testing::waitFor(owner->sharing->enableSharingWithCurrentPartner(
            {.shareCyclePhase = true, .sharePredictedPeriod = true, .shareGeneralCalendar = true}));
    }

    // Goes from the users to what they use: pages before the scope they were built with, the scope
    // before the container, and the server last, after both of its clients are gone. The loop
    // turns in between let work queued by each destruction run while the container still exists.
    void TearDown() override
    {
        pages.clear();
        testing::runLoop();
        scope.reset();
        testing::runLoop();
        container.reset();
        owner.reset();
        server.stop();
    }

    // The page is built without a parent and owned by `pages`, so the returned pointer stays valid
    // until TearDown clears that list.
    QWidget *open(const QString &path)
    {
        std::unique_ptr<AppPageRoute> route =
            container.get<AppRouter>()->onGenerateRoute(AppRouteSettings{path, std::any{}}, state, scope);
        QWidget *page = route->buildPage(nullptr);
        pages.emplace_back(page);
        route->complete(std::any{});
        testing::runLoop();
        return page;
    }

    // The cycle route with the partner role chosen, once the owner's snapshot is in.
    PeriodPartnerPage *openPartnerPage()
    {
        auto *entry = testing::findIn<PeriodEntryPage>(open(u"/life/cycle"_s));
        if (!entry || !testing::pumpUntil([&] { return !entry->isLoading(); }))
            return nullptr;
        // Chosen only after loading has ended. The face is then waited for, because current() is
        // expected to be the partner page from that point on.
        entry->select(PeriodExperienceRole::partner);
        if (!testing::pumpUntil([&] { return entry->face() == PeriodEntryPage::Face::partner; }))
            return nullptr;
        auto *page = qobject_cast<PeriodPartnerPage *>(entry->current());
        // Waits for both the data and the widget: the cubit can already be ready while the
        // calendar is not yet built. On a time-out the result is null, which the tests assert
        // against.
        if (!page || !testing::pumpUntil([&] {
                return page->cubit()->state().snapshotStatus == PeriodPartnerSnapshotStatus::ready
                       && shows(page, u"period-partner-calendar"_s);
            }))
            return nullptr;
        return page;
    }

    // Tells whether a descendant of that name exists, not whether it is visible. A hidden widget
    // counts, and so does one whose deferred deletion is still pending.
    static bool shows(QWidget *page, const QString &name) { return !page->findChildren<QWidget *>(name).isEmpty(); }

    QTemporaryDir dir;
    testing::FakeApiServer server;
    testing::LocalServerRoutes routes;
    QString user;
    const QString ownerId = u"local-partner-user"_s;
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::utc(2025, 6, 15, 8, 0));
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<boxstore::VorrelImpl> engine = std::make_shared<boxstore::VorrelImpl>();
    ServiceLocator container;
    AppState state;
    std::shared_ptr<ShellScope> scope;
    std::unique_ptr<CycleOwnerOnTheServer> owner;
    std::vector<std::unique_ptr<QWidget>> pages;
};

TEST_F(PeriodPartnerInTheProgramTest, ThePartnerRoleShowsTheRealPageWithTheOwnersSharedTiming)
{
    EXPECT_NE(std::dynamic_pointer_cast<CyclePeriodPartnerPages>(container.get<PeriodPartnerPages>()), nullptr);
    EXPECT_EQ(container.get<PeriodPartnerPages>(), container.get<PeriodPartnerPages>()) << "registered once";

    PeriodPartnerPage *page = openPartnerPage();
    ASSERT_NE(page, nullptr);
    // Read without a check because openPartnerPage returns a page only once the snapshot status is
    // ready.
    const PeriodPartnerSnapshot &snapshot = *page->cubit()->state().snapshot;
    EXPECT_TRUE(snapshot.today.cycleDay);
    EXPECT_TRUE(snapshot.prediction);
    EXPECT_EQ(snapshot.calendar.size(), 2);
    EXPECT_TRUE(snapshot.dailyInsights.isEmpty()) << "her mood is not shared";
    // The prediction is waited for first, so the missing insights below are judged on a page that
    // has built its shared sections.
    EXPECT_TRUE(testing::pumpUntil([&] { return shows(page, u"period-partner-prediction"_s); }));
    EXPECT_TRUE(page->findChildren<QWidget *>(u"period-partner-insights"_s).isEmpty());
}

TEST_F(PeriodPartnerInTheProgramTest, WhenTheOwnerEndsTheSpaceHerCycleLeavesThePageAtTheNextRefresh)
{
    PeriodPartnerPage *page = openPartnerPage();
    ASSERT_NE(page, nullptr);
    const std::optional<PartnerSpace> space = testing::waitFor(owner->partners->getCurrentSpace());
    ASSERT_TRUE(space);
    // Done through the owner's client, so it changes the server and nothing in the program. The
    // page is then made to ask again by its own refresh button.
    testing::waitFor(owner->partners->disconnectSpace(space->id));

    page->refreshButton()->click();
    // The body a rebuild replaced goes with the deferred deletions.
    EXPECT_TRUE(testing::pumpUntil([&] {
        // findChildren still finds a widget waiting for deleteLater, so without this the replaced
        // calendar could keep the second condition false until the wait runs out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return shows(page, u"period-partner-connect"_s) && !shows(page, u"period-partner-calendar"_s);
    }));
    // The cubit must have dropped the data as well, not just the widgets that showed it.
    EXPECT_FALSE(page->cubit()->state().snapshot);
    EXPECT_TRUE(page->cubit()->state().viewerConnections().isEmpty());
}

} // namespace
} // namespace vevuvi
