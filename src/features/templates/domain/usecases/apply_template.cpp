/*
 * Applies a stored template by walking its items in order and creating one note, habit or task for
 * each. Every item gets its day from the start date plus its offset, and its type picks the
 * service that stores it. Tasks and habits are created through awaited coroutines, one after the
 * other, while notes are stored synchronously. The ids of what was made and of the items that
 * failed gather in one result, which is returned after the last item.
 */
#include "features/templates/domain/usecases/apply_template.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/shared/value.h"
#include "features/habit_tracker/domain/usecases/create_habit.h"
#include "features/habit_tracker/domain/usecases/create_habit_input.h"
#include "features/notes/domain/note.h"
#include "features/notes/domain/repositories/note_repository.h"
#include "features/tasks/domain/entities/task.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/templates/domain/entities/planner_template.h"
#include "features/templates/domain/repositories/template_repository.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The metadata's "weekdays" as a set of 1..7 in first-seen order; every day without any.
QList<int> habitWeekdays(const TemplateItem &item)
{
    QList<int> days;
    const std::optional<ValueList> list = item.metadata().value(u"weekdays"_s).asList();
    if (list) {
        for (const Value &v : *list) {
            std::optional<qint64> day;
            // Truncates toward zero, so 3.9 counts as day 3, while 0.9 becomes 0 and is dropped by
            // the range test below.
            if (const std::optional<double> n = v.asNumber(); n && std::isfinite(*n))
                day = qint64(std::trunc(*n));
            else if (const std::optional<QString> text = v.asString()) {
                bool ok = false;
                // The whole trimmed text must be an integer: " 5 " gives 5, while "5.0" leaves ok
                // false and the entry is skipped.
                const qint64 parsed = text->trimmed().toLongLong(&ok);
                if (ok)
                    day = parsed;
            }
            // Entries that are unreadable, out of range or repeated are skipped without an error:
            // 2, "2", 9, 5 gives 2, 5.
            if (day && *day >= 1 && *day <= 7 && !days.contains(int(*day)))
                days.push_back(int(*day));
        }
    }
    // Also reached when a list is there but none of its entries was usable, so the result is never
    // empty.
    if (days.isEmpty())
        days = {1, 2, 3, 4, 5, 6, 7};
    return days;
}

} // namespace

ApplyTemplate::ApplyTemplate(std::shared_ptr<TemplateRepository> templates, std::shared_ptr<TaskRepository> tasks,
                             std::shared_ptr<NoteRepository> notes, std::shared_ptr<CreateHabit> createHabit,
                             std::shared_ptr<UuidService> uuid, std::shared_ptr<ClockService> clock)
    : _templates(std::move(templates)),
      _tasks(std::move(tasks)),
      _notes(std::move(notes)),
      _createHabit(std::move(createHabit)),
      _uuid(std::move(uuid)),
      _clock(std::move(clock))
{
}

