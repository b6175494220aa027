#pragma once

#include "features/cycle_tracker/ui/cycle_page_frame.h"
#include "features/cycle_tracker/ui/cycle_pill_setup_sheet.h"
#include "features/cycle_tracker/ui/cycle_tracking_machine.h"

#include <QCoroTask>
#include <QMap>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;

namespace vevuvi {

class AppButton;
class AppDropdownBase;
class AppSelectionChip;
class AppSwitch;
class CycleEntryRow;
class DateTimePicker;

// Opens the pill setup form over the context; a plan when the form was saved.
using CyclePillSetupOpener =
    std::function<QCoro::Task<std::optional<CycleContraceptivePillPlan>>(QWidget *context, CyclePillSetupRequest)>;

// The tracker's modes and special situations: the mode chips, the pregnancy dates, the
// contraception method with its dates and reminder or the pill programme, and the wearable
// card. Every change is an event; the page keeps only its copies of four dates, taken from the
// first state it is built with.
class CycleAdvancedSettingsPage final : public CyclePageFrame {
    Q_OBJECT

public:
    CycleAdvancedSettingsPage(std::shared_ptr<CycleTrackingMachine> machine, CyclePillSetupOpener pillSetup = {},
                              QWidget *parent = nullptr);
    ~CycleAdvancedSettingsPage() override;

    AppSelectionChip *modeChip(CycleTrackingMode mode) const { return _chips.value(mode); }
    AppButton *pregnancyButton() const noexcept { return _pregnancyButton; }
    // "بازگشت به پیگیری پریود", or null.
    AppButton *backToTrackingButton() const noexcept { return _backButton; }
    DateTimePicker *pregnancyStartPicker() const noexcept { return _pregnancyStart; }
    DateTimePicker *dueDatePicker() const noexcept { return _dueDate; }
    DateTimePicker *contraceptionStartPicker() const noexcept { return _contraceptionStart; }
    DateTimePicker *nextActionPicker() const noexcept { return _nextAction; }
    AppDropdownBase *methodDropdown() const noexcept { return _method; }
    AppSwitch *reminderSwitch() const noexcept { return _reminder; }
    // The next action's reminder time, with the time at its end.
    CycleEntryRow *reminderTimeEntry() const noexcept { return _reminderTime; }
    QString reminderSubtitle() const { return _reminderSubtitle; }
    AppSwitch *wearableSwitch() const noexcept { return _wearable; }
    QList<QCheckBox *> wearableChecks() const { return _wearableChecks; }
    // A button of the pill branch by its label, or null.
    AppButton *pillButton(const QString &label) const { return _pillButtons.value(label); }
    // The pill plan entry's subtitle, empty without a plan.
    QString planSubtitle() const { return _planSubtitle; }
    // The notes shown, top to bottom.
    const QStringList &notes() const noexcept { return _notes; }

    // The change every contraception control sends, before the control's own part.
    CycleContraceptionSettingsChanged contraceptionChange() const;
    void sendContraception(CycleContraceptionSettingsChanged change);
    QCoro::Task<> pickReminderTime();
    QCoro::Task<> openPillSetup();

    // "۲۱ روز فعال + ۷ روز فاصله • ۲۱:۰۰", "مصرف پیوسته • ۰۹:۰۰".
    static QString planSummary(const CycleContraceptivePillPlan &plan);

private:
    struct Build;
    void render();
    void buildModeSection(Build &b);
    void buildPregnancySection(Build &b);
    void buildContraceptionSection(Build &b);
    void buildPillRows(Build &b);
    void buildMethodDateRows(Build &b);
    void buildWearableSection(Build &b);
    CycleSettings settings() const;
    DateTime today() const;
    CycleTrackingMode mode() const;

    std::shared_ptr<CycleTrackingMachine> _machine;
    CyclePillSetupOpener _pillSetup;
    std::optional<DateTime> _pregnancyStartOn;
    std::optional<DateTime> _dueOn;
    std::optional<DateTime> _contraceptionStartOn;
    std::optional<DateTime> _nextActionOn;
    bool _seeded = false;

    QWidget *_body = nullptr;
    QMap<CycleTrackingMode, AppSelectionChip *> _chips;
    AppButton *_pregnancyButton = nullptr;
    AppButton *_backButton = nullptr;
    DateTimePicker *_pregnancyStart = nullptr;
    DateTimePicker *_dueDate = nullptr;
    DateTimePicker *_contraceptionStart = nullptr;
    DateTimePicker *_nextAction = nullptr;
    AppDropdownBase *_method = nullptr;
    AppSwitch *_reminder = nullptr;
    CycleEntryRow *_reminderTime = nullptr;
    QString _reminderSubtitle;
    AppSwitch *_wearable = nullptr;
    QList<QCheckBox *> _wearableChecks;
    QMap<QString, AppButton *> _pillButtons;
    QString _planSubtitle;
    QStringList _notes;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Pushes the advanced page over the context's navigator on the same machine; done when popped.
// Without an opener the pill setup opens as the pill setup sheet.
QCoro::Task<> pushCycleAdvancedSettingsPage(QWidget *context, std::shared_ptr<CycleTrackingMachine> machine,
                                            CyclePillSetupOpener pillSetup = {});

} // namespace vevuvi
