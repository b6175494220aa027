/*
 * Checks that widgets built under one theme take on the colours of the next without being rebuilt.
 * ThemeColorMap is tested by itself first: made from an old and a new theme, it translates single
 * colours and the colours written in a style sheet. The fixture tests then switch the global theme
 * with AppTheme::apply and compare pictures of a small page, or read the colours of a subtree that
 * is marked to keep its own. Both themes come from the same palette, so only the brightness
 * differs between them.
 */
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/theme/theme_follow.h"
#include "core/design_system/typography/app_text.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Built on first use and kept until the program ends, so references and pointers to it hold
// through every test.
const AppThemeData &light()
{
    static const AppThemeData theme = buildAppTheme(AppPalette::vevuviTeal, Brightness::light);
    return theme;
}

const AppThemeData &dark()
{
    static const AppThemeData theme = buildAppTheme(AppPalette::vevuviTeal, Brightness::dark);
    return theme;
}

TEST(ThemeColorMap, RolesMoveToTheSameRole_TintsKeepTheirAlpha_OtherColoursStay)
{
    const ThemeColorMap change(light(), dark());
    const AppColorScheme &a = light().colorScheme;
    const AppColorScheme &b = dark().colorScheme;
    // An empty target means that the colour belongs to no role and the map has no answer for it.
    // Tints are found by their red, green and blue alone, and the alpha is carried over.
    // Qt::transparent is black at alpha 0 and must not be taken for a role.
    const struct {
        const char *what;
        QColor from;
        std::optional<QColor> to;
    } cases[] = {
        {"primary", a.primary, b.primary},
        {"on-surface", a.onSurface, b.onSurface},
        {"muted", *a.onSurfaceVariant, *b.onSurfaceVariant},
        {"page background", light().background, dark().background},
        {"outline-variant", a.outlineVariant, b.outlineVariant},
        {"primary at 12 %", withOpacity(a.primary, 0.12), withOpacity(b.primary, 0.12)},
        {"calm success", light().dideroZeduPalette().success, dark().dideroZeduPalette().success},
        {"a goal's own colour", QColor(0x12, 0x34, 0x56), std::nullopt},
        {"transparent", QColor(Qt::transparent), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QColor> mapped = change.map(c.from);
        // Has to stop the case on a mismatch, because the checks below dereference the mapped
        // colour whenever a target is expected.
        ASSERT_EQ(mapped.has_value(), c.to.has_value());
        if (c.to) {
            // The colour must match exactly, the alpha only nearly, since it may have been rounded
            // to eight bits: 0.12 × 255 = 30.6, and 31 / 255 is 0.1216, well within 0.01.
            EXPECT_EQ(mapped->rgb(), c.to->rgb());
            EXPECT_NEAR(mapped->alphaF(), c.to->alphaF(), 0.01);
        }
    }
    // From a theme to itself no role changes, so the map holds no entries.
    EXPECT_TRUE(ThemeColorMap(dark(), dark()).isEmpty());
}

TEST(ThemeColorMap, StyleSheetColoursInEveryWrittenForm)
{
    const ThemeColorMap change(light(), dark());
    const AppColorScheme &a = light().colorScheme;
    const AppColorScheme &b = dark().colorScheme;
    // Written below with the alpha in front, as #aarrggbb, so the lookup has to set the first two
    // digits aside and put them back.
    const QColor tint = withOpacity(a.primary, 0.5);
    // Mixes the forms #rrggbb, #aarrggbb, rgb() with spaces and rgba() without them, plus #123456,
    // which is no role and has to come through unchanged.
    const QString before =
        u"#box { background: %1; border: 1px solid %2; color: rgb(%3, %4, %5); }"
        u" QLabel { background: rgba(%6,%7,%8,36); color: #123456; }"_s.arg(
            a.surface.name(), tint.name(QColor::HexArgb), QString::number(a.onSurface.red()),
            QString::number(a.onSurface.green()), QString::number(a.onSurface.blue()), QString::number(a.primary.red()),
            QString::number(a.primary.green()), QString::number(a.primary.blue()));
    // Shows how much of the text is rewritten: the three colour numbers come back with a comma and
    // a space between them, while the alpha keeps its own spelling, so rgba(r,g,b,36) becomes
    // rgba(r, g, b,36).
    const QString expected =
        u"#box { background: %1; border: 1px solid %2; color: rgb(%3, %4, %5); }"
        u" QLabel { background: rgba(%6, %7, %8,36); color: #123456; }"_s.arg(
            b.surface.name(), withOpacity(b.primary, 0.5).name(QColor::HexArgb), QString::number(b.onSurface.red()),
            QString::number(b.onSurface.green()), QString::number(b.onSurface.blue()), QString::number(b.primary.red()),
            QString::number(b.primary.green()), QString::number(b.primary.blue()));
    EXPECT_EQ(change.mapStyleSheet(before).toStdString(), expected.toStdString());
    EXPECT_EQ(change.mapStyleSheet(u"QLabel { color: #123456; }"_s), u"QLabel { color: #123456; }"_s);
}

// A little page that takes its colours from the theme at the moment it is built, the ways the
// pages do: a text's and an icon's colour, a label's palette, a frame's style sheet, a card's
// fill; and a preview that keeps its own colours.
QWidget *buildPage()
{
    // Has no parent, so the caller owns the page; the layout makes the widgets added to it
    // children of the page, and they are deleted with it.
    auto *page = new QWidget;
    page->setAutoFillBackground(true);
    page->setBackgroundRole(QPalette::Window);
    const AppColorScheme &scheme = schemeOf(page);
    auto *column = new QVBoxLayout(page);
    auto *title = new AppText(u"امروز"_s, TypeRole::headlineSmall);
    title->setColor(scheme.primary);
    column->addWidget(title);
    auto *icon = new AppIconView(u"check_circle_rounded"_s, 24);
    icon->setColor(scheme.tertiary);
    column->addWidget(icon);
    auto *label = new QLabel(u"۲۵ آذر"_s);
    QPalette palette = label->palette();
    // A colour set on a widget's own palette takes precedence over the application palette, so a
    // new application palette alone would leave this label in the old colour.
    palette.setColor(QPalette::WindowText, mutedColor(page));
    label->setPalette(palette);
    column->addWidget(label);
    auto *frame = new QFrame;
    frame->setObjectName(u"box"_s);
    frame->setMinimumHeight(30);
    // The colours go into the sheet as fixed text. Nothing in that text refers to the theme, so it
    // has to be rewritten for the frame to follow a change.
    frame->setStyleSheet(u"#box { background: %1; border: 1px solid %2; border-radius: 8px; }"_s.arg(
        scheme.surfaceContainerHighest->name(QColor::HexArgb), withOpacity(scheme.primary, 0.3).name(QColor::HexArgb)));
    column->addWidget(frame);
    auto *cardText = new AppText(u"چک‌این"_s, TypeRole::titleSmall);
    auto *card = new AppCard(cardText);
    card->setBackgroundColor(scheme.secondaryContainer);
    column->addWidget(card);
    return page;
}

QImage picture(QWidget *page)
{
    // One fixed size for all pages makes their pictures comparable pixel by pixel, and the event
    // loop runs before the grab so that the layout has settled. The page stays visible afterwards,
    // as an open page is when the theme changes.
    page->resize(320, 260);
    page->show();
    QApplication::processEvents();
    return page->grab().toImage();
}

class ThemeFollow : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
    }
    void TearDown() override
    {
        // Comes before reduced motion is switched off, so that this last change also happens under
        // the setting the tests used.
        AppTheme::apply(light());
        AppMotionPolicy::setPlatformReduceMotion(false);
    }
};

