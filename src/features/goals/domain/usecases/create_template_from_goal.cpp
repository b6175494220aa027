/*
 * Builds and stores a planner template from a goal: milestones, linked tasks and linked habits
 * become items in that order, and milestone and task dates turn into day offsets from the goal's
 * start. The goal's write gate is held from before the reads to the final update, so the new
 * history record and revision rest on the goal as stored. The template is created before the goal
 * is updated because the history record carries the template's id and name.
 */
#include "features/goals/domain/usecases/create_template_from_goal.h"

#include "core/datetime/civil_calendar.h"
#include "core/errors/app_exception.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/shared/value.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/goals/domain/usecases/goal_use_case_support.h"
#include "features/templates/domain/repositories/template_repository.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace goal_use_cases;

namespace {

// A UTC moment is made local before its day is taken, because the two can fall on different days:
// at an offset of +03:30, 22:00 UTC is already 01:30 of the next day.
HabitDay dayOf(const DateTime &t)
{
    return HabitDay::of(t.isUtc() ? t.toLocal() : t);
}

// A missing date and a date before the anchor both give 0, so offsets are never negative. With the
// anchor on 10 March, 14 March gives 4 and 8 March gives 0. Counting civil days instead of elapsed
// hours keeps a 23- or 25-hour day from shifting the result.
int dayOffset(HabitDay anchor, const std::optional<DateTime> &date)
{
    if (!date)
        return 0;
    const HabitDay d = dayOf(*date);
    const qint64 days =
        civil::daysFromCivil(d.year, d.month, d.day) - civil::daysFromCivil(anchor.year, anchor.month, anchor.day);
    return int(std::max<qint64>(0, days));
}

// The `other` case leaves the switch and shares the last return, so a value outside the listed
// categories gets that label too.
QString categoryLabel(GoalCategory category)
{
    switch (category) {
    case GoalCategory::education:
        return u"تحصیلی"_s;
    case GoalCategory::work:
        return u"کاری"_s;
    case GoalCategory::personal:
        return u"شخصی"_s;
    case GoalCategory::financial:
        return u"مالی"_s;
    case GoalCategory::health:
        return u"سلامتی"_s;
    case GoalCategory::other:
        break;
    }
    return u"سایر"_s;
}

} // namespace

CreateTemplateFromGoal::CreateTemplateFromGoal(std::shared_ptr<GoalRepository> goals,
                                               std::shared_ptr<TemplateRepository> templates,
                                               std::shared_ptr<GetGoalConnections> connections,
                                               std::shared_ptr<UuidService> uuid, std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)),
      _templates(std::move(templates)),
      _connections(std::move(connections)),
      _uuid(std::move(uuid)),
      _clock(std::move(clock))
{
}

