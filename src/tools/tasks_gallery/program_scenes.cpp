// The program hub as the main shell builds it from the task pages: the local bar under the app
// bar on a phone, the local bar alone at 1100 and the side navigation at 1500; once on the
// schedule and once on the tasks tab.
#include "gallery_routes.h"
#include "tasks_gallery.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/page_context.h"
#include "core/shell_contracts/page_registry.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/ui/pages/program_page.h"
#include "features/tasks/ui/register_tasks_pages.h"
#include "features/tasks/ui/tasks_page_inputs.h"

#include <typeindex>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QWidget *hub(TasksGalleryContext &context, int tab)
{
    ProgramPageInputs inputs;
    inputs.context.scope = galleryTaskScope(context.bloc());
    inputs.context.userKey = u"local-user"_s;
    inputs.tab = tab;
    inputs.onCreateTask = [] {};
    inputs.onCreateHabit = [] {};
    QWidget *page = galleryTaskPages(context).buildShellDestination(u"program"_s, std::any(inputs));
    if (!page) {
        std::fprintf(stderr, "no program destination registered\n");
        std::abort();
    }
    return page;
}

void programScenes(TasksGallery &gallery)
{
    gallery.window(u"program_hub"_s, [](TasksGalleryContext &context) { return hub(context, 0); });
    gallery.window(u"program_hub_tasks"_s, [](TasksGalleryContext &context) { return hub(context, 1); });
}

} // namespace

VEVUVI_TASKS_GALLERY_SCENES(programScenes)

} // namespace vevuvi
