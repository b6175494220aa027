#pragma once

#include "features/nutrition/domain/food_entry.h"

#include <QList>

namespace vevuvi {

// A day's calories against its goal.
class DailyCalorieSummary {
public:
    DailyCalorieSummary(double targetCalories, QList<FoodEntry> entries);

    double targetCalories() const noexcept { return _target; }
    const QList<FoodEntry> &entries() const noexcept { return _entries; }
    // The sum of the entries' calories.
    double consumedCalories() const noexcept;
    // The goal minus what was eaten; negative when over.
    double remainingCalories() const noexcept { return _target - consumedCalories(); }
    // How far over the goal; 0 when not over.
    double exceededCalories() const noexcept;
    bool isOverTarget() const noexcept { return consumedCalories() > _target; }
    // Consumed over the goal, held to 0..1.25; 0 without a goal above zero.
    double progress() const noexcept;

private:
    double _target;
    QList<FoodEntry> _entries;
};

} // namespace vevuvi
