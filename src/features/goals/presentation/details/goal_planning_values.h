#pragma once

#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/goal_forecast_service.h"
#include "features/goals/domain/usecases/goal_schedule_planner.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vevuvi {

// The texts of the advanced planning card and the planning sheet's editing rules.
namespace goal_planning {

// The slider of the session length: 15 … 180 minutes in steps of 15.
constexpr int sliderMinimum = 15;
constexpr int sliderMaximum = 180;
constexpr int sliderStep = 15;
constexpr int sliderSteps = (sliderMaximum - sliderMinimum) / sliderStep;

// A whole number without fraction, else two decimals without trailing zeros ("۲٫۵").
QString numberText(double value);
// The number and the measure label; "—" for zero or less.
QString amountText(double amount, const QString &measureLabel);
QString forecastValue(const GoalForecast &forecast);
QString forecastSubtitle(const GoalForecast &forecast);
QString weeklySubtitle(const GoalSchedulePlan &plan);
QString dailySubtitle(const Goal &goal);
// The first seven allocations: "<compact date> · <amount>".
QStringList allocationChips(const GoalSchedulePlan &plan);

// The planning sheet's values while it is open.
class PlanningPreferencesEdit {
public:
    PlanningPreferencesEdit(QList<int> weekdays, double sessionMinutes, bool autoRedistribute);
    explicit PlanningPreferencesEdit(const Goal &goal);

    // Adds the weekday, or removes it while another day stays selected.
    void toggleWeekday(int weekday);
    bool isSelected(int weekday) const { return _weekdays.contains(weekday); }
    // Ascending.
    QList<int> weekdays() const;
    // The slider position (0 … sliderSteps) of the held length, at the nearest end when outside.
    int sliderPosition() const;
    void moveSlider(int position);
    double sessionMinutes() const noexcept { return _sessionMinutes; }
    // Rounded to whole minutes.
    int roundedMinutes() const;
    bool autoRedistribute() const noexcept { return _autoRedistribute; }
    void setAutoRedistribute(bool on) { _autoRedistribute = on; }

private:
    QList<int> _weekdays;
    double _sessionMinutes;
    bool _autoRedistribute;
};

} // namespace goal_planning
} // namespace vevuvi
