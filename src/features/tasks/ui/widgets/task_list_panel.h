#pragma once

#include "features/tasks/presentation/bloc/task_state.h"
#include "features/tasks/presentation/models/task_list_modes.h"
#include "features/tasks/presentation/partner/task_partner_state.h"

#include <QAbstractButton>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;

namespace vevuvi {

class AppButton;
class AppIconButton;
class AppText;
class ClockService;
class CompactTaskCard;
class EmptyState;
class ErrorState;
class LazyRowColumn;
class TaskListSections;

// The scopes of the all view: every active task, the urgent open ones, the unscheduled ones.
enum class TaskAllScope { all, urgent, unscheduled };
// "all", "urgent", "unscheduled".
QString taskAllScopeName(TaskAllScope scope);

// What the list asks of its page; every action is the page's.
struct TaskListOperations {
    std::function<void(const Task &)> select;
    std::function<void(const QString &)> open;
    std::function<void(const QString &)> focus;
    std::function<void(const Task &, TaskStatus)> changeStatus;
    // With the page's confirmation.
    std::function<void(const Task &)> remove;
    std::function<void()> showCompletedHistory;
    std::function<void(TaskAllScope)> setAllScope;
    std::function<void()> showUnscheduled;
    // The edit route of the task.
    std::function<void(const Task &)> edit;
    // The decomposer on the page's state machine.
    std::function<void(const Task &)> decompose;
    // TaskBlocksUpdateRequested for the task.
    std::function<void(const QString &, QList<TaskBlock>)> updateBlocks;
    // The partner cubit's visibility toggle of one's own task.
    std::function<void(const QString &)> togglePartnerVisibility;
};

struct TaskListPanelInputs {
    TaskState state;
    std::optional<Task> selected;
    // Narrow pages.
    bool compact = false;
    TaskListViewMode mode = TaskListViewMode::today;
    TaskAllScope allScope = TaskAllScope::all;
    // None without a partner cubit.
    std::optional<TaskPartnerState> partner;
};

// One row: the task's compact card in a frame that takes the primary colour while the task
// is the selected one, with 8 below.
class TaskListItem : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        std::optional<bool> sharedWithPartner;
        bool canTogglePartner = false;
        bool selected = false;
    };

    TaskListItem(Task task, Inputs inputs, const TaskListOperations *operations, std::shared_ptr<ClockService> clock,
                 QWidget *parent = nullptr);

    const Task &task() const noexcept { return _task; }
    bool isSelected() const noexcept { return _inputs.selected; }
    CompactTaskCard *card() const noexcept { return _card; }
    // A new copy of the task or new partner inputs; the card is made again only when its
    // inputs change.
    void update(const Task &task, Inputs inputs);
    // 0 transparent … 1 the primary colour, moving over 190 ms.
    double frameStrength() const noexcept { return _frame; }

    // The status a reopened task goes back to: inbox without a scheduled time, else planned.
    static TaskStatus restoreStatus(const Task &task);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void makeCard();

    Task _task;
    Inputs _inputs;
    const TaskListOperations *_operations;
    std::shared_ptr<ClockService> _clock;
    CompactTaskCard *_card = nullptr;
    double _frame;
    QVariantAnimation *_animation;
};

// One day of the week navigator: the weekday letter, the Jalali day of the month and up to
// three dots for its tasks.
class TaskWeekDayCell : public QAbstractButton {
    Q_OBJECT

public:
    TaskWeekDayCell(DateTime date, int taskCount, bool selected, bool today, QWidget *parent = nullptr);

    const DateTime &date() const noexcept { return _date; }
    int taskCount() const noexcept { return _count; }
    int dotCount() const noexcept { return std::min(_count, 3); }
    bool isSelected() const noexcept { return _selected; }
    bool isToday() const noexcept { return _today; }
    // A new count and selection; the fill moves over 190 ms.
    void setState(int taskCount, bool selected, bool today);
    // 0 unselected … 1 selected.
    double selection() const noexcept { return _t; }
    // "ش", "ی", … for Saturday, Sunday, …
    static QString weekdayLetter(int weekday);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DateTime _date;
    int _count;
    bool _selected;
    bool _today;
    QString _number;
    double _t;
    QVariantAnimation *_animation;
};

// The week of the days view, Saturday to Friday between the previous- and next-week buttons.
class TaskWeekNavigator : public QWidget {
    Q_OBJECT

public:
    TaskWeekNavigator(std::function<void()> onPrevious, std::function<void()> onNext,
                      std::function<void(const DateTime &)> onDay, QWidget *parent = nullptr);

    // The week of `anchor`, with the selected day, today and each day's task count.
    void setWeek(const DateTime &anchor, const DateTime &selected, const DateTime &today,
                 const std::function<int(const DateTime &)> &countOf);
    const QList<TaskWeekDayCell *> &cells() const noexcept { return _cells; }
    AppIconButton *previousButton() const noexcept { return _previous; }
    AppIconButton *nextButton() const noexcept { return _next; }

private:
    std::function<void(const DateTime &)> _onDay;
    AppIconButton *_previous;
    AppIconButton *_next;
    QWidget *_row;
    QList<TaskWeekDayCell *> _cells;
};

