#include "core/design_system/cards/app_card.h"
#include "core/theme/app_theme.h"

#include "support/widget_events.h"

#include <QApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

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
        QColor background;
        QColor border;
    } cases[] = {{AppCardVariant::surface, scheme().surface, QColor()},
                 {AppCardVariant::outlined, scheme().surface, outline},
                 {AppCardVariant::glass, scheme().surface, outline}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.variant));
        card.setVariant(c.variant);
        card.setBackgroundColor(std::nullopt);
        card.setBorderColor(std::nullopt);
        EXPECT_EQ(card.effectiveBackground(), c.background);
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
    AppTheme::apply(theme);
    AppCard card;
    EXPECT_EQ(card.effectiveBackground(), QColor(3, 4, 5));
    card.setVariant(AppCardVariant::glass);
    EXPECT_EQ(card.effectiveBackground(), theme.colorScheme.surface);
}

TEST_F(AppCardTest, PaddingMarginAndTap)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *child = new QWidget;
    child->setMinimumHeight(50);
    auto *card = new AppCard(child);
    card->setMargin(QMargins(0, 0, 0, 12));
    int taps = 0;
    card->setOnTap([&] { ++taps; });
    card->setSemanticsLabel(u"کارت"_s);
    layout->addWidget(card);
    layout->addStretch(1);
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(card->surfaceRect(), QRect(0, 0, 400, card->height() - 12));
    EXPECT_EQ(child->geometry(), QRect(12, 12, 400 - 24, card->height() - 12 - 24));
    testing::clickWidget(card, QPoint(200, 20));
    EXPECT_EQ(taps, 1);
    testing::clickWidget(card, QPoint(200, card->height() - 4)); // in the margin
    EXPECT_EQ(taps, 1);
    card->setFocus();
    testing::pressKey(card, Qt::Key_Space);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(card->accessibleName(), u"کارت"_s);
    EXPECT_EQ(card->focusPolicy(), Qt::StrongFocus);
    card->setOnTap({});
    testing::clickWidget(card, QPoint(200, 20));
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(card->focusPolicy(), Qt::NoFocus);
}

} // namespace
} // namespace vevuvi
