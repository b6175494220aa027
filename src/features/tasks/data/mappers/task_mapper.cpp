/*
 * Converts tasks between the domain entity and the map that is stored. toModel writes its entries
 * in a fixed order, and toEntity asks for each one by key together with its position in that
 * order, so a new or moved key means changing both sides. Reading is lenient: missing or unknown
 * values get defaults, and some of these depend on the schema version stored in the record.
 * Versions and blocks are nested maps with position numbers of their own.
 */
#include "features/tasks/data/mappers/task_mapper.h"

#include "core/shared/clock_service.h"
#include "features/tasks/data/models/record_readers.h"

#include <QStringList>

#include <algorithm>

#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using records::field;

// The record's keys, in the order they are written.
struct Keys {
    Value schemaVersion{u"schemaVersion"_s};
    Value id{u"id"_s};
    Value title{u"title"_s};
    Value description{u"description"_s};
    Value status{u"status"_s};
    Value priority{u"priority"_s};
    Value energyRequirement{u"energyRequirement"_s};
    Value estimatedDurationSeconds{u"estimatedDurationSeconds"_s};
    Value actualDurationSeconds{u"actualDurationSeconds"_s};
    Value scheduledAt{u"scheduledAt"_s};
    Value dueAt{u"dueAt"_s};
    Value reminder{u"reminder"_s};
    Value startedAt{u"startedAt"_s};
    Value completedAt{u"completedAt"_s};
    Value cancelledAt{u"cancelledAt"_s};
    Value createdAt{u"createdAt"_s};
    Value updatedAt{u"updatedAt"_s};
    Value deferCount{u"deferCount"_s};
    Value kanbanOrder{u"kanbanOrder"_s};
    Value tags{u"tags"_s};
    Value versions{u"versions"_s};
    Value activeVersionId{u"activeVersionId"_s};
    Value blocks{u"blocks"_s};
    Value goalId{u"goalId"_s};
    Value milestoneId{u"milestoneId"_s};
    Value noteId{u"noteId"_s};
    Value revision{u"revision"_s};
    // Reminder map.
    Value enabled{u"enabled"_s};
    Value offsetMinutes{u"offsetMinutes"_s};
    Value minuteOfDay{u"minuteOfDay"_s};
    // Version and block maps.
    Value isMinimum{u"isMinimum"_s};
    Value steps{u"steps"_s};
    Value taskId{u"taskId"_s};
    Value order{u"order"_s};
    Value isCompleted{u"isCompleted"_s};
    Value scheduledStart{u"scheduledStart"_s};
    Value scheduledEnd{u"scheduledEnd"_s};
};

const Keys &keys()
{
    // Built once, at first use, and constant from then on, so converting a record does not
    // construct its key values again.
    static const Keys k;
    return k;
}

const QString kMilestonePrefix = u"milestone:"_s;

Value wholeSeconds(Duration duration)
{
    // Whole seconds are the stored unit; a fraction is cut off toward zero, so 1.9 seconds would
    // be stored as 1.
    return Value(qint64(std::chrono::duration_cast<std::chrono::seconds>(duration).count()));
}

Value optionalText(const std::optional<QString> &text)
{
    // Absent text is written as null instead of leaving the key out, which keeps the later entries
    // at their positions.
    return text ? Value(*text) : Value();
}

Duration seconds(qint64 count)
{
    return std::chrono::duration_cast<Duration>(std::chrono::seconds(count));
}

// The text form of every element of a list of any kind; nothing for other values.
QStringList textList(const Value *value)
{
    if (!value)
        return {};
    if (value->isStringList())
        return value->toStringList();
    if (!value->isAnyList())
        return {};
    const std::optional<ValueList> items = value->asList();
    QStringList texts;
    texts.reserve(items->size());
    // A null element becomes the word null, so the result has as many entries as the stored list:
    // a, null, b gives three texts.
    for (const Value &item : *items)
        texts.append(item.isNull() ? u"null"_s : records::text(&item));
    return texts;
}

