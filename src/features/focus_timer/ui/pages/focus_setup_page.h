#pragma once

#include "features/focus_timer/domain/focus_setup_arguments.h"
#include "features/focus_timer/presentation/bloc/focus_state.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AllTasksHolder;
class Task;
class AppButton;
class AppGuideScope;
class AppSlider;
class AppText;
class CompactPageAppBar;
class FocusBloc;
class GoalReferenceCubit;
struct GoalReferenceState;
template <typename T>
class AppDropdown;

// Prepares and starts a focus session on the shared FocusBloc: an optional open task (or the
// book or study the route names), a preset or the four numbers, and the start. In direct-start
// mode it starts one round at once and shows only a waiting card. Opens the timer as soon as a
// new session is active; a start that meets an unfinished session asks what to do with it.
class FocusSetupPage final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        FocusSetupArguments arguments;
        std::function<void()> onOpenTimer;
        // Closes the page (direct start, when the conflict is cancelled).
        std::function<void()> onClose;
        AppGuideScope *guideScope = nullptr;
        // The account's goals, naming each task's goal in the task choice.
        std::shared_ptr<GoalReferenceCubit> goals;
    };

    // The four numbers of the form.
    struct Numbers {
        int rounds = 4;
        int focusMinutes = 25;
        int shortBreakMinutes = 5;
        int longBreakMinutes = 15;

        bool operator==(const Numbers &) const = default;
    };
    struct Preset {
        QString label;
        Numbers numbers;
    };
    static const QList<Preset> &presets();

    FocusSetupPage(Inputs inputs, std::shared_ptr<FocusBloc> bloc, std::shared_ptr<AllTasksHolder> tasks,
                   QWidget *parent = nullptr);
    ~FocusSetupPage() override;

    const Numbers &numbers() const noexcept { return _numbers; }
    const std::optional<QString> &selectedTaskId() const noexcept { return _selectedTaskId; }
    bool isDirectStart() const noexcept { return _inputs.arguments.startImmediately; }

    CompactPageAppBar *appBar() const noexcept { return _appBar; }
    AppButton *startButton() const noexcept { return _start; }
    // Null unless the task choice is shown.
    AppDropdown<QString> *taskField() const noexcept { return _taskField; }
    // The source card's label, null without the card.
    AppText *sourceLabel() const noexcept { return _sourceLabel; }
    // Rounds, focus minutes, short and long break, in this order.
    QList<AppSlider *> numberSliders() const { return _sliders; }
    QList<QWidget *> presetChips() const { return _presetChips; }
    // The waiting card's line of minutes, null outside direct start.
    AppText *directStartLine() const noexcept { return _directLine; }
    // The waiting card's spinner, null outside direct start.
    QWidget *directStartSpinner() const noexcept { return _spinner; }

    // Sends the start request of the form's values.
    void startFocus();
    void applyPreset(int index);
    // The text of a task in the drop-down: its title, then " · هدف: " and its goal's label
    // when the goals know it.
    static QString taskOptionLabel(const Task &task, const GoalReferenceState *goals = nullptr);

private:
    void buildForm(QVBoxLayout *column);
    void buildDirectStart(QVBoxLayout *column);
    QWidget *taskChoice();
    void refillTasks();
    void setNumber(int index, int value);
    void refreshStartButton();
    void onState();
    void openTimer();
    QCoro::Task<void> showExistingSessionDialog();

    Inputs _inputs;
    std::shared_ptr<FocusBloc> _bloc;
    std::shared_ptr<AllTasksHolder> _tasks;
    Numbers _numbers;
    std::optional<QString> _selectedTaskId;
    CompactPageAppBar *_appBar = nullptr;
    AppButton *_start = nullptr;
    AppDropdown<QString> *_taskField = nullptr;
    QWidget *_taskCard = nullptr;
    AppText *_sourceLabel = nullptr;
    AppText *_directLine = nullptr;
    QWidget *_spinner = nullptr;
    QList<AppSlider *> _sliders;
    QList<QWidget *> _presetChips;
    QList<Task> _listedTasks;
    QStringList _listedLabels;
    bool _hadPending = false;
    std::optional<QString> _lastActiveId;
    std::optional<FocusViewStatus> _lastStatus;
    bool _autoStarted = false;
    bool _timerOpened = false;
};

} // namespace vevuvi