// The list part of the task list page: a context header and the today, days or all view of
// the task state. The rows are reconciled by task id, so a new state keeps scroll, the
// selection frame and the days view's week.
class TaskListPanel : public QWidget {
    Q_OBJECT

public:
    TaskListPanel(TaskListOperations operations, std::shared_ptr<ClockService> clock, QWidget *parent = nullptr);
    ~TaskListPanel() override;

    // The page's scroll view, which the days view scrolls to a day.
    void setScrollArea(QScrollArea *scroll);
    void setInputs(TaskListPanelInputs inputs);
    const TaskListPanelInputs &inputs() const noexcept { return _inputs; }

    // The local Saturday on or before `date`'s day.
    static DateTime startOfPersianWeek(const DateTime &date);
    // "2024-3-9".
    static QString dayKey(const DateTime &date);

    // The days view: the shown week and the selected day (local midnights).
    const DateTime &weekAnchor() const noexcept { return _weekAnchor; }
    const DateTime &selectedDay() const noexcept { return _selectedDay; }
    void previousWeek();
    void nextWeek();
    // A tap on a day of the navigator: selects it and scrolls its section into view.
    void selectDay(const DateTime &day);

    // What is shown: "loading", "error" or "view".
    QString shownKind() const;
    QString contextTitle() const;
    QString contextLine() const;
    // The section headers shown, in order.
    QStringList sectionTitles() const;
    // The keys of the row lists shown, in order, and the task ids of one.
    QStringList listKeys() const;
    QStringList taskIds(const QString &listKey) const;
    QList<TaskListItem *> rows(const QString &listKey) const;
    // The day sections shown by day key, in order.
    QStringList daySectionKeys() const;
    // The day's section, or null while the scroll has not reached it.
    QWidget *daySection(const QString &dayKey) const;
    // The days view's column of day sections, built as they scroll into view; null elsewhere.
    LazyRowColumn *daysColumn() const noexcept { return _daysColumn; }
    TaskWeekNavigator *weekNavigator() const noexcept { return _navigator; }
    EmptyState *emptyView() const noexcept { return _emptyView; }
    ErrorState *errorView() const noexcept { return _errorView; }
    // Shown texts of the small parts; empty when the part is not shown.
    QString clearStateText() const;
    QAbstractButton *unscheduledCard() const noexcept { return _unscheduledCard; }
    AppButton *historyButton() const noexcept { return _historyButton; }
    QList<QAbstractButton *> scopeChips() const { return _scopeChips; }
    // Texts of the empty day cards shown, by day key.
    QHash<QString, QString> emptyDayTexts() const;
    // Scrolls started so far (tests).
    int scrollCount() const noexcept { return _scrolls; }

private:
    class EntityList;

    void render();
    void renderToday(const TaskListSections &sections);
    void renderDays(const TaskListSections &sections);
    void renderAll(const TaskListSections &sections);
    // The section of the days view's row `row`, made as a child of `parent`.
    QWidget *buildDaySection(int row, QWidget *parent);
    void clearBody();
    void addBlock(QWidget *widget);
    EntityList *listFor(const QString &key, const QList<Task> &tasks);
    QWidget *sectionHeader(const QString &icon, const std::optional<QColor> &color, const QString &title, int count,
                           bool westernDigits = false);
    void addUnscheduledCard(int count);
    void addHistoryButton();
    void addEmptyView(bool filtered);
    TaskListItem::Inputs rowInputs(const Task &task) const;
    void refreshRows();
    void scrollToSection(const QString &dayKey);
    DateTime today() const;
    QString uniqueDayKey(const QString &dayKey);

    TaskListOperations _operations;
    std::shared_ptr<ClockService> _clock;
    TaskListPanelInputs _inputs;
    bool _rendered = false;
    // The filter changed and its tasks have not come yet: the lists start over when they do.
    bool _filterPending = false;
    QPointer<QScrollArea> _scroll;
    AppText *_title;
    AppText *_line;
    QVBoxLayout *_body;
    QList<QWidget *> _blocks;
    QHash<QString, EntityList *> _lists;
    QStringList _listOrder;
    TaskWeekNavigator *_navigator = nullptr;
    EmptyState *_emptyView = nullptr;
    ErrorState *_errorView = nullptr;
    QWidget *_loadingView = nullptr;
    AppText *_clearState = nullptr;
    QAbstractButton *_unscheduledCard = nullptr;
    AppButton *_historyButton = nullptr;
    QList<QAbstractButton *> _scopeChips;
    // The days view's days in order and their tasks (none for an empty day).
    struct DayRow {
        DateTime day;
        QString key;
        QList<Task> tasks;
    };
    QList<DayRow> _dayRows;
    LazyRowColumn *_daysColumn = nullptr;
    // The sections built so far.
    QHash<QString, QWidget *> _daySections;
    QStringList _dayOrder;
    QHash<QString, QString> _emptyDays;
    // The days view's state; set when the view is first shown.
    bool _daysActive = false;
    DateTime _weekAnchor;
    DateTime _selectedDay;
    QHash<QString, QString> _dayKeys;
    int _scrolls = 0;
};

} // namespace vevuvi
