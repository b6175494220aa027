#pragma once

#include "core/datetime/date_time.h"
#include "core/datetime/time_of_day.h"
#include "core/permissions/app_permission.h"
#include "features/alarms/domain/linked_alarm_draft.h"
#include "features/settings/domain/entities/app_settings.h"
#include "features/tasks/ui/pages/task_editor_form.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class QBoxLayout;
class QCheckBox;
class QPlainTextEdit;
class QSlider;
class QVBoxLayout;

namespace vevuvi {

class PopGuard;

class AppButton;
class AppCrossFadeStack;
class AppMotionSize;
class AppText;
class AppTextField;
class ClockService;
class GoalWidgets;
class NotificationPermission;
class SettingsBloc;
class SettingsRepository;
class TaskAlarmCoordinator;
class TaskBloc;
class UpdateNotifications;
struct TaskState;

// What the task editor calls outside itself. Empty pickers, messages and goal widgets take the
// design system's and the registered goal widgets.
struct TaskEditorServices {
    std::shared_ptr<ClockService> clock;
    std::function<QCoro::Task<std::optional<DateTime>>(QWidget *context, DateTime initial, QString title,
                                                       DateTime first, DateTime last)>
        pickDate;
    std::function<QCoro::Task<std::optional<TimeOfDay>>(QWidget *context, TimeOfDay initial, QString title)> pickTime;
    std::function<QCoro::Task<LinkedAlarmDraft>(std::optional<QString> taskId)> loadAlarmDraft;
    std::function<QCoro::Task<NotificationPreferences>()> readNotificationPreferences;
    std::function<QCoro::Task<AppPermissionStatus>()> notificationPermissionStatus;
    // Saves the preferences, asking for the permission; throws when refused.
    std::function<QCoro::Task<void>(NotificationPreferences)> updateNotifications;
    // Lets the screens showing the settings reload.
    std::function<void()> settingsStarted;
    std::function<void(QWidget *context, QString message, std::chrono::milliseconds duration)> showMessage;
    std::shared_ptr<GoalWidgets> goalWidgets;

    // The ports over the settings, the permission and the alarm coordinator.
    static TaskEditorServices from(std::shared_ptr<ClockService> clock, std::shared_ptr<SettingsRepository> settings,
                                   std::shared_ptr<NotificationPermission> permission,
                                   std::shared_ptr<UpdateNotifications> updateNotifications,
                                   QPointer<SettingsBloc> settingsBloc, std::shared_ptr<TaskAlarmCoordinator> alarms);
};

// The one screen on which a task is created or edited. It sends the create or update to the
// shell's TaskBloc with its own request id, and closes when that request is ready.
class TaskEditorPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int contentMaxWidth = 760;
    static constexpr int wideActionsWidth = 560;

    TaskEditorPage(TaskEditorInputs inputs, TaskBloc *bloc, TaskEditorServices services, QWidget *parent = nullptr);
    ~TaskEditorPage() override;

    const TaskEditorForm &form() const noexcept { return _form; }
    const TaskEditorInputs &inputs() const noexcept { return _inputs; }
    AppTextField *titleField() const noexcept { return _titleField; }
    AppButton *saveButton() const noexcept { return _save; }
    AppButton *cancelButton() const noexcept { return _cancel; }
    QWidget *actionBar() const noexcept { return _actions; }
    // The schedule's controls now, replaced when the day comes or goes; and their animated box.
    QWidget *scheduleGroup() const noexcept { return _scheduleBox; }
    AppMotionSize *scheduleMotion() const noexcept { return _scheduleMotion; }
    QWidget *reminderGroup() const noexcept { return _reminderBox; }
    QWidget *alarmGroup() const noexcept { return _alarmBox; }
    QWidget *detailsPanel() const noexcept { return _details; }
    QSlider *estimateSlider() const noexcept { return _slider; }
    // The estimate's chips and slider while the estimate is on, else none; and the box that
    // animates their appearance.
    QWidget *estimateBlock() const noexcept { return _estimateBlock; }
    AppMotionSize *estimateMotion() const noexcept { return _estimateMotion; }
    // What the save button shows now: "taskEditorSaveFace" (check and label) or
    // "taskEditorSaveBusy" (the ring), and the stack that cross-fades them.
    QWidget *saveButtonFace() const;
    AppCrossFadeStack *saveButtonFaces() const;
    QCheckBox *estimateSwitch() const noexcept { return _estimateSwitch; }
    // The switch's subtitle under it: the duration, or "بدون مدت" while it is off.
    AppText *estimateSubtitle() const noexcept { return _estimateSubtitle; }
    const std::optional<QString> &pendingRequestId() const noexcept { return _requestId; }
    bool isSavingBlocked() const;
    // The form differs from what the page opened with (the alarm's loaded draft aside).
    bool hasUnsavedChanges() const;
    // "انصراف": with unsaved changes it asks first; leaving then drops them.
    void cancel();