TaskReminder readReminder(const Value *value)
{
    // Anything that is not a map gives the default reminder, so a damaged entry does not stop the
    // task from loading.
    if (!value || !value->isMap())
        return {};
    const Keys &k = keys();
    const records::RecordView map(value->toMap());
    TaskReminder reminder;
    reminder.enabled = records::flag(map.field(0, k.enabled));
    // Clamped as a 64-bit number before the cast, so a huge stored value cannot wrap around in
    // int. The upper limit of 10080 minutes is seven days: 20000 becomes 10080 and -5 becomes 0.
    reminder.offsetMinutes = int(std::clamp<qint64>(records::wholeNumber(map.field(1, k.offsetMinutes), 0), 0, 10080));
    // A missing value means 540, which is 09:00. The limit 1439 is 23:59, the last minute of a
    // day.
    reminder.minuteOfDay = int(std::clamp<qint64>(records::wholeNumber(map.field(2, k.minuteOfDay), 540), 0, 1439));
    return reminder;
}

TaskVersion readVersion(const ValueMap &record)
{
    const Keys &k = keys();
    const records::RecordView map(record);
    TaskVersion version;
    version.id = records::text(map.field(0, k.id));
    version.title = records::text(map.field(1, k.title));
    version.description = records::text(map.field(2, k.description));
    // A version without an estimate gets 300 seconds, five minutes, whatever the schema version of
    // its task.
    version.estimatedDuration = seconds(records::wholeNumber(map.field(3, k.estimatedDurationSeconds), 300));
    version.energyRequirement =
        enumFromName(records::text(map.field(4, k.energyRequirement)), TaskEnergyRequirement::routine);
    version.isMinimum = records::flag(map.field(5, k.isMinimum));
    version.steps = textList(map.field(6, k.steps));
    return version;
}

// schemaVersion is that of the enclosing task, because a block map carries none. It matters only
// for a block without an estimate.
TaskBlock readBlock(const ValueMap &record, qint64 schemaVersion)
{
    const Keys &k = keys();
    const records::RecordView map(record);
    TaskBlock block;
    block.id = records::text(map.field(0, k.id));
    block.taskId = records::text(map.field(1, k.taskId));
    block.title = records::text(map.field(2, k.title));
    block.order = records::wholeInt(map.field(3, k.order), 0);
    const Value *estimate = map.field(4, k.estimatedDurationSeconds);
    // Missing or null is kept apart from a stored number. Below schema 5 it means five minutes;
    // from 5 on no estimate is set, matching the null that blockToValue writes. A stored 0 is a
    // real estimate of zero under either schema.
    if (!estimate || estimate->isNull()) {
        if (schemaVersion < 5)
            block.estimatedDuration = std::chrono::minutes(5);
    } else {
        block.estimatedDuration = seconds(records::wholeNumber(estimate, 0));
    }
    block.isCompleted = records::flag(map.field(5, k.isCompleted));
    block.scheduledStart = records::date(map.field(6, k.scheduledStart));
    block.scheduledEnd = records::date(map.field(7, k.scheduledEnd));
    return block;
}

// Elements that are not maps are skipped without an error, so the result can be shorter than the
// stored list: a map, the number 7 and another map give two items, in their stored order.
template <typename T, typename Read>
QList<T> readMaps(const Value *value, Read read)
{
    QList<T> result;
    if (!value || !value->isAnyList())
        return result;
    if (value->isList()) {
        const ValueList &items = value->toList();
        result.reserve(items.size());
        for (const Value &item : items) {
            if (item.isMap())
                result.append(read(item.toMap()));
        }
    }
    // A typed list holds no maps.
    return result;
}

// The stored id wins if anything is left of it after trimming. Otherwise the first tag with text
// behind the prefix supplies it: "milestone: m7 " gives "m7", while "milestone:" alone or followed
// by blanks is passed over and the search goes on to the next tag.
std::optional<QString> milestoneFrom(const Value *stored, const QStringList &tags)
{
    const std::optional<QString> direct = records::optionalText(stored);
    if (direct) {
        QString trimmed = direct->trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    for (const QString &tag : tags) {
        if (tag.size() > kMilestonePrefix.size() && tag.startsWith(kMilestonePrefix)) {
            QString rest = tag.mid(kMilestonePrefix.size()).trimmed();
            if (!rest.isEmpty())
                return rest;
        }
    }
    return std::nullopt;
}

} // namespace

