// The task editor: new and editing, as a page on a phone and in its side panel on wide
// windows.
#include "tasks_gallery.h"

#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/shared/spawn.h"
#include "features/tasks/presentation/pages/task_editor_page.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TaskEditorServices editorServices(const TasksGalleryContext &context)
{
    TaskEditorServices services;
    services.clock = context.clock;
    services.loadAlarmDraft = [](std::optional<QString>) -> QCoro::Task<LinkedAlarmDraft> { co_return LinkedAlarmDraft{}; };
    services.showMessage = [](QWidget *, QString, std::chrono::milliseconds) {};
    return services;
}

TaskEditorInputs editing(const TasksGalleryContext &context)
{
    TaskEditorInputs inputs;
    inputs.task = context.task(u"planned"_s);
    return inputs;
}

QWidget *editor(TasksGalleryContext &context, TaskEditorInputs inputs, bool details)
{
    auto *page = new TaskEditorPage(std::move(inputs), context.bloc(), editorServices(context));
    page->setDetailsOpen(details);
    return page;
}

void addEditor(TasksGallery &gallery, const QString &name, bool isEditing)
{
    gallery.window(
        name,
        [isEditing](TasksGalleryContext &context) -> QWidget * {
            if (context.width < 1024)
                return editor(context, isEditing ? editing(context) : TaskEditorInputs{}, isEditing);
            TasksGalleryPage backdrop(context.width);
            backdrop.heading(u"کارها"_s);
            return backdrop.root();
        },
        [isEditing](QWidget *content, TasksGalleryContext &context) {
            if (context.width < 1024)
                return;
            const TaskEditorInputs inputs = isEditing ? editing(context) : TaskEditorInputs{};
            std::function<QWidget *()> builder = [&context, inputs, isEditing] {
                return editor(context, inputs, isEditing);
            };
            spawnBestEffort(showAdaptiveEditorSurface<bool>(content, builder, 780));
            QApplication::processEvents();
        });
}

void editorScenes(TasksGallery &gallery)
{
    addEditor(gallery, u"task_editor_new"_s, false);
    addEditor(gallery, u"task_editor_editing"_s, true);
}

} // namespace

VEVUVI_TASKS_GALLERY_SCENES(editorScenes)

} // namespace vevuvi
