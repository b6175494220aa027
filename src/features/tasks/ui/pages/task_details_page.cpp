/*
 * Shows one task read-only and keeps it in step with the bloc. The static functions of
 * TaskDetailsModel turn a Task into colours, texts, facts and button rules without touching
 * widgets, and TaskDetailsPage::render draws the result. The page looks its task up by id whenever
 * TaskBloc::changed fires, compares it with the copy last drawn and rebuilds the column when they
 * differ. The done button posts a status change to the bloc, and the outcome comes back through
 * render; edit and decompose go to callbacks given by the owner. A null bloc is accepted and leads
 * to the not-found text.
 */
#include "features/tasks/ui/pages/task_details_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/extensions/text_helpers.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/presentation/models/task_lookup.h"
#include "features/tasks/presentation/models/task_source_context.h"
#include "features/tasks/ui/pages/task_details_texts.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vevuvi {

namespace {

// Completed does not count as closed here, because a completed task still gets the button that
// restores it.
bool isClosedForActions(TaskStatus status)
{
    return status == TaskStatus::cancelled || status == TaskStatus::archived;
}

AppText *pill(const QString &text, const QColor &color, QWidget *parent)
{
    auto *label = new AppText(text, TypeRole::labelMedium, parent);
    label->setColor(color);
    label->setObjectName(QStringLiteral("taskDetailsPill"));
    return label;
}

} // namespace

QColor TaskDetailsModel::priorityColor(TaskPriority priority)
{
    switch (priority) {
    case TaskPriority::critical:
        return QColor(0xD8, 0x5C, 0x5C);
    case TaskPriority::high:
        return QColor(0xE3, 0x9A, 0x3B);
    case TaskPriority::medium:
        return QColor(0x5D, 0x87, 0xA8);
    case TaskPriority::low:
        return QColor(0x78, 0xA5, 0x8B);
    }
    // Reached for a value outside the enumerators; the result is then an invalid QColor.
    return {};
}

QColor TaskDetailsModel::accentColor(const Task &task)
{
    switch (task.status()) {
    case TaskStatus::completed:
        return QColor(0x5F, 0x9F, 0x84);
    case TaskStatus::cancelled:
        return QColor(0xB6, 0x6D, 0x6D);
    case TaskStatus::archived:
        return QColor(0x80, 0x86, 0x8B);
    // Open tasks take their priority's colour, so a planned task of high priority is amber while
    // the same task once completed turns green.
    default:
        return priorityColor(task.priority());
    }
}

QString TaskDetailsModel::description(const Task &task)
{
    const QString own = task.description().trimmed();
    if (!own.isEmpty())
        return own;
    // Reached when the task's own description is empty or just whitespace. If there is no active
    // version either, the empty result makes render show its muted placeholder line.
    if (const std::optional<TaskVersion> version = task.activeVersion())
        return version->description.trimmed();
    return {};
}

// The list order is the order of the tiles in render's grid. Time and energy are present for any
// task, the other facts depend on the task, so the list holds two to five entries.
QList<TaskDetailsModel::Fact> TaskDetailsModel::facts(const Task &task)
{
    QList<Fact> out;
    if (task.scheduledAt())
        out << Fact{QStringLiteral("event_available_rounded"), QStringLiteral("زمان"),
                    TaskDetailsTexts::dateTime(*task.scheduledAt())};
    else
        out << Fact{QStringLiteral("event_busy_rounded"), QStringLiteral("زمان"), QStringLiteral("بدون زمان")};
    if (task.reminder().enabled)
        out << Fact{QStringLiteral("notifications_active_rounded"), QStringLiteral("یادآوری"),
                    TaskDetailsTexts::reminder(task)};
    if (task.estimatedDuration())
        out << Fact{QStringLiteral("timer_rounded"), QStringLiteral("مدت"),
                    TaskDetailsTexts::duration(*task.estimatedDuration())};
    out << Fact{QStringLiteral("bolt_rounded"), QStringLiteral("انرژی"), taskEnergyLabel(task.energyRequirement())};
    // Completion and deferral share one place: a task deferred three times and then completed
    // shows when it was done and no longer the count.
    if (task.completedAt())
        out << Fact{QStringLiteral("done_all_rounded"), QStringLiteral("انجام شد"),
                    TaskDetailsTexts::dateTime(*task.completedAt())};
    else if (task.deferCount() > 0)
        out << Fact{QStringLiteral("schedule_send_rounded"), QStringLiteral("تعویق"),
                    StringX::toPersianDigits(QString::number(task.deferCount())) + QStringLiteral(" بار")};
    return out;
}

std::optional<Task> TaskDetailsModel::find(const TaskState &state, const QString &id)
{
    return findTask(state, id);
}

bool TaskDetailsModel::showsDoneButton(const Task &task)
{
    return !isClosedForActions(task.status());
}

