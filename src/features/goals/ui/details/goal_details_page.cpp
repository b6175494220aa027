/*
 * Shows one goal's details page and keeps it in step with two state sources: the goal bloc, which
 * holds the selected goal and its progress, and the connections cubit, which holds the linked
 * tasks and habits. Each change goes through a listener that reports news, then re-renders from
 * the current state. `render` handles the goal itself and ends in `renderConnections`, which fills
 * the sections below the hero. Both sources may hold a different goal, so their content is checked
 * against the page's goal id before it is shown. User actions run as coroutines started from
 * callbacks that guard the page with a QPointer.
 */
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

std::optional<QString> failureText(const std::optional<Failure> &failure)
{
    return failure ? std::optional<QString>(failure->message()) : std::nullopt;
}

// Compares by identity, not by content: two lists count as the same only while they share one Qt
// buffer, which costs no walk through the items. Equal lists loaded anew therefore count as
// changed, which at worst rebuilds a card. Two empty optionals are the same; one empty and one
// filled are not.
bool sameLists(const std::optional<GoalConnections> &a, const std::optional<GoalConnections> &b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    return a->linkedTasks.isSharedWith(b->linkedTasks) && a->availableTasks.isSharedWith(b->availableTasks)
           && a->linkedHabits.isSharedWith(b->linkedHabits) && a->availableHabits.isSharedWith(b->availableHabits)
           && a->goal == b->goal;
}

// A callback that runs one of the page's flows on an id while the page lives.
std::function<void(const QString &)> spawnWith(QPointer<GoalDetailsPage> self,
                                               QCoro::Task<void> (GoalDetailsPage::*op)(QString))
{
    // The pointer is tested when the callback runs, not when it is made, so a widget that outlives
    // the page can still hold it. The id is copied into the coroutine, which may go on after the
    // caller's string is gone.
    return [self, op](const QString &id) {
        if (self)
            spawnReported((self.data()->*op)(id));
    };
}

} // namespace

// `_connections` is read from `_inputs`, so `_inputs` must be declared before it in the class. The
// goal bloc and the connections may be null; the page then goes without that source. A null clock
// is replaced by the shared system clock, so `_clock` needs no such test.
GoalDetailsPage::GoalDetailsPage(GoalDetailsPageInputs inputs, std::shared_ptr<GoalBloc> goals,
                                 std::shared_ptr<TaskBloc> tasks, std::shared_ptr<HabitBloc> habits,
                                 std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent),
      _inputs(std::move(inputs)),
      _goals(std::move(goals)),
      _taskBloc(std::move(tasks)),
      _habitBloc(std::move(habits)),
      _connections(_inputs.connections),
      _clock(clock ? std::move(clock) : SystemClockService::shared())
{
    setObjectName(u"goal-details-page"_s);
    _stack = new QStackedLayout(this);
    _stack->setContentsMargins(0, 0, 0, 0);

    QWidget *body = buildBody();
    CompactPageAppBarOptions bar;
    _editButton = new AppIconButton(u"edit_rounded"_s, u"ویرایش هدف"_s,
                                    [this] { spawnReported(afterMove(_inputs.onEdit, _inputs.goalId)); });
    _editButton->setObjectName(u"goal-details-edit"_s);
    _menuButton = new AppIconButton(u"more_vert_rounded"_s, u"مدیریت هدف"_s, [this] {
        // A new menu for each press, so its rows fit the goal's present status. `popup` returns at
        // once, so the menu can't be a local object; the attribute below deletes it when it
        // closes.
        QMenu *menu = buildMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(_menuButton->mapToGlobal(QPoint(0, _menuButton->height())));
    });
    _menuButton->setObjectName(u"goal-details-menu-button"_s);
    auto *gap = new QWidget;
    gap->setFixedWidth(6);
    bar.actions = {_editButton, _menuButton, gap};
    auto *appBar = new CompactPageAppBar(u"جزئیات هدف"_s, std::move(bar));

    // Starts without an action; `renderActionButton` gives it one once this goal's connections are
    // there.
    _fab = new AppButton(AppButtonVariant::primary, u"افزودن به هدف"_s, {});
    _fab->setObjectName(u"goal-details-fab"_s);
    _fab->setIconName(u"add_rounded"_s);
    _fab->setFullWidth(false);
    _fab->setFixedHeight(56);
    AppScaffoldOptions options;
    options.topBar = appBar;
    options.floatingButton = _fab;
    options.floatingButtonPlacement = AppFloatingButtonPlacement::centerFloat;
    options.maxContentWidth = 1040;
    auto *scaffold = new AppScaffold(body, options);
    _main = new AppFirstVisibleReveal(AppMotionContextKeys::goalDetails(_inputs.goalId), scaffold,
                                      AppFirstVisibleReveal::Options{0ms, 260ms, QPointF(0, 8), 0.94});
    _stack->addWidget(_main);

    if (_goals) {
        // What the bloc already holds counts as seen. Without these starting values the first
        // change after opening would show an old message again, reopen an old report or react to
        // an old deletion.
        const GoalState &state = _goals->state();
        _lastGoalMessageNumber = state.messageNumber;
        _lastDeleted = state.lastDeletedGoalId;
        _lastReportVersion = state.reportVersion;
        connect(_goals.get(), &StateMachineBase::changed, this, [this] { onGoalState(); });
    }
    if (_connections) {
        // The same for the connections: only what differs from the state at opening is news to
        // `onConnectionsState`.
        const GoalConnectionsState &state = _connections->state();
        _lastConnectionsMessage = state.message;
        _lastConnectionsFailure = failureText(state.failure);
        _lastConnectionsStatus = state.status;
        _lastConnections = state.connections;
        connect(_connections.get(), &StateMachineBase::changed, this, [this] { onConnectionsState(); });
    }
    // Drawn once from what the sources hold now, so a goal that is already selected shows without
    // waiting for a change. The requests go out last, when the listeners are connected and the
    // widgets exist to take the answers.
    render();
    start();
}