    // The editor's operations, also used by its controls.
    QCoro::Task<void> setHasDate(bool on);
    QCoro::Task<void> addTime();
    QCoro::Task<void> pickTime();
    QCoro::Task<void> setReminderEnabled(bool on);
    QCoro::Task<bool> ensureTaskNotificationsReady();
    QCoro::Task<void> setAlarmEnabled(bool on);
    // Asks for a time of day for the form's `minuteOfDay` field, then redraws its group.
    QCoro::Task<void> pickMinuteOfDay(int TaskEditorForm::*minuteOfDay, QString title,
                                      void (TaskEditorPage::*refresh)());
    QCoro::Task<void> loadAlarmDraft();
    QCoro::Task<void> save();

    void setReminderOffset(int minutes);
    void setAlarmOffset(int minutes);
    void setAlarmPrivacy(AlarmPrivacyMode mode);
    void setEstimateEnabled(bool on);
    void setEstimateMinutes(double minutes);
    void setDetailsOpen(bool open);

    // "ساعت کار" and the other texts shown on the chips.
    static QString timeText(TimeOfDay time);
    static QString minuteOfDayText(int minuteOfDay);

private:
    void showEvent(QShowEvent *event) override;
    void build();
    QWidget *buildCreateHero(QWidget *body);
    QWidget *buildSourceContext(const QString &label, QWidget *section);
    QWidget *buildTaskSection();
    QWidget *buildDetailsPanel(QWidget *body);
    QWidget *buildActions();
    void refreshSchedule();
    void refreshReminder();
    void refreshAlarm();
    void refreshEstimate();
    void refreshActions();
    void onBlocChanged();
    void showMessage(const QString &message);
    void close();
    DateTime now() const;
    // The discard question; true when the changes are dropped and the page may go.
    QCoro::Task<bool> confirmDiscard();

    TaskEditorInputs _inputs;
    TaskEditorForm _form;
    // What the page opened with, before a kept draft was restored.
    TaskEditorForm _initialForm;
    QPointer<TaskBloc> _bloc;
    TaskEditorServices _services;
    std::optional<QString> _requestId;
    bool _seenOwnState = false;
    bool _saved = false;
    bool _discarded = false;
    bool _focusedOnce = false;

    AppTextField *_titleField = nullptr;
    QPointer<QWidget> _scheduleBox;
    AppMotionSize *_scheduleMotion = nullptr;
    bool _scheduleShowsDay = false;
    QWidget *_reminderBox = nullptr;
    QWidget *_alarmBox = nullptr;
    QWidget *_details = nullptr;
    QWidget *_detailsBody = nullptr;
    QPlainTextEdit *_description = nullptr;
    QCheckBox *_estimateSwitch = nullptr;
    AppText *_estimateSubtitle = nullptr;
    QPointer<QWidget> _estimateBlock;
    AppMotionSize *_estimateMotion = nullptr;
    QSlider *_slider = nullptr;
    AppText *_sliderLabel = nullptr;
    QWidget *_actions = nullptr;
    AppButton *_cancel = nullptr;
    AppButton *_save = nullptr;
    PopGuard *_guard = nullptr;
};

} // namespace vevuvi
