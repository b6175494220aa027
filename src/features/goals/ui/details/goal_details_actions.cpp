// The goal details page's actions: the first action after creating, progress, paths, links, the menu
// and the goal's life cycle.
#include "features/goals/ui/details/goal_details_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_context_keys.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/router_pages.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/goals/presentation/connections/goal_connections_cubit.h"
#include "features/goals/presentation/goal_progress_presentation.h"
#include "features/goals/ui/details/goal_completion_sheet.h"
#include "features/goals/ui/details/goal_create_milestone_sheet.h"
#include "features/goals/ui/details/goal_details_hero.h"
#include "features/goals/ui/details/goal_details_menu.h"
#include "features/goals/ui/details/goal_details_sections.h"
#include "features/goals/ui/details/goal_linked_sections.h"
#include "features/goals/ui/details/goal_manual_progress_sheet.h"
#include "features/goals/ui/details/goal_path_manager_sheet.h"
#include "features/goals/ui/details/goal_planning_sheet.h"
#include "features/goals/ui/details/goal_progress_explanation_sheet.h"
#include "features/goals/ui/details/goal_report_sheet.h"
#include "features/goals/ui/details/goal_revision_sheet.h"
#include "features/goals/ui/details/goal_weekly_review.h"
#include "features/goals/ui/widgets/goal_action_setup_sheet.h"
#include "features/goals/ui/widgets/goal_link_item_sheet.h"
#include "features/goals/ui/widgets/goal_next_action_card.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/tasks/domain/entities/task_enums.h"
#include "features/tasks/presentation/bloc/task_bloc.h"

#include <QCoroTimer>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using goal_details::GoalMenuAction;
using goal_details::isLive;

// A task counts as open unless its status is one of these three, so any other status makes
// completeGoal treat the task as something to detach when the user asks for that.
bool isOpenTask(const Task &task)
{
    return task.status() != TaskStatus::completed && task.status() != TaskStatus::cancelled
           && task.status() != TaskStatus::archived;
}

} // namespace

// Runs the follow-up chosen while creating the goal, at most once in the life of the page. The
// goal is taken by value because a coroutine keeps its parameters in its own frame; a reference
// could dangle after the first co_await.
QCoro::Task<void> GoalDetailsPage::consumeInitialAction(Goal goal)
{
    if (_initialActionConsumed || _inputs.postCreateAction == GoalPostCreateAction::none)
        co_return;
    // The flag goes up before the first suspension, so a second call during the wait returns at
    // once. It stays up even if the checks below give up, which means the action is then dropped
    // and not tried again.
    _initialActionConsumed = true;
    // A QPointer becomes null when the page is destroyed. Across this file, members are touched
    // after a co_await only once this pointer has been checked, since the page may close while a
    // sheet is open.
    QPointer<GoalDetailsPage> self(this);
    // The id is remembered so that the check after the wait can tell whether the page has been
    // given another goal in the meantime.
    const QString goalId = _inputs.goalId;
    // One turn of the event loop, so that the frame being built is finished.
    co_await QCoro::sleepFor(0ms);
    // The closed flag and the id are read fresh from the page, while the status comes from the
    // goal copy passed in.
    if (!self || self->_closed || !isLive(goal.status()) || self->_inputs.goalId != goalId)
        co_return;
    // Each branch ends right after its await and touches no member again, so no further check of
    // self is needed here.
    switch (self->_inputs.postCreateAction) {
    case GoalPostCreateAction::task: {
        QCoro::Task<void> creating = self->createTask();
        co_await std::move(creating);
        break;
    }
    case GoalPostCreateAction::habit: {
        QCoro::Task<void> creating = self->createHabit();
        co_await std::move(creating);
        break;
    }
    case GoalPostCreateAction::milestone: {
        // Unlike tasks and habits, which leave through the page's callbacks, a milestone is asked
        // for in a sheet and needs the goal itself.
        QCoro::Task<void> creating = self->createMilestone(goal);
        co_await std::move(creating);
        break;
    }
    case GoalPostCreateAction::none:
        break;
    }
}

