// The cycle route seen through the router: the owner's home on a fresh tracking machine started
// for the user, behind the feature's privacy gate, reloaded after a sync for the day it shows and
// closed with the page.
#include "features/cycle_tracker/ui/register_cycle_tracker_pages.h"

#include "app/router/feature_guide_hosts.h"
#include "app/router/router_test_fixture.h"
#include "core/design_system/guide/app_guide_host.h"
#include "core/guides/app_guide_controller.h"
#include "core/guides/app_guide_scope.h"
#include "features/auth/data/google/google_oauth_support.h"
#include "features/cycle_tracker/domain/cycle_analytics_calculator.h"
#include "features/cycle_tracker/domain/cycle_health_notice_evaluator.h"
#include "features/cycle_tracker/domain/cycle_logging_service.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_statistics_calculator.h"
#include "features/cycle_tracker/domain/cycle_tracking_use_cases.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/cycle_tracker/ui/cycle_link_opener.h"
#include "features/cycle_tracker/ui/cycle_privacy_gate.h"
#include "features/cycle_tracker/ui/cycle_tracker_page_inputs.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::stateOf;

// Profiles and settings kept in memory; no cycles or day logs. Counts the cycle reads, one per
// start or reload.
class RouteCycleStore final : public CycleRepository {
public:
    using CycleRepository::getDayLogs;
    QCoro::Task<CycleSettings> getSettings(QString userId) override { co_return CycleSettings(userId); }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString userId) override
    {
        // A user with no stored profile gives nullopt. The map starts empty, so the profile the
        // first test later finds under u1 must have been saved by the machine's own start.
        const auto found = profiles.find(userId);
        co_return found == profiles.end() ? std::nullopt : std::optional<CycleProfile>(found->second);
    }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString userId) override
    {
        cycleReads.append(userId);
        co_return QList<MenstrualCycle>{};
    }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString) override { co_return QList<CycleDayLog>{}; }
    QCoro::Task<void> saveProfile(CycleProfile profile) override
    {
        // A second save for the same user replaces the first, so the map holds at most one profile
        // for each id.
        profiles.insert_or_assign(profile.userId(), profile);
        co_return;
    }

    std::map<QString, CycleProfile> profiles;
    // The user id of each getCycles call, in call order. Tests compare its size before and after a
    // step to count reloads.
    QStringList cycleReads;
};

// Registers a factory for real tracking machines over the in-memory store and keeps a handle to
// each machine it makes. Tests can so inspect a machine that was created behind the page's
// builder, and can wait until none has events left.
class CycleTrackerPagesTest : public testing::RouterFixture {
protected:
    CycleTrackerPagesTest()
    {
        // Held by value in the factory below, so the machines share one uuid source and one
        // statistics calculator. The store and the clock are read through the fixture each time
        // the factory runs.
        const auto uuids = std::make_shared<testing::FakeUuidService>();
        const auto statistics = std::make_shared<const CycleStatisticsCalculator>();
        container.registerFactory<CycleTrackingBloc>([this, uuids, statistics] {
            auto machine = std::make_shared<CycleTrackingBloc>(CycleTrackingBloc::Dependencies{
                .repository = store,
                .ensureProfile = std::make_shared<EnsureCycleProfile>(store, uuids, clock),
                .getDayLog = std::make_shared<GetCycleDayLog>(store),
                .logging = std::make_shared<CycleLoggingService>(store, uuids, clock),
                .updateTrackingFields = std::make_shared<UpdateCycleTrackingFields>(store),
                .prediction = std::make_shared<const CalculateCyclePrediction>(),
                .analytics = std::make_shared<const CalculateCycleAnalytics>(
                    std::make_shared<const CycleAnalyticsCalculator>(statistics)),
                .statistics = std::make_shared<const CalculateCycleStatistics>(statistics),
                .healthNotices = std::make_shared<const CycleHealthNoticeEvaluator>(),
                .clock = clock,
            });
            // This extra reference keeps a machine alive after its page is gone, which lets a test
            // still ask it isClosed().
            made.push_back(machine);
            return machine;
        });
        registerCycleTrackerPages(container, *registry);
    }
    // A destructor's body runs before the members are destroyed, so the store and the machines
    // still exist while this pumps. With no machine made, all_of over the empty list is true at
    // once.
    ~CycleTrackerPagesTest() override
    {
        // Every started load ends before the machines go.
        testing::pumpUntil(
            [&] { return std::ranges::all_of(made, [](const auto &m) { return m->pendingEvents() == 0; }); });
    }

