/*
 * Serves the task pages and a scope for opening them in the gallery. The registry is built on the
 * first call with that call's clock, so later contexts share it. The scope hands out its TaskBloc
 * and returns null for other types.
 */
#include "gallery_routes.h"

#include "tasks_gallery.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/ui/register_tasks_pages.h"

#include <typeindex>

namespace vevuvi {
namespace {

class GalleryScope final : public PageScope {
public:
    explicit GalleryScope(TaskBloc *bloc) : _bloc(bloc) {}

protected:
    std::shared_ptr<void> machine(std::type_index type) override
    {
        // The empty deleter leaves the bloc alone, so its owner must keep it alive while the scope
        // is in use.
        if (type == std::type_index(typeid(TaskBloc)))
            return std::shared_ptr<void>(static_cast<void *>(_bloc), [](void *) {});
        return nullptr;
    }

private:
    TaskBloc *_bloc;
};

struct Routes {
    ServiceLocator container;
    PageRegistry registry;
};

} // namespace

std::shared_ptr<PageScope> galleryTaskScope(TaskBloc *bloc)
{
    return std::make_shared<GalleryScope>(bloc);
}

PageRegistry &galleryTaskPages(const TasksGalleryContext &context)
{
    static Routes *made = [&context] {
        auto *r = new Routes;
        r->container.registerSingleton<ClockService>(context.clock);
        registerTasksPages(r->container, r->registry);
        return r;
    }();
    return made->registry;
}

} // namespace vevuvi
