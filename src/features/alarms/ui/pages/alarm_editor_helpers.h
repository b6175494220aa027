/*
 * Small pure helpers that give a mission type its icon name and cut a moment down to its local
 * day.
 */
#pragma once

// The mission icons and the day of a moment the alarm editor's files share.
#include "core/datetime/date_time.h"
#include "features/alarms/domain/entities/alarm_enums.h"

#include <QString>

namespace vevuvi::alarm_editor_helpers {

using namespace Qt::StringLiterals;
inline QString missionIcon(AlarmMissionType type)
{
    switch (type) {
    case AlarmMissionType::math:
        return u"calculate_rounded"_s;
    case AlarmMissionType::memory:
        return u"memory_rounded"_s;
    case AlarmMissionType::shake:
        return u"vibration_rounded"_s;
    case AlarmMissionType::steps:
        return u"directions_walk_rounded"_s;
    case AlarmMissionType::typing:
        return u"keyboard_rounded"_s;
    }
    // Reached only by a value outside the enum.
    return {};
}

// Local midnight of the moment's day. In a zone at +3:30, 23:30 UTC on 4 March becomes 5 March,
// 00:00.
inline DateTime dayOf(const DateTime &moment)
{
    const DateTime local = moment.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

} // namespace vevuvi::alarm_editor_helpers