bool TaskDetailsModel::showsDecompose(const Task &task)
{
    return !isClosedForActions(task.status()) && task.status() != TaskStatus::completed;
}

// Restoring does not bring back the status held before completion; it is worked out from the
// schedule. A completed task with a time goes to planned, one without goes to inbox, the same
// split TaskEditorForm::updatedTask uses.
TaskStatus TaskDetailsModel::doneButtonTarget(const Task &task)
{
    if (task.status() != TaskStatus::completed)
        return TaskStatus::completed;
    return task.scheduledAt() ? TaskStatus::planned : TaskStatus::inbox;
}

TaskDetailsPage::TaskDetailsPage(QString taskId, TaskBloc *bloc, std::function<void()> onEdit,
                                 std::function<void()> onDecompose, QWidget *parent)
    : QWidget(parent),
      _taskId(std::move(taskId)),
      _bloc(bloc),
      _onEdit(std::move(onEdit)),
      _onDecompose(std::move(onDecompose))
{
    setObjectName(QStringLiteral("taskDetailsPage"));
    auto *scroll = new QScrollArea;
    // Lets the content follow the viewport's width; without it the widget would keep its own size
    // inside the scroll area.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _content = new QWidget;
    _content->setMaximumWidth(1040);
    _column = new QVBoxLayout(_content);
    _column->setSpacing(12);
    scroll->setWidget(_content);
    CompactPageAppBarOptions bar;
    bar.icon = QStringLiteral("task_alt_rounded");
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(QStringLiteral("جزئیات کار"), bar);
    auto *scaffold = new AppScaffold(scroll, options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);
    if (_bloc) {
        // A message already standing belongs to an earlier screen.
        _lastMessage = _bloc->state().message;
        // Connected before the start event is posted, so a state change that follows from it
        // reaches render.
        connect(_bloc, &TaskBloc::changed, this, &TaskDetailsPage::render);
        if (_bloc->state().tasks.isEmpty())
            _bloc->add(TaskStarted{});
    }
    // Draws at once from the state as it stands, without waiting for a change, and also covers the
    // page that has no bloc.
    render();
}