// Shows the setup sheet and then carries out the chosen step. The flag stays up until that step
// has finished, not just until the sheet closes, so a second call during either of them does
// nothing.
QCoro::Task<void> GoalDetailsPage::openActionSetup(Goal goal)
{
    if (_actionSetupOpen)
        co_return;
    // Checked before the flag is raised: without connections the method leaves at once, and the
    // next call can try again.
    const std::optional<GoalConnections> connections = ownConnections();
    if (!connections)
        co_return;
    _actionSetupOpen = true;
    QPointer<GoalDetailsPage> self(this);
    // Declared outside the try block, in the coroutine frame, because the step lambda below refers
    // to it.
    std::optional<GoalActionSetupSelection> selection;
    try {
        QCoro::Task<std::optional<GoalActionSetupSelection>> asked = GoalActionSetupSheet::show(this, *connections);
        selection = co_await std::move(asked);
        // With the page gone there is no flag left to lower, so the early return leaves nothing
        // behind.
        if (!self)
            co_return;
        if (selection) {
            // This lambda holds no co_await or co_return, so it is an ordinary function: it runs
            // to its end here and hands back the task of the chosen method. Its captures by
            // reference are therefore used only while the frame's variables are certain to exist.
            // Turning it into a coroutine would break that, as the closure is a temporary that
            // dies before the task is awaited.
            QCoro::Task<void> step = [&]() -> QCoro::Task<void> {
                switch (selection->action) {
                case GoalActionSetupAction::createTask:
                    return self->createTask(selection->milestoneId);
                case GoalActionSetupAction::createHabit:
                    return self->createHabit(selection->milestoneId);
                case GoalActionSetupAction::createMilestone:
                    // A draft already filled in within the setup sheet is sent directly; asking
                    // createMilestone as well would make the user enter it twice. Without a draft
                    // the milestone sheet is opened.
                    if (selection->milestoneDraft) {
                        self->submitMilestoneDraft(goal, selection->milestoneDraft->title,
                                                   selection->milestoneDraft->description,
                                                   selection->milestoneDraft->targetDate);
                        // The submission is already done, so an empty coroutine supplies the task
                        // that the lambda must return. It captures nothing, so the end of its
                        // temporary closure does no harm.
                        return []() -> QCoro::Task<void> { co_return; }();
                    }
                    return self->createMilestone(goal);
                case GoalActionSetupAction::recordProgress:
                    // The progress is read now, after the sheet has closed, so changes that
                    // arrived while it was open are included. Without a goal bloc it is passed as
                    // empty.
                    return self->handlePrimaryProgressAction(goal, self->_goals ? self->_goals->state().progress
                                                                                : std::nullopt);
                case GoalActionSetupAction::linkTask:
                    // The link sheet gets the same connections the setup sheet was shown with, not
                    // a newly read set.
                    return self->linkExistingTask(*connections, goal, selection->milestoneId);
                case GoalActionSetupAction::linkHabit:
                    return self->linkExistingHabit(*connections, goal, selection->milestoneId);
                }
                // Reached when no case matched; the lambda still has to return a task that can be
                // awaited.
                return []() -> QCoro::Task<void> { co_return; }();
            }();
            // Awaited inside the try block so that an exception thrown by the step also lowers the
            // flag.
            co_await std::move(step);
        }
    } catch (...) {
        // Without this the flag would stay up after an error and the setup sheet could not be
        // opened again on this page. The exception still travels on to the caller.
        if (self)
            self->_actionSetupOpen = false;
        throw;
    }
    // Also reached when the sheet was dismissed without a selection.
    if (self)
        self->_actionSetupOpen = false;
}

// Decides what the main progress button does. A goal that is not live goes to the explanation if
// there is progress and otherwise does nothing; a live goal follows the action that
// GoalProgressPresentation derives from it. No member is used after an await, so the method needs
// no QPointer of its own.
QCoro::Task<void> GoalDetailsPage::handlePrimaryProgressAction(Goal goal, std::optional<GoalProgress> progress)
{
    if (!isLive(goal.status())) {
        if (progress) {
            QCoro::Task<void> explaining = showProgressExplanation(goal, *progress);
            co_await std::move(explaining);
        }
        co_return;
    }
    // The same presentation class gives the hero its button label and icon, so the label and this
    // switch stay in step as long as both ask it.
    switch (GoalProgressPresentation(goal).primaryProgressAction()) {
    case GoalProgressPrimaryAction::manageMilestones: {
        QCoro::Task<void> managing = openPathManager(goal, progress);
        co_await std::move(managing);
        break;
    }
    case GoalProgressPrimaryAction::recordNumeric: {
        QCoro::Task<void> recording = recordProgress(goal, GoalProgressEntryMode::numeric);
        co_await std::move(recording);
        break;
    }
    // Progress from habits or tasks is not typed in here: these two cases only bring the matching
    // section into view.
    case GoalProgressPrimaryAction::viewHabits:
        scrollTo(Section::habits);
        break;
    case GoalProgressPrimaryAction::viewTasks:
        scrollTo(Section::tasks);
        break;
    case GoalProgressPrimaryAction::recordManual: {
        QCoro::Task<void> recording = recordProgress(goal, GoalProgressEntryMode::manual);
        co_await std::move(recording);
        break;
    }
    // The explanation sheet needs a computed progress. Before there is one, the analysis section
    // is shown in its place.
    case GoalProgressPrimaryAction::viewBreakdown:
        if (progress) {
            QCoro::Task<void> explaining = showProgressExplanation(goal, *progress);
            co_await std::move(explaining);
        } else {
            scrollTo(Section::analysis);
        }
        break;
    }
}

