#include "features/goals/presentation/editor/goal_editor_input_filters.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString leadingMatch(const QRegularExpression &pattern, const QString &text)
{
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(0) : QString();
}

} // namespace

QString goalDecimalInput(const QString &text)
{
    static const QRegularExpression pattern(u"^-?[0-9۰-۹٠-٩]*[.,٫]?[0-9۰-۹٠-٩]{0,3}"_s); // ascii-digits: digit classes
    return leadingMatch(pattern, text);
}

QString goalWeightInput(const QString &text)
{
    static const QRegularExpression pattern(u"^[0-9۰-۹٠-٩]*[.,٫]?[0-9۰-۹٠-٩]{0,2}"_s); // ascii-digits: digit classes
    return leadingMatch(pattern, text);
}

QString goalIntegerInput(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        // A digit of any of the three sets (ASCII, Persian, Arabic-Indic), kept as typed.
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= 0x06F0 && u <= 0x06F9) || (u >= 0x0660 && u <= 0x0669))
            digits.append(c);
    }
    return digits;
}

} // namespace vevuvi
