#include "core/extensions/string_x.h"

#include "core/datetime/date_formatter.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// [+-]? (digits [. digits?] | . digits) ([eE] [+-]? digits)?
bool isPlainDecimal(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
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
    if (mantissaDigits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == n;
}

} // namespace

QString StringX::toPersianDigits(const QString &text)
{
    return DateFormatter::toPersianDigits(DateFormatter::toEnglishDigits(text));
}

std::optional<double> StringX::toDoubleOrNull(const QString &text)
{
    const QString plain = DateFormatter::toEnglishDigits(text).trimmed();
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
    return plain.startsWith(u'-') ? -0.0 : 0.0;
}

} // namespace vevuvi
