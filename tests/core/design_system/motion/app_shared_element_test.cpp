/*
 * Checks that a picture flies between two pages when both hold a shared element with the same tag,
 * and that both elements are held empty until the flight ends. The fixture shows a page stack
 * whose root holds the tagged card; pushDetails adds a page with a tagged header, and the stack's
 * flights object then lists what is in the air. Time is set by hand on each flight's clock, so a
 * flight must be read after the push or pop and before its clock reaches the end.
 */
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_shared_element.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "support/test_page_stack.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QWidget *block(int width, int height)
{
    auto *w = new QWidget;
    w->setFixedSize(width, height);
    return w;
}

class SharedElementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These settings are static and outlast a test, so they are put in a known state before
        // any widget is made.
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::reportLifecycleState(std::nullopt);
        AppMotionPolicy::setPlatformReduceMotion(false);
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        stack = new testing::TestPageStack(window.get());
        auto *list = new QWidget;
        auto *column = new QVBoxLayout(list);
        column->addWidget(block(300, 100));
        card = new AppSharedElement(AppSharedElementTags::featureCard(u"notes"_s, u"1"_s), block(200, 80));
        column->addWidget(card);
        column->addStretch();
        stack->setRoot(list);
        window->show();
        // Lets the show and the layout take effect, since the push test reads the card's place
        // before it pushes.
        QApplication::processEvents();
    }

    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
    }

    // The builder runs within push, so header is set when this returns. A second call replaces
    // header with the new page's element. The tag equals the card's, which is what pairs the two.
    void pushDetails()
    {
        stack->push(std::make_unique<AppPageRoute>([this] {
            auto *page = new QWidget;
            auto *column = new QVBoxLayout(page);
            header = new AppSharedElement(AppSharedElementTags::featureCard(u"notes"_s, u"1"_s), block(400, 160));
            column->addWidget(header);
            column->addStretch();
            return page;
        }));
    }

    AppSharedElementFlights *flights() { return AppSharedElementFlights::of(stack); }

    std::unique_ptr<QWidget> window;
    testing::TestPageStack *stack = nullptr;
    AppSharedElement *card = nullptr;
    AppSharedElement *header = nullptr;
};

TEST_F(SharedElementTest, Push_PictureFliesFromCardToHeader_BothHeldEmptyAtTheirSize)
{
    // Taken before the push and in the overlay host's coordinates, because the picture is a child
    // of that host.
    const QRect cardPlace(card->mapTo(stack->overlayHost(), QPoint(0, 0)), card->size());
    const QSize slot = card->size();
    ASSERT_EQ(slot.height(), 80);
    pushDetails();
    ASSERT_EQ(flights()->flights().size(), 1u);
    // A copy, because the list drops its entry when the clock below reaches the end.
    const AppSharedElementFlights::Flight flight = flights()->flights().front();
    EXPECT_EQ(flight.from, card);
    EXPECT_EQ(flight.to, header);
    EXPECT_TRUE(card->isHiddenForFlight());
    EXPECT_TRUE(header->isHiddenForFlight());
    EXPECT_EQ(card->size(), slot); // the slot keeps the card's size
    ASSERT_NE(flight.picture, nullptr);
    EXPECT_EQ(flight.picture->parentWidget(), stack->overlayHost());
    EXPECT_EQ(flight.picture->geometry(), cardPlace);
    EXPECT_EQ(flight.clock->animation()->duration(), 190);

    flight.clock->animation()->setCurrentTime(95);
    const QRect headerPlace(header->mapTo(stack->overlayHost(), QPoint(0, 0)), header->size());
    const QPointF mid = AppSharedElement::arcPoint(QRectF(cardPlace).center(), QRectF(headerPlace).center(), 0.5);
    // QRect::center() gives whole pixels while the arc point is fractional, hence the tolerance of
    // 1.5.
    EXPECT_NEAR(flight.picture->geometry().center().x(), mid.x(), 1.5);
    EXPECT_NEAR(flight.picture->geometry().center().y(), mid.y(), 1.5);
    EXPECT_EQ(card->size(), slot);

    // Reaching the duration ends the animation. The checks come before finishTransitions, so they
    // show that the flight's end alone gives both elements back.
    flight.clock->animation()->setCurrentTime(190);
    EXPECT_TRUE(flights()->flights().empty());
    EXPECT_FALSE(card->isHiddenForFlight());
    EXPECT_FALSE(header->isHiddenForFlight());
    stack->finishTransitions();
}

TEST_F(SharedElementTest, Pop_FliesBackFromHeader_NoFlightWithoutMotionOrTwin)
{
    AppMotionPolicy::setPlatformReduceMotion(true);
    pushDetails(); // a route made now has no length: nothing flies
    EXPECT_TRUE(flights()->flights().empty());
    EXPECT_FALSE(card->isHiddenForFlight());
    AppMotionPolicy::setPlatformReduceMotion(false);
    stack->pop();
    QApplication::processEvents();

    // Motion is allowed again before this route is made, so this one has a length and the card
    // flies.
    pushDetails();
    ASSERT_EQ(flights()->flights().size(), 1u);
    flights()->flights().front().clock->animation()->setCurrentTime(190);
    stack->finishTransitions();
    stack->pop();
    ASSERT_EQ(flights()->flights().size(), 1u);
    const AppSharedElementFlights::Flight back = flights()->flights().front();
    EXPECT_EQ(back.from, header);
    EXPECT_EQ(back.to, card);
    EXPECT_EQ(back.clock->animation()->duration(), 150);
    back.clock->animation()->setCurrentTime(150);
    EXPECT_FALSE(card->isHiddenForFlight());
    stack->finishTransitions();

    // A page without the tag: nothing flies.
    stack->push(std::make_unique<AppPageRoute>([] { return new QWidget; }));
    EXPECT_TRUE(flights()->flights().empty());
    stack->finishTransitions();
}

TEST(SharedElementArc, EndsAtBothPointsAndBows)
{
    const QPointF a(0, 0);
    const QPointF b(100, 100);
    EXPECT_EQ(AppSharedElement::arcPoint(a, b, 0), a);
    EXPECT_NEAR(AppSharedElement::arcPoint(a, b, 1).x(), 100, 1e-9);
    EXPECT_NEAR(AppSharedElement::arcPoint(a, b, 1).y(), 100, 1e-9);
    // With these ends the middle is about (70.7, 29.3), while a straight line would pass through
    // (50, 50).
    const QPointF mid = AppSharedElement::arcPoint(a, b, 0.5);
    // Off the straight line, on the circle about (0, 100).
    EXPECT_GT(mid.x(), 50);
    EXPECT_NEAR(std::hypot(mid.x() - 0, mid.y() - 100), 100, 1e-9);
}

} // namespace
} // namespace vevuvi
