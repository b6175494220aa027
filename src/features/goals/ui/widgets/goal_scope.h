#pragma once

#include <memory>

class QWidget;

namespace vevuvi {

class GoalBlocPort;
class GoalReferenceCubit;

// The account's goal machines as the goal views embedded in other screens find them: the ones
// attached to the widget or one above it, else the shell scope's.
class GoalScope {
public:
    GoalScope() = delete;

    static void attach(QWidget *widget, std::shared_ptr<GoalReferenceCubit> references,
                       std::shared_ptr<GoalBlocPort> goals = {});
    static std::shared_ptr<GoalReferenceCubit> referencesOf(const QWidget *widget);
    static std::shared_ptr<GoalBlocPort> goalsOf(const QWidget *widget);
};

} // namespace vevuvi