QCoro::Task<PlannerTemplate> CreateTemplateFromGoal::call(QString goalId)
{
    // Local copies keep the services alive in the coroutine frame: after a co_await the use case
    // itself may be gone, so no member is read past this point.
    const std::shared_ptr<GoalRepository> goals = _goals;
    const std::shared_ptr<TemplateRepository> templates = _templates;
    const std::shared_ptr<GetGoalConnections> connections = _connections;
    const std::shared_ptr<UuidService> uuid = _uuid;
    const std::shared_ptr<ClockService> clock = _clock;

    // The lock is a local of the coroutine, so it is held until the coroutine ends, whether by
    // co_return or by an exception.
    QCoro::Task<GoalWriteGate::Lock> locking = goals->writeGate().acquire({goalId});
    const GoalWriteGate::Lock lock = co_await std::move(locking);
    // An unknown goal stops here, before any tasks or habits are read.
    if (!goals->getById(goalId))
        throwGoalNotFound();
    QCoro::Task<GoalConnections> reading = connections->call(goalId);
    const GoalConnections c = co_await std::move(reading);
    // Read again under the lock after the wait: write over what is stored now.
    const std::optional<Goal> goal = goals->getById(goalId);
    if (!goal)
        throwGoalNotFound();
    // Day 0 of the template. A goal without a start date counts from the day it was created.
    const HabitDay anchor = dayOf(goal->startDate().value_or(goal->createdAt()));

    QList<TemplateItem> items;
    // `order` is the list size before the append, so it runs 0, 1, 2 and on without gaps across
    // the three loops below. Two milestones and a task get 0, 1 and 2.
    const auto next = [&](TemplateItemFields f) {
        f.id = uuid->generateSortable();
        f.order = int(items.size());
        items.push_back(TemplateItem(std::move(f)));
    };
    for (const Milestone &m : goal->milestones())
        next({.type = TemplateItemType::note,
              .title = u"مرحله: "_s + m.title(),
              .description = m.description(),
              .dayOffset = dayOffset(anchor, m.startDate()),
              .duration = std::chrono::seconds(300),
              .metadata = ValueMap{{u"sourceGoalId"_s, goal->id()},
                                   {u"sourceMilestoneId"_s, m.id()},
                                   {u"milestoneWeight"_s, m.weight()}}});
    // Linked tasks are not filtered by status, so completed and cancelled ones become items as
    // well.
    for (const Task &t : c.linkedTasks) {
        // The scheduled time wins over the due time, and the same choice feeds both the day offset
        // and the start minute. A task with neither lands on day 0 without a start minute.
        const std::optional<DateTime> date = t.scheduledAt() ? t.scheduledAt() : t.dueAt();
        std::optional<int> startMinute;
        if (date) {
            const DateTime local = date->toLocal();
            // Minutes since local midnight: 14:30 gives 14 * 60 + 30 = 870.
            startMinute = local.hour() * 60 + local.minute();
        }
        ValueMap metadata{{u"sourceGoalId"_s, goal->id()}};
        if (t.milestoneId())
            metadata.insert(u"sourceMilestoneId"_s, *t.milestoneId());
        next({.type = TemplateItemType::task,
              .title = t.title(),
              .description = t.description(),
              .dayOffset = dayOffset(anchor, date),
              .startMinute = startMinute,
              .duration = t.estimatedDuration().value_or(std::chrono::seconds(1800)),
              .priority = enumName(t.priority()),
              .energyRequirement = enumName(t.energyRequirement()),
              .metadata = metadata});
    }
    for (const Habit &h : c.linkedHabits) {
        std::optional<int> startMinute;
        if (const std::optional<Duration> &reminder = h.schedule().reminderTime()) {
            // The reminder is a duration from the start of the day, cut to whole minutes: 07:30
            // gives 450. Values past 1439 (23:59) or below 0 leave the item without a start
            // minute.
            const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(*reminder).count();
            if (minutes >= 0 && minutes <= 1439)
                startMinute = int(minutes);
        }
        QList<qint64> weekdays;
        for (int d : h.schedule().weekdays())
            weekdays.push_back(d);
        ValueMap metadata{{u"weekdays"_s, Value::intList(weekdays)},
                          {u"targetDaysPerWeek"_s, qint64(h.schedule().targetDaysPerWeek())},
                          {u"targetValue"_s, h.targetValue()},
                          {u"unit"_s, h.unit()},
                          {u"sourceGoalId"_s, goal->id()}};
        if (h.milestoneId())
            metadata.insert(u"sourceMilestoneId"_s, *h.milestoneId());
        // No day offset is set for a habit; its recurrence travels in the metadata as weekdays and
        // days per week. The length comes from the goal's preferred session, not from the habit.
        next({.type = TemplateItemType::habit,
              .title = h.title(),
              .description = h.description(),
              .startMinute = startMinute,
              .duration = std::chrono::minutes(goal->preferredSessionMinutes()),
              .metadata = metadata});
    }
    // Checked before anything is written, so a goal with nothing to capture leaves neither a
    // template nor a history record.
    if (items.isEmpty())
        throw ValidationException(u"برای ساخت قالب، حداقل یک مرحله، کار یا عادت لازم است."_s);

    const DateTime now = clock->now();
    QStringList tags = goal->tags();
    tags << u"goal-template"_s << u"source:"_s + goal->id();
    const PlannerTemplate stored = templates->create(PlannerTemplate({.id = uuid->generateSortable(),
                                                                      .name = goal->title(),
                                                                      .description = goal->description(),
                                                                      .category = categoryLabel(goal->category()),
                                                                      .items = items,
                                                                      .tags = tags,
                                                                      .createdAt = now,
                                                                      .updatedAt = now}));
    // The patch replaces the whole history, so the new record is appended to a copy of the
    // existing ones.
    QList<GoalChangeRecord> history = goal->changeHistory();
    history.append(
        GoalChangeRecord(uuid->generateSortable(), now, u"هدف به قالب تبدیل شد"_s, GoalChangeType::templateCreated,
                         u"قالب «"_s + stored.name() + u"» با "_s
                             + StringX::toPersianDigits(QString::number(items.size())) + u" مورد ساخته شد."_s,
                         {{u"templateId"_s, stored.id()}}));
    GoalPatch patch;
    patch.changeHistory = history;
    patch.updatedAt = now;
    // Counted up from the goal read again under the lock, so revision 5 is stored as 6.
    patch.revision = goal->revision() + 1;
    goals->update(goal->copyWith(patch));
    co_return stored;
}

} // namespace vevuvi