// Shows how the progress came about and, if the user picks an action there, goes on to
// recordProgress. Dismissing the sheet gives an empty choice and ends the flow.
QCoro::Task<void> GoalDetailsPage::showProgressExplanation(Goal goal, GoalProgress progress)
{
    QPointer<GoalDetailsPage> self(this);
    QCoro::Task<std::optional<GoalProgressExplanationAction>> asked =
        GoalProgressExplanationSheet::show(this, goal, progress);
    const std::optional<GoalProgressExplanationAction> choice = co_await std::move(asked);
    if (!self || !choice)
        co_return;
    // Only recordManual selects manual entry; any other action falls to numeric, so a new action
    // in the enum needs its own branch here.
    QCoro::Task<void> recording = self->recordProgress(goal, *choice == GoalProgressExplanationAction::recordManual
                                                                 ? GoalProgressEntryMode::manual
                                                                 : GoalProgressEntryMode::numeric);
    co_await std::move(recording);
}

// Asks for a progress entry in the given mode and sends it to the goal bloc. Nothing is sent when
// the sheet closes without a draft.
QCoro::Task<void> GoalDetailsPage::recordProgress(Goal goal, GoalProgressEntryMode mode)
{
    QPointer<GoalDetailsPage> self(this);
    QCoro::Task<std::optional<GoalProgressDraft>> asked = GoalManualProgressSheet::show(this, goal, mode);
    const std::optional<GoalProgressDraft> draft = co_await std::move(asked);
    if (!self || !draft)
        co_return;
    // The id comes from the goal the sheet was opened for, so the entry goes to that goal even if
    // the page has since been given another one.
    self->sendGoal(GoalProgressRecordRequested{
        RecordGoalProgressInput{goal.id(), draft->numericValue, draft->resultRatio, draft->note}});
}

// Opens the path manager and carries out the one action it returns; this method does not open it a
// second time afterwards. Without progress it only scrolls to the path section.
QCoro::Task<void> GoalDetailsPage::openPathManager(Goal goal, std::optional<GoalProgress> progress)
{
    if (!progress) {
        scrollTo(Section::path);
        co_return;
    }
    QPointer<GoalDetailsPage> self(this);
    // The shared pointer copy keeps the cubit alive during the load, even if the page is destroyed
    // or lets go of its own pointer.
    std::shared_ptr<GoalConnectionsCubit> cubit = _connections;
    // The load runs only when the page has no connections yet and the cubit is still open;
    // otherwise the manager opens without this wait.
    if (!ownConnections() && cubit && !cubit->isClosed()) {
        QCoro::Task<void> loading = cubit->load(goal.id());
        co_await std::move(loading);
        if (!self)
            co_return;
    }
    // Read again after the load, which may have filled it. If it is still empty the manager opens
    // with an empty task list, whereas openActionSetup and completeGoal stop without connections.
    const std::optional<GoalConnections> connections = self->ownConnections();
    const QList<Task> tasks = connections ? connections->linkedTasks : QList<Task>{};
    QCoro::Task<std::optional<GoalPathManagerAction>> asked = GoalPathManagerSheet::show(this, goal, tasks, *progress);
    const std::optional<GoalPathManagerAction> action = co_await std::move(asked);
    if (!self || !action)
        co_return;
    switch (action->type) {
    case GoalPathManagerActionType::createMilestone: {
        QCoro::Task<void> creating = self->createMilestone(goal);
        co_await std::move(creating);
        break;
    }
    // The ids in the action are optional. A toggle without a milestone id, or an open without a
    // task id, is ignored.
    case GoalPathManagerActionType::toggleMilestone:
        if (action->milestoneId)
            self->sendGoal(MilestoneCompletionToggleRequested{goal.id(), *action->milestoneId});
        break;
    case GoalPathManagerActionType::createTask: {
        QCoro::Task<void> creating = self->createTask(action->milestoneId);
        co_await std::move(creating);
        break;
    }
    case GoalPathManagerActionType::openTask:
        if (action->taskId) {
            // afterMove returns at once if no callback was set, and refreshes the page once the
            // user is back from the task.
            QCoro::Task<void> opening = self->afterMove(self->_inputs.onOpenTask, *action->taskId);
            co_await std::move(opening);
        }
        break;
    }
}

// Asks for a milestone in its own sheet, which is given the goal's target date, and submits the
// draft. A dismissed sheet creates nothing.
QCoro::Task<void> GoalDetailsPage::createMilestone(Goal goal)
{
    QPointer<GoalDetailsPage> self(this);
    QCoro::Task<std::optional<goal_milestone::GoalMilestoneDraft>> asked =
        GoalCreateMilestoneSheet::show(this, goal.targetDate());
    const std::optional<goal_milestone::GoalMilestoneDraft> draft = co_await std::move(asked);
    if (!self || !draft)
        co_return;
    self->submitMilestoneDraft(goal, draft->title, draft->description, draft->targetDate);
}