// The entries stand in the order of positions 0 to 6 that readVersion asks for.
Value TaskMapper::versionToValue(const TaskVersion &version)
{
    const Keys &k = keys();
    return Value(ValueMap::fromEntries({
        {k.id, version.id},
        {k.title, version.title},
        {k.description, version.description},
        {k.estimatedDurationSeconds, wholeSeconds(version.estimatedDuration)},
        {k.energyRequirement, enumName(version.energyRequirement)},
        {k.isMinimum, version.isMinimum},
        {k.steps, Value::stringList(version.steps)},
    }));
}

// Positions 0 to 7 here are the ones readBlock uses. An absent estimate is written as null, which
// must not become 0, since readBlock takes 0 as a set estimate.
Value TaskMapper::blockToValue(const TaskBlock &block)
{
    const Keys &k = keys();
    return Value(ValueMap::fromEntries({
        {k.id, block.id},
        {k.taskId, block.taskId},
        {k.title, block.title},
        {k.order, block.order},
        {k.estimatedDurationSeconds, block.estimatedDuration ? wholeSeconds(*block.estimatedDuration) : Value()},
        {k.isCompleted, block.isCompleted},
        {k.scheduledStart, records::dateText(block.scheduledStart)},
        {k.scheduledEnd, records::dateText(block.scheduledEnd)},
    }));
}

TaskModel TaskMapper::toModel(const Task &task)
{
    const Keys &k = keys();
    const TaskReminder &reminder = task.reminder();
    ValueList versions;
    versions.reserve(task.versions().size());
    for (const TaskVersion &version : task.versions())
        versions.append(versionToValue(version));
    ValueList blocks;
    blocks.reserve(task.blocks().size());
    for (const TaskBlock &block : task.blocks())
        blocks.append(blockToValue(block));

    std::vector<ValueMap::Entry> entries;
    // One slot for each of the 27 entries pushed below, at positions 0 to 26. A conditional push
    // would shift everything after it, which is why absent values are pushed as null.
    entries.reserve(27);
    // Each record is written with the current schema version, whatever version it was read with.
    // Saving an old task therefore upgrades it: defaults that toEntity filled in are stored as
    // ordinary values, and the rules for old schemas no longer apply to it.
    entries.push_back({k.schemaVersion, schemaVersion});
    entries.push_back({k.id, task.id()});
    entries.push_back({k.title, task.title()});
    entries.push_back({k.description, task.description()});
    entries.push_back({k.status, enumName(task.status())});
    entries.push_back({k.priority, enumName(task.priority())});
    entries.push_back({k.energyRequirement, enumName(task.energyRequirement())});
    entries.push_back(
        {k.estimatedDurationSeconds, task.estimatedDuration() ? wholeSeconds(*task.estimatedDuration()) : Value()});
    entries.push_back({k.actualDurationSeconds, wholeSeconds(task.actualDuration())});
    entries.push_back({k.scheduledAt, records::dateText(task.scheduledAt())});
    entries.push_back({k.dueAt, records::dateText(task.dueAt())});
    // The reminder is one nested map at position 11, with its own positions 0 to 2 as readReminder
    // expects them.
    entries.push_back({k.reminder, Value(ValueMap::fromEntries({
                                       {k.enabled, reminder.enabled},
                                       {k.offsetMinutes, reminder.offsetMinutes},
                                       {k.minuteOfDay, reminder.minuteOfDay},
                                   }))});
    entries.push_back({k.startedAt, records::dateText(task.startedAt())});
    entries.push_back({k.completedAt, records::dateText(task.completedAt())});
    entries.push_back({k.cancelledAt, records::dateText(task.cancelledAt())});
    entries.push_back({k.createdAt, records::dateText(task.createdAt())});
    entries.push_back({k.updatedAt, records::dateText(task.updatedAt())});
    entries.push_back({k.deferCount, task.deferCount()});
    entries.push_back({k.kanbanOrder, task.kanbanOrder()});
    entries.push_back({k.tags, Value::stringList(task.tags())});
    entries.push_back({k.versions, Value(std::move(versions))});
    entries.push_back({k.activeVersionId, optionalText(task.activeVersionId())});
    entries.push_back({k.blocks, Value(std::move(blocks))});
    entries.push_back({k.goalId, optionalText(task.goalId())});
    entries.push_back({k.milestoneId, optionalText(task.milestoneId())});
    entries.push_back({k.noteId, optionalText(task.noteId())});
    entries.push_back({k.revision, task.revision()});
    return TaskModel(ValueMap::fromEntries(std::move(entries)));
}

