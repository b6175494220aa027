#pragma once

#include <QCoroTask>

#include <optional>

class QString;
class QWidget;

namespace vevuvi {

class AppDialog;

// The daily calorie goal's dialog: one field prefilled with the goal, "انصراف" and "ذخیره".
class NutritionGoalDialog {
public:
    NutritionGoalDialog() = delete;

    // The typed goal, digits of any set, "." as the decimal point; none when it does not read
    // as a number or is the goal already stored.
    static std::optional<double> parseGoal(const QString &text, double currentGoal);
    // The dialog itself, for the overlay; it closes its surface with the new goal or nothing.
    static AppDialog *build(double currentGoal);
    // None when cancelled, dismissed or unchanged.
    static QCoro::Task<std::optional<double>> show(QWidget *context, double currentGoal);
};

} // namespace vevuvi
