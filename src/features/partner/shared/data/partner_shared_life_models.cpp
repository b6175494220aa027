#include "features/partner/shared/data/partner_shared_life_models.h"

#include "core/errors/core_error.h"
#include "core/shared/plain_value.h"
#include "features/partner/data/partner_strict_json.h"

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace pj = partner_json;

namespace {

template <typename E>
E enumOf(const ValueMap &map, const QString &key, const QString &unknown)
{
    const QString text = pj::requiredText(map, key);
    const std::optional<E> value = enumFromName<E>(text);
    if (!value)
        throw FormatError(unknown + text);
    return *value;
}

// An object's keys taken as text.
ValueMap textKeyed(const ValueMap &map)
{
    bool allText = true;
    for (const ValueMap::Entry &entry : map)
        allText = allText && entry.key.isString();
    if (allText)
        return map;
    ValueMap keyed;
    for (const ValueMap::Entry &entry : map)
        keyed.insert(Value(plainText(entry.key)), entry.value);
    return keyed;
}

ValueMap objectOf(const Value &json, const QString &label)
{
    return textKeyed(pj::object(json, label));
}

QList<PartnerSharedReactionCount> reactionsOf(const ValueMap &map)
{
    const Value *value = map.find(Value(u"reactions"_s));
    if (!value || value->isNull())
        return {};
    const std::optional<ValueList> items = value->asList();
    if (!items)
        throw FormatError(u"reactions must be a list."_s);
    QList<PartnerSharedReactionCount> reactions;
    reactions.reserve(items->size());
    for (const Value &item : *items) {
        const ValueMap object = objectOf(item, u"reactions"_s);
        PartnerSharedReactionCount count;
        count.reaction = enumOf<PartnerSharedReaction>(object, u"reaction"_s, u"Unknown reaction: "_s);
        count.count = pj::integer(object, u"count"_s);
        count.mine = pj::boolean(object, u"mine"_s);
        reactions.append(count);
    }
    return reactions;
}

template <typename T, typename Read>
QList<T> listOf(const Value &json, const QString &key, Read read)
{
    const ValueMap &map = PartnerSharedLifeModels::requireObject(json);
    const Value *value = map.find(Value(key));
    const std::optional<ValueList> items = value ? value->asList() : std::nullopt;
    if (!items)
        throw FormatError(key + u" must be a list."_s);
    QList<T> records;
    records.reserve(items->size());
    for (const Value &item : *items)
        records.append(read(item, key));
    return records;
}

} // namespace

const ValueMap &PartnerSharedLifeModels::requireObject(const Value &json)
{
    return pj::object(json, u"response"_s);
}

PartnerSharedTask PartnerSharedLifeModels::task(const Value &json, const QString &label)
{
    const ValueMap map = objectOf(json, label);
    PartnerSharedTask task;
    task.id = pj::requiredText(map, u"id"_s);
    task.title = pj::requiredText(map, u"title"_s);
    task.description = pj::optionalText(map, u"description"_s).value_or(QString());
    task.assignment = enumOf<PartnerSharedTaskAssignment>(map, u"assignment"_s, u"Unknown assignment: "_s);
    task.assignmentStatus =
        enumOf<PartnerSharedAssignmentStatus>(map, u"assignmentStatus"_s, u"Unknown assignment status: "_s);
    task.assignedToMe = pj::boolean(map, u"assignedToMe"_s);
    task.createdByMe = pj::boolean(map, u"createdByMe"_s);
    task.scheduledAt = pj::optionalDateTime(map, u"scheduledAt"_s);
    task.dueAt = pj::optionalDateTime(map, u"dueAt"_s);
    task.status = enumOf<PartnerSharedTaskStatus>(map, u"status"_s, u"Unknown task status: "_s);
    task.completedByMe = pj::boolean(map, u"completedByMe"_s);
    task.completedByPartner = pj::boolean(map, u"completedByPartner"_s);
    task.revision = pj::integer(map, u"revision"_s);
    task.createdAt = pj::dateTime(map, u"createdAt"_s);
    task.updatedAt = pj::dateTime(map, u"updatedAt"_s);
    return task;
}

