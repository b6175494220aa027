#include "features/dashboard/ui/today_action_section.h"

#include "features/tasks/presentation/models/all_tasks_holder.h"

namespace vevuvi {

TodayActionSection::TodayActionSection(TodayActionInputs inputs, TodayActionMachines machines, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _machines(std::move(machines))
{
}

TodayActionSection::~TodayActionSection() = default;

void TodayActionSection::setInputs(TodayActionInputs inputs)
{
    _inputs = std::move(inputs);
}

} // namespace vevuvi
