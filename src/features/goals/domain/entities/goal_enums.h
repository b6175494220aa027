/*
 * Fixes the vocabulary of the goal feature: scoped enums, each paired with a table of its names as
 * text. A table is an overload of enumNameTable() chosen by the enum's type, which lets the
 * template enumText() turn a value of these enums into text through enumName(). The FromName
 * readers go the other way, from optional text back to a value. Since names are stored, changing a
 * text in a table changes how existing records read, even when the enumerator keeps its place.
 */
#pragma once

#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

// GoalValidator ties three of these to a criterion: milestoneBased to allMilestones or manual,
// numeric to numericTarget, habitBased to habitConsistency. A hybrid goal may use any criterion
// but still needs at least one.
enum class GoalType { milestoneBased, numeric, habitBased, hybrid };
// The parameter has no name because only its type matters: it selects the overload, and its value
// is not read.
constexpr auto enumNameTable(GoalType)
{
    // No enumerator appears here, so a name belongs to its value by position alone. Swapping two
    // texts, or adding an enumerator in the middle of the enum but at the end of this list, would
    // pair values with the wrong names.
    return enumNames(u"milestoneBased", u"numeric", u"habitBased", u"hybrid");
}

enum class GoalCategory { education, work, personal, financial, health, other };
constexpr auto enumNameTable(GoalCategory)
{
    return enumNames(u"education", u"work", u"personal", u"financial", u"health", u"other");
}

enum class GoalStatus { draft, active, paused, completed, abandoned, archived };
constexpr auto enumNameTable(GoalStatus)
{
    return enumNames(u"draft", u"active", u"paused", u"completed", u"abandoned", u"archived");
}

// Completed, abandoned and archived.
constexpr bool isFinishedGoalStatus(GoalStatus status) noexcept
{
    // Draft, active and paused goals count as unfinished; a status added to the enum also does
    // until it is named here.
    return status == GoalStatus::completed || status == GoalStatus::abandoned || status == GoalStatus::archived;
}

// Three of these demand further goal fields in GoalValidator: numericTarget a target value and a
// unit, activityCount a target count, habitConsistency a number of days and an adherence
// percentage.
enum class GoalSuccessCriterion { allMilestones, numericTarget, habitConsistency, activityCount, manual };
constexpr auto enumNameTable(GoalSuccessCriterion)
{
    return enumNames(u"allMilestones", u"numericTarget", u"habitConsistency", u"activityCount", u"manual");
}

enum class GoalCriteriaMatchPolicy { all, any };
constexpr auto enumNameTable(GoalCriteriaMatchPolicy)
{
    return enumNames(u"all", u"any");
}

enum class MilestoneStatus { notStarted, inProgress, completed, paused, skipped };
constexpr auto enumNameTable(MilestoneStatus)
{
    return enumNames(u"notStarted", u"inProgress", u"completed", u"paused", u"skipped");
}

enum class GoalReviewAdjustment { noChange, lighten, intensify, changeDeadline, pause };
constexpr auto enumNameTable(GoalReviewAdjustment)
{
    return enumNames(u"noChange", u"lighten", u"intensify", u"changeDeadline", u"pause");
}

enum class GoalChangeType {
    created,
    edited,
    progressRecorded,
    weeklyReviewed,
    planningUpdated,
    tasksRedistributed,
    paused,
    resumed,
    completed,
    abandoned,
    archived,
    deadlineExtended,
    duplicated,
    templateCreated,
    revisionRestored
};
constexpr auto enumNameTable(GoalChangeType)
{
    // Fifteen names for fifteen enumerators, in the same order; a new change type needs its text
    // at the matching place.
    return enumNames(u"created", u"edited", u"progressRecorded", u"weeklyReviewed", u"planningUpdated",
                     u"tasksRedistributed", u"paused", u"resumed", u"completed", u"abandoned", u"archived",
                     u"deadlineExtended", u"duplicated", u"templateCreated", u"revisionRestored");
}

// How the progress sheet records an entry; never stored.
enum class GoalProgressEntryMode { numeric, manual };
constexpr auto enumNameTable(GoalProgressEntryMode)
{
    return enumNames(u"numeric", u"manual");
}

// "GoalStatus.draft" and the like.
template <typename E>
QString enumText(const QString &enumeration, E value)
{
    // The prefix is the caller's text and is not checked against E, so it has to name the enum
    // that the value really belongs to.
    return enumeration + u'.' + enumName(value);
}

// Readers of stored names and of the editor's draft. The first six trim and compare
// case-sensitively; a missing text reads like an unknown one.
GoalType goalTypeFromName(const std::optional<QString> &name);
GoalCategory goalCategoryFromName(const std::optional<QString> &name);
GoalStatus goalStatusFromName(const std::optional<QString> &name);
// The one reader here that returns an optional, so a caller can tell an unknown criterion from a
// known one; the others have no empty result to give.
std::optional<GoalSuccessCriterion> goalSuccessCriterionTryFromName(const std::optional<QString> &name);
GoalCriteriaMatchPolicy goalCriteriaMatchPolicyFromName(const std::optional<QString> &name);
MilestoneStatus milestoneStatusFromName(const std::optional<QString> &name);
// The exact name, untrimmed.
GoalChangeType goalChangeTypeFromName(const std::optional<QString> &name);
GoalReviewAdjustment goalReviewAdjustmentFromName(const std::optional<QString> &name);

} // namespace vevuvi