    // True once no machine made so far, closed ones included, has an event pending; otherwise the
    // result of pumpUntil giving up. It sees only events already queued, so a signal still on its
    // way needs a few turns pumped first.
    bool settled()
    {
        return testing::pumpUntil(
            [&] { return std::ranges::all_of(made, [](const auto &m) { return m->pendingEvents() == 0; }); });
    }

    std::shared_ptr<RouteCycleStore> store = std::make_shared<RouteCycleStore>();
    std::vector<std::shared_ptr<CycleTrackingBloc>> made;
    // Member initializers run before the constructor's body, so the feed is in place by the time
    // the pages are registered.
    std::shared_ptr<testing::FakeSyncFeed> feed = feedSyncs();
};

TEST_F(CycleTrackerPagesTest, CycleOwnerHome_StartsTrackingForTheUser_AndReloadsTheDayItShowsAfterASync)
{
    // Capturing comes before opening: the inputs the router builds for the route are appended to
    // this list, one entry for each build.
    auto cycle = capture<CyclePageInputs>(AppRouteKind::cycle);
    open(u"/life/cycle"_s, {}, stateOf(AppStatus::ready, u"u1"_s, u"female"_s));
    ASSERT_EQ(cycle->size(), 1u);
    EXPECT_EQ(cycle->front().gender, u"female"_s);
    std::shared_ptr<CycleTrackingBloc> given;
    // The builder runs only when the gate lets the home through, so given stays null until then,
    // while the machine itself already exists when ownerHome returns.
    pages.emplace_back(cycle->front().ownerHome([&](std::shared_ptr<CycleTrackingBloc> machine) {
        given = machine;
        return new QLabel;
    }));
    ASSERT_EQ(made.size(), 1u);
    ASSERT_TRUE(settled());
    // The gate builds the home once the settings are loaded (the lock is off).
    testing::pumpUntil([&] { return given != nullptr; });
    // The same pointer, so the home works on the machine the factory made for this visit and not
    // on a second one.
    EXPECT_EQ(given, made.front());
    EXPECT_EQ(given->state().status, CycleTrackingStatus::ready);
    EXPECT_EQ(given->state().userId, u"u1"_s);
    // No date has been sent yet, so this is the day the start chose by itself.
    EXPECT_EQ(given->state().selectedDate, DateTime::local(2024, 3, 20));
    EXPECT_EQ(store->profiles.count(u"u1"_s), 1u);

    // The reload after a sync keeps the day on screen.
    const DateTime shown = DateTime::local(2024, 3, 12);
    // A day other than the starting one makes the later check telling: a reload that fell back to
    // the start would show the 20th instead of the 12th.
    given->add(CycleTrackingDateChanged{shown});
    ASSERT_TRUE(settled());
    ASSERT_EQ(given->state().selectedDate, shown);
    // Taken after the date change has settled, so reads caused by the change are not counted as
    // part of the reload.
    const qsizetype readsBefore = store->cycleReads.size();
    feed->report(true, 1);
    // Just after the report the machine may have nothing queued yet, and settled() would then
    // return at once. These turns let the report arrive first.
    testing::pumpTurns(5);
    ASSERT_TRUE(settled());
    // Exactly one more read: the report is neither missed nor answered twice.
    EXPECT_EQ(store->cycleReads.size(), readsBefore + 1);
    EXPECT_EQ(given->state().selectedDate, shown);
    EXPECT_EQ(given->state().status, CycleTrackingStatus::ready);
}

