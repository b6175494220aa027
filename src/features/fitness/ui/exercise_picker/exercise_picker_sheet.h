#pragma once

#include "features/fitness/domain/entities/exercise.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>
#include <variant>

namespace vevuvi {

class AppButton;
class AppDropdownBase;
class AppTextField;
class LazyRowColumn;

// A library exercise the user chose.
struct ExistingExercisePicked {
    QString exerciseId;
    friend bool operator==(const ExistingExercisePicked &, const ExistingExercisePicked &) = default;
};
// A new exercise the user described: the name trimmed, the equipment's name (trimmed, possibly
// empty) only for "other" equipment.
struct NewExercisePicked {
    QString name;
    ExerciseMeasurementType measurementType = ExerciseMeasurementType::weightAndReps;
    ExerciseCategory category = ExerciseCategory::strength;
    ExerciseEquipment equipment = ExerciseEquipment::none;
    std::optional<QString> customEquipmentLabel;
    friend bool operator==(const NewExercisePicked &, const NewExercisePicked &) = default;
};
using ExercisePickerResult = std::variant<ExistingExercisePicked, NewExercisePicked>;

// The labels of the picker and the editors.
QString exerciseMeasurementLabel(ExerciseMeasurementType type);
QString exerciseCategoryLabel(ExerciseCategory category);
QString exerciseEquipmentLabel(ExerciseEquipment equipment);

// The exercises the picker lists for a search: none archived, matching the name or the
// category's label (case and surrounding spaces ignored), by name.
QList<Exercise> pickableExercises(const QList<Exercise> &exercises, const QString &search);

// The picker's content: the search, "حرکت سفارشی جدید" and the listed exercises, built as they
// scroll in. A tap closes the sheet with the exercise.
class ExercisePickerView final : public QWidget {
    Q_OBJECT

public:
    explicit ExercisePickerView(QList<Exercise> exercises, QWidget *parent = nullptr);

    void setSearch(const QString &text);
    const QList<Exercise> &listed() const noexcept { return _listed; }
    AppTextField *searchField() const noexcept { return _search; }
    AppButton *customButton() const noexcept { return _custom; }
    LazyRowColumn *list() const noexcept { return _list; }
    void pick(int row);
    QCoro::Task<void> createCustom();
    void finish(ExercisePickerResult result);
    const std::optional<ExercisePickerResult> &result() const noexcept { return _result; }

private:
    QList<Exercise> _exercises;
    QList<Exercise> _listed;
    std::optional<ExercisePickerResult> _result;
    AppTextField *_search;
    AppButton *_custom;
    LazyRowColumn *_list;
};

// The custom exercise editor: the name, how it is logged, its category and equipment (with the
// equipment's name for "other"). "ساخت و افزودن" closes it with the exercise, unless the name is
// blank.
class CustomExerciseEditor final : public QWidget {
    Q_OBJECT

public:
    explicit CustomExerciseEditor(QWidget *parent = nullptr);

    std::optional<NewExercisePicked> submit();
    AppTextField *nameField() const noexcept { return _name; }
    AppTextField *equipmentNameField() const noexcept { return _equipmentName; }
    void setMeasurementType(ExerciseMeasurementType type) { _type = type; }
    void setCategory(ExerciseCategory category) { _category = category; }
    void setEquipment(ExerciseEquipment equipment);
    AppButton *submitButton() const noexcept { return _submit; }

private:
    ExerciseMeasurementType _type = ExerciseMeasurementType::weightAndReps;
    ExerciseCategory _category = ExerciseCategory::strength;
    ExerciseEquipment _equipment = ExerciseEquipment::none;
    AppTextField *_name;
    AppDropdownBase *_equipmentDropdown;
    AppTextField *_equipmentName;
    AppButton *_submit;
};

// Opens the picker over `exercises`; none when it is closed without a choice.
QCoro::Task<std::optional<ExercisePickerResult>> showExercisePickerSheet(QWidget *context, QList<Exercise> exercises);

// Opens the custom exercise editor alone; none when dismissed.
QCoro::Task<std::optional<NewExercisePicked>> showCustomExerciseEditor(QWidget *context);

} // namespace vevuvi