PartnerSharedEvent PartnerSharedLifeModels::event(const Value &json, const QString &label)
{
    const ValueMap map = objectOf(json, label);
    PartnerSharedEvent event;
    event.id = pj::requiredText(map, u"id"_s);
    event.title = pj::requiredText(map, u"title"_s);
    event.description = pj::optionalText(map, u"description"_s).value_or(QString());
    event.startsAt = pj::dateTime(map, u"startsAt"_s);
    event.endsAt = pj::dateTime(map, u"endsAt"_s);
    event.isAllDay = pj::boolean(map, u"isAllDay"_s);
    event.location = pj::optionalText(map, u"location"_s);
    pj::boolean(map, u"createdByMe"_s);
    event.revision = pj::integer(map, u"revision"_s);
    pj::dateTime(map, u"createdAt"_s);
    pj::dateTime(map, u"updatedAt"_s);
    return event;
}

PartnerSharedHabit PartnerSharedLifeModels::habit(const Value &json, const QString &label)
{
    const ValueMap map = objectOf(json, label);
    const Value *days = map.find(Value(u"daysOfWeek"_s));
    const Value *completions = map.find(Value(u"completionDays"_s));
    const std::optional<ValueList> dayItems = days ? days->asList() : std::nullopt;
    if (!dayItems || !completions || !completions->isMap())
        throw FormatError(u"habit fields are invalid."_s);
    PartnerSharedHabit habit;
    for (const ValueMap::Entry &entry : completions->toMap()) {
        if (!entry.value.isMap())
            throw FormatError(u"completionDays must be an object."_s);
        const ValueMap day = textKeyed(entry.value.toMap());
        PartnerSharedHabitDayCompletion completion;
        completion.me = pj::boolean(day, u"me"_s);
        completion.partner = pj::boolean(day, u"partner"_s);
        habit.completionDays.insert(plainText(entry.key), completion);
    }
    habit.id = pj::requiredText(map, u"id"_s);
    habit.title = pj::requiredText(map, u"title"_s);
    habit.description = pj::optionalText(map, u"description"_s).value_or(QString());
    habit.mode = enumOf<PartnerSharedHabitMode>(map, u"mode"_s, u"Unknown habit mode: "_s);
    for (const Value &day : *dayItems) {
        if (!day.isInt())
            throw FormatError(u"daysOfWeek must be integers."_s);
        // Outside the week as it came: a day too large for an int is not cut onto a weekday.
        habit.daysOfWeek.append(int(std::clamp<qint64>(day.toInt(), INT_MIN, INT_MAX)));
    }
    pj::boolean(map, u"createdByMe"_s);
    habit.revision = pj::integer(map, u"revision"_s);
    habit.reactions = reactionsOf(map);
    pj::dateTime(map, u"createdAt"_s);
    habit.updatedAt = pj::dateTime(map, u"updatedAt"_s);
    return habit;
}

PartnerSharedGoal PartnerSharedLifeModels::goal(const Value &json, const QString &label)
{
    const ValueMap map = objectOf(json, label);
    PartnerSharedGoal goal;
    goal.id = pj::requiredText(map, u"id"_s);
    goal.title = pj::requiredText(map, u"title"_s);
    goal.description = pj::optionalText(map, u"description"_s).value_or(QString());
    goal.dueAt = pj::optionalDateTime(map, u"dueAt"_s);
    goal.progress = int(std::clamp<qint64>(pj::integer(map, u"progress"_s), INT_MIN, INT_MAX));
    goal.completed = pj::requiredText(map, u"status"_s) == u"completed"_s;
    pj::boolean(map, u"createdByMe"_s);
    goal.revision = pj::integer(map, u"revision"_s);
    goal.reactions = reactionsOf(map);
    pj::dateTime(map, u"createdAt"_s);
    goal.updatedAt = pj::dateTime(map, u"updatedAt"_s);
    return goal;
}

