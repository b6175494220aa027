// The task details page of a planned, a running and a completed task.
#include "tasks_gallery.h"

#include "features/tasks/presentation/pages/task_details_page.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

void detailsScenes(TasksGallery &gallery)
{
    for (const QString &id : {u"planned"_s, u"in-progress"_s, u"completed"_s}) {
        gallery.window(u"task_details_%1"_s.arg(QString(id).replace(u'-', u'_')), [id](TasksGalleryContext &context) {
            return new TaskDetailsPage(
                id, context.bloc(), [] {}, [] {});
        });
    }
}

} // namespace

VEVUVI_TASKS_GALLERY_SCENES(detailsScenes)

} // namespace vevuvi
