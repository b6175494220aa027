/*
 * Chooses between a text and its fallback by looking for one character of the Arabic block; digits
 * there count too, so "۱۲" passes while "12" gives the fallback.
 */
#include "core/errors/persian_text.h"

namespace vevuvi {

bool containsPersianLetter(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF)
            return true;
    }
    return false;
}

QString persianOrFallback(const QString &text, const QString &fallback)
{
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && containsPersianLetter(trimmed) ? trimmed : fallback;
}

} // namespace vevuvi
