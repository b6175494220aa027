#pragma once

#include "features/alarms/domain/entities/alarm_entry.h"

#include <QString>

namespace vevuvi {

// The texts the alarm screens show for an alarm and its settings.
namespace AlarmLabels {

QString kind(AlarmKind kind);
QString theme(AlarmVisualTheme theme);
QString missionType(AlarmMissionType type);
// The unit after a mission's target: " سؤال", " رقم", " تکان", " قدم"; empty for typing.
QString missionUnit(AlarmMissionType type);
QString repeatMode(AlarmRepeatMode mode);
QString difficulty(AlarmMissionDifficulty difficulty);
QString vibration(AlarmVibrationPattern pattern);
QString volumeButton(AlarmVolumeButtonBehavior behavior);
// "کار", "عادت", "دارو"; "آلارم" for a personal one.
QString sourceName(AlarmSourceType type);

// Decimal digits in Persian.
QString persianNumber(int n);
// A typing mission's phrase ("تایپ جمله" without one); otherwise difficulty · target unit.
QString missionDescription(const AlarmMission &mission);
// The one-sentence hint of a mission's target, with ASCII digits; empty for math and typing.
QString missionTargetHint(AlarmMissionType type, int target);

// The chosen weekdays from Saturday to Friday, joined with two spaces.
QString weekdaysText(const std::set<int> &weekdays);
// The card's one-line summary: type · repeat · snooze, then missions, verification, gradual.
QString summary(const AlarmEntry &alarm);

} // namespace AlarmLabels

} // namespace vevuvi
