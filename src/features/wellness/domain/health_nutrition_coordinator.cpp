/*
 * Joins the calorie goal with the weight settings and history to get one day's macro targets. The
 * goal is read first and outside the try block, so its failure reaches the caller. Anything that
 * fails on the weight side ends in the catch, and the targets are then calculated from the
 * calories alone.
 */
#include "features/wellness/domain/health_nutrition_coordinator.h"

#include "features/nutrition/domain/nutrition_repository.h"
#include "features/weight/domain/weight_repository.h"

#include <QDate>

#include <algorithm>

namespace vevuvi {

HealthNutritionCoordinator::HealthNutritionCoordinator(std::shared_ptr<NutritionRepository> nutrition,
                                                       std::shared_ptr<WeightRepository> weight,
                                                       std::shared_ptr<EventBus> bus)
    : _nutrition(std::move(nutrition)), _weight(std::move(weight)), _bus(std::move(bus))
{
}

EventBusStream<WellnessDataChangedEvent> HealthNutritionCoordinator::changes() const
{
    return _bus ? _bus->on<WellnessDataChangedEvent>() : EventBusStream<WellnessDataChangedEvent>({});
}

QCoro::Task<NutritionMacroTargets> HealthNutritionCoordinator::getNutritionMacroTargets(DateTime date)
{
    // The start of the calendar day after the date.
    const DateTime local = date.toLocal();
    // Going through QDate carries over month and year ends: 31 March at 23:30 gives a cut-off of 1
    // April 00:00, so an entry at 23:59 on the 31st counts and one at midnight does not.
    const QDate next = QDate(local.year(), local.month(), local.day()).addDays(1);
    const DateTime cutOff = DateTime::local(next.year(), next.month(), next.day());
    QCoro::Task<double> goalRead = _nutrition->getDailyCalorieGoal();
    const double calories = co_await std::move(goalRead);
    try {
        // Throwing sends a missing repository down the same path as a failed read.
        if (!_weight)
            throw std::runtime_error("no weight repository");
        // Both reads start before either is awaited.
        QCoro::Task<WeightSettings> settingsRead = _weight->getSettings();
        QCoro::Task<QList<WeightEntry>> entriesRead = _weight->getEntries();
        const WeightSettings settings = co_await std::move(settingsRead);
        const QList<WeightEntry> all = co_await std::move(entriesRead);
        // A new list: Qt 6.4's removeIf does not detach a shared list first.
        QList<WeightEntry> entries;
        for (const WeightEntry &entry : all)
            if (entry.recordedAt.isBefore(cutOff))
                entries.append(entry);
        // A stable sort keeps entries with equal times in the repository's order, so of two such
        // entries the later in the list counts as the latest.
        std::stable_sort(entries.begin(), entries.end(), [](const WeightEntry &a, const WeightEntry &b) {
            return a.recordedAt.isBefore(b.recordedAt);
        });
        NutritionMacroTargetCalculator::Weights weights{.targetWeightMinKg = settings.targetMinKg,
                                                        .targetWeightMaxKg = settings.targetMaxKg};
        // With no entry before the cut-off the latest weight stays unset, and the calculator can
        // turn to the target range.
        if (!entries.isEmpty())
            weights.latestWeightKg = entries.last().weightKg;
        co_return _calculator.calculate(settings.goalMode, calories, weights);
    } catch (...) {
    }
    // Losing the goal mode here changes nothing in the result, since the calculator uses the mode
    // only together with a reference weight.
    co_return _calculator.calculate(WeightGoalMode::none, calories);
}

} // namespace vevuvi