// Stops a running glide while the scroll bar it writes to still exists; the child widgets are
// deleted only after this body.
GoalDetailsPage::~GoalDetailsPage()
{
    if (_scrollAnimation)
        _scrollAnimation->stop();
}

// Makes the fixed frame of the page and leaves the changing parts out. Skeleton, error holder and
// goal view sit in one column, and `render` shows one of them at a time. Inside the goal view,
// `renderConnections` chooses between the loading card, the error card and the sections.
QWidget *GoalDetailsPage::buildBody()
{
    _scroll = new QScrollArea;
    _scroll->setObjectName(u"goal-details-scroll"_s);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    _content = new QWidget;
    _content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(_content);
    // 112 free at the end, so that the floating action covers no section.
    column->setContentsMargins(16, 12, 16, 112);
    column->setSpacing(16);
    _scroll->setWidget(_content);

    column->addWidget(new AppPullToRefresh(
        _scroll, [this]() -> QCoro::Task<void> { return refresh(); }, _content));
    _skeleton = new LoadingState(std::nullopt, LoadingStateType::skeleton, 6, _content);
    column->addWidget(_skeleton);
    _errorHolder = new QWidget(_content);
    auto *errorLayout = new QVBoxLayout(_errorHolder);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_errorHolder);

    _goalView = new QWidget(_content);
    _goalView->setObjectName(u"goal-details-view"_s);
    auto *view = new QVBoxLayout(_goalView);
    view->setContentsMargins(0, 0, 0, 0);
    view->setSpacing(16);
    // The hero is made with the first goal it shows.
    _connectionsLoading = new LoadingState(std::nullopt, LoadingStateType::skeleton, 3);
    _connectionsLoadingCard = new AppCard(_connectionsLoading, _goalView);
    _connectionsLoadingCard->setPadding(16);
    view->addWidget(_connectionsLoadingCard);
    _connectionsErrorCard = new AppCard(new QWidget, _goalView);
    _connectionsErrorCard->setVariant(AppCardVariant::outlined);
    _connectionsErrorCard->setPadding(0);
    // The empty child gets its layout here because `renderConnectionsFailure` adds the error state
    // to that layout later.
    new QVBoxLayout(_connectionsErrorCard->child());
    _connectionsErrorCard->child()->layout()->setContentsMargins(0, 0, 0, 0);
    view->addWidget(_connectionsErrorCard);
    _sections = new QWidget(_goalView);
    auto *sections = new QVBoxLayout(_sections);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(16);
    // Keeps the place of the next action card at the top of the sections. The card is replaced now
    // and then, and without the holder a new one would land below the sections added after it.
    _nextActionHolder = new QWidget(_sections);
    new QVBoxLayout(_nextActionHolder);
    _nextActionHolder->layout()->setContentsMargins(0, 0, 0, 0);
    sections->addWidget(_nextActionHolder);
    view->addWidget(_sections);
    column->addWidget(_goalView);
    // Takes the spare height when the content is shorter than the viewport, so the sections stay
    // at the top and are not stretched.
    column->addStretch(1);
    return _scroll;
}

