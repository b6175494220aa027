/*
 * Exercises the small animated building blocks: a gliding number, a selection, a presence, a
 * resizing box, a cross-fading state switcher, a button's icon turn, a blend between looks and a
 * delayed busy indicator. Most tests share one pattern: place a widget, change its target, move
 * its controller to a chosen time with at() and compare the shown value with the curve at that
 * fraction. They then switch on reduced motion and expect the final value at once, with no
 * controller running. The busy indicator runs on a fake timer source instead, and the last test
 * checks the animation clock that the test program itself provides.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_async_state_switcher.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/motion/app_look_transition.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/motion/app_motion_size.h"
#include "core/design_system/motion/app_progress_ring.h"

#include "motion_fixture.h"
#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using testing::MotionTest;

class AppMotionPrimitivesTest : public MotionTest {
protected:
    // Returns a widget without a parent, to be handed to the widget under test. The fixed height
    // makes the expected sizes plain arithmetic.
    QWidget *box(int height)
    {
        auto *w = new QWidget;
        w->setFixedHeight(height);
        return w;
    }
};

TEST_F(AppMotionPrimitivesTest, AnimatedDouble_FirstValueAtOnceThenGlides)
{
    auto *label = place(new QLabel(u"۰"_s));
    AppAnimatedDouble number(10.0, 260ms, AppMotionCurves::standard(), label);
    EXPECT_DOUBLE_EQ(number.value(), 10.0);
    EXPECT_FALSE(number.controller()->isAnimating());

    QList<double> seen;
    // Connected after construction, so only changes caused by setTarget are recorded.
    QObject::connect(&number, &AppAnimatedDouble::valueChanged, label, [&](double v) { seen.append(v); });
    number.setTarget(20.0);
    // Setting a target starts the glide but must not move the value yet; it changes once the
    // controller's time advances.
    EXPECT_DOUBLE_EQ(number.value(), 10.0);
    at(number.controller(), 130);
    // Halfway through 260 ms the value has covered the curve's share of the way from 10 to 20.
    EXPECT_NEAR(number.value(), 10.0 + 10.0 * AppMotionCurves::standard().valueForProgress(0.5), 1e-6);
    at(number.controller(), 260);
    EXPECT_DOUBLE_EQ(number.value(), 20.0);
    EXPECT_FALSE(seen.isEmpty());
    // The final signal has to carry the exact target, since a listener that only follows
    // valueChanged would otherwise stay slightly off.
    EXPECT_DOUBLE_EQ(seen.last(), 20.0);
}

TEST_F(AppMotionPrimitivesTest, AnimatedDouble_RetargetedMidwayContinuesFromShownValue)
{
    auto *label = place(new QLabel(u"۰"_s));
    // Linear easing keeps the numbers readable: 65 of 260 ms is a quarter, so the value is 25 on
    // the way to 100.
    AppAnimatedDouble number(0.0, 260ms, AppMotionCurves::linear(), label);
    number.setTarget(100.0);
    at(number.controller(), 65);
    const double shown = number.value();
    ASSERT_NEAR(shown, 25.0, 1e-6);

    number.setTarget(0.0);
    EXPECT_NEAR(number.value(), shown, 1e-9) << "no jump when retargeted";
    // The new glide has its own full 260 ms, so 130 ms is half of it and 25 has come down to 12.5.
    // Starting again from 100 would give 50.
    at(number.controller(), 130);
    EXPECT_NEAR(number.value(), shown / 2.0, 1e-6) << "glides from 25, not from the old start";
    at(number.controller(), 260);
    EXPECT_DOUBLE_EQ(number.value(), 0.0);
}

TEST_F(AppMotionPrimitivesTest, AnimatedDouble_ReducedMotionOrHiddenShowsFinalValueAtOnce)
{
    auto *label = place(new QLabel(u"۰"_s));
    AppAnimatedDouble number(1.0, 260ms, AppMotionCurves::standard(), label);
    AppMotionSelection selection(false, label);

    AppMotionPolicy::setPlatformReduceMotion(true);
    number.setTarget(5.0);
    selection.setSelected(true);
    EXPECT_DOUBLE_EQ(number.value(), 5.0);
    EXPECT_DOUBLE_EQ(selection.progress(), 1.0);
    EXPECT_FALSE(number.controller()->isAnimating());

    // Motion has to be allowed again, or the next target would be reached at once and hiding the
    // label would have no glide to end.
    AppMotionPolicy::setPlatformReduceMotion(false);
    number.setTarget(9.0);
    at(number.controller(), 100);
    ASSERT_TRUE(number.controller()->isAnimating());
    label->hide();
    EXPECT_DOUBLE_EQ(number.value(), 9.0) << "a glide jumps to its end when its view is hidden";
}

TEST_F(AppMotionPrimitivesTest, Selection_Takes190msWithStandardEasing)
{
    auto *label = place(new QLabel(u"x"_s));
    AppMotionSelection selection(false, label);
    selection.setSelected(true);
    EXPECT_EQ(selection.controller()->animation()->duration(), 190);
    // 95 of 190 ms is half the time. The progress is the eased value, not the raw 0.5 of the
    // controller.
    at(selection.controller(), 95);
    EXPECT_NEAR(selection.progress(), AppMotionCurves::standard().valueForProgress(0.5), 1e-6);
}

TEST_F(AppMotionPrimitivesTest, Presence_HiddenTakesNoSpaceNorInput)
{
    auto *presence = place(new AppMotionPresence(false, box(40)));
    EXPECT_TRUE(presence->isHidden());
    // An absent child must report no height although it is fixed at 40, so that a layout leaves no
    // gap for it.
    EXPECT_EQ(presence->sizeHint().height(), 0);

    presence->setPresent(true);
    EXPECT_FALSE(presence->isHidden());
    EXPECT_TRUE(presence->controller()->isAnimating());
    at(presence->controller(), 130);
    const double v = AppMotionCurves::standard().valueForProgress(0.5);
    EXPECT_NEAR(presence->presence(), v, 1e-6);
    // The height follows the eased presence, rounded to whole pixels, so the widgets around it
    // move along with the fade.
    EXPECT_EQ(presence->sizeHint().height(), qRound(40 * v));
    at(presence->controller(), 260);
    EXPECT_EQ(presence->sizeHint().height(), 40);

    presence->setPresent(false);
    // Leaving takes the same 260 ms, and at its end the widget is really hidden, not just zero
    // pixels high.
    at(presence->controller(), 260);
    EXPECT_DOUBLE_EQ(presence->presence(), 0.0);
    EXPECT_TRUE(presence->isHidden()) << "out of input and the accessibility tree";
}

TEST_F(AppMotionPrimitivesTest, Presence_ReducedMotionSwitchesInTheSameFrame)
{
    AppMotionPolicy::setPlatformReduceMotion(true);
    auto *presence = place(new AppMotionPresence(true, box(30)));
    presence->setPresent(false);
    // No time is advanced in this test, so the values must be final as soon as setPresent returns.
    EXPECT_DOUBLE_EQ(presence->presence(), 0.0);
    EXPECT_TRUE(presence->isHidden());
    presence->setPresent(true);
    EXPECT_DOUBLE_EQ(presence->presence(), 1.0);
    EXPECT_EQ(presence->sizeHint().height(), 30);
}

TEST_F(AppMotionPrimitivesTest, Size_GrowsToTheNewChildOrJumpsUnderReducedMotion)
{
    auto *size = place(new AppMotionSize(box(20)));
    EXPECT_EQ(size->shownSize().height(), 20);

    // The new key differs from that of the first child, so two things start together: the box
    // grows from 20 to 60 and the children cross-fade. Each has its own driver and its own length.
    size->setChild(box(60), u"tall"_s);
    EXPECT_EQ(size->targetSize().height(), 60);
    ASSERT_TRUE(size->sizeDriver()->isAnimating());
    EXPECT_EQ(size->stack()->leavingCount(), 1) << "another key cross-fades";
    EXPECT_EQ(size->stack()->enteringDriver()->animation()->duration(), 150);
    at(size->sizeDriver(), 130);
    const double t = AppMotionCurves::standard().valueForProgress(0.5);
    // The tolerance of one pixel is there because the shown height is a whole number while 20 + 40
    // * t is not.
    EXPECT_NEAR(size->shownSize().height(), 20 + 40 * t, 1.0);

    AppMotionPolicy::setPlatformReduceMotion(true);
    // This change comes while the box is still growing and the first child is still fading. Under
    // reduced motion both have to end at once, so nothing may be left leaving and the height is 10
    // straight away.
    size->setChild(box(10), u"short"_s);
    EXPECT_EQ(size->shownSize().height(), 10);
    EXPECT_EQ(size->stack()->leavingCount(), 0);
    EXPECT_FALSE(size->sizeDriver()->isAnimating());
}

TEST_F(AppMotionPrimitivesTest, StateSwitcher_FadesOnlyWhenTheKeyChanges)
{
    auto *first = new QLabel(u"در حال بارگذاری"_s);
    auto *switcher = place(new AppAsyncStateSwitcher(u"loading"_s, first));
    EXPECT_EQ(switcher->child(), first);

    auto *again = new QLabel(u"باز هم"_s);
    // The same key with another widget swaps the child without a fade, so a state can be rebuilt
    // often without flickering.
    switcher->setState(u"loading"_s, again);
    EXPECT_EQ(switcher->child(), again);
    EXPECT_EQ(switcher->stack()->leavingCount(), 0) << "same key: in place";

    auto *content = new QLabel(u"محتوا"_s);
    switcher->setState(u"content"_s, content);
    EXPECT_EQ(switcher->child(), content);
    ASSERT_EQ(switcher->stack()->leavingCount(), 1);
    AppMotionController *in = switcher->stack()->enteringDriver();
    AppMotionController *out = switcher->stack()->leavingDrivers().first();
    EXPECT_EQ(in->animation()->duration(), 260);
    at(in, 130);
    at(out, 130);
    EXPECT_NEAR(in->value(), 0.5, 1e-6);
    // At half time the raw value is 0.5 whether a driver runs up or down, so this line checks the
    // timing and not the direction.
    EXPECT_NEAR(out->value(), 0.5, 1e-6);
    // Only the leaving driver is brought to its end, and that alone must be enough to drop the old
    // child.
    at(out, 260);
    EXPECT_EQ(switcher->stack()->leavingCount(), 0);

    AppMotionPolicy::setPlatformReduceMotion(true);
    switcher->setState(u"empty"_s, new QLabel(u"خالی"_s));
    EXPECT_EQ(switcher->stack()->leavingCount(), 0);
}

TEST_F(AppMotionPrimitivesTest, SizeAndStateSwitcher_TakeTheLengthAndEasingTheyAreGiven)
{
    auto *size = place(new AppMotionSize(box(20)));
    size->setSizeMotion(330ms, AppMotionCurves::emphasizedDecelerate());
    // Choosing a new length and easing must not itself start a resize.
    EXPECT_EQ(size->shownSize().height(), 20);
    size->setChild(box(60), u"tall"_s);
    ASSERT_TRUE(size->sizeDriver()->isAnimating());
    EXPECT_EQ(size->sizeDriver()->animation()->duration(), 330);
    // 165 of 330 ms is half of the length given above. With a length of 260 ms the box would be
    // further along.
    at(size->sizeDriver(), 165);
    const double t = AppMotionCurves::emphasizedDecelerate().valueForProgress(0.5);
    EXPECT_NEAR(size->shownSize().height(), 20 + 40 * t, 1.0);
    at(size->sizeDriver(), 330);
    EXPECT_EQ(size->shownSize().height(), 60);

    auto *switcher = place(new AppAsyncStateSwitcher(u"a"_s, new QLabel(u"الف"_s)));
    // Set before the state changes, because the fade that setState starts is the one that has to
    // use it.
    switcher->setFade(190ms, AppMotionCurves::linear(), AppMotionCurves::linear());
    switcher->setState(u"b"_s, new QLabel(u"ب"_s));
    ASSERT_NE(switcher->stack()->enteringDriver(), nullptr);
    EXPECT_EQ(switcher->stack()->enteringDriver()->animation()->duration(), 190);
}

TEST_F(AppMotionPrimitivesTest, ButtonIconTurn_GlidesHalfATurnOrJumpsUnderReducedMotion)
{
    auto *button = place(new AppTextButton(u"نمایش کمتر"_s, [] {}));
    button->setIconName(u"expand_more_rounded"_s);
    EXPECT_EQ(button->shownIconTurn(), 0.0);
    button->setIconTurn(0.5);
    ASSERT_NE(button->iconTurnAnimation(), nullptr);
    // This controller is used again after the second setIconTurn below, so the button has to keep
    // one turn animation and not make a new one for each turn.
    AppMotionController *turn = button->iconTurnAnimation()->controller();
    ASSERT_TRUE(turn->isAnimating());
    EXPECT_EQ(turn->animation()->duration(), 190);
    at(turn, 95);
    // Only the bounds are checked here, so the test does not depend on which easing the button
    // uses.
    EXPECT_GT(button->shownIconTurn(), 0.0);
    EXPECT_LT(button->shownIconTurn(), 0.5);
    at(turn, 190);
    EXPECT_DOUBLE_EQ(button->shownIconTurn(), 0.5);

    AppMotionPolicy::setPlatformReduceMotion(true);
    button->setIconTurn(0.0);
    EXPECT_FALSE(turn->isAnimating());
    EXPECT_DOUBLE_EQ(button->shownIconTurn(), 0.0);
}

TEST_F(AppMotionPrimitivesTest, LookTransition_BlendsEachItemFromItsShownLook)
{
    auto *grid = place(new QWidget);
    AppLookTransition looks(190ms, AppMotionCurves::linear(), grid);
    const QColor primary(40, 80, 200);
    QColor faint = primary;
    // Only the opacity differs from the primary colour, which lets the test tell a blend of
    // opacity from a blend of hue.
    faint.setAlphaF(0.2);
    looks.setLooks({{.fill = faint, .border = Qt::gray, .borderWidth = 1}});
    EXPECT_FALSE(looks.driver()->isAnimating()) << "the first looks are shown at once";
    EXPECT_EQ(looks.shown(0).fill, faint);

    // The second item is new: it starts at its own look.
    looks.setLooks({{.fill = primary, .border = primary, .borderWidth = 2}, {.fill = primary, .borderWidth = 1}});
    ASSERT_TRUE(looks.driver()->isAnimating());
    at(looks.driver(), 95);
    // Halfway with linear easing, the opacity is midway between 0.2 and 1.0, which is 0.6, and the
    // border below is midway between 1 and 2.
    EXPECT_NEAR(looks.shown(0).fill.alphaF(), 0.6, 0.01);
    EXPECT_NEAR(looks.shown(0).borderWidth, 1.5, 1e-6);
    EXPECT_EQ(looks.shown(0).fill.blue(), 200) << "the hue stays while the opacity grows";
    // The item at index 1 had no earlier look to blend from, so it shows its own while item 0 is
    // still on its way.
    EXPECT_EQ(looks.shown(1).fill, primary);
    at(looks.driver(), 190);
    EXPECT_EQ(looks.shown(0).fill, primary);
    EXPECT_EQ(looks.shown(0).borderWidth, 2);

    // Reduced motion mid-way ends the glide; later changes are instant.
    looks.setLooks({{.fill = faint, .borderWidth = 1}, {.fill = faint, .borderWidth = 1}});
    ASSERT_TRUE(looks.driver()->isAnimating());
    AppMotionPolicy::setPlatformReduceMotion(true);
    // The switch alone ends the running glide, without another call to setLooks.
    EXPECT_FALSE(looks.driver()->isAnimating());
    EXPECT_EQ(looks.shown(0).fill, faint);
    // The list also shrinks from two looks to one here, so only index 0 may be read afterwards.
    looks.setLooks({{.fill = primary, .borderWidth = 2}});
    EXPECT_FALSE(looks.driver()->isAnimating());
    EXPECT_EQ(looks.shown(0).fill, primary);
}

class AppDeferredBusyIndicatorTest : public MotionTest {
protected:
    // Shared by the test and the indicator. Time passes for the indicator only when the test calls
    // advance(), so the delay can be checked to the millisecond.
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
};

TEST_F(AppDeferredBusyIndicatorTest, HiddenAt100msShownFrom180ms)
{
    auto *indicator = place(new AppDeferredBusyIndicator({.size = 24, .strokeWidth = 2.5}, timers));
    EXPECT_EQ(indicator->size(), QSize(24, 24)) << "the square is reserved at once";
    timers->advance(100ms);
    EXPECT_FALSE(indicator->isIndicatorShown());
    // Repeats the busy state in the middle of the delay. 100 + 79 = 179 ms still shows nothing,
    // and one more millisecond reaches 180. A restarted delay would not be over until 280.
    indicator->setBusy(true);
    timers->advance(79ms);
    EXPECT_FALSE(indicator->isIndicatorShown()) << "a rebuild neither restarts nor cancels the delay";
    timers->advance(1ms);
    // Stops the test if the ring is not shown, because the next lines read through ring().
    ASSERT_TRUE(indicator->isIndicatorShown());
    EXPECT_EQ(indicator->ring()->diameter(), 24);
    EXPECT_DOUBLE_EQ(indicator->ring()->strokeWidth(), 2.5);
}

TEST_F(AppDeferredBusyIndicatorTest, RemovedBeforeTheDelay_NeverShows)
{
    auto *indicator = place(new AppDeferredBusyIndicator(AppDeferredBusyIndicator::Options{}, timers));
    timers->advance(100ms);
    delete indicator;
    EXPECT_EQ(timers->activeTimerCount(), 0);
    // Moves well past the 180 ms mark, so a timer that outlived the indicator would fire here,
    // into a deleted widget.
    timers->advance(200ms);
}

TEST_F(AppDeferredBusyIndicatorTest, DelayCountsFromFirstShownAndIgnoresReducedMotion)
{
    AppMotionPolicy::setPlatformReduceMotion(true);
    auto *indicator = new AppDeferredBusyIndicator(AppDeferredBusyIndicator::Options{}, timers);
    // Far longer than the delay, yet it must not count, because the indicator has not been shown.
    // Only place() starts the clock.
    timers->advance(500ms);
    EXPECT_EQ(timers->activeTimerCount(), 0) << "not shown yet";
    place(indicator);
    timers->advance(180ms);
    EXPECT_TRUE(indicator->isIndicatorShown());
    EXPECT_FALSE(indicator->ring()->isSpinning()) << "the ring stands still under reduced motion";
    // There is a delay for showing but none for hiding: the indicator is gone as soon as the work
    // is over.
    indicator->setBusy(false);
    EXPECT_FALSE(indicator->isIndicatorShown());
}

// The test program's animation time: a run stands still while the loop turns in real time,
// moves by exactly the time the test gives it, and a run started by the end of another
// moves on in the frames that follow.
TEST(AnimationTime, RunsMoveOnlyWhenTheTestMovesThem)
{
    AppMotionController first(0.0, 200ms);
    AppMotionController second(0.0, 100ms);
    QObject::connect(&first, &AppMotionController::finished, &second, [&second] { second.forward(); });
    first.forward();
    // Forty turns of the event loop take real time, so a run driven by the real clock would have
    // moved by now.
    testing::pumpTurns(40);
    ASSERT_TRUE(first.isAnimating());
    EXPECT_DOUBLE_EQ(first.value(), 0.0);

    testing::advanceAnimations(100ms);
    EXPECT_NEAR(first.value(), 0.5, 1e-9);
    // Brings the first run to 199 of its 200 ms. It must not end early, and the second run must
    // not have started.
    testing::advanceAnimations(99ms);
    EXPECT_TRUE(first.isAnimating());
    EXPECT_FALSE(second.isAnimating());
    // This millisecond ends the first run, whose finished signal starts the second. The second has
    // to stand at 0, so none of the time that ended the first may be counted for it.
    testing::advanceAnimations(1ms);
    EXPECT_FALSE(first.isAnimating());
    EXPECT_DOUBLE_EQ(first.value(), 1.0);
    ASSERT_TRUE(second.isAnimating());
    EXPECT_DOUBLE_EQ(second.value(), 0.0);
    // The limit of 200 ms is twice the length of the second run, so the call returns false instead
    // of looping forever if the run never ends.
    EXPECT_TRUE(testing::advanceAnimationsUntil([&second] { return !second.isAnimating(); }, 200ms));
    EXPECT_DOUBLE_EQ(second.value(), 1.0);
}

} // namespace
} // namespace vevuvi
