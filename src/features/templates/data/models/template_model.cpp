/*
 * Converts planner templates between their entity form and the key-value maps that are stored.
 * fromEntity() writes every field with its items as nested maps, while fromMap() keeps a stored
 * map as it is apart from its keys. Decoding waits until toEntity(), which fills missing fields
 * with defaults. The key names in the writing and reading halves must match.
 */
#include "features/templates/data/models/template_model.h"

#include "features/goals/data/models/goal_model.h"
#include "features/goals/data/models/goal_record_readers.h"

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace r = goal_records;

namespace {

// Looks up a text key; callers must expect a null pointer when the key is missing.
const Value *at(const ValueMap &map, const char16_t *key)
{
    return map.find(Value(QString::fromUtf16(key)));
}

// A number cut toward zero or a text parsed as an integer; the fallback otherwise.
int wholeOr(const Value *value, int fallback)
{
    return r::wholeInt(value, fallback);
}

// Writes one item in the form readItem() reads back. Durations are stored in whole seconds, cut
// toward zero: 90.5 seconds become 90, and half a second becomes 0 and is then raised to 1.
ValueMap itemMap(const TemplateItem &item)
{
    // A positive duration under a second is kept as one second: zero would not read back.
    qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(item.duration()).count();
    if (seconds < 1 && item.duration() > Duration::zero())
        seconds = 1;
    ValueMap map;
    map.insert(u"id"_s, item.id());
    map.insert(u"type"_s, enumName(item.type()));
    map.insert(u"title"_s, item.title());
    map.insert(u"description"_s, item.description());
    map.insert(u"order"_s, item.order());
    map.insert(u"dayOffset"_s, item.dayOffset());
    // A missing start is stored as an explicit null, which readItem() turns back into no start.
    // Minute 0 therefore stays distinct from no start at all.
    map.insert(u"startMinute"_s, item.startMinute() ? Value(*item.startMinute()) : Value());
    map.insert(u"durationSeconds"_s, seconds);
    map.insert(u"priority"_s, item.priority());
    map.insert(u"energyRequirement"_s, item.energyRequirement());
    map.insert(u"metadata"_s, item.metadata());
    return map;
}

// Reads one item leniently: each absent field gets a default, and the TemplateItem constructor
// receives the result.
TemplateItem readItem(const ValueMap &map)
{
    TemplateItemFields f;
    f.id = r::text(at(map, u"id"));
    // A missing or null type counts as a task, and task is also the fallback passed for a name
    // that matches no type.
    const Value *type = at(map, u"type");
    f.type = type && !type->isNull() ? enumFromName<TemplateItemType>(r::text(type), TemplateItemType::task)
                                     : TemplateItemType::task;
    f.title = r::text(at(map, u"title"));
    f.description = r::text(at(map, u"description"));
    f.order = wholeOr(at(map, u"order"), 0);
    f.dayOffset = wholeOr(at(map, u"dayOffset"), 0);
    const Value *start = at(map, u"startMinute");
    // The field is set only for a value that is present and not null; one that cannot be read as a
    // number becomes minute 0.
    if (start && !start->isNull())
        f.startMinute = wholeOr(start, 0);
    // The fallback of 1800 seconds is half an hour.
    f.duration = std::chrono::seconds(r::whole(at(map, u"durationSeconds"), 1800));
    f.priority = r::text(at(map, u"priority"), u"medium"_s);
    f.energyRequirement = r::text(at(map, u"energyRequirement"), u"routine"_s);
    // Anything but a map is ignored, leaving the field's default metadata.
    if (const Value *metadata = at(map, u"metadata"); metadata && metadata->isMap())
        f.metadata = textKeyedMap(metadata->toMap());
    return TemplateItem(std::move(f));
}

} // namespace

TemplateModel TemplateModel::fromMap(const ValueMap &map)
{
    return TemplateModel(textKeyedMap(map));
}

// Builds the complete record, so a stored template carries all its keys, including those with
// empty values.
TemplateModel TemplateModel::fromEntity(const PlannerTemplate &plannerTemplate)
{
    ValueList items;
    for (const TemplateItem &item : plannerTemplate.items())
        items.append(itemMap(item));
    ValueMap map;
    map.insert(u"id"_s, plannerTemplate.id());
    map.insert(u"name"_s, plannerTemplate.name());
    map.insert(u"description"_s, plannerTemplate.description());
    map.insert(u"category"_s, plannerTemplate.category());
    map.insert(u"items"_s, Value::list(items));
    map.insert(u"tags"_s, Value::stringList(plannerTemplate.tags()));
    map.insert(u"isBuiltIn"_s, plannerTemplate.isBuiltIn());
    map.insert(u"createdAt"_s, r::dateValue(plannerTemplate.createdAt()));
    map.insert(u"updatedAt"_s, r::dateValue(plannerTemplate.updatedAt()));
    map.insert(u"revision"_s, plannerTemplate.revision());
    return TemplateModel(std::move(map));
}

QString TemplateModel::id() const
{
    return r::text(at(_map, u"id"));
}

bool TemplateModel::isBuiltIn() const
{
    const Value *flag = at(_map, u"isBuiltIn");
    // No conversion is tried: a text "true" or the number 1 gives false.
    return flag && flag->isBool() && flag->toBool();
}

// Decodes the stored map on each call; nothing is cached, so repeated calls build separate
// entities.
PlannerTemplate TemplateModel::toEntity() const
{
    PlannerTemplateFields f;
    f.id = r::text(at(_map, u"id"));
    f.name = r::text(at(_map, u"name"));
    f.description = r::text(at(_map, u"description"));
    f.category = r::text(at(_map, u"category"), u"عمومی"_s);
    if (const std::optional<ValueList> items = r::list(at(_map, u"items"))) {
        for (const Value &element : *items) {
            // Elements that are no maps are dropped without an error, so one damaged item does not
            // cost the rest of the template.
            if (element.isMap())
                f.items.append(readItem(textKeyedMap(element.toMap())));
        }
    }
    if (const std::optional<ValueList> tags = r::list(at(_map, u"tags"))) {
        for (const Value &tag : *tags)
            f.tags.append(r::text(&tag));
    }
    f.isBuiltIn = isBuiltIn();
    // A missing or unreadable date falls back to the present moment, so for such a record two
    // calls can give different times.
    f.createdAt = r::date(at(_map, u"createdAt")).value_or(DateTime::now());
    f.updatedAt = r::date(at(_map, u"updatedAt")).value_or(DateTime::now());
    // Records without a revision start at 1.
    f.revision = wholeOr(at(_map, u"revision"), 1);
    return PlannerTemplate(std::move(f));
}

} // namespace vevuvi
