#pragma once

#include "features/medications/domain/medication.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppBusyButton;
class AppButton;
class AppMotionPresence;
class AppSelectionChip;
class AppSwitch;
class AppText;
class MedicationsCubit;

namespace medication_sheets {
class ChoiceTile;
}

// Stores the settings and plans the medication's reminders again; true when they are in effect.
using MedicationSaveReminderSettings = std::function<QCoro::Task<bool>(MedicationReminderSettings)>;

// How one medication reminds: the mode, a follow-up and its delay, the name, sound and vibration.
// Edits a copy of the settings; nothing is stored before "ذخیره یادآوری".
class MedicationReminderSheet final : public QWidget {
    Q_OBJECT

public:
    static inline const QList<int> followUpChoices{15, 30, 60, 120};

    MedicationReminderSheet(MedicationReminderSettings settings, MedicationPlan plan,
                            MedicationSaveReminderSettings save, QWidget *parent = nullptr);

    // True when the sheet closed after saving; none when dismissed.
    static QCoro::Task<std::optional<bool>> show(QWidget *context, std::shared_ptr<MedicationsCubit> cubit,
                                                 MedicationReminderSettings settings, MedicationPlan plan);
    static QCoro::Task<std::optional<bool>> show(QWidget *context, MedicationSaveReminderSettings save,
                                                 MedicationReminderSettings settings, MedicationPlan plan);

    // The settings a save would store now.
    MedicationReminderSettings values() const;
    bool isSaving() const noexcept { return _saving; }
    void chooseMode(MedicationReminderMode mode);
    QCoro::Task<void> save();

    const QList<medication_sheets::ChoiceTile *> &modeTiles() const noexcept { return _modeTiles; }
    const QList<AppSelectionChip *> &followUpChips() const noexcept { return _chips; }
    AppSwitch *followUpSwitch() const noexcept { return _followUp; }
    AppSwitch *nameSwitch() const noexcept { return _name; }
    AppSwitch *soundSwitch() const noexcept { return _sound; }
    AppSwitch *vibrationSwitch() const noexcept { return _vibration; }
    // The block of options, collapsed while reminders are off.
    AppMotionPresence *options() const noexcept { return _optionsBlock; }
    AppBusyButton *saveButton() const noexcept { return _saveButton; }

private:
    void refresh();
    void spawnSave();

    MedicationReminderSettings _settings;
    MedicationPlan _plan;
    MedicationSaveReminderSettings _save;
    bool _saving = false;
    QWidget *_badge;
    QList<medication_sheets::ChoiceTile *> _modeTiles;
    QWidget *_options;
    AppMotionPresence *_optionsBlock = nullptr;
    AppSwitch *_followUp;
    AppText *_followUpSubtitle;
    QWidget *_chipRow;
    QList<AppSelectionChip *> _chips;
    AppSwitch *_name;
    AppText *_nameSubtitle;
    QWidget *_soundRow;
    AppSwitch *_sound;
    AppSwitch *_vibration;
    AppBusyButton *_saveButton;
};

} // namespace vevuvi
