// Every state of the full task card and of the compact task card, parts opened.
#include "tasks_gallery.h"

#include "gallery_tasks.h"

#include "core/design_system/layout/responsive_grid.h"
#include "features/tasks/presentation/widgets/compact_task_card.h"
#include "features/tasks/presentation/widgets/task_card.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Fills responsive grids with one card per gallery task, for the full card, the compact card
// closed and opened, and the overflow menus. Each builder makes a local TasksGalleryPage, adds a
// heading and its blocks, and returns the page's root widget. The compact cards get their
// callbacks from inputsFor, which does nothing on a click but decides what a card can offer. The
// callers cast the widget returned here back to ResponsiveGrid without a check, so it has to stay
// one.
QWidget *grid()
{
    return new ResponsiveGrid(16, 16, ResponsiveGridColumns{1, 2, 2, 3});
}

QWidget *taskCards(TasksGalleryContext &context)
{
    TasksGalleryPage page(context.width);
    page.heading(u"کارت کار"_s);
    auto *cards = static_cast<ResponsiveGrid *>(grid());
    for (const Task &task : galleryTasks())
        cards->addWidget(new TaskCard(task));
    page.block(u"هر وضعیت، با هدف، توضیح، زمان و تعویق"_s, cards);
    return page.root();
}

// The callbacks are empty but set, so the card has an action behind each entry without changing a
// task. The partner flag adds the sharing toggle.
CompactTaskCardInputs inputsFor(const Task &task, const TasksGalleryContext &context, bool partner)
{
    CompactTaskCardInputs inputs;
    const auto nothing = [] {};
    inputs.onTap = nothing;
    inputs.onEdit = nothing;
    inputs.onSchedule = nothing;
    inputs.onStart = nothing;
    inputs.onFocus = nothing;
    inputs.onComplete = nothing;
    inputs.onNotCompleted = nothing;
    inputs.onCancel = nothing;
    inputs.onReopen = nothing;
    inputs.onDelete = nothing;
    // As the task list wires it: closed tasks are neither split nor ticked.
    if (!task.isClosed()) {
        inputs.onDecompose = nothing;
        inputs.onBlocksChanged = [](QList<TaskBlock>) {};
    }
    if (partner) {
        // On for the planned task alone. Another id that starts with planned, such as planned-day,
        // gets the toggle in its off state, so both states can be seen.
        inputs.sharedWithPartner = task.id() == u"planned"_s;
        inputs.onTogglePartnerVisibility = nothing;
    }
    inputs.clock = context.clock;
    return inputs;
}

QWidget *compactCards(TasksGalleryContext &context, bool expanded)
{
    TasksGalleryPage page(context.width);
    page.heading(expanded ? u"ردیف فهرست کار، بخش‌ها باز"_s : u"ردیف فهرست کار"_s);
    auto *cards = static_cast<ResponsiveGrid *>(grid());
    for (const Task &task : galleryTasks()) {
        // The prefix and not the whole id selects the cards with a partner toggle; inputsFor then
        // tells them apart.
        auto *card = new CompactTaskCard(task, inputsFor(task, context, task.id().startsWith(u"planned"_s)));
        card->setExpanded(expanded);
        cards->addWidget(card);
    }
    page.block(expanded ? u"بخش‌های هر کار باز شده‌اند"_s : u"هر وضعیت و اولویت"_s, cards);
    return page.root();
}

// The overflow menus of a few states, drawn in place.
QWidget *menus(TasksGalleryContext &context)
{
    TasksGalleryPage page(context.width);
    page.heading(u"منوی گزینه‌ها"_s);
    auto *row = static_cast<ResponsiveGrid *>(grid());
    for (const QString &id : {u"inbox"_s, u"in-progress"_s, u"completed"_s, u"archived"_s}) {
        const Task &task = context.task(id);
        // The grid is the card's parent but the card is not added to its cells. It is thus deleted
        // with the grid and takes no place in it.
        auto *card = new CompactTaskCard(task, inputsFor(task, context, false), row);
        // A child that was not hidden would be shown together with its parent, over the pictures
        // of the menus.
        card->hide();
        QMenu *menu = card->menu();
        // The menu is never opened, so it has neither its style nor its size yet. Both are set
        // here, or the grab would catch it at a default size.
        menu->ensurePolished();
        menu->adjustSize();
        auto *picture = new QLabel;
        // The label keeps a copy of the pixels, so the picture does not depend on the menu
        // afterwards.
        picture->setPixmap(menu->grab());
        picture->setAlignment(Qt::AlignLeading | Qt::AlignTop);
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new QLabel(task.title()));
        column->addWidget(picture);
        row->addWidget(box);
    }
    page.block(u"صندوق، در حال انجام، انجام‌شده و بایگانی"_s, row);
    return page.root();
}

void cardScenes(TasksGallery &gallery)
{
    gallery.content(u"task_card_states"_s, taskCards);
    // The lambdas fix the expanded flag, because the gallery calls a scene with the context alone.
    gallery.content(u"compact_task_card_states"_s,
                    [](TasksGalleryContext &context) { return compactCards(context, false); });
    gallery.content(u"compact_task_card_parts"_s,
                    [](TasksGalleryContext &context) { return compactCards(context, true); });
    gallery.content(u"compact_task_card_menus"_s, menus);
}

} // namespace

// Hands cardScenes to the gallery; nothing else in this file calls it.
VEVUVI_TASKS_GALLERY_SCENES(cardScenes)

} // namespace vevuvi
