/*
 * Checks a hex digit reader that gives 0 to 15 for both letter cases and -1 for the other bytes
 * tried.
 */
#include "core/extensions/hex_digit.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

TEST(HexDigitValue, DigitsAndTheBytesAroundThem)
{
    // The refused bytes hug the accepted ranges: '/' and ':' enclose the digits, '@' and 'G' the
    // capitals, '`' and 'g' the small letters. Bytes from 0x80 up are negative where char is
    // signed.
    struct Case {
        char c;
        int expected;
    } cases[] = {
        {'0', 0},   {'9', 9},  {'a', 10},        {'f', 15},        {'A', 10},        {'F', 15}, {'/', -1},
        {':', -1},  {'`', -1}, {'g', -1},        {'@', -1},        {'G', -1},        {'x', -1}, {' ', -1},
        {'\0', -1}, {'%', -1}, {char(0x80), -1}, {char(0xB0), -1}, {char(0xFF), -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hexDigitValue(c.c), c.expected) << "byte " << int(static_cast<unsigned char>(c.c));
}

TEST(HexDigitValue, EveryDigitReadsAsItsValue)
{
    const char lower[] = "0123456789abcdef";
    const char upper[] = "0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(hexDigitValue(lower[i]), i);
        EXPECT_EQ(hexDigitValue(upper[i]), i);
    }
    // Compiles only while the function stays constexpr.
    static_assert(hexDigitValue('c') == 12);
}

} // namespace
} // namespace vevuvi
