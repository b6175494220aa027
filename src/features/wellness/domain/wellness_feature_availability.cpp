/*
 * Decides which wellness domains are switched on and applies those switches to a day, a period and
 * an insight. wellnessAvailability fills the flags from the feature state, with the registry as
 * fallback, and the methods then read nothing but these flags and their argument. Sleep, energy
 * and mood share one flag, so together they count as a single domain.
 */
#include "features/wellness/domain/wellness_feature_availability.h"

#include "features/feature_manager/domain/feature_registry.h"
#include "features/feature_manager/presentation/feature_manager_state.h"
#include "features/wellness/domain/wellness_insight_engine.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

bool featureEnabled(const FeatureManagerState &features, const QString &id)
{
    // An entry in the state decides even when it is switched off; the registry is asked only when
    // the state has none.
    if (const auto feature = features.feature(id))
        return feature->enabled;
    const std::optional<AppFeature> registered = FeatureRegistry::byId(id);
    return registered && registered->enabled;
}

} // namespace

int WellnessFeatureAvailability::dataCountForDay(const WellnessDaySummary &day) const
{
    // A domain adds at most one, however many records it has. With water and sleepMood on and
    // nutrition off, a day with three foods, two drinks, an energy value and a morning mood counts
    // 2.
    int count = 0;
    if (nutrition && day.foodEntryCount > 0)
        ++count;
    if (water && day.waterEntryCount > 0)
        ++count;
    // Needs both an entry and a weight value; a count without a value adds nothing.
    if (weight && day.weightEntryCount >= 1 && day.weightKg)
        ++count;
    if (sports && day.hasFitnessData())
        ++count;
    // Zero minutes of sleep is still a record, a negative number is not. Any one of the four
    // values is enough.
    if (sleepMood && ((day.sleepMinutes && *day.sleepMinutes >= 0) || day.energy || day.morningMood || day.nightlyMood))
        ++count;
    if (cycle && (day.cycleLogCount >= 1 || day.observedCycleBleeding || day.cycleStarted))
        ++count;
    return count;
}

int WellnessFeatureAvailability::enabledDomainCount() const
{
    // Each flag converts to 0 or 1, so the sum is the number of domains switched on.
    return int(nutrition) + int(water) + int(weight) + int(sports) + int(sleepMood) + int(cycle);
}

int WellnessFeatureAvailability::trackedDomainCount(const WellnessPeriodSummary &summary) const
{
    int count = 0;
    if (nutrition && summary.nutritionTrackedDays() > 0)
        ++count;
    if (water && summary.hydrationTrackedDays() > 0)
        ++count;
    if (weight && summary.weightTrackedDays() > 0)
        ++count;
    if (sports && summary.fitnessTrackedDays() > 0)
        ++count;
    // Joined by "or", so a period with both sleep and mood days still adds one.
    if (sleepMood
        && (summary.sleepTrackedDays() > 0 || summary.energyTrackedDays() > 0 || summary.moodTrackedDays() > 0))
        ++count;
    if (cycle && summary.cycleTrackedDays() > 0)
        ++count;
    return count;
}

bool WellnessFeatureAvailability::allowsInsight(const WellnessInsight &insight) const
{
    switch (insight.kind) {
    case WellnessInsightKind::consistency:
        // Refused whatever the switches say, as it belongs to no single domain.
        return false;
    case WellnessInsightKind::nutrition:
        return nutrition;
    case WellnessInsightKind::hydration:
        return water;
    case WellnessInsightKind::weight:
        return weight;
    case WellnessInsightKind::activity:
        return sports;
    case WellnessInsightKind::sleep:
    case WellnessInsightKind::energy:
    case WellnessInsightKind::mood:
        return sleepMood;
    // The cross-feature insight compares energy on active and quiet days, and energy falls under
    // sleepMood, so both flags are needed.
    case WellnessInsightKind::crossFeature:
        return sports && sleepMood;
    }
    return false;
}

WellnessFeatureAvailability wellnessAvailability(const FeatureManagerState &features,
                                                 const std::optional<QString> &gender)
{
    WellnessFeatureAvailability availability;
    availability.nutrition = featureEnabled(features, u"nutrition"_s);
    availability.water = featureEnabled(features, u"water"_s);
    availability.weight = featureEnabled(features, u"weight"_s);
    availability.sports = featureEnabled(features, u"sports"_s);
    availability.sleepMood = featureEnabled(features, u"sleep_mood"_s);
    // An absent gender, or any text other than "male", leaves the cycle to its own switch; " Male
    // " turns it off.
    const bool male = gender && gender->trimmed().toLower() == u"male"_s;
    availability.cycle = featureEnabled(features, u"cycle"_s) && !male;
    return availability;
}

} // namespace vevuvi
