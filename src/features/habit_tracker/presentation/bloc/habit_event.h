#pragma once

#include "features/alarms/domain/linked_alarm_draft.h"
#include "features/habit_tracker/domain/entities/habit.h"
#include "features/habit_tracker/domain/usecases/create_habit_input.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// Load the habits and the last 31 days' completions; select the date's day (today without one).
struct HabitStarted {
    std::optional<DateTime> date;
};
// The habits changed outside the screens (a sync pass, a goal screen); load them again.
struct HabitExternalRefreshRequested {};
struct HabitDateChanged {
    DateTime date;
};
// `requestId`, when given, is carried by the states of this change.
struct HabitCreateRequested {
    CreateHabitInput input;
    LinkedAlarmDraft alarm;
    std::optional<QString> requestId;
};
struct HabitUpdateRequested {
    Habit habit;
    LinkedAlarmDraft alarm;
    std::optional<QString> requestId;
};
struct HabitDeleteRequested {
    QString habitId;
};
// One step (+1 or −1) on a day's progress: the date's day, else the selected day, else today.
struct HabitToggleRequested {
    QString habitId;
    std::optional<DateTime> date;
    int step = 1;
};
// One step up on today's progress.
struct HabitCompleteRequested {
    QString habitId;
};
struct HabitMinimumRequested {
    QString habitId;
};
struct HabitSelected {
    QString habitId;
};

using HabitEvent = std::variant<HabitStarted, HabitExternalRefreshRequested, HabitDateChanged, HabitCreateRequested,
                                HabitUpdateRequested, HabitDeleteRequested, HabitToggleRequested,
                                HabitCompleteRequested, HabitMinimumRequested, HabitSelected>;

} // namespace vevuvi
