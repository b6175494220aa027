/*
 * Checks which guide the router requests around each route, which callbacks the timer and
 * analytics pages receive, and how a guide host built from such a request behaves. The route tests
 * open paths through the router fixture and read back the recorded requests and calls. The host
 * tests put a real host on a test page stack and drive its delays with a fake timer source. The
 * offer flag and the reduced motion setting are shared by the whole process, so the host fixture
 * resets both before and after each test.
 */
#include "app/router/feature_guide_hosts.h"

#include "composition/register_pages.h"
#include "core/design_system/guide/app_guide_host.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/guides/app_guide_command_bus.h"
#include "core/guides/app_guide_controller.h"
#include "features/analytics/ui/analytics_page_inputs.h"
#include "features/focus_timer/ui/focus_timer_page_inputs.h"
#include "features/tasks/ui/tasks_page_inputs.h"
#include "router_test_fixture.h"

#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/test_page_stack.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::RouterFixture;
using testing::stateOf;

class FeatureGuideRoutesTest : public RouterFixture {
protected:
    FeatureGuideRoutesTest()
    {
        // Registers the real pages first and then captures taskCreate, so that opening /tasks/new
        // records the editor's inputs instead of building the full editor.
        registerFeaturePages(container, *registry);
        capture<TaskEditorPageInputs>(AppRouteKind::taskCreate);
    }
};

// Which guide the router asks for around each route, and whether it is offered on the first
// visit: the hosts built with the page and those added around the finished page.
TEST_F(FeatureGuideRoutesTest, EachGuidedRouteKindAsksForItsGuide)
{
    struct Case {
        const char16_t *path;
        const char16_t *guide; // null: no host
        // False means two things: with a guide, the guide exists but is not offered by itself, as
        // for cycle and education; with a null guide the field is not read.
        bool offered;
    };
    // The rows without a guide include children of guided pages: /life/budget has one and
    // /life/budget/reports has none, and the same goes for /focus and /focus/timer. A match on the
    // start of the path would fail these rows.
    const Case cases[] = {
        {u"/tasks", u"tasks", true},
        {u"/habits", u"habits", true},
        {u"/goals", u"goals", true},
        {u"/calendar", u"calendar", true},
        {u"/focus", u"focus", true},
        {u"/notes", u"notes", true},
        {u"/analytics", u"analytics", true},
        {u"/life/wellness", u"wellness", true},
        {u"/life/water", u"water", true},
        {u"/life/weight", u"weight", true},
        {u"/life/fitness", u"fitness", true},
        {u"/nutrition", u"nutrition", true},
        {u"/life/medications", u"medications", true},
        {u"/life/cycle", u"cycle", false},
        {u"/alarms", u"alarms", true},
        {u"/life/travel", u"travel", true},
        {u"/life/budget", u"budget", true},
        {u"/life/education", u"education", false},
        {u"/life/books", u"books", true},
        {u"/dashboard", nullptr, false},
        {u"/tasks/new", nullptr, false},
        {u"/life/fitness/workout", nullptr, false},
        {u"/life/budget/reports", nullptr, false},
        {u"/life/books/new", nullptr, false},
        {u"/alarms/new", nullptr, false},
        {u"/focus/timer", nullptr, false},
        {u"/settings/theme", nullptr, false},
    };
    const AppState ready = stateOf(AppStatus::ready, u"u1"_s);
    for (const Case &c : cases) {
        // The requests pile up from one open to the next, so clearing them ties the checks below
        // to this path alone.
        guides.clear();
        const QString path = QString::fromUtf16(c.path);
        open(path, {}, ready);
        if (!c.guide) {
            EXPECT_TRUE(guides.empty()) << path.toStdString();
            continue;
        }
        // Stops the test when no request was made, since front() on an empty container is
        // undefined.
        ASSERT_EQ(guides.size(), 1u) << path.toStdString();
        EXPECT_EQ(guides.front(), (FeatureGuideRequest{QString::fromUtf16(c.guide), u"u1"_s, c.offered}))
            << path.toStdString();
    }
}

// The timer page gets the follow-up and the analytics page the recommendation targets.
TEST_F(FeatureGuideRoutesTest, TimerAndAnalyticsPagesGetTheirRouterServices)
{
    // Both captures are in place before the routes open, as the inputs are recorded while the page
    // is being built.
    auto timer = capture<FocusTimerPageInputs>(AppRouteKind::focusTimer);
    auto analytics = capture<AnalyticsPageInputs>(AppRouteKind::analytics);
    const AppState ready = stateOf(AppStatus::ready, u"u1"_s);
    open(u"/focus/timer"_s, {}, ready);
    open(u"/analytics"_s, {}, ready);
    ASSERT_EQ(timer->size(), 1u);
    ASSERT_TRUE(timer->front().onLinkedSourceFinished);
    FocusSession other;
    other.sourceType = u"task"_s;
    // The session is linked to a task, which the follow-up does not handle, so the coroutine ends
    // without suspending and is ready at once. The timer route was opened first, so its page is at
    // the front of pages.
    QCoro::Task<void> followUp = timer->front().onLinkedSourceFinished(pages.front().get(), other);
    EXPECT_TRUE(followUp.isReady());

    ASSERT_EQ(analytics->size(), 1u);
    ASSERT_TRUE(analytics->front().onRecommendation);
    // Drops whatever opening the two routes recorded, so the single call counted below comes from
    // the recommendation.
    navigator.calls.clear();
    analytics->front().onRecommendation(LifeRecommendation{.target = LifeRecommendationTarget::water});
    ASSERT_EQ(navigator.calls.size(), 1u);
    EXPECT_EQ(navigator.calls[0].path, u"/life/water"_s);
}

