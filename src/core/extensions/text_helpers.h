#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace vevuvi {

// The text cut to at most maxUnits UTF-16 code units, the ellipsis included: a longer
// text keeps its first maxUnits - ellipsis.size() units followed by the ellipsis, one
// unit fewer when the cut would split a surrogate pair. When the ellipsis alone does not
// fit, the text is cut without it. A maxUnits below 1 gives "".
QString truncateText(const QString &text, int maxUnits, const QString &ellipsis = {});

// True for an empty text or one made only of white space (QChar::isSpace).
bool isBlank(QStringView text) noexcept;

// The text without white space at either end, or none when it is none or nothing is left.
std::optional<QString> trimmedOrNone(const std::optional<QString> &text);

// The zero-width non-joiner (U+200C) of Persian orthography.
inline constexpr char16_t zeroWidthNonJoiner = u'\u200C';

// The text without its zero-width non-joiners.
QString withoutNonJoiners(const QString &text);

// True when the two texts are the same once their zero-width non-joiners are left out:
// a Persian text written with its non-joiners matches the same text written without them.
bool samePersianText(QStringView a, QStringView b) noexcept;

} // namespace vevuvi
