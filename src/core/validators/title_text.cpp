/*
 * Finds control characters and unpaired surrogates in titles and strips bidi controls, reading
 * UTF-16 code units and leaving the caller's string unchanged.
 */
#include "core/validators/title_text.h"

namespace vevuvi {

namespace {

bool isBidiControl(char16_t u)
{
    // The marks U+200E and U+200F lie outside both ranges and stay in the title.
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

} // namespace

bool TitleText::hasControl(QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r')
            continue;
        if (u <= 0x1F || u == 0x7F)
            return true;
    }
    return false;
}

bool TitleText::hasLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // Stepping over the low half keeps it from being taken for a lone one on the next turn.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        else if (QChar::isSurrogate(u))
            return true;
    }
    return false;
}

QString TitleText::withoutBidiControls(const QString &text)
{
    QString out = text;
    out.removeIf([](QChar c) { return isBidiControl(c.unicode()); });
    return out;
}

} // namespace vevuvi
