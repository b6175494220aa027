/*
 * Supplies seeded tasks with fixed dates and a TaskBloc running over them in memory. galleryTasks
 * fills field sets and turns them into Task values; makeGalleryBloc copies such a list into one
 * repository that the use cases share, so a change written by one is seen by the next read of
 * another. Goals, activity reports, notifications and alarms are answered by small classes that
 * hold nothing. The bloc receives its start event and a limited number of event loop turns before
 * it is returned, so a QApplication must exist by then.
 */
#include "gallery_tasks.h"

#include "core/errors/app_exception.h"
#include "core/events/event_bus.h"
#include "core/notifications/notification_scheduler.h"
#include "core/notifications/notification_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/validators/task_validator.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/usecases/link_task_to_goal.h"
#include "features/goals/domain/usecases/unlink_task_from_goal.h"
#include "features/settings/data/in_memory_settings_repository.h"
#include "features/tasks/domain/repositories/task_activity_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/domain/services/task_alarm_coordinator.h"
#include "features/tasks/domain/services/task_reminder_coordinator.h"
#include "features/tasks/domain/usecases/change_task_version.h"
#include "features/tasks/domain/usecases/complete_task.h"
#include "features/tasks/domain/usecases/create_task.h"
#include "features/tasks/domain/usecases/decompose_task.h"
#include "features/tasks/domain/usecases/delete_task.h"
#include "features/tasks/domain/usecases/delete_task_activity_report.h"
#include "features/tasks/domain/usecases/get_task_activity_reports.h"
#include "features/tasks/domain/usecases/get_tasks.h"
#include "features/tasks/domain/usecases/reorder_kanban_task.h"
#include "features/tasks/domain/usecases/reschedule_task.h"
#include "features/tasks/domain/usecases/save_task_activity_report.h"
#include "features/tasks/domain/usecases/update_task.h"
#include "features/tasks/presentation/bloc/task_bloc.h"

#include <QApplication>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

Duration minutes(int m)
{
    return std::chrono::duration_cast<Duration>(std::chrono::minutes(m));
}

// Gives the fields the seeded tasks have in common. Callers change the returned copy first and
// then build a Task from it, since the list stores finished Task values.
TaskFields base(const QString &id, const QString &title, TaskStatus status)
{
    TaskFields f;
    f.id = id;
    f.title = title;
    f.status = status;
    f.createdAt = DateTime::local(2025, 6, 1, 9, 0);
    f.updatedAt = DateTime::local(2025, 6, 14, 18, 0);
    // The seeded tasks share one createdAt and therefore one order value, so a sort on kanbanOrder
    // alone leaves them tied.
    f.kanbanOrder = double(f.createdAt.microsecondsSinceEpoch());
    return f;
}

// Turns pairs of title and done flag into the parts of one task, keeping the list order. The
// estimates are matched by index and may be fewer than the parts.
QList<TaskBlock> blocks(const QString &taskId, const QList<std::pair<QString, bool>> &parts,
                        const QList<int> &estimates = {})
{
    QList<TaskBlock> out;
    for (int i = 0; i < parts.size(); ++i) {
        TaskBlock block;
        // Ids count from one while order counts from zero: the first part of "in-progress" becomes
        // "in-progress-part-1" with order 0.
        block.id = u"%1-part-%2"_s.arg(taskId).arg(i + 1);
        block.taskId = taskId;
        block.title = parts.at(i).first;
        block.order = i;
        block.isCompleted = parts.at(i).second;
        // A missing or zero estimate leaves the duration unset. With 45, 60, 90, 0 the first three
        // parts get a duration and the fourth gets none.
        if (i < estimates.size() && estimates.at(i) > 0)
            block.estimatedDuration = minutes(estimates.at(i));
        out << block;
    }
    return out;
}

// Tasks in memory, read and written like the store's.
class MemoryTaskRepository final : public TaskRepository {
public:
    explicit MemoryTaskRepository(QList<Task> tasks) : _tasks(std::move(tasks)) {}

