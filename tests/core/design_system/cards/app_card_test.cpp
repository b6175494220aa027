/*
 * Checks the colours of AppCard, how it lays out and shows its child, and how it switches between
 * a plain surface and a pressable one. The colour tests need no window, while the pointer tests
 * place a card in the host window of MotionTest and send events straight to widgets. Setting a tap
 * action puts an AppTactileSurface between the card and its surface widget, and clearing it takes
 * that layer out again. The theme and the motion policy are shared by the process, so the fixtures
 * set them before each test.
 */
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/theme/app_theme.h"

#include "core/design_system/motion/motion_fixture.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QEnterEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// For tests that read colours from a card that is never shown. The theme is applied first because
// the expected values are taken from the same current scheme the card uses.
class AppCardTest : public ::testing::Test {
protected:
    void SetUp() override { AppTheme::apply(LightTheme::build(AppPalette::oceanMist)); }
    const AppColorScheme &scheme() const { return AppTheme::current()->colorScheme; }
};

TEST_F(AppCardTest, VariantColours_AndGivenColoursWin)
{
    AppCard card;
    const QColor outline = withOpacity(scheme().outlineVariant, 0.82);
    const struct {
        AppCardVariant variant;
        // An invalid colour here means that the variant has no border of its own.
        QColor background;
        QColor border;
    } cases[] = {{AppCardVariant::surface, scheme().surface, QColor()},
                 {AppCardVariant::outlined, scheme().surface, outline},
                 {AppCardVariant::glass, scheme().surface, outline}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.variant));
        card.setVariant(c.variant);
        // The same card serves all cases, and the end of each round leaves it with given colours.
        // Without clearing them, the next variant would still report 9, 9, 9 instead of its own
        // background.
        card.setBackgroundColor(std::nullopt);
        card.setBorderColor(std::nullopt);
        EXPECT_EQ(card.effectiveBackground(), c.background);
        // Validity is compared first, so a missing border fails here and the colour is compared
        // only where one is expected.
        EXPECT_EQ(card.effectiveBorder().isValid(), c.border.isValid());
        if (c.border.isValid()) {
            EXPECT_EQ(card.effectiveBorder(), c.border);
        }
        card.setBackgroundColor(QColor(9, 9, 9));
        card.setBorderColor(QColor(1, 1, 1));
        EXPECT_EQ(card.effectiveBackground(), QColor(9, 9, 9));
        EXPECT_EQ(card.effectiveBorder(), QColor(1, 1, 1)); // a surface card gets a border too
    }
}

TEST_F(AppCardTest, LowSurfaceContainer_UsedForSurfaceAndOutlined)
{
    AppThemeData theme = LightTheme::build(AppPalette::oceanMist);
    theme.colorScheme.surfaceContainerLow = QColor(3, 4, 5);
    // This altered theme stays applied after the test. Both fixtures in this file apply their own
    // in SetUp, so their tests do not depend on it.
    AppTheme::apply(theme);
    AppCard card;
    // No variant has been set yet, so this is the colour of a new card. Glass keeps to the plain
    // surface colour even when the low container is given.
    EXPECT_EQ(card.effectiveBackground(), QColor(3, 4, 5));
    card.setVariant(AppCardVariant::glass);
    EXPECT_EQ(card.effectiveBackground(), theme.colorScheme.surface);
}

// A card in a window, laid out at 400 wide with a margin of 12 below.
class AppCardInWindow : public testing::MotionTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the host and column used below belong to it.
        MotionTest::SetUp();
        AppTheme::apply(LightTheme::build(AppPalette::oceanMist));
        // With reduced motion a scale change lands at once, so the tests can read the hover and
        // press scales without stepping an animation. The spring test switches motion back on for
        // itself.
        AppMotionPolicy::setPlatformReduceMotion(true);
        child = new QWidget;
        child->setMinimumHeight(50);
        card = new AppCard(child);
        card->setMargin(QMargins(0, 0, 0, 12));
        card->setSemanticsLabel(u"کارت"_s);
        column->setContentsMargins(0, 0, 0, 0);
        place(card);
        column->addStretch(1);
        host->resize(400, 300);
        QApplication::processEvents();
    }

    // The scale the card is drawn at (1 when it carries no effect).
    double drawnScale() const
    {
        // The cast gives null both for no effect and for an effect of another type, and both count
        // as unscaled.
        const auto *effect = qobject_cast<AppMotionEffect *>(card->graphicsEffect());
        return effect ? effect->scale() : 1.0;
    }

    // Qt does not pass enter events on to parent widgets, so this has to go to the very widget
    // that should react to the hover.
    static void enter(QWidget *w)
    {
        const QPointF at(10, 10);
        QEnterEvent event(at, w->mapToGlobal(at), w->mapToGlobal(at));
        QApplication::sendEvent(w, &event);
    }

    // Qt offers a mouse event to the parent when a widget ignores it, which is how an event sent
    // to the child can reach the surface around it.
    static void mouse(QWidget *w, QEvent::Type type)
    {
        const QPointF at(10, 10);
        // The buttons still down after the event: none once the left button is released, the left
        // one otherwise.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }

    QWidget *child = nullptr;
    AppCard *card = nullptr;
    int taps = 0;
};

