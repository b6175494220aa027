#pragma once

#include "features/goals/domain/entities/goal.h"

#include <QString>

#include <optional>

namespace vevuvi {

// What the manual progress sheet returns: a value in numeric mode, a ratio (0..1) in manual
// mode, and the trimmed note (possibly empty).
struct GoalProgressDraft {
    std::optional<double> numericValue;
    std::optional<double> resultRatio;
    QString note;
    bool operator==(const GoalProgressDraft &) const = default;
};

namespace goal_progress_input {

// The typed text with every character outside [-0-9.,٫٬۰-۹٠-٩] dropped.
QString filterValueText(const QString &text);
// Trimmed, commas as points, any digit set, "٫" and "٬" grouping, then a signed decimal
// without an exponent ("3", "-3", "2.", ".5", "۱۲٫۵"); none when the text is no such number.
std::optional<double> parseValue(const QString &text);
// None when the text reads as a value, else the error the field shows.
std::optional<QString> valueError(const QString &text);
// The percentage of the newest entry with a ratio; else 100 for a completed goal, 0 for others.
int latestManualPercent(const Goal &goal);
// "شروع: 0  •  فعلی: 12.5  •  مقصد: 20 km" (a missing target as 0).
QString valueFiguresLine(const Goal &goal);

} // namespace goal_progress_input
} // namespace vevuvi
