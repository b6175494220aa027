/*
 * Gathers the goals of four repositories into one overview. The calorie, water and weight reads
 * are started together and then awaited one by one, with the first failure held back until all
 * three have ended. The step goal comes afterwards, because it needs the user's id, and a failed
 * fitness settings read merely leaves it out. A missing repository leaves its fields at their
 * defaults.
 */
#include "features/wellness/domain/wellness_goal_overview_coordinator.h"

#include "features/fitness/domain/fitness_repository.h"
#include "features/nutrition/domain/nutrition_repository.h"
#include "features/water/domain/water_repository.h"
#include "features/weight/domain/weight_repository.h"

#include <exception>
#include <optional>

namespace vevuvi {

WellnessGoalOverviewCoordinator::WellnessGoalOverviewCoordinator(std::shared_ptr<NutritionRepository> nutrition,
                                                                 std::shared_ptr<WaterRepository> water,
                                                                 std::shared_ptr<WeightRepository> weight,
                                                                 std::shared_ptr<FitnessRepository> fitness,
                                                                 UserIdProvider userId)
    : _nutrition(std::move(nutrition)),
      _water(std::move(water)),
      _weight(std::move(weight)),
      _fitness(std::move(fitness)),
      _userId(std::move(userId))
{
}

QCoro::Task<WellnessGoalOverview> WellnessGoalOverviewCoordinator::getOverview()
{
    // The three reads run together; each is awaited, so none is left running when one fails.
    std::shared_ptr<NutritionRepository> nutrition = _nutrition;
    // Copied to locals, as are the other members, because the coroutine suspends below: the copies
    // keep the repositories alive and the code after a wait does not touch the coordinator.
    std::shared_ptr<WaterRepository> water = _water;
    std::shared_ptr<WeightRepository> weight = _weight;
    std::shared_ptr<FitnessRepository> fitness = _fitness;
    UserIdProvider userId = _userId;
    // A repository the container does not hold reads as no goal.
    std::optional<QCoro::Task<double>> calorieRead;
    if (nutrition)
        calorieRead.emplace(nutrition->getDailyCalorieGoal());
    // The optional stays empty without a repository, and the await below is then skipped. Filling
    // it calls getSettings at once, before the calorie read is awaited.
    std::optional<QCoro::Task<HydrationSettings>> hydrationRead;
    if (water)
        hydrationRead.emplace(water->getSettings());
    std::optional<QCoro::Task<WeightSettings>> weightRead;
    if (weight)
        weightRead.emplace(weight->getSettings());
    // Holds the first failure in await order, not in the order of time: if the calorie and weight
    // reads both fail, the calorie one is reported.
    std::exception_ptr failure;
    WellnessGoalOverview overview;
    try {
        if (calorieRead)
            overview.calorieGoal = co_await std::move(*calorieRead);
    } catch (...) {
        failure = std::current_exception();
    }
    std::optional<HydrationSettings> hydration;
    // A try block of its own, so a failed calorie read does not skip this await.
    try {
        if (hydrationRead)
            hydration = co_await std::move(*hydrationRead);
    } catch (...) {
        // Keeps an earlier failure rather than replacing it.
        if (!failure)
            failure = std::current_exception();
    }
    std::optional<WeightSettings> weightSettings;
    try {
        if (weightRead)
            weightSettings = co_await std::move(*weightRead);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // Past this point all three reads have ended. One failure discards the goals that were read,
    // and the user's id is not asked for.
    if (failure)
        std::rethrow_exception(failure);
    if (hydration)
        overview.waterGoalMl = hydration->dailyGoalMl;
    // The two bounds are copied as they are, so either may be absent.
    if (weightSettings) {
        overview.targetWeightMinKg = weightSettings->targetMinKg;
        overview.targetWeightMaxKg = weightSettings->targetMaxKg;
    }

    QString user;
    // An empty std::function tests false, and calling it would throw; without a provider the user
    // stays empty.
    if (userId) {
        QCoro::Task<QString> userRead = userId();
        user = (co_await std::move(userRead)).trimmed();
    }
    // An id of spaces alone is empty after trimming and counts as no user.
    if (!user.isEmpty() && fitness) {
        try {
            QCoro::Task<std::optional<FitnessSettings>> settingsRead = fitness->getSettings(user);
            const std::optional<FitnessSettings> settings = co_await std::move(settingsRead);
            // No stored settings leaves stepGoal absent, which is distinct from a goal of 0.
            if (settings)
                overview.stepGoal = settings->personalStepGoal;
        } catch (...) {
            // No step goal then.
        }
    }
    co_return overview;
}

} // namespace vevuvi
