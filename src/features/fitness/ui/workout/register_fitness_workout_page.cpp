/*
 * Registers the page of the workout route and ties its open machines to the account switch.
 * Building a page records its machine in a list shared by two lambdas; the one run before a switch
 * closes the machines still alive and empties the list. The list holds weak references, so it does
 * not prolong a machine's life. Adding an exercise goes through a registered picker when there is
 * one, else through the picker sheet, whose result becomes a workout event.
 */
#include "features/fitness/ui/workout/register_fitness_workout_page.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/di/service_locator.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/fitness/ui/exercise_picker/exercise_picker_sheet.h"
#include "features/fitness/ui/fitness_page_inputs.h"
#include "features/fitness/ui/workout/fitness_workout_page.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The workout machines of the open screens.
class OpenWorkoutVisits {
public:
    void add(const std::shared_ptr<FitnessWorkoutBloc> &machine)
    {
        // Pruning on insertion keeps the list from growing with visits whose machine is already
        // gone.
        std::erase_if(_machines, [](const auto &weak) { return weak.expired(); });
        _machines.push_back(machine);
    }
    void closeAll()
    {
        // The list is detached before calling out, so an add() reached from close() changes
        // _machines and not the vector being walked.
        const auto machines = std::move(_machines);
        _machines.clear();
        for (const auto &weak : machines) {
            if (const auto machine = weak.lock())
                machine->close();
        }
    }

private:
    std::vector<std::weak_ptr<FitnessWorkoutBloc>> _machines;
};

// The exercise picker with its custom exercise editor, its answer as the workout's event.
QCoro::Task<std::optional<WorkoutExercisePick>> pickFromExercisePicker(QWidget *context, QList<Exercise> library)
{
    auto opened = showExercisePickerSheet(context, std::move(library));
    const std::optional<ExercisePickerResult> result = co_await std::move(opened);
    if (!result)
        co_return std::nullopt;
    if (const auto *existing = std::get_if<ExistingExercisePicked>(&*result))
        co_return WorkoutExercisePick{FitnessWorkoutExerciseAddRequested{existing->exerciseId}};
    // std::get throws when the variant holds something else, so a further kind of result needs its
    // own branch above.
    const auto &created = std::get<NewExercisePicked>(*result);
    co_return WorkoutExercisePick{FitnessWorkoutCustomExerciseCreateRequested{
        created.name, created.measurementType, created.category, created.equipment, created.customEquipmentLabel}};
}

} // namespace

void registerFitnessWorkoutPage(ServiceLocator &container, PageRegistry &registry)
{
    auto visits = std::make_shared<OpenWorkoutVisits>();
    if (container.isRegistered<AccountDataIsolationManager>()) {
        container.get<AccountDataIsolationManager>()->registerBeforeSwitch(
            std::make_shared<const AccountDataIsolationManager::BeforeSwitch>([visits]() -> QCoro::Task<void> {
                visits->closeAll();
                co_return;
            }));
    }
    // Kept as a raw pointer by the page builder, so the container must outlive the registry's use
    // of it.
    ServiceLocator *c = &container;
    registry.registerPage<FitnessPageInputs>(
        AppRouteKind::fitnessWorkout, [c, visits](const FitnessPageInputs &inputs) -> QWidget * {
            if (!inputs.workout)
                return nullptr;
            visits->add(inputs.workout);
            FitnessWorkoutPage::Callbacks callbacks;
            const auto replace = inputs.replaceWith;
            callbacks.onOpenRoutines = [replace] {
                if (replace)
                    replace(u"/life/fitness/routines"_s);
            };
            // Looked up for each page built, so a picker registered after this function ran is
            // still found.
            const auto picker = registeredOrNull<FitnessWorkoutExercisePicker>(*c);
            callbacks.pickExercise =
                picker && picker->open ? picker->open : WorkoutExercisePicker(pickFromExercisePicker);
            return new FitnessWorkoutPage(inputs.workout, std::move(callbacks));
        });
}

} // namespace vevuvi