void GoalDetailsPage::start()
{
    sendGoal(GoalSelectRequested{_inputs.goalId});
    if (_connections && !_connections->isClosed())
        spawnReported(_connections->load(_inputs.goalId));
}

// An event for a missing or closed bloc is dropped, so callers need no test of their own.
void GoalDetailsPage::sendGoal(GoalEvent event)
{
    if (_goals && !_goals->isClosed())
        _goals->add(std::move(event));
}

// The bloc can have another goal selected, for instance before it has answered this page's
// request. Only a matching id lets the page show its content.
bool GoalDetailsPage::isSelected(const GoalState &state) const
{
    return state.selected && state.selected->id() == _inputs.goalId;
}

// Empty without a cubit, before the first load and while the cubit holds another goal's lists. The
// result is a copy, so it stays whole if the cubit moves on.
std::optional<GoalConnections> GoalDetailsPage::ownConnections() const
{
    if (!_connections)
        return std::nullopt;
    const std::optional<GoalConnections> &held = _connections->state().connections;
    if (!held || held->goal.id() != _inputs.goalId)
        return std::nullopt;
    return held;
}

// ---------------------------------------------------------------------------------------------
// Listeners

void GoalDetailsPage::onGoalState()
{
    if (_closed)
        return;
    // A copy, because the calls below can set off further changes in the bloc while this one is
    // still being handled.
    const GoalState state = _goals->state();
    const std::optional<QString> failure = failureText(state.failure);
    // Each message or failure is told once by its number, also one the same as the last.
    const bool newMessage = state.messageNumber != _lastGoalMessageNumber;
    if (newMessage || state.lastDeletedGoalId != _lastDeleted) {
        _lastGoalMessageNumber = state.messageNumber;
        _lastDeleted = state.lastDeletedGoalId;
        if (state.lastDeletedGoalId == _inputs.goalId) {
            // Set before `onClose`, so that changes arriving during or after the close are ignored
            // by both listeners. Nothing of the page is touched after the call, as it may take the
            // page down.
            _closed = true;
            if (_inputs.onClose)
                _inputs.onClose();
            return;
        }
        if (newMessage)
            showMessage(state.message ? state.message : failure, state.messageNumber);
        // A message, unlike a failure, leads to a reload of both sources, since what it reports
        // may have changed the goal or its links. The counters were stored above, so the change
        // that follows does not count as the same message again.
        if (state.message) {
            if (_connections && !_connections->isClosed())
                spawnBestEffort(_connections->refresh());
            sendGoal(GoalSelectRequested{_inputs.goalId});
        }
    }
    // The version tells reports apart, so asking again for an unchanged report opens it again. A
    // new version without content opens nothing.
    if (state.reportVersion != _lastReportVersion) {
        _lastReportVersion = state.reportVersion;
        if (state.reportJson)
            spawnReported(showReport(*state.reportJson));
    }
    render();
}

void GoalDetailsPage::onConnectionsState()
{
    if (_closed)
        return;
    const GoalConnectionsState state = _connections->state();
    const std::optional<QString> failure = failureText(state.failure);
    // There is no number here, so texts are compared: the same text is shown again only after the
    // state has held something else in between. A change to neither message nor failure reaches
    // `showMessage` as an empty optional and shows nothing.
    if (state.message != _lastConnectionsMessage || failure != _lastConnectionsFailure) {
        _lastConnectionsMessage = state.message;
        _lastConnectionsFailure = failure;
        showMessage(state.message ? state.message : failure);
    }
    if (state.status != _lastConnectionsStatus || !sameLists(state.connections, _lastConnections)) {
        // Stored before the initial action starts, so that changes it causes are compared with
        // this state and not with the one before.
        _lastConnectionsStatus = state.status;
        _lastConnections = state.connections;
        // The initial action needs loaded lists of this page's goal; lists of another goal, or a
        // state still loading, don't start it.
        if (state.status == GoalConnectionsStatus::ready && state.connections
            && state.connections->goal.id() == _inputs.goalId)
            spawnReported(consumeInitialAction(state.connections->goal));
    }
    renderConnections();
}