TEST_F(CycleTrackerPagesTest, TheOwnersHomeIsBehindThePrivacyGate_ForTheLocalUserWithoutAnId_AndClosesItsMachine)
{
    auto cycle = capture<CyclePageInputs>(AppRouteKind::cycle);
    open(u"/life/cycle"_s, {}, stateOf(AppStatus::ready, QString()));
    ASSERT_EQ(cycle->size(), 1u);
    // Kept as a raw pointer and not handed to pages, because the test deletes this home itself
    // further down.
    QWidget *home = cycle->front().ownerHome([](std::shared_ptr<CycleTrackingBloc>) { return new QLabel; });
    // Checked before any events are pumped, so the gate stands around the home from the start and
    // not only once the settings are known.
    EXPECT_NE(testing::findIn<CyclePrivacyGate>(home), nullptr);
    ASSERT_EQ(made.size(), 1u);
    ASSERT_TRUE(settled());
    EXPECT_EQ(made.front()->state().userId, u"local-user"_s);

    // Each visit its own machine; the page takes its machine with it.
    pages.emplace_back(cycle->front().ownerHome([](std::shared_ptr<CycleTrackingBloc>) { return new QLabel; }));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NE(made[0], made[1]);
    // Deleting the first home must close its own machine only; the second visit is still on screen
    // and its machine has to stay open.
    delete home;
    EXPECT_TRUE(made[0]->isClosed());
    EXPECT_FALSE(made[1]->isClosed());
}

// The overview's guide anchors register with the tour host the route puts around the page, so
// that host's offer finds them; without a host they stay with the shell's guides.
TEST_F(CycleTrackerPagesTest, TheOverviewsGuidesAreTheRouteHosts_OrTheShells)
{
    auto timers = std::make_shared<testing::FakeTimerSource>();
    AppGuideHost *host = nullptr;
    // The callback keeps the host it builds, so the test can compare that host's controller with
    // the one in the page's context. It refers to locals of this test and is replaced below before
    // the second build.
    registry->setGuideHost([&](QWidget *child, const FeatureGuideRequest &request) -> QWidget * {
        host = guidedFeatureRoute(child, request, timers);
        return host;
    });
    auto cycle = capture<CyclePageInputs>(AppRouteKind::cycle);
    open(u"/life/cycle"_s, {}, stateOf(AppStatus::ready, u"u1"_s));
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(cycle->size(), 1u);
    ASSERT_NE(cycle->front().context.guideScope, nullptr);
    EXPECT_EQ(cycle->front().context.guideScope->controller(), host->controller());

    AppGuideController shellGuides;
    AppGuideScope shellScope(&shellGuides);
    // Handing the child back unchanged leaves the route without a tour host of its own.
    registry->setGuideHost([](QWidget *child, const FeatureGuideRequest &) { return child; });
    // Built by hand instead of through open(), so that the context can carry the shell's scope.
    PageRequest request;
    request.match.kind = AppRouteKind::cycle;
    request.context.userKey = u"u1"_s;
    request.context.guideScope = &shellScope;
    request.path = u"/life/cycle"_s;
    pages.emplace_back(registry->buildRoute(request));
    // The first entry came from open() and this build adds the second, so back() is the route
    // without a host.
    ASSERT_EQ(cycle->size(), 2u);
    EXPECT_EQ(AppGuideScope::maybeOf(cycle->back().context.guideScope), &shellGuides);
    // The page's context points at shellScope, a local that dies at the end of this test, while
    // pages belongs to the fixture and would outlive it. Clearing here destroys the page first.
    pages.clear();
}

class RecordingBrowserLauncher final : public BrowserLauncher {
public:
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        // Refusing lets the test see that the opener passes on the launcher's result instead of
        // reporting success by itself.
        return false;
    }
    QList<QUrl> opened;
};

// Registers no machine factory of its own; the link opener is looked up without one.
class CycleLinkOpenerRegistrationTest : public testing::RouterFixture {};

TEST_F(CycleLinkOpenerRegistrationTest, SourceLinksGoToTheRegisteredBrowserLauncher)
{
    const auto browser = std::make_shared<RecordingBrowserLauncher>();
    container.registerSingleton<BrowserLauncher>(browser);
    registerCycleTrackerPages(container, *registry);
    const std::shared_ptr<CycleLinkOpener> links = registeredOrNull<CycleLinkOpener>(container);
    ASSERT_NE(links, nullptr);
    // The launcher's refusal is the opener's answer.
    EXPECT_FALSE(links->open(QUrl(u"https://doi.org/10.1038/s41746-019-0152-7"_s)));
    // One call, with the address unchanged.
    ASSERT_EQ(browser->opened.size(), 1);
    EXPECT_EQ(browser->opened.front(), QUrl(u"https://doi.org/10.1038/s41746-019-0152-7"_s));
}

} // namespace
} // namespace vevuvi
