#pragma once

#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/goal_progress_engine.h"
#include "features/tasks/domain/entities/task.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppIconButton;

enum class GoalPathManagerActionType { createMilestone, toggleMilestone, createTask, openTask };

struct GoalPathManagerAction {
    GoalPathManagerActionType type = GoalPathManagerActionType::createMilestone;
    std::optional<QString> milestoneId;
    std::optional<QString> taskId;
    bool operator==(const GoalPathManagerAction &) const = default;
};

// "مدیریت مسیر": one step card per milestone; closes with what the user asked for.
class GoalPathManagerSheet final : public QWidget {
    Q_OBJECT

public:
    GoalPathManagerSheet(Goal goal, QList<Task> tasks, GoalProgress progress, QWidget *parent = nullptr);

    // The action chosen; none when closed with "بستن" or dismissed.
    static QCoro::Task<std::optional<GoalPathManagerAction>> show(QWidget *context, Goal goal, QList<Task> tasks,
                                                                  GoalProgress progress);

    QString subtitleText() const;
    QString infoText() const;
    // The milestone ids of the step cards, in order.
    QStringList stepIds() const;
    // A step card's parts; empty or null when not there.
    QString stepStatusText(const QString &milestoneId) const;
    QString stepPercentText(const QString &milestoneId) const;
    bool stepHasCheckBox(const QString &milestoneId) const;
    bool stepChecked(const QString &milestoneId) const;
    bool stepCheckEnabled(const QString &milestoneId) const;
    void toggleStep(const QString &milestoneId);
    QStringList stepTaskTitles(const QString &milestoneId) const;
    QString stepMoreTasksText(const QString &milestoneId) const;
    void openStepTask(const QString &milestoneId, int index);
    AppButton *stepCreateTaskButton(const QString &milestoneId) const;
    // "افزودن قدم جدید" or "ساخت اولین قدم"; null on a finished goal.
    AppButton *createMilestoneButton() const;
    AppIconButton *closeButton() const;
    // What the sheet closed with (also when it is not in an overlay).
    const std::optional<GoalPathManagerAction> &result() const noexcept { return _result; }

private:
    void finish(std::optional<GoalPathManagerAction> action);
    // The header with the close button, and the info card.
    void buildIntro(QVBoxLayout *column, const Goal &goal, const GoalProgress &progress,
                    const QList<Milestone> &milestones);
    // One milestone's step card; records the step's parts.
    QWidget *buildStep(const Milestone &milestone, const QList<Task> &tasks, const GoalProgress &progress);
    // The empty path's card, or the button that adds a step.
    void buildMilestoneAction(QVBoxLayout *column, bool empty);

    struct Step {
        QString status;
        QString percent;
        QCheckBox *check = nullptr;
        QList<Task> tasks;
        QString more;
        AppButton *createTask = nullptr;
    };

    QString _subtitle;
    QString _info;
    QStringList _stepIds;
    QHash<QString, Step> _steps;
    AppButton *_createMilestone = nullptr;
    AppIconButton *_close = nullptr;
    bool _finished = false;
    std::optional<GoalPathManagerAction> _result;
};

} // namespace vevuvi
