// The task list's three views over the seeded tasks, with a selected row on wide windows.
#include "tasks_gallery.h"

#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/ui/widgets/task_list_panel.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Builds a page with one list panel. The panel gets a copy of the bloc's current state, so later
// changes in the bloc do not reach it.
QWidget *listPage(TasksGalleryContext &context, TaskListViewMode mode, TaskAllScope scope)
{
    TasksGalleryPage page(context.width);
    // Created without a parent; page.block adds it to the page's layout, which takes it into the
    // widget tree.
    auto *panel = new TaskListPanel({}, context.clock);
    TaskListPanelInputs inputs;
    inputs.state = context.bloc()->state();
    inputs.mode = mode;
    inputs.allScope = scope;
    // The limit itself counts as wide: 1023 is compact and 1024 is not. A wide page selects the
    // first task, if there is one.
    inputs.compact = context.width < 1024;
    if (!inputs.compact && !inputs.state.tasks.isEmpty())
        inputs.selected = inputs.state.tasks.first();
    panel->setInputs(inputs);
    page.block(u"فهرست کارها"_s, panel);
    return page.root();
}

// The first three scenes differ in the view mode, the last two in the scope. Registration order
// does not matter, as main sorts the scenes by name.
void listScenes(TasksGallery &gallery)
{
    gallery.content(u"task_list_today"_s, [](TasksGalleryContext &context) {
        return listPage(context, TaskListViewMode::today, TaskAllScope::all);
    });
    gallery.content(u"task_list_days"_s, [](TasksGalleryContext &context) {
        return listPage(context, TaskListViewMode::days, TaskAllScope::all);
    });
    gallery.content(u"task_list_all"_s, [](TasksGalleryContext &context) {
        return listPage(context, TaskListViewMode::all, TaskAllScope::all);
    });
    gallery.content(u"task_list_all_urgent"_s, [](TasksGalleryContext &context) {
        return listPage(context, TaskListViewMode::all, TaskAllScope::urgent);
    });
}

} // namespace

VEVUVI_TASKS_GALLERY_SCENES(listScenes)

} // namespace vevuvi
