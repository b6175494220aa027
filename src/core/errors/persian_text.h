#pragma once

#include <QString>

namespace vevuvi {

// True when the text holds a character of the Arabic block (U+0600–U+06FF).
bool containsPersianLetter(const QString &text);

// The trimmed text when it is not empty and holds a Persian letter, else the fallback.
QString persianOrFallback(const QString &text, const QString &fallback);

} // namespace vevuvi
