/*
 * Checks a graphics effect by painting a red square on white and reading single pixels back after
 * an offset, scale, opacity or glow is set. The square covers 30 to 69 on both axes, so the points
 * are chosen on either side of its expected edges.
 */
#include "core/design_system/motion/app_motion_effect.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

// A 40 × 40 red square inside a white 100 × 100 window.
class Square : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::red); }
};

class AppMotionEffectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(100, 100);
        window.setAutoFillBackground(true);
        QPalette p = window.palette();
        p.setColor(QPalette::Window, Qt::white);
        window.setPalette(p);
        square = new Square;
        square->setParent(&window);
        square->setGeometry(30, 30, 40, 40);
        effect = new AppMotionEffect;
        // The widget takes ownership of the effect, and the window owns the square, so the fixture
        // deletes neither.
        square->setGraphicsEffect(effect);
    }

    // grab() renders the window with its children and their effects off screen, so the window is
    // never shown.
    QColor pixel(int x, int y) { return window.grab().toImage().pixelColor(x, y); }

    QWidget window;
    Square *square = nullptr;
    AppMotionEffect *effect = nullptr;
};

TEST_F(AppMotionEffectTest, AtRest_PaintsAsIfAbsent)
{
    EXPECT_FALSE(effect->isEnabled());
    EXPECT_EQ(pixel(50, 50), QColor(Qt::red));
    EXPECT_EQ(pixel(20, 20), QColor(Qt::white));
}

TEST_F(AppMotionEffectTest, Offset_MovesTheWholePicture)
{
    // The square now spans 50 to 89 vertically.
    effect->setOffset(QPointF(0, 20));
    EXPECT_TRUE(effect->isEnabled());
    EXPECT_EQ(pixel(50, 35), QColor(Qt::white)) << "the top rows moved away";
    EXPECT_EQ(pixel(50, 80), QColor(Qt::red)) << "drawn below its own rectangle";
}

TEST_F(AppMotionEffectTest, ScaleAboutTopCentre_KeepsTheTopEdge)
{
    effect->setScaleOrigin(QPointF(0.5, 0.0));
    // Halved about (50, 30), the square covers 40 to 59 across and 30 to 49 down.
    effect->setScale(0.5);
    EXPECT_EQ(pixel(50, 32), QColor(Qt::red));
    EXPECT_EQ(pixel(50, 60), QColor(Qt::white)) << "the lower half is gone";
    EXPECT_EQ(pixel(33, 40), QColor(Qt::white)) << "shrunk towards the centre line";
}

TEST_F(AppMotionEffectTest, Opacity_BlendsWithWhatIsBelow)
{
    effect->setOpacity(0.5);
    const QColor c = pixel(50, 50);
    EXPECT_NEAR(c.red(), 255, 2);
    // Half red over white leaves red at 255 and brings green to about 255 / 2.
    EXPECT_NEAR(c.green(), 128, 3);
    effect->setOpacity(0.0);
    EXPECT_EQ(pixel(50, 50), QColor(Qt::white));
}

TEST_F(AppMotionEffectTest, Glow_DrawsOutsideTheWidget)
{
    effect->setGlow(AppMotionEffect::Glow{QColor(0, 0, 255), 6, 4});
    // Three pixels above the square's top edge at 30.
    const QColor around = pixel(50, 27);
    EXPECT_LT(around.red(), 250) << "tinted just above the square";
    EXPECT_EQ(pixel(5, 5), QColor(Qt::white));
}

} // namespace
} // namespace vevuvi
