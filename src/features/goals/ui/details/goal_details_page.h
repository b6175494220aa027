/*
 * Shows one goal on a single page and runs the flows that change it. Two listeners, one for the
 * goal state and one for the connections state, stand beside a group of render methods that fill
 * the hero, the cards and the sections. Flows that wait for an answer are QCoro tasks, while the
 * short steps that only hand data on are plain methods. The page shares ownership of its state
 * machines and remembers what its listeners saw last, so that a new state can be compared with the
 * one before.
 */
#pragma once

#include "features/goals/domain/usecases/manage_goal_lifecycle.h"
#include "features/goals/presentation/bloc/goal_event.h"
#include "features/goals/presentation/bloc/goal_state.h"
#include "features/goals/presentation/connections/goal_connections_state.h"
#include "features/goals/presentation/details/goal_details_values.h"
#include "features/goals/ui/goals_page_inputs.h"
#include "features/goals/ui/widgets/goal_next_action_card.h"

#include <QMenu>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppCard;
class AppIconButton;
class ClockService;
class ErrorState;
class GoalAboutSection;
class GoalAnalysisSection;
class GoalBloc;
class GoalDetailsHero;
class GoalLinkedHabitsSection;
class GoalLinkedTasksSection;

class GoalPathSection;
class HabitBloc;
class LoadingState;
class MissingEntityPage;
class TaskBloc;

// One goal: its hero, the next step, the linked tasks and habits, the path, the analysis and
// the settings, with every way to move it forward. It reads the shell's goal machine and its
// own connections machine and turns what its sheets return into their events and calls.
class GoalDetailsPage final : public QWidget {
    Q_OBJECT

public:
    // The inputs are taken by value and the services as shared pointers, so the page holds its own
    // copy and its own share of each. A caller may drop its pointers after construction. The
    // connections machine is not among the arguments.
    GoalDetailsPage(GoalDetailsPageInputs inputs, std::shared_ptr<GoalBloc> goals, std::shared_ptr<TaskBloc> tasks,
                    std::shared_ptr<HabitBloc> habits, std::shared_ptr<ClockService> clock, QWidget *parent = nullptr);
    ~GoalDetailsPage() override;

    // The reference points into the page's own inputs. Copy the id if it has to outlive the page,
    // for example across a wait.
    const QString &goalId() const noexcept { return _inputs.goalId; }

    // What the page shows now (tests and pictures).
    LoadingState *skeleton() const noexcept { return _skeleton; }
    // These getters lend pointers and pass no ownership. Each field starts as null, and the
    // getters do not ask whether the widget is visible, so a caller checks both for itself.
    ErrorState *errorView() const noexcept { return _errorState; }
    MissingEntityPage *missingPage() const noexcept { return _missing; }
    QWidget *goalView() const noexcept { return _goalView; }
    GoalDetailsHero *hero() const noexcept { return _hero; }
    QWidget *connectionsPlaceholder() const noexcept { return _connectionsLoading; }
    ErrorState *connectionsError() const noexcept { return _connectionsErrorState; }
    // Read through a QPointer, so it gives null once the card has been destroyed instead of a
    // dangling address.
    GoalNextActionCard *nextAction() const noexcept { return _nextAction.data(); }
    GoalLinkedTasksSection *tasksSection() const noexcept { return _tasks; }
    GoalLinkedHabitsSection *habitsSection() const noexcept { return _habits; }
    GoalPathSection *pathSection() const noexcept { return _path; }
    GoalAnalysisSection *analysisSection() const noexcept { return _analysis; }
    GoalAboutSection *aboutSection() const noexcept { return _about; }
    AppButton *floatingAction() const noexcept { return _fab; }
    AppIconButton *editButton() const noexcept { return _editButton; }
    AppIconButton *menuButton() const noexcept { return _menuButton; }
    QScrollArea *scrollArea() const noexcept { return _scroll; }
    // The goal menu as it opens now (built from the last rendered status); the caller owns it.
    QMenu *buildMenu();
    // The animation of the last scroll to a section, while it runs.
    QVariantAnimation *scrollAnimation() const noexcept { return _scrollAnimation; }

