#pragma once

#include "core/shell_contracts/page_context.h"
#include "core/shell_contracts/page_registry.h"

#include <memory>

namespace vevuvi {

class TaskBloc;
struct TasksGalleryContext;

// A page scope offering the gallery's TaskBloc as the shell's scope does (without owning it).
std::shared_ptr<PageScope> galleryTaskScope(TaskBloc *bloc);

// The page registry with the task pages, over a container holding the gallery's clock; made
// once for the run.
PageRegistry &galleryTaskPages(const TasksGalleryContext &context);

} // namespace vevuvi
