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
    static const QRegularExpression pattern(u"^-?[0-9]*[.,]?[0-9]{0,3}"_s);
    return leadingMatch(pattern, text);
}

QString goalWeightInput(const QString &text)
{
    static const QRegularExpression pattern(u"^[0-9]*[.,]?[0-9]{0,2}"_s);
    return leadingMatch(pattern, text);
}

QString goalIntegerInput(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

} // namespace vevuvi
