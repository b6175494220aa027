/*
 * Turns the report's JSON text into display strings with Persian digits. GoalReportView::decode
 * parses once, takes the goal and summary maps and the milestone list from the root, and formats
 * every figure through goal_report. A missing or wrongly typed part becomes an empty map, a
 * fallback text or zero, so the rest of the report still shows.
 */
#include "features/goals/presentation/details/goal_report_view.h"

#include "core/extensions/string_x.h"
#include "core/shared/json.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The decoded object, or an empty map for anything else (malformed text included).
ValueMap decodeObject(const QString &text)
{
    // A parse failure is swallowed here and ends in the same empty map as a top-level list or
    // number, so decode needs no error path of its own.
    try {
        const Value value = parseJson(text);
        if (value.isMap())
            return value.toMap();
    } catch (...) {
    }
    return {};
}

ValueMap mapOf(const ValueMap &map, const QString &key)
{
    const Value value = map.value(key);
    return value.isMap() ? value.toMap() : ValueMap();
}

std::optional<double> numberOf(const Value &value)
{
    // NaN and infinity count as no number: the formatters convert to integers, and that conversion
    // is undefined for them.
    const std::optional<double> number = value.asNumber();
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return number;
}

QString countText(const ValueMap &map, const QString &key)
{
    // An absent count is passed on as an empty Value and prints as zero, so a summary with 3
    // completed tasks and no total reads "۳/۰".
    const std::optional<double> number = numberOf(map.value(key));
    return goal_report::numberText(number ? Value(*number) : Value());
}

QString textOf(const ValueMap &map, const QString &key, const QString &fallback)
{
    // The fallback covers a missing or non-string value only; an empty string is kept as it is.
    const Value value = map.value(key);
    const std::optional<QString> text = value.isString() ? value.asString() : std::nullopt;
    return text ? *text : fallback;
}

} // namespace

GoalReportView GoalReportView::decode(const QString &text)
{
    const ValueMap root = decodeObject(text);
    const ValueMap goal = mapOf(root, u"goal"_s);
    const ValueMap summary = mapOf(root, u"summary"_s);
    const Value milestones = root.value(u"milestones"_s);

    GoalReportView view;
    view.title = textOf(goal, u"title"_s, u"هدف"_s);
    view.resultPercent = goal_report::percentText(summary.value(u"resultRatio"_s));
    view.adherencePercent = goal_report::percentText(summary.value(u"adherenceRatio"_s));
    view.tasks = countText(summary, u"completedTasks"_s) + u'/' + countText(summary, u"totalTasks"_s);
    view.milestonesDone =
        countText(summary, u"completedMilestones"_s) + u'/' + countText(summary, u"totalMilestones"_s);
    if (milestones.isList()) {
        for (const Value &element : milestones.toList()) {
            // Elements that are not maps are dropped, so the list can be shorter than the JSON
            // one, with its order kept.
            if (!element.isMap())
                continue;
            const ValueMap milestone = element.toMap();
            view.milestones.append(
                {textOf(milestone, u"title"_s, u"قدم"_s), goal_report::numberText(milestone.value(u"weight"_s)),
                 textOf(milestone, u"status"_s, QString()), goal_report::percentText(milestone.value(u"progress"_s))});
        }
    }
    return view;
}

namespace goal_report {

QString percentText(const Value &value)
{
    const std::optional<double> number = numberOf(value);
    // Clamping comes before scaling: 0.876 gives 88, 1.4 gives 100 and -0.2 gives 0.
    const int percent = number ? int(std::round(std::clamp(*number, 0.0, 1.0) * 100.0)) : 0;
    return StringX::toPersianDigits(QString::number(percent)) + u"٪"_s;
}

QString numberText(const Value &value)
{
    const std::optional<double> number = numberOf(value);
    if (!number)
        return u"۰"_s;
    // The bound keeps the cast to qint64 in range; a larger whole number takes the decimal branch
    // below. There 2.96 is rounded to 3.0 and keeps its decimal.
    if (*number == std::trunc(*number) && std::abs(*number) < 1e15)
        return StringX::toPersianDigits(QString::number(qint64(*number)));
    return StringX::toPersianNumberText(QString::number(*number, 'f', 1));
}

} // namespace goal_report
} // namespace vevuvi
