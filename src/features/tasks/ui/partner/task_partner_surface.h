#pragma once

#include "features/tasks/presentation/models/task_list_modes.h"
#include "features/tasks/presentation/partner/task_partner_state.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppCompletionIndicator;
class AppSelectionChip;
class AppText;
class AppTextField;
class ClockService;
class FittingScrollArea;
class TaskPartnerCubit;

// The time filter of the partner lists, in chip order.
enum class PartnerTaskTimeFilter { all, today, week, unscheduled, completed };
// "همه", "امروز", "این هفته", "بدون زمان", "انجام‌شده".
QString partnerTaskTimeFilterLabel(PartnerTaskTimeFilter filter);

// Reading rules of the partner lists.
struct PartnerTaskRules {
    // A status text as a Persian label ("completed"/"done", "open"/"active"/"in_progress",
    // "cancelled"/"canceled", any letter case); none for anything else.
    static std::optional<QString> statusLabel(const std::optional<QString> &status);
    // The weekday date of the local time, then "، " and the clock unless it is 00:00.
    static QString dateLabel(const DateTime &time);
    // The local midnight of the Saturday on or before `now`'s day.
    static DateTime weekStart(const DateTime &now);
    // Seven local calendar days from weekStart (the next Saturday's midnight).
    static DateTime weekEnd(const DateTime &now);
    // A shared task's date: scheduled, else due, in local time.
    static std::optional<DateTime> dateOf(const PartnerSharedTask &task);
    // A received item's date: the first projection value of "scheduledAt", "dueAt", "date",
    // "targetDate" that reads as an ISO-8601 date-time, in local time.
    static std::optional<DateTime> dateOf(const PartnerShareItem &item);
    // The projection's "status" is "completed" or "done", in any letter case.
    static bool isCompleted(const PartnerShareItem &item);
    static bool passes(PartnerTaskTimeFilter filter, const std::optional<DateTime> &date, bool completed,
                       const DateTime &now);
    // The shared tasks that pass, open ones first, each group by scheduled, due, created.
    static QList<PartnerSharedTask> sharedList(const QList<PartnerSharedTask> &tasks, PartnerTaskTimeFilter filter,
                                               const DateTime &now);
    // The received items that pass the filter and the trimmed, case-blind search in the
    // title, newest first.
    static QList<PartnerShareItem> receivedList(const QList<PartnerShareItem> &items, PartnerTaskTimeFilter filter,
                                                const QString &search, const DateTime &now);
    // "من", "همراه", "هرکدام", "باهم".
    static QString assignmentLabel(PartnerSharedTaskAssignment assignment);
    // Assigned to one and waiting for one's answer.
    static bool awaitsMyAcceptance(const PartnerSharedTask &task);
};

// Where the task screens keep their partner cubit for what they open: a widget and everything
// inside it find the cubit attached to it or to the nearest widget above.
class TaskPartnerCubitScope {
public:
    TaskPartnerCubitScope() = delete;

    static void attach(QWidget *widget, std::shared_ptr<TaskPartnerCubit> cubit);
    static std::shared_ptr<TaskPartnerCubit> of(const QWidget *widget);
};

// One shared task: the completion button, the bold title with its "مشترک" badge, the details
// line, accept and decline while it waits for one's answer, and the options menu when one
// created it. A tap opens the editor.
class TaskPartnerSharedTaskCard : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> open;
        std::function<void()> complete;
        std::function<void()> accept;
        std::function<void()> decline;
        std::function<void()> remove;
    };

    TaskPartnerSharedTaskCard(PartnerSharedTask task, QString detailLine, Actions actions, QWidget *parent = nullptr);

    const PartnerSharedTask &task() const noexcept { return _task; }
    QAbstractButton *completeButton() const noexcept { return _complete; }
    // Null unless one created the task.
    QAbstractButton *menuButton() const noexcept { return _menu; }
    AppButton *acceptButton() const noexcept { return _accept; }
    AppButton *declineButton() const noexcept { return _decline; }
    const QString &detailLine() const noexcept { return _detail; }
    // What a tap does.
    void open();
    // Opens the options menu ("ویرایش", "حذف") next to its button.
    QCoro::Task<void> showMenu();

private:
    PartnerSharedTask _task;
    QString _detail;
    Actions _actions;
    QAbstractButton *_complete;
    QAbstractButton *_menu = nullptr;
    AppButton *_accept = nullptr;
    AppButton *_decline = nullptr;
};

// One of the partner's visible tasks; read only.
class TaskPartnerReceivedTaskCard : public QWidget {
    Q_OBJECT

public:
    TaskPartnerReceivedTaskCard(PartnerShareItem item, QString detailLine, QWidget *parent = nullptr);

    const PartnerShareItem &item() const noexcept { return _item; }
    const QString &detailLine() const noexcept { return _detail; }

private:
    PartnerShareItem _item;
    QString _detail;
};

// The shared and partner scopes of the task list: shared tasks to create, edit, answer and
// complete, or the partner's visible tasks, with a time filter (and a search for the
// partner's). Everything goes through the cubit; the surface keeps only its filter and search.
class TaskPartnerSurface : public QWidget {
    Q_OBJECT

public:
    TaskPartnerSurface(std::shared_ptr<TaskPartnerCubit> cubit, TaskOwnershipScope scope,
                       std::shared_ptr<ClockService> clock = {}, QWidget *parent = nullptr);
    ~TaskPartnerSurface() override;

