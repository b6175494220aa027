/*
 * Shows a task's energy requirement as a chip whose label is set once, while its colour pair is
 * looked up from the theme handed to the colour callback.
 */
#include "features/tasks/presentation/widgets/task_energy_chip.h"

#include "core/design_system/theme/app_theme.h"

namespace vevuvi {

std::pair<QColor, QColor> TaskEnergyChip::colorsFor(TaskEnergyRequirement requirement, const AppThemeData &theme)
{
    const AppColorScheme &scheme = theme.colorScheme;
    switch (requirement) {
    case TaskEnergyRequirement::recovery:
        return {scheme.secondaryContainer, scheme.onSecondaryContainer};
    case TaskEnergyRequirement::routine:
        return {scheme.tertiaryContainer, scheme.onTertiaryContainer};
    case TaskEnergyRequirement::deep:
        // A scheme without a primary container gets the primary colour at 0.16 opacity instead.
        return {scheme.primaryContainer.value_or(withOpacity(scheme.primary, 0.16)), scheme.onPrimaryContainer};
    }
    // Reached only by a value outside the three cases, such as one made by a cast.
    return {scheme.surface, scheme.onSurface};
}

TaskEnergyChip::TaskEnergyChip(TaskEnergyRequirement requirement, QWidget *parent)
    : TaskChip(
        taskEnergyLabel(requirement), QStringLiteral("bolt_rounded"),
        [requirement](const AppThemeData &theme) { return colorsFor(requirement, theme); }, parent),
      _requirement(requirement)
{
}

} // namespace vevuvi
