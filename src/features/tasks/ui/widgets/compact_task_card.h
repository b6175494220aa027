#pragma once

#include "features/tasks/domain/entities/task.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QGraphicsOpacityEffect;
class QMenu;
class QVBoxLayout;

namespace vevuvi {

class AppAnimatedDouble;
class AppCard;
class AppIconButton;
class AppMotionSize;
class AppText;
class ClockService;

// The label, accent colour and icon that stand for a task's state in the task list.
struct TaskVisualStyle {
    QString label;
    QColor accent;
    QString icon;

    // The first row that applies: closed statuses, then urgent priorities, then the schedule.
    static TaskVisualStyle of(const Task &task);
};

enum class TaskMenuAction { edit, decompose, schedule, start, focus, notCompleted, cancel, restore, delete_ };

// What the card's owner does for it; every action is the owner's.
struct CompactTaskCardInputs {
    std::function<void()> onTap;
    std::function<void()> onEdit;
    // None hides "تقسیم کار" and the checklist's add-or-edit button.
    std::function<void()> onDecompose;
    std::function<void()> onSchedule;
    std::function<void()> onStart;
    std::function<void()> onFocus;
    std::function<void()> onComplete;
    std::function<void()> onNotCompleted;
    std::function<void()> onCancel;
    std::function<void()> onReopen;
    std::function<void()> onDelete;
    // A tick in the checklist; none makes the checklist read-only.
    std::function<void(QList<TaskBlock>)> onBlocksChanged;
    std::optional<bool> sharedWithPartner;
    // None hides the partner-visibility button.
    std::function<void()> onTogglePartnerVisibility;
    // Today's date for "از دیروز"; the machine's clock when none.
    std::shared_ptr<ClockService> clock;
};

// The row of one task in the task list: state button, title, a one-line summary of its
// schedule and history, the partner-visibility button and a menu of what fits the status;
// for a task with parts, their progress opening into a checklist. It keeps its own copy of
// the parts so a tick shows at once, before the owner has saved it.
class CompactTaskCard : public QWidget {
    Q_OBJECT

public:
    struct MenuItem {
        TaskMenuAction action;
        QString label;
        QString icon;
    };

    CompactTaskCard(Task task, CompactTaskCardInputs inputs, QWidget *parent = nullptr);
    ~CompactTaskCard() override;

    const Task &task() const noexcept { return _task; }
    // A task of another id or revision replaces the local parts; the same one keeps the ticks
    // made since.
    void setTask(Task task);
    const QList<TaskBlock> &blocks() const noexcept { return _blocks; }
    bool isExpanded() const noexcept { return _expanded; }
    void setExpanded(bool expanded);

    // The metadata line: label, schedule, goal, lateness and deferrals, joined with " · ".
    static QString metadataText(const Task &task, const TaskVisualStyle &style, const DateTime &now);
    // The long weekday date, then a space and the clock when the hour or minute is not zero.
    static QString formatSchedule(const DateTime &moment);
    // "۴۵ دقیقه", "۱ ساعت", "۱س ۳۰د".
    static QString durationLabel(Duration duration);
    // The Persian word for 1 … 20, else the number in Persian digits.
    static QString persianStepNumber(int n);
    // The menu's items for the task, in order (decompose only when it is offered).
    static QList<MenuItem> menuItems(const Task &task, bool withDecompose);

    AppCard *card() const noexcept { return _card; }
    QAbstractButton *stateButton() const noexcept;
    AppText *titleText() const noexcept { return _title; }
    AppText *metadataLabel() const noexcept { return _metadata; }
    AppIconButton *partnerButton() const noexcept { return _partner; }
    AppIconButton *menuButton() const noexcept { return _menuButton; }
    // The overflow menu as it would open now (made on first use after each change).
    QMenu *menu() const;
    QWidget *header() const noexcept { return _header; }
    QWidget *stepsSummary() const noexcept { return _summary; }
    // The checklist while expanded, else null.
    QWidget *stepsPanel() const noexcept { return _panel; }
    // The opacity the card's content is drawn at now.
    double bodyOpacity() const;

private:
    class Body;
    class StateButton;
    class StepRow;

    void build();
    void render();
    void renderParts();
    QMenu *makeMenu();
    void runMenuAction(TaskMenuAction action);
    void changeBlocks(QList<TaskBlock> list);
    void tickBlock(int position);
    DateTime now() const;

    Task _task;
    CompactTaskCardInputs _inputs;
    QList<TaskBlock> _blocks;
    bool _expanded = false;

    AppCard *_card = nullptr;
    Body *_body = nullptr;
    QGraphicsOpacityEffect *_fade = nullptr;
    AppAnimatedDouble *_opacity = nullptr;
    QWidget *_header = nullptr;
    StateButton *_stateButton = nullptr;
    QWidget *_badge = nullptr;
    AppText *_title = nullptr;
    AppText *_metadata = nullptr;
    QWidget *_metadataIcon = nullptr;
    AppIconButton *_partner = nullptr;
    AppIconButton *_menuButton = nullptr;
    mutable QMenu *_menu = nullptr;
    QWidget *_partsBox = nullptr;
    QWidget *_summary = nullptr;
    AppMotionSize *_panelBox = nullptr;
    QWidget *_panel = nullptr;
    QList<StepRow *> _rows;
};

} // namespace vevuvi
