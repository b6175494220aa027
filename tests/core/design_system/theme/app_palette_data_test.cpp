/*
 * Checks the colours of every palette variant against values written out by hand, then checks what
 * is derived from them. Two constant tables hold one row per role: a pointer to the colour's
 * member and its six expected values. A parameterised test picks the table by brightness and the
 * column by the palette's enumeration value, and compares row by row. The later tests take a
 * variant from AppPaletteData::of and check the preview colours, the DideroZeduPalette made from
 * it, its interpolation and its gradient. The tests share nothing but the two tables, so they need
 * no order among themselves.
 */
#include "core/design_system/theme/app_palette_data.h"
#include "core/design_system/theme/didero_zedu_palette.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// One role of the colour tables: its value in each palette, in enumeration order.
struct RoleRow {
    // Printed only when a value differs. The lookup goes through the pointer beside it, so a wrong
    // name here misleads the reader of a failure without causing one.
    const char *role;
    // A pointer to member lets one loop read any role of any variant as data.*member. The name and
    // the pointer are written separately in each row and have to be kept in step.
    QColor AppPaletteData::*member;
    // Packed as 0xAARRGGBB, the form QColor::rgba() returns, so alpha is compared too: 0xD9FFFFFF
    // is white at alpha 217. The index is the enumeration value of AppPalette, so reordering that
    // enumeration means reordering the columns of every row. A row with fewer than six values
    // still compiles and is filled up with zeros, which then fail as fully transparent black.
    std::array<QRgb, 6> byPalette;
};

