// The program hub as the main shell builds it from the task pages: the local bar under the app
// bar on a phone, the local bar alone at 1100 and the side navigation at 1500; once on the
// schedule and once on the tasks tab.
#include "tasks_gallery.h"

#include "app/router/page_context.h"
#include "app/router/page_registry.h"
#include "app/router/route_inputs.h"
#include "core/shared/clock_service.h"
#include "di/service_locator.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/presentation/pages/program_page.h"
#include "features/tasks/presentation/register_tasks_pages.h"

#include <typeindex>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Offers the gallery's TaskBloc as the shell's scope does (without owning it).
class HubScope final : public PageScope {
public:
    explicit HubScope(TaskBloc *bloc) : _bloc(bloc) {}

protected:
    std::shared_ptr<void> machine(std::type_index type) override
    {
        if (type == std::type_index(typeid(TaskBloc)))
            return std::shared_ptr<void>(static_cast<void *>(_bloc), [](void *) {});
        return nullptr;
    }

private:
    TaskBloc *_bloc;
};

struct HubRoutes {
    ServiceLocator container;
    PageRegistry registry;
};

HubRoutes &hubRoutes(const TasksGalleryContext &context)
{
    static HubRoutes *made = [&context] {
        auto *r = new HubRoutes;
        r->container.registerSingleton<ClockService>(context.clock);
        registerTasksPages(r->container, r->registry);
        return r;
    }();
    return *made;
}

QWidget *hub(TasksGalleryContext &context, int tab)
{
    ProgramPageInputs inputs;
    inputs.context.scope = std::make_shared<HubScope>(context.bloc());
    inputs.context.userKey = u"local-user"_s;
    inputs.tab = tab;
    inputs.onCreateTask = [] {};
    inputs.onCreateHabit = [] {};
    QWidget *page = hubRoutes(context).registry.buildShellDestination(u"program"_s, std::any(inputs));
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