// The common end of both ways to a milestone: the sheet opened by createMilestone and the draft
// filled in within the setup sheet. It never suspends, so taking its arguments by reference is
// enough.
void GoalDetailsPage::submitMilestoneDraft(const Goal &goal, const QString &title, const QString &description,
                                           const std::optional<DateTime> &targetDate)
{
    sendGoal(MilestoneCreateRequested{goal.id(), title, description, targetDate});
}

// Lets the user pick one of the available tasks, links it through the cubit and then asks for the
// progress again. The connections are the caller's snapshot, held by value for the time the sheet
// is open.
QCoro::Task<void> GoalDetailsPage::linkExistingTask(GoalConnections connections, Goal goal,
                                                    std::optional<QString> initialMilestoneId)
{
    QList<GoalLinkCandidate> candidates;
    // The rows are built once, before the sheet opens, so later changes to the tasks do not reach
    // an open sheet. goalTitle is looked up with the task's own goalId, not with the goal of this
    // page.
    for (const Task &task : connections.availableTasks)
        candidates.append({task.id(), task.title(), taskStatusLabel(task.status()),
                           connections.goalTitle(task.goalId()), u"task_alt_rounded"_s});
    QPointer<GoalDetailsPage> self(this);
    // Taken before the wait, so the link goes to the cubit that was current when the sheet opened.
    // It can be closed while the sheet is up, hence the isClosed check afterwards.
    std::shared_ptr<GoalConnectionsCubit> cubit = _connections;
    QCoro::Task<std::optional<GoalLinkSelection>> asked =
        GoalLinkItemSheet::show(this, candidates, goal, initialMilestoneId, u"اتصال کار موجود"_s);
    const std::optional<GoalLinkSelection> selection = co_await std::move(asked);
    if (!self || !selection || !cubit || cubit->isClosed())
        co_return;
    // The milestone is the one in the selection; initialMilestoneId is only handed to the sheet.
    QCoro::Task<GoalConnectionsOutcome> linking = cubit->linkTask(selection->itemId, selection->milestoneId);
    co_await std::move(linking);
    // The outcome of the link is not looked at: progress is requested either way, for the goal the
    // page shows at this moment.
    if (self)
        self->sendGoal(GoalProgressRequested{self->_inputs.goalId});
}

// The counterpart of linkExistingTask for habits, with the same order: build the rows, ask, check
// the page and the cubit, link, then request progress.
QCoro::Task<void> GoalDetailsPage::linkExistingHabit(GoalConnections connections, Goal goal,
                                                     std::optional<QString> initialMilestoneId)
{
    QList<GoalLinkCandidate> candidates;
    // The third field is the weekly target in Persian digits: a targetDaysPerWeek of 3 becomes "۳
    // روز در هفته".
    for (const Habit &habit : connections.availableHabits)
        candidates.append(
            {habit.id(), habit.title(),
             StringX::toPersianDigits(QString::number(habit.schedule().targetDaysPerWeek())) + u" روز در هفته"_s,
             connections.goalTitle(habit.goalId()), u"repeat_rounded"_s});
    QPointer<GoalDetailsPage> self(this);
    std::shared_ptr<GoalConnectionsCubit> cubit = _connections;
    QCoro::Task<std::optional<GoalLinkSelection>> asked =
        GoalLinkItemSheet::show(this, candidates, goal, initialMilestoneId, u"اتصال عادت موجود"_s);
    const std::optional<GoalLinkSelection> selection = co_await std::move(asked);
    if (!self || !selection || !cubit || cubit->isClosed())
        co_return;
    QCoro::Task<GoalConnectionsOutcome> linking = cubit->linkHabit(selection->itemId, selection->milestoneId);
    co_await std::move(linking);
    if (self)
        self->sendGoal(GoalProgressRequested{self->_inputs.goalId});
}

// Asks before cutting the link between a task and the goal. The task itself is kept, as the
// question tells the user.
QCoro::Task<void> GoalDetailsPage::unlinkTask(QString taskId)
{
    QString title = u"این کار"_s;
    // The title serves only the question. If the connections are not loaded, or the task is not
    // among the linked ones, the general wording above stays and the unlink can still go ahead by
    // id.
    if (const std::optional<GoalConnections> connections = ownConnections()) {
        for (const Task &task : connections->linkedTasks) {
            if (task.id() == taskId) {
                title = task.title();
                break;
            }
        }
    }
    QPointer<GoalDetailsPage> self(this);
    std::shared_ptr<GoalConnectionsCubit> cubit = _connections;
    QCoro::Task<bool> asked = confirm(
        u"برداشتن اتصال"_s,
        u"اتصال «"_s + title
            + u"» از هدف برداشته شود؟ خود کار حذف نمی‌شود و در فهرست کارها باقی می‌ماند."_s,
        u"برداشتن اتصال کار"_s);
    const bool confirmed = co_await std::move(asked);
    // The dialog may have been open for a long time, so the page, the answer and the cubit are all
    // checked before anything is changed.
    if (!self || !confirmed || !cubit || cubit->isClosed())
        co_return;
    QCoro::Task<GoalConnectionsOutcome> unlinking = cubit->unlinkTask(taskId);
    co_await std::move(unlinking);
    // As after linking, progress is requested whatever the outcome says.
    if (self)
        self->sendGoal(GoalProgressRequested{self->_inputs.goalId});
}

