/*
 * Checks dragging a scroll area with the mouse: when a press becomes a drag, how far the content
 * moves and how the glow past an end grows and fades. The fixture puts a tappable card at the top
 * of tall content, and Gesture sends it mouse events by hand, so one press is contested by the
 * card and the scrolling. Nearly every expected number follows from the pointer's travel: the
 * scroll bar takes it until it reaches its end, and the rest becomes overscroll. Other tests cover
 * right-to-left layouts, sliders, nested areas and content that fits.
 */
#include "core/design_system/cards/app_card.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_scroll_behavior.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/theme/app_theme.h"

#include "core/design_system/motion/motion_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A 300 × 200 scroll area over content 1000 high (or wide), opted in.
class AppScrollBehaviorTest : public testing::MotionTest {
protected:
    // The base set-up has to run first, as it provides the column and the host that the later
    // lines use. The sizes are fixed, so the tests can name exact viewport positions.
    void SetUp() override
    {
        MotionTest::SetUp();
        AppTheme::apply(LightTheme::build(AppPalette::vevuviTeal));
        column->setContentsMargins(0, 0, 0, 0);
        area = new QScrollArea;
        area->setFrameShape(QFrame::NoFrame);
        area->setFixedSize(300, 200);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        content = new QWidget;
        content->setFixedSize(300, 1000);
        card = new AppCard(new QWidget, content);
        card->setOnTap([this] { ++taps; });
        card->setGeometry(0, 0, 300, 180);
        area->setWidget(content);
        place(area);
        behaviour = AppScrollBehavior::install(area);
        // Lets pending layout and show events run, so that the scroll range and the card's
        // geometry are settled before a test presses anywhere.
        QApplication::processEvents();
    }

    QWidget *viewport() const { return area->viewport(); }
    QScrollBar *vbar() const { return area->verticalScrollBar(); }
    QScrollBar *hbar() const { return area->horizontalScrollBar(); }

    // A gesture as the window system delivers it: every event to the widget under the press,
    // which holds the mouse until the release. Positions are in the viewport.
    class Gesture {
    public:
        // Creating a Gesture already sends the press. There is no matching destructor, so the
        // button stays held until release() is called.
        Gesture(QWidget *viewport, QPointF start) : _viewport(viewport)
        {
            // childAt() gives the innermost child at that point, or null where there is none; the
            // viewport then takes the press itself.
            _target = viewport->childAt(start.toPoint());
            if (!_target)
                _target = viewport;
            send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        }
        Gesture &moveTo(QPointF at)
        {
            send(QEvent::MouseMove, at, Qt::LeftButton);
            _last = at;
            return *this;
        }
        Gesture &moveBy(QPointF by) { return moveTo(_last + by); }
        // The button being released is no longer among the held ones, which matches how Qt reports
        // a release.
        void release() { send(QEvent::MouseButtonRelease, _last, Qt::NoButton); }
        QWidget *target() const { return _target; }

    private:
        void send(QEvent::Type type, QPointF at, Qt::MouseButtons held)
        {
            // Gives a first moveBy() its starting point, and release() its position when no move
            // came before.
            if (type == QEvent::MouseButtonPress)
                _last = at;
            const QPointF global = _viewport->mapToGlobal(at);
            // The local position is worked out anew for each event, because the target scrolls
            // along with the content. The same point on the screen then lies elsewhere inside the
            // target.
            QMouseEvent event(type, _target->mapFromGlobal(global), global, Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(_target, &event);
        }

        QWidget *_viewport;
        QWidget *_target = nullptr;
        QPointF _last;
    };

