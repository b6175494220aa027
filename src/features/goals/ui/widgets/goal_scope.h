#pragma once

#include <memory>

class QWidget;

namespace vevuvi {

class GoalBloc;
class GoalReferenceCubit;

// The account's goal machines as the goal views embedded in other screens find them: the ones
// attached to the widget or one above it, else the shell scope's.
class GoalScope {
public:
    GoalScope() = delete;

    static void attach(QWidget *widget, std::shared_ptr<GoalReferenceCubit> references,
                       std::shared_ptr<GoalBloc> goals = {});
    static std::shared_ptr<GoalReferenceCubit> referencesOf(const QWidget *widget);
    static std::shared_ptr<GoalBloc> goalsOf(const QWidget *widget);
};

} // namespace vevuvi
