#pragma once

#include "core/shell_contracts/entity_by_id_page.h"
#include "features/goals/domain/entities/goal.h"

#include <functional>
#include <memory>

namespace vevuvi {

class GoalBloc;

// The goal editor for a goal of the shell's goal list; asks for the list once when it is empty.
class GoalByIdPage final : public EntityByIdPageBase {
    Q_OBJECT

public:
    GoalByIdPage(QString goalId, std::shared_ptr<GoalBloc> goals, std::function<QWidget *(const Goal &)> editor,
                 EntityPageBuilders builders, QWidget *parent = nullptr);

private:
    void render();

    QString _goalId;
    std::shared_ptr<GoalBloc> _goals;
    std::function<QWidget *(const Goal &)> _editor;
    EntityPageBuilders _builders;
};

} // namespace vevuvi