void TaskDetailsPage::render()
{
    // A completion's message earns a success haptic; other messages are the host's.
    const std::optional<QString> message = _bloc ? _bloc->state().message : std::nullopt;
    // Runs before the early return below, since a message can change while the task stays equal.
    // The last message is stored so that later changes carrying the same text do not play the
    // haptic again.
    if (message != _lastMessage) {
        _lastMessage = message;
        // Both sides pass through withoutNonJoiners, so texts that differ just in what it strips
        // still match.
        if (message && !message->isEmpty()
            && withoutNonJoiners(*message).contains(withoutNonJoiners(QStringLiteral("انجام‌شده"))))
            AppHaptics::play(AppHapticKind::success);
    }
    const TaskViewStatus status = _bloc ? _bloc->state().status : TaskViewStatus::ready;
    const std::optional<Task> task = _bloc ? TaskDetailsModel::find(_bloc->state(), _taskId) : std::nullopt;
    // Rebuilt only when what it shows changed.
    const bool loading = !task && (status == TaskViewStatus::initial || status == TaskViewStatus::loading);
    // An empty column means nothing was drawn yet, so the first call gets through. With a task,
    // equality alone decides; without one, the status matters too, because it chooses between the
    // waiting and the not-found text.
    if (_column->count() > 0 && task == _shown && (task || _shownStatus == (loading ? status : TaskViewStatus::ready)))
        return;
    _shown = task;
    // Statuses that are not a loading one are stored as ready. Going from ready to failure with no
    // task found therefore causes no rebuild, as both show the not-found text.
    _shownStatus = loading ? status : TaskViewStatus::ready;
    // takeAt hands over the layout item but not its widget, so both need freeing. The trailing
    // stretch is an item with no widget, hence the check.
    while (QLayoutItem *item = _column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            // Deletion waits for the event loop, because this can run inside the click handler of
            // a button that is being removed. Hiding and detaching it first takes it out of the
            // page immediately.
            widget->deleteLater();
        }
        delete item;
    }
    if (!task) {
        auto *text = new AppText(loading ? QStringLiteral("…") : QStringLiteral("این کار پیدا نشد."),
                                 TypeRole::bodyLarge, _content);
        text->setObjectName(QStringLiteral("taskDetailsEmpty"));
        _column->addWidget(text, 0, Qt::AlignCenter);
        return;
    }
    const QColor accent = TaskDetailsModel::accentColor(*task);
    auto *header = new QWidget(_content);
    header->setObjectName(QStringLiteral("taskDetailsHeader"));
    auto *headerColumn = new QVBoxLayout(header);
    auto *title = new AppText(task->title(), TypeRole::headlineSmall, header);
    headerColumn->addWidget(title);
    auto *pills = new WrappingRow(8, header);
    pills->setPackedAtStart(true);
    pills->addWidget(pill(taskStatusLabel(task->status()), accent, pills));
    pills->addWidget(pill(QStringLiteral("اولویت ") + taskPriorityLabel(task->priority()),
                          TaskDetailsModel::priorityColor(task->priority()), pills));
    if (const std::optional<TaskSourceContext> source = TaskSourceContext::fromTask(*task))
        pills->addWidget(pill(source->label, palette().color(QPalette::Highlight), pills));
    // An open task without a schedule says so among the pills; a closed one is left without this
    // pill.
    if (!task->scheduledAt() && !task->isClosed())
        pills->addWidget(pill(QStringLiteral("بدون زمان"), palette().color(QPalette::PlaceholderText), pills));
    headerColumn->addWidget(pills);
    // The id selector keeps the tint off the labels inside the header. Alpha 36 of 255 is about 14
    // percent, so a completed task's accent gives rgba(95,159,132,36).
    header->setStyleSheet(QStringLiteral("#taskDetailsHeader { background: rgba(%1,%2,%3,36); border-radius: 16px; }")
                              .arg(accent.red())
                              .arg(accent.green())
                              .arg(accent.blue()));
    header->setAttribute(Qt::WA_StyledBackground);
    _column->addWidget(header);

    _column->addWidget(new AppText(QStringLiteral("توضیحات"), TypeRole::titleSmall, _content));
    const QString description = TaskDetailsModel::description(*task);
    auto *descriptionText =
        new AppText(description.isEmpty() ? QStringLiteral("برای این کار توضیحی ثبت نشده است.") : description,
                    TypeRole::bodyMedium, _content);
    descriptionText->setObjectName(QStringLiteral("taskDetailsDescription"));
    descriptionText->setMuted(description.isEmpty());
    _column->addWidget(descriptionText);

    auto *facts = new QWidget(_content);
    facts->setObjectName(QStringLiteral("taskDetailsFacts"));
    auto *grid = new QGridLayout(facts);
    grid->setSpacing(12);
    const QList<TaskDetailsModel::Fact> list = TaskDetailsModel::facts(*task);
    // The width is read at the moment of building: 560 and above gives two columns, less gives
    // one. In two columns the tile with index 3 lands in row 1, column 1.
    const int columns = width() >= 560 ? 2 : 1;
    for (int i = 0; i < list.size(); ++i) {
        auto *tile = new QWidget(facts);
        auto *tileColumn = new QVBoxLayout(tile);
        tileColumn->setContentsMargins(0, 0, 0, 0);
        tileColumn->addWidget(new AppText(list[i].caption, TypeRole::labelSmall, tile));
        auto *value = new AppText(list[i].value, TypeRole::titleSmall, tile);
        value->setMaxLines(2);
        tileColumn->addWidget(value);
        grid->addWidget(tile, i / columns, i % columns);
    }
    _column->addWidget(facts);

    // The buttons below work on this copy, which outlives the local optional. It stays equal to
    // what is drawn, since a changed task rebuilds the buttons with a new copy.
    const Task shown = *task;
    if (TaskDetailsModel::showsDoneButton(shown)) {
        const bool completed = shown.status() == TaskStatus::completed;
        auto *done = new AppButton(
            AppButtonVariant::primary, completed ? QStringLiteral("بازگردانی") : QStringLiteral("انجام شد"),
            [this, shown] {
                // The bloc is held by a QPointer and may be gone by the time of the click, which
                // then does nothing. The target status is worked out at the click from the
                // captured task.
                if (_bloc)
                    _bloc->add(TaskStatusChangeRequested{shown, TaskDetailsModel::doneButtonTarget(shown)});
            },
            _content);
        done->setObjectName(QStringLiteral("taskDetailsDone"));
        done->setFixedHeight(52);
        _column->addWidget(done);
    }
    if (TaskDetailsModel::showsDecompose(shown)) {
        auto *split = new AppButton(
            AppButtonVariant::secondary, QStringLiteral("تقسیم کار"),
            [this] {
                // The constructor's default for this callback is empty, and calling an empty
                // std::function would throw.
                if (_onDecompose)
                    _onDecompose();
            },
            _content);
        split->setObjectName(QStringLiteral("taskDetailsDecompose"));
        split->setFixedHeight(52);
        _column->addWidget(split);
    }
    auto *edit = new AppButton(
        AppButtonVariant::secondary, QStringLiteral("ویرایش کار"),
        [this] {
            if (_onEdit)
                _onEdit();
        },
        _content);
    edit->setObjectName(QStringLiteral("taskDetailsEdit"));
    edit->setFixedHeight(52);
    _column->addWidget(edit);
    // Takes up the spare height at the bottom, so the sections stay together at the top on a tall
    // window.
    _column->addStretch(1);
}

} // namespace vevuvi
