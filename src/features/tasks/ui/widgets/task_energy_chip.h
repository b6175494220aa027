#pragma once

#include "features/tasks/domain/entities/task_enums.h"
#include "features/tasks/ui/widgets/task_chip.h"

namespace vevuvi {

// The energy a task needs, as a compact chip whose background tells the levels apart:
// secondary container for recovery, tertiary container for routine, primary container for
// deep work.
class TaskEnergyChip : public TaskChip {
    Q_OBJECT

public:
    explicit TaskEnergyChip(TaskEnergyRequirement requirement, QWidget *parent = nullptr);

    TaskEnergyRequirement requirement() const noexcept { return _requirement; }

    // The chip's background and label colour in `theme`.
    static std::pair<QColor, QColor> colorsFor(TaskEnergyRequirement requirement, const AppThemeData &theme);

private:
    TaskEnergyRequirement _requirement;
};

} // namespace vevuvi
