// The task list's filters surface and create choice, and the partner surface (shared and
// received tasks) with its shared-task editor, over scripted partner answers.
#include "tasks_gallery.h"

#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "features/tasks/presentation/partner/task_partner_cubit.h"
#include "features/tasks/presentation/partner/task_partner_surface.h"
#include "features/tasks/presentation/widgets/task_create_choice_sheet.h"
#include "features/tasks/presentation/widgets/task_filter_bar.h"
#include "features/tasks/presentation/widgets/task_list_view_selector.h"

#include <QApplication>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The gallery's clock stands at Sunday 15 June 2025, 10:00.
QList<PartnerSharedTask> sharedTasks()
{
    // The tasks differ in assignment, creator and dates. Seen from the clock, s1 is eight and a
    // half hours ahead, s2 has a due day three days on but no scheduled time, s3 has neither, and
    // s4 was scheduled for yesterday and is completed. Fields left out keep their defaults. The
    // editor scene takes the first entry, so moving s1 changes that picture.
    return {
        PartnerSharedTask{.id = u"s1"_s,
                          .title = u"خرید میوه برای مهمانی"_s,
                          .assignment = PartnerSharedTaskAssignment::together,
                          .createdByMe = true,
                          .scheduledAt = DateTime::local(2025, 6, 15, 18, 30),
                          .createdAt = DateTime::local(2025, 6, 10)},
        PartnerSharedTask{.id = u"s2"_s,
                          .title = u"تمدید بیمهٔ خودرو"_s,
                          .assignment = PartnerSharedTaskAssignment::me,
                          .assignmentStatus = PartnerSharedAssignmentStatus::pending,
                          .assignedToMe = true,
                          .dueAt = DateTime::local(2025, 6, 18),
                          .createdAt = DateTime::local(2025, 6, 12)},
        PartnerSharedTask{.id = u"s3"_s,
                          .title = u"برنامه‌ریزی سفر شمال"_s,
                          .assignment = PartnerSharedTaskAssignment::anyone,
                          .createdByMe = false,
                          .createdAt = DateTime::local(2025, 6, 13)},
        PartnerSharedTask{.id = u"s4"_s,
                          .title = u"پرداخت قبض اینترنت"_s,
                          .assignment = PartnerSharedTaskAssignment::partner,
                          .createdByMe = true,
                          .scheduledAt = DateTime::local(2025, 6, 14, 9, 0),
                          .status = PartnerSharedTaskStatus::completed,
                          .createdAt = DateTime::local(2025, 6, 9)},
    };
}

QList<PartnerShareItem> receivedItems()
{
    // Packs a record into the keyed map in which shared records travel. Title and status are
    // present in each item; the date is optional.
    auto item = [](QString id, QString title, QString status, std::optional<QString> date, DateTime updated) {
        ValueMap projection{{Value(u"title"_s), Value(title)}, {Value(u"status"_s), Value(status)}};
        // Without a date the key is left out altogether, so r3 is a record with no targetDate
        // entry rather than one with an empty value.
        if (date)
            projection.insert(Value(u"targetDate"_s), Value(*date));
        return PartnerShareItem{.featureId = u"tasks"_s,
                                .featureLabel = u"کار"_s,
                                .recordId = id,
                                .projection = projection,
                                .updatedAt = updated,
                                .effectiveShared = true};
    };
    // One item for each of the statuses open, done and in_progress. The target dates are passed as
    // text, while the update times are DateTime values.
    return {
        item(u"r1"_s, u"تمرین پیانو"_s, u"open"_s, u"2025-06-15T17:00:00"_s, DateTime::local(2025, 6, 15, 8, 0)),
        item(u"r2"_s, u"تحویل گزارش پروژه"_s, u"done"_s, u"2025-06-14T00:00:00"_s, DateTime::local(2025, 6, 14, 20, 0)),
        item(u"r3"_s, u"کتاب خواندن"_s, u"in_progress"_s, std::nullopt, DateTime::local(2025, 6, 12, 9, 0)),
    };
}

