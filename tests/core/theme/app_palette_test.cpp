#include "core/theme/app_palette.h"
#include "core/theme/didero_zedu_palette.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QRgb argb(const QColor &color)
{
    return color.rgba();
}

// Every role of two variants, against the colour tables.
TEST(AppPaletteData, VevuviTealLightAndRoseSageDark_EveryRole)
{
    const AppPaletteData &teal = AppPaletteData::of(AppPalette::vevuviTeal, Brightness::light);
    const QList<QRgb> tealRoles{
        argb(teal.primary),         argb(teal.onPrimary),          argb(teal.primaryContainer),
        argb(teal.onPrimaryContainer), argb(teal.secondary),       argb(teal.onSecondary),
        argb(teal.secondaryContainer), argb(teal.onSecondaryContainer), argb(teal.tertiary),
        argb(teal.onTertiary),      argb(teal.tertiaryContainer),  argb(teal.onTertiaryContainer),
        argb(teal.background),      argb(teal.surface),            argb(teal.surfaceHighest),
        argb(teal.onSurface),       argb(teal.onSurfaceVariant),   argb(teal.outline),
        argb(teal.outlineVariant),  argb(teal.success),            argb(teal.warning),
        argb(teal.danger),          argb(teal.glassFill),          argb(teal.glassTint),
        argb(teal.shadow),          argb(teal.gradientStart),      argb(teal.gradientEnd)};
    const QList<QRgb> tealExpected{0xFF397F77, 0xFFFFFFFF, 0xFFBFEDE6, 0xFF073B36, 0xFF6875A6, 0xFFFFFFFF, 0xFFDDE1FF,
                                   0xFF202B59, 0xFF9A6B24, 0xFFFFFFFF, 0xFFFFDFA5, 0xFF332000, 0xFFF4F8F6, 0xFFFCFDFC,
                                   0xFFE5EFEC, 0xFF172320, 0xFF566662, 0xFF82928D, 0xFFC5D2CE, 0xFF4D8B69, 0xFFA4772D,
                                   0xFFB45F57, 0xD9FFFFFF, 0xCCFFFFFF, 0x1F18302B, 0xFFE3F3EE, 0xFFECEBFA};
    EXPECT_EQ(tealRoles, tealExpected);

    const AppPaletteData &rose = AppPaletteData::of(AppPalette::roseSage, Brightness::dark);
    const QList<QRgb> roseRoles{
        argb(rose.primary),         argb(rose.onPrimary),          argb(rose.primaryContainer),
        argb(rose.onPrimaryContainer), argb(rose.secondary),       argb(rose.onSecondary),
        argb(rose.secondaryContainer), argb(rose.onSecondaryContainer), argb(rose.tertiary),
        argb(rose.onTertiary),      argb(rose.tertiaryContainer),  argb(rose.onTertiaryContainer),
        argb(rose.background),      argb(rose.surface),            argb(rose.surfaceHighest),
        argb(rose.onSurface),       argb(rose.onSurfaceVariant),   argb(rose.outline),
        argb(rose.outlineVariant),  argb(rose.success),            argb(rose.warning),
        argb(rose.danger),          argb(rose.glassFill),          argb(rose.glassTint),
        argb(rose.shadow),          argb(rose.gradientStart),      argb(rose.gradientEnd)};
    const QList<QRgb> roseExpected{0xFFFFB0C8, 0xFF5A2438, 0xFF773B50, 0xFFFFD9E3, 0xFFBDD0BE, 0xFF293F2E, 0xFF405746,
                                   0xFFD9E9D9, 0xFFD5C98A, 0xFF3D3506, 0xFF554D20, 0xFFF1E6B5, 0xFF171012, 0xFF241A1E,
                                   0xFF35262B, 0xFFF3E7EA, 0xFFD5C2C8, 0xFF9E8D93, 0xFF534249, 0xFF95C8A1, 0xFFE4BE76,
                                   0xFFE79A9F, 0xB32D2025, 0x80776269, 0x80000000, 0xFF2B1820, 0xFF1D2B22};
    EXPECT_EQ(roseRoles, roseExpected);
}

