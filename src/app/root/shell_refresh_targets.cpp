/*
 * Passes reload requests on to the shell's machines by adding an event to each. The methods look a
 * machine up with created(), which never builds one, so a request for a machine that does not
 * exist ends without effect. The scope is borrowed and must outlive this object.
 */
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

// Tells whose data the energy machine holds at this moment. Without a created machine the answer
// is nullopt, and energyRefreshRequested() would do nothing then either.
std::optional<QString> ShellRefreshTargets::energyStateUserId()
{
    if (const std::shared_ptr<EnergyBloc> energy = _scope->created<EnergyBloc>())
        return energy->state().userId;
    return std::nullopt;
}

void ShellRefreshTargets::energyRefreshRequested()
{
    if (const std::shared_ptr<EnergyBloc> energy = _scope->created<EnergyBloc>())
        energy->add(EnergyRefreshRequested{});
}

// The user id travels inside the event, while the other reloads sent from here carry no data.
void ShellRefreshTargets::dashboardDependenciesChanged(const QString &userId)
{
    if (const std::shared_ptr<DashboardBloc> dashboard = _scope->created<DashboardBloc>())
        dashboard->add(DashboardDependenciesChanged{userId});
}

} // namespace vevuvi