class FeatureGuideHostTest : public ::testing::Test {
protected:
    FeatureGuideHostTest()
    {
        AppMotionPolicy::setPlatformReduceMotion(true);
        AppGuideController::resetOfferConsumedThisRunForTesting();
        window = std::make_unique<QWidget>();
        // The window is the parent and owns the stack; the member is a plain pointer that must not
        // be used once the window is reset.
        stack = new testing::TestPageStack(window.get());
        stack->host()->resize(800, 700);
        window->resize(800, 700);
    }
    ~FeatureGuideHostTest() override
    {
        // Destroys the window, and with it the stack and host, before the timers advance. Timers
        // still pending then fire with the host already gone, and only after that are the shared
        // settings restored.
        window.reset();
        timers->advance(std::chrono::seconds(5));
        AppGuideController::resetOfferConsumedThisRunForTesting();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // Wraps a named page in a guide host and shows it as the root. The name lets a test recognise
    // its page inside the host, and the event loop turn delivers the show events before the host
    // is returned.
    AppGuideHost *show(const FeatureGuideRequest &request)
    {
        auto *child = new QWidget;
        child->setObjectName(u"featurePage"_s);
        AppGuideHost *host = guidedFeatureRoute(child, request, timers);
        stack->setRoot(host);
        window->show();
        QCoreApplication::processEvents();
        return host;
    }

    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::unique_ptr<QWidget> window;
    testing::TestPageStack *stack = nullptr;
};

TEST_F(FeatureGuideHostTest, TheHostHandlesOnlyItsGuideAndOwnsItsController)
{
    AppGuideHost *host = show({u"water"_s, u"u7"_s, true});
    EXPECT_EQ(host->child()->objectName(), u"featurePage"_s);
    // The request names one guide, so the host offers and handles just that one and leaves the
    // main tour alone.
    EXPECT_FALSE(host->options().offerMainTour);
    EXPECT_EQ(host->options().firstVisitGuideId, std::optional<QString>(u"water"_s));
    EXPECT_EQ(host->options().handledGuideIds, QSet<QString>{u"water"_s});
    EXPECT_FALSE(host->options().prepare);
    ASSERT_NE(host->controller(), nullptr);
    EXPECT_EQ(host->controller()->progressStore().userKey(), u"u7"_s);

    // A QPointer turns null when its object is deleted, so it can be checked after the host is
    // gone.
    const QPointer<AppGuideController> controller = host->controller();
    // Replacing the root deletes the old host straight away. The controller must go with it, or it
    // would outlive the page it guides.
    stack->setRoot(new QWidget);
    EXPECT_TRUE(controller.isNull());
}

TEST_F(FeatureGuideHostTest, CycleOffersNothingOnTheFirstVisitButItsReplayRunsThere)
{
    AppGuideHost *host = show({u"cycle"_s, u"u1"_s, false});
    EXPECT_FALSE(host->options().firstVisitGuideId.has_value());
    // Twice the offer delay, so an offer that had been scheduled by mistake would have appeared by
    // now.
    timers->advance(AppGuideHost::featureOfferDelay * 2);
    EXPECT_FALSE(host->isOfferOpen());
    EXPECT_FALSE(stack->host()->hasModal());
    EXPECT_EQ(host->controller()->activeGuide(), nullptr);

    // The command bus is static, so a replay of another page's guide is also sent while this host
    // is listening. It must ignore ids it does not handle, and the turns that follow give a wrong
    // start time to show.
    AppGuideCommandBus::replayGuide(u"water"_s);
    testing::pumpTurns(20);
    EXPECT_EQ(host->controller()->activeGuide(), nullptr);

    // The tour's steps need their elements on screen.
    for (const char16_t *anchor : {u"cycle.today", u"cycle.quick_actions", u"cycle.summary"})
        host->controller()->anchors().registerAnchor(QString::fromUtf16(anchor), host->child());
    // The same command with the id this host handles. Not offering a guide on the first visit must
    // not block an explicit replay.
    AppGuideCommandBus::replayGuide(u"cycle"_s);
    // The host lets the page lay itself out for a turn of the event loop before it starts.
    ASSERT_TRUE(testing::pumpUntil([host] { return host->controller()->activeGuide() != nullptr; }));
    ASSERT_NE(host->controller()->activeGuide(), nullptr);
    EXPECT_EQ(host->controller()->activeGuide()->id, u"cycle"_s);
    // Ends the running tour before the fixture takes the window down.
    host->controller()->skip();
}

TEST_F(FeatureGuideHostTest, TheRegistryWrapsGuidedPagesOnceInstalled)
{
    PageRegistry registry;
    auto *plain = new QWidget;
    // Before the hosts are installed the registry returns the very same pointer, so the test still
    // owns the widget and deletes it itself.
    EXPECT_EQ(registry.wrapInGuide(plain, {u"tasks"_s, u"u1"_s, true}), plain);
    delete plain;

    installFeatureGuideHosts(registry, timers);
    auto *page = new QWidget;
    // Owns the host only. The page has become the host's child and is deleted with it, so it needs
    // no owner here.
    std::unique_ptr<QWidget> wrapped(registry.wrapInGuide(page, {u"tasks"_s, u"u1"_s, true}));
    auto *host = qobject_cast<AppGuideHost *>(wrapped.get());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->child(), page);
    EXPECT_EQ(host->options().handledGuideIds, QSet<QString>{u"tasks"_s});
}

} // namespace
} // namespace vevuvi
