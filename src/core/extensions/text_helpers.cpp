/*
 * Cuts, trims and compares text by UTF-16 code units. The two non-joiner helpers treat U+200C as
 * absent: one builds a new text, the other compares in place without allocating.
 */
#include "core/extensions/text_helpers.h"

namespace vevuvi {

QString truncateText(const QString &text, int maxUnits, const QString &ellipsis)
{
    if (maxUnits < 1)
        return {};
    if (text.size() <= maxUnits)
        return text;
    const bool withEllipsis = ellipsis.size() <= maxUnits;
    // With maxUnits 5 and a one-unit ellipsis, four units of the text are kept.
    qsizetype keep = withEllipsis ? maxUnits - ellipsis.size() : maxUnits;
    // Reading at(keep) stays in range because keep is at most maxUnits, which is below the text's
    // size here.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate() && text.at(keep).isLowSurrogate())
        --keep;
    QString out = text.left(keep);
    if (withEllipsis)
        out += ellipsis;
    return out;
}

bool isBlank(QStringView text) noexcept
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

QString withoutNonJoiners(const QString &text)
{
    if (!text.contains(QChar(zeroWidthNonJoiner)))
        return text;
    QString result = text;
    result.remove(QChar(zeroWidthNonJoiner));
    return result;
}

bool samePersianText(QStringView a, QStringView b) noexcept
{
    qsizetype i = 0;
    qsizetype j = 0;
    for (;;) {
        while (i < a.size() && a[i] == QChar(zeroWidthNonJoiner))
            ++i;
        while (j < b.size() && b[j] == QChar(zeroWidthNonJoiner))
            ++j;
        // Both sides have skipped their non-joiners by now, so trailing ones do not count as a
        // difference.
        if (i == a.size() || j == b.size())
            return i == a.size() && j == b.size();
        if (a[i] != b[j])
            return false;
        ++i;
        ++j;
    }
}

} // namespace vevuvi