// The same flow as unlinkTask, looking the title up among the linked habits. The question tells
// the user that the habit, its record and its streak are kept.
QCoro::Task<void> GoalDetailsPage::unlinkHabit(QString habitId)
{
    QString title = u"این عادت"_s;
    if (const std::optional<GoalConnections> connections = ownConnections()) {
        for (const Habit &habit : connections->linkedHabits) {
            if (habit.id() == habitId) {
                title = habit.title();
                break;
            }
        }
    }
    QPointer<GoalDetailsPage> self(this);
    std::shared_ptr<GoalConnectionsCubit> cubit = _connections;
    QCoro::Task<bool> asked = confirm(
        u"برداشتن اتصال"_s,
        u"اتصال «"_s + title
            + u"» از هدف برداشته شود؟ خود عادت، سابقه انجام و زنجیره آن حفظ می‌شود."_s,
        u"برداشتن اتصال عادت"_s);
    const bool confirmed = co_await std::move(asked);
    if (!self || !confirmed || !cubit || cubit->isClosed())
        co_return;
    QCoro::Task<GoalConnectionsOutcome> unlinking = cubit->unlinkHabit(habitId);
    co_await std::move(unlinking);
    if (self)
        self->sendGoal(GoalProgressRequested{self->_inputs.goalId});
}

// Hands over to the callback that creates a task and refreshes the page afterwards. The callback
// reports no result, so the refresh runs even if the user created nothing. An empty milestoneId
// stands for a task without a milestone.
QCoro::Task<void> GoalDetailsPage::createTask(std::optional<QString> milestoneId)
{
    if (!_inputs.onCreateTask)
        co_return;
    QPointer<GoalDetailsPage> self(this);
    // The callable is copied into this frame. If it wraps a coroutine lambda, the running
    // coroutine reads its captures from that object, and the one in _inputs may be replaced or
    // destroyed with the page during the wait.
    GoalDetailsCreateMove move = _inputs.onCreateTask;
    QCoro::Task<void> moving = move(_inputs.goalId, std::move(milestoneId));
    co_await std::move(moving);
    if (!self)
        co_return;
    QCoro::Task<void> refreshing = self->refresh();
    co_await std::move(refreshing);
}

// Works as createTask does, through onCreateHabit, with the same copy of the callable and the same
// refresh at the end.
QCoro::Task<void> GoalDetailsPage::createHabit(std::optional<QString> milestoneId)
{
    if (!_inputs.onCreateHabit)
        co_return;
    QPointer<GoalDetailsPage> self(this);
    GoalDetailsCreateMove move = _inputs.onCreateHabit;
    QCoro::Task<void> moving = move(_inputs.goalId, std::move(milestoneId));
    co_await std::move(moving);
    if (!self)
        co_return;
    QCoro::Task<void> refreshing = self->refresh();
    co_await std::move(refreshing);
}

// Runs a move that leaves the page for an item, then refreshes, since the item may have been
// changed there. The callable is a parameter by value, so it stays in this frame until the move
// ends. A move that was not set does nothing, not even the refresh.
QCoro::Task<void> GoalDetailsPage::afterMove(GoalDetailsMoveById move, QString id)
{
    if (!move)
        co_return;
    QPointer<GoalDetailsPage> self(this);
    QCoro::Task<void> moving = move(std::move(id));
    co_await std::move(moving);
    if (!self)
        co_return;
    QCoro::Task<void> refreshing = self->refresh();
    co_await std::move(refreshing);
}

// The same for moves that need no id.
QCoro::Task<void> GoalDetailsPage::afterMove(GoalDetailsMove move)
{
    if (!move)
        co_return;
    QPointer<GoalDetailsPage> self(this);
    QCoro::Task<void> moving = move();
    co_await std::move(moving);
    if (!self)
        co_return;
    QCoro::Task<void> refreshing = self->refresh();
    co_await std::move(refreshing);
}

// Completes a linked task through the connections cubit and then brings the other holders of the
// data up to date. The order matters: a refresh asked for before the cubit has finished could read
// the old state.
QCoro::Task<void> GoalDetailsPage::completeTask(QString taskId)
{
    std::shared_ptr<GoalConnectionsCubit> cubit = _connections;
    if (!cubit || cubit->isClosed())
        co_return;
    QPointer<GoalDetailsPage> self(this);
    QCoro::Task<GoalConnectionsOutcome> completing = cubit->completeTask(taskId);
    co_await std::move(completing);
    if (!self)
        co_return;
    // The change went through the cubit and not through the task bloc, so the bloc has to be told
    // to read its tasks again.
    if (self->_taskBloc && !self->_taskBloc->isClosed())
        self->_taskBloc->add(TaskExternalRefreshRequested{});
    self->sendGoal(GoalProgressRequested{self->_inputs.goalId});
}

