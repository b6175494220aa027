#include "core/extensions/string_x.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr char16_t persianZero = u'\u06F0';
constexpr char16_t arabicIndicZero = u'\u0660';

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// [+-]? (digits [. digits?] | . digits) ([eE] [+-]? digits)?
bool isPlainDecimal(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Moves i past a run of digits and returns its length; zero means there was none.
    auto digits = [&] {
        const qsizetype begin = i;
        while (i < n && isAsciiDigit(text[i]))
            ++i;
        return i - begin;
    };

    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype mantissaDigits = digits();
    if (i < n && text[i] == u'.') {
        ++i;
        mantissaDigits += digits();
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and "+" do not.
    if (mantissaDigits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    // Text left over means another syntax: "0x10" stops at the x and is refused.
    return i == n;
}

// Removes the Persian thousands separators of the whole part ("۱٬۲۳۴٫۵" → "1234٫5") where
// they group it by three; one anywhere else, or a wrong group, gives an empty text.
QString withoutGrouping(const QString &text)
{
    constexpr QChar grouping(u'\u066C');
    if (!text.contains(grouping))
        return text;
    qsizetype i = (text.startsWith(u'+') || text.startsWith(u'-')) ? 1 : 0;
    const qsizetype begin = i;
    qsizetype groupDigits = 0;
    bool grouped = false;
    // Walks the whole part and stops at the first character that is neither digit nor separator.
    // For "1٬234٫5" the first group has one digit, the second three, and the walk ends at the
    // decimal separator, giving "1234٫5".
    for (; i < text.size() && (isAsciiDigit(text[i]) || text[i] == grouping); ++i) {
        if (text[i] != grouping) {
            ++groupDigits;
            continue;
        }
        // The first group may have one to three digits, every later one exactly three; a leading
        // or doubled separator has a group of zero and fails.
        const bool firstGroupFits = grouped || (groupDigits >= 1 && groupDigits <= 3);
        if (!firstGroupFits || (grouped && groupDigits != 3))
            return QString();
        grouped = true;
        groupDigits = 0;
    }
    // The last group has no separator after it, so it is checked here: "12٬34" fails with two
    // digits. The search from i also refuses a separator in the fraction.
    if (groupDigits != 3 || text.indexOf(grouping, i) >= 0)
        return QString();
    QString whole = text.mid(begin, i - begin);
    whole.remove(grouping);
    return text.left(begin) + whole + text.mid(i);
}

} // namespace

QString StringX::toPersianDigits(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            c = QChar(char16_t(persianZero + (u - u'0')));
        else if (u >= arabicIndicZero && u <= arabicIndicZero + 9)
            c = QChar(char16_t(persianZero + (u - arabicIndicZero)));
    }
    return result;
}

QString StringX::persianNumber(qint64 number)
{
    return toPersianDigits(QString::number(number));
}

QString StringX::persianDecimal(double value, int decimals)
{
    decimals = std::max(decimals, 0);
    double rounded = value;
    if (std::isfinite(value)) {
        const double scale = std::pow(10.0, decimals);
        const double scaled = value * scale;
        // Scaling may overflow, as 1e308 with two places does; the value then stays unrounded
        // instead of becoming infinite. Otherwise 0.125 with two places goes through 12.5 and 13
        // to 0.13.
        if (std::isfinite(scaled))
            rounded = std::round(scaled) / scale;
        // Adding 0.0 turns -0.0 into 0.0.
        rounded += 0.0;
    }
    return toPersianNumberText(QString::number(rounded, 'f', decimals));
}

QString StringX::persianGrouped(qint64 number)
{
    const QString digits = QString::number(number);
    // The sign is split off as text, because negating the smallest qint64 would overflow.
    const qsizetype signLength = digits.startsWith(u'-') ? 1 : 0;
    QString grouped;
    const qsizetype count = digits.size() - signLength;
    for (qsizetype i = 0; i < count; ++i) {
        // A separator goes in where a multiple of three digits remains: in 12345 that is at i = 2,
        // with three left.
        if (i > 0 && (count - i) % 3 == 0)
            grouped += u'\u066C';
        grouped += digits[signLength + i];
    }
    return digits.left(signLength) + toPersianDigits(grouped);
}

QString StringX::toPersianNumberText(const QString &text)
{
    const QString digits = toPersianDigits(text);
    auto isDigit = [](QChar c) { return c.unicode() >= persianZero && c.unicode() <= persianZero + 9; };
    QString result = digits;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const QChar c = digits[i];
        // Neighbours are looked up in digits, which holds only Persian digits by now and is not
        // altered by the replacements in result. A full stop after a number therefore stays,
        // having no digit behind it.
        const bool afterDigit = i > 0 && isDigit(digits[i - 1]);
        const bool beforeDigit = i + 1 < digits.size() && isDigit(digits[i + 1]);
        if (c == u'.' && afterDigit && beforeDigit)
            result[i] = QChar(u'\u066B');
        else if (c == u',' && afterDigit && beforeDigit)
            result[i] = QChar(u'\u066C');
        else if (c == u'%' && afterDigit)
            result[i] = QChar(u'\u066A');
    }
    return result;
}

QString StringX::toAsciiDigits(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        const char16_t u = c.unicode();
        if (u >= persianZero && u <= persianZero + 9)
            c = QChar(char16_t(u'0' + (u - persianZero)));
        else if (u >= arabicIndicZero && u <= arabicIndicZero + 9)
            c = QChar(char16_t(u'0' + (u - arabicIndicZero)));
    }
    return result;
}

std::optional<double> StringX::toDoubleOrNull(const QString &text)
{
    QString plain = withoutGrouping(toAsciiDigits(text).trimmed());
    plain.replace(QChar(u'\u066B'), u'.');
    if (!isPlainDecimal(plain))
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (ok)
        return value;
    // Qt reports both overflow and underflow as failures. A value too small for a
    // double is zero (with its sign); one too large is not a number we can use.
    if (std::isinf(value))
        return std::nullopt;
    // "1e-400" gives 0.0 and "-1e-400" gives -0.0.
    return plain.startsWith(u'-') ? -0.0 : 0.0;
}

} // namespace vevuvi
