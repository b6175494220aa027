/*
 * Turns a choice of tracking mode into new copies of the settings and the profile. The settings
 * side only adds, so what a mode switched on stays after the user leaves it. The profile side is
 * exclusive: dates belonging to a mode that was not chosen are cleared, so returning to that mode
 * starts from a new date.
 */
#include "features/cycle_tracker/domain/cycle_mode_policy.h"

#include "features/cycle_tracker/domain/cycle_day.h"

#include <initializer_list>

namespace vevuvi {
namespace {

// Keeps the existing order and appends what is missing: mood, pain plus bodySymptoms, mood gives
// mood, pain, bodySymptoms.
QList<CycleTrackingField> withFields(QList<CycleTrackingField> fields, std::initializer_list<CycleTrackingField> more)
{
    for (CycleTrackingField field : more) {
        if (!fields.contains(field))
            fields.append(field);
    }
    return fields;
}

} // namespace

CycleSettings CycleModePolicy::settingsForMode(const CycleSettings &settings, CycleTrackingMode mode) const
{
    using F = CycleTrackingField;
    switch (mode) {
    case CycleTrackingMode::tryingToConceive:
        return settings.copyWith(
            {.showPredictions = true,
             .showEstimatedFertileWindow = true,
             .enabledTrackingFields =
                 withFields(settings.enabledTrackingFields(), {F::discharge, F::basalTemperature, F::ovulationTest,
                                                               F::pregnancyTest, F::sexualActivity})});
    case CycleTrackingMode::perimenopause:
        return settings.copyWith(
            {.enabledTrackingFields = withFields(settings.enabledTrackingFields(), {F::bodySymptoms, F::mood})});
    case CycleTrackingMode::cycleTracking:
    case CycleTrackingMode::pregnancy:
        break;
    }
    return settings;
}

CycleProfile CycleModePolicy::profileForMode(const CycleProfile &profile, CycleTrackingMode mode,
                                             const DateTime &day) const
{
    const DateTime midnight = calendarDay(day);
    CycleProfile::Changes changes{.mode = mode};
    // Choosing the same mode again keeps the date already recorded; the day passed in only fills
    // an empty one.
    if (mode == CycleTrackingMode::tryingToConceive)
        changes.ttcStartedOn = profile.ttcStartedOn().value_or(midnight);
    else
        changes.clearTtcStartedOn = true;
    if (mode == CycleTrackingMode::pregnancy) {
        // An existing due date stays as it is here, and none is worked out from the start.
        changes.pregnancyStartedOn = profile.pregnancyStartedOn().value_or(midnight);
    } else {
        changes.clearPregnancyStartedOn = true;
        changes.clearEstimatedDueDate = true;
    }
    return profile.copyWith(midnight, changes);
}

} // namespace vevuvi
