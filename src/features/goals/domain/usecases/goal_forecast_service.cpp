/*
 * Projects a goal's finishing day by dividing what is left by the average weekly growth, then
 * compares that day with the deadline. Finished goals, too few samples and no growth each return
 * early with their own status, so the division is reached only with a positive average. Confidence
 * comes from the number and evenness of the same samples.
 */
#include "features/goals/domain/usecases/goal_forecast_service.h"

#include "core/datetime/civil_calendar.h"
#include "features/habit_tracker/domain/entities/habit.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace vevuvi {

namespace {

constexpr double tiny = 0.000001;

HabitDay dayOf(const DateTime &t)
{
    return HabitDay::of(t.isUtc() ? t.toLocal() : t);
}

// Rates the samples by their spread relative to the mean. For 0.04, 0.05, 0.06, 0.05 the mean is
// 0.05 and the deviation about 0.007, so `cv` is about 0.14 and four samples give high; the first
// three alone give medium.
GoalForecastConfidence confidenceOf(const QList<double> &samples)
{
    const qsizetype n = samples.size();
    if (n < 2)
        return GoalForecastConfidence::insufficient;
    double mean = 0.0;
    for (double s : samples)
        mean += s;
    mean /= double(n);
    // Also keeps the division by the mean below away from zero.
    if (mean <= tiny)
        return GoalForecastConfidence::low;
    double squares = 0.0;
    for (double s : samples)
        squares += (s - mean) * (s - mean);
    const double cv = std::sqrt(squares / double(n)) / mean;
    if (n >= 4 && cv <= 0.45)
        return GoalForecastConfidence::high;
    if (n >= 3 && cv <= 0.9)
        return GoalForecastConfidence::medium;
    return GoalForecastConfidence::low;
}

} // namespace

GoalForecast GoalForecastService::calculate(const Goal &goal, const DateTime &now, const GoalProgress &progress) const
{
    GoalForecast f;
    const double remaining = std::clamp(1.0 - progress.resultRatio, 0.0, 1.0);
    if (remaining <= tiny || goal.status() == GoalStatus::completed) {
        f.status = GoalForecastStatus::completed;
        f.confidence = GoalForecastConfidence::high;
        f.estimatedDaysRemaining = 0;
        return f;
    }

    QList<double> samples;
    // The window is cut before filtering, so a negative or non-finite week inside it is dropped,
    // not replaced by an older one.
    const qsizetype first = std::max<qsizetype>(0, progress.velocity.size() - _velocityWeeks);
    for (qsizetype i = first; i < progress.velocity.size(); ++i) {
        const double d = progress.velocity[i].progressDelta;
        if (std::isfinite(d) && d >= 0.0)
            samples.push_back(d);
    }
    f.sampleWeeks = int(samples.size());
    if (samples.size() < 2) {
        f.status = GoalForecastStatus::insufficientData;
        f.confidence = GoalForecastConfidence::insufficient;
        f.averageWeeklyProgress = samples.isEmpty() ? 0.0 : samples.front();
        return f;
    }

    double average = 0.0;
    for (double s : samples)
        average += s;
    average /= double(samples.size());
    f.confidence = confidenceOf(samples);
    if (average <= tiny) {
        f.status = GoalForecastStatus::stalled;
        return f;
    }

    f.averageWeeklyProgress = average;
    // The small allowance keeps 21.000000000000004 at 21.
    const int days = std::max(1, int(std::ceil(remaining / average * 7.0 - 1e-9)));
    // With 0.25 left and 0.05 a week, 0.25 / 0.05 * 7 puts the estimate 35 days from today.
    const HabitDay estimate = dayOf(now).plusDays(days);
    f.estimatedCompletionDate = estimate.start();
    f.estimatedDaysRemaining = days;
    if (!goal.targetDate()) {
        f.status = GoalForecastStatus::noDeadline;
        return f;
    }
    const HabitDay deadline = dayOf(*goal.targetDate());
    // An estimate on the 12th against a deadline on the 10th gives -2 and late; the same day gives
    // 0 and still counts as on time.
    f.deadlineMarginDays = int(civil::daysFromCivil(deadline.year, deadline.month, deadline.day)
                               - civil::daysFromCivil(estimate.year, estimate.month, estimate.day));
    f.status = deadline < estimate ? GoalForecastStatus::late : GoalForecastStatus::onTime;
    return f;
}

} // namespace vevuvi
