/*
 * Checks an entrance animation that plays once per key and session, and the registry that
 * remembers which keys were used. A reveal claims its key when it first becomes visible in an
 * active application: the first claim animates, a later one shows the content in place. The
 * session scope owns the choice of registry, so changing the user or session makes keys fresh
 * again. Tests step the animation through its driver instead of waiting for real time.
 */
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_session_scope.h"
#include "core/design_system/motion/app_motion_visit_registry.h"
#include "core/errors/core_error.h"

#include "motion_fixture.h"

#include <QLabel>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using testing::MotionTest;

// Surrounding white space is dropped before comparing, but case counts, so three claims leave two
// keys.
TEST(AppMotionVisitRegistry, Claim_TrimsAndCountsOnce)
{
    AppMotionVisitRegistry registry;
    EXPECT_TRUE(registry.claim(u"main:today"_s));
    EXPECT_FALSE(registry.claim(u"  main:today \t"_s));
    EXPECT_TRUE(registry.claim(u"main:Today"_s)) << "keys compare exactly";
    EXPECT_EQ(registry.claimedCount(), 2);
}

TEST(AppMotionVisitRegistry, BlankKey_RaisesArgumentError)
{
    AppMotionVisitRegistry registry;
    for (const QString &key : {QString(), u"   "_s, u"\t\n"_s}) {
        try {
            registry.claim(key);
            ADD_FAILURE() << "no error for a blank key";
        } catch (const ArgumentError &error) {
            EXPECT_EQ(error.name(), u"contextKey"_s);
            EXPECT_EQ(error.message(), u"Must not be empty."_s);
        }
    }
    // A rejected key leaves no trace in the registry.
    EXPECT_EQ(registry.claimedCount(), 0);
}

class AppFirstVisibleRevealTest : public MotionTest {
protected:
    // The base set-up runs first, as place() belongs to it. The content needs its own show(),
    // because Qt does not show a child added to a parent that is already visible.
    void SetUp() override
    {
        MotionTest::SetUp();
        scope = new AppMotionSessionScope(u"user-1"_s, u"session-1"_s);
        place(scope);
        content = new QWidget;
        contentLayout = new QVBoxLayout(content);
        scope->setChild(content);
        content->show();
    }

    AppFirstVisibleReveal *reveal(const QString &key, AppFirstVisibleReveal::Options options = {})
    {
        auto *r = new AppFirstVisibleReveal(key, new QLabel(u"سلام"_s), options);
        contentLayout->addWidget(r);
        // Makes the reveal visible at once, without waiting for events, so a caller can check the
        // claim as soon as this returns.
        r->show();
        return r;
    }

    AppMotionSessionScope *scope = nullptr;
    QWidget *content = nullptr;
    QVBoxLayout *contentLayout = nullptr;
};

TEST_F(AppFirstVisibleRevealTest, SameKey_RevealsOncePerSession)
{
    AppFirstVisibleReveal *first = reveal(u"main:today"_s);
    EXPECT_TRUE(first->isResolved());
    EXPECT_TRUE(first->isAnimating());
    EXPECT_DOUBLE_EQ(first->progress(), 0.0);
    EXPECT_DOUBLE_EQ(first->shownOpacity(), 0.94);
    EXPECT_EQ(first->shownOffset(), QPointF(0, 8));

    AppFirstVisibleReveal *again = reveal(u" main:today "_s);
    EXPECT_TRUE(again->isResolved());
    EXPECT_FALSE(again->isAnimating());
    EXPECT_DOUBLE_EQ(again->progress(), 1.0);

    // Runs the first reveal to its end, so that an animation seen after the session change must be
    // a new one.
    at(first->driver(), 260);
    // Another user: a fresh registry; the key reveals again, once.
    scope->setSession(u"user-2"_s, u"session-9"_s);
    EXPECT_TRUE(first->isAnimating());
    // Both reveals are visible and share the key, but the new registry grants it once: `first`
    // gets it, and `again` and the third one made below stay still.
    EXPECT_FALSE(again->isAnimating());
    EXPECT_FALSE(reveal(u"main:today"_s)->isAnimating());
}

TEST_F(AppFirstVisibleRevealTest, SamePair_KeepsRegistryNewSessionReplacesIt)
{
    AppMotionVisitRegistry *before = scope->registry();
    AppFirstVisibleReveal *notes = reveal(u"feature:notes"_s);
    at(notes->driver(), 260);
    // Setting the same pair again must change nothing. A new registry here would let the finished
    // reveal play a second time.
    scope->setSession(u"user-1"_s, u"session-1"_s);
    EXPECT_EQ(scope->registry(), before);
    EXPECT_TRUE(scope->registry()->isClaimed(u"feature:notes"_s));
    EXPECT_FALSE(notes->isAnimating());

    // A guest (no session id) is another pair than a signed-in session of the same id.
    scope->setSession(u"user-1"_s, std::nullopt);
    EXPECT_NE(scope->registry(), before);
    EXPECT_EQ(scope->registry()->claimedCount(), 1) << "only the visible reveal claimed again";
    EXPECT_TRUE(notes->isAnimating());
}

// Reduced motion skips the movement but not the claim. Otherwise the content would animate late,
// on some later visit, once the setting was turned off.
TEST_F(AppFirstVisibleRevealTest, ReducedMotion_ClaimsTheKeyWithoutMoving)
{
    AppMotionPolicy::setPlatformReduceMotion(true);
    AppFirstVisibleReveal *first = reveal(u"onboarding:welcome"_s);
    EXPECT_TRUE(first->isResolved());
    EXPECT_FALSE(first->isAnimating());
    EXPECT_DOUBLE_EQ(first->shownOpacity(), 1.0);
    EXPECT_TRUE(scope->registry()->isClaimed(u"onboarding:welcome"_s));

    AppMotionPolicy::setPlatformReduceMotion(false);
    EXPECT_FALSE(reveal(u"onboarding:welcome"_s)->isAnimating()) << "the key was spent";
}

