/*
 * Connects each entry of MedicationSheetOpeners to the static show() of one sheet and waits until
 * that sheet has closed. The context widget goes through as it is; the other arguments are moved
 * on.
 */
#include "features/medications/ui/medication_sheet_openers.h"

#include "features/medications/ui/sheets/medication_editor_sheet.h"
#include "features/medications/ui/sheets/medication_history_sheet.h"
#include "features/medications/ui/sheets/medication_reminder_sheet.h"

namespace vevuvi {

MedicationSheetOpeners medicationSheets()
{
    MedicationSheetOpeners sheets;
    // None of these lambdas captures anything. They are coroutines: parameters are kept in the
    // coroutine's frame, but captures would stay in the lambda object, which may be gone when the
    // coroutine resumes.
    sheets.editor = [](QWidget *context, std::shared_ptr<MedicationsCubit> cubit,
                       std::optional<MedicationPlan> existing,
                       std::optional<MedicationReminderSettings> settings) -> QCoro::Task<void> {
        QCoro::Task<std::optional<bool>> shown =
            MedicationEditorSheet::show(context, std::move(cubit), std::move(existing), std::move(settings));
        // The optional answer of the sheet is dropped; the caller learns only that it has closed.
        // The reminder opener does the same.
        co_await std::move(shown);
    };
    sheets.reminder = [](QWidget *context, std::shared_ptr<MedicationsCubit> cubit, MedicationReminderSettings settings,
                         MedicationPlan plan) -> QCoro::Task<void> {
        QCoro::Task<std::optional<bool>> shown =
            MedicationReminderSheet::show(context, std::move(cubit), std::move(settings), std::move(plan));
        co_await std::move(shown);
    };
    sheets.history = [](QWidget *context, QList<MedicationDoseLog> logs,
                        MedicationLogAction onDelete) -> QCoro::Task<void> {
        QCoro::Task<void> shown = MedicationHistorySheet::show(context, std::move(logs), std::move(onDelete));
        co_await std::move(shown);
    };
    // The order is delete, then restore. Both have the same type, so the compiler would not notice
    // a swap.
    sheets.archive = [](QWidget *context, MedicationPlanAction onDelete, MedicationPlanAction onRestore,
                        QList<MedicationPlan> plans) -> QCoro::Task<void> {
        QCoro::Task<void> shown =
            MedicationArchiveSheet::show(context, std::move(onDelete), std::move(onRestore), std::move(plans));
        co_await std::move(shown);
    };
    return sheets;
}

} // namespace vevuvi