// ---------------------------------------------------------------------------------------------
// Rendering

void GoalDetailsPage::renderMissing(bool missing)
{
    // The page for a missing goal is made at first need and then kept. If the goal turns up after
    // all, the stack goes back to the main view, which was never torn down.
    if (missing && !_missing) {
        _missing = new MissingEntityPage(u"هدف"_s, this);
        _stack->addWidget(_missing);
    }
    if (_missing)
        _stack->setCurrentWidget(missing ? static_cast<QWidget *>(_missing) : _main);
}

void GoalDetailsPage::render()
{
    const GoalState state = _goals ? _goals->state() : GoalState{};
    const bool selected = isSelected(state);
    renderMissing(!selected && state.missingGoalId == _inputs.goalId);
    _menuStatus = state.selected ? std::optional<GoalStatus>(state.selected->status()) : std::nullopt;

    // Exactly one of three is shown: the goal view when this goal is selected, else the error
    // after a failure, else the skeleton. A failure while the goal is already selected leaves its
    // content on the page.
    const bool failed = !selected && state.status == GoalViewStatus::failure;
    _skeleton->setVisible(!selected && !failed);
    const QString message =
        state.failure ? state.failure->message() : u"اطلاعات این هدف در دسترس نیست. دوباره تلاش کن."_s;
    // An error state with a new message is made anew. The old one is hidden at once but deleted
    // later, because its own retry button may be what led here.
    if (_errorState && (!failed || _errorState->messageText()->text() != message)) {
        _errorState->hide();
        _errorState->deleteLater();
        _errorState = nullptr;
    }
    if (failed && !_errorState) {
        _errorState = new ErrorState(
            u"هدف بارگیری نشد"_s, message, u"تلاش دوباره"_s, [this] { spawnReported(refresh()); }, false, _errorHolder);
        _errorHolder->layout()->addWidget(_errorState);
    }
    _errorHolder->setVisible(failed);
    _goalView->setVisible(selected);

    // The floating action follows whatever goal is selected.
    _fab->setVisible(state.selected && isLive(state.selected->status()));
    if (!selected) {
        // Still needed without the goal, as the action button's loading and action are set there;
        // the rest of that method then stops by itself.
        renderConnections();
        return;
    }
    const Goal goal = *state.selected;
    const std::optional<GoalProgress> progress = state.progress;
    QPointer<GoalDetailsPage> self(this);
    // The callbacks carry copies of the goal and progress from this render, so a press acts on
    // what the hero showed. Each render hands over new ones.
    GoalDetailsHero::Inputs hero{goal,
                                 progress,
                                 state.status == GoalViewStatus::saving,
                                 [self, goal, progress] {
                                     if (self)
                                         spawnReported(self->handlePrimaryProgressAction(goal, progress));
                                 },
                                 {},
                                 _clock->now()};
    // Without progress there is nothing to explain, and the empty callback hides the hero's
    // explain button.
    if (progress) {
        hero.onExplain = [self, goal, progress] {
            if (self)
                spawnReported(self->showProgressExplanation(goal, *progress));
        };
    }
    if (!_hero) {
        _hero = new GoalDetailsHero(std::move(hero), _goalView);
        // Position 0 puts the hero above the cards that `buildBody` added before there was a goal
        // to show.
        static_cast<QVBoxLayout *>(_goalView->layout())->insertWidget(0, _hero);
    } else {
        _hero->setInputs(std::move(hero));
    }
    renderConnections();
}

// Called on connection changes and at the end of `render`, so either source may be ahead of the
// other. The sections need both: the selected goal from the bloc and the lists for the same id
// from the cubit. While one is lacking, the method returns early after setting what it can.
void GoalDetailsPage::renderConnections()
{
    const GoalConnectionsState state = _connections ? _connections->state() : GoalConnectionsState{};
    const std::optional<GoalConnections> own = ownConnections();
    const bool busy = state.status == GoalConnectionsStatus::loading || state.status == GoalConnectionsStatus::saving;
    renderActionButton(own.has_value(), busy);

    const GoalState goalState = _goals ? _goals->state() : GoalState{};
    if (!isSelected(goalState))
        return;
    renderConnectionsFailure(state, own.has_value());
    _sections->setVisible(own.has_value());
    if (!own)
        return;

    const Goal goal = *goalState.selected;
    const bool live = isLive(goal.status());
    const DateTime now = _clock->now();
    const GoalNextActionCard::Callbacks next = nextActionCallbacks(goal, live);
    renderNextAction(own, next, live, now);
    // The order counts: this call makes the path, analysis and about sections on its first run,
    // and the next one fills them without testing for null.
    renderLinkedSections(goal, *own, next, live, now);
    renderPathAndAnalysis(goal, goalState, *own, live);
}

