/*
 * Cleans, parses and checks the number typed into the progress sheet, and supplies the figures
 * shown beside it. filterValueText limits the characters, parseValue decides whether they form a
 * number, and valueError turns a failed parse into the field's message. The two goal functions
 * only read the goal.
 */
#include "features/goals/presentation/details/goal_progress_draft.h"

#include "core/extensions/string_x.h"
#include "features/goals/domain/services/goal_number_text.h"

using namespace Qt::StringLiterals;

namespace vevuvi::goal_progress_input {
namespace {

// A Persian or an Arabic-Indic digit.
bool isPersianDigit(QChar c)
{
    return (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9) || (c.unicode() >= 0x0660 && c.unicode() <= 0x0669);
}

} // namespace

// Filters characters, not their order: "12a" becomes "12", but "1-2" passes unchanged and is left
// for parseValue to judge.
QString filterValueText(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'-' || c == u'.' || c == u',' || c == u'\u066B' || c == u'\u066C' || (c >= u'0' && c <= u'9')
            || isPersianDigit(c))
            kept.append(c);
    }
    return kept;
}

std::optional<double> parseValue(const QString &text)
{
    // A Latin comma reads as the decimal point; no exponent.
    QString normal = text;
    // Replaced before the conversion, so "2,5" is read as 2.5.
    normal.replace(u',', u'.');
    if (normal.contains(u'e', Qt::CaseInsensitive))
        return std::nullopt;
    return StringX::toDoubleOrNull(normal);
}

std::optional<QString> valueError(const QString &text)
{
    // Blank input is tested first to get its own message rather than the one for an invalid
    // number.
    if (text.trimmed().isEmpty())
        return u"مقدار فعلی را وارد کن."_s;
    if (!parseValue(text))
        return u"مقدار معتبر وارد کن."_s;
    return std::nullopt;
}

int latestManualPercent(const Goal &goal)
{
    const QList<GoalProgressEntry> &entries = goal.progressEntries();
    // Walks from the end, where the newest entries are expected, and skips those without a ratio.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (it->resultRatio())
            return goalPercent(*it->resultRatio());
    }
    return goal.status() == GoalStatus::completed ? 100 : 0;
}

QString valueFiguresLine(const Goal &goal)
{
    QString line = u"شروع: "_s + goalValueText(goal.startValue()) + u"  •  فعلی: "_s
                   + goalValueText(goal.currentValue()) + u"  •  مقصد: "_s
                   + goalValueText(goal.targetValue().value_or(0));
    // A unit of blanks only is treated as none, so the line doesn't end in stray spaces.
    const QString unit = goal.unit().trimmed();
    if (!unit.isEmpty())
        line += u' ' + unit;
    return line;
}

} // namespace vevuvi::goal_progress_input
