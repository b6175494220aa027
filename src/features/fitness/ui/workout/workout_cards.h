#pragma once

#include "features/fitness/domain/entities/exercise.h"
#include "features/fitness/domain/entities/fitness_settings.h"
#include "features/fitness/domain/entities/routine.h"
#include "features/fitness/domain/entities/workout_session.h"
#include "features/fitness/domain/services/workout_services.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

class QMenu;
class QVBoxLayout;

namespace vevuvi {

class AppAnimatedDouble;
class AppButton;
class AppCompletionIndicator;
class AppLinearProgress;
class AppMotionSelection;
class AppText;
class AppTextField;
class AppDropdownBase;

// One set edited in place: its number fields (the measurement type's, then set type, RPE and
// RIR when shown), the completion control and the remove item, with the routine's target above.
// The field texts stay while the row is given new values of the same set.
class WorkoutSetRow final : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<void(WorkoutSet)> onChanged;
        std::function<void()> onToggleCompletion;
        std::function<void()> onRemove;
    };
    struct Display {
        bool showRpe = false;
        bool showRir = false;
        bool showAdvancedSetTypes = false;
    };
    enum class Field { weight, reps, seconds, distance, rpe, rir };

    WorkoutSetRow(WorkoutSet set, ExerciseMeasurementType type, std::optional<RoutineSetTemplate> target,
                  Display display, Callbacks callbacks, QWidget *parent = nullptr);
    ~WorkoutSetRow() override;

    const QString &setId() const noexcept { return _set.id; }
    const WorkoutSet &set() const noexcept { return _set; }
    // New values of the same set: a field is rewritten only where its value changed and its
    // text reads otherwise.
    void setSet(WorkoutSet set);
    void setCallbacks(Callbacks callbacks) { _callbacks = std::move(callbacks); }

    // Null for a field the row does not show.
    AppTextField *field(Field field) const;
    QString fieldText(Field field) const;
    AppCompletionIndicator *completionControl() const noexcept { return _completion; }
    QWidget *completionButton() const noexcept { return _completionButton; }
    // Empty without a target.
    QString targetText() const noexcept { return _targetText; }
    void chooseSetType(WorkoutSetType type);
    void toggleCompletion();
    void remove();

    // The set as the fields read now.
    WorkoutSet valuesFromFields() const;
    // The field text of a value, as the row writes it.
    static QString fieldTextFor(const WorkoutSet &set, Field field);

private:
    void emitValues();
    void applyEnabled();

    WorkoutSet _set;
    ExerciseMeasurementType _type;
    Callbacks _callbacks;
    QString _targetText;
    // Texts of fields not shown: they keep the set's own values.
    QString _hidden[6];
    AppTextField *_fields[6] = {};
    AppCompletionIndicator *_completion = nullptr;
    QWidget *_completionButton = nullptr;
    QWidget *_tile = nullptr;
    AppMotionSelection *_selection = nullptr;
    bool _writing = false;
};

// One exercise of the active workout: header (with the drag handle when given), the previous
// performance, the note, its set rows and "افزودن ست"; its menu moves, groups, rests, notes
// and removes.
class WorkoutExerciseCard final : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<void(WorkoutSet)> onSetChanged;
        std::function<void(QString setId)> onSetCompletionToggled;
        std::function<void()> onAddSet;
        std::function<void(QString setId)> onRemoveSet;
        std::function<void()> onApplyPrevious;
        std::function<void()> onMoveUp;
        std::function<void()> onMoveDown;
        std::function<void()> onToggleSuperset;
        std::function<void(std::optional<int>)> onRestChanged;
        std::function<void(QString)> onNoteChanged;
        std::function<void()> onRemove;
    };
    struct Inputs {
        WorkoutExercise exercise;
        FitnessSettings settings;
        std::optional<PreviousExercisePerformance> previous;
        std::optional<RoutineExerciseTemplate> routineTemplate;
        bool canMoveUp = false;
        bool canMoveDown = false;
        bool supersetWithNext = false;
    };

    // `dragHandle` (optional) is placed in the header.
    WorkoutExerciseCard(Inputs inputs, Callbacks callbacks, QWidget *dragHandle = nullptr, QWidget *parent = nullptr);
    ~WorkoutExerciseCard() override;

    const QString &exerciseId() const noexcept { return _inputs.exercise.id; }
    const Inputs &inputs() const noexcept { return _inputs; }
    // New inputs of the same exercise: the set rows of sets that stay keep their field texts.
    void update(Inputs inputs);

    QList<WorkoutSetRow *> setRows() const { return _rows; }
    QString measurementLine() const;
    // Empty without a previous performance.
    QString previousText() const noexcept { return _previousText; }
    QWidget *dragHandle() const noexcept { return _handle; }

    // The menu's values in order ("" for the divider) and their labels.
    QList<std::pair<QString, QString>> menuItems() const;
    QMenu *buildMenu();
    QCoro::Task<void> handleMenu(QString value);

    static QString measurementLabel(ExerciseMeasurementType type);
    static const QList<int> &restChoices();

private:
    void rebuildHeader();
    void syncRows();
    QCoro::Task<void> chooseRest();
    QCoro::Task<void> editNote();
    QCoro::Task<void> confirmRemove();

    Inputs _inputs;
    Callbacks _callbacks;
    QPointer<QWidget> _handle;
    QWidget *_header = nullptr;
    QVBoxLayout *_column = nullptr;
    QVBoxLayout *_rowsLayout = nullptr;
    QList<WorkoutSetRow *> _rows;
    QString _previousText;
    QWidget *_card = nullptr;
};

// The running rest: the remaining time, 15 s less or more, skip, and the share still to go.
class WorkoutRestTimerCard final : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<void()> onSkip;
        std::function<void()> onMore;
        std::function<void()> onLess;
    };

    WorkoutRestTimerCard(Duration remaining, Duration total, Callbacks callbacks, QWidget *parent = nullptr);

    void setTimes(Duration remaining, Duration total);
    QString remainingText() const;
    double share() const noexcept { return _share; }
    // The share the bar draws now, on its way to share().
    AppAnimatedDouble *shownShare() const noexcept { return _shown; }
    AppLinearProgress *bar() const noexcept { return _bar; }
    // Remaining over total, within 0 … 1; 0 when the total is under a millisecond.
    static double shareOf(Duration remaining, Duration total);
    static constexpr std::chrono::milliseconds shareGlide{150};

private:
    Callbacks _callbacks;
    AppText *_remaining;
    AppLinearProgress *_bar;
    AppAnimatedDouble *_shown;
    double _share = 0;
};

// One completed workout in the recent list: title, start, duration and sets; edit and repeat.
class WorkoutHistoryCard final : public QWidget {
    Q_OBJECT

public:
    WorkoutHistoryCard(WorkoutSession session, std::function<void()> onRepeat, std::function<void()> onEdit,
                       QWidget *parent = nullptr);

    static QString detailLine(const WorkoutSession &session);
    QString detail() const noexcept { return _detail; }
    AppButton *repeatButton() const noexcept { return _repeat; }
    QWidget *editButton() const noexcept { return _edit; }

private:
    QString _detail;
    AppButton *_repeat;
    QWidget *_edit;
};

} // namespace vevuvi
