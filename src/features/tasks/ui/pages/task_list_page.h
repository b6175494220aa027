#pragma once

#include "features/tasks/presentation/bloc/task_state.h"
#include "features/tasks/presentation/models/task_list_modes.h"
#include "features/tasks/presentation/partner/task_partner_state.h"
#include "features/tasks/ui/widgets/task_list_panel.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QScrollArea;
class QShortcut;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppDeferredBusyIndicator;
class AppPullToRefresh;
class AppGuideScope;
class AppText;
class ClockService;
class CompactPageAppBar;
class ProgramQuickTrendCard;
class TaskBloc;
class TaskFilterBar;
class TaskListViewSelector;
class TaskOwnershipSelector;
class TaskPartnerCubit;
class TaskPartnerSurface;

// What the host gives the task list page, fixed for the life of the page.
struct TaskListPageConfig {
    // A new personal task.
    std::function<void()> onCreateTask;
    std::function<void(const QString &taskId)> onOpenTask;
    std::function<void(const QString &taskId)> onStartFocus;
    // The full editor of a task.
    std::function<void(const QString &taskId)> onEditTask;
    // The other views of one's tasks, offered beside the view selector when set.
    std::function<void()> onOpenBoard;
    std::function<void()> onOpenCalendar;
    std::optional<QString> initialGoalId;
    bool showAppBar = true;
    bool showPageHeader = true;
    bool showCreateButton = true;
    TaskOwnershipScope initialOwnershipScope = TaskOwnershipScope::personal;
    AppGuideScope *guideScope = nullptr;
};

// The completions of the last seven local days, oldest first.
struct TaskTrendSnapshot {
    QList<double> values;
    QStringList labels;
    // Tasks listed plus completed tasks listed.
    int recordedCount = 0;
    int total = 0;

    static TaskTrendSnapshot of(const TaskState &state, const DateTime &now);
};

// The task as it was just before the user completed it, and its status then.
struct TaskPendingUndo {
    Task task;
    TaskStatus status;
};

// The wide page's panel beside the list: a hint without a selected task, else the task's
// facts and quick actions.
class TaskDetailsPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int panelWidth = 340;

    struct Actions {
        std::function<void(const QString &)> focus;
        std::function<void(const Task &, TaskStatus)> changeStatus;
        std::function<void(const QString &)> edit;
    };

    explicit TaskDetailsPanel(Actions actions, QWidget *parent = nullptr);

    void setTask(const std::optional<Task> &task);
    const std::optional<Task> &task() const noexcept { return _task; }
    // The texts shown, top to bottom (buttons aside).
    const QStringList &texts() const noexcept { return _texts; }
    AppButton *focusButton() const noexcept { return _focus; }
    AppButton *statusButton() const noexcept { return _status; }
    AppButton *editButton() const noexcept { return _edit; }

private:
    void render();

    Actions _actions;
    std::optional<Task> _task;
    QStringList _texts;
    QVBoxLayout *_column;
    AppButton *_focus = nullptr;
    AppButton *_status = nullptr;
    AppButton *_edit = nullptr;
};

// The completed tasks, newest first, with a restore button per row. Closes its surface with
// the chosen action.
class TaskCompletedTasksSheet : public QWidget {
    Q_OBJECT

public:
    struct Choice {
        QString taskId;
        // Else open the task.
        bool restore = false;
    };

    TaskCompletedTasksSheet(QList<Task> tasks, int height, QWidget *parent = nullptr);

    const QList<Task> &tasks() const noexcept { return _tasks; }
    QString headTitle() const;
    // "3 کار در تاریخچه".
    QString countLine() const;
    QStringList rowSubtitles() const;
    QList<AppButton *> restoreButtons() const { return _restore; }
    // What a tap on a row does.
    void openRow(int index);

    // As wide as the dialog allows (720).
    QSize sizeHint() const override;

    // The subtitle of one row: the source's label and " · " when there is a source, then the
    // local completion time in the weekday-long style or "زمان ثبت نشده".
    static QString subtitleFor(const Task &task);

private:
    void choose(Choice choice);

    QList<Task> _tasks;
    QList<AppButton *> _restore;
    QStringList _subtitles;
};

