#pragma once

#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/goal_report.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppIconButton;

struct GoalAdvancedPlanningOptions {
    std::function<void()> onEditPlanning;
    // Optional: null disables "بازتوزیع کارهای آینده".
    std::function<void()> onRedistribute;
};

// "پیش‌بینی و برنامه باقی‌مانده": the forecast, the weekly and daily shares and the next
// days.
class GoalAdvancedPlanningCard final : public QWidget {
    Q_OBJECT

public:
    GoalAdvancedPlanningCard(Goal goal, GoalAdvancedSummary summary, bool busy, GoalAdvancedPlanningOptions options,
                             QWidget *parent = nullptr);

    // Shows new content in place.
    void setContent(Goal goal, GoalAdvancedSummary summary, bool busy, GoalAdvancedPlanningOptions options);

    QString forecastValue() const;
    QString forecastSubtitle() const;
    QString weeklyValue() const;
    QString weeklySubtitle() const;
    QString dailyValue() const;
    QString dailySubtitle() const;
    QStringList allocationChips() const;
    AppIconButton *editButton() const;
    AppButton *redistributeButton() const;

private:
    void render();

    Goal _goal;
    GoalAdvancedSummary _summary;
    bool _busy = false;
    GoalAdvancedPlanningOptions _options;
    QVBoxLayout *_layout = nullptr;
    AppIconButton *_edit = nullptr;
    AppButton *_redistribute = nullptr;
    QStringList _chips;
};

} // namespace vevuvi
