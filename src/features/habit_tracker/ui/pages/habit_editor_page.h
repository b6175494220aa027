#pragma once

#include "features/alarms/domain/linked_alarm_draft.h"
#include "features/habit_tracker/domain/entities/habit.h"
#include "features/habit_tracker/presentation/habit_editor_prefill.h"

#include "core/datetime/time_of_day.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

class QAbstractButton;
class QPlainTextEdit;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppSegmentedControl;
class AppSelectionChip;
class AppSwitch;
class AppText;
class AppTextField;
class ClockService;
class DesktopFormScaffold;
class HabitAlarmCoordinator;
class HabitBloc;

// What the editor starts from: the habit to edit, or a new habit's goal link and prefill.
struct HabitEditorInputs {
    std::optional<Habit> habit;
    std::optional<QString> initialGoalId;
    std::optional<QString> initialMilestoneId;
    std::optional<HabitEditorPrefill> prefill;
};

enum class HabitRepeatMode { everyDay, selectedDays, monthly };

// The month-day picker: 31 round cells in 7 columns; closes with the chosen days, or nothing.
class HabitMonthDaysSheet final : public QWidget {
    Q_OBJECT

public:
    explicit HabitMonthDaysSheet(QSet<int> days, QWidget *parent = nullptr);

    const QSet<int> &days() const noexcept { return _days; }
    void toggle(int day);
    QList<QAbstractButton *> cells() const { return _cells; }
    AppButton *confirmButton() const noexcept { return _confirm; }
    AppButton *cancelButton() const noexcept { return _cancel; }

private:
    void refresh();

    QSet<int> _days;
    QList<QAbstractButton *> _cells;
    AppButton *_confirm;
    AppButton *_cancel;
};

// Creates a habit or changes one: title, icon and colour, the repeat rule, a reminder with its
// alarm, and in a panel the description, target, unit, minimum version and goal. It sends one
// request with its id to HabitBloc and closes only on the ready state carrying that id; a
// failure keeps every input and shows the message.
class HabitEditorPage final : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds messageDuration{4000};

    HabitEditorPage(HabitEditorInputs inputs, HabitBloc *bloc, std::shared_ptr<HabitAlarmCoordinator> alarms,
                    std::shared_ptr<ClockService> clock = {}, QWidget *parent = nullptr);
    ~HabitEditorPage() override;

    bool isNew() const noexcept { return !_inputs.habit; }
    HabitRepeatMode repeatMode() const noexcept { return _repeatMode; }
    void setRepeatMode(HabitRepeatMode mode);
    const QSet<int> &weekdays() const noexcept { return _weekdays; }
    void toggleWeekday(int day);
    const QSet<int> &monthlyDays() const noexcept { return _monthlyDays; }
    void setMonthlyDays(QSet<int> days);
    int iconCodePoint() const noexcept { return _iconCodePoint; }
    void chooseIcon(int codePoint);
    qint64 colorValue() const noexcept { return _colorValue; }
    void chooseColor(qint64 colorValue);
    const std::optional<TimeOfDay> &reminderTime() const noexcept { return _reminderTime; }
    bool isAlarmEnabled() const noexcept { return _alarmEnabled; }
    AlarmPrivacyMode alarmPrivacy() const noexcept { return _alarmPrivacy; }
    void choosePrivacy(AlarmPrivacyMode mode);
    void removeReminder();
    bool showsMoreDetails() const noexcept { return _showMoreDetails; }
    void setShowMoreDetails(bool show);
    const std::optional<QString> &goalId() const noexcept { return _goalId; }
    const std::optional<QString> &milestoneId() const noexcept { return _milestoneId; }
    void setGoal(std::optional<QString> goalId);
    void setMilestone(std::optional<QString> milestoneId);

    QCoro::Task<void> pickTime();
    QCoro::Task<void> pickMonthlyDays();
    QCoro::Task<void> setAlarmEnabled(bool on);
    QCoro::Task<void> save();
    bool isSaving() const noexcept { return _pendingRequest.has_value(); }

    // "روز 14 هر ماه", "روزهای 5، 12، 31 هر ماه", "5 روز در هر ماه".
    static QString monthlyDaysLabel(const QSet<int> &days);
    // The typed target in any digit set, ".", "٫" or "," as the decimal point, grouping "٬"; 1 when
    // it is no number.
    static double readTarget(const QString &text);
    LinkedAlarmDraft linkedAlarmDraft() const;

    DesktopFormScaffold *scaffold() const noexcept { return _scaffold; }
    AppTextField *titleField() const noexcept { return _title; }
    QPlainTextEdit *descriptionField() const noexcept { return _description; }
    AppTextField *targetField() const noexcept { return _target; }
    AppTextField *unitField() const noexcept { return _unit; }
    AppTextField *minimumField() const noexcept { return _minimum; }
    AppSwitch *alarmSwitch() const noexcept { return _alarmSwitch; }
    AppButton *saveButton() const noexcept { return _save; }
    AppButton *cancelButton() const noexcept { return _cancel; }
    AppButton *monthlyButton() const noexcept { return _monthlyButton; }
    QList<AppSelectionChip *> weekdayChips() const { return _weekdayChips; }
    QWidget *moreDetailsBody() const noexcept { return _moreBody; }