// Light variants: one row per role, the palettes in enumeration order.
const RoleRow lightTable[] = {
    {"primary", &AppPaletteData::primary, {0xFF397F77, 0xFF287F99, 0xFF7462B5, 0xFF8A6338, 0xFF5265B0, 0xFF9A5F72}},
    {"onPrimary", &AppPaletteData::onPrimary, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {"primaryContainer",
     &AppPaletteData::primaryContainer,
     {0xFFBFEDE6, 0xFFBDEAFF, 0xFFE7DEFF, 0xFFFFDDBA, 0xFFDDE1FF, 0xFFFFD9E3}},
    {"onPrimaryContainer",
     &AppPaletteData::onPrimaryContainer,
     {0xFF073B36, 0xFF003543, 0xFF29165F, 0xFF321A00, 0xFF0D1B61, 0xFF3D1326}},
    {"secondary", &AppPaletteData::secondary, {0xFF6875A6, 0xFF377F73, 0xFF3E818D, 0xFF557867, 0xFF397E7A, 0xFF5D7664}},
    {"onSecondary",
     &AppPaletteData::onSecondary,
     {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {"secondaryContainer",
     &AppPaletteData::secondaryContainer,
     {0xFFDDE1FF, 0xFFB9F0E2, 0xFFBCEBF3, 0xFFD7EADD, 0xFFBCECE6, 0xFFD9E9D9}},
    {"onSecondaryContainer",
     &AppPaletteData::onSecondaryContainer,
     {0xFF202B59, 0xFF00382F, 0xFF00363D, 0xFF123528, 0xFF003734, 0xFF193823}},
    {"tertiary", &AppPaletteData::tertiary, {0xFF9A6B24, 0xFF6A68A5, 0xFF9B5E78, 0xFF8C6070, 0xFF8A5D91, 0xFF776B3D}},
    {"onTertiary",
     &AppPaletteData::onTertiary,
     {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {"tertiaryContainer",
     &AppPaletteData::tertiaryContainer,
     {0xFFFFDFA5, 0xFFE4DFFF, 0xFFFFD8E5, 0xFFFFD9E3, 0xFFFFD6FF, 0xFFF1E6B5}},
    {"onTertiaryContainer",
     &AppPaletteData::onTertiaryContainer,
     {0xFF332000, 0xFF211E5B, 0xFF3D1028, 0xFF3A1523, 0xFF38113F, 0xFF282300}},
    {"background",
     &AppPaletteData::background,
     {0xFFF4F8F6, 0xFFF2F8FB, 0xFFF8F5FC, 0xFFFAF6F0, 0xFFF5F6FC, 0xFFFAF6F7}},
    {"surface", &AppPaletteData::surface, {0xFFFCFDFC, 0xFFFBFDFF, 0xFFFFFBFF, 0xFFFFFBF7, 0xFFFCF8FF, 0xFFFFF9FA}},
    {"surfaceHighest",
     &AppPaletteData::surfaceHighest,
     {0xFFE5EFEC, 0xFFE2F0F5, 0xFFEEE8F5, 0xFFF0E7DB, 0xFFE9EAF4, 0xFFF1E7EA}},
    {"onSurface", &AppPaletteData::onSurface, {0xFF172320, 0xFF13252C, 0xFF211D28, 0xFF261F18, 0xFF1C1E29, 0xFF271D20}},
    {"onSurfaceVariant",
     &AppPaletteData::onSurfaceVariant,
     {0xFF566662, 0xFF53666E, 0xFF655E6D, 0xFF6B6259, 0xFF606270, 0xFF6E6065}},
    {"outline", &AppPaletteData::outline, {0xFF82928D, 0xFF7F929A, 0xFF938B99, 0xFF998F84, 0xFF8D8E9B, 0xFF9B8C91}},
    {"outlineVariant",
     &AppPaletteData::outlineVariant,
     {0xFFC5D2CE, 0xFFC3D2D8, 0xFFD5CEDC, 0xFFDDD3C7, 0xFFD1D1DE, 0xFFDFCFD4}},
    {"success", &AppPaletteData::success, {0xFF4D8B69, 0xFF438A70, 0xFF53876D, 0xFF5D886B, 0xFF4E886C, 0xFF5C886B}},
    {"warning", &AppPaletteData::warning, {0xFFA4772D, 0xFFA5792E, 0xFFA07732, 0xFFA4742C, 0xFFA17832, 0xFFA47A33}},
    {"danger", &AppPaletteData::danger, {0xFFB45F57, 0xFFB5605C, 0xFFB65E67, 0xFFB45F55, 0xFFB65F62, 0xFFB85F65}},
    {"glassFill", &AppPaletteData::glassFill, {0xD9FFFFFF, 0xD9FFFFFF, 0xD9FFFFFF, 0xDEFFFFFF, 0xD9FFFFFF, 0xDEFFFFFF}},
    {"glassTint", &AppPaletteData::glassTint, {0xCCFFFFFF, 0xCCFFFFFF, 0xCCFFFFFF, 0xCCFFFFFF, 0xCCFFFFFF, 0xCCFFFFFF}},
    {"shadow", &AppPaletteData::shadow, {0x1F18302B, 0x1F123341, 0x1F30254A, 0x213C2D1E, 0x20202B55, 0x202D2025}},
    {"gradientStart",
     &AppPaletteData::gradientStart,
     {0xFFE3F3EE, 0xFFDDF3FA, 0xFFF0E8FF, 0xFFFFEEDB, 0xFFE6E9FF, 0xFFFFE8EF}},
    {"gradientEnd",
     &AppPaletteData::gradientEnd,
     {0xFFECEBFA, 0xFFE5F5F0, 0xFFE4F4F6, 0xFFE8F2E9, 0xFFE4F3F1, 0xFFE8F2E9}},
};
// Dark variants: one row per role, the palettes in enumeration order.
const RoleRow darkTable[] = {
    {"primary", &AppPaletteData::primary, {0xFF8CD5CB, 0xFF82D1ED, 0xFFCBBEFF, 0xFFF0BD84, 0xFFB8C3FF, 0xFFFFB0C8}},
    {"onPrimary", &AppPaletteData::onPrimary, {0xFF003731, 0xFF003543, 0xFF3A2876, 0xFF4A2900, 0xFF1C2D75, 0xFF5A2438}},
    {"primaryContainer",
     &AppPaletteData::primaryContainer,
     {0xFF245F58, 0xFF075D73, 0xFF51408D, 0xFF69451D, 0xFF37468E, 0xFF773B50}},
    {"onPrimaryContainer",
     &AppPaletteData::onPrimaryContainer,
     {0xFFB8F2E9, 0xFFBDEAFF, 0xFFE7DEFF, 0xFFFFDDBA, 0xFFDDE1FF, 0xFFFFD9E3}},
    {"secondary", &AppPaletteData::secondary, {0xFFB9C2F2, 0xFF7FD8C7, 0xFF86D1DD, 0xFFBBD1C2, 0xFF83D4CE, 0xFFBDD0BE}},
    {"onSecondary",
     &AppPaletteData::onSecondary,
     {0xFF26305F, 0xFF00382F, 0xFF00363D, 0xFF263E31, 0xFF003734, 0xFF293F2E}},
    {"secondaryContainer",
     &AppPaletteData::secondaryContainer,
     {0xFF3E4978, 0xFF145F54, 0xFF185E68, 0xFF3C5647, 0xFF155F5B, 0xFF405746}},
    {"onSecondaryContainer",
     &AppPaletteData::onSecondaryContainer,
     {0xFFDDE1FF, 0xFFB9F0E2, 0xFFBCEBF3, 0xFFD7EADD, 0xFFBCECE6, 0xFFD9E9D9}},
    {"tertiary", &AppPaletteData::tertiary, {0xFFE8C47D, 0xFFC5C0FF, 0xFFFFB0CC, 0xFFFFB1C8, 0xFFF2B6F5, 0xFFD5C98A}},
    {"onTertiary",
     &AppPaletteData::onTertiary,
     {0xFF402D00, 0xFF302C70, 0xFF5B2840, 0xFF552338, 0xFF4F2057, 0xFF3D3506}},
    {"tertiaryContainer",
     &AppPaletteData::tertiaryContainer,
     {0xFF5B430F, 0xFF494489, 0xFF793E58, 0xFF70394F, 0xFF69386F, 0xFF554D20}},
    {"onTertiaryContainer",
     &AppPaletteData::onTertiaryContainer,
     {0xFFFFDFA5, 0xFFE4DFFF, 0xFFFFD8E5, 0xFFFFD9E3, 0xFFFFD6FF, 0xFFF1E6B5}},
    {"background",
     &AppPaletteData::background,
     {0xFF081512, 0xFF07161C, 0xFF110E1A, 0xFF17110C, 0xFF080B17, 0xFF171012}},
    {"surface", &AppPaletteData::surface, {0xFF10201C, 0xFF0E242D, 0xFF1A1625, 0xFF241B14, 0xFF111527, 0xFF241A1E}},
    {"surfaceHighest",
     &AppPaletteData::surfaceHighest,
     {0xFF1A2E29, 0xFF18333D, 0xFF282238, 0xFF34281E, 0xFF1D2340, 0xFF35262B}},
    {"onSurface", &AppPaletteData::onSurface, {0xFFE3EEEA, 0xFFDDEEF4, 0xFFEDE7F2, 0xFFF1E9E1, 0xFFE6E8F5, 0xFFF3E7EA}},
    {"onSurfaceVariant",
     &AppPaletteData::onSurfaceVariant,
     {0xFFB5C9C3, 0xFFB1C8D1, 0xFFCEC5D5, 0xFFD1C6BA, 0xFFC5C7D6, 0xFFD5C2C8}},
    {"outline", &AppPaletteData::outline, {0xFF80948E, 0xFF7D949D, 0xFF978EA0, 0xFF9B9084, 0xFF8F91A0, 0xFF9E8D93}},
    {"outlineVariant",
     &AppPaletteData::outlineVariant,
     {0xFF344A44, 0xFF304A54, 0xFF494151, 0xFF51463B, 0xFF414554, 0xFF534249}},
    {"success", &AppPaletteData::success, {0xFF82C79D, 0xFF78C9A5, 0xFF8BC9A8, 0xFF96C7A2, 0xFF84C7A2, 0xFF95C8A1}},
    {"warning", &AppPaletteData::warning, {0xFFE1BB73, 0xFFE2BC74, 0xFFE0BD77, 0xFFE6BA71, 0xFFE3BD74, 0xFFE4BE76}},
    {"danger", &AppPaletteData::danger, {0xFFE49A91, 0xFFE39B95, 0xFFE89AA4, 0xFFE39A90, 0xFFE59A9C, 0xFFE79A9F}},
    {"glassFill", &AppPaletteData::glassFill, {0xB3162924, 0xB3152A33, 0xB31E192B, 0xB32C2118, 0xB3181C32, 0xB32D2025}},
    {"glassTint", &AppPaletteData::glassTint, {0x80526E67, 0x80536F79, 0x806C607E, 0x80746658, 0x80616B91, 0x80776269}},
    {"shadow", &AppPaletteData::shadow, {0x80000000, 0x80000000, 0x80000000, 0x80000000, 0x99000000, 0x80000000}},
    {"gradientStart",
     &AppPaletteData::gradientStart,
     {0xFF0B211C, 0xFF092430, 0xFF211833, 0xFF2B1D10, 0xFF101938, 0xFF2B1820}},
    {"gradientEnd",
     &AppPaletteData::gradientEnd,
     {0xFF171B2D, 0xFF102A28, 0xFF142A31, 0xFF1D2B22, 0xFF10282B, 0xFF1D2B22}},
};

// Without this count a role dropped from a table would go unchecked and no test would fail. It
// counts rows, not distinct members: a role entered twice in place of another still passes. A new
// role needs a row in both tables and a new number here.
static_assert(std::size(lightTable) == 27 && std::size(darkTable) == 27, "every role of the tables");

// Adds no state of its own to the fixture; the palette and brightness pair is all that an instance
// carries.
class AppPaletteVariant : public ::testing::TestWithParam<std::tuple<AppPalette, Brightness>> {};

// Every role of every one of the twelve variants, so that a shifted row or column shows.
TEST_P(AppPaletteVariant, EveryRole_AsTheTablesGiveIt)
{
    const auto [palette, brightness] = GetParam();
    // The variant is taken by reference, so the loop below reads the very object that of() hands
    // out.
    const AppPaletteData &data = AppPaletteData::of(palette, brightness);
    // Asks first whether the lookup gave the variant that was requested. A mixed-up index is then
    // named directly, ahead of the long run of colour differences it would also cause.
    EXPECT_EQ(data.palette, palette);
    EXPECT_EQ(data.brightness, brightness);
    // Both arrays have the same type, length included, so the conditional yields a reference to an
    // array and the loop can walk it. With different row counts both sides would decay to pointers
    // and the range-for would no longer compile.
    const auto &table = brightness == Brightness::light ? lightTable : darkTable;
    for (const RoleRow &row : table) {
        // The packed values are compared because the tables hold eight bits per channel, while
        // QColor's own comparison also looks at the colour spec and its wider channels. For
        // warmSand in light the index is 3, so the primary row expects 0xFF8A6338. EXPECT lets the
        // loop go on, so one run lists every role that is off.
        EXPECT_EQ((data.*row.member).rgba(), row.byPalette[std::size_t(palette)])
            << row.role << " is " << std::hex << (data.*row.member).rgba();
    }
}

// Crosses the list of palettes with both brightnesses, 6 × 2 = 12 instances. A palette added to
// that list is picked up here without an edit, but it needs its column in byPalette first, since
// operator[] does not check the index.
INSTANTIATE_TEST_SUITE_P(
    AllTwelve, AppPaletteVariant,
    ::testing::Combine(::testing::ValuesIn(allAppPalettes), ::testing::Values(Brightness::light, Brightness::dark)),
    [](const auto &info) {
        // GoogleTest takes only letters, digits and underscores in these names and wants each to
        // be unique; a palette name and a brightness name joined by an underscore give one name
        // per pair.
        return (enumName(std::get<0>(info.param)) + u"_"_s + enumName(std::get<1>(info.param))).toStdString();
    });

// The preview is read by position, so its order is part of the contract. The four expected values
// are the warmSand column, index 3, of the primary, secondary, tertiary and surfaceHighest rows in
// the light table; a swap of two entries fails at both positions.
TEST(AppPaletteData, PreviewColors_PrimarySecondaryTertiarySurfaceHighest)
{
    const AppPaletteData &sand = AppPaletteData::of(AppPalette::warmSand, Brightness::light);
    const auto preview = sand.previewColors();
    EXPECT_EQ(preview[0].rgba(), 0xFF8A6338u);
    EXPECT_EQ(preview[1].rgba(), 0xFF557867u);
    EXPECT_EQ(preview[2].rgba(), 0xFF8C6070u);
    EXPECT_EQ(preview[3].rgba(), 0xFFF0E7DBu);
}

// Compares with the source variant rather than with literals, so that only the copying is tested
// here; the source values have their own test above.
TEST(DideroZeduPalette, FromPalette_TakesTheTwelveColours)
{
    // Chosen for its shadow: this is the one dark variant with shadow alpha 0x99 where the others
    // have 0x80, so a shadow that was fixed instead of copied would show.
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
    // The variants without a palette argument are those of the first column, vevuviTeal: these are
    // the primary values at index 0 of the light and the dark table.
    EXPECT_EQ(DideroZeduPalette::light().primary.rgba(), 0xFF397F77u);
    EXPECT_EQ(DideroZeduPalette::dark().primary.rgba(), 0xFF8CD5CBu);
}

TEST(DideroZeduPalette, Lerp_InterpolatesEveryChannelIncludingAlpha)
{
    const DideroZeduPalette &light = DideroZeduPalette::light();
    const DideroZeduPalette &dark = DideroZeduPalette::dark();
    // The comparison has no tolerance, so at 0 and 1 the interpolation has to return its end
    // points exactly; a rounding loss in a compared colour fails here.
    EXPECT_EQ(light.lerp(dark, 0), light);
    EXPECT_EQ(light.lerp(dark, 1), dark);
    // Halfway is where rounding shows. The shadow's alpha below is (31 + 128) / 2 = 79.5, which
    // qRound takes up to 80.
    const DideroZeduPalette half = light.lerp(dark, 0.5);
    // glassFill D9FFFFFF → B3162924: alpha (217+179)/2 = 198, red (255+22)/2 ≈ 139.
    EXPECT_EQ(half.glassFill.alpha(), 198);
    // The exact mean is 138.5, so a result cut down to 138 would fail.
    EXPECT_EQ(half.glassFill.red(), 139);
    // shadow 1F18302B → 80000000
    EXPECT_EQ(half.shadow.alpha(), qRound((0x1F + 0x80) / 2.0));
}

// The rectangle starts away from the origin so that position and size can't be confused. The end
// point is 10 + 100 = 110 and 20 + 50 = 70; a gradient that used the size alone would end at (100,
// 50). QRectF's far corner is the origin plus the size, without the one-pixel difference of QRect.
TEST(DideroZeduPalette, BackgroundGradient_TopLeftToBottomRight)
{
    const DideroZeduPalette &calm = DideroZeduPalette::light();
    const QLinearGradient gradient = calm.backgroundGradient(QRectF(10, 20, 100, 50));
    EXPECT_EQ(gradient.start(), QPointF(10, 20));
    EXPECT_EQ(gradient.finalStop(), QPointF(110, 70));
    // Stops the test on another count, because the next lines index both stops.
    ASSERT_EQ(gradient.stops().size(), 2);
    EXPECT_EQ(gradient.stops()[0].second, calm.gradientStart);
    EXPECT_EQ(gradient.stops()[1].second, calm.gradientEnd);
}

} // namespace
} // namespace vevuvi
