/*
 * Drives page routes through a real widget stack and checks their timing, easing and result
 * delivery. The fixture shows a window with a root page, and its push helper parks the popped
 * value in a shared optional for the test to read. Tests that watch a transition don't wait for
 * it: they set the animation's time by hand and end it with finishTransitions. The motion policy
 * is static state, so SetUp puts it in a known state before any route is made. Results arrive
 * through the event loop, so processEvents comes before they are read.
 */
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "support/test_page_stack.h"

#include <QApplication>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::TestPageStack;

// Both parameters are taken by value, so the suspended coroutine owns them after the caller has
// returned. A filled outer optional means the task finished, even if the std::any inside is empty.
QCoro::Task<> storeResult(QCoro::Task<std::any> task, std::shared_ptr<std::optional<std::any>> out)
{
    std::any value = co_await task;
    out->emplace(std::move(value));
}

class PageRouteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These settings are static, so a value left by an earlier test would otherwise carry over
        // into this one.
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::reportLifecycleState(std::nullopt);
        AppMotionPolicy::setPlatformReduceMotion(false);
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        stack = new TestPageStack(window.get());
        root = new QWidget;
        stack->setRoot(root);
        window->show();
    }

    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    std::shared_ptr<std::optional<std::any>> push(std::unique_ptr<AppPageRoute> route)
    {
        auto out = std::make_shared<std::optional<std::any>>();
        storeResult(stack->push(std::move(route)), out);
        return out;
    }

    // Null when the page has no effect or has one of another class.
    static AppMotionEffect *effectOf(QWidget *page) { return qobject_cast<AppMotionEffect *>(page->graphicsEffect()); }

    std::unique_ptr<QWidget> window;
    TestPageStack *stack = nullptr;
    QWidget *root = nullptr;
};

TEST_F(PageRouteTest, Push_PlatformReduceMotionWhenMade_ShowsAtOnceBothWays)
{
    AppMotionPolicy::setPlatformReduceMotion(true);
    auto route = std::make_unique<AppPageRoute>([] { return new QWidget; });
    EXPECT_EQ(route->transitionDuration(), 0ms);
    EXPECT_EQ(route->reverseTransitionDuration(), 0ms);
    AppMotionPolicy::setPlatformReduceMotion(false); // the length was fixed when the route was made
    auto result = push(std::move(route));
    // With a length of 0 ms the push is complete before it returns, so the root is already hidden.
    EXPECT_FALSE(stack->topRoute()->isTransitioning());
    EXPECT_TRUE(root->isHidden());
    stack->pop(std::any(7));
    EXPECT_FALSE(root->isHidden());
    QApplication::processEvents();
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ(std::any_cast<int>(**result), 7);
}

TEST_F(PageRouteTest, Push_ViewTreeReducesMotion_KeepsLengthButPageDoesNotMove)
{
    // The reduction is set on the window here, not on the platform. The route is made without a
    // widget to look it up from, so it keeps 190 and 150 ms; the page inside the window stands
    // still.
    AppMotionPolicy::setAnimationsDisabled(window.get(), true);
    auto route = std::make_unique<AppPageRoute>([] { return new QWidget; });
    EXPECT_EQ(route->transitionDuration(), 190ms);
    EXPECT_EQ(route->reverseTransitionDuration(), 150ms);
    push(std::move(route));
    AppPageRoute *top = stack->topRoute();
    ASSERT_TRUE(top->isTransitioning());
    // 40 of 190 ms is mid-transition, where a moving page would still be partly faded.
    top->transition()->animation()->setCurrentTime(40);
    AppMotionEffect *effect = effectOf(top->page());
    ASSERT_NE(effect, nullptr);
    EXPECT_DOUBLE_EQ(effect->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(effect->scale(), 1.0);
    EXPECT_FALSE(root->isHidden()); // still covered, not yet put away
    stack->finishTransitions();
    EXPECT_TRUE(root->isHidden());
    stack->pop();
}

// The curve is held by pointer, so what it points to must live as long as the test run.
struct KindCase {
    AppPageTransitionKind kind;
    double beginScale;
    const QEasingCurve *curve;
};

class PageRouteKindTest : public PageRouteTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PageRouteKindTest, Push_FadesAndGrowsOnItsCurve_CoveredPageStill)
{
    const KindCase c = GetParam();
    push(std::make_unique<AppPageRoute>([] { return new QWidget; }, AppPageRouteOptions{.transitionKind = c.kind}));
    AppPageRoute *top = stack->topRoute();
    ASSERT_TRUE(top->isTransitioning());
    AppMotionEffect *effect = effectOf(top->page());
    ASSERT_NE(effect, nullptr);
    EXPECT_DOUBLE_EQ(effect->opacity(), 0.0);
    EXPECT_DOUBLE_EQ(effect->scale(), c.beginScale);
    EXPECT_EQ(effect->scaleOrigin(), QPointF(0.5, 0.5));