// A page built in one theme and then switched reads exactly as one built in the new theme.
TEST_F(ThemeFollow, PageBuiltBeforeAChange_ReadsAsOneBuiltAfterIt_BothWays)
{
    // Runs light to dark and dark to light, as a colour could be found in one direction and missed
    // in the other.
    for (const auto &[from, to] : {std::pair{&light(), &dark()}, std::pair{&dark(), &light()}}) {
        SCOPED_TRACE(enumName(to->brightness()).toStdString());
        AppTheme::apply(*to);
        // The reference is built with the target theme already in force, so it never has to follow
        // a change.
        const std::unique_ptr<QWidget> fresh(buildPage());
        const QImage expected = picture(fresh.get());

        AppTheme::apply(*from);
        const std::unique_ptr<QWidget> switched(buildPage());
        const QImage before = picture(switched.get());
        AppTheme::apply(*to);
        // Lets posted updates and layout requests run before the second grab.
        QApplication::processEvents();
        const QImage after = switched->grab().toImage();
        // Proves that the two themes look different on this page; without it, the equality below
        // would also hold for a page that shows no theme colour at all.
        EXPECT_NE(before, expected);
        EXPECT_EQ(after, expected);
    }
}

TEST_F(ThemeFollow, APreviewKeepsItsOwnColours)
{
    AppTheme::apply(light());
    auto preview = std::make_unique<QWidget>();
    // Marks the parent while it is still empty, so the children added afterwards have to be
    // covered as well.
    keepOwnColors(preview.get());
    auto *name = new AppText(u"مه اقیانوسی"_s, TypeRole::titleSmall, preview.get());
    // A real role of the old theme on purpose: a colour that the map doesn't know would stay the
    // same even without the mark.
    const QColor own = light().colorScheme.onSurface;
    name->setColor(own);
    auto *inside = new QLabel(preview.get());
    QPalette palette = inside->palette();
    palette.setColor(QPalette::WindowText, own);
    inside->setPalette(palette);

    AppTheme::apply(dark());
    // The text is asked through its resolved style and the label through its palette, the two ways
    // in which the children received the colour.
    EXPECT_EQ(name->effectiveStyle().color, own);
    EXPECT_EQ(inside->palette().color(QPalette::WindowText), own);
}

} // namespace
} // namespace vevuvi
