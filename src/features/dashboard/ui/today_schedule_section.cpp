#include "features/dashboard/ui/today_schedule_section.h"

#include "features/tasks/presentation/models/all_tasks_holder.h"

namespace vevuvi {

TodayScheduleSection::TodayScheduleSection(TodayScheduleInputs inputs, TodayScheduleMachines machines, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _machines(std::move(machines))
{
}

TodayScheduleSection::~TodayScheduleSection() = default;

void TodayScheduleSection::setInputs(TodayScheduleInputs inputs)
{
    _inputs = std::move(inputs);
}

} // namespace vevuvi
