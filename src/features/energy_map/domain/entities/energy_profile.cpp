/*
 * Checks a profile's bounds once, at construction, and finds the block of the day for a time.
 */
#include "features/energy_map/domain/entities/energy_profile.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

EnergyProfile::EnergyProfile(EnergyProfileFields fields) : _f(std::move(fields))
{
    if (_f.baselineEnergy < 1 || _f.baselineEnergy > 10 || _f.revision < 1)
        throw ArgumentError(u"Invalid energy profile values."_s);
}

std::optional<EnergyTimeBlock> EnergyProfile::blockAt(const DateTime &time) const
{
    const int minute = time.hour() * 60 + time.minute();
    for (const EnergyTimeBlock &block : _f.timeBlocks) {
        // The end is excluded, so neighbouring blocks don't overlap: with 540 to 600 and 600 to
        // 660, 10:00 is minute 600 and falls in the second.
        if (block.startMinute <= minute && minute < block.endMinute)
            return block;
    }
    return std::nullopt;
}

} // namespace vevuvi
