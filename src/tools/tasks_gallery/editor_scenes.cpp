// The task editor: new and editing, as a page on a phone and in its side panel on wide
// windows.
#include "tasks_gallery.h"

#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/shared/spawn.h"
#include "features/tasks/presentation/pages/task_editor_page.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Shows the task editor from several starting points: empty, with a task, with a course prefill
// and with an alarm. editorScenes pairs a name with a function that makes the inputs, and
// addEditor turns the pair into a window. Below a width of 1024 the editor is the window's
// content; from there on the content is a plain backdrop and a second function opens the editor
// over it. The services made here answer the alarm request at once with the scene's own draft and
// drop messages, so no scene needs a real alarm store.
TaskEditorServices editorServices(const TasksGalleryContext &context, LinkedAlarmDraft alarm)
{
    TaskEditorServices services;
    services.clock = context.clock;
    services.loadAlarmDraft = [alarm](std::optional<QString>) -> QCoro::Task<LinkedAlarmDraft> { co_return alarm; };
    services.showMessage = [](QWidget *, QString, std::chrono::milliseconds) {};
    return services;
}

TaskEditorInputs editing(const TasksGalleryContext &context)
{
    TaskEditorInputs inputs;
    inputs.task = context.task(u"planned"_s);
    return inputs;
}

QWidget *editor(TasksGalleryContext &context, TaskEditorInputs inputs, bool details, LinkedAlarmDraft alarm = {})
{
    auto *page = new TaskEditorPage(std::move(inputs), context.bloc(), editorServices(context, alarm));
    page->setDetailsOpen(details);
    return page;
}

// Scrolls the editor's form to its end, where the details panel stands.
void scrollToEnd(QWidget *root)
{
    // Searches from the window down, because the side panel's editor does not stand below the
    // content that is passed in. If no editor is found, nothing is scrolled.
    auto *page = root->window()->findChild<TaskEditorPage *>();
    if (!page)
        return;
    // One pass can post new layout work, so several are made. The scroll bar's maximum is only
    // right once the form has its final height; read too early, the form would stop short of its
    // end.
    for (int pass = 0; pass < 4; ++pass)
        QApplication::processEvents();
    // Moves every scroll area inside the editor, nested ones included.
    for (QScrollArea *area : page->findChildren<QScrollArea *>())
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QApplication::processEvents();
}

// The inputs come as a function because a task is looked up in the context, which is there only
// when a picture is drawn.
void addEditor(TasksGallery &gallery, const QString &name,
               std::function<TaskEditorInputs(const TasksGalleryContext &)> inputsOf, bool details, bool toEnd = false,
               LinkedAlarmDraft alarm = {})
{
    gallery.window(
        name,
        [inputsOf, details, toEnd, alarm](TasksGalleryContext &context) -> QWidget * {
            if (context.width < 1024) {
                QWidget *page = editor(context, inputsOf(context), details, alarm);
                // The page has no window around it yet, so the scroll is queued until it has been
                // returned and events run. With the page as the receiver, the call is dropped if
                // the page is deleted first.
                if (toEnd)
                    QMetaObject::invokeMethod(
                        page, [page] { scrollToEnd(page); }, Qt::QueuedConnection);
                return page;
            }
            TasksGalleryPage backdrop(context.width);
            backdrop.heading(u"کارها"_s);
            return backdrop.root();
        },
        [inputsOf, details, toEnd, alarm](QWidget *content, TasksGalleryContext &context) {
            if (context.width < 1024) {
                if (toEnd)
                    scrollToEnd(content);
                return;
            }
            // Made once, outside the builder, which keeps its own copy. The context is held by
            // reference and has to outlive the surface.
            const TaskEditorInputs inputs = inputsOf(context);
            std::function<QWidget *()> builder = [&context, inputs, details, alarm] {
                return editor(context, inputs, details, alarm);
            };
            spawnBestEffort(showAdaptiveEditorSurface<bool>(content, builder, 780));
            QApplication::processEvents();
            // Comes after the event pass, since the editor has to be in the window before it can
            // be found.
            if (toEnd)
                scrollToEnd(content);
        });
}

// A day without a time, its reminder on and a loaded alarm: the minute-of-day chips.
TaskEditorInputs editingDay(const TasksGalleryContext &context)
{
    TaskEditorInputs inputs;
    inputs.task = context.task(u"planned-day"_s);
    return inputs;
}

TaskEditorInputs creating(const TasksGalleryContext &)
{
    // Neither a task nor a prefill, which opens the editor for a new task.
    return {};
}

// From a course page: its source strip and the estimate at 45 minutes.
TaskEditorInputs fromCourse(const TasksGalleryContext &)
{
    TaskEditorInputs inputs;
    // Only a prefill and no task, so this is still a new task, with the course's title and
    // category filled in.
    inputs.prefill = TaskEditorPrefill::forCourse(u"ریاضی ۲"_s, {u"education"_s});
    return inputs;
}

void editorScenes(TasksGallery &gallery)
{
    addEditor(gallery, u"task_editor_new"_s, creating, false);
    addEditor(gallery, u"task_editor_editing"_s, editing, true);
    addEditor(gallery, u"task_editor_course"_s, fromCourse, false);
    // The two flags open the details and then scroll to them; the scene before it shows the top of
    // the same form.
    addEditor(gallery, u"task_editor_course_details"_s, fromCourse, true, true);
    // The alarm stands at 8 * 60 = 480 minutes after midnight, which is 08:00. It reaches the
    // editor through loadAlarmDraft and not through its inputs.
    addEditor(gallery, u"task_editor_day_alarm"_s, editingDay, false, false,
              LinkedAlarmDraft{true, 0, 8 * 60, AlarmPrivacyMode::discreet});
}

} // namespace

// Hands editorScenes to the gallery, as it cannot be named from outside this file.
VEVUVI_TASKS_GALLERY_SCENES(editorScenes)

} // namespace vevuvi
