#pragma once

#include "core/datetime/date_time.h"
#include "features/cycle_tracker/domain/contraceptive_pill_catalog.h"
#include "features/cycle_tracker/domain/cycle_models.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppDropdownBase;
class AppFilterMenu;
class AppSegmentedControl;
class AppText;
class AppTextField;
class DateTimePicker;

// What the pill setup form starts from.
struct CyclePillSetupRequest {
    CycleCalendarSystem calendarSystem = CycleCalendarSystem::persian;
    DateTime defaultStart;
    std::optional<CycleContraceptivePillPlan> plan;
    CycleContraceptionMethod method = CycleContraceptionMethod::none;
};

// The values of the pill setup form and its rules; the sheet shows them.
struct CyclePillSetupForm {
    static const QString otherPillId;
    static const QString missingError;
    static const QString invalidError;

    std::optional<QString> catalogId;
    QString name;
    CycleContraceptionMethod method = CycleContraceptionMethod::combinedPill;
    QString activeDays = QStringLiteral("۲۱");
    QString inactiveDays = QStringLiteral("۷");
    CyclePillRegimenKind regimen = CyclePillRegimenKind::cyclic;
    CyclePillInactiveDayMode inactiveMode = CyclePillInactiveDayMode::pillFree;
    CyclePillReminderMode reminderMode = CyclePillReminderMode::off;
    std::optional<DateTime> start;
    std::optional<DateTime> end;
    int reminderHour = 21;
    int reminderMinute = 0;
    std::optional<QString> ingredientSummary;
    std::optional<QString> medicationId;
    std::optional<QString> error;

    explicit CyclePillSetupForm(const CyclePillSetupRequest &request);

    // A catalogue pack by id; none (or an unknown id) keeps the days and the method and empties
    // the name when a pack was chosen before.
    void selectPack(const std::optional<QString> &id);
    // Continuous also sets the inactive days to "0".
    void setRegimen(CyclePillRegimenKind kind);
    // The chosen pack, if any.
    std::optional<ContraceptivePillCatalogEntry> pack() const;
    // The plan when the values make one, else none with the error set.
    std::optional<CycleContraceptivePillPlan> submit();
};

// The pill programme form: a pack from the catalogue or another pill, its kind, the regimen
// with its days, the dates and the reminder. It closes with the plan once the values are valid.
class CyclePillSetupSheet final : public QWidget {
    Q_OBJECT

public:
    static const QString title;
    static const QString intro;

    explicit CyclePillSetupSheet(const CyclePillSetupRequest &request, QWidget *parent = nullptr);

    CyclePillSetupForm &form() noexcept { return _form; }
    AppFilterMenu *packMenu() const noexcept { return _pack; }
    AppTextField *nameField() const noexcept { return _name; }
    AppTextField *activeField() const noexcept { return _active; }
    AppTextField *inactiveField() const noexcept { return _inactive; }
    AppSegmentedControl *methodChoice() const noexcept { return _method; }
    QWidget *methodBlock() const noexcept { return _methodBlock; }
    AppSegmentedControl *regimenChoice() const noexcept { return _regimen; }
    AppDropdownBase *inactiveModeMenu() const noexcept { return _inactiveMode; }
    AppDropdownBase *reminderMenu() const noexcept { return _reminder; }
    DateTimePicker *startPicker() const noexcept { return _startPicker; }
    DateTimePicker *endPicker() const noexcept { return _endPicker; }
    QWidget *timeEntry() const noexcept { return _timeEntry; }
    AppText *timeText() const noexcept { return _time; }
    AppText *summaryText() const noexcept { return _summary; }
    AppText *noteText() const noexcept { return _note; }
    AppText *errorText() const noexcept { return _error; }
    // Reads the fields; the plan when valid (the sheet then closes), else none with the error shown.
    std::optional<CycleContraceptivePillPlan> save();
    // Shows the form's values.
    void refresh();
    QCoro::Task<void> pickTime();

    static QCoro::Task<std::optional<CycleContraceptivePillPlan>> open(QWidget *context, CyclePillSetupRequest request);

private:
    // The three text fields into the form, before a control changes it.
    void pullTexts();
    void buildPackAndName(QVBoxLayout *column);
    void buildMethodBlock(QVBoxLayout *column);
    void buildRegimen(QVBoxLayout *column);
    void buildDates(QVBoxLayout *column, CycleCalendarSystem system);
    void buildReminder(QVBoxLayout *column);
    void buildSave(QVBoxLayout *column);

    CyclePillSetupForm _form;
    AppFilterMenu *_pack;
    AppTextField *_name;
    QWidget *_methodBlock;
    AppSegmentedControl *_method;
    AppText *_summary;
    AppText *_note;
    AppSegmentedControl *_regimen;
    AppTextField *_active;
    AppTextField *_inactive;
    AppDropdownBase *_inactiveMode;
    DateTimePicker *_startPicker;
    DateTimePicker *_endPicker;
    AppDropdownBase *_reminder;
    QWidget *_timeEntry;
    AppText *_time;
    AppText *_error;
    AppButton *_saveButton;
};

} // namespace vevuvi
