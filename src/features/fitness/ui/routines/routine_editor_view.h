#pragma once

#include "features/fitness/presentation/fitness_routine_bloc.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QMenu;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppIconButton;
class AppReorderableList;
class AppText;
class AppTextField;
class ClockService;
class RoutineScheduleEditor;

// One planned set of a routine exercise: its number, the target fields of the exercise's
// measurement and a menu of set types and "حذف ست". The fields take digits of the three sets
// (and "." "," "٫" in real ones); a change sends the set unless its repetitions are inverted or
// a value cannot be held. Typed texts stay as typed: later changes of the set never rewrite them.
class RoutineSetTargetRow final : public QWidget {
    Q_OBJECT

public:
    RoutineSetTargetRow(RoutineSetTemplate set, ExerciseMeasurementType type,
                        std::function<void(RoutineSetTemplate)> onChanged, std::function<void()> onRemove,
                        QWidget *parent = nullptr);

    // The stored set the row now stands for (its number follows it; its texts do not).
    void setSet(const RoutineSetTemplate &set);
    const RoutineSetTemplate &set() const noexcept { return _set; }

    // The set the row's texts give, or none when nothing is to be sent.
    std::optional<RoutineSetTemplate> emission() const;
    // A number as the fields write it, in Persian digits: whole without decimals, else up to two
    // after "٫", trimmed.
    static QString numberText(std::optional<double> value);

    QLineEdit *weightField() const noexcept { return _weight; }
    QLineEdit *minRepsField() const noexcept { return _minReps; }
    QLineEdit *maxRepsField() const noexcept { return _maxReps; }
    QLineEdit *durationField() const noexcept { return _duration; }
    QLineEdit *distanceField() const noexcept { return _distance; }
    AppText *numberLabel() const noexcept { return _number; }
    QMenu *menu() const noexcept { return _menu; }
    void chooseType(WorkoutSetType type);
    void remove();

private:
    void emitSet();

    RoutineSetTemplate _set;
    RoutineSetTemplate _start;
    ExerciseMeasurementType _type;
    std::function<void(RoutineSetTemplate)> _onChanged;
    std::function<void()> _onRemove;
    AppText *_number;
    QLineEdit *_weight;
    QLineEdit *_minReps;
    QLineEdit *_maxReps;
    QLineEdit *_duration;
    QLineEdit *_distance;
    QMenu *_menu;
};

// What a routine exercise's card can do; the view fills it from the draft's neighbours.
struct RoutineExerciseEditorCardCallbacks {
    std::function<void()> onMoveUp;
    std::function<void()> onMoveDown;
    std::function<void()> onToggleSuperset;
    std::function<void()> onRemove;
    std::function<void(std::optional<int>)> onRestChanged;
    std::function<void(QString)> onNoteChanged;
    std::function<void()> onAddSet;
    std::function<void(QString)> onRemoveSet;
    std::function<void(RoutineSetTemplate)> onSetChanged;
};

// One exercise of the draft: its name and measurement, its menu (moves, superset, rest, note,
// removal), chips for a superset and a rest, its note, its set rows (kept by set id, so typed
// texts survive) and "افزودن ست".
class RoutineExerciseEditorCard final : public QWidget {
    Q_OBJECT

public:
    using Callbacks = RoutineExerciseEditorCardCallbacks;

    // `dragHandle` (may be null) is placed in the header; the card shows it only when asked.
    RoutineExerciseEditorCard(Callbacks callbacks, QWidget *dragHandle, QWidget *parent = nullptr);

    void setExercise(const RoutineExerciseTemplate &exercise, bool canMoveUp, bool canMoveDown, bool supersetWithNext,
                     bool showDragHandle);
    const RoutineExerciseTemplate &exercise() const noexcept { return _exercise; }

    // The menu's entries as they stand (values "up", "down", "superset", "rest", "note", "remove").
    QStringList menuValues() const;
    QString menuLabel(const QString &value) const;
    void runMenu(const QString &value);
    QStringList chipTexts() const;
    QWidget *dragHandle() const noexcept { return _drag; }
    QList<RoutineSetTargetRow *> setRows() const;
    AppButton *addSetButton() const noexcept { return _addSet; }

    QCoro::Task<void> pickRest();
    QCoro::Task<void> editNote();

private:
    void rebuildMenu();

    Callbacks _callbacks;
    RoutineExerciseTemplate _exercise;
    bool _canUp = false;
    bool _canDown = false;
    bool _superset = false;
    QWidget *_surface;
    AppText *_name;
    AppText *_measure;
    QWidget *_drag;
    AppIconButton *_menuButton;
    QMenu *_menu;
    QWidget *_chips;
    AppText *_note;
    QVBoxLayout *_setsLayout;
    QHash<QString, QPointer<RoutineSetTargetRow>> _rows;
    QStringList _rowOrder;
    AppButton *_addSet;
};

// The draft being edited: its title, origin and note, the exercises with their sets, the
// schedule and the save button. Every edit goes to the machine at once; only the texts of the
// fields live here, keyed by the draft (the title and note fields) and by exercise and set ids.
class RoutineEditorView final : public QWidget {
    Q_OBJECT

public:
    RoutineEditorView(std::shared_ptr<FitnessRoutineBloc> bloc, std::shared_ptr<ClockService> clock,
                      QWidget *parent = nullptr);

    // Follows the machine's state (the draft must be there).
    void render(const FitnessRoutineState &state);
    const QString &draftId() const noexcept { return _draftId; }

    AppTextField *titleField() const noexcept { return _title; }
    AppTextField *noteField() const noexcept { return _note; }
    AppButton *addExerciseButton() const noexcept { return _addExercise; }
    AppButton *saveButton() const noexcept { return _save; }
    QWidget *emptyExercises() const noexcept { return _empty; }
    QList<RoutineExerciseEditorCard *> cards() const;
    RoutineScheduleEditor *scheduleEditor() const noexcept { return _schedule; }
    void setOrigin(RoutineOrigin origin);

    QCoro::Task<void> addExercise();
    // A drop of the exercise at `from` before the one at `to` (as a list reports it).
    void dropped(int from, int to);

private:
    template <typename E>
    void send(E event) const;

    std::shared_ptr<FitnessRoutineBloc> _bloc;
    std::shared_ptr<ClockService> _clock;
    QString _draftId;
    QList<RoutineExerciseTemplate> _exercises;
    AppTextField *_title;
    QWidget *_originHolder;
    QWidget *_origin = nullptr;
    AppTextField *_note;
    AppButton *_addExercise;
    QWidget *_empty;
    AppReorderableList *_list;
    QStringList _listed;
    QHash<QString, QPointer<RoutineExerciseEditorCard>> _cards;
    RoutineScheduleEditor *_schedule;
    AppButton *_save;
};

} // namespace vevuvi
