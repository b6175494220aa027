#pragma once

#include "features/medications/presentation/medication_editor_values.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace vevuvi {

class AppBusyButton;
class AppButton;
class AppIconButton;
class AppText;
class AppTextField;
class MedicationsCubit;

namespace medication_sheets {
class ChoiceTileRow;
}

// Builds or updates the plan from the draft, stores it and its reminder mode; true when stored.
using MedicationSaveDraft =
    std::function<QCoro::Task<bool>(MedicationDraft, std::optional<MedicationPlan>, MedicationReminderMode)>;

// The four-step sheet that adds or edits a medication: name and form, the amount, when it is
// taken with the reminder mode, then the dates and a note. Nothing is stored before the last
// step's save.
class MedicationEditorSheet final : public QWidget {
    Q_OBJECT

public:
    MedicationEditorSheet(MedicationSaveDraft save, std::optional<MedicationPlan> plan,
                          std::optional<MedicationReminderSettings> settings, DateTime now, QWidget *parent = nullptr);

    // True after a successful save, false from the close button, none when dismissed otherwise.
    static QCoro::Task<std::optional<bool>> show(QWidget *context, std::shared_ptr<MedicationsCubit> cubit,
                                                 std::optional<MedicationPlan> plan,
                                                 std::optional<MedicationReminderSettings> settings);
    static QCoro::Task<std::optional<bool>> show(QWidget *context, MedicationSaveDraft save, DateTime now,
                                                 std::optional<MedicationPlan> plan,
                                                 std::optional<MedicationReminderSettings> settings);

    int step() const noexcept { return _step; }
    bool isSaving() const noexcept { return _saving; }
    const MedicationEditorValues &values() const noexcept { return _v; }
    // The last check's message, none when it passed.
    const std::optional<QString> &shownError() const noexcept { return _error; }

    // The primary button: checks the step, then moves on or saves.
    void next();
    void back();
    // Shows the step without checking (pictures, tests).
    void goToStep(int step);

    AppTextField *nameField() const noexcept { return _name; }
    AppTextField *amountField() const noexcept { return _amount; }
    AppTextField *unitField() const noexcept { return _unit; }
    AppTextField *strengthField() const noexcept { return _strength; }
    AppTextField *noteField() const noexcept { return _note; }
    AppBusyButton *primaryButton() const noexcept { return _primary; }

    QSize sizeHint() const override;

private:
    QWidget *buildNameStep();
    QWidget *buildAmountStep();
    QWidget *buildScheduleStep();
    QWidget *buildDetailsStep();
    // Reads the text inputs into the values.
    void collect();
    void refresh();
    void refreshSchedule();
    void refreshDetails();
    void showError(std::optional<QString> error);
    QCoro::Task<void> save();
    QCoro::Task<void> pickTime(std::optional<MedicationTime> editing);
    QCoro::Task<void> pickStartDate();
    QCoro::Task<void> pickEndDate();

    MedicationSaveDraft _saveDraft;
    MedicationEditorValues _v;
    DateTime _now;
    int _step = 0;
    bool _saving = false;
    std::optional<QString> _error;

    AppText *_subtitle;
    QWidget *_strip;
    AppIconButton *_close;
    QStackedWidget *_pages;
    AppText *_errorText;
    AppButton *_back;
    AppBusyButton *_primary;

    AppTextField *_name = nullptr;
    QWidget *_formChips = nullptr;
    AppTextField *_amount = nullptr;
    AppTextField *_unit = nullptr;
    AppTextField *_strength = nullptr;
    AppTextField *_strengthUnit = nullptr;
    medication_sheets::ChoiceTileRow *_typeTiles = nullptr;
    QWidget *_weekdaySection = nullptr;
    QWidget *_weekdayChips = nullptr;
    QWidget *_timeSection = nullptr;
    QWidget *_timeChips = nullptr;
    medication_sheets::ChoiceTileRow *_modeTiles = nullptr;
    AppText *_asNeededReminderLine = nullptr;
    AppText *_startText = nullptr;
    AppText *_endText = nullptr;
    AppIconButton *_clearEnd = nullptr;
    AppTextField *_note = nullptr;
    QWidget *_summaryIcon = nullptr;
    AppText *_summaryName = nullptr;
    AppText *_summaryLine = nullptr;
};

} // namespace vevuvi