    // 95 ms is half of 190, so the curve is read at 0.5. The scale covers the rest of the way to 1
    // by that value: from 0.996 with an eased value of 0.8 it is 0.996 + 0.004 * 0.8 = 0.9992.
    top->transition()->animation()->setCurrentTime(95);
    const double eased = c.curve->valueForProgress(0.5);
    EXPECT_NEAR(effect->opacity(), eased, 1e-6);
    EXPECT_NEAR(effect->scale(), c.beginScale + (1 - c.beginScale) * eased, 1e-9);
    EXPECT_EQ(root->graphicsEffect(), nullptr);

    // Come in, the page paints without an effect.
    stack->finishTransitions();
    EXPECT_EQ(effectOf(top->page()), nullptr);

    // Back: 150 ms on the emphasized accelerate easing, from 1 down to 0.
    stack->pop();
    ASSERT_TRUE(top->isTransitioning());
    // The entrance effect was taken off the page, so the old pointer is stale and the exit's
    // effect is looked up anew.
    effect = effectOf(top->page());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(top->transition()->animation()->duration(), 150);
    // Half of 150 ms. Running backwards, the opacity is the curve's value at 0.5, not 1 minus it.
    top->transition()->animation()->setCurrentTime(75);
    EXPECT_NEAR(effect->opacity(), AppMotionCurves::emphasizedAccelerate().valueForProgress(0.5), 1e-6);
    stack->finishTransitions();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PageRouteKindTest,
    ::testing::Values(KindCase{AppPageTransitionKind::neutral, 0.998, &AppMotionCurves::standard()},
                      KindCase{AppPageTransitionKind::contextual, 0.996, &AppMotionCurves::emphasizedDecelerate()}));

TEST_F(PageRouteTest, Stack_CanPopCurrentAndOverlay)
{
    std::vector<bool> reports;
    // Connected before the first pop, so the exact list at the end also shows that neither the pop
    // on a lone root nor the overlay reported a change.
    QObject::connect(stack, &AppNavigatorHandle::canPopChanged, [&](bool can) { reports.push_back(can); });
    EXPECT_FALSE(stack->canPop());
    stack->pop(); // nothing to go back to
    EXPECT_EQ(stack->depth(), 1);

    auto *inner = new QWidget;
    push(std::make_unique<AppPageRoute>([inner](QWidget *context) {
        EXPECT_NE(context, nullptr);
        auto *page = new QWidget;
        inner->setParent(page);
        return page;
    }));
    EXPECT_TRUE(stack->canPop());
    EXPECT_TRUE(stack->isCurrent(inner));
    EXPECT_FALSE(stack->isCurrent(root));
    EXPECT_EQ(AppNavigatorHandle::of(inner), stack);
    EXPECT_EQ(OverlayHost::of(inner), stack->overlayHost());

    // While an overlay surface is open, nothing in the page below counts as current.
    stack->overlayHost()->push(new QWidget, {});
    EXPECT_FALSE(stack->isCurrent(inner));
    stack->overlayHost()->dismissAll();
    EXPECT_TRUE(stack->isCurrent(inner));

    stack->pop();
    EXPECT_TRUE(stack->isCurrent(root));
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

TEST_F(PageRouteTest, Route_DroppedUnpopped_CompletesEmptyLater)
{
    auto result = push(std::make_unique<AppPageRoute>([] { return new QWidget; }));
    // Replacing the root drops the pushed route without a pop. Its task still completes, with an
    // empty std::any, so an awaiting caller is not left suspended.
    stack->setRoot(new QWidget);
    QApplication::processEvents();
    ASSERT_TRUE(result->has_value());
    EXPECT_FALSE((*result)->has_value());
}

TEST_F(PageRouteTest, Route_Settings_KeptAsGiven)
{
    AppPageRoute plain([] { return new QWidget; });
    EXPECT_FALSE(plain.hasSettings());
    EXPECT_TRUE(plain.settings().name.isEmpty());
    // A route whose options name no kind is contextual.
    EXPECT_EQ(plain.transitionKind(), AppPageTransitionKind::contextual);
    AppPageRoute named(
        [] { return new QWidget; },
        {.settings = AppRouteSettings{QStringLiteral("/tasks/new"), std::any(3)}, .fullscreenDialog = true});
    EXPECT_TRUE(named.hasSettings());
    EXPECT_EQ(named.settings().name, QStringLiteral("/tasks/new"));
    EXPECT_EQ(std::any_cast<int>(named.settings().arguments), 3);
    EXPECT_TRUE(named.fullscreenDialog());
}

} // namespace
} // namespace vevuvi