    // Looks at the statuses and the archived flag of the filter; a query or goal id in it has no
    // effect here. Matches come back in insertion order.
    QCoro::Task<QList<Task>> getTasks(TaskFilter filter) override
    {
        QList<Task> out;
        for (const Task &task : std::as_const(_tasks)) {
            if (!filter.statuses.isEmpty() && !filter.statuses.contains(task.status()))
                continue;
            // Archived tasks are hidden when no status is named and includeArchived is off. A
            // filter that names the archived status gets them without the flag.
            if (filter.statuses.isEmpty() && !filter.includeArchived && task.status() == TaskStatus::archived)
                continue;
            out << task;
        }
        co_return out;
    }
    // The listeners are dropped and an empty watch is returned, so changes to the stored tasks are
    // not announced from here.
    TaskWatch watchTasks(TaskFilter, TasksListener, ErrorListener) override { return {}; }
    // An unknown id gives nullopt, where updateTask and reorderKanbanTask throw.
    QCoro::Task<std::optional<Task>> getTaskById(QString id) override
    {
        for (const Task &task : std::as_const(_tasks))
            if (task.id() == id)
                co_return task;
        co_return std::nullopt;
    }
    // Appends without looking at the id. Ids have to be unique, because lookups and updates stop
    // at the first match.
    QCoro::Task<Task> createTask(Task task) override
    {
        _tasks << task;
        co_return task;
    }
    // Replaces the stored task as a whole, so the caller must pass a complete one. The revision is
    // kept as given, while reorderKanbanTask raises it itself.
    QCoro::Task<Task> updateTask(Task task) override
    {
        for (Task &stored : _tasks) {
            if (stored.id() == task.id()) {
                stored = task;
                co_return task;
            }
        }
        throw NotFoundException(u"کار پیدا نشد."_s);
    }
    // Deleting an id that is not stored changes nothing and completes normally.
    QCoro::Task<void> deleteTask(QString id) override
    {
        _tasks.removeIf([&](const Task &task) { return task.id() == id; });
        co_return;
    }
    QCoro::Task<Task> reorderKanbanTask(TaskStatus status, QString taskId, double kanbanOrder) override
    {
        for (Task &stored : _tasks) {
            if (stored.id() == taskId) {
                // The new version is made from the stored task and a patch that sets column,
                // position and revision; a task at revision 4 is stored again at revision 5.
                TaskPatch patch;
                patch.status = status;
                patch.kanbanOrder = kanbanOrder;
                patch.revision = stored.revision() + 1;
                stored = stored.copyWith(patch);
                co_return stored;
            }
        }
        throw NotFoundException(u"کار پیدا نشد."_s);
    }

private:
    QList<Task> _tasks;
};

// No goals are stored: every link finds no goal.
class NoGoals final : public GoalRepository {
public:
    std::optional<Goal> getById(const QString &) override { return std::nullopt; }
    QList<Goal> getGoals(bool) override { return {}; }
    // Delivers one empty list during the call, so a listener that waits for its first value gets
    // it. The returned handle has nothing to cancel.
    WatchHandle watchGoals(bool, GoalsListener onData, ErrorListener) override
    {
        if (onData)
            onData({});
        return {};
    }
    // Hands the goal back as if saved, but a later getById still finds nothing.
    Goal create(const Goal &goal) override { return goal; }
    Goal update(const Goal &goal) override { return goal; }
    void deleteGoal(const QString &) override {}
};

// Report reads give an empty list. The other operations are left to the base class.
class NoActivities final : public TaskActivityRepository {
public:
    QCoro::Task<QList<TaskActivityReport>> getAll() override { co_return QList<TaskActivityReport>{}; }
};

// Notifications that go nowhere.
class NoNotifications final : public NotificationService {
public:
    QCoro::Task<void> initialize() override { co_return; }
    // True from the start, whether or not initialize has run.
    bool isInitialized() const override { return true; }
    QCoro::Task<void> show(AppNotificationRequest) override { co_return; }
    QCoro::Task<void> schedule(AppNotificationRequest, DateTime, NotificationScheduleOptions) override { co_return; }
    QCoro::Task<void> cancel(int) override { co_return; }
    QCoro::Task<void> cancelAll() override { co_return; }
    QCoro::Task<QList<PendingAppNotification>> pendingNotifications() override
    {
        co_return QList<PendingAppNotification>{};
    }
    Subscription notificationTaps(std::function<void(const NotificationPayload &)>, std::function<void()>) override
    {
        return {};
    }
    QCoro::Task<std::optional<NotificationPayload>> launchPayload() override { co_return std::nullopt; }
    QCoro::Task<void> dispose() override { co_return; }
};

// The base class gets three null pointers, so its own code that uses them must not run. These
// overrides complete at once instead; another base method that the bloc comes to call needs an
// override here too.
class NoAlarms final : public TaskAlarmCoordinator {
public:
    NoAlarms() : TaskAlarmCoordinator(nullptr, nullptr, nullptr) {}
    QCoro::Task<void> reconcileAll() override { co_return; }
    QCoro::Task<void> upsert(Task, LinkedAlarmDraft) override { co_return; }
};

} // namespace

