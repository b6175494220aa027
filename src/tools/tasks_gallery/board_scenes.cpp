// The task pages as the router builds them: the board (with a task's move menu open), the task
// calendar, the details page, and the editor of "/tasks/new" and of the by-id edit page, as a
// page on a phone and in its side panel on wide windows.
#include "gallery_routes.h"
#include "tasks_gallery.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/page_context.h"
#include "core/shell_contracts/page_registry.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/ui/pages/task_editor_page.h"
#include "features/tasks/ui/pages/task_kanban_page.h"
#include "features/tasks/ui/register_tasks_pages.h"
#include "features/tasks/ui/tasks_page_inputs.h"
#include "features/tasks/ui/widgets/kanban_column.h"

#include <QApplication>

#include <typeindex>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Builds the task pages through the page registry, by route kind and inputs, so the pictures show
// what a route would open and not a page put together by hand. boardScenes adds the windows; for
// each, a first function returns the content and an optional second one acts on it, to open a menu
// or a panel. The editor takes two paths: below a width of 1024 it is the content itself, from
// there on the board is the content and the editor opens over it. The context made here gives each
// page its scope and user.
PageContext pageContext(const TasksGalleryContext &context)
{
    PageContext page;
    page.scope = galleryTaskScope(context.bloc());
    page.userKey = u"local-user"_s;
    return page;
}

// The inputs travel in a std::any, which remembers their exact type. A builder can only take them
// out as that same type, so the caller has to pass the struct that belongs to the route kind.
template <typename Inputs>
QWidget *routePage(TasksGalleryContext &context, AppRouteKind kind, const Inputs &inputs)
{
    QWidget *page = galleryTaskPages(context).build(kind, std::any(inputs));
    // Ends the whole run with the name of the route, where a null page would otherwise fail later
    // and with less to go on.
    if (!page) {
        std::fprintf(stderr, "no registered page for %s\n", qPrintable(toString(kind)));
        std::abort();
    }
    return page;
}

QWidget *editorPage(TasksGalleryContext &context, bool isEditing)
{
    TaskEditorPageInputs inputs;
    inputs.context = pageContext(context);
    // Without a task the inputs stay those of a new one. Editing uses the planned task and also
    // opens the details part below.
    if (isEditing)
        inputs.task = context.task(u"planned"_s);
    QWidget *page = routePage(context, isEditing ? AppRouteKind::taskEdit : AppRouteKind::taskCreate, inputs);
    // The registry returns a plain QWidget, so the cast checks that it is the editor itself. Any
    // other widget is left as it is.
    if (auto *editor = qobject_cast<TaskEditorPage *>(page))
        editor->setDetailsOpen(isEditing);
    return page;
}

// Both functions test the same limit of 1024 and have to agree. At 390 the first returns the
// editor and the second does nothing; at 1500 the first returns the board and the second opens the
// panel.
void addRouteEditor(TasksGallery &gallery, const QString &name, bool isEditing)
{
    gallery.window(
        name,
        [isEditing](TasksGalleryContext &context) -> QWidget * {
            if (context.width < 1024)
                return editorPage(context, isEditing);
            // Behind the panel: the board the editor was opened from.
            return new TaskKanbanPage(context.bloc(), context.clock);
        },
        [isEditing](QWidget *content, TasksGalleryContext &context) {
            if (context.width < 1024)
                return;
            // Holds the context by reference, so the context has to live as long as the surface
            // may call this builder.
            std::function<QWidget *()> builder = [&context, isEditing] { return editorPage(context, isEditing); };
            // Started without waiting for its result, so that the picture can be taken while the
            // panel is open. The event pass after it lets the panel appear.
            spawnBestEffort(showAdaptiveEditorSurface<bool>(content, builder, 780));
            QApplication::processEvents();
        });
}

void boardScenes(TasksGallery &gallery)
{
    gallery.window(u"task_board"_s, [](TasksGalleryContext &context) {
        return routePage(context, AppRouteKind::taskKanban,
                         SimplePageInputs{pageContext(context), u"/tasks/kanban"_s, {}});
    });
    gallery.window(
        u"task_board_menu"_s,
        [](TasksGalleryContext &context) {
            return routePage(context, AppRouteKind::taskKanban,
                             SimplePageInputs{pageContext(context), u"/tasks/kanban"_s, {}});
        },
        [](QWidget *content, TasksGalleryContext &) {
            // findChild looks only below the content, so the cast after it covers the case where
            // the content is the board itself.
            auto *board = content->findChild<TaskKanbanPage *>();
            if (!board)
                board = qobject_cast<TaskKanbanPage *>(content);
            // The row is taken with first(), which needs a list that is not empty. With no planned
            // row the picture is drawn without a menu.
            if (!board || !board->column(TaskStatus::planned) || board->column(TaskStatus::planned)->rows().isEmpty())
                return;
            board->column(TaskStatus::planned)->rows().first()->menuButton()->click();
            QApplication::processEvents();
        },
        {1500});
    gallery.window(u"task_calendar_page"_s, [](TasksGalleryContext &context) {
        return routePage(context, AppRouteKind::taskCalendar,
                         SimplePageInputs{pageContext(context), u"/tasks/calendar"_s, {}});
    });
    // Takes the task's id, where the editor inputs above take the task itself.
    gallery.window(u"task_details_page"_s, [](TasksGalleryContext &context) {
        return routePage(context, AppRouteKind::taskDetails,
                         TaskDetailsPageInputs{pageContext(context), u"planned"_s, {}});
    });
    addRouteEditor(gallery, u"task_route_editor_new"_s, false);
    addRouteEditor(gallery, u"task_route_editor_editing"_s, true);
}

} // namespace

// boardScenes is local to this file, so this line is its only way into the gallery.
VEVUVI_TASKS_GALLERY_SCENES(boardScenes)

} // namespace vevuvi
