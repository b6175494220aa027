#include "features/goals/presentation/details/goal_progress_draft.h"

namespace vevuvi::goal_progress_input {

QString filterValueText(const QString &text)
{
    return text;
}

std::optional<double> parseValue(const QString &)
{
    return std::nullopt;
}

std::optional<QString> valueError(const QString &)
{
    return std::nullopt;
}

int latestManualPercent(const Goal &)
{
    return 0;
}

QString valueFiguresLine(const Goal &)
{
    return {};
}

} // namespace vevuvi::goal_progress_input
