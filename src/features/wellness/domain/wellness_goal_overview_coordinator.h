#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class FitnessRepository;
class NutritionRepository;
class WaterRepository;
class WeightRepository;

// The goals in force: calories, water, steps and the target weight range.
struct WellnessGoalOverview {
    double calorieGoal = 0;
    double waterGoalMl = 0;
    std::optional<int> stepGoal;
    std::optional<double> targetWeightMinKg;
    std::optional<double> targetWeightMaxKg;

    friend bool operator==(const WellnessGoalOverview &, const WellnessGoalOverview &) = default;
};

// Reads the current goals of the nutrition, water, weight and fitness settings.
class WellnessGoalOverviewCoordinator {
public:
    using UserIdProvider = std::function<QCoro::Task<QString>()>;

    WellnessGoalOverviewCoordinator(std::shared_ptr<NutritionRepository> nutrition,
                                    std::shared_ptr<WaterRepository> water, std::shared_ptr<WeightRepository> weight,
                                    std::shared_ptr<FitnessRepository> fitness, UserIdProvider userId);
    virtual ~WellnessGoalOverviewCoordinator() = default;

    // Fails when the calorie goal, the hydration or the weight settings cannot be read; the step
    // goal is absent without a user, without fitness settings or when they cannot be read.
    virtual QCoro::Task<WellnessGoalOverview> getOverview();

private:
    std::shared_ptr<NutritionRepository> _nutrition;
    std::shared_ptr<WaterRepository> _water;
    std::shared_ptr<WeightRepository> _weight;
    std::shared_ptr<FitnessRepository> _fitness;
    UserIdProvider _userId;
};

} // namespace vevuvi