    // The about section has no entry here, so scrollTo cannot aim at it. A new entry also needs a
    // widget from sectionWidget.
    enum class Section { tasks, habits, path, analysis };
    // Puts the section's top at 8 % of the viewport; nothing when it is not shown.
    void scrollTo(Section section);
    // Runs a menu entry as if it was chosen.
    void chooseMenu(goal_details::GoalMenuAction action);

private:
    QWidget *buildBody();
    void start();
    void onGoalState();
    void onConnectionsState();
    void render();
    void renderConnections();
    void renderActionButton(bool available, bool busy);
    void renderConnectionsFailure(const GoalConnectionsState &state, bool available);
    // The result is taken as `next` by both renderNextAction and renderLinkedSections, which lets
    // the card and the linked lists start the same flows.
    GoalNextActionCard::Callbacks nextActionCallbacks(const Goal &goal, bool live);
    void renderNextAction(const std::optional<GoalConnections> &own, const GoalNextActionCard::Callbacks &next,
                          bool live, const DateTime &now);
    void renderLinkedSections(const Goal &goal, const GoalConnections &connections,
                              const GoalNextActionCard::Callbacks &next, bool live, const DateTime &now);
    void renderPathAndAnalysis(const Goal &goal, const GoalState &goalState, const GoalConnections &connections,
                               bool live);
    void renderMissing(bool missing);
    bool isSelected(const GoalState &state) const;
    // Returns a copy, not a reference, so the result stays valid when the connections machine
    // moves on to another state.
    std::optional<GoalConnections> ownConnections() const;
    QWidget *sectionWidget(Section section) const;

    // The flows, each stopping quietly when the page has gone after any wait.
    QCoro::Task<void> refresh();
    void showMessage(const std::optional<QString> &text, std::optional<quint64> messageNumber = std::nullopt);
    QCoro::Task<bool> confirm(QString confirmLabel, QString message, QString title, bool isDestructive = false);
    // Arguments of these tasks are passed by value on purpose. A coroutine keeps its parameters in
    // its own frame, while a reference would dangle as soon as the caller returned at the first
    // wait. Keep this rule when adding a flow.
    QCoro::Task<void> consumeInitialAction(Goal goal);
    QCoro::Task<void> openActionSetup(Goal goal);
    QCoro::Task<void> handlePrimaryProgressAction(Goal goal, std::optional<GoalProgress> progress);
    QCoro::Task<void> showProgressExplanation(Goal goal, GoalProgress progress);
    QCoro::Task<void> recordProgress(Goal goal, GoalProgressEntryMode mode);
    QCoro::Task<void> openPathManager(Goal goal, std::optional<GoalProgress> progress);
    QCoro::Task<void> createMilestone(Goal goal);
    // Takes references because it is a plain method that finishes before its caller goes on.
    // Turning it into a coroutine would mean switching these parameters to values.
    void submitMilestoneDraft(const Goal &goal, const QString &title, const QString &description,
                              const std::optional<DateTime> &targetDate);
    QCoro::Task<void> linkExistingTask(GoalConnections connections, Goal goal,
                                       std::optional<QString> initialMilestoneId = std::nullopt);
    QCoro::Task<void> linkExistingHabit(GoalConnections connections, Goal goal,
                                        std::optional<QString> initialMilestoneId = std::nullopt);
    QCoro::Task<void> unlinkTask(QString taskId);
    QCoro::Task<void> unlinkHabit(QString habitId);
    QCoro::Task<void> createTask(std::optional<QString> milestoneId = std::nullopt);
    QCoro::Task<void> createHabit(std::optional<QString> milestoneId = std::nullopt);
    // The two overloads differ only in whether the move needs an id. In both, the callable is
    // copied into the coroutine frame, so it survives a wait even if the page inputs are not at
    // hand.
    QCoro::Task<void> afterMove(GoalDetailsMoveById move, QString id);
    QCoro::Task<void> afterMove(GoalDetailsMove move);
    QCoro::Task<void> completeTask(QString taskId);
    QCoro::Task<void> toggleHabitToday(QString habitId);
    QCoro::Task<void> openWeeklyReview(Goal goal, GoalWeeklyReviewSummary summary);
    QCoro::Task<void> openPlanning(Goal goal);
    QCoro::Task<void> redistributeTasks(Goal goal);