void GoalDetailsPage::renderActionButton(bool available, bool busy)
{
    _fab->setLoading(busy);
    if (available && !busy) {
        QPointer<GoalDetailsPage> self(this);
        _fab->setAction([self] {
            if (!self)
                return;
            // Read again at the press, so the sheet opens with the goal as the cubit holds it
            // then. If the cubit has moved to another goal, the press does nothing.
            if (const std::optional<GoalConnections> connections = self->ownConnections())
                spawnReported(self->openActionSetup(connections->goal));
        });
    } else {
        _fab->setAction({});
    }
}

void GoalDetailsPage::renderConnectionsFailure(const GoalConnectionsState &state, bool available)
{
    // The error card is for a failure with nothing to show. When a later refresh fails, this
    // goal's lists stay visible, and the failure is told only by `onConnectionsState`. A state
    // that has not begun to load counts as loading here.
    const bool failed = !available && state.status == GoalConnectionsStatus::failure;
    _connectionsLoadingCard->setVisible(!available && !failed);
    _connectionsErrorCard->setVisible(failed);
    const QString message =
        state.failure ? state.failure->message() : u"اتصال‌های این هدف در دسترس نیستند."_s;
    if (_connectionsErrorState && (!failed || _connectionsErrorState->messageText()->text() != message)) {
        _connectionsErrorState->hide();
        _connectionsErrorState->deleteLater();
        _connectionsErrorState = nullptr;
    }
    if (failed && !_connectionsErrorState) {
        QPointer<GoalDetailsPage> self(this);
        _connectionsErrorState = new ErrorState(
            u"کارها و عادت‌ها بارگیری نشدند"_s, message, u"تلاش دوباره"_s,
            [self] {
                if (self && self->_connections && !self->_connections->isClosed())
                    spawnReported(self->_connections->load(self->_inputs.goalId));
            },
            true, _connectionsErrorCard->child());
        _connectionsErrorCard->child()->layout()->addWidget(_connectionsErrorState);
    }
}

GoalNextActionCard::Callbacks GoalDetailsPage::nextActionCallbacks(const Goal &goal, bool live)
{
    QPointer<GoalDetailsPage> self(this);
    GoalNextActionCard::Callbacks next;
    next.onOpenTask = [self](const QString &id) {
        if (self)
            spawnReported(self->afterMove(self->_inputs.onOpenTask, id));
    };
    next.onOpenHabit = [self](const QString &id) {
        if (self)
            spawnReported(self->afterMove(self->_inputs.onOpenHabit, id));
    };
    // A goal that isn't live can still open its tasks and habits, but the callbacks that change
    // something or start a focus stay empty.
    if (live) {
        next.onCompleteTask = spawnWith(self, &GoalDetailsPage::completeTask);
        next.onHabitDoneToday = spawnWith(self, &GoalDetailsPage::toggleHabitToday);
        next.onStartFocus = [self](const QString &id) {
            if (self)
                spawnReported(self->afterMove(self->_inputs.onStartFocus, id));
        };
        next.onAdd = [self, goal] {
            if (self)
                spawnReported(self->openActionSetup(goal));
        };
    }
    return next;
}

void GoalDetailsPage::renderNextAction(const std::optional<GoalConnections> &own,
                                       const GoalNextActionCard::Callbacks &next, bool live, const DateTime &now)
{
    // The next action card takes its content at construction: a new one for new lists or
    // another liveness. The old one goes later, as one of its buttons may be running.
    if (_nextAction && _nextActionLive == live && sameLists(own, _nextActionConnections))
        return;
    if (_nextAction) {
        _nextAction->hide();
        _nextAction->deleteLater();
    }
    // `own` has a value here, because `renderConnections` returns earlier without one.
    _nextAction = new GoalNextActionCard(*own, next, now, _nextActionHolder);
    _nextActionHolder->layout()->addWidget(_nextAction);
    _nextActionLive = live;
    _nextActionConnections = own;
}