QCoro::Task<ApplyTemplateResult> ApplyTemplate::call(DateTime startDate, QString templateId)
{
    // These copies live in the coroutine frame and keep the services alive across each co_await.
    // After the first suspension the loop uses them and no member, so it does not depend on this
    // object still existing.
    const std::shared_ptr<TaskRepository> tasks = _tasks;
    const std::shared_ptr<NoteRepository> notes = _notes;
    const std::shared_ptr<CreateHabit> createHabit = _createHabit;
    const std::shared_ptr<UuidService> uuid = _uuid;
    const std::shared_ptr<ClockService> clock = _clock;
    const std::optional<PlannerTemplate> found = _templates->getById(templateId);
    // Thrown inside a coroutine, so the caller receives it when it awaits the returned task.
    if (!found)
        throw NotFoundException(u"قالب پیدا نشد."_s);
    // The day is read in local time, so a UTC start late in the evening can already belong to the
    // next local day.
    const DateTime local = startDate.toLocal();
    const QString templateTag = u"template:"_s + found->id();
    QList<TemplateItem> items = found->items();
    // Items that share an order keep their stored sequence. The id lists in the result follow this
    // sorted order.
    std::stable_sort(items.begin(), items.end(),
                     [](const TemplateItem &a, const TemplateItem &b) { return a.order() < b.order(); });

    ApplyTemplateResult result;
    for (const TemplateItem &item : items) {
        // Covers building the entity as well as storing it, so a value that an entity refuses also
        // counts as a failed item and the loop goes on.
        try {
            // Calendar days, so a clock change between them moves no item off its midnight.
            const DateTime day = DateTime::local(local.year(), local.month(), local.day() + item.dayOffset());
            // The minutes go in with hour 0 and DateTime::local carries them into hours: 570 means
            // 09:30. Without a startMinute the item starts at the beginning of its day.
            const DateTime start =
                item.startMinute() ? DateTime::local(day.year(), day.month(), day.day(), 0, *item.startMinute()) : day;
            const DateTime now = clock->utcNow();
            switch (item.type()) {
            case TemplateItemType::note: {
                // The note gets neither the computed start nor the duration. Its tag, "template:"
                // plus the template id, is what ties it to the template.
                const Note stored = notes->create(Note({.id = uuid->generateSortable(),
                                                        .title = item.title(),
                                                        .content = item.description(),
                                                        .tags = {templateTag},
                                                        .createdAt = now,
                                                        .updatedAt = now}));
                result.createdNoteIds.push_back(stored.id());
                break;
            }
            case TemplateItemType::habit: {
                const QList<int> weekdays = habitWeekdays(item);
                // Neither the day offset nor the template tag is passed on to a habit; its days
                // come from the metadata alone.
                HabitSchedule::Fields schedule;
                schedule.weekdays = weekdays;
                // Between 1 and 7, because habitWeekdays returns distinct days and at least one of
                // them.
                schedule.targetDaysPerWeek = int(weekdays.size());
                if (item.startMinute())
                    schedule.reminderTime = std::chrono::minutes(*item.startMinute());
                CreateHabitInput input;
                input.title = item.title();
                input.description = item.description();
                input.unit = u"بار"_s;
                input.schedule = HabitSchedule(schedule);
                input.targetValue = 1.0;
                input.colorValue = 0xFF4F8F87;
                input.iconCodePoint = 0xE86C;
                QCoro::Task<Habit> creating = createHabit->call(std::move(input));
                const Habit habit = co_await std::move(creating);
                result.createdHabitIds.push_back(habit.id());
                break;
            }
            // Both types are stored as tasks; the extra "time-block" tag below is the only
            // difference between them.
            case TemplateItemType::task:
            case TemplateItemType::timeBlock: {
                TaskFields f;
                f.id = uuid->generateSortable();
                f.title = item.title();
                f.description = item.description();
                f.priority = enumFromName<TaskPriority>(item.priority(), TaskPriority::medium);
                f.energyRequirement =
                    enumFromName<TaskEnergyRequirement>(item.energyRequirement(), TaskEnergyRequirement::routine);
                f.status = TaskStatus::planned;
                f.scheduledAt = start;
                // The due time is the end of the planned slot: a start at 09:30 with a duration of
                // 30 minutes is due at 10:00.
                f.dueAt = start.add(item.duration());
                f.estimatedDuration = item.duration();
                f.tags = {templateTag};
                if (item.type() == TemplateItemType::timeBlock)
                    f.tags.push_back(u"time-block"_s);
                f.createdAt = now;
                f.updatedAt = now;
                QCoro::Task<Task> creating = tasks->createTask(Task(std::move(f)));
                const Task stored = co_await std::move(creating);
                result.createdTaskIds.push_back(stored.id());
                break;
            }
            }
        } catch (...) {
            // This is the template item's own id, whereas the created lists hold the ids of the
            // new records.
            result.failedItemIds.push_back(item.id());
        }
    }
    co_return result;
}

} // namespace vevuvi