    QScrollArea *area = nullptr;
    QWidget *content = nullptr;
    AppCard *card = nullptr;
    AppScrollBehavior *behaviour = nullptr;
    int taps = 0;
};

TEST_F(AppScrollBehaviorTest, Install_OncePerArea)
{
    EXPECT_EQ(AppScrollBehavior::install(area), behaviour);
    EXPECT_EQ(AppScrollBehavior::of(area), behaviour);
    EXPECT_EQ(behaviour->area(), area);
    // An area that was never opted in, so of() must find nothing and must not install a behaviour
    // by itself.
    QScrollArea other;
    EXPECT_EQ(AppScrollBehavior::of(&other), nullptr);
    EXPECT_EQ(AppScrollBehavior::install(nullptr), nullptr);
}

TEST_F(AppScrollBehaviorTest, MouseDrag_ContentFollowsThePointerAndTheCardDoesNotFire)
{
    // 1000 pixels of content in a 200 pixel viewport leave 800 to scroll.
    ASSERT_EQ(vbar()->maximum(), 800);
    Gesture drag(viewport(), {150, 150});
    AppTactileSurface *surface = card->tactileSurface();
    EXPECT_TRUE(surface->isPressed()) << "the card under the press takes it first";
    drag.moveBy({0, -4});
    EXPECT_FALSE(behaviour->isDragging()) << "within the drag distance";
    EXPECT_EQ(vbar()->value(), 0);
    // The pointer is now 50 above the press and the bar stands at 50. The first pixels, spent on
    // deciding whether this is a drag, are therefore not lost and the content stays under the
    // pointer.
    drag.moveTo({150, 100});
    EXPECT_TRUE(behaviour->isDragging());
    EXPECT_FALSE(surface->isPressed()) << "the card lets go once the drag starts";
    EXPECT_EQ(vbar()->value(), 50);
    // 150 - 30 = 120, again measured from where the press was.
    drag.moveTo({150, 30});
    EXPECT_EQ(vbar()->value(), 120);
    drag.moveBy({0, 20});
    EXPECT_EQ(vbar()->value(), 100) << "and back";
    drag.release();
    EXPECT_FALSE(behaviour->isDragging());
    EXPECT_EQ(vbar()->value(), 100);
    EXPECT_EQ(taps, 0) << "the release of a drag is no click";
}

TEST_F(AppScrollBehaviorTest, SmallMovement_StaysAClick)
{
    Gesture click(viewport(), {150, 90});
    // Too short to count as a drag, so the card keeps the press and the release is a tap.
    click.moveBy({3, 2});
    click.release();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(vbar()->value(), 0);
    EXPECT_FALSE(behaviour->isDragging());
}

// Each channel within `tolerance`.
::testing::AssertionResult near(const QColor &actual, const QColor &expected, int tolerance = 2)
{
    if (std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.name().toStdString() << " is not " << expected.name().toStdString();
}

TEST_F(AppScrollBehaviorTest, PastTheTop_GlowInPrimaryAt18PercentThenPulledBack)
{
    AppMotionPolicy::setPlatformReduceMotion(true); // the card under the press stays still
    // Taken before the press, so the later picture can be compared with the same pixels without a
    // glow.
    const QImage before = viewport()->grab().toImage();
    const QColor background = before.pixelColor(150, 2);
    Gesture drag(viewport(), {150, 20});
    // Pulls 80 down while the bar already stands at 0, so the whole movement becomes overscroll.
    // The glow is half as deep as the pull, which is 40.
    drag.moveTo({150, 100});
    EXPECT_EQ(vbar()->value(), 0);
    EXPECT_DOUBLE_EQ(behaviour->overscroll(Qt::TopEdge), 80);
    EXPECT_DOUBLE_EQ(behaviour->overscroll(Qt::BottomEdge), 0);
    EXPECT_DOUBLE_EQ(behaviour->glowDepth(Qt::TopEdge), 40);
    EXPECT_DOUBLE_EQ(behaviour->glowDepth(Qt::BottomEdge), 0);
    const QColor primary = AppTheme::current()->colorScheme.primary;
    EXPECT_EQ(behaviour->glowColor(), withOpacity(primary, 0.18));
    EXPECT_DOUBLE_EQ(AppScrollBehavior::glowOpacity, 0.18);

    // Drawn over the content at the top edge, not at the bottom.
    const QImage shown = viewport()->grab().toImage();
    const QColor top = shown.pixelColor(150, 2);
    EXPECT_TRUE(near(top, blendOver(primary, 0.18, background))) << "the glow's colour at its centre";
    // A wider tolerance than the check above uses: the pixel has to differ clearly from the
    // background, or a glow that was never drawn could pass.
    EXPECT_FALSE(near(top, background, 4));
    EXPECT_EQ(shown.pixelColor(150, 197), before.pixelColor(150, 197)) << "nothing at the bottom";

    drag.moveBy({0, -50});
    EXPECT_DOUBLE_EQ(behaviour->overscroll(Qt::TopEdge), 30) << "moving back first takes the pull in";
    EXPECT_EQ(vbar()->value(), 0);
    // Of these 70 pixels the first 30 take in what is left of the pull, and the other 40 scroll
    // the content.
    drag.moveBy({0, -70});
    EXPECT_DOUBLE_EQ(behaviour->overscroll(Qt::TopEdge), 0);
    EXPECT_EQ(vbar()->value(), 40);
    drag.release();
}

TEST_F(AppScrollBehaviorTest, GlowDepth_LimitedByTheViewport)
{
    vbar()->setValue(vbar()->maximum());
    Gesture drag(viewport(), {150, 190});
    // Ends far outside the viewport, as a held mouse can. The pull is 190 + 400 = 590; half of it
    // would be 295, but the depth stops at 200 / 4 = 50.
    drag.moveTo({150, -400});
    EXPECT_EQ(vbar()->value(), 800);
    EXPECT_DOUBLE_EQ(behaviour->overscroll(Qt::BottomEdge), 590);
    EXPECT_DOUBLE_EQ(behaviour->glowDepth(Qt::BottomEdge), 50) << "a quarter of the 200 high viewport";
    drag.release();
}

TEST_F(AppScrollBehaviorTest, Release_GlowRecedesOverTheStandardDuration)
{
    vbar()->setValue(vbar()->maximum());
    Gesture drag(viewport(), {150, 150});
    drag.moveTo({150, 90}); // 60 past the end
    EXPECT_DOUBLE_EQ(behaviour->glowDepth(Qt::BottomEdge), 30);
    drag.release();
    AppMotionController *recede = behaviour->recedeController();
    ASSERT_TRUE(recede->isAnimating());
    // Halfway through the fade the depth only has to lie between its two ends, so the test is not
    // tied to an easing.
    at(recede, 130);
    EXPECT_GT(behaviour->glowDepth(Qt::BottomEdge), 0);
    EXPECT_LT(behaviour->glowDepth(Qt::BottomEdge), 30);
    at(recede, 260);
    EXPECT_DOUBLE_EQ(behaviour->glowDepth(Qt::BottomEdge), 0);
    EXPECT_DOUBLE_EQ(behaviour->overscroll(Qt::BottomEdge), 0);
}

TEST_F(AppScrollBehaviorTest, ReducedMotion_GlowGoneOnRelease)
{
    AppMotionPolicy::setPlatformReduceMotion(true);
    Gesture drag(viewport(), {150, 20});
    drag.moveTo({150, 80});
    EXPECT_GT(behaviour->glowDepth(Qt::TopEdge), 0);
    drag.release();
    // Without motion the recede controller never starts, so the release itself has to clear the
    // glow.
    EXPECT_FALSE(behaviour->recedeController()->isAnimating());
    EXPECT_DOUBLE_EQ(behaviour->glowDepth(Qt::TopEdge), 0);
}

struct HorizontalCase {
    const char *name;
    Qt::LayoutDirection direction;
    // Signed movement of the first drag, which scrolls away from the start: to the right in a
    // right-to-left layout and to the left otherwise.
    double dx;
    int expectedValue;
    Qt::Edge glowEdge; // where a drag past the start glows
};

class AppScrollBehaviorHorizontal : public AppScrollBehaviorTest,
                                    public ::testing::WithParamInterface<HorizontalCase> {};

// Wide content: the pointer drags the content along; right to left the start is on the right.
TEST_P(AppScrollBehaviorHorizontal, ContentFollowsThePointer)
{
    const HorizontalCase &c = GetParam();
    area->setLayoutDirection(c.direction);
    content->setFixedSize(1000, 200);
    // The new content width changes the scroll range only once the layout has run; 1000 - 300 =
    // 700 is checked next.
    QApplication::processEvents();
    ASSERT_EQ(hbar()->maximum(), 700);

    Gesture drag(viewport(), {150, 100});
    drag.moveBy({c.dx, 0});
    EXPECT_EQ(hbar()->value(), c.expectedValue);
    // Twice the first distance the other way: with 60, the first 60 pixels bring the bar back to 0
    // and the other 60 become overscroll at the starting edge.
    drag.moveBy({-2 * c.dx, 0}); // back past the start
    EXPECT_EQ(hbar()->value(), 0);
    EXPECT_DOUBLE_EQ(behaviour->overscroll(c.glowEdge), std::abs(c.dx));
    drag.release();
}

INSTANTIATE_TEST_SUITE_P(Directions, AppScrollBehaviorHorizontal,
                         ::testing::Values(HorizontalCase{"rightToLeft", Qt::RightToLeft, 60, 60, Qt::RightEdge},
                                           HorizontalCase{"leftToRight", Qt::LeftToRight, -60, 60, Qt::LeftEdge}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AppScrollBehaviorTest, SlidersAndNestedAreas_KeepTheirOwnDrag)
{
    auto *slider = new QSlider(Qt::Horizontal, content);
    slider->setGeometry(0, 200, 300, 30);
    auto *inner = new QScrollArea(content);
    inner->setGeometry(0, 240, 300, 100);
    inner->setFrameShape(QFrame::NoFrame);
    inner->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *innerContent = new QWidget;
    innerContent->setFixedSize(300, 500);
    inner->setWidget(innerContent);
    AppScrollBehavior *innerBehaviour = AppScrollBehavior::install(inner);
    // Children added to a parent that is already visible stay hidden until they are shown, and a
    // hidden widget would not be found under the press.
    slider->show();
    inner->show();
    QApplication::processEvents();

    // With the content moved up by 200, the slider covers 0 to 30 of the viewport and the inner
    // area 40 to 140. The presses at 15 and 90 therefore hit one each.
    vbar()->setValue(200); // both in view: the slider at the top, the inner area under it

    Gesture onSlider(viewport(), {150, 15});
    // Makes sure the press really landed on the slider; otherwise an unmoved bar would prove
    // nothing about sliders.
    ASSERT_EQ(onSlider.target(), slider);
    onSlider.moveBy({0, -60});
    onSlider.release();
    EXPECT_EQ(vbar()->value(), 200) << "a slider's drag is the slider's";

    Gesture onInner(viewport(), {150, 90});
    // Both areas have a behaviour installed and could scroll by 60. Only the inner one may take
    // the drag, so the outer bar stays at 200.
    onInner.moveBy({0, -60});
    EXPECT_TRUE(innerBehaviour->isDragging());
    EXPECT_FALSE(behaviour->isDragging());
    EXPECT_EQ(inner->verticalScrollBar()->value(), 60);
    EXPECT_EQ(vbar()->value(), 200) << "the innermost area scrolls";
    onInner.release();
}

TEST_F(AppScrollBehaviorTest, NothingToScroll_PressStaysTheContents)
{
    // The content is now exactly as high as the viewport, which leaves a scroll range of 0.
    content->setFixedSize(300, 200);
    QApplication::processEvents();
    ASSERT_EQ(vbar()->maximum(), 0);
    Gesture drag(viewport(), {150, 90});
    // Long enough to be a drag elsewhere, but with nothing to scroll the card must keep its press.
    drag.moveBy({0, -40});
    EXPECT_FALSE(behaviour->isDragging());
    EXPECT_TRUE(card->tactileSurface()->isPressed());
    // Returns the pointer to where it was pressed, so the release lands on the card and counts as
    // a tap.
    drag.moveBy({0, 40});
    drag.release();
    EXPECT_EQ(taps, 1);
}

} // namespace
} // namespace vevuvi
