#pragma once

#include "features/fitness/domain/steps/step_trend_calculator.h"

#include <QString>

#include <optional>

namespace vevuvi {

enum class StepTrendTone { balanced, rising, calm };

// What the trend card says about today against the user's own pattern.
struct StepTrendComparison {
    // (today − usual) / usual; none without a usual count of at least one.
    std::optional<double> ratio;
    StepTrendTone tone = StepTrendTone::balanced;
    QString sentence;
    // "تا این ساعت: ۲۲۰۰ قدم • معمول خودت: ۲۰۰۰ قدم" when there is a usual count.
    std::optional<QString> lastLine;
};

// A count in Persian digits with " قدم", or "—".
QString stepCountText(std::optional<qint64> steps);
StepTrendComparison stepTrendComparison(const StepTrendSummary &summary);

} // namespace vevuvi
