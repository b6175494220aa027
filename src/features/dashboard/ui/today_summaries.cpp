#include "features/dashboard/ui/today_summaries.h"

#include "features/nutrition/presentation/nutrition_bloc_port.h"
#include "features/water/presentation/water_bloc_port.h"
#include "features/weight/presentation/weight_bloc_port.h"

namespace vevuvi {

struct DashboardNutritionSummary::Private {};
struct DashboardWaterSummary::Private {};
struct DashboardWeightSummary::Private {};

DashboardNutritionSummary::DashboardNutritionSummary(std::shared_ptr<NutritionBlocPort>, std::function<void()>,
                                                     QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
}
DashboardNutritionSummary::~DashboardNutritionSummary() = default;

DashboardWaterSummary::DashboardWaterSummary(std::shared_ptr<WaterBlocPort>, std::function<void()>, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
}
DashboardWaterSummary::~DashboardWaterSummary() = default;

DashboardWeightSummary::DashboardWeightSummary(std::shared_ptr<WeightBlocPort>, std::function<void()>, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
}
DashboardWeightSummary::~DashboardWeightSummary() = default;

} // namespace vevuvi
