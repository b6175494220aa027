// The task decomposer in its two modes, and the block editor on its own.
#include "tasks_gallery.h"

#include "core/shared/spawn.h"

#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/presentation/pages/task_decomposer_page.h"
#include "features/tasks/presentation/widgets/task_block_editor.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using SplitMode = TaskDecomposerModel::SplitMode;

void decomposerScenes(TasksGallery &gallery)
{
    // Time mode for a task without an estimate: the total chips, two hours in 45-minute parts.
    gallery.window(u"task_decomposer_time"_s, [](TasksGalleryContext &context) -> QWidget * {
        auto *page = new TaskDecomposerPage(u"inbox"_s, context.bloc());
        page->selectMode(SplitMode::time);
        page->chooseTotal(120);
        return page;
    });
    // A task with an estimate, cut into 25-minute parts.
    gallery.window(u"task_decomposer_time_estimate"_s, [](TasksGalleryContext &context) -> QWidget * {
        auto *page = new TaskDecomposerPage(u"planned"_s, context.bloc());
        page->selectMode(SplitMode::time);
        page->chooseBlockSize(25);
        return page;
    });
    // Steps mode, taken over from the task's parts (one without a duration).
    gallery.window(u"task_decomposer_steps"_s, [](TasksGalleryContext &context) -> QWidget * {
        return new TaskDecomposerPage(u"in-progress"_s, context.bloc());
    });
    // Nothing chosen yet.
    gallery.window(u"task_decomposer_choose"_s, [](TasksGalleryContext &context) -> QWidget * {
        return new TaskDecomposerPage(u"critical"_s, context.bloc());
    });

    gallery.content(u"task_block_editor"_s, [](TasksGalleryContext &context) -> QWidget * {
        TasksGalleryPage page(context.width);
        page.heading(u"ویرایش بخش‌ها"_s);
        auto *parts = new TaskBlockEditor(
            context.task(u"in-progress"_s).blocks(), [](QList<TaskBlock>) {}, [] {});
        page.block(u"چهار بخش، یکی بی‌نام و یکی بدون زمان"_s, parts);
        QList<TaskBlock> one = context.task(u"completed"_s).blocks().mid(0, 1);
        page.block(u"تنها یک بخش: حذف غیرفعال"_s, new TaskBlockEditor(
                                                      one, [](QList<TaskBlock>) {}, [] {}));
        page.block(u"بدون بخش"_s, new TaskBlockEditor(
                                      {}, [](QList<TaskBlock>) {}, [] {}));
        return page.root();
    });

    // The duration sheet of a part of 60 minutes (a bottom sheet on a phone, a centred
    // surface on wide windows).
    gallery.window(
        u"task_block_editor_duration"_s,
        [](TasksGalleryContext &context) -> QWidget * {
            TasksGalleryPage page(context.width);
            page.heading(u"ویرایش بخش‌ها"_s);
            page.block(u"زمان بخش دوم"_s, new TaskBlockEditor(
                                              context.task(u"in-progress"_s).blocks(), [](QList<TaskBlock>) {}, [] {}));
            return page.root();
        },
        [](QWidget *content, TasksGalleryContext &) {
            auto *parts = content->findChild<TaskBlockEditor *>();
            if (!parts || parts->rowCount() < 2)
                return;
            spawnBestEffort(parts->pickDuration(parts->row(1)->blockId()));
            QApplication::processEvents();
        });
}

} // namespace

VEVUVI_TASKS_GALLERY_SCENES(decomposerScenes)

} // namespace vevuvi