// Scenes can look these tasks up by id through TasksGalleryContext::task, which aborts on an
// unknown id, so renaming an id here means changing the scenes that ask for it. The dates are
// chosen around the fixed clock, 15 June 10:00, and must move together with it.
QList<Task> galleryTasks()
{
    QList<Task> tasks;

    TaskFields inbox = base(u"inbox"_s, u"خرید هدیهٔ تولد مادر"_s, TaskStatus::inbox);
    inbox.description = u"یک کتاب شعر یا یک گلدان کوچک"_s;
    tasks << Task(inbox);

    TaskFields low = base(u"inbox-low"_s, u"مرتب کردن کشوی میز"_s, TaskStatus::inbox);
    low.priority = TaskPriority::low;
    low.energyRequirement = TaskEnergyRequirement::recovery;
    tasks << Task(low);

    TaskFields planned = base(u"planned"_s, u"نوشتن گزارش هفتگی"_s, TaskStatus::planned);
    planned.description =
        u"جمع‌بندی کارهای انجام‌شده و برنامهٔ هفتهٔ بعد، با نمودار پیشرفت هر پروژه و فهرست کارهای عقب‌افتاده برای جلسهٔ دوشنبه"_s;
    planned.priority = TaskPriority::high;
    planned.energyRequirement = TaskEnergyRequirement::deep;
    planned.estimatedDuration = minutes(90);
    // Later on the gallery's own day, four and a half hours after its clock.
    planned.scheduledAt = DateTime::local(2025, 6, 15, 14, 30);
    planned.reminder = TaskReminder{true, 30, 540};
    planned.deferCount = 3;
    // NoGoals answers nullopt for this id, so the task carries a link whose goal cannot be found.
    planned.goalId = u"goal-career"_s;
    tasks << Task(planned);

    TaskFields day = base(u"planned-day"_s, u"تمدید بیمهٔ خودرو"_s, TaskStatus::planned);
    // The day after the gallery's clock, given without a time of day.
    day.scheduledAt = DateTime::local(2025, 6, 16);
    day.reminder = TaskReminder{true, 0, 540};
    tasks << Task(day);

    TaskFields yesterday = base(u"yesterday"_s, u"تماس با دفتر بیمه"_s, TaskStatus::planned);
    // Lies 25 hours before the gallery's clock while the status is still planned, which makes this
    // an overdue task from the day before.
    yesterday.scheduledAt = DateTime::local(2025, 6, 14, 9, 0);
    yesterday.deferCount = 2;
    tasks << Task(yesterday);

    TaskFields older = base(u"older"_s, u"پس دادن کتاب کتابخانه"_s, TaskStatus::planned);
    older.priority = TaskPriority::low;
    // Overdue by several days: from 10 June 18:00 to the clock are 4 days and 16 hours.
    older.scheduledAt = DateTime::local(2025, 6, 10, 18, 0);
    older.tags = {u"book-reading"_s};
    tasks << Task(older);

    TaskFields critical = base(u"critical"_s, u"پرداخت قبض برق"_s, TaskStatus::planned);
    critical.priority = TaskPriority::critical;
    // Two hours ahead of the clock, with the due time at the end of the same day, so the task is
    // neither late nor past due.
    critical.scheduledAt = DateTime::local(2025, 6, 15, 12, 0);
    critical.dueAt = DateTime::local(2025, 6, 15, 23, 59);
    tasks << Task(critical);

    TaskFields running = base(u"in-progress"_s, u"آماده کردن ارائهٔ پروژه"_s, TaskStatus::inProgress);
    running.energyRequirement = TaskEnergyRequirement::deep;
    running.scheduledAt = DateTime::local(2025, 6, 15, 9, 0);
    // Started five minutes after its scheduled time, which is 55 minutes before the gallery's
    // clock.
    running.startedAt = DateTime::local(2025, 6, 15, 9, 5);
    running.estimatedDuration = minutes(150);
    // One of the four parts is done. The part estimates add up to 195 minutes while the task
    // itself says 150; the two values are set independently and nothing here reconciles them.
    running.blocks = blocks(
        running.id,
        {{u"جمع‌آوری داده‌ها"_s, true},
         {u"طراحی اسلایدها"_s, false},
         {QString(), false},
         {u"تمرین ارائه با زمان‌سنج و یادداشت کردن پرسش‌های احتمالی حاضران"_s,
          false}},
        {45, 60, 90, 0});
    tasks << Task(running);

    TaskFields missed = base(u"not-completed"_s, u"ورزش صبحگاهی"_s, TaskStatus::notCompleted);
    missed.energyRequirement = TaskEnergyRequirement::recovery;
    // Two days before the gallery's day, so the missed task belongs to the past.
    missed.scheduledAt = DateTime::local(2025, 6, 13, 7, 0);
    missed.deferCount = 1;
    tasks << Task(missed);

    TaskFields study = base(u"education"_s, u"مرور فصل سوم آمار"_s, TaskStatus::planned);
    study.scheduledAt = DateTime::local(2025, 6, 17, 16, 0);
    study.estimatedDuration = minutes(45);
    study.tags = {u"source:education"_s};
    tasks << Task(study);

    TaskFields done = base(u"completed"_s, u"تمیز کردن بالکن"_s, TaskStatus::completed);
    done.scheduledAt = DateTime::local(2025, 6, 14, 17, 0);
    // Finished 70 minutes after its scheduled time, on the day before the gallery's clock.
    done.completedAt = DateTime::local(2025, 6, 14, 18, 10);
    done.blocks = blocks(done.id, {{u"جارو کردن"_s, true}, {u"شستن گلدان‌ها"_s, true}});
    tasks << Task(done);

    TaskFields cancelled = base(u"cancelled"_s, u"رزرو بلیت کنسرت"_s, TaskStatus::cancelled);
    cancelled.scheduledAt = DateTime::local(2025, 6, 12, 20, 0);
    // Cancelled 32 hours before it was due to take place. Both parts are marked done all the same,
    // since part completion does not follow the task's status.
    cancelled.cancelledAt = DateTime::local(2025, 6, 11, 12, 0);
    cancelled.blocks = blocks(cancelled.id, {{u"انتخاب صندلی"_s, true}, {u"پرداخت"_s, true}});
    tasks << Task(cancelled);

    // MemoryTaskRepository leaves this task out unless the filter names its status or includes
    // archived tasks.
    TaskFields archived = base(u"archived"_s, u"برنامه‌ریزی سفر بهاری"_s, TaskStatus::archived);
    archived.priority = TaskPriority::high;
    archived.description = u"سفر نوروز به شیراز"_s;
    archived.tags = {u"travel"_s};
    tasks << Task(archived);

    return tasks;
}

