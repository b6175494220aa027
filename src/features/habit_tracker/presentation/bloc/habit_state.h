#pragma once

#include "core/errors/failure.h"
#include "features/habit_tracker/domain/entities/habit.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class HabitViewStatus { initial, loading, ready, saving, failure };

// What the habit screens show. No ==: every new state is announced.
struct HabitState {
    HabitViewStatus status = HabitViewStatus::initial;
    // Not archived, in id order.
    QList<Habit> habits;
    // Those habits' completions of the last 31 days, oldest first.
    QList<HabitCompletion> completions;
    // Every completion of the selected habit, oldest first.
    QList<HabitCompletion> selectedHabitCompletions;
    HabitStreak streak;
    // The day the list screens show (its first moment), if chosen.
    std::optional<DateTime> selectedDate;
    std::optional<Habit> selectedHabit;
    std::optional<Failure> failure;
    // The last success or notice text; kept until replaced or cleared.
    std::optional<QString> message;
    // Rises with every new message or failure, so a repeated text shows again; a state
    // delivered again keeps it.
    quint64 messageNumber = 0;
    QList<std::optional<QString>> oneShotMessages() const
    {
        return {message, failure ? std::optional<QString>(failure->message()) : std::nullopt};
    }
    // The request id of the create or update this state belongs to (saving, then ready or
    // failure); none otherwise.
    std::optional<QString> requestId;
};

} // namespace vevuvi
