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

} // namespace vevuvi
