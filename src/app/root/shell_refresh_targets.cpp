#include "app/root/shell_refresh_targets.h"

#include "app/root/shell_machines.h"

namespace vevuvi {

void ShellRefreshTargets::taskExternalRefreshRequested()
{
    if (const std::shared_ptr<TaskBloc> tasks = _scope->created<TaskBloc>())
        tasks->add(TaskExternalRefreshRequested{});
}

void ShellRefreshTargets::habitExternalRefreshRequested()
{
    if (const std::shared_ptr<HabitBloc> habits = _scope->created<HabitBloc>())
        habits->add(HabitExternalRefreshRequested{});
}

void ShellRefreshTargets::goalStarted()
{
    if (const std::shared_ptr<GoalBloc> goals = _scope->created<GoalBloc>())
        goals->add(GoalStarted{});
}

void ShellRefreshTargets::noteStarted()
{
    if (const std::shared_ptr<NoteBloc> notes = _scope->created<NoteBloc>())
        notes->add(NoteStarted{});
}

void ShellRefreshTargets::templateStarted()
{
    if (const std::shared_ptr<TemplateBloc> templates = _scope->created<TemplateBloc>())
        templates->add(TemplateStarted{});
}

void ShellRefreshTargets::featureManagerStarted()
{
    if (const std::shared_ptr<FeatureManagerBloc> features = _scope->created<FeatureManagerBloc>())
        features->add(FeatureManagerStarted{});
}

void ShellRefreshTargets::settingsStarted()
{
    if (const std::shared_ptr<SettingsBloc> settings = _scope->created<SettingsBloc>())
        settings->add(SettingsStarted{});
}

} // namespace vevuvi
