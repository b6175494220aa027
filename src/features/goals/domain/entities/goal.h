#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/clearable.h"
#include "features/goals/domain/entities/goal_enums.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

namespace vevuvi {

struct MilestoneFields {
    QString id;
    QString title;
    QString description;
    int order = 0;
    std::optional<DateTime> startDate;
    std::optional<DateTime> targetDate;
    MilestoneStatus status = MilestoneStatus::notStarted;
    double weight = 0.0;
    double progress = 0.0;
    std::optional<DateTime> completedAt;
    QStringList linkedTaskIds;
};

// What a milestone copy changes; title, description, order and weight are always kept.
struct MilestonePatch {
    std::optional<QString> id;
    std::optional<MilestoneStatus> status;
    std::optional<double> progress;
    std::optional<QStringList> linkedTaskIds;
    Clearable<DateTime> startDate;
    Clearable<DateTime> targetDate;
    Clearable<DateTime> completedAt;
};

// A weighted step of a goal. A completion time makes it completed with progress 1; the
// status completed gives progress 1. Linked task ids keep their first occurrence.
class Milestone {
public:
    // ArgumentError on a blank id or title, a negative order, a weight outside 0..100, a
    // progress outside 0..1 or a target date before the start.
    explicit Milestone(MilestoneFields fields);

    const QString &id() const noexcept { return _f.id; }
    const QString &title() const noexcept { return _f.title; }
    const QString &description() const noexcept { return _f.description; }
    int order() const noexcept { return _f.order; }
    const std::optional<DateTime> &startDate() const noexcept { return _f.startDate; }
    const std::optional<DateTime> &targetDate() const noexcept { return _f.targetDate; }
    MilestoneStatus status() const noexcept { return _f.status; }
    double weight() const noexcept { return _f.weight; }
    double progress() const noexcept { return _f.progress; }
    const std::optional<DateTime> &completedAt() const noexcept { return _f.completedAt; }
    const QStringList &linkedTaskIds() const noexcept { return _f.linkedTaskIds; }
    const MilestoneFields &fields() const noexcept { return _f; }

    // Completed, with a completion time, or progress of at least 1.
    bool isDone() const noexcept
    {
        return _f.status == MilestoneStatus::completed || _f.completedAt.has_value() || _f.progress >= 1.0;
    }

    Milestone copyWith(const MilestonePatch &patch) const;

private:
    MilestoneFields _f;
};

struct GoalProgressEntryFields {
    QString id;
    DateTime recordedAt;
    DateTime createdAt;
    std::optional<double> numericValue;
    std::optional<double> resultRatio;
    QString note;
};

// One recorded step of progress: a value, a ratio or a note at least.
class GoalProgressEntry {
public:
    explicit GoalProgressEntry(GoalProgressEntryFields fields);

    const QString &id() const noexcept { return _f.id; }
    const DateTime &recordedAt() const noexcept { return _f.recordedAt; }
    const DateTime &createdAt() const noexcept { return _f.createdAt; }
    const std::optional<double> &numericValue() const noexcept { return _f.numericValue; }
    const std::optional<double> &resultRatio() const noexcept { return _f.resultRatio; }
    const QString &note() const noexcept { return _f.note; }
    const GoalProgressEntryFields &fields() const noexcept { return _f; }

    // The ratio as a whole percentage, halves away from zero; none without a ratio.
    std::optional<int> resultPercentage() const;

private:
    GoalProgressEntryFields _f;
};

struct GoalWeeklyReviewFields {
    QString id;
    QString goalId;
    DateTime weekStart;
    DateTime weekEnd;
    DateTime reviewedAt;
    double resultRatio = 0.0;
    double adherenceRatio = 0.0;
    double plannedRatio = 0.0;
    double progressDelta = 0.0;
    int completedTasks = 0;
    int plannedTasks = 0;
    int completedHabitOccurrences = 0;
    int plannedHabitOccurrences = 0;
    std::optional<QString> currentMilestoneId;
    GoalReviewAdjustment adjustment = GoalReviewAdjustment::noChange;
    std::optional<DateTime> proposedTargetDate;
    QString note;
};

// The user's review of one week of a goal.
class GoalWeeklyReview {
public:
    explicit GoalWeeklyReview(GoalWeeklyReviewFields fields);