    // Another scope puts the filter back to all and clears the search.
    void setScope(TaskOwnershipScope scope);
    TaskOwnershipScope scope() const noexcept { return _scope; }
    void setTimeFilter(PartnerTaskTimeFilter filter);
    PartnerTaskTimeFilter timeFilter() const noexcept { return _filter; }
    QString searchText() const;
    QLineEdit *searchLine() const;

    // What is shown: "loading", "info" or "lists".
    QString shownKind() const;
    // The information card's title and body and its button, when one is shown.
    QString infoTitle() const;
    QString infoBody() const;
    AppButton *infoButton() const;
    QString headerTitle() const;
    QString headerSubtitle() const;
    AppButton *headerAction() const;
    QList<AppSelectionChip *> filterChips() const;
    QList<TaskPartnerSharedTaskCard *> sharedCards() const;
    QList<TaskPartnerReceivedTaskCard *> receivedCards() const;

private:
    void render();
    void renderInfo(const QString &icon, const QString &title, const QString &body, const QString &buttonLabel,
                    std::function<void()> action);
    void renderLists(const TaskPartnerState &state);
    void renderShared(const TaskPartnerState &state);
    void renderReceived(const TaskPartnerState &state);
    void clearList();
    void runMutation(std::function<QCoro::Task<std::optional<QString>>(TaskPartnerCubit &)> call);
    void openEditor(std::optional<PartnerSharedTask> task);
    DateTime now() const;

    std::shared_ptr<TaskPartnerCubit> _cubit;
    TaskOwnershipScope _scope;
    std::shared_ptr<ClockService> _clock;
    PartnerTaskTimeFilter _filter = PartnerTaskTimeFilter::all;
    QStackedWidget *_stack;
    QWidget *_loading;
    QWidget *_infoPage;
    QWidget *_info = nullptr;
    QWidget *_listsPage;
    AppText *_headerTitle;
    AppText *_headerSubtitle;
    AppButton *_headerAction;
    AppTextField *_search;
    QWidget *_chipRow;
    QList<AppSelectionChip *> _chips;
    QVBoxLayout *_list;
    QWidget *_empty = nullptr;
    QList<TaskPartnerSharedTaskCard *> _sharedCards;
    QList<TaskPartnerReceivedTaskCard *> _receivedCards;
};

// The form of a shared task: title, description, whose it is and an optional time. Saving
// goes through the cubit; the sheet closes only when the call returns no error.
class TaskPartnerSharedTaskEditor : public QWidget {
    Q_OBJECT

public:
    TaskPartnerSharedTaskEditor(std::shared_ptr<TaskPartnerCubit> cubit, std::optional<PartnerSharedTask> task,
                                std::shared_ptr<ClockService> clock = {}, QWidget *parent = nullptr);
    ~TaskPartnerSharedTaskEditor() override;

    bool isCreating() const noexcept { return !_task; }
    AppTextField *titleField() const noexcept { return _title; }
    QPlainTextEdit *descriptionField() const noexcept { return _description; }
    PartnerSharedTaskAssignment assignment() const noexcept { return _assignment; }
    void setAssignment(PartnerSharedTaskAssignment assignment);
    const std::optional<DateTime> &scheduledAt() const noexcept { return _scheduledAt; }
    void setScheduledAt(std::optional<DateTime> time);
    QList<AppSelectionChip *> assignmentChips() const { return _chips; }
    AppButton *dateButton() const noexcept { return _dateButton; }
    AppButton *clearDateButton() const noexcept { return _clearDate; }
    AppButton *saveButton() const noexcept { return _save; }

    // Runs the save; completes when the call returns (at once for a blank title).
    QCoro::Task<void> save();
    // The calendar then the time picker; cancelling the calendar changes nothing.
    QCoro::Task<void> pickDateTime();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    void refresh();

    std::shared_ptr<TaskPartnerCubit> _cubit;
    std::optional<PartnerSharedTask> _task;
    std::shared_ptr<ClockService> _clock;
    PartnerSharedTaskAssignment _assignment;
    std::optional<DateTime> _scheduledAt;
    bool _saving = false;
    FittingScrollArea *_scroll;
    AppTextField *_title;
    QPlainTextEdit *_description;
    QList<AppSelectionChip *> _chips;
    AppButton *_dateButton;
    AppButton *_clearDate;
    AppButton *_save;
};

// The feedback key under which the task screens show partner messages.
inline constexpr char16_t taskPartnerMessageKey[] = u"task-partner-message";

// Opens the shared task editor (to create without a task) in the adaptive quick surface,
// at most 620 × 700. Without a cubit, the one of the context's TaskPartnerCubitScope.
// Completes when the sheet closes.
QCoro::Task<void> showSharedTaskEditorSheet(QWidget *context, std::shared_ptr<TaskPartnerCubit> cubit = {},
                                            std::optional<PartnerSharedTask> task = std::nullopt,
                                            std::shared_ptr<ClockService> clock = {});

} // namespace vevuvi
