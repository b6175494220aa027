#pragma once

#include <QList>

#include <optional>

namespace vevuvi {

// The daily goal, the one-tap amounts and the reminder window. Nothing is enforced here: the
// water machine refuses settings out of range before they are saved.
struct HydrationSettings {
    double dailyGoalMl = 2500;
    QList<double> quickAddAmountsMl{250, 500, 1000};
    bool remindersEnabled = false;
    int reminderStartHour = 8;
    int reminderEndHour = 23;
    int minimumReminderGapMinutes = 120;

    struct Changes {
        std::optional<double> dailyGoalMl;
        std::optional<QList<double>> quickAddAmountsMl;
        std::optional<bool> remindersEnabled;
        std::optional<int> reminderStartHour;
        std::optional<int> reminderEndHour;
        std::optional<int> minimumReminderGapMinutes;
    };
    // A copy with the given fields replaced; the amounts list is always a fresh copy.
    HydrationSettings copyWith(const Changes &changes) const;
};

} // namespace vevuvi
