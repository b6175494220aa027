#pragma once

#include "features/medications/domain/medication.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QMenu;

namespace vevuvi {

class AppButton;
class AppIconButton;
class AppText;

// The icon of a medication form.
QString medicationFormIcon(MedicationForm form);

// Gives a filled button the tonal look: the primary container with its text colour.
void makeTonal(AppButton *button);

// One active medication: its form, name, dose and strength, schedule, reminder chip,
// instructions and, for an as-needed plan, "ثبت مصرف الان". The card opens the editor; its menu
// edits, opens the reminder, archives or deletes.
class MedicationPlanCard final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> onEdit;
        // Absent: no reminder chip and no menu entry.
        std::function<void()> onReminder;
        std::function<void()> onArchive;
        std::function<void()> onDelete;
        // Absent: the log button is shown disabled.
        std::function<void()> onLogAsNeeded;
    };

    MedicationPlanCard(MedicationPlan plan, MedicationReminderMode mode, Actions actions, QWidget *parent = nullptr);
    ~MedicationPlanCard() override;

    const MedicationPlan &plan() const noexcept { return _plan; }
    // The menu's values in order ("edit", "reminder", "archive", "delete").
    QStringList menuValues() const;
    void choose(const QString &value);
    QWidget *reminderChip() const noexcept { return _chip; }
    AppButton *logButton() const noexcept { return _log; }
    AppText *doseText() const noexcept { return _dose; }
    AppText *scheduleText() const noexcept { return _schedule; }
    AppText *instructionsText() const noexcept { return _instructions; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    MedicationPlan _plan;
    Actions _actions;
    QWidget *_chip = nullptr;
    AppButton *_log = nullptr;
    AppText *_dose = nullptr;
    AppText *_schedule = nullptr;
    AppText *_instructions = nullptr;
    AppIconButton *_menuButton = nullptr;
};

} // namespace vevuvi