// Puts together the callbacks for tasks and habits anew on each render, then either updates the
// two sections or, the first time, makes all five below the next action card. Updating in place
// keeps the widgets and the scroll position.
void GoalDetailsPage::renderLinkedSections(const Goal &goal, const GoalConnections &connections,
                                           const GoalNextActionCard::Callbacks &next, bool live, const DateTime &now)
{
    QPointer<GoalDetailsPage> self(this);
    GoalLinkedTasksOptions taskOptions;
    taskOptions.onOpen = next.onOpenTask;
    taskOptions.onUnlink = spawnWith(self, &GoalDetailsPage::unlinkTask);
    taskOptions.onViewAll = [self] {
        if (self)
            spawnReported(self->afterMove(self->_inputs.onShowTasks));
    };
    GoalLinkedHabitsOptions habitOptions;
    habitOptions.onOpen = next.onOpenHabit;
    habitOptions.onUnlink = spawnWith(self, &GoalDetailsPage::unlinkHabit);
    habitOptions.onViewAll = [self] {
        if (self)
            spawnReported(self->afterMove(self->_inputs.onShowHabits));
    };
    if (live) {
        taskOptions.onComplete = spawnWith(self, &GoalDetailsPage::completeTask);
        taskOptions.onFocus = next.onStartFocus;
        taskOptions.onCreate = [self] {
            if (self)
                spawnReported(self->createTask());
        };
        // Linking is offered only when there is an unlinked task to pick. The callback takes the
        // lists along, so the sheet offers the tasks of this render. Habits follow the same rule.
        if (!connections.availableTasks.isEmpty()) {
            taskOptions.onLink = [self, connections, goal] {
                if (self)
                    spawnReported(self->linkExistingTask(connections, goal));
            };
        }
        habitOptions.onAdvanceToday = spawnWith(self, &GoalDetailsPage::toggleHabitToday);
        habitOptions.onCreate = [self] {
            if (self)
                spawnReported(self->createHabit());
        };
        if (!connections.availableHabits.isEmpty()) {
            habitOptions.onLink = [self, connections, goal] {
                if (self)
                    spawnReported(self->linkExistingHabit(connections, goal));
            };
        }
    }
    // `_tasks` stands for all five sections, as they are made together. The order of the addWidget
    // calls below is their order on the page.
    if (_tasks) {
        _tasks->setContent(goal, connections.linkedTasks, taskOptions, now);
        _habits->setContent(goal, connections.linkedHabits, connections.habitIdsDoneToday, habitOptions);
        return;
    }
    auto *layout = static_cast<QVBoxLayout *>(_sections->layout());
    _tasks = new GoalLinkedTasksSection(goal, connections.linkedTasks, taskOptions, now, _sections);
    layout->addWidget(_tasks);
    _habits = new GoalLinkedHabitsSection(goal, connections.linkedHabits, connections.habitIdsDoneToday, habitOptions,
                                          _sections);
    layout->addWidget(_habits);
    _path = new GoalPathSection(_sections);
    layout->addWidget(_path);
    _analysis = new GoalAnalysisSection(_sections);
    layout->addWidget(_analysis);
    _about = new GoalAboutSection(
        [self] {
            if (self)
                spawnReported(self->afterMove(self->_inputs.onEdit, self->_inputs.goalId));
        },
        _sections);
    layout->addWidget(_about);
}

void GoalDetailsPage::renderPathAndAnalysis(const Goal &goal, const GoalState &goalState,
                                            const GoalConnections &connections, bool live)
{
    QPointer<GoalDetailsPage> self(this);
    const std::optional<GoalProgress> progress = goalState.progress;
    GoalPathSection::Actions pathActions;
    // New milestones need a live goal, while the path manager needs only progress; a finished goal
    // with progress can therefore still open it.
    if (live) {
        pathActions.onCreateMilestone = [self, goal] {
            if (self)
                spawnReported(self->createMilestone(goal));
        };
    }
    if (progress) {
        pathActions.onOpenManager = [self, goal, progress] {
            if (self)
                spawnReported(self->openPathManager(goal, progress));
        };
    }
    _path->setContent(connections, goal, progress, std::move(pathActions));

    GoalAnalysisSection::Actions analysisActions;
    if (progress) {
        analysisActions.onExplain = [self, goal, progress] {
            if (self)
                spawnReported(self->showProgressExplanation(goal, *progress));
        };
    }
    analysisActions.onEditPlanning = [self, goal] {
        if (self)
            spawnReported(self->openPlanning(goal));
    };
    analysisActions.onRedistribute = [self, goal] {
        if (self)
            spawnReported(self->redistributeTasks(goal));
    };
    analysisActions.onWeeklyReview = [self, goal](const GoalWeeklyReviewSummary &summary) {
        if (self)
            spawnReported(self->openWeeklyReview(goal, summary));
    };
    _analysis->setContent(goal, goalState, progress, std::move(analysisActions));
    _about->setGoal(goal);
}

