/*
 * Checks a logged activity and makes changed copies of it. A copy starts from the current values,
 * takes over what the patch holds, applies the clear flags and is then checked as a whole. Neither
 * method alters the object it is called on, so a change that fails leaves the caller's activity as
 * it was.
 */
#include "features/fitness/domain/entities/fitness_activity.h"

#include "core/errors/core_error.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// An absent number passes. The finite test is there for infinity, which the comparison alone would
// let through; NaN fails either way.
bool finiteNonNegative(const std::optional<double> &number)
{
    return !number || (std::isfinite(*number) && *number >= 0.0);
}

} // namespace

FitnessActivity FitnessActivity::validated() const
{
    if (id.trimmed().isEmpty())
        throw ArgumentError(QString(), u"id"_s);
    if (userId.trimmed().isEmpty())
        throw ArgumentError(QString(), u"userId"_s);
    if (duration < Duration{0})
        throw ArgumentError(u"Cannot be negative."_s, u"duration"_s);
    if (!finiteNonNegative(distanceMeters))
        throw ArgumentError(u"Must be finite and non-negative."_s, u"distanceMeters"_s);
    if (!finiteNonNegative(estimatedCalories))
        throw ArgumentError(u"Must be finite and non-negative."_s, u"estimatedCalories"_s);
    // A label of blanks counts as missing. Other types may carry a label too, and changing the
    // type does not remove it.
    if (type == FitnessActivityType::other && (!customTypeLabel || customTypeLabel->trimmed().isEmpty()))
        throw ArgumentError(u"customTypeLabel is required when activity type is other."_s);
    return *this;
}

FitnessActivity FitnessActivity::copyWith(const FitnessActivityPatch &patch) const
{
    FitnessActivity next = *this;
    if (patch.type)
        next.type = *patch.type;
    if (patch.title)
        next.title = patch.title;
    if (patch.customTypeLabel)
        next.customTypeLabel = patch.customTypeLabel;
    if (patch.startedAt)
        next.startedAt = *patch.startedAt;
    if (patch.duration)
        next.duration = *patch.duration;
    if (patch.distanceMeters)
        next.distanceMeters = patch.distanceMeters;
    if (patch.intensity)
        next.intensity = *patch.intensity;
    if (patch.note)
        next.note = *patch.note;
    if (patch.source)
        next.source = *patch.source;
    if (patch.updatedAt)
        next.updatedAt = *patch.updatedAt;
    if (patch.clearTitle)
        next.title = std::nullopt;
    if (patch.clearCustomTypeLabel)
        next.customTypeLabel = std::nullopt;
    if (patch.clearDistanceMeters)
        next.distanceMeters = std::nullopt;
    // Checked only now, so one patch can set type other and its label together.
    return next.validated();
}

} // namespace vevuvi