TEST_F(AppFirstVisibleRevealTest, HiddenPage_ClaimsOnlyWhenShown)
{
    auto *stack = new QStackedWidget;
    contentLayout->addWidget(stack);
    stack->addWidget(new QLabel(u"اول"_s));
    auto *r = new AppFirstVisibleReveal(u"main:habits"_s, new QLabel(u"عادت"_s));
    // A stacked widget shows only its current page, which is the first one added, so this reveal
    // stays hidden and its key unclaimed until the page is switched.
    stack->addWidget(r);
    stack->show();
    EXPECT_FALSE(r->isResolved());
    EXPECT_FALSE(scope->registry()->isClaimed(u"main:habits"_s));

    stack->setCurrentWidget(r);
    EXPECT_TRUE(r->isResolved());
    EXPECT_TRUE(r->isAnimating());
}

TEST_F(AppFirstVisibleRevealTest, BackgroundWindow_WaitsThenJumpsWhenLeft)
{
    // While the application is inactive even a visible reveal waits without claiming. Becoming
    // active starts it, and losing activity midway sends it straight to its end state rather than
    // pausing it.
    AppMotionPolicy::reportLifecycleState(Qt::ApplicationInactive);
    AppFirstVisibleReveal *r = reveal(u"account:profile"_s);
    EXPECT_FALSE(r->isResolved());
    AppMotionPolicy::reportLifecycleState(Qt::ApplicationActive);
    EXPECT_TRUE(r->isAnimating());
    at(r->driver(), 50);
    AppMotionPolicy::reportLifecycleState(Qt::ApplicationInactive);
    EXPECT_DOUBLE_EQ(r->progress(), 1.0);
    EXPECT_FALSE(r->isAnimating());
}

TEST_F(AppFirstVisibleRevealTest, Frames_FollowEmphasizedDecelerateAfterTheDelay)
{
    AppFirstVisibleReveal *r = reveal(u"feature:books"_s, {.delay = 100ms, .duration = 200ms});
    ASSERT_TRUE(r->isAnimating());
    // The driver covers delay and movement together, 100 + 200 = 300.
    EXPECT_EQ(r->driver()->animation()->duration(), 300);
    at(r->driver(), 90);
    EXPECT_DOUBLE_EQ(r->progress(), 0.0) << "nothing moves during the delay";
    at(r->driver(), 200);
    // At 200 the delay has used up 100, so the movement is at (200 - 100) / 200 = 0.5 before the
    // curve is applied. Opacity climbs from 0.94 to 1 and the offset falls from 8 to 0 by the same
    // curved value.
    const double p = AppMotionCurves::emphasizedDecelerate().valueForProgress(0.5);
    EXPECT_NEAR(r->progress(), p, 1e-3);
    EXPECT_NEAR(r->shownOpacity(), 0.94 + 0.06 * p, 1e-3);
    EXPECT_NEAR(r->shownOffset().y(), 8.0 * (1.0 - p), 1e-3);
    at(r->driver(), 300);
    EXPECT_DOUBLE_EQ(r->progress(), 1.0);
    EXPECT_FALSE(r->isAnimating());
}

// With no time to run there is no animation, yet the key is claimed as usual.
TEST_F(AppFirstVisibleRevealTest, ZeroTotalTime_ShowsInPlace)
{
    AppFirstVisibleReveal *r = reveal(u"main:zero"_s, {.delay = 0ms, .duration = 0ms});
    EXPECT_TRUE(r->isResolved());
    EXPECT_FALSE(r->isAnimating());
    EXPECT_TRUE(scope->registry()->isClaimed(u"main:zero"_s));
}

TEST_F(AppFirstVisibleRevealTest, NewKey_StartsOver)
{
    AppFirstVisibleReveal *r = reveal(u"main:today"_s);
    at(r->driver(), 260);
    EXPECT_FALSE(r->isAnimating());
    // A finished reveal can be given another key and then claims and plays again. A blank one is
    // refused here just as in the registry.
    r->setContextKey(u"main:program"_s);
    EXPECT_TRUE(r->isAnimating());
    EXPECT_THROW(r->setContextKey(u"  "_s), ArgumentError);
}

class AppFirstVisibleRevealWithoutScopeTest : public MotionTest {};

TEST_F(AppFirstVisibleRevealWithoutScopeTest, EachInstance_AnimatesAtMostOnce)
{
    auto *a = place(new AppFirstVisibleReveal(u"main:today"_s, new QLabel(u"الف"_s)));
    auto *b = place(new AppFirstVisibleReveal(u"main:today"_s, new QLabel(u"ب"_s)));
    EXPECT_TRUE(a->isAnimating());
    EXPECT_TRUE(b->isAnimating()) << "no shared registry without a scope";
    at(a->driver(), 260);
    // Hiding and showing again must not replay it: without a scope the reveal itself remembers
    // that it has played.
    a->hide();
    a->show();
    EXPECT_FALSE(a->isAnimating());
    EXPECT_DOUBLE_EQ(a->progress(), 1.0);
}

TEST_F(AppFirstVisibleRevealWithoutScopeTest, BlankKey_FailsWhereTheRevealIsMade)
{
    // The key is checked on construction, before the widget is shown or any registry is asked.
    EXPECT_THROW(AppFirstVisibleReveal(u" "_s, nullptr), ArgumentError);
}

} // namespace
} // namespace vevuvi