// Follows the same order as completeTask: the cubit first, then the habit bloc, then the goal's
// progress.
QCoro::Task<void> GoalDetailsPage::toggleHabitToday(QString habitId)
{
    std::shared_ptr<GoalConnectionsCubit> cubit = _connections;
    if (!cubit || cubit->isClosed())
        co_return;
    QPointer<GoalDetailsPage> self(this);
    QCoro::Task<GoalConnectionsOutcome> advancing = cubit->toggleHabitToday(habitId);
    co_await std::move(advancing);
    if (!self)
        co_return;
    // The toggle bypassed the habit bloc, which would otherwise keep showing the earlier state of
    // today.
    if (self->_habitBloc && !self->_habitBloc->isClosed())
        self->_habitBloc->add(HabitExternalRefreshRequested{});
    self->sendGoal(GoalProgressRequested{self->_inputs.goalId});
}

// Shows the prepared summary and sends the user's answer as one request. The id is taken from the
// goal under review, so an answer given late still belongs to it.
QCoro::Task<void> GoalDetailsPage::openWeeklyReview(Goal goal, GoalWeeklyReviewSummary summary)
{
    QPointer<GoalDetailsPage> self(this);
    QCoro::Task<std::optional<GoalWeeklyReviewDraft>> asked = GoalWeeklyReviewSheet::show(this, goal, summary);
    const std::optional<GoalWeeklyReviewDraft> draft = co_await std::move(asked);
    if (!self || !draft)
        co_return;
    self->sendGoal(GoalWeeklyReviewRequested{
        SubmitGoalWeeklyReviewInput{goal.id(), draft->adjustment, draft->proposedTargetDate, draft->note}});
}

// Edits the planning preferences and sends all three values together, including those the user
// left alone. Moving the tasks is a separate request, made by redistributeTasks.
QCoro::Task<void> GoalDetailsPage::openPlanning(Goal goal)
{
    QPointer<GoalDetailsPage> self(this);
    QCoro::Task<std::optional<GoalPlanningPreferencesDraft>> asked = GoalPlanningPreferencesSheet::show(this, goal);
    const std::optional<GoalPlanningPreferencesDraft> draft = co_await std::move(asked);
    if (!self || !draft)
        co_return;
    self->sendGoal(GoalPlanningPreferencesRequested{UpdateGoalPlanningPreferencesInput{
        goal.id(), draft->activeWeekdays, draft->sessionMinutes, draft->autoRedistribute}});
}

// Asks first, because the request reschedules the goal's active tasks over the active days up to
// the current deadline.
QCoro::Task<void> GoalDetailsPage::redistributeTasks(Goal goal)
{
    QPointer<GoalDetailsPage> self(this);
    QCoro::Task<bool> asked = confirm(
        u"بازتوزیع"_s,
        u"زمان‌بندی کارهای فعال این هدف بر اساس روزهای فعال و مهلت فعلی دوباره توزیع شود؟"_s,
        u"بازتوزیع کارها"_s);
    const bool confirmed = co_await std::move(asked);
    if (self && confirmed)
        self->sendGoal(GoalRedistributeTasksRequested{goal.id()});
}

// Shows a finished report. The consumed event is sent only after the sheet has closed, and not at
// all if the page has gone by then.
QCoro::Task<void> GoalDetailsPage::showReport(QString reportJson)
{
    QPointer<GoalDetailsPage> self(this);
    QCoro::Task<> showing = GoalReportSheet::show(this, std::move(reportJson));
    co_await std::move(showing);
    if (self)
        self->sendGoal(GoalReportConsumed{});
}

// ---------------------------------------------------------------------------------------------
// The goal menu and the lifecycle

QMenu *GoalDetailsPage::buildMenu()
{
    // Guards the callback, which the menu may run at some later time. The entries are chosen for
    // the value _menuStatus has at this call, so a change of status needs a newly built menu.
    QPointer<GoalDetailsPage> self(this);
    return GoalDetailsMenu::build(
        _menuStatus,
        [self](GoalMenuAction action) {
            // The menu callback cannot await, so the coroutine is handed to spawnReported to run
            // on its own.
            if (self)
                spawnReported(self->handleGoalMenu(action));
        },
        this);
}

// Takes the same way as the menu's callback, without a menu being opened.
void GoalDetailsPage::chooseMenu(GoalMenuAction action)
{
    spawnReported(handleGoalMenu(action));
}