    // The goal menu and the lifecycle.
    QCoro::Task<void> handleGoalMenu(goal_details::GoalMenuAction action);
    QCoro::Task<void> confirmLifecycle(Goal goal, GoalLifecycleAction action, QString message, QString title);
    // The date is left empty unless the action sets a new deadline, so the other lifecycle actions
    // can omit it.
    void dispatchLifecycle(const Goal &goal, GoalLifecycleAction action,
                           std::optional<DateTime> newTargetDate = std::nullopt);
    QCoro::Task<void> extendDeadline(Goal goal);
    QCoro::Task<void> completeGoal(Goal goal);
    QCoro::Task<void> deleteGoal(Goal goal);
    QCoro::Task<void> showReport(QString reportJson);

    void sendGoal(GoalEvent event);

    GoalDetailsPageInputs _inputs;
    std::shared_ptr<GoalBloc> _goals;
    std::shared_ptr<TaskBloc> _taskBloc;
    std::shared_ptr<HabitBloc> _habitBloc;
    std::shared_ptr<GoalConnectionsCubit> _connections;
    std::shared_ptr<ClockService> _clock;

    bool _actionSetupOpen = false;
    bool _initialActionConsumed = false;
    bool _closed = false;

    // What the listeners saw last.
    quint64 _lastGoalMessageNumber = 0;
    // An empty optional means nothing was seen yet, which is different from having seen an empty
    // string. The same holds for the other optional fields of this group.
    std::optional<QString> _lastDeleted;
    int _lastReportVersion = 0;
    std::optional<QString> _lastConnectionsMessage;
    std::optional<QString> _lastConnectionsFailure;
    GoalConnectionsStatus _lastConnectionsStatus = GoalConnectionsStatus::initial;
    std::optional<GoalConnections> _lastConnections;
    // The status the menu is built from.
    std::optional<GoalStatus> _menuStatus;

    // The raw pointers from here on do not own their widgets; Qt's parent tree does. They stay
    // null until the page has been built.
    QStackedLayout *_stack = nullptr;
    QWidget *_main = nullptr;
    MissingEntityPage *_missing = nullptr;
    QScrollArea *_scroll = nullptr;
    QWidget *_content = nullptr;
    LoadingState *_skeleton = nullptr;
    QWidget *_errorHolder = nullptr;
    ErrorState *_errorState = nullptr;
    QWidget *_goalView = nullptr;
    GoalDetailsHero *_hero = nullptr;
    AppCard *_connectionsLoadingCard = nullptr;
    QWidget *_connectionsLoading = nullptr;
    AppCard *_connectionsErrorCard = nullptr;
    ErrorState *_connectionsErrorState = nullptr;
    QWidget *_sections = nullptr;
    QWidget *_nextActionHolder = nullptr;
    // Held by QPointer, unlike the plain pointers around it, so it turns null by itself when the
    // card is destroyed while the page lives on.
    QPointer<GoalNextActionCard> _nextAction;
    bool _nextActionLive = false;
    std::optional<GoalConnections> _nextActionConnections;
    GoalLinkedTasksSection *_tasks = nullptr;
    GoalLinkedHabitsSection *_habits = nullptr;
    GoalPathSection *_path = nullptr;
    GoalAnalysisSection *_analysis = nullptr;
    GoalAboutSection *_about = nullptr;
    AppButton *_fab = nullptr;
    AppIconButton *_editButton = nullptr;
    AppIconButton *_menuButton = nullptr;
    // Only watches the menu. buildMenu leaves ownership with its caller, so the menu may go away
    // at a time the page does not choose.
    QPointer<QMenu> _menu;
    // Turns null when the animation object is deleted, which lets scrollAnimation report null
    // without any extra bookkeeping.
    QPointer<QVariantAnimation> _scrollAnimation;
};

} // namespace vevuvi
