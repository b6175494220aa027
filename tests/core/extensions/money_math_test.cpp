/*
 * Pins arithmetic on money amounts held as qint64 or double: a result outside the range stops at
 * the nearest end instead of wrapping, and real sums stay finite. The tests go from whole amounts,
 * through converting and scaling doubles, to sums of doubles and the limit for typed amounts.
 * Integer and double arguments use the same names for add and subtract, so the literal types in a
 * call decide what is tested.
 */
#include "core/extensions/money_math.h"

#include <gtest/gtest.h>

#include <limits>

namespace vevuvi {
namespace {

constexpr qint64 moneyTop = std::numeric_limits<qint64>::max();
constexpr qint64 moneyBottom = std::numeric_limits<qint64>::min();

enum class MoneyOp { add, subtract, multiply };

struct MoneyWholeCase {
    MoneyOp op;
    qint64 a, b, expected;
};

TEST(MoneyMath, WholeAmountsStopAtTheEndsOfTheRange)
{
    // The range is lopsided, since -moneyBottom is one more than moneyTop: 0 - moneyBottom has to
    // stop at the top, while -1 - moneyBottom fits exactly. The multiply rows step just outside:
    // moneyTop / 2 + 1 is 2^62, and twice that is 2^63, one past the top.
    const MoneyWholeCase cases[] = {
        {MoneyOp::add, 2, 3, 5},
        {MoneyOp::add, moneyTop, 1, moneyTop},
        {MoneyOp::add, 9'000'000'000'000'000'000, 9'000'000'000'000'000'000, moneyTop},
        {MoneyOp::add, moneyBottom, -1, moneyBottom},
        {MoneyOp::add, moneyTop, moneyBottom, -1},
        {MoneyOp::add, -5, moneyTop, moneyTop - 5},
        {MoneyOp::subtract, 10, 25, -15},
        {MoneyOp::subtract, -10, moneyTop, moneyBottom},
        {MoneyOp::subtract, moneyTop, -1, moneyTop},
        {MoneyOp::subtract, 0, moneyBottom, moneyTop},
        {MoneyOp::subtract, moneyBottom, 1, moneyBottom},
        {MoneyOp::subtract, -1, moneyBottom, moneyTop},
        {MoneyOp::multiply, 12'500, 4, 50'000},
        {MoneyOp::multiply, moneyTop / 2 + 1, 2, moneyTop},
        {MoneyOp::multiply, -(moneyTop / 2) - 2, 2, moneyBottom},
        {MoneyOp::multiply, 3'000'000'000'000'000'000, -4, moneyBottom},
        {MoneyOp::multiply, moneyBottom, -1, moneyTop},
        {MoneyOp::multiply, moneyBottom, 0, 0},
    };
    for (const MoneyWholeCase &c : cases) {
        const qint64 got = c.op == MoneyOp::add        ? MoneyMath::add(c.a, c.b)
                           : c.op == MoneyOp::subtract ? MoneyMath::subtract(c.a, c.b)
                                                       : MoneyMath::multiply(c.a, c.b);
        EXPECT_EQ(got, c.expected) << int(c.op) << " " << c.a << " " << c.b;
    }
    // The lowest amount has no positive counterpart, so it too stops at the top.
    EXPECT_EQ(MoneyMath::negate(moneyBottom), moneyTop);
    EXPECT_EQ(MoneyMath::negate(350'000), -350'000);
    // Signed overflow inside the function would not compile here, so this also shows that the
    // limit is reached without overflowing.
    static_assert(MoneyMath::add(moneyTop, moneyTop) == moneyTop);
}

TEST(MoneyMath, RealValuesBecomeWholeAmountsInsideTheRange)
{
    // The fraction is dropped towards zero and NaN counts as 0. 9223372036854775808.0 is 2^63, and
    // moneyTop turned into a double rounds up to that same value, so a test for "greater than
    // moneyTop" made in doubles would miss it.
    const struct {
        double value;
        qint64 expected;
    } cases[] = {
        {12.9, 12},
        {-12.9, -12},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {9.3e18, moneyTop},
        {9223372036854775808.0, moneyTop},
        {-9223372036854775808.0, moneyBottom},
        {-1e300, moneyBottom},
        {std::numeric_limits<double>::infinity(), moneyTop},
        {-std::numeric_limits<double>::infinity(), moneyBottom},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MoneyMath::fromReal(c.value), c.expected) << c.value;

    EXPECT_EQ(MoneyMath::scale(3'000'000, 10.0 / 30.0), 1'000'000);
    // Unlike fromReal, scale rounds, with halves going away from zero: 2.5 gives 3 and -2.5 gives
    // -3.
    EXPECT_EQ(MoneyMath::scale(5, 0.5), 3);
    EXPECT_EQ(MoneyMath::scale(-5, 0.5), -3);
    EXPECT_EQ(MoneyMath::scale(moneyTop, 2.0), moneyTop);
    EXPECT_EQ(MoneyMath::scale(moneyTop, -2.0), moneyBottom);
}

TEST(MoneyMath, RealSumsStayFinite)
{
    constexpr double huge = std::numeric_limits<double>::max();
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(MoneyMath::add(1.5, 2.25), 3.75);
    EXPECT_EQ(MoneyMath::add(huge, huge), huge);
    EXPECT_EQ(MoneyMath::subtract(-huge, huge), -huge);
    // Plain arithmetic would give NaN for this sum and the next. Here the infinities cancel to 0,
    // and a NaN operand counts as nothing.
    EXPECT_EQ(MoneyMath::add(inf, -inf), 0.0);
    EXPECT_EQ(MoneyMath::add(std::numeric_limits<double>::quiet_NaN(), 4.0), 4.0);
    EXPECT_EQ(MoneyMath::subtract(1'000'000.0, 1'250'000.0), -250'000.0);
}

TEST(MoneyMath, TypedAmountsEndAtAThousandTrillion)
{
    // The limit itself is typable in both directions. It lies below 2^53, about 9.0e15, up to
    // which a double holds whole numbers exactly.
    EXPECT_TRUE(MoneyMath::isTypable(MoneyMath::maxTypedAmount));
    EXPECT_TRUE(MoneyMath::isTypable(-MoneyMath::maxTypedAmount));
    EXPECT_FALSE(MoneyMath::isTypable(MoneyMath::maxTypedAmount + 1));
    EXPECT_FALSE(MoneyMath::isTypable(-MoneyMath::maxTypedAmount - 1));
    EXPECT_FALSE(MoneyMath::isTypable(moneyTop));
    EXPECT_TRUE(MoneyMath::isTypable(1e15));
    // Doubles near 1e15 are 0.125 apart, so this literal is stored as 1e15 + 0.25, just over the
    // limit.
    EXPECT_FALSE(MoneyMath::isTypable(1.0000000000000002e15));
    EXPECT_FALSE(MoneyMath::isTypable(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(MoneyMath::isTypable(std::numeric_limits<double>::quiet_NaN()));
    // Every typable whole amount survives a trip through a double.
    EXPECT_EQ(qint64(double(MoneyMath::maxTypedAmount - 1)), MoneyMath::maxTypedAmount - 1);
    // The message spells the limit out, so the two have to change together.
    EXPECT_TRUE(MoneyMath::tooLargeMessage().contains(QStringLiteral(u"۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰")));
}

} // namespace
} // namespace vevuvi
