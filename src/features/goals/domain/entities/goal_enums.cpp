/*
 * Turns text names into the goal enums without ever failing on an unknown name: missing or
 * unrecognised text gives a fixed default, or no value for success criteria. Most functions hand a
 * table of accepted names, aliases included, to one shared lookup, while the last two pass the
 * name to enumFromName. Several aliases may lead to one value, so the mapping can't be reversed to
 * recover the original text.
 */
#include "features/goals/domain/entities/goal_enums.h"

#include <initializer_list>
#include <utility>

namespace vevuvi {

namespace {

// E is deduced from the fallback, as the nested braces of a table give the compiler nothing to
// deduce from.
template <typename E>
E lookUp(const std::optional<QString> &name, std::initializer_list<std::pair<const char16_t *, E>> accepted, E fallback)
{
    if (!name)
        return fallback;
    // Surrounding spaces are dropped but case counts: with the goal type table, " habit " gives
    // habitBased, while "Habit" falls through to milestoneBased.
    const QString text = name->trimmed();
    for (const auto &[alias, value] : accepted) {
        if (text == QStringView(alias))
            return value;
    }
    return fallback;
}

} // namespace

// The default's own name is not in the table; "milestoneBased" reaches its value through the
// fallback. The other tables with an enum default work the same way, so changing a default means
// adding the old one's name as an entry.
GoalType goalTypeFromName(const std::optional<QString> &name)
{
    using T = GoalType;
    return lookUp(name,
                  {{u"numeric", T::numeric},
                   {u"habit", T::habitBased},
                   {u"habitBased", T::habitBased},
                   {u"hybrid", T::hybrid},
                   {u"combined", T::hybrid}},
                  T::milestoneBased);
}

GoalCategory goalCategoryFromName(const std::optional<QString> &name)
{
    using C = GoalCategory;
    return lookUp(name,
                  {{u"education", C::education},
                   {u"educational", C::education},
                   {u"study", C::education},
                   {u"work", C::work},
                   {u"career", C::work},
                   {u"professional", C::work},
                   {u"personal", C::personal},
                   {u"financial", C::financial},
                   {u"finance", C::financial},
                   {u"health", C::health},
                   {u"wellbeing", C::health},
                   {u"fitness", C::health}},
                  C::other);
}

// Unknown text yields active, so a misspelt "complete" reads as a goal still under way.
GoalStatus goalStatusFromName(const std::optional<QString> &name)
{
    using S = GoalStatus;
    return lookUp(name,
                  {{u"draft", S::draft},
                   {u"paused", S::paused},
                   {u"stopped", S::paused},
                   {u"completed", S::completed},
                   {u"successful", S::completed},
                   {u"abandoned", S::abandoned},
                   {u"failed", S::abandoned},
                   {u"discarded", S::abandoned},
                   {u"archived", S::archived}},
                  S::active);
}

std::optional<GoalSuccessCriterion> goalSuccessCriterionTryFromName(const std::optional<QString> &name)
{
    using C = GoalSuccessCriterion;
    using O = std::optional<C>;
    // The type is spelled out because a std::nullopt fallback would otherwise be deduced as E. An
    // empty result lets the caller tell an unknown criterion from a real one instead of getting a
    // substitute.
    return lookUp<O>(name,
                     {{u"allMilestones", C::allMilestones},
                      {u"milestones", C::allMilestones},
                      {u"numericTarget", C::numericTarget},
                      {u"numeric", C::numericTarget},
                      {u"value", C::numericTarget},
                      {u"habitConsistency", C::habitConsistency},
                      {u"habit", C::habitConsistency},
                      {u"adherence", C::habitConsistency},
                      {u"activityCount", C::activityCount},
                      {u"activities", C::activityCount},
                      {u"count", C::activityCount},
                      {u"manual", C::manual},
                      {u"manualCompletion", C::manual}},
                     std::nullopt);
}

// Only "any" relaxes the policy; everything else, a missing name included, means all.
GoalCriteriaMatchPolicy goalCriteriaMatchPolicyFromName(const std::optional<QString> &name)
{
    return lookUp(name, {{u"any", GoalCriteriaMatchPolicy::any}}, GoalCriteriaMatchPolicy::all);
}

MilestoneStatus milestoneStatusFromName(const std::optional<QString> &name)
{
    using S = MilestoneStatus;
    return lookUp(name,
                  {{u"inProgress", S::inProgress},
                   {u"active", S::inProgress},
                   {u"completed", S::completed},
                   {u"done", S::completed},
                   {u"paused", S::paused},
                   {u"stopped", S::paused},
                   {u"skipped", S::skipped},
                   {u"rejected", S::skipped}},
                  S::notStarted);
}

GoalChangeType goalChangeTypeFromName(const std::optional<QString> &name)
{
    // The name goes on as given, without the trimming that lookUp does. A missing name is settled
    // here, before the optional is dereferenced.
    return name ? enumFromName<GoalChangeType>(*name, GoalChangeType::edited) : GoalChangeType::edited;
}

GoalReviewAdjustment goalReviewAdjustmentFromName(const std::optional<QString> &name)
{
    return name ? enumFromName<GoalReviewAdjustment>(*name, GoalReviewAdjustment::noChange)
                : GoalReviewAdjustment::noChange;
}

} // namespace vevuvi