// Carries out one menu entry. The goal is read from the bloc when the entry is chosen, not when
// the menu was built, so the action works on its latest state.
QCoro::Task<void> GoalDetailsPage::handleGoalMenu(GoalMenuAction action)
{
    if (!_goals)
        co_return;
    const std::optional<Goal> selected = _goals->state().selected;
    // The bloc may have another goal selected by now; acting on it would pause or delete the wrong
    // one.
    if (!selected || selected->id() != _inputs.goalId)
        co_return;
    // A copy, because the state of the bloc can change while a dialog is open.
    const Goal goal = *selected;
    QPointer<GoalDetailsPage> self(this);
    switch (action) {
    // Pause, resume, duplicate and report are sent straight away. Template, abandon, archive and
    // remove ask first, while completion and the new deadline have their own dialogs.
    case GoalMenuAction::pause:
        dispatchLifecycle(goal, GoalLifecycleAction::pause);
        break;
    case GoalMenuAction::resume:
        dispatchLifecycle(goal, GoalLifecycleAction::resume);
        break;
    case GoalMenuAction::extendDeadline: {
        QCoro::Task<void> extending = extendDeadline(goal);
        co_await std::move(extending);
        break;
    }
    case GoalMenuAction::duplicate:
        sendGoal(GoalDuplicateRequested{goal.id()});
        break;
    case GoalMenuAction::createTemplate: {
        QCoro::Task<bool> asked = confirm(
            u"ساخت قالب"_s,
            u"مراحل، کارها و عادت‌های این هدف به‌عنوان یک قالب قابل استفاده ذخیره شوند؟"_s,
            u"تبدیل به قالب"_s);
        const bool confirmed = co_await std::move(asked);
        // The only branch that uses the page after its own await, and so the only one that checks
        // self here.
        if (self && confirmed)
            self->sendGoal(GoalTemplateCreateRequested{goal.id()});
        break;
    }
    case GoalMenuAction::report:
        sendGoal(GoalReportRequested{goal.id()});
        break;
    case GoalMenuAction::revisions: {
        // The sheet gets the goal bloc itself and gives no result back to this method.
        QCoro::Task<> showing = GoalRevisionSheet::show(this, _goals, goal.id());
        co_await std::move(showing);
        break;
    }
    case GoalMenuAction::complete: {
        QCoro::Task<void> completing = completeGoal(goal);
        co_await std::move(completing);
        break;
    }
    // Abandoning and archiving differ only in the action and the texts, so both go through
    // confirmLifecycle.
    case GoalMenuAction::abandon: {
        QCoro::Task<void> abandoning = confirmLifecycle(
            goal, GoalLifecycleAction::abandon,
            u"هدف حذف نمی‌شود و در تاریخچه باقی می‌ماند. ادامه می‌دهی؟"_s,
            u"کنارگذاشتن هدف"_s);
        co_await std::move(abandoning);
        break;
    }
    case GoalMenuAction::archive: {
        QCoro::Task<void> archiving = confirmLifecycle(goal, GoalLifecycleAction::archive,
                                                       u"هدف از فهرست فعال خارج و بایگانی شود؟"_s, u"بایگانی هدف"_s);
        co_await std::move(archiving);
        break;
    }
    case GoalMenuAction::remove: {
        QCoro::Task<void> deleting = deleteGoal(goal);
        co_await std::move(deleting);
        break;
    }
    }
}

// Asks and, on yes, sends the lifecycle action. Mind the order of the texts: confirm takes the
// short label first, then the message and the title, while this method takes the message and then
// the title.
QCoro::Task<void> GoalDetailsPage::confirmLifecycle(Goal goal, GoalLifecycleAction action, QString message,
                                                    QString title)
{
    QPointer<GoalDetailsPage> self(this);
    QCoro::Task<bool> asked = confirm(u"تأیید"_s, std::move(message), std::move(title));
    const bool confirmed = co_await std::move(asked);
    if (self && confirmed)
        self->dispatchLifecycle(goal, action);
}

// Every lifecycle change in this file is sent from here. Only extendDeadline passes a date; for
// the other actions it stays empty.
void GoalDetailsPage::dispatchLifecycle(const Goal &goal, GoalLifecycleAction action,
                                        std::optional<DateTime> newTargetDate)
{
    sendGoal(GoalLifecycleRequested{ManageGoalLifecycleInput{goal.id(), action, std::move(newTargetDate), QString()}});
}

// Offers a new deadline in a Persian calendar, from today to 36500 days after the proposed date,
// and sends the one picked. Closing the picker keeps the old deadline.
QCoro::Task<void> GoalDetailsPage::extendDeadline(Goal goal)
{
    QPointer<GoalDetailsPage> self(this);
    const DateTime now = _clock->now();
    // The limit must follow the user's own calendar day. If the clock gives 22:30 UTC and the
    // local offset is +03:30, it is already 02:00 of the next day, and the UTC date would be one
    // day behind.
    const DateTime local = now.isUtc() ? now.toLocal() : now;
    // The time of day is dropped so that today itself can still be picked.
    const DateTime today = DateTime::local(local.year(), local.month(), local.day());
    const DateTime proposed = goal_details::extendProposal(goal.targetDate(), now);
    // The days are added to the day field: a proposal on the 20th passes day 36520. This relies on
    // DateTime::local carrying the surplus into later months and years.
    const DateTime last = DateTime::local(proposed.year(), proposed.month(), proposed.day() + 36500);
    QCoro::Task<std::optional<DateTime>> picking =
        AppCalendarPicker::show(this, proposed, u"تمدید مهلت هدف"_s, today, last, DateCalendarSystem::persian);
    const std::optional<DateTime> picked = co_await std::move(picking);
    if (self && picked)
        self->dispatchLifecycle(goal, GoalLifecycleAction::extendDeadline, picked);
}

