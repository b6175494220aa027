/*
 * Checks conversion between enum values and their names, driven by an enumNameTable() overload
 * found through the enum's type. Names are listed in the order of the enumerators.
 */
#include "core/shared/enum_names.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

enum class Shade { light, dark, system };
constexpr auto enumNameTable(Shade)
{
    return enumNames(u"light", u"dark", u"system");
}

struct Holder {
    enum class Inner { first, second };
    // A friend, so that lookup by argument type finds it for an enum nested in a class.
    friend constexpr auto enumNameTable(Inner) { return enumNames(u"first", u"second"); }
};

// Shows that the lookup works at compile time.
static_assert(enumNameView(Shade::dark) == u"dark");

TEST(EnumNames, NameAndBack_ForEveryValue)
{
    for (Shade s : {Shade::light, Shade::dark, Shade::system})
        EXPECT_EQ(enumFromName<Shade>(enumName(s)), s);
    EXPECT_EQ(enumName(Holder::Inner::second), u"second"_s);
    EXPECT_EQ(enumFromName<Holder::Inner>(u"first"), Holder::Inner::first);
}

TEST(EnumNames, UnknownNames_AreNulloptOrFallback)
{
    // Matching is exact: case counts, and a longer text that begins with a known name is refused.
    EXPECT_EQ(enumFromName<Shade>(u"Dark"), std::nullopt);
    EXPECT_EQ(enumFromName<Shade>(u""), std::nullopt);
    EXPECT_EQ(enumFromName<Shade>(u"darker"), std::nullopt);
    EXPECT_EQ(enumFromName(u"unknown", Shade::system), Shade::system);
    // Three names exist, so value 7 yields an empty string.
    EXPECT_TRUE(enumName(static_cast<Shade>(7)).isEmpty());
}

} // namespace
} // namespace vevuvi