// One role per variant, so that a shifted column shows.
TEST(AppPaletteData, EveryVariant_KnowsItsPaletteAndBrightness)
{
    const struct {
        AppPalette palette;
        QRgb lightPrimary;
        QRgb darkPrimary;
        QRgb lightGlassFill;
        QRgb darkShadow;
    } cases[] = {
        {AppPalette::vevuviTeal, 0xFF397F77, 0xFF8CD5CB, 0xD9FFFFFF, 0x80000000},
        {AppPalette::oceanMist, 0xFF287F99, 0xFF82D1ED, 0xD9FFFFFF, 0x80000000},
        {AppPalette::lavenderCalm, 0xFF7462B5, 0xFFCBBEFF, 0xD9FFFFFF, 0x80000000},
        {AppPalette::warmSand, 0xFF8A6338, 0xFFF0BD84, 0xDEFFFFFF, 0x80000000},
        {AppPalette::midnightIndigo, 0xFF5265B0, 0xFFB8C3FF, 0xD9FFFFFF, 0x99000000},
        {AppPalette::roseSage, 0xFF9A5F72, 0xFFFFB0C8, 0xDEFFFFFF, 0x80000000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(enumName(c.palette).toStdString());
        const AppPaletteData &light = AppPaletteData::of(c.palette, Brightness::light);
        const AppPaletteData &dark = AppPaletteData::of(c.palette, Brightness::dark);
        EXPECT_EQ(light.palette, c.palette);
        EXPECT_EQ(light.brightness, Brightness::light);
        EXPECT_EQ(dark.palette, c.palette);
        EXPECT_EQ(dark.brightness, Brightness::dark);
        EXPECT_EQ(light.primary.rgba(), c.lightPrimary);
        EXPECT_EQ(dark.primary.rgba(), c.darkPrimary);
        EXPECT_EQ(light.glassFill.rgba(), c.lightGlassFill);
        EXPECT_EQ(dark.shadow.rgba(), c.darkShadow);
    }
}

TEST(AppPaletteData, PreviewColors_PrimarySecondaryTertiarySurfaceHighest)
{
    const AppPaletteData &sand = AppPaletteData::of(AppPalette::warmSand, Brightness::light);
    const auto preview = sand.previewColors();
    EXPECT_EQ(preview[0].rgba(), 0xFF8A6338u);
    EXPECT_EQ(preview[1].rgba(), 0xFF557867u);
    EXPECT_EQ(preview[2].rgba(), 0xFF8C6070u);
    EXPECT_EQ(preview[3].rgba(), 0xFFF0E7DBu);
}

TEST(AppPaletteX, Parse_ExactNameOnly)
{
    EXPECT_EQ(AppPaletteX::parse(u"oceanMist", AppPalette::vevuviTeal), AppPalette::oceanMist);
    EXPECT_EQ(AppPaletteX::parse(u"roseSage", AppPalette::vevuviTeal), AppPalette::roseSage);
    EXPECT_EQ(AppPaletteX::parse(u"OceanMist", AppPalette::vevuviTeal), AppPalette::vevuviTeal);
    EXPECT_EQ(AppPaletteX::parse(u"oceanmist", AppPalette::midnightIndigo), AppPalette::midnightIndigo);
    EXPECT_EQ(AppPaletteX::parse(u" oceanMist", AppPalette::warmSand), AppPalette::warmSand);
    EXPECT_EQ(AppPaletteX::parse(u"", AppPalette::lavenderCalm), AppPalette::lavenderCalm);
}

TEST(DideroZeduPalette, FromPalette_TakesTheTwelveColours)
{
    const AppPaletteData &indigo = AppPaletteData::of(AppPalette::midnightIndigo, Brightness::dark);
    const DideroZeduPalette calm = DideroZeduPalette::fromPalette(indigo);
    EXPECT_EQ(calm.primary, indigo.primary);
    EXPECT_EQ(calm.secondary, indigo.secondary);
    EXPECT_EQ(calm.tertiary, indigo.tertiary);
    EXPECT_EQ(calm.primaryContainer, indigo.primaryContainer);
    EXPECT_EQ(calm.success, indigo.success);
    EXPECT_EQ(calm.warning, indigo.warning);
    EXPECT_EQ(calm.danger, indigo.danger);
    EXPECT_EQ(calm.glassFill, indigo.glassFill);
    EXPECT_EQ(calm.glassTint, indigo.glassTint);
    EXPECT_EQ(calm.shadow.rgba(), 0x99000000u);
    EXPECT_EQ(calm.gradientStart, indigo.gradientStart);
    EXPECT_EQ(calm.gradientEnd, indigo.gradientEnd);
    EXPECT_EQ(DideroZeduPalette::light().primary.rgba(), 0xFF397F77u);
    EXPECT_EQ(DideroZeduPalette::dark().primary.rgba(), 0xFF8CD5CBu);
}

TEST(DideroZeduPalette, Lerp_InterpolatesEveryChannelIncludingAlpha)
{
    const DideroZeduPalette &light = DideroZeduPalette::light();
    const DideroZeduPalette &dark = DideroZeduPalette::dark();
    EXPECT_EQ(light.lerp(dark, 0), light);
    EXPECT_EQ(light.lerp(dark, 1), dark);
    const DideroZeduPalette half = light.lerp(dark, 0.5);
    // glassFill D9FFFFFF → B3162924: alpha (217+179)/2 = 198, red (255+22)/2 ≈ 139.
    EXPECT_EQ(half.glassFill.alpha(), 198);
    EXPECT_EQ(half.glassFill.red(), 139);
    // shadow 1F18302B → 80000000
    EXPECT_EQ(half.shadow.alpha(), qRound((0x1F + 0x80) / 2.0));
}

TEST(DideroZeduPalette, BackgroundGradient_TopLeftToBottomRight)
{
    const DideroZeduPalette &calm = DideroZeduPalette::light();
    const QLinearGradient gradient = calm.backgroundGradient(QRectF(10, 20, 100, 50));
    EXPECT_EQ(gradient.start(), QPointF(10, 20));
    EXPECT_EQ(gradient.finalStop(), QPointF(110, 70));
    ASSERT_EQ(gradient.stops().size(), 2);
    EXPECT_EQ(gradient.stops()[0].second, calm.gradientStart);
    EXPECT_EQ(gradient.stops()[1].second, calm.gradientEnd);
}

} // namespace
} // namespace vevuvi
