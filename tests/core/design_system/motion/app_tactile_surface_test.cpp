/*
 * Checks how a pressable surface answers pointer, keyboard and focus events with its scale, its
 * haptic, its focus ring and its accessible role. The tests build a surface from options, send it
 * events directly, and read its state at once. Under reduced motion the scale and the ring have
 * their end values straight after the event; otherwise the scale controller is moved to a chosen
 * time by hand. Haptics go through one static player, which the fixture replaces with a recorder
 * for the length of each test.
 */
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_tactile_surface.h"

#include "motion_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using testing::MotionTest;

class AppTactileSurfaceTest : public MotionTest {
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        // The player is static and holds this fixture's pointer, so TearDown must clear it before
        // the fixture is destroyed.
        AppHaptics::setPlayer([this](AppHapticKind kind) { haptics.append(kind); });
    }
    void TearDown() override
    {
        AppHaptics::setPlayer({});
        MotionTest::TearDown();
    }

    // The label is wrapped and the surface is shown by place(). The fixed 200 by 60 size puts the
    // default event point (10, 10) inside and (500, 500) outside.
    AppTactileSurface *surface(AppTactileSurface::Options options)
    {
        auto *s = new AppTactileSurface(new QLabel(u"کار جدید"_s), std::move(options));
        s->setFixedSize(200, 60);
        return place(s);
    }

    // sendEvent delivers before it returns, so callers can check the surface on the next line. A
    // release carries no held buttons, as Qt reports the state after the button went up.
    static void send(QWidget *w, QEvent::Type type, QPointF at = {10, 10})
    {
        if (type == QEvent::Enter) {
            QEnterEvent event(at, w->mapToGlobal(at), w->mapToGlobal(at));
            QApplication::sendEvent(w, &event);
        } else if (type == QEvent::Leave) {
            QEvent event(QEvent::Leave);
            QApplication::sendEvent(w, &event);
        } else {
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(w, &event);
        }
    }

    QList<AppHapticKind> haptics;
    int taps = 0;
};

TEST_F(AppTactileSurfaceTest, ScaleTargets_PressWinsOverHoverFocusChangesNothing)
{
    EXPECT_DOUBLE_EQ(AppTactileSurface::scaleTargetFor(true, true), 0.975);
    // The first argument is the press: with it set, hover makes no difference, and 1.006 needs
    // hover alone.
    EXPECT_DOUBLE_EQ(AppTactileSurface::scaleTargetFor(true, false), 0.975);
    EXPECT_DOUBLE_EQ(AppTactileSurface::scaleTargetFor(false, true), 1.006);
    EXPECT_DOUBLE_EQ(AppTactileSurface::scaleTargetFor(false, false), 1.0);
}

TEST_F(AppTactileSurfaceTest, ReducedMotion_PressAndHoverSettleInTheSameFrame)
{
    AppMotionPolicy::setPlatformReduceMotion(true);
    AppTactileSurface *s = surface({.onTap = [this] { ++taps; }});
    send(s, QEvent::Enter);
    EXPECT_DOUBLE_EQ(s->scale(), 1.006);
    send(s, QEvent::MouseButtonPress);
    EXPECT_DOUBLE_EQ(s->scale(), 0.975);
    send(s, QEvent::MouseButtonRelease);
    EXPECT_DOUBLE_EQ(s->scale(), 1.006) << "released while still hovered";
    send(s, QEvent::Leave);
    EXPECT_DOUBLE_EQ(s->scale(), 1.0);
    EXPECT_EQ(taps, 1);
}

TEST_F(AppTactileSurfaceTest, Spring_MovesFromTheCurrentScaleAndSettles)
{
    AppTactileSurface *s = surface({.onTap = [] {}});
    send(s, QEvent::MouseButtonPress);
    AppMotionController *scale = s->scaleController();
    // at() does nothing on a controller that is not animating, so the test stops here rather than
    // check a frame that was never set.
    ASSERT_TRUE(scale->isAnimating());
    at(scale, 40);
    const double mid = s->scale();
    EXPECT_LT(mid, 1.0);
    EXPECT_GT(mid, 0.975);
    send(s, QEvent::MouseButtonRelease);
    EXPECT_DOUBLE_EQ(s->scale(), mid) << "a new target starts where the scale is";
    // Time counts from the release, which started a new animation from mid. The target is 1.0 and
    // not 1.006 because no Enter was sent.
    at(scale, int(AppMotionCurves::springSettle.count()));
    EXPECT_DOUBLE_EQ(s->scale(), 1.0);
}