    const QString &id() const noexcept { return _f.id; }
    const QString &goalId() const noexcept { return _f.goalId; }
    const DateTime &weekStart() const noexcept { return _f.weekStart; }
    const DateTime &weekEnd() const noexcept { return _f.weekEnd; }
    const DateTime &reviewedAt() const noexcept { return _f.reviewedAt; }
    double resultRatio() const noexcept { return _f.resultRatio; }
    double adherenceRatio() const noexcept { return _f.adherenceRatio; }
    double plannedRatio() const noexcept { return _f.plannedRatio; }
    double progressDelta() const noexcept { return _f.progressDelta; }
    const GoalWeeklyReviewFields &fields() const noexcept { return _f; }

    int resultPercentage() const;
    int adherencePercentage() const;
    int progressDeltaPercentage() const;

private:
    GoalWeeklyReviewFields _f;
};

using GoalChangeMetadata = QList<std::pair<QString, QString>>;

// One entry of a goal's change history. Metadata keeps its insertion order.
class GoalChangeRecord {
public:
    GoalChangeRecord(QString id, DateTime occurredAt, QString title, GoalChangeType type, QString description = {},
                     GoalChangeMetadata metadata = {});

    const QString &id() const noexcept { return _id; }
    GoalChangeType type() const noexcept { return _type; }
    const DateTime &occurredAt() const noexcept { return _occurredAt; }
    const QString &title() const noexcept { return _title; }
    const QString &description() const noexcept { return _description; }
    const GoalChangeMetadata &metadata() const noexcept { return _metadata; }
    // The value under `key`, or none.
    std::optional<QString> metadataValue(const QString &key) const;

private:
    QString _id;
    GoalChangeType _type;
    DateTime _occurredAt;
    QString _title;
    QString _description;
    GoalChangeMetadata _metadata;
};

// Everything a goal is made of, for Goal::create. Sets are lists kept in first-seen order.
struct GoalFields {
    QString id;
    QString title;
    QString description;
    QString importanceReason;
    GoalType type = GoalType::milestoneBased;
    GoalCategory category = GoalCategory::other;
    GoalStatus status = GoalStatus::active;
    std::optional<DateTime> startDate;
    std::optional<DateTime> targetDate;
    QList<GoalSuccessCriterion> successCriteria;
    GoalCriteriaMatchPolicy criteriaMatchPolicy = GoalCriteriaMatchPolicy::all;
    double startValue = 0.0;
    double currentValue = 0.0;
    std::optional<double> targetValue;
    QString unit;
    std::optional<int> targetActivityCount;
    std::optional<int> targetHabitDays;
    std::optional<double> targetHabitAdherencePercent;
    QList<Milestone> milestones;
    QList<GoalProgressEntry> progressEntries;
    QList<GoalWeeklyReview> weeklyReviews;
    QList<GoalChangeRecord> changeHistory;
    QList<int> activeWeekdays{1, 2, 3, 4, 5, 6, 7};
    int preferredSessionMinutes = 45;
    bool autoRedistribute = false;
    QStringList tags;
    qint64 colorValue = 0xFF6C9A8B;
    int iconCodePoint = 0xE153;
    DateTime createdAt;
    DateTime updatedAt;
    int revision = 1;
};

// What a goal copy changes: every named field replaces its value; the six Clearable fields
// are cleared by std::nullopt.
struct GoalPatch {
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> importanceReason;
    std::optional<GoalType> type;
    std::optional<GoalCategory> category;
    std::optional<GoalStatus> status;
    Clearable<DateTime> startDate;
    Clearable<DateTime> targetDate;
    std::optional<QList<GoalSuccessCriterion>> successCriteria;
    std::optional<GoalCriteriaMatchPolicy> criteriaMatchPolicy;
    std::optional<double> startValue;
    std::optional<double> currentValue;
    Clearable<double> targetValue;
    std::optional<QString> unit;
    Clearable<int> targetActivityCount;
    Clearable<int> targetHabitDays;
    Clearable<double> targetHabitAdherencePercent;
    std::optional<QList<Milestone>> milestones;
    std::optional<QList<GoalProgressEntry>> progressEntries;
    std::optional<QList<GoalWeeklyReview>> weeklyReviews;
    std::optional<QList<GoalChangeRecord>> changeHistory;
    std::optional<QList<int>> activeWeekdays;
    std::optional<int> preferredSessionMinutes;
    std::optional<bool> autoRedistribute;
    std::optional<QStringList> tags;
    std::optional<qint64> colorValue;
    std::optional<int> iconCodePoint;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    std::optional<int> revision;
};

// The goal aggregate: an immutable value. Equal when id and revision are.
class Goal {
public:
    // Dedupes the three sets, sorts entries, reviews and history by time (stable), then
    // checks the goal's rules in order; ArgumentError on the first broken one.
    static Goal create(GoalFields fields);

