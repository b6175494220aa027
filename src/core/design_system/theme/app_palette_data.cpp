/*
 * Holds the colours of six palettes in a light and a dark form and hands out the matching record.
 * Each form is a table of 27 packed colours whose meaning comes from position alone. make() turns
 * a table into a record with named fields, and AppPaletteData::of() builds all twelve records on
 * its first call and afterwards only picks one by index. Three orders must therefore agree: the
 * table entries with make(), the records with the enum values, and the light half before the dark
 * half.
 */
#include "core/design_system/theme/app_palette_data.h"

namespace vevuvi {
namespace {

// Qt packs a QRgb as 0xAARRGGBB, so the first two hex digits are the opacity. Being constexpr, it
// lets the tables be compile-time constants.
constexpr QRgb argb(unsigned value)
{
    return QRgb(value);
}

// The array type rejects a 28th entry, but a table with fewer than 27 still compiles: the missing
// places at the end become 0, which is fully transparent black. An entry inserted in the middle
// moves every later colour to the wrong field, so change the tables and the indices here together.
AppPaletteData make(AppPalette palette, Brightness brightness, const std::array<QRgb, 27> &c)
{
    AppPaletteData d;
    d.palette = palette;
    d.brightness = brightness;
    // fromRgba keeps the opacity byte, whereas building a QColor directly from a QRgb ignores it
    // and gives an opaque colour. This matters for glassFill, glassTint and shadow, the only
    // translucent entries in the tables.
    d.primary = QColor::fromRgba(c[0]);
    d.onPrimary = QColor::fromRgba(c[1]);
    d.primaryContainer = QColor::fromRgba(c[2]);
    d.onPrimaryContainer = QColor::fromRgba(c[3]);
    d.secondary = QColor::fromRgba(c[4]);
    d.onSecondary = QColor::fromRgba(c[5]);
    d.secondaryContainer = QColor::fromRgba(c[6]);
    d.onSecondaryContainer = QColor::fromRgba(c[7]);
    d.tertiary = QColor::fromRgba(c[8]);
    d.onTertiary = QColor::fromRgba(c[9]);
    d.tertiaryContainer = QColor::fromRgba(c[10]);
    d.onTertiaryContainer = QColor::fromRgba(c[11]);
    d.background = QColor::fromRgba(c[12]);
    d.surface = QColor::fromRgba(c[13]);
    d.surfaceHighest = QColor::fromRgba(c[14]);
    d.onSurface = QColor::fromRgba(c[15]);
    d.onSurfaceVariant = QColor::fromRgba(c[16]);
    d.outline = QColor::fromRgba(c[17]);
    d.outlineVariant = QColor::fromRgba(c[18]);
    d.success = QColor::fromRgba(c[19]);
    d.warning = QColor::fromRgba(c[20]);
    d.danger = QColor::fromRgba(c[21]);
    d.glassFill = QColor::fromRgba(c[22]);
    d.glassTint = QColor::fromRgba(c[23]);
    d.shadow = QColor::fromRgba(c[24]);
    d.gradientStart = QColor::fromRgba(c[25]);
    d.gradientEnd = QColor::fromRgba(c[26]);
    return d;
}

// To find a field, count six entries to a row from 0: the fifth entry of the fourth row is 3 * 6 +
// 4 = 22, which make() stores as glassFill. Its 0xD9 is 217 of 255, about 85 % opaque. In the
// light tables both glass colours are white and differ only in opacity, and the three colours that
// lie on primary, secondary and tertiary are opaque white.
constexpr std::array<QRgb, 27> vevuviTealLight{
    argb(0xFF397F77u), argb(0xFFFFFFFFu), argb(0xFFBFEDE6u), argb(0xFF073B36u), argb(0xFF6875A6u), argb(0xFFFFFFFFu),
    argb(0xFFDDE1FFu), argb(0xFF202B59u), argb(0xFF9A6B24u), argb(0xFFFFFFFFu), argb(0xFFFFDFA5u), argb(0xFF332000u),
    argb(0xFFF4F8F6u), argb(0xFFFCFDFCu), argb(0xFFE5EFECu), argb(0xFF172320u), argb(0xFF566662u), argb(0xFF82928Du),
    argb(0xFFC5D2CEu), argb(0xFF4D8B69u), argb(0xFFA4772Du), argb(0xFFB45F57u), argb(0xD9FFFFFFu), argb(0xCCFFFFFFu),
    argb(0x1F18302Bu), argb(0xFFE3F3EEu), argb(0xFFECEBFAu),
};
constexpr std::array<QRgb, 27> oceanMistLight{
    argb(0xFF287F99u), argb(0xFFFFFFFFu), argb(0xFFBDEAFFu), argb(0xFF003543u), argb(0xFF377F73u), argb(0xFFFFFFFFu),
    argb(0xFFB9F0E2u), argb(0xFF00382Fu), argb(0xFF6A68A5u), argb(0xFFFFFFFFu), argb(0xFFE4DFFFu), argb(0xFF211E5Bu),
    argb(0xFFF2F8FBu), argb(0xFFFBFDFFu), argb(0xFFE2F0F5u), argb(0xFF13252Cu), argb(0xFF53666Eu), argb(0xFF7F929Au),
    argb(0xFFC3D2D8u), argb(0xFF438A70u), argb(0xFFA5792Eu), argb(0xFFB5605Cu), argb(0xD9FFFFFFu), argb(0xCCFFFFFFu),
    argb(0x1F123341u), argb(0xFFDDF3FAu), argb(0xFFE5F5F0u),
};
constexpr std::array<QRgb, 27> lavenderCalmLight{
    argb(0xFF7462B5u), argb(0xFFFFFFFFu), argb(0xFFE7DEFFu), argb(0xFF29165Fu), argb(0xFF3E818Du), argb(0xFFFFFFFFu),
    argb(0xFFBCEBF3u), argb(0xFF00363Du), argb(0xFF9B5E78u), argb(0xFFFFFFFFu), argb(0xFFFFD8E5u), argb(0xFF3D1028u),
    argb(0xFFF8F5FCu), argb(0xFFFFFBFFu), argb(0xFFEEE8F5u), argb(0xFF211D28u), argb(0xFF655E6Du), argb(0xFF938B99u),
    argb(0xFFD5CEDCu), argb(0xFF53876Du), argb(0xFFA07732u), argb(0xFFB65E67u), argb(0xD9FFFFFFu), argb(0xCCFFFFFFu),
    argb(0x1F30254Au), argb(0xFFF0E8FFu), argb(0xFFE4F4F6u),
};
// The glass fill is slightly denser here and in roseSageLight, 0xDE or about 87 %, than the 0xD9
// of the other light tables.
constexpr std::array<QRgb, 27> warmSandLight{
    argb(0xFF8A6338u), argb(0xFFFFFFFFu), argb(0xFFFFDDBAu), argb(0xFF321A00u), argb(0xFF557867u), argb(0xFFFFFFFFu),
    argb(0xFFD7EADDu), argb(0xFF123528u), argb(0xFF8C6070u), argb(0xFFFFFFFFu), argb(0xFFFFD9E3u), argb(0xFF3A1523u),
    argb(0xFFFAF6F0u), argb(0xFFFFFBF7u), argb(0xFFF0E7DBu), argb(0xFF261F18u), argb(0xFF6B6259u), argb(0xFF998F84u),
    argb(0xFFDDD3C7u), argb(0xFF5D886Bu), argb(0xFFA4742Cu), argb(0xFFB45F55u), argb(0xDEFFFFFFu), argb(0xCCFFFFFFu),
    argb(0x213C2D1Eu), argb(0xFFFFEEDBu), argb(0xFFE8F2E9u),
};
constexpr std::array<QRgb, 27> midnightIndigoLight{
    argb(0xFF5265B0u), argb(0xFFFFFFFFu), argb(0xFFDDE1FFu), argb(0xFF0D1B61u), argb(0xFF397E7Au), argb(0xFFFFFFFFu),
    argb(0xFFBCECE6u), argb(0xFF003734u), argb(0xFF8A5D91u), argb(0xFFFFFFFFu), argb(0xFFFFD6FFu), argb(0xFF38113Fu),
    argb(0xFFF5F6FCu), argb(0xFFFCF8FFu), argb(0xFFE9EAF4u), argb(0xFF1C1E29u), argb(0xFF606270u), argb(0xFF8D8E9Bu),
    argb(0xFFD1D1DEu), argb(0xFF4E886Cu), argb(0xFFA17832u), argb(0xFFB65F62u), argb(0xD9FFFFFFu), argb(0xCCFFFFFFu),
    argb(0x20202B55u), argb(0xFFE6E9FFu), argb(0xFFE4F3F1u),
};
constexpr std::array<QRgb, 27> roseSageLight{
    argb(0xFF9A5F72u), argb(0xFFFFFFFFu), argb(0xFFFFD9E3u), argb(0xFF3D1326u), argb(0xFF5D7664u), argb(0xFFFFFFFFu),
    argb(0xFFD9E9D9u), argb(0xFF193823u), argb(0xFF776B3Du), argb(0xFFFFFFFFu), argb(0xFFF1E6B5u), argb(0xFF282300u),
    argb(0xFFFAF6F7u), argb(0xFFFFF9FAu), argb(0xFFF1E7EAu), argb(0xFF271D20u), argb(0xFF6E6065u), argb(0xFF9B8C91u),
    argb(0xFFDFCFD4u), argb(0xFF5C886Bu), argb(0xFFA47A33u), argb(0xFFB85F65u), argb(0xDEFFFFFFu), argb(0xCCFFFFFFu),
    argb(0x202D2025u), argb(0xFFFFE8EFu), argb(0xFFE8F2E9u),
};
// In the dark tables the accents are pale and the colours on them are dark, the reverse of the
// light tables. The glass colours are tinted instead of white, at 0xB3 (about 70 %) for the fill
// and 0x80 (about 50 %) for the tint.
constexpr std::array<QRgb, 27> vevuviTealDark{
    argb(0xFF8CD5CBu), argb(0xFF003731u), argb(0xFF245F58u), argb(0xFFB8F2E9u), argb(0xFFB9C2F2u), argb(0xFF26305Fu),
    argb(0xFF3E4978u), argb(0xFFDDE1FFu), argb(0xFFE8C47Du), argb(0xFF402D00u), argb(0xFF5B430Fu), argb(0xFFFFDFA5u),
    argb(0xFF081512u), argb(0xFF10201Cu), argb(0xFF1A2E29u), argb(0xFFE3EEEAu), argb(0xFFB5C9C3u), argb(0xFF80948Eu),
    argb(0xFF344A44u), argb(0xFF82C79Du), argb(0xFFE1BB73u), argb(0xFFE49A91u), argb(0xB3162924u), argb(0x80526E67u),
    argb(0x80000000u), argb(0xFF0B211Cu), argb(0xFF171B2Du),
};
// The colours on the three containers, entries 3, 7 and 11, repeat the light table's containers,
// entries 2, 6 and 10; 0xFFBDEAFF is the first such pair. The other dark tables do the same,
// except for entry 3 of vevuviTealDark. The values are copied, so changing one table leaves the
// other as it was.
constexpr std::array<QRgb, 27> oceanMistDark{
    argb(0xFF82D1EDu), argb(0xFF003543u), argb(0xFF075D73u), argb(0xFFBDEAFFu), argb(0xFF7FD8C7u), argb(0xFF00382Fu),
    argb(0xFF145F54u), argb(0xFFB9F0E2u), argb(0xFFC5C0FFu), argb(0xFF302C70u), argb(0xFF494489u), argb(0xFFE4DFFFu),
    argb(0xFF07161Cu), argb(0xFF0E242Du), argb(0xFF18333Du), argb(0xFFDDEEF4u), argb(0xFFB1C8D1u), argb(0xFF7D949Du),
    argb(0xFF304A54u), argb(0xFF78C9A5u), argb(0xFFE2BC74u), argb(0xFFE39B95u), argb(0xB3152A33u), argb(0x80536F79u),
    argb(0x80000000u), argb(0xFF092430u), argb(0xFF102A28u),
};
constexpr std::array<QRgb, 27> lavenderCalmDark{
    argb(0xFFCBBEFFu), argb(0xFF3A2876u), argb(0xFF51408Du), argb(0xFFE7DEFFu), argb(0xFF86D1DDu), argb(0xFF00363Du),
    argb(0xFF185E68u), argb(0xFFBCEBF3u), argb(0xFFFFB0CCu), argb(0xFF5B2840u), argb(0xFF793E58u), argb(0xFFFFD8E5u),
    argb(0xFF110E1Au), argb(0xFF1A1625u), argb(0xFF282238u), argb(0xFFEDE7F2u), argb(0xFFCEC5D5u), argb(0xFF978EA0u),
    argb(0xFF494151u), argb(0xFF8BC9A8u), argb(0xFFE0BD77u), argb(0xFFE89AA4u), argb(0xB31E192Bu), argb(0x806C607Eu),
    argb(0x80000000u), argb(0xFF211833u), argb(0xFF142A31u),
};
constexpr std::array<QRgb, 27> warmSandDark{
    argb(0xFFF0BD84u), argb(0xFF4A2900u), argb(0xFF69451Du), argb(0xFFFFDDBAu), argb(0xFFBBD1C2u), argb(0xFF263E31u),
    argb(0xFF3C5647u), argb(0xFFD7EADDu), argb(0xFFFFB1C8u), argb(0xFF552338u), argb(0xFF70394Fu), argb(0xFFFFD9E3u),
    argb(0xFF17110Cu), argb(0xFF241B14u), argb(0xFF34281Eu), argb(0xFFF1E9E1u), argb(0xFFD1C6BAu), argb(0xFF9B9084u),
    argb(0xFF51463Bu), argb(0xFF96C7A2u), argb(0xFFE6BA71u), argb(0xFFE39A90u), argb(0xB32C2118u), argb(0x80746658u),
    argb(0x80000000u), argb(0xFF2B1D10u), argb(0xFF1D2B22u),
};
// The shadow is 0x99 here, 60 % black, where the other dark tables use 0x80.
constexpr std::array<QRgb, 27> midnightIndigoDark{
    argb(0xFFB8C3FFu), argb(0xFF1C2D75u), argb(0xFF37468Eu), argb(0xFFDDE1FFu), argb(0xFF83D4CEu), argb(0xFF003734u),
    argb(0xFF155F5Bu), argb(0xFFBCECE6u), argb(0xFFF2B6F5u), argb(0xFF4F2057u), argb(0xFF69386Fu), argb(0xFFFFD6FFu),
    argb(0xFF080B17u), argb(0xFF111527u), argb(0xFF1D2340u), argb(0xFFE6E8F5u), argb(0xFFC5C7D6u), argb(0xFF8F91A0u),
    argb(0xFF414554u), argb(0xFF84C7A2u), argb(0xFFE3BD74u), argb(0xFFE59A9Cu), argb(0xB3181C32u), argb(0x80616B91u),
    argb(0x99000000u), argb(0xFF101938u), argb(0xFF10282Bu),
};
// The last entry, gradientEnd, equals that of warmSandDark, and the two light tables also share
// theirs. Each table has its own copy, so a change to one palette does not reach the other.
constexpr std::array<QRgb, 27> roseSageDark{
    argb(0xFFFFB0C8u), argb(0xFF5A2438u), argb(0xFF773B50u), argb(0xFFFFD9E3u), argb(0xFFBDD0BEu), argb(0xFF293F2Eu),
    argb(0xFF405746u), argb(0xFFD9E9D9u), argb(0xFFD5C98Au), argb(0xFF3D3506u), argb(0xFF554D20u), argb(0xFFF1E6B5u),
    argb(0xFF171012u), argb(0xFF241A1Eu), argb(0xFF35262Bu), argb(0xFFF3E7EAu), argb(0xFFD5C2C8u), argb(0xFF9E8D93u),
    argb(0xFF534249u), argb(0xFF95C8A1u), argb(0xFFE4BE76u), argb(0xFFE79A9Fu), argb(0xB32D2025u), argb(0x80776269u),
    argb(0x80000000u), argb(0xFF2B1820u), argb(0xFF1D2B22u),
};

} // namespace

// The records are never changed after they are built and live until the program ends, so a caller
// may keep the returned reference.
const AppPaletteData &AppPaletteData::of(AppPalette palette, Brightness brightness)
{
    // Built once, on the first call, and C++ makes that safe when several threads arrive together.
    // Within each half the records must follow the numeric order of the enum, because the lookup
    // uses the position and does not check the palette stored in the record. A new palette needs a
    // record in both halves, a larger array size and an entry in allAppPalettes.
    static const std::array<AppPaletteData, 12> all{
        make(AppPalette::vevuviTeal, Brightness::light, vevuviTealLight),
        make(AppPalette::oceanMist, Brightness::light, oceanMistLight),
        make(AppPalette::lavenderCalm, Brightness::light, lavenderCalmLight),
        make(AppPalette::warmSand, Brightness::light, warmSandLight),
        make(AppPalette::midnightIndigo, Brightness::light, midnightIndigoLight),
        make(AppPalette::roseSage, Brightness::light, roseSageLight),
        make(AppPalette::vevuviTeal, Brightness::dark, vevuviTealDark),
        make(AppPalette::oceanMist, Brightness::dark, oceanMistDark),
        make(AppPalette::lavenderCalm, Brightness::dark, lavenderCalmDark),
        make(AppPalette::warmSand, Brightness::dark, warmSandDark),
        make(AppPalette::midnightIndigo, Brightness::dark, midnightIndigoDark),
        make(AppPalette::roseSage, Brightness::dark, roseSageDark),
    };
    // The remainder folds an out-of-range enum value back into the list instead of reading past
    // the array: with six palettes, 7 becomes 1, the oceanMist record.
    const auto index = std::size_t(palette) % allAppPalettes.size();
    // The dark half starts after as many records as there are palettes. With six, value 2 in dark
    // mode gives 6 + 2 = 8, the record made from lavenderCalmDark, and the highest index is 6 + 5
    // = 11. A brightness other than dark selects the light half.
    return all[(brightness == Brightness::dark ? allAppPalettes.size() : 0) + index];
}

} // namespace vevuvi