// The screen of one's tasks: the today, days and all views, search and filters, a seven-day
// completion trend, status changes with an undo of a completion, deletion after
// confirmation, the completed history and, on wide pages, a details panel beside the list.
// With a partner space it also switches to the shared and partner views.
class TaskListPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int wideWidth = 1024;
    static constexpr int maxContentWidth = 1600;

    TaskListPage(TaskListPageConfig config, TaskBloc *bloc, std::shared_ptr<TaskPartnerCubit> partner,
                 std::shared_ptr<ClockService> clock = {}, QWidget *parent = nullptr);
    ~TaskListPage() override;

    bool isWide() const noexcept { return _wide; }
    TaskListViewMode viewMode() const noexcept { return _mode; }
    TaskAllScope allScope() const noexcept { return _allScope; }
    TaskOwnershipScope ownershipScope() const noexcept { return _ownership; }
    // The selected task's current copy (the tapped one once it is gone).
    std::optional<Task> selectedTask() const;
    const std::optional<TaskPendingUndo> &pendingUndo() const noexcept { return _undo; }

    void setViewMode(TaskListViewMode mode);
    void setAllScope(TaskAllScope scope);
    void setOwnershipScope(TaskOwnershipScope scope);
    const TaskListOperations &operations() const noexcept { return _operations; }
    void changeStatus(const Task &task, TaskStatus status);
    QCoro::Task<void> confirmDelete(Task task);
    QCoro::Task<void> showCompletedHistory();
    QCoro::Task<void> openCreateTask();
    // Pull-to-refresh: reloads the tasks and, silently, the partner data.
    QCoro::Task<void> refresh();
    bool isRefreshing() const;

    CompactPageAppBar *appBar() const noexcept { return _appBar; }
    QWidget *header() const noexcept { return _header; }
    AppButton *headerCreateButton() const noexcept { return _headerCreate; }
    // Null while hidden.
    AppButton *floatingButton() const;
    TaskOwnershipSelector *ownershipSelector() const noexcept { return _ownershipSelector; }
    QWidget *personalContent() const noexcept { return _personal; }
    // Null until a partner scope is shown.
    TaskPartnerSurface *partnerSurface() const noexcept { return _partnerSurface; }
    bool showsPartnerSurface() const;
    TaskListViewSelector *viewSelector() const noexcept { return _viewSelector; }
    // The entries of the board and the task calendar under the view selector; null without their
    // action.
    AppButton *boardButton() const noexcept { return _board; }
    AppButton *calendarButton() const noexcept { return _calendar; }
    TaskFilterBar *filterBar() const noexcept { return _filterBar; }
    ProgramQuickTrendCard *trendCard() const noexcept { return _trend; }
    TaskListPanel *listPanel() const noexcept { return _panel; }
    TaskDetailsPanel *detailsPanel() const noexcept { return _details; }
    QScrollArea *scrollArea() const noexcept { return _scroll; }
    AppPullToRefresh *pullToRefresh() const noexcept { return _pull; }
    AppDeferredBusyIndicator *refreshIndicator() const;
    QShortcut *refreshShortcut() const;
    // The bottom inset of the scroll content: 110 on narrow pages, 30 on wide ones.
    int bottomInset() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void wireOperations();
    void buildPageHeader();
    QWidget *buildPersonalContent();
    void buildScaffold();
    void onTaskState();
    void onPartnerState();
    void showTaskFeedback(const TaskState &state, bool failure);
    void arrange();
    void refreshList();
    void refreshPartnerArea();
    void select(const Task &task);
    // The view selector, with the entries of the other views below it when the host offers them.
    QWidget *viewsCell();

    TaskListPageConfig _config;
    QPointer<TaskBloc> _bloc;
    std::shared_ptr<TaskPartnerCubit> _partner;
    std::shared_ptr<ClockService> _clock;
    TaskListOperations _operations;

    bool _wide = false;
    bool _arranged = false;
    TaskListViewMode _mode = TaskListViewMode::today;
    TaskAllScope _allScope = TaskAllScope::all;
    TaskOwnershipScope _ownership;
    std::optional<Task> _selected;
    std::optional<TaskPendingUndo> _undo;

    // What the last task state showed, to tell a message-only change.
    std::optional<TaskState> _lastState;
    std::optional<QString> _lastPartnerError;
    std::optional<QString> _lastPartnerNotice;

    CompactPageAppBar *_appBar = nullptr;
    AppButton *_fab = nullptr;
    QScrollArea *_scroll;
    QWidget *_content;
    QVBoxLayout *_column;
    AppPullToRefresh *_pull;
    QWidget *_header = nullptr;
    AppButton *_headerCreate = nullptr;
    TaskOwnershipSelector *_ownershipSelector;
    QWidget *_ownershipGap;
    QWidget *_scopeStack;
    QWidget *_personal;
    QBoxLayout *_controls;
    TaskListViewSelector *_viewSelector;
    AppButton *_board = nullptr;
    AppButton *_calendar = nullptr;
    TaskFilterBar *_filterBar;
    ProgramQuickTrendCard *_trend;
    TaskListPanel *_panel;
    TaskDetailsPanel *_details;
    TaskPartnerSurface *_partnerSurface = nullptr;
};

} // namespace vevuvi
