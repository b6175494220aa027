// The sheets opened on the medications' state machine.
#include "features/medications/presentation/medications_cubit.h"
#include "features/medications/ui/sheets/medication_editor_sheet.h"
#include "features/medications/ui/sheets/medication_reminder_sheet.h"

namespace vevuvi {

// `cubit` is taken by value, so the coroutine keeps the machine alive until the sheet has closed.
// It must not be null, since the clock is read from it at once.
QCoro::Task<std::optional<bool>> MedicationEditorSheet::show(QWidget *context, std::shared_ptr<MedicationsCubit> cubit,
                                                             std::optional<MedicationPlan> plan,
                                                             std::optional<MedicationReminderSettings> settings)
{
    const DateTime now = cubit->now();
    // The save holds the machine, so a sheet dismissed while saving does not stop the save.
    MedicationSaveDraft save = [cubit](MedicationDraft draft, std::optional<MedicationPlan> existing,
                                       MedicationReminderMode mode) {
        return cubit->saveDraft(std::move(draft), std::move(existing), mode);
    };
    // This calls the overload that takes a save function; the task is kept in a named local and
    // awaited from there.
    QCoro::Task<std::optional<bool>> shown = show(context, std::move(save), now, std::move(plan), std::move(settings));
    co_return co_await std::move(shown);
}

QCoro::Task<std::optional<bool>> MedicationReminderSheet::show(QWidget *context,
                                                               std::shared_ptr<MedicationsCubit> cubit,
                                                               MedicationReminderSettings settings, MedicationPlan plan)
{
    // As in the editor's show(), the function shares ownership of the machine, which lives as long
    // as any copy of the function. The settings come by value and are moved on.
    MedicationSaveReminderSettings save = [cubit](MedicationReminderSettings values) {
        return cubit->saveReminderSettings(std::move(values), true);
    };
    QCoro::Task<std::optional<bool>> shown = show(context, std::move(save), std::move(settings), std::move(plan));
    co_return co_await std::move(shown);
}

} // namespace vevuvi