PartnerSharedStatus PartnerSharedLifeModels::status(const Value &json, const QString &label)
{
    const ValueMap map = objectOf(json, label);
    PartnerSharedStatus status;
    status.id = pj::requiredText(map, u"id"_s);
    const QString kind = pj::requiredText(map, u"kind"_s);
    const std::optional<PartnerSharedStatusKind> known = partnerSharedStatusKindFromWire(kind);
    if (!known)
        throw FormatError(u"Unknown status kind: "_s + kind);
    status.kind = *known;
    status.note = pj::optionalText(map, u"note"_s).value_or(QString());
    status.isMine = pj::boolean(map, u"isMine"_s);
    status.expiresAt = pj::dateTime(map, u"expiresAt"_s);
    status.revision = pj::integer(map, u"revision"_s);
    status.reactions = reactionsOf(map);
    pj::dateTime(map, u"createdAt"_s);
    status.updatedAt = pj::dateTime(map, u"updatedAt"_s);
    return status;
}

PartnerSharedReactionCount PartnerSharedLifeModels::reactionCount(const Value &json)
{
    return reactionsOf(ValueMap{{u"reactions"_s, Value(ValueList{json})}}).first();
}

QList<PartnerSharedTask> PartnerSharedLifeModels::taskList(const Value &json)
{
    return listOf<PartnerSharedTask>(json, u"tasks"_s, &PartnerSharedLifeModels::task);
}

QList<PartnerSharedEvent> PartnerSharedLifeModels::eventList(const Value &json)
{
    return listOf<PartnerSharedEvent>(json, u"events"_s, &PartnerSharedLifeModels::event);
}

QList<PartnerSharedHabit> PartnerSharedLifeModels::habitList(const Value &json)
{
    return listOf<PartnerSharedHabit>(json, u"habits"_s, &PartnerSharedLifeModels::habit);
}

QList<PartnerSharedGoal> PartnerSharedLifeModels::goalList(const Value &json)
{
    return listOf<PartnerSharedGoal>(json, u"goals"_s, &PartnerSharedLifeModels::goal);
}

QList<PartnerSharedStatus> PartnerSharedLifeModels::statusList(const Value &json)
{
    QList<PartnerSharedStatus> statuses =
        listOf<PartnerSharedStatus>(json, u"statuses"_s, &PartnerSharedLifeModels::status);
    pj::optionalText(requireObject(json), u"partnerDisplayName"_s);
    return statuses;
}

QList<PartnerSharedReactionCount> PartnerSharedLifeModels::reactionSummary(const Value &json)
{
    const ValueMap map = textKeyed(requireObject(json));
    pj::requiredText(map, u"targetId"_s);
    return reactionsOf(map);
}

PartnerSharedToday PartnerSharedLifeModels::today(const Value &json)
{
    const ValueMap map = textKeyed(requireObject(json));
    const Value *tasks = map.find(Value(u"tasks"_s));
    const Value *events = map.find(Value(u"events"_s));
    const std::optional<ValueList> taskItems = tasks ? tasks->asList() : std::nullopt;
    const std::optional<ValueList> eventItems = events ? events->asList() : std::nullopt;
    if (!taskItems || !eventItems)
        throw FormatError(u"today lists are invalid."_s);
    pj::requiredText(map, u"spaceId"_s);
    PartnerSharedToday today;
    today.partnerDisplayName = pj::optionalText(map, u"partnerDisplayName"_s);
    for (const Value &item : *taskItems)
        today.tasks.append(task(item, u"tasks"_s));
    for (const Value &item : *eventItems)
        today.events.append(event(item, u"events"_s));
    return today;
}

} // namespace vevuvi