TEST_F(AppTactileSurfaceTest, WithoutTapAction_InertNoHapticNoHandCursor)
{
    // A haptic is set on purpose: without a tap action neither the mouse nor activate() may play
    // it.
    AppTactileSurface *s = surface({.haptic = AppHapticFeedback::selection});
    send(s, QEvent::Enter);
    send(s, QEvent::MouseButtonPress);
    EXPECT_FALSE(s->isPressed());
    EXPECT_FALSE(s->isHovered());
    send(s, QEvent::MouseButtonRelease);
    s->activate();
    EXPECT_TRUE(haptics.isEmpty());
    EXPECT_NE(s->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(s->focusPolicy(), Qt::NoFocus);
}

TEST_F(AppTactileSurfaceTest, Tap_AsksForItsHapticThenRuns)
{
    QList<QString> order;
    // Replaces the fixture's recorder, so that haptic and tap land in one list and their order can
    // be compared.
    AppHaptics::setPlayer([&](AppHapticKind) { order.append(u"haptic"_s); });
    AppTactileSurface *nav =
        surface({.onTap = [&] { order.append(u"tap"_s); }, .haptic = AppHapticFeedback::selection});
    EXPECT_EQ(nav->cursor().shape(), Qt::PointingHandCursor);
    send(nav, QEvent::MouseButtonPress);
    send(nav, QEvent::MouseButtonRelease);
    EXPECT_EQ(order, (QList<QString>{u"haptic"_s, u"tap"_s}));

    order.clear();
    AppTactileSurface *card = surface({.onTap = [&] { order.append(u"tap"_s); }, .haptic = AppHapticFeedback::none});
    send(card, QEvent::MouseButtonPress);
    send(card, QEvent::MouseButtonRelease);
    EXPECT_EQ(order, (QList<QString>{u"tap"_s}));
}

TEST_F(AppTactileSurfaceTest, ReleaseOutside_CancelsTheTap)
{
    AppTactileSurface *s = surface({.onTap = [this] { ++taps; }});
    send(s, QEvent::MouseButtonPress);
    // The move alone ends the press; the release that follows then finds nothing to tap.
    send(s, QEvent::MouseMove, {500, 500});
    EXPECT_FALSE(s->isPressed());
    send(s, QEvent::MouseButtonRelease, {500, 500});
    EXPECT_EQ(taps, 0);
}

TEST_F(AppTactileSurfaceTest, FocusRing_OnlyForKeyboardFocusAndWhenEnabled)
{
    AppMotionPolicy::setPlatformReduceMotion(true);
    AppTactileSurface *ringed = surface({.onTap = [this] { ++taps; }});
    AppTactileSurface *bare = surface({.onTap = [] {}, .focusRing = false});
    host->activateWindow();

    ringed->setFocus(Qt::MouseFocusReason);
    // Focus events are sent by hand because real focus depends on the window being active. The
    // reason they carry decides whether the ring shows.
    QFocusEvent mouseFocus(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(ringed, &mouseFocus);
    EXPECT_DOUBLE_EQ(ringed->ringStrength(), 0.0);

    QFocusEvent tabFocus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(ringed, &tabFocus);
    EXPECT_DOUBLE_EQ(ringed->ringStrength(), 1.0) << "no transition under reduced motion";
    // The key press alone runs the tap; no key release is sent.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(ringed, &space);
    EXPECT_EQ(taps, 1);

    // Turning the ring off hides the drawing only: the surface still knows that it has keyboard
    // focus.
    QApplication::sendEvent(bare, &tabFocus);
    EXPECT_TRUE(bare->isKeyboardFocused());
    EXPECT_DOUBLE_EQ(bare->ringStrength(), 0.0);
}

TEST_F(AppTactileSurfaceTest, Accessibility_ButtonWithLabelAndSelection)
{
    AppTactileSurface *s = surface({.onTap = [] {}, .semanticLabel = u"امروز"_s, .selected = true});
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(s);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name), u"امروز"_s);
    EXPECT_TRUE(a->state().selected);
    // The interface is not queried again, so its role has to follow the tap action as it is now,
    // not as it was when the interface was made.
    s->setOnTap({});
    EXPECT_NE(a->role(), QAccessible::Button);
}

TEST(AppHaptics, PlayWithoutPlayer_DoesNothing)
{
    AppHaptics::setPlayer({});
    AppHaptics::play(AppHapticKind::success);
    AppHaptics::play(AppHapticFeedback::none);
    QList<AppHapticKind> kinds;
    AppHaptics::setPlayer([&](AppHapticKind k) { kinds.append(k); });
    AppHaptics::play(AppHapticFeedback::none);
    AppHaptics::play(AppHapticFeedback::selection);
    AppHaptics::play(AppHapticKind::warning);
    // The player refers to the local list and there is no fixture here to clear it, so it is
    // dropped before the list goes.
    AppHaptics::setPlayer({});
    EXPECT_EQ(kinds, (QList<AppHapticKind>{AppHapticKind::selection, AppHapticKind::warning}));
}

} // namespace
} // namespace vevuvi
