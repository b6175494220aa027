#pragma once

#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/goal_progress_engine.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace vevuvi {

class AppButton;

enum class GoalProgressExplanationAction { recordNumeric, recordManual };

// "این درصد از کجا آمده؟": the overall percentage, one block per criterion, the combination rule
// and the buttons that record a new value or a manual percentage.
class GoalProgressExplanationSheet final : public QWidget {
    Q_OBJECT

public:
    GoalProgressExplanationSheet(Goal goal, GoalProgress progress, QWidget *parent = nullptr);

    // The chosen action; none when closed or dismissed.
    static QCoro::Task<std::optional<GoalProgressExplanationAction>> show(QWidget *context, Goal goal,
                                                                          GoalProgress progress);

    // Null when the goal offers no such entry.
    AppButton *recordNumericButton() const noexcept { return _recordNumeric; }
    AppButton *recordManualButton() const noexcept { return _recordManual; }
    const std::optional<GoalProgressExplanationAction> &result() const noexcept { return _result; }

private:
    void finish(std::optional<GoalProgressExplanationAction> action);

    Goal _goal;
    GoalProgress _progress;
    AppButton *_recordNumeric = nullptr;
    AppButton *_recordManual = nullptr;
    std::optional<GoalProgressExplanationAction> _result;
};

} // namespace vevuvi
