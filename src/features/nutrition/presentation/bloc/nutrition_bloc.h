#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/state_machine.h"
#include "features/nutrition/presentation/bloc/nutrition_event.h"
#include "features/nutrition/presentation/bloc/nutrition_state.h"

#include <functional>
#include <memory>

namespace vevuvi {

class ClockService;
class HealthNutritionCoordinator;
class NutritionRepository;
class UuidService;

// The nutrition feature's machine: a day's food log with its goal and macro targets, a
// seven-day series, the goal, food search and servings, logging, deleting and restoring.
// Handlers run concurrently and read the state again after every await, so a slow answer
// never replaces that of a newer request.
class NutritionBloc final : public Bloc<NutritionState, NutritionEvent> {
public:
    using Event = NutritionEvent;

    struct Dependencies {
        std::shared_ptr<NutritionRepository> repository;
        std::shared_ptr<HealthNutritionCoordinator> coordinator;
        std::shared_ptr<ClockService> clock;
        std::shared_ptr<UuidService> uuids;
    };

    explicit NutritionBloc(Dependencies dependencies);
    ~NutritionBloc() override;

    // The daily goals a person may set: 500 to 10000 kcal, both included.
    static bool acceptsGoal(double calories) noexcept { return calories >= 500 && calories <= 10000; }

protected:
    QCoro::Task<> onEvent(NutritionEvent event) override;
    void onClose() override;

private:
    // Copies the current state, applies the change and publishes the copy.
    template <typename F>
    void emitWith(F &&change)
    {
        NutritionState next = state();
        change(next);
        emitState(std::move(next));
    }
    DateTime now() const;
    DateTime day() const;
    DateTime consumedAtOn(const DateTime &day) const;

    QCoro::Task<> reloadDay(DateTime day);
    QCoro::Task<> loadSuggestions();
    QCoro::Task<> onStarted();
    QCoro::Task<> onGoalChanged(double calories);
    QCoro::Task<> onWellnessContextChanged();
    QCoro::Task<> onSearchChanged(QString query);
    QCoro::Task<> onFoodSelected(FoodItem food);
    QCoro::Task<> onDatabaseFoodAdded(NutritionDatabaseFoodAdded event);
    QCoro::Task<> onManualFoodAdded(NutritionManualFoodAdded event);
    QCoro::Task<> onFoodDeleted(FoodEntry entry);
    QCoro::Task<> onFoodRestoreRequested(FoodEntry entry);
    // Emits saving, then runs `step`; a step that throws leaves the failure state with
    // `failureMessage`. `also` changes the saving and the failure states alike. True when the
    // step ran through.
    QCoro::Task<bool> mutation(std::function<QCoro::Task<void>()> step, QString failureMessage,
                               void (*also)(NutritionState &) = nullptr);

    Dependencies _d;
    Subscription _wellnessSubscription;
};

} // namespace vevuvi