// Wires the use cases by hand and starts the bloc. Changes made through it stay in its own
// repository and do not flow back into the list passed in.
std::shared_ptr<TaskBloc> makeGalleryBloc(const QList<Task> &tasks, std::shared_ptr<ClockService> clock)
{
    // This one instance goes to all the users of tasks below. With separate instances, a task
    // completed through one use case would still look open to the next read.
    auto repository = std::make_shared<MemoryTaskRepository>(tasks);
    auto validator = std::make_shared<TaskValidator>();
    auto uuids = std::make_shared<DefaultUuidService>();
    auto activities = std::make_shared<NoActivities>();
    // The scheduler gets the same clock as the use cases, so the reminder code and the task code
    // agree on the current time.
    auto scheduler = std::make_shared<NotificationScheduler>(std::make_shared<NoNotifications>(), clock);
    TaskBloc::Dependencies d;
    d.getTasks = std::make_shared<GetTasks>(repository, std::make_shared<NoGoals>());
    d.createTask = std::make_shared<CreateTask>(repository, uuids, clock, validator);
    d.updateTask = std::make_shared<UpdateTask>(repository, clock, validator);
    d.deleteTask = std::make_shared<DeleteTask>(repository);
    d.completeTask = std::make_shared<CompleteTask>(repository, clock);
    d.rescheduleTask = std::make_shared<RescheduleTask>(repository, clock);
    d.reorderKanbanTask = std::make_shared<ReorderKanbanTask>(repository);
    d.decomposeTask = std::make_shared<DecomposeTask>(repository, nullptr, clock);
    d.changeTaskVersion = std::make_shared<ChangeTaskVersion>(repository, clock);
    d.getActivityReports = std::make_shared<GetTaskActivityReports>(activities);
    d.saveActivityReport = std::make_shared<SaveTaskActivityReport>(activities, repository, uuids, clock);
    d.deleteActivityReport = std::make_shared<DeleteTaskActivityReport>(activities, repository, clock);
    d.repository = repository;
    // A second NoGoals object does no harm to consistency, because the class keeps no state.
    const auto goals = std::make_shared<NoGoals>();
    d.linkTaskToGoal = std::make_shared<LinkTaskToGoal>(goals, repository, clock);
    d.unlinkTaskFromGoal = std::make_shared<UnlinkTaskFromGoal>(goals, repository, clock);
    d.eventBus = std::make_shared<EventBus>();
    d.reminders = std::make_shared<TaskReminderCoordinator>(repository, std::make_shared<InMemorySettingsRepository>(),
                                                            scheduler, clock);
    d.alarms = std::make_shared<NoAlarms>();
    d.clock = clock;
    auto bloc = std::make_shared<TaskBloc>(std::move(d));
    // The start event has to be added before the loop, which then handles events until the state
    // is ready. After 20 turns it stops waiting and the bloc is returned in whatever state it has
    // reached, without an error.
    bloc->add(TaskEvent{TaskStarted{}});
    for (int turn = 0; turn < 20 && bloc->state().status != TaskViewStatus::ready; ++turn)
        QApplication::processEvents();
    return bloc;
}

} // namespace vevuvi
