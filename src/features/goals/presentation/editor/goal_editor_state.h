#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "core/shared/value.h"
#include "features/goals/domain/entities/goal.h"
#include "features/goals/presentation/goal_route_arguments.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace vevuvi {

struct CreateGoalInput;
struct CreateGoalMilestoneInput;

enum class GoalEditorStep { identity, progress, review };
constexpr auto enumNameTable(GoalEditorStep)
{
    return enumNames(u"identity", u"progress", u"review");
}

enum class GoalProgressMethod { steps, numeric, habit, manual, advanced };
constexpr auto enumNameTable(GoalProgressMethod)
{
    return enumNames(u"steps", u"numeric", u"habit", u"manual", u"advanced");
}

constexpr auto enumNameTable(GoalPostCreateAction)
{
    return enumNames(u"none", u"task", u"habit", u"milestone");
}

enum class GoalEditorField {
    title,
    targetDate,
    progressMethod,
    startValue,
    currentValue,
    targetValue,
    unit,
    activityCount,
    habitDays,
    habitAdherence,
    milestones
};

// One message per field, in the order the errors were found.
using GoalEditorFieldErrors = QList<std::pair<GoalEditorField, QString>>;

namespace goal_editor {

// A milestone as the editor holds it; the id is empty until the editor gives it one.
struct GoalMilestoneDraft {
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

    static GoalMilestoneDraft fromMilestone(const Milestone &milestone);
    // Texts trimmed; Milestone checks the rest.
    Milestone toMilestone() const;
    CreateGoalMilestoneInput toCreateInput() const;

    ValueMap toDraftMap() const;
    // Reads one stored milestone; `position` is its place among those read so far.
    static GoalMilestoneDraft fromDraftMap(const ValueMap &map, int position);
};

} // namespace goal_editor

// Everything the goal editor shows and edits. Numbers are kept as the texts typed.
struct GoalEditorState {
    std::optional<Goal> goal;
    GoalEditorStep currentStep = GoalEditorStep::identity;
    QString title;
    QString description;
    QString importanceReason;
    GoalType type = GoalType::milestoneBased;
    GoalCategory category = GoalCategory::other;
    GoalStatus status = GoalStatus::active;
    std::optional<DateTime> startDate;
    std::optional<DateTime> targetDate;
    QList<GoalSuccessCriterion> successCriteria{GoalSuccessCriterion::allMilestones};
    GoalCriteriaMatchPolicy criteriaMatchPolicy = GoalCriteriaMatchPolicy::all;
    QString startValueText = QStringLiteral("۰");
    QString currentValueText = QStringLiteral("۰");
    QString targetValueText;
    QString unit;
    QString targetActivityCountText;
    QString targetHabitDaysText;
    QString targetHabitAdherenceText = QStringLiteral("۸۰");
    QList<goal_editor::GoalMilestoneDraft> milestones;
    qint64 colorValue = 0xFF6C9A8B;
    int iconCodePoint = 57683;
    bool appearanceCustomized = false;
    GoalPostCreateAction postCreateAction = GoalPostCreateAction::none;
    std::optional<QString> validationMessage;
    GoalEditorFieldErrors fieldErrors;
    bool isDirty = false;

    // A new goal starts today at 00:00 local time; an edited one carries its own values.
    static GoalEditorState initial(const std::optional<Goal> &goal, const DateTime &now = DateTime::now());

    int stepIndex() const noexcept { return int(currentStep); }
    GoalProgressMethod progressMethod() const;
    bool hasCriterion(GoalSuccessCriterion criterion) const { return successCriteria.contains(criterion); }
    bool usesNumericCriterion() const { return hasCriterion(GoalSuccessCriterion::numericTarget); }
    bool usesActivityCount() const { return hasCriterion(GoalSuccessCriterion::activityCount); }
    bool usesHabitCriterion() const { return hasCriterion(GoalSuccessCriterion::habitConsistency); }
    double totalMilestoneWeight() const;
    std::optional<QString> errorFor(GoalEditorField field) const;

    CreateGoalInput toCreateInput(GoalStatus status) const;
    // StateError without a goal.
    Goal toUpdatedGoal(GoalStatus status) const;

    ValueMap toDraftMap() const;
    // A dirty state for `goal` carrying what the payload holds; bad entries fall back.
    static GoalEditorState fromDraftMap(const ValueMap &payload, const std::optional<Goal> &goal,
                                        const DateTime &now = DateTime::now());

    // Trimmed, commas read as points, ASCII digits only; none for infinity.
    static std::optional<double> _parseDouble(const QString &text);
    // Trimmed, an optionally signed whole number in ASCII digits within int range.
    static std::optional<int> _parseInt(const QString &text);
};

// A goal number as the editor shows it: whole numbers bare, else at most two decimals.
QString goalEditorNumberText(double value);

} // namespace vevuvi
