#pragma once

#include "features/fitness/presentation/fitness_activity_bloc.h"
#include "features/fitness/presentation/fitness_steps_bloc.h"

#include "core/shared/watch_handle.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

class QBoxLayout;
class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppGuideScope;
class AppIconButton;
class AppText;
class ClockService;
class EmptyState;
class FitnessRepository;
class LazyRowColumn;

struct FitnessActivityPageCallbacks {
    std::function<void()> onOpenWorkout;
    std::function<void()> onOpenRoutines;
    std::function<void()> onOpenSteps;
    std::function<void()> onOpenHistory;
    std::function<void()> onOpenAnalytics;
    std::function<void()> onOpenFitnessSettings;
    AppGuideScope *guideScope = nullptr;
    // Where today's completed workouts are read (again after each stored change); without it
    // today's figures count the activities alone.
    std::shared_ptr<FitnessRepository> workouts;
};

// The step summary beside the hero: today's synced steps, the goal's progress and a note that
// this desktop counts none itself. A tap opens the steps screen.
class FitnessStepSummaryCard final : public QWidget {
    Q_OBJECT

public:
    explicit FitnessStepSummaryCard(std::function<void()> onOpenSteps, QWidget *parent = nullptr);
    void setState(const FitnessStepsState &state);
    QString stepsText() const;
    QString goalText() const;
    void open();

private:
    std::function<void()> _onOpen;
    AppText *_steps;
    AppText *_goal;
    QWidget *_bar;
};

// "/life/fitness": today's and this week's activity beside the step card, the ways to the other
// fitness screens, and the logged activities (built as they scroll in). Edits go through the
// editor sheet; each change can be undone from its message.
class FitnessActivityPage final : public QWidget {
    Q_OBJECT

public:
    using Callbacks = FitnessActivityPageCallbacks;

    FitnessActivityPage(std::shared_ptr<FitnessActivityBloc> activity, std::shared_ptr<FitnessStepsBloc> steps,
                        std::shared_ptr<ClockService> clock, Callbacks callbacks = {}, QWidget *parent = nullptr);
    ~FitnessActivityPage() override;

    enum class Body { loading, content };
    Body body() const;
    bool isSideBySide() const noexcept { return _sideBySide; }

    QString heroTitle() const;
    QString heroLine() const;
    QString weekActiveDaysText() const;
    QString weekTimeText() const;
    QString countText() const;
    AppButton *createButton() const noexcept { return _create; }
    // Null while busy (the buttons are not shown then).
    AppButton *actionButton(const QString &label) const;
    EmptyState *emptyState() const noexcept { return _empty; }
    LazyRowColumn *list() const noexcept { return _list; }
    AppIconButton *settingsButton() const noexcept { return _settings; }
    FitnessStepSummaryCard *stepCard() const noexcept { return _stepCard; }
    int contentBuilds() const noexcept { return _contentBuilds; }

    QCoro::Task<void> createActivity();
    QCoro::Task<void> editActivity(FitnessActivity activity);
    QCoro::Task<void> deleteActivity(FitnessActivity activity);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildContent();
    QWidget *buildHeroCard();
    QWidget *buildActions();
    void buildHistory(QVBoxLayout *content);
    // The callback `member`, run while the page lives and it is set.
    std::function<void()> callbackRun(std::function<void()> Callbacks::*member);
    void render(const FitnessActivityState &state);
    void renderFigures(const FitnessActivityState &state);
    void feedback(const FitnessActivityState &state);
    void arrange(int width);
    void readTodayWorkouts();

    std::shared_ptr<FitnessActivityBloc> _activity;
    std::shared_ptr<FitnessStepsBloc> _steps;
    std::shared_ptr<ClockService> _clock;
    Callbacks _callbacks;
    int _lastToken = 0;
    // What the content was last built from: a change of the message alone builds nothing.
    std::optional<FitnessActivityStatus> _shownStatus;
    QString _shownUser;
    QList<FitnessActivity> _shownList;
    bool _shownBusy = false;
    QList<FitnessActivity> _rows;
    int _contentBuilds = 0;
    // Today's completed workouts, as last read for the user shown.
    int _todayWorkouts = 0;
    Duration _todayWorkoutTime{0};
    int _workoutReads = 0;
    QString _workoutsUser;
    WatchHandle _workoutWatch;

    QStackedWidget *_stack;
    QWidget *_loading;
    QWidget *_content = nullptr;
    QBoxLayout *_overview = nullptr;
    QWidget *_heroHolder = nullptr;
    bool _sideBySide = false;
    AppIconButton *_settings;
    AppText *_heroTitle = nullptr;
    AppText *_heroLine = nullptr;
    AppText *_weekDays = nullptr;
    AppText *_weekTime = nullptr;
    QWidget *_badge = nullptr;
    AppButton *_create = nullptr;
    QWidget *_actions = nullptr;
    QList<AppButton *> _actionButtons;
    FitnessStepSummaryCard *_stepCard = nullptr;
    AppText *_count = nullptr;
    QWidget *_emptyHolder = nullptr;
    EmptyState *_empty = nullptr;
    LazyRowColumn *_list = nullptr;
};

} // namespace vevuvi
