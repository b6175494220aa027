#pragma once

#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/goal_progress_engine.h"
#include "features/tasks/domain/entities/task.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace vevuvi {

// What the milestone timeline shows; missing map entries fall back to the milestone's own figures.
struct MilestoneTimelineContent {
    QList<Milestone> milestones;
    QHash<QString, int> taskCounts;
    QHash<QString, int> habitCounts;
    QMap<QString, double> ratios;
    std::optional<QString> currentMilestoneId;
};

// The rules of the path manager's step cards and the milestone timeline's rows.
namespace goal_path {

constexpr double completeRatio = 0.999999;

QList<Milestone> sortedMilestones(QList<Milestone> milestones);
// The milestone's ratio in the progress, 0 when it is missing.
double ratioOf(const GoalProgress &progress, const QString &milestoneId);
// Completed, abandoned or archived.
bool isFinished(const Goal &goal);
// The ratio × 100 rounded, then "٪".
QString percentText(double ratio);

// Path manager.
QString weightNote(const QList<Milestone> &milestones);
QString subtitle(const Goal &goal, const GoalProgress &progress);
QString infoText(const QList<Milestone> &milestones);
// The tasks of the milestone that are neither cancelled nor archived.
QList<Task> stepTasks(const QList<Task> &tasks, const QString &milestoneId);
QString stepStatusText(const QList<Task> &tasks, bool done);
// "+ n کار دیگر" past the first four tasks; empty up to four.
QString moreTasksText(int taskCount);

// Timeline.
struct TimelineRow {
    Milestone milestone;
    double ratio = 0.0;
    int taskCount = 0;
    int habitCount = 0;
    bool current = false;
    bool followed = false;
};
QList<TimelineRow> timelineRows(const MilestoneTimelineContent &content);
bool rowDone(const TimelineRow &row);
QString effectiveStatusLabel(const Milestone &milestone, double ratio, int taskCount);
QString milestoneStatusLabel(MilestoneStatus status);
// The status, the counts and the deadline, joined by " · ".
QString rowFacts(const TimelineRow &row);

} // namespace goal_path
} // namespace vevuvi
