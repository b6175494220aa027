#pragma once

#include "features/templates/domain/entities/planner_template.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class ClockService;
class GetGoalConnections;
class GoalRepository;
class TemplateRepository;
class UuidService;

// Captures a goal's milestones, linked tasks and linked habits as a new planner template
// and notes it in the goal's history.
class CreateTemplateFromGoal {
public:
    CreateTemplateFromGoal(std::shared_ptr<GoalRepository> goals, std::shared_ptr<TemplateRepository> templates,
                           std::shared_ptr<GetGoalConnections> connections, std::shared_ptr<UuidService> uuid,
                           std::shared_ptr<ClockService> clock);

    // NotFoundException for an unknown goal; ValidationException when there is nothing to
    // capture. A failing goal write leaves the stored template in place.
    QCoro::Task<PlannerTemplate> call(QString goalId);

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<TemplateRepository> _templates;
    std::shared_ptr<GetGoalConnections> _connections;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