// A child shows with its card whether it came before or after the card was shown, and
// whether or not it was hidden or shown on its own before.
TEST(AppCardChildTest, TheChildShowsWithTheCard)
{
    // Together with the two orders of showing this makes six cases, each with a fresh window. Qt
    // remembers an explicit hide, so a hidden child would normally stay hidden inside a visible
    // parent, and the card has to overcome that.
    enum class Before { nothing, hidden, shown };
    for (const bool cardShownFirst : {false, true}) {
        for (const Before before : {Before::nothing, Before::hidden, Before::shown}) {
            SCOPED_TRACE(::testing::Message()
                         << "card shown first " << cardShownFirst << ", child " << static_cast<int>(before));
            QWidget window;
            window.resize(300, 200);
            auto *layout = new QVBoxLayout(&window);
            auto *card = new AppCard;
            layout->addWidget(card);
            if (cardShownFirst)
                window.show();
            auto *child = new QWidget;
            child->setMinimumSize(40, 30);
            if (before == Before::hidden)
                child->hide();
            // Without a parent the child opens as a window of its own, so the check below that it
            // is no window proves that the card took it in.
            if (before == Before::shown)
                child->show();
            card->setChild(child);
            window.show();
            QApplication::processEvents();
            EXPECT_TRUE(child->isVisible());
            EXPECT_FALSE(child->isWindow());
            EXPECT_GT(card->height(), 30);
        }
    }
}

// Counts the polish events a widget receives.
class PolishCount final : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// Off screen a card or a wrapping row polishes nothing of its child: the child is polished
// when it is shown with its window, not before (an early polish is done again at every later
// move of the tree into its place).
TEST(AppCardChildTest, OffScreenTheChildIsPolishedOnlyWhenItsWindowShows)
{
    enum class Holder { card, tappableCard, wrappingRow };
    for (const Holder holder : {Holder::card, Holder::tappableCard, Holder::wrappingRow}) {
        SCOPED_TRACE(static_cast<int>(holder));
        QWidget window;
        window.resize(300, 200);
        auto *layout = new QVBoxLayout(&window);
        auto *child = new QWidget;
        child->setMinimumSize(40, 30);
        PolishCount polishes;
        // Installed before the child gets a parent, so a polish caused by building the holder is
        // counted too.
        child->installEventFilter(&polishes);
        QWidget *built = nullptr;
        if (holder == Holder::wrappingRow) {
            auto *row = new WrappingRow(8);
            row->addWidget(child);
            built = row;
        } else {
            auto *card = new AppCard(child);
            if (holder == Holder::tappableCard)
                card->setOnTap([] {});
            built = card;
        }
        // Wrapped once more, then placed: each move of a polished tree would polish it again.
        auto *wrapper = new QWidget;
        (new QVBoxLayout(wrapper))->addWidget(built);
        layout->addWidget(wrapper);
        EXPECT_EQ(polishes.count, 0);
        window.show();
        QApplication::processEvents();
        EXPECT_TRUE(child->isVisible());
        // Exactly one: zero would mean the child was never shown properly, and two that it had
        // been polished again after a move.
        EXPECT_EQ(polishes.count, 1);
    }
}

TEST_F(AppCardInWindow, WithoutAction_PlainSurfaceThatIgnoresPointerAndAnnouncesItself)
{
    EXPECT_EQ(card->tactileSurface(), nullptr);
    EXPECT_EQ(card->graphicsEffect(), nullptr);
    EXPECT_EQ(card->surfaceWidget()->parentWidget(), card);
    EXPECT_EQ(card->surfaceWidget()->geometry(), card->surfaceRect());
    // The margin of 12 below belongs to the card but not to its surface.
    EXPECT_EQ(card->surfaceRect(), QRect(0, 0, 400, card->height() - 12));
    // The content sits 12 inside the surface on each side, so it is 400 - 24 = 376 wide, and its
    // height loses the margin as well as the 24.
    EXPECT_EQ(child->geometry(), QRect(12, 12, 400 - 24, card->height() - 12 - 24));
    EXPECT_EQ(card->accessibleName(), u"کارت"_s);
    EXPECT_EQ(card->focusPolicy(), Qt::NoFocus);

    enter(child);
    mouse(child, QEvent::MouseButtonPress);
    EXPECT_DOUBLE_EQ(drawnScale(), 1.0);
    mouse(child, QEvent::MouseButtonRelease);
    EXPECT_EQ(taps, 0);
}

