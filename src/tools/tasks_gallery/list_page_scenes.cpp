// The task list page in a window: the details panel empty and with a selected task, and the
// completed history.
#include "tasks_gallery.h"

#include "core/shared/spawn.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/presentation/pages/task_list_page.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Builds the page over the bloc that the scenes share. The callbacks are empty, so opening,
// editing or creating a task leads nowhere outside the page.
QWidget *listPage(TasksGalleryContext &context)
{
    TaskListPageConfig config;
    config.onCreateTask = [] {};
    config.onOpenTask = [](const QString &) {};
    config.onStartFocus = [](const QString &) {};
    config.onEditTask = [](const QString &) {};
    return new TaskListPage(std::move(config), context.bloc(), nullptr, context.clock);
}

// Several passes are made because handling one event can queue further work for the next pass.
void settle()
{
    for (int pass = 0; pass < 8; ++pass)
        QApplication::processEvents();
}

void listPageScenes(TasksGallery &gallery)
{
    gallery.window(u"task_list_page"_s, listPage, [](QWidget *, TasksGalleryContext &) { settle(); });
    gallery.window(u"task_list_page_selected"_s, listPage,
                   [](QWidget *content, TasksGalleryContext &context) {
                       // Settling first lets the page handle its pending events before a row is
                       // selected; settling again brings the selection into the picture.
                       settle();
                       auto *page = qobject_cast<TaskListPage *>(content);
                       const QList<Task> &tasks = context.bloc()->state().tasks;
                       // With no tasks loaded nothing is selected, and the picture shows the page
                       // as it stands.
                       if (page && !tasks.isEmpty())
                           page->operations().select(tasks.first());
                       settle();
                   },
                   {1100, 1500});
    gallery.window(u"task_list_history"_s, listPage, [](QWidget *content, TasksGalleryContext &) {
        settle();
        // The history is started without being awaited, so the settle call after it gives it time
        // to appear.
        if (auto *page = qobject_cast<TaskListPage *>(content))
            spawnBestEffort(page->showCompletedHistory());
        settle();
    });
}

} // namespace

VEVUVI_TASKS_GALLERY_SCENES(listPageScenes)

} // namespace vevuvi
