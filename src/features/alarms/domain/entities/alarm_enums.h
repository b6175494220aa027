/*
 * Defines the fixed sets of choices that alarm records and alarm screens use, and pairs each enum
 * with a constexpr table of names. The tables are overloads of one function, and the unnamed enum
 * parameter serves only to pick the overload. Each table lists its names in the order of the
 * enumerators and with the same spelling, so adding, renaming or moving an enumerator means
 * changing its table in step.
 */
#pragma once

#include "core/shared/enum_names.h"
#include "features/alarms/domain/alarm_privacy_mode.h"

namespace vevuvi {

// The mode decides which AlarmEntry field narrows the days: date for once, weekdays for weekly,
// monthlyDays for monthly.
enum class AlarmRepeatMode { once, daily, weekly, monthly };
constexpr auto enumNameTable(AlarmRepeatMode)
{
    return enumNames(u"once", u"daily", u"weekly", u"monthly");
}

enum class AlarmKind { wakeUp, reminder, focus, personal };
constexpr auto enumNameTable(AlarmKind)
{
    return enumNames(u"wakeUp", u"reminder", u"focus", u"personal");
}

enum class AlarmVisualTheme { dawn, night, mist, focus };
constexpr auto enumNameTable(AlarmVisualTheme)
{
    return enumNames(u"dawn", u"night", u"mist", u"focus");
}

enum class AlarmMissionType { math, memory, shake, steps, typing };
constexpr auto enumNameTable(AlarmMissionType)
{
    return enumNames(u"math", u"memory", u"shake", u"steps", u"typing");
}

enum class AlarmMissionDifficulty { easy, medium, hard };
constexpr auto enumNameTable(AlarmMissionDifficulty)
{
    return enumNames(u"easy", u"medium", u"hard");
}

enum class AlarmVolumeButtonBehavior { ignore, snooze };
constexpr auto enumNameTable(AlarmVolumeButtonBehavior)
{
    return enumNames(u"ignore", u"snooze");
}

enum class AlarmVibrationPattern { gentle, standard, strong };
constexpr auto enumNameTable(AlarmVibrationPattern)
{
    return enumNames(u"gentle", u"standard", u"strong");
}

enum class AlarmSourceType { personal, task, habit, medication };
constexpr auto enumNameTable(AlarmSourceType)
{
    return enumNames(u"personal", u"task", u"habit", u"medication");
}

// The status of the alarm screens.
enum class AlarmViewStatus { loading, ready, failure };
constexpr auto enumNameTable(AlarmViewStatus)
{
    return enumNames(u"loading", u"ready", u"failure");
}

} // namespace vevuvi
