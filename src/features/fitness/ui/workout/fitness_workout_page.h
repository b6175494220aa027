#pragma once

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/layout/app_reorderable_list.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/states/state_views.h"
#include "features/fitness/presentation/fitness_workout_bloc.h"
#include "features/fitness/ui/workout/workout_cards.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QScrollArea;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppIconButton;
class AppMotionPresence;
class AppReorderableList;
class AppText;
class CompactPageAppBar;
class EmptyState;
class LazyRowColumn;
class WorkoutExerciseCard;
class WorkoutRestTimerCard;

// What the exercise picker hands back: a library exercise, or a new one described in it.
using WorkoutExercisePick =
    std::variant<FitnessWorkoutExerciseAddRequested, FitnessWorkoutCustomExerciseCreateRequested>;
// Opens the exercise picker over `context` with the user's library; none when it is closed.
using WorkoutExercisePicker =
    std::function<QCoro::Task<std::optional<WorkoutExercisePick>>(QWidget *context, QList<Exercise> library)>;

// The picker the workout screen uses, registered in the container by whoever provides it.
struct FitnessWorkoutExercisePicker {
    WorkoutExercisePicker open;
};

// A sheet that lists the library only (used while no picker is registered).
QCoro::Task<std::optional<WorkoutExercisePick>> pickWorkoutExerciseFromLibrary(QWidget *context,
                                                                               QList<Exercise> library);

// The card of an unfinished workout found at start: continue, or delete after asking.
class RecoveryWorkoutCard final : public QWidget {
    Q_OBJECT

public:
    RecoveryWorkoutCard(const WorkoutSession &session, std::function<void()> onContinue,
                        std::function<void()> onDiscard, QWidget *parent = nullptr);

    static QString summaryLine(const WorkoutSession &session);
    QString summary() const noexcept { return _summary; }
    AppButton *continueButton() const noexcept { return _continue; }
    AppButton *discardButton() const noexcept { return _discard; }
    QCoro::Task<void> confirmDiscard();

private:
    QString _summary;
    std::function<void()> _onDiscard;
    AppButton *_continue;
    AppButton *_discard;
};

// The summary sheet's content: the check, the title, the metric tiles and "تمام".
class WorkoutSummaryContent final : public QWidget {
    Q_OBJECT

public:
    explicit WorkoutSummaryContent(const FitnessWorkoutCompletionSummary &summary, QWidget *parent = nullptr);

    // Label and value of each tile, in order.
    QList<std::pair<QString, QString>> metrics() const { return _metrics; }
    static QList<std::pair<QString, QString>> metricsOf(const FitnessWorkoutCompletionSummary &summary);
    AppButton *doneButton() const noexcept { return _done; }

private:
    QList<std::pair<QString, QString>> _metrics;
    AppButton *_done;
};

// Shows the summary of a finished workout; completes when it is closed (in any way).
QCoro::Task<void> showWorkoutSummarySheet(QWidget *context, FitnessWorkoutCompletionSummary summary);

struct FitnessWorkoutPageCallbacks {
    std::function<void()> onOpenRoutines;
    // Empty: the library-only sheet.
    WorkoutExercisePicker pickExercise;
};

// "/life/fitness/workout": the start view (recovery, free start, the routines, recent workouts)
// or the active workout (rest, exercise cards, finishing). Everything shown comes from the
// machine's state and every change is an event of it.
class FitnessWorkoutPage final : public QWidget {
    Q_OBJECT

public:
    using Callbacks = FitnessWorkoutPageCallbacks;
    enum class Face { loading, start, activeLoading, active };

    FitnessWorkoutPage(std::shared_ptr<FitnessWorkoutBloc> workout, Callbacks callbacks = {},
                       QWidget *parent = nullptr);
    ~FitnessWorkoutPage() override;

    Face face() const noexcept { return _face; }
    CompactPageAppBar *appBar() const noexcept { return _bar; }
    AppIconButton *menuButton() const noexcept { return _menu; }
    AppButton *floatingButton() const noexcept { return _fab; }
    AppButton *finishButton() const noexcept { return _finish; }
    QWidget *bottomBar() const noexcept { return _bottomBar; }
    RecoveryWorkoutCard *recoveryCard() const { return _recovery; }
    AppButton *freeStartButton() const { return _freeStart; }
    AppButton *routinesButton() const { return _routinesButton; }
    EmptyState *emptyState() const { return _empty; }
    LazyRowColumn *historyList() const { return _history; }
    // The rest card while a rest runs (null otherwise, also while it fades out).
    WorkoutRestTimerCard *restCard() const;
    AppReorderableList *exerciseList() const { return _exerciseList; }
    QList<WorkoutExerciseCard *> exerciseCards() const;
    AppButton *addExerciseButton() const { return _addExercise; }
    // A summary sheet is open.
    bool isShowingSummary() const noexcept { return _showingSummary; }

    // Moves a card as a drop reports it (gap counted with the card still in place).
    void dropExercise(int from, int gap);
    QCoro::Task<void> addExercise();
    QCoro::Task<void> rename();
    QCoro::Task<void> editDisplayOptions();
    QCoro::Task<void> confirmDiscard();

private:
    void render(const FitnessWorkoutState &state);
    void renderFrame(const FitnessWorkoutState &state);
    void buildStart(const FitnessWorkoutState &state);
    void buildActive(const FitnessWorkoutState &state);
    void updateActive(const FitnessWorkoutState &state);
    void listen(const FitnessWorkoutState &state);
    QCoro::Task<void> presentCompletion(FitnessWorkoutCompletionSummary summary);
    void showMessage(const FitnessWorkoutState &state);
    void setBody(QWidget *body);
    void send(FitnessWorkoutEvent event);
    void openMenu();

    std::shared_ptr<FitnessWorkoutBloc> _workout;
    Callbacks _callbacks;
    Face _face = Face::loading;
    CompactPageAppBar *_bar;
    AppIconButton *_menu;
    AppButton *_fab;
    AppButton *_finish;
    QWidget *_bottomBar;
    QVBoxLayout *_holder;
    QWidget *_body = nullptr;
    // The start view's parts.
    QPointer<RecoveryWorkoutCard> _recovery;
    QPointer<AppButton> _freeStart;
    QPointer<AppButton> _routinesButton;
    QPointer<EmptyState> _empty;
    QPointer<LazyRowColumn> _history;
    QList<WorkoutSession> _recent;
    bool _startInert = false;
    // The active view's parts.
    QPointer<QWidget> _restHolder;
    QPointer<WorkoutRestTimerCard> _rest;
    QPointer<AppMotionPresence> _restPresence;
    QPointer<AppReorderableList> _exerciseList;
    QPointer<AppButton> _addExercise;
    QStringList _shownExerciseIds;
    std::optional<FitnessSettings> _shownSettings;
    bool _shownEmpty = false;
    QString _startKey;
    int _lastToken = 0;
    std::optional<WorkoutSession> _lastSummarySession;
    bool _showingSummary = false;
};

} // namespace vevuvi