// Completes the goal after asking what to do with linked items. The chosen unlinks run one by one
// before the lifecycle request, and each early return leaves the goal uncompleted.
QCoro::Task<void> GoalDetailsPage::completeGoal(Goal goal)
{
    QPointer<GoalDetailsPage> self(this);
    std::shared_ptr<GoalConnectionsCubit> cubit = _connections;
    if (!cubit || cubit->isClosed())
        co_return;
    // The question depends on the linked items, so they are loaded first if the page does not have
    // them yet.
    if (!ownConnections()) {
        QCoro::Task<void> loading = cubit->load(goal.id());
        co_await std::move(loading);
    }
    if (!self)
        co_return;
    const std::optional<GoalConnections> connections = self->ownConnections();
    // If the load brought nothing, the completion stops here, since the user could not be asked
    // about items that are unknown.
    if (!connections)
        co_return;
    QCoro::Task<std::optional<GoalCompletionConnectionAction>> asked =
        GoalCompletionSheet::show(this, goal, *connections);
    const std::optional<GoalCompletionConnectionAction> choice = co_await std::move(asked);
    // An empty choice means the sheet was dismissed, which is not the same as choosing to keep the
    // links.
    if (!self || !choice)
        co_return;
    // Each unlink must be stored before the next; one that fails or is not run stops the
    // completion, so no goal is completed with items the user chose to detach.
    if (*choice == GoalCompletionConnectionAction::unlinkOpenTasks
        || *choice == GoalCompletionConnectionAction::unlinkOpenTasksAndHabits) {
        // The loop walks over this method's own copy, so the unlinks may change the cubit's state
        // without disturbing it. With tasks A completed, B open and C open, A is skipped and B and
        // C are detached in turn; if C fails, B stays detached and the goal is not completed.
        for (const Task &task : connections->linkedTasks) {
            if (!isOpenTask(task))
                continue;
            QCoro::Task<GoalConnectionsOutcome> unlinking = cubit->unlinkTask(task.id());
            const GoalConnectionsOutcome outcome = co_await std::move(unlinking);
            // Both signs are checked: the outcome of this call and the failure status in the
            // cubit's state.
            if (!self || !outcome.done || cubit->state().status == GoalConnectionsStatus::failure)
                co_return;
        }
    }
    // The combined choice passes through both loops, tasks first, so habits are left alone when a
    // task could not be detached.
    if (*choice == GoalCompletionConnectionAction::unlinkHabits
        || *choice == GoalCompletionConnectionAction::unlinkOpenTasksAndHabits) {
        // Unlike tasks, habits are not filtered: all the linked ones are detached.
        for (const Habit &habit : connections->linkedHabits) {
            QCoro::Task<GoalConnectionsOutcome> unlinking = cubit->unlinkHabit(habit.id());
            const GoalConnectionsOutcome outcome = co_await std::move(unlinking);
            if (!self || !outcome.done || cubit->state().status == GoalConnectionsStatus::failure)
                co_return;
        }
    }
    // Reached only when every requested unlink has succeeded, or when none was requested.
    self->dispatchLifecycle(goal, GoalLifecycleAction::complete);
    // Both blocs are asked to refresh whatever the choice was, even if nothing was unlinked.
    if (self->_taskBloc && !self->_taskBloc->isClosed())
        self->_taskBloc->add(TaskExternalRefreshRequested{});
    if (self->_habitBloc && !self->_habitBloc->isClosed())
        self->_habitBloc->add(HabitExternalRefreshRequested{});
}

// Asks with the goal's title in the question and then sends a single delete request. The linked
// tasks and habits are not touched from here; the message tells the user that they remain and only
// lose their link.
QCoro::Task<void> GoalDetailsPage::deleteGoal(Goal goal)
{
    QPointer<GoalDetailsPage> self(this);
    QCoro::Task<bool> asked = confirm(
        u"حذف دائمی"_s,
        u"هدف «"_s + goal.title()
            + u"»، مراحل و تاریخچه آن برای همیشه حذف می‌شوند. کارها و عادت‌های مرتبط باقی می‌مانند و فقط اتصالشان به این هدف پاک می‌شود."_s,
        u"حذف دائمی هدف؟"_s, true);
    const bool confirmed = co_await std::move(asked);
    // Only the request is sent; closing the page is not done in this method.
    if (self && confirmed)
        self->sendGoal(GoalDeleteRequested{goal.id()});
}

} // namespace vevuvi
