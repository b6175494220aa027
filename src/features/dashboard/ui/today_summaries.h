#pragma once

#include "core/design_system/cards/today_compact_card.h"

#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppCard;
class AppIconView;
class AppLinearProgress;
class AppText;
class NutritionBloc;
class WaterBlocPort;
class WeightBlocPort;

// Today's calorie card: what was eaten against the day's target, from the nutrition machine.
class DashboardNutritionSummary : public QWidget {
    Q_OBJECT

public:
    DashboardNutritionSummary(std::shared_ptr<NutritionBloc> bloc, std::function<void()> onOpenNutrition,
                              QWidget *parent = nullptr);
    ~DashboardNutritionSummary() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Today's water card: litres drunk against the goal and a one-tap add that can be undone.
class DashboardWaterSummary : public QWidget {
    Q_OBJECT

public:
    DashboardWaterSummary(std::shared_ptr<WaterBlocPort> bloc, std::function<void()> onOpenWater,
                          QWidget *parent = nullptr);
    ~DashboardWaterSummary() override;

    // The one-tap add, as the button runs it.
    void quickAdd();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Today's weight card: the latest weigh-in and the change since the first one.
class DashboardWeightSummary : public QWidget {
    Q_OBJECT

public:
    DashboardWeightSummary(std::shared_ptr<WeightBlocPort> bloc, std::function<void()> onOpenWeight,
                           QWidget *parent = nullptr);
    ~DashboardWeightSummary() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vevuvi