TEST_F(AppCardInWindow, WithAction_PressesAndHoversThroughTheTactileSurface)
{
    card->setOnTap([this] { ++taps; });
    // The action is given to a card already laid out, so the new layer needs a round of events
    // before its geometry is read.
    QApplication::processEvents();
    AppTactileSurface *tactile = card->tactileSurface();
    ASSERT_NE(tactile, nullptr);
    EXPECT_EQ(card->surfaceWidget()->parentWidget(), tactile);
    EXPECT_EQ(tactile->geometry(), card->surfaceRect());
    EXPECT_EQ(tactile->options().haptic, AppHapticFeedback::none);
    EXPECT_DOUBLE_EQ(tactile->options().borderRadius, card->radius());
    // The label is announced once, by the pressable surface.
    EXPECT_EQ(tactile->options().semanticLabel, u"کارت"_s);
    EXPECT_TRUE(card->accessibleName().isEmpty());
    // The card carries the scale, so that the lift is not cut at its own edges.
    EXPECT_FALSE(tactile->drawsOwnScale());

    // Hover draws the card slightly larger, and the press below replaces that scale instead of
    // multiplying it.
    enter(tactile);
    EXPECT_DOUBLE_EQ(drawnScale(), 1.006);
    mouse(child, QEvent::MouseButtonPress); // reaches the surface through the content
    EXPECT_TRUE(tactile->isPressed());
    EXPECT_DOUBLE_EQ(drawnScale(), 0.975);
    mouse(child, QEvent::MouseButtonRelease);
    EXPECT_EQ(taps, 1);
    EXPECT_DOUBLE_EQ(drawnScale(), 1.006) << "released while still hovered";

    // Four pixels above the bottom edge lies within the margin of 12, so the click hits the card
    // but not its surface and must not count as a tap.
    testing::clickWidget(card, QPoint(200, card->height() - 4)); // in the margin
    EXPECT_EQ(taps, 1);

    card->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(tactile->hasFocus()) << "the card hands its focus to the surface";
    testing::pressKey(tactile, Qt::Key_Space);
    EXPECT_EQ(taps, 2);
}

TEST_F(AppCardInWindow, WithMotion_PressSettlesOnTheSpring)
{
    AppMotionPolicy::setPlatformReduceMotion(false);
    card->setOnTap([this] { ++taps; });
    QApplication::processEvents();
    AppTactileSurface *tactile = card->tactileSurface();
    mouse(child, QEvent::MouseButtonPress);
    EXPECT_DOUBLE_EQ(drawnScale(), 1.0) << "nothing jumps";
    // Moves the scale animation to 40 ms without waiting. The lower bound leaves 0.01 of room for
    // the spring to swing past 0.975.
    at(tactile->scaleController(), 40);
    EXPECT_LT(drawnScale(), 1.0);
    EXPECT_GT(drawnScale(), 0.975 - 0.01);
    at(tactile->scaleController(), int(AppMotionCurves::springSettle.count()));
    EXPECT_NEAR(drawnScale(), 0.975, 1e-9);
}

TEST_F(AppCardInWindow, RemovingTheAction_GivesThePlainSurfaceBack)
{
    card->setOnTap([this] { ++taps; });
    // A later change of radius must reach the tactile surface that is already in place.
    card->setRadius(20);
    EXPECT_DOUBLE_EQ(card->tactileSurface()->options().borderRadius, 20);
    // An empty function counts as no action, so the layer, the scale effect and its accessible
    // label all go, and the card bears the label itself again.
    card->setOnTap({});
    QApplication::processEvents();
    EXPECT_EQ(card->tactileSurface(), nullptr);
    EXPECT_EQ(card->graphicsEffect(), nullptr);
    EXPECT_EQ(card->surfaceWidget()->parentWidget(), card);
    EXPECT_EQ(card->surfaceWidget()->geometry(), card->surfaceRect());
    // The child stays in the same surface widget throughout; only that widget's parent changes.
    EXPECT_EQ(child->parentWidget(), card->surfaceWidget());
    EXPECT_EQ(card->accessibleName(), u"کارت"_s);
    testing::clickWidget(child);
    EXPECT_EQ(taps, 0);
}

} // namespace
} // namespace vevuvi
