/*
 * Reads typed whole numbers and lays out phone numbers for right-to-left text. Both parsers first
 * turn Persian and Arabic-Indic digits into ASCII, so later checks need to know one digit set.
 * Phone display turns the result back into Persian digits and isolates it last.
 */
#include "core/extensions/display_text.h"

#include "core/extensions/string_x.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Covers the two direction marks and the isolates U+2066 to U+2069, so a number already wrapped by
// leftToRightText can be read again.
bool isLayoutMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || (u >= 0x2066 && u <= 0x2069);
}

} // namespace

QString leftToRightText(const QString &text)
{
    return u"\u2066"_s + text + u"\u2069"_s;
}

std::optional<qint64> wholeNumberOrNull(const QString &text)
{
    const QString plain = StringX::toAsciiDigits(text).trimmed();
    const bool signed_ = plain.startsWith(u'+') || plain.startsWith(u'-');
    // Empty text and a lone sign hold no digit and stop here.
    if (plain.size() == (signed_ ? 1 : 0))
        return std::nullopt;
    for (qsizetype i = signed_ ? 1 : 0; i < plain.size(); ++i) {
        if (!isAsciiDigit(plain[i]))
            return std::nullopt;
    }
    bool ok = false;
    // Past the loop only the range can fail: "9223372036854775808" gives nullopt.
    const qint64 value = (plain.startsWith(u'+') ? plain.mid(1) : plain).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString phoneDisplayText(const QString &phone)
{
    QString local;
    for (const QChar c : StringX::toAsciiDigits(phone)) {
        if (!c.isSpace() && c != u'-' && c != u'(' && c != u')' && !isLayoutMark(c))
            local.append(c);
    }
    // The length tests protect numbers that merely begin like a prefix: the ten digits
    // "9810000000" keep their 98, while twelve digits lose it.
    if (local.startsWith(u"+98"_s))
        local.remove(0, 3);
    else if (local.startsWith(u"0098"_s))
        local.remove(0, 4);
    else if (local.startsWith(u"98"_s) && local.size() == 12)
        local.remove(0, 2);
    else if (local.startsWith(u'0') && local.size() == 11)
        local.remove(0, 1);
    bool mobile = local.size() == 10 && local.startsWith(u'9');
    for (const QChar c : local)
        mobile = mobile && isAsciiDigit(c);
    const QString shown =
        mobile ? u"+98 "_s + local.left(3) + u' ' + local.mid(3, 3) + u' ' + local.right(4) : phone.trimmed();
    return leftToRightText(StringX::toPersianDigits(shown));
}

} // namespace vevuvi