Q_SIGNALS:
    // The page closed itself after its save went through.
    void saved();

private:
    QString readInitialState();
    void buildIntro(QVBoxLayout *column, QWidget *body);
    void buildLook(QVBoxLayout *column, QWidget *body);
    void buildRepeat(QVBoxLayout *column, QWidget *body);
    void buildReminder(QVBoxLayout *column, QWidget *body);
    void buildMoreDetails(QVBoxLayout *column, QWidget *body, const QString &unit);
    QWidget *buildFooter();
    void onState();
    void refresh();
    void showMessage(const QString &message, std::optional<quint64> messageNumber = std::nullopt);
    void close();
    HabitSchedule buildSchedule() const;
    QCoro::Task<void> loadAlarmDraft();

    HabitEditorInputs _inputs;
    QPointer<HabitBloc> _bloc;
    std::shared_ptr<HabitAlarmCoordinator> _alarms;
    std::shared_ptr<ClockService> _clock;

    QString _initialTarget;
    bool _targetEdited = false;
    QSet<int> _weekdays;
    QSet<int> _monthlyDays;
    HabitRepeatMode _repeatMode = HabitRepeatMode::everyDay;
    int _iconCodePoint = 15;
    qint64 _colorValue = 0xFF4F8F87;
    bool _reminderEnabled = false;
    std::optional<TimeOfDay> _reminderTime;
    bool _alarmEnabled = false;
    AlarmPrivacyMode _alarmPrivacy = AlarmPrivacyMode::discreet;
    bool _alarmTouched = false;
    bool _alarmFromDraftOnly = false;
    std::optional<QString> _goalId;
    std::optional<QString> _milestoneId;
    bool _showMoreDetails = false;
    std::optional<QString> _pendingRequest;
    bool _closed = false;

    // The new habit's header; null when editing.
    QWidget *_growth = nullptr;
    DesktopFormScaffold *_scaffold;
    AppTextField *_title;
    QPlainTextEdit *_description;
    AppTextField *_target;
    AppTextField *_unit;
    AppTextField *_minimum;
    QList<QAbstractButton *> _iconButtons;
    QList<QAbstractButton *> _colorButtons;
    AppSegmentedControl *_repeat;
    QWidget *_weekdayRow;
    QList<AppSelectionChip *> _weekdayChips;
    QWidget *_monthlyBox;
    AppButton *_monthlyButton;
    AppButton *_addTime;
    AppButton *_timeChip;
    AppButton *_removeTime;
    AppSwitch *_alarmSwitch;
    QWidget *_privacyBox;
    QList<AppSelectionChip *> _privacyChips;
    AppText *_privacyExplanation;
    AppButton *_moreHeader;
    QWidget *_moreBody;
    AppButton *_save;
    AppButton *_cancel;
};

} // namespace vevuvi
