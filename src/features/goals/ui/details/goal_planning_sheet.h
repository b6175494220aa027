#pragma once

#include "features/goals/domain/entities/goal.h"
#include "features/goals/presentation/details/goal_planning_values.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QSlider;

namespace vevuvi {

class AppButton;
class AppSelectionChip;
class AppSwitch;
class AppText;

// What the planning sheet saves: weekdays 1 = Monday … 7 = Sunday, ascending.
struct GoalPlanningPreferencesDraft {
    QList<int> activeWeekdays;
    int sessionMinutes = 45;
    bool autoRedistribute = false;
    bool operator==(const GoalPlanningPreferencesDraft &) const = default;
};

// "تنظیم برنامه هدف": the active weekdays, the session length and automatic redistribution.
class GoalPlanningPreferencesSheet final : public QWidget {
    Q_OBJECT

public:
    explicit GoalPlanningPreferencesSheet(const Goal &goal, QWidget *parent = nullptr);

    // The draft when saved; none when dismissed.
    static QCoro::Task<std::optional<GoalPlanningPreferencesDraft>> show(QWidget *context, Goal goal);

    // Selects or deselects a weekday chip; the last selected day stays.
    void toggleWeekday(int weekday);
    QList<int> selectedWeekdays() const;
    // The weekday numbers of the chips, in their order on screen.
    static QList<int> chipOrder();
    QString sessionText() const;
    QSlider *slider() const noexcept { return _slider; }
    AppSwitch *redistributeSwitch() const noexcept { return _switch; }
    AppButton *saveButton() const noexcept { return _save; }
    void save();
    // What the sheet closed with (also when it is not in an overlay).
    const std::optional<GoalPlanningPreferencesDraft> &result() const noexcept { return _result; }

private:
    void showValues();

    goal_planning::PlanningPreferencesEdit _edit;
    QList<AppSelectionChip *> _chips;
    AppText *_sessionText = nullptr;
    QSlider *_slider = nullptr;
    AppSwitch *_switch = nullptr;
    AppButton *_save = nullptr;
    std::optional<GoalPlanningPreferencesDraft> _result;
};

} // namespace vevuvi
