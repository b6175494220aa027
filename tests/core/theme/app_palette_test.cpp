/*
 * Checks that a palette name is matched exactly: a changed capital or a leading space is enough to
 * miss. A miss returns the fallback passed in, and the fallbacks vary so that one fixed default
 * could not pass.
 */
#include "core/theme/app_palette.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

TEST(AppPaletteX, Parse_ExactNameOnly)
{
    EXPECT_EQ(AppPaletteX::parse(u"oceanMist", AppPalette::vevuviTeal), AppPalette::oceanMist);
    EXPECT_EQ(AppPaletteX::parse(u"roseSage", AppPalette::vevuviTeal), AppPalette::roseSage);
    EXPECT_EQ(AppPaletteX::parse(u"OceanMist", AppPalette::vevuviTeal), AppPalette::vevuviTeal);
    EXPECT_EQ(AppPaletteX::parse(u"oceanmist", AppPalette::midnightIndigo), AppPalette::midnightIndigo);
    EXPECT_EQ(AppPaletteX::parse(u" oceanMist", AppPalette::warmSand), AppPalette::warmSand);
    EXPECT_EQ(AppPaletteX::parse(u"", AppPalette::lavenderCalm), AppPalette::lavenderCalm);
}

} // namespace
} // namespace vevuvi