// Reports a current space with a named partner, so the cubit finds a partner to work with.
class GalleryPartners final : public PartnerRepository {
public:
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override
    {
        co_return PartnerSpace{.id = u"space"_s, .partnerDisplayName = u"سارا"_s};
    }
};

// Reads build the same four tasks anew, and writes leave no trace: after a delete or a completion,
// getTasks still returns the full, unchanged list.
class GallerySharedLife final : public PartnerSharedLifeRepository {
public:
    QCoro::Task<QList<PartnerSharedTask>> getTasks() override { co_return sharedTasks(); }
    // Ignores its arguments and returns a default task, so the result does not carry the data that
    // was entered.
    QCoro::Task<PartnerSharedTask> createTask(PartnerSharedTaskAssignment, QString, std::optional<DateTime>,
                                              QString) override
    {
        co_return PartnerSharedTask{};
    }
    // Returns the task as it was passed in; the new assignment and the other arguments are not
    // applied.
    QCoro::Task<PartnerSharedTask> updateTask(PartnerSharedTask task, PartnerSharedTaskAssignment, QString,
                                              std::optional<DateTime>, QString) override
    {
        co_return task;
    }
    QCoro::Task<void> deleteTask(PartnerSharedTask) override { co_return; }
    QCoro::Task<PartnerSharedTask> acceptTask(PartnerSharedTask task) override { co_return task; }
    QCoro::Task<PartnerSharedTask> declineTask(PartnerSharedTask task) override { co_return task; }
    QCoro::Task<PartnerSharedTask> completeTask(PartnerSharedTask task) override { co_return task; }
};

// The received items come through getFeed, while getItems and the overview are empty. The
// arguments are ignored, so any feature name gets the same feed.
class GallerySharing final : public PartnerSharingRepository {
public:
    QCoro::Task<PartnerSharingOverview> getOverview() override { co_return PartnerSharingOverview{}; }
    QCoro::Task<QList<PartnerShareItem>> getItems(QString, bool) override { co_return QList<PartnerShareItem>{}; }
    QCoro::Task<QList<PartnerShareItem>> getFeed(QString, bool) override { co_return receivedItems(); }
    QCoro::Task<void> setItemDecision(PartnerShareItem, PartnerShareDecision) override { co_return; }
};

// A loaded cubit over the scripted answers; whoever shows it keeps it.
std::shared_ptr<TaskPartnerCubit> loadedCubit()
{
    // One timer source is kept for the whole run and shared by the cubits, while each call makes a
    // new cubit with repositories of its own. State from one scene therefore does not carry over
    // to the next.
    static const std::shared_ptr<TimerSource> timers = std::make_shared<QtTimerSource>();
    auto cubit = std::make_shared<TaskPartnerCubit>(
        std::make_shared<GalleryPartners>(), std::make_shared<GallerySharedLife>(), std::make_shared<GallerySharing>(),
        std::make_shared<SilentPartnerInvalidationSource>(), timers);
    // The load is started without being awaited. The repositories above answer without waiting for
    // anything, and the round of events gives the load a chance to finish before the cubit is
    // shown.
    spawnReported(cubit->load());
    QApplication::processEvents();
    return cubit;
}

// Builds the page for one ownership scope. The surface receives the shared pointer to the cubit,
// since nothing else here keeps it once the function returns.
QWidget *surfacePage(TasksGalleryContext &context, TaskOwnershipScope scope)
{
    TasksGalleryPage page(context.width);
    page.heading(u"کارها"_s);
    page.block(u"نما"_s, new TaskListViewSelector(TaskListViewMode::today, {}));
    // Goes straight into the layout instead of through block, so it gets no caption.
    page.root()->layout()->addWidget(new TaskPartnerSurface(loadedCubit(), scope, context.clock));
    // TasksGalleryPage gives its root a QVBoxLayout, which is what makes this cast valid;
    // addStretch is not part of QLayout. The stretch takes up spare height, so in a tall window
    // the content stays at the top.
    static_cast<QVBoxLayout *>(page.root()->layout())->addStretch(1);
    return page.root();
}

