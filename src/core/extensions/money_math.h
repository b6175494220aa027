#pragma once

#include <QString>

#include <cmath>
#include <limits>

namespace vevuvi {

// Arithmetic on whole money amounts that never overflows: every result outside the 64-bit
// range stops at its nearest end, so a sum of huge amounts stays huge and keeps its sign.
// Also the bound of an amount a person may type, shared by every money editor.
struct MoneyMath {
    MoneyMath() = delete;

    static constexpr qint64 maxAmount = std::numeric_limits<qint64>::max();
    static constexpr qint64 minAmount = std::numeric_limits<qint64>::min();
    // The largest amount a person may type (a thousand trillion); every whole number up to it
    // is also exact as a double.
    static constexpr qint64 maxTypedAmount = 1'000'000'000'000'000;

    static constexpr qint64 add(qint64 a, qint64 b) noexcept
    {
        qint64 out = 0;
        if (__builtin_add_overflow(a, b, &out))
            return b > 0 ? maxAmount : minAmount;
        return out;
    }

    static constexpr qint64 subtract(qint64 a, qint64 b) noexcept
    {
        qint64 out = 0;
        if (__builtin_sub_overflow(a, b, &out))
            return b < 0 ? maxAmount : minAmount;
        return out;
    }

    static constexpr qint64 negate(qint64 a) noexcept { return subtract(0, a); }

    // The amount times a count (of occurrences, of days).
    static constexpr qint64 multiply(qint64 amount, qint64 count) noexcept
    {
        qint64 out = 0;
        if (__builtin_mul_overflow(amount, count, &out))
            return (amount < 0) != (count < 0) ? minAmount : maxAmount;
        return out;
    }

    // A real number as a whole amount: the fraction dropped, NaN as 0, the ends held.
    static qint64 fromReal(double value) noexcept
    {
        if (std::isnan(value))
            return 0;
        // 2^63 is the first double above the range; the last one inside is below it.
        constexpr double limit = 9223372036854775808.0;
        if (value >= limit)
            return maxAmount;
        if (value < -limit)
            return minAmount;
        return qint64(value);
    }

    // The amount times a ratio, rounded to the nearest whole amount (halves away from zero).
    static qint64 scale(qint64 amount, double ratio) noexcept { return fromReal(std::round(double(amount) * ratio)); }

    // Real amounts (travel keeps them so): the sum and difference stay finite, an infinite
    // operand counts as the largest finite one and a NaN one as 0.
    static double add(double a, double b) noexcept { return finite(clean(a) + clean(b)); }
    static double subtract(double a, double b) noexcept { return finite(clean(a) - clean(b)); }

    static constexpr bool isTypable(qint64 amount) noexcept
    {
        return amount <= maxTypedAmount && amount >= -maxTypedAmount;
    }
    static bool isTypable(double amount) noexcept
    {
        return std::isfinite(amount) && std::abs(amount) <= double(maxTypedAmount);
    }

    // What an editor shows when a typed amount is above the bound.
    static QString tooLargeMessage()
    {
        return QStringLiteral(
            u"مبلغ نمی‌تواند بیشتر از ۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰ باشد.");
    }

private:
    static constexpr double top = std::numeric_limits<double>::max();
    static double finite(double value) noexcept { return value > top ? top : value < -top ? -top : value; }
    static double clean(double value) noexcept { return std::isnan(value) ? 0.0 : finite(value); }
};

} // namespace vevuvi