// Null before `renderLinkedSections` has made the sections, which `scrollTo` takes as nothing to
// scroll to.
QWidget *GoalDetailsPage::sectionWidget(Section section) const
{
    switch (section) {
    case Section::tasks:
        return _tasks;
    case Section::habits:
        return _habits;
    case Section::path:
        return _path;
    case Section::analysis:
        return _analysis;
    }
    return nullptr;
}

void GoalDetailsPage::scrollTo(Section section)
{
    QWidget *target = sectionWidget(section);
    if (!target || !_sections->isVisible() || target->isHidden())
        return;
    QScrollBar *bar = _scroll->verticalScrollBar();
    const int top = target->mapTo(_content, QPoint(0, 0)).y();
    // Leaves 8% of the viewport free above the section, within the bar's range. With a section at
    // 500 and a viewport 600 high, the target is 500 - 48 = 452; if the bar ends at 400, it stops
    // at 400.
    const int wanted = std::clamp(int(top - 0.08 * _scroll->viewport()->height()), bar->minimum(), bar->maximum());
    // Two glides at once would both set the bar, so the earlier one is stopped first. It was
    // started with DeleteWhenStopped, so stopping also deletes it.
    if (_scrollAnimation)
        _scrollAnimation->stop();
    const std::chrono::milliseconds duration = AppMotionPolicy::effectiveDuration(this, 260ms);
    // With no duration left by the motion policy the bar jumps straight to the target.
    if (duration.count() == 0) {
        bar->setValue(wanted);
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(bar->value());
    animation->setEndValue(wanted);
    animation->setDuration(int(duration.count()));
    animation->setEasingCurve(AppMotionCurves::standard());
    // The bar is the context object, so the connection ends if the bar is deleted first.
    connect(animation, &QVariantAnimation::valueChanged, bar,
            [bar](const QVariant &value) { bar->setValue(value.toInt()); });
    _scrollAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// ---------------------------------------------------------------------------------------------
// Flows

QCoro::Task<void> GoalDetailsPage::refresh()
{
    QPointer<GoalDetailsPage> self(this);
    sendGoal(GoalSelectRequested{_inputs.goalId});
    // A reference of its own keeps the cubit alive while the coroutine waits, even if the page
    // goes meanwhile. Nothing of the page is used after the wait. The goal's reload is only
    // posted, so the returned task ends with the connections' refresh.
    std::shared_ptr<GoalConnectionsCubit> connections = _connections;
    if (connections && !connections->isClosed()) {
        QCoro::Task<void> refreshing = connections->refresh();
        co_await std::move(refreshing);
    }
}

void GoalDetailsPage::showMessage(const std::optional<QString> &text, std::optional<quint64> messageNumber)
{
    // Callers may pass an empty optional when there is no news; it shows nothing.
    if (!text || text->isEmpty())
        return;
    AppFeedbackMessenger::of(this).showSnackBar({.text = *text, .messageNumber = messageNumber});
}

// The parameters run label, message, title, while the dialog takes title, message, label; as all
// three are QStrings, a swap would still compile. They are taken by value, so the coroutine has
// strings of its own.
QCoro::Task<bool> GoalDetailsPage::confirm(QString confirmLabel, QString message, QString title, bool isDestructive)
{
    QCoro::Task<bool> asked =
        ConfirmationDialog::show(this, std::move(title), std::move(message), std::move(confirmLabel), u"انصراف"_s, true,
                                 isDestructive ? ConfirmationTone::destructive : ConfirmationTone::neutral);
    const bool confirmed = co_await std::move(asked);
    co_return confirmed;
}

} // namespace vevuvi