// Shows the filter bar twice, first with two statuses, a goal and a query set, then with an empty
// filter. The order matters to the filters surface scene, which opens the first bar it finds.
QWidget *filterPage(TasksGalleryContext &context)
{
    TaskFilter filter;
    filter.statuses = {TaskStatus::planned, TaskStatus::inProgress};
    filter.goalId = u"g1"_s;
    filter.query = u"گزارش"_s;
    TasksGalleryPage page(context.width);
    page.heading(u"کارها"_s);
    page.block(u"جست‌وجو و فیلتر"_s, new TaskFilterBar(filter, {}));
    page.block(u"نما"_s, new TaskListViewSelector(TaskListViewMode::days, {}));
    page.block(u"بدون فیلتر"_s, new TaskFilterBar(TaskFilter{}, {}));
    static_cast<QVBoxLayout *>(page.root()->layout())->addStretch(1);
    return page.root();
}

// Content scenes show a page by itself. The window scenes open a sheet from their callback, which
// runs once the window is shown, and renderWindow closes the sheet again after taking the picture.
void partnerScenes(TasksGallery &gallery)
{
    gallery.content(u"task_filter_bar"_s, [](TasksGalleryContext &context) { return filterPage(context); });
    gallery.window(
        u"task_filters_surface"_s, [](TasksGalleryContext &context) { return filterPage(context); },
        [](QWidget *content, TasksGalleryContext &) {
            // findChild returns the first match, which is the bar with the filled filter. If there
            // is no bar, the scene shows the page without the surface.
            if (auto *bar = content->findChild<TaskFilterBar *>())
                spawnBestEffort(bar->showFilters());
            QApplication::processEvents();
        });
    gallery.window(
        u"task_create_choice"_s, [](TasksGalleryContext &context) { return filterPage(context); },
        [](QWidget *content, TasksGalleryContext &) {
            // Started without being awaited, because the picture is taken while the sheet is open.
            // The events that follow let it appear.
            spawnBestEffort(showTaskCreateChoiceSheet(content));
            QApplication::processEvents();
        });
    gallery.content(u"task_partner_shared"_s,
                    [](TasksGalleryContext &context) { return surfacePage(context, TaskOwnershipScope::shared); });
    gallery.content(u"task_partner_received"_s,
                    [](TasksGalleryContext &context) { return surfacePage(context, TaskOwnershipScope::partner); });
    gallery.window(
        u"task_partner_editor"_s,
        [](TasksGalleryContext &context) { return surfacePage(context, TaskOwnershipScope::shared); },
        [](QWidget *content, TasksGalleryContext &context) {
            // The surface found here is the widget from which the editor sheet is opened.
            auto *surface = content->findChild<TaskPartnerSurface *>();
            // Passes the shared task s1, so the editor opens on an existing task.
            spawnBestEffort(showSharedTaskEditorSheet(surface, nullptr, sharedTasks().first(), context.clock));
            QApplication::processEvents();
        });
    gallery.window(
        u"task_partner_editor_new"_s,
        [](TasksGalleryContext &context) { return surfacePage(context, TaskOwnershipScope::shared); },
        [](QWidget *content, TasksGalleryContext &context) {
            auto *surface = content->findChild<TaskPartnerSurface *>();
            // Passes no task, so the editor opens for a new one; the page behind it is the same as
            // in the scene before.
            spawnBestEffort(showSharedTaskEditorSheet(surface, nullptr, std::nullopt, context.clock));
            QApplication::processEvents();
        });
}

} // namespace

VEVUVI_TASKS_GALLERY_SCENES(partnerScenes)

} // namespace vevuvi