// The clock is a parameter so that a caller can decide which time fills in for missing dates.
Task TaskMapper::toEntity(const TaskModel &model, const ClockService &clock)
{
    const Keys &k = keys();
    const records::RecordView map(model.map());
    // Hides records::field within this function, so each read below goes through the view with a
    // position and a key.
    const auto field = [&map](qsizetype index, const Value &key) { return map.field(index, key); };
    // Read first, because the estimates of the task and of its blocks depend on it. A record
    // without a version counts as 1 and so gets the defaults meant for old schemas.
    const qint64 version = records::wholeNumber(field(0, k.schemaVersion), 1);

    TaskFields f;
    f.id = records::text(field(1, k.id));
    f.title = records::text(field(2, k.title));
    f.description = records::text(field(3, k.description));
    // An unknown or missing name falls back to inbox, so a status this code does not know still
    // loads. Priority and energy are handled alike, with medium and routine.
    f.status = enumFromName(records::text(field(4, k.status)), TaskStatus::inbox);
    f.priority = enumFromName(records::text(field(5, k.priority)), TaskPriority::medium);
    f.energyRequirement = enumFromName(records::text(field(6, k.energyRequirement)), TaskEnergyRequirement::routine);
    const qint64 estimate = records::wholeNumber(field(7, k.estimatedDurationSeconds), 0);
    // Unlike in a block, zero or less counts as no estimate here. With 0 stored, version 3 gives
    // 30 minutes and version 4 leaves the estimate unset; 900 gives 15 minutes in both.
    if (estimate > 0)
        f.estimatedDuration = seconds(estimate);
    else if (version < 4)
        f.estimatedDuration = std::chrono::minutes(30);
    f.actualDuration = seconds(records::wholeNumber(field(8, k.actualDurationSeconds), 0));
    f.scheduledAt = records::date(field(9, k.scheduledAt));
    f.dueAt = records::date(field(10, k.dueAt));
    f.reminder = readReminder(field(11, k.reminder));
    f.startedAt = records::date(field(12, k.startedAt));
    f.completedAt = records::date(field(13, k.completedAt));
    f.cancelledAt = records::date(field(14, k.cancelledAt));
    const std::optional<DateTime> createdAt = records::date(field(15, k.createdAt));
    const std::optional<DateTime> updatedAt = records::date(field(16, k.updatedAt));
    // The clock is asked only when a date cannot be read from the record. Such a record gets a new
    // time at each conversion until it is saved, when the time becomes a stored value.
    f.createdAt = createdAt ? *createdAt : clock.utcNow();
    f.updatedAt = updatedAt ? *updatedAt : clock.utcNow();
    f.deferCount = records::wholeInt(field(17, k.deferCount), 0);
    f.kanbanOrder = records::realNumber(field(18, k.kanbanOrder));
    f.tags = textList(field(19, k.tags));
    f.versions = readMaps<TaskVersion>(field(20, k.versions), [](const ValueMap &m) { return readVersion(m); });
    f.activeVersionId = records::optionalText(field(21, k.activeVersionId));
    // The lambda captures the task's schema version by value and hands it to each block for the
    // estimate rule; versions have no such rule.
    f.blocks = readMaps<TaskBlock>(field(22, k.blocks), [version](const ValueMap &m) { return readBlock(m, version); });
    f.goalId = records::optionalText(field(23, k.goalId));
    // Has to come after f.tags is filled, since the tags are searched when the key holds no usable
    // id. The tag that supplied the id stays in the list.
    f.milestoneId = milestoneFrom(field(24, k.milestoneId), f.tags);
    f.noteId = records::optionalText(field(25, k.noteId));
    // A record without a revision starts at 1, not 0.
    f.revision = records::wholeInt(field(26, k.revision), 1);
    return Task(std::move(f));
}

Task TaskMapper::toEntity(const TaskModel &model)
{
    // Fills missing dates from the shared system clock; use the other overload where the time has
    // to be controlled.
    return toEntity(model, *SystemClockService::shared());
}

} // namespace vevuvi
