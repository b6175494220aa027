#pragma once

#include "features/goals/presentation/editor/goal_editor_state.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AppReorderableList;

class AppButton;
class AppText;
class AppTextField;
class DateTimePicker;

// A weight as the step and its tiles show it: whole numbers bare, else one decimal.
QString goalMilestoneWeightText(double weight);
// A weight as the milestone sheet shows it: whole numbers bare, else two decimals.
QString goalMilestoneSheetWeightText(double weight);

// The form of one milestone; submit() closes its sheet with the draft when the fields pass.
class GoalMilestoneEditorSheet final : public QWidget {
    Q_OBJECT

public:
    GoalMilestoneEditorSheet(std::optional<goal_editor::GoalMilestoneDraft> item, double suggestedWeight,
                             QWidget *parent = nullptr);

    // The draft the fields make, or none with the error shown.
    std::optional<goal_editor::GoalMilestoneDraft> submit(const DateTime &now);
    AppTextField *titleField() const noexcept { return _title; }
    AppTextField *weightField() const noexcept { return _weight; }
    AppTextField *descriptionField() const noexcept { return _description; }
    DateTimePicker *startDate() const noexcept { return _start; }
    DateTimePicker *targetDate() const noexcept { return _target; }
    AppButton *submitButton() const noexcept { return _submit; }
    AppText *errorText() const noexcept { return _error; }
    void setStatus(MilestoneStatus status) { _status = status; }

    // Opens the sheet over `context`; the draft it was closed with, or none.
    static QCoro::Task<std::optional<goal_editor::GoalMilestoneDraft>>
    open(QWidget *context, std::optional<goal_editor::GoalMilestoneDraft> item, double suggestedWeight);

private:
    std::optional<goal_editor::GoalMilestoneDraft> _item;
    AppTextField *_title;
    AppTextField *_description;
    AppTextField *_weight;
    DateTimePicker *_start;
    DateTimePicker *_target;
    AppText *_error;
    AppButton *_submit;
    MilestoneStatus _status = MilestoneStatus::notStarted;
};

// The goal's path: its milestones with their weights, and adding, editing, removing,
// reordering and even weights through the actions it is given.
class GoalMilestonesStep final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(goal_editor::GoalMilestoneDraft)> onAdd;
        std::function<void(goal_editor::GoalMilestoneDraft)> onUpdate;
        std::function<void(QString)> onRemove;
        std::function<void(int, int)> onReorder;
        std::function<void()> onDistributeEqually;
    };

    explicit GoalMilestonesStep(Actions actions, QWidget *parent = nullptr);

    void render(const QList<goal_editor::GoalMilestoneDraft> &milestones, double totalWeight);
    // The weight a new milestone is offered: what is left of 100.
    double suggestedWeight() const;
    AppText *weightSummary() const noexcept { return _summary; }
    bool isBalanced() const noexcept { return _balanced; }
    AppButton *distributeButton() const noexcept { return _distribute; }
    QWidget *emptyCard() const noexcept { return _empty; }
    QList<QWidget *> tiles() const { return _tiles; }
    // The weight chip text of each tile.
    QStringList tileWeights() const { return _tileWeights; }

    QCoro::Task<void> openEditor(std::optional<goal_editor::GoalMilestoneDraft> item);
    QCoro::Task<void> confirmDelete(goal_editor::GoalMilestoneDraft item);
    // A tile dragged from `from` and dropped at the gap `to` (counted before it is taken out).
    void dropTile(int from, int to);

private:
    Actions _actions;
    AppText *_summary;
    bool _balanced = true;
    double _total = 0;
    AppButton *_distribute;
    QWidget *_empty;
    AppReorderableList *_list;
    QList<QWidget *> _tiles;
    QStringList _tileWeights;
};

} // namespace vevuvi