    const QString &id() const noexcept { return _f.id; }
    const QString &title() const noexcept { return _f.title; }
    const QString &description() const noexcept { return _f.description; }
    const QString &importanceReason() const noexcept { return _f.importanceReason; }
    GoalType type() const noexcept { return _f.type; }
    GoalCategory category() const noexcept { return _f.category; }
    GoalStatus status() const noexcept { return _f.status; }
    const std::optional<DateTime> &startDate() const noexcept { return _f.startDate; }
    const std::optional<DateTime> &targetDate() const noexcept { return _f.targetDate; }
    const QList<GoalSuccessCriterion> &successCriteria() const noexcept { return _f.successCriteria; }
    GoalCriteriaMatchPolicy criteriaMatchPolicy() const noexcept { return _f.criteriaMatchPolicy; }
    double startValue() const noexcept { return _f.startValue; }
    double currentValue() const noexcept { return _f.currentValue; }
    const std::optional<double> &targetValue() const noexcept { return _f.targetValue; }
    const QString &unit() const noexcept { return _f.unit; }
    const std::optional<int> &targetActivityCount() const noexcept { return _f.targetActivityCount; }
    const std::optional<int> &targetHabitDays() const noexcept { return _f.targetHabitDays; }
    const std::optional<double> &targetHabitAdherencePercent() const noexcept { return _f.targetHabitAdherencePercent; }
    const QList<Milestone> &milestones() const noexcept { return _f.milestones; }
    const QList<GoalProgressEntry> &progressEntries() const noexcept { return _f.progressEntries; }
    const QList<GoalWeeklyReview> &weeklyReviews() const noexcept { return _f.weeklyReviews; }
    const QList<GoalChangeRecord> &changeHistory() const noexcept { return _f.changeHistory; }
    const QList<int> &activeWeekdays() const noexcept { return _f.activeWeekdays; }
    int preferredSessionMinutes() const noexcept { return _f.preferredSessionMinutes; }
    bool autoRedistribute() const noexcept { return _f.autoRedistribute; }
    const QStringList &tags() const noexcept { return _f.tags; }
    qint64 colorValue() const noexcept { return _f.colorValue; }
    int iconCodePoint() const noexcept { return _f.iconCodePoint; }
    const DateTime &createdAt() const noexcept { return _f.createdAt; }
    const DateTime &updatedAt() const noexcept { return _f.updatedAt; }
    int revision() const noexcept { return _f.revision; }
    const GoalFields &fields() const noexcept { return _f; }

    bool isFinished() const noexcept { return isFinishedGoalStatus(_f.status); }
    // The first milestone with this id.
    std::optional<Milestone> milestoneById(const QString &id) const;

    // Rebuilt through create, so sorted and checked again.
    Goal copyWith(const GoalPatch &patch) const;

    bool operator==(const Goal &other) const noexcept
    {
        return _f.revision == other._f.revision && _f.id == other._f.id;
    }

private:
    explicit Goal(GoalFields fields) : _f(std::move(fields)) {}
    GoalFields _f;
};

std::size_t qHash(const Goal &goal, std::size_t seed = 0) noexcept;

// A saved copy of a goal as it was before an update. Checks nothing.
struct GoalRevision {
    QString id;
    QString goalId;
    int sourceRevision = 0;
    DateTime savedAt;
    QString label;
    Goal snapshot;
};

} // namespace vevuvi
