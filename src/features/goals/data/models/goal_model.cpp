/*
 * Converts goals and goal revisions into the maps the store keeps, and back again. A model only
 * wraps a map with text keys; entities are built from it in toEntity(), where missing or
 * unreadable fields mostly fall back to defaults instead of failing. Writing goes through build(),
 * which can take the previous goal with its record and then reuses stored values for parts that
 * did not change. Writers and readers are paired by hand, so a key renamed in one has to be
 * renamed in the other.
 */
#include "features/goals/data/models/goal_model.h"

#include "core/errors/core_error.h"
#include "features/goals/data/models/goal_record_readers.h"

#include <algorithm>
#include <bit>
#include <string>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace r = goal_records;

namespace {

// Null means the key is absent, while a stored null comes back as a pointer to a null Value;
// toEntity() relies on that difference. The pointer leads into the map and holds only while the
// map is alive and unchanged.
const Value *at(const ValueMap &map, const char16_t *key)
{
    // The literal's own characters as the key: a lookup copies no text.
    const auto length = qsizetype(std::char_traits<char16_t>::length(key));
    // fromRawData does not own the characters, which suits a key that is used for this one lookup
    // and then dropped.
    return map.find(Value(QString::fromRawData(reinterpret_cast<const QChar *>(key), length)));
}

Value stringList(const QStringList &values)
{
    return Value::stringList(values);
}

// Elements that are no maps are dropped, so a stored list of a map, a number and a map gives two
// items. Each kept map is brought to text keys first, because the readers look fields up by text.
template <typename T, typename Read>
QList<T> readMaps(const Value *value, Read read)
{
    QList<T> items;
    if (const std::optional<ValueList> elements = r::list(value)) {
        for (const Value &element : *elements) {
            if (element.isMap())
                items.append(read(textKeyedMap(element.toMap())));
        }
    }
    return items;
}

ValueMap milestoneMap(const Milestone &m)
{
    ValueMap map;
    map.insert(u"id"_s, m.id());
    map.insert(u"title"_s, m.title());
    map.insert(u"description"_s, m.description());
    map.insert(u"order"_s, m.order());
    map.insert(u"startDate"_s, r::dateValue(m.startDate()));
    map.insert(u"targetDate"_s, r::dateValue(m.targetDate()));
    map.insert(u"status"_s, enumName(m.status()));
    map.insert(u"weight"_s, m.weight());
    map.insert(u"progress"_s, m.progress());
    map.insert(u"completedAt"_s, r::dateValue(m.completedAt()));
    map.insert(u"linkedTaskIds"_s, stringList(m.linkedTaskIds()));
    return map;
}

// Reads each field with its own fallback, so a damaged milestone still yields a Milestone instead
// of stopping the whole goal.
Milestone readMilestone(const ValueMap &map)
{
    MilestoneFields f;
    f.id = r::text(at(map, u"id"));
    f.title = r::text(at(map, u"title"));
    f.description = r::text(at(map, u"description"));
    f.order = r::wholeInt(at(map, u"order"), 0);
    f.startDate = r::date(at(map, u"startDate"));
    f.targetDate = r::date(at(map, u"targetDate"));
    f.weight = r::real(at(map, u"weight"));
    f.completedAt = r::date(at(map, u"completedAt"));
    // A completion date outweighs the stored status and progress: a record with completedAt and a
    // progress of 0.4 is read as completed with 1.0. Without the date both stored values count.
    if (f.completedAt) {
        f.status = MilestoneStatus::completed;
        f.progress = 1.0;
    } else {
        f.status = milestoneStatusFromName(r::text(at(map, u"status")));
        f.progress = r::real(at(map, u"progress"));
    }
    // Every element is turned into text, whatever its stored type; none is dropped.
    if (const std::optional<ValueList> ids = r::list(at(map, u"linkedTaskIds"))) {
        for (const Value &id : *ids)
            f.linkedTaskIds.append(r::text(&id));
    }
    return Milestone(std::move(f));
}

// Writes exactly the fields sameEntry() compares. A field added here must be added there too, or
// build() would keep an outdated record for a changed entry.
ValueMap entryMap(const GoalProgressEntry &e)
{
    const Value recordedAt = r::dateValue(e.recordedAt());
    // Mostly recorded when made: the text is formatted once.
    const Value createdAt = e.createdAt() == e.recordedAt() ? recordedAt : r::dateValue(e.createdAt());
    std::vector<ValueMap::Entry> fields;
    fields.reserve(6);
    fields.push_back({Value(u"id"_s), Value(e.id())});
    fields.push_back({Value(u"recordedAt"_s), recordedAt});
    fields.push_back({Value(u"createdAt"_s), createdAt});
    // A missing number is written as an explicit null, so the key is present in every entry
    // record.
    fields.push_back({Value(u"numericValue"_s), e.numericValue() ? Value(*e.numericValue()) : Value()});
    fields.push_back({Value(u"resultRatio"_s), e.resultRatio() ? Value(*e.resultRatio()) : Value()});
    fields.push_back({Value(u"note"_s), Value(e.note())});
    return ValueMap::fromEntries(std::move(fields));
}

GoalProgressEntry readEntry(const ValueMap &map)
{
    GoalProgressEntryFields f;
    f.id = r::text(at(map, u"id"));
    // Must come before createdAt, which falls back to this value; an entry without any readable
    // date gets the current time for both.
    f.recordedAt = r::date(at(map, u"recordedAt")).value_or(DateTime::now());
    f.createdAt = r::date(at(map, u"createdAt")).value_or(f.recordedAt);
    f.numericValue = r::optionalReal(at(map, u"numericValue"));
    f.resultRatio = r::optionalReal(at(map, u"resultRatio"));
    f.note = r::text(at(map, u"note"));
    return GoalProgressEntry(std::move(f));
}

ValueMap reviewMap(const GoalWeeklyReview &review)
{
    const GoalWeeklyReviewFields &w = review.fields();
    ValueMap map;
    map.insert(u"id"_s, w.id);
    map.insert(u"goalId"_s, w.goalId);
    map.insert(u"weekStart"_s, r::dateValue(w.weekStart));
    map.insert(u"weekEnd"_s, r::dateValue(w.weekEnd));
    map.insert(u"reviewedAt"_s, r::dateValue(w.reviewedAt));
    map.insert(u"resultRatio"_s, w.resultRatio);
    map.insert(u"adherenceRatio"_s, w.adherenceRatio);
    map.insert(u"plannedRatio"_s, w.plannedRatio);
    map.insert(u"progressDelta"_s, w.progressDelta);
    map.insert(u"completedTasks"_s, w.completedTasks);
    map.insert(u"plannedTasks"_s, w.plannedTasks);
    map.insert(u"completedHabitOccurrences"_s, w.completedHabitOccurrences);
    map.insert(u"plannedHabitOccurrences"_s, w.plannedHabitOccurrences);
    map.insert(u"currentMilestoneId"_s, w.currentMilestoneId ? Value(*w.currentMilestoneId) : Value());
    map.insert(u"adjustment"_s, enumName(w.adjustment));
    map.insert(u"proposedTargetDate"_s, r::dateValue(w.proposedTargetDate));
    map.insert(u"note"_s, w.note);
    return map;
}

GoalWeeklyReview readReview(const ValueMap &map)
{
    // Holds a stored ratio within 0 and 1: 1.3 is read as 1.0 and -0.2 as 0.0.
    auto ratio = [&map](const char16_t *key) { return std::clamp(r::real(at(map, key)), 0.0, 1.0); };
    GoalWeeklyReviewFields f;
    f.id = r::text(at(map, u"id"));
    f.goalId = r::text(at(map, u"goalId"));
    f.weekStart = r::date(at(map, u"weekStart")).value_or(DateTime::now());
    // 518400 seconds are 6 × 86400, so a missing end lies six days after the start. The three
    // dates build on each other and have to be read in this order: start, end, then reviewedAt.
    f.weekEnd = r::date(at(map, u"weekEnd")).value_or(f.weekStart.add(std::chrono::seconds(518400)));
    f.reviewedAt = r::date(at(map, u"reviewedAt")).value_or(f.weekEnd);
    f.resultRatio = ratio(u"resultRatio");
    f.adherenceRatio = ratio(u"adherenceRatio");
    f.plannedRatio = ratio(u"plannedRatio");
    f.progressDelta = ratio(u"progressDelta");
    f.completedTasks = r::wholeInt(at(map, u"completedTasks"), 0);
    f.plannedTasks = r::wholeInt(at(map, u"plannedTasks"), 0);
    f.completedHabitOccurrences = r::wholeInt(at(map, u"completedHabitOccurrences"), 0);
    f.plannedHabitOccurrences = r::wholeInt(at(map, u"plannedHabitOccurrences"), 0);
    // Blank text counts as no milestone, and surrounding spaces are cut: " m1 " becomes "m1".
    const QString milestone = r::text(at(map, u"currentMilestoneId")).trimmed();
    if (!milestone.isEmpty())
        f.currentMilestoneId = milestone;
    const Value *adjustment = at(map, u"adjustment");
    // Absent and null both go in as no name, which leaves the default to
    // goalReviewAdjustmentFromName instead of having it look up the text of a null.
    f.adjustment = goalReviewAdjustmentFromName(
        adjustment && !adjustment->isNull() ? std::optional<QString>(r::text(adjustment)) : std::nullopt);
    f.proposedTargetDate = r::date(at(map, u"proposedTargetDate"));
    f.note = r::text(at(map, u"note"));
    return GoalWeeklyReview(std::move(f));
}

ValueMap recordMap(const GoalChangeRecord &record)
{
    // The entity holds its metadata as a list of pairs, the record as a nested map; readRecord()
    // turns it back into pairs.
    ValueMap metadata;
    for (const auto &[key, value] : record.metadata())
        metadata.insert(key, value);
    ValueMap map;
    map.insert(u"id"_s, record.id());
    map.insert(u"type"_s, enumName(record.type()));
    map.insert(u"occurredAt"_s, r::dateValue(record.occurredAt()));
    map.insert(u"title"_s, record.title());
    map.insert(u"description"_s, record.description());
    map.insert(u"metadata"_s, std::move(metadata));
    return map;
}

GoalChangeRecord readRecord(const ValueMap &map)
{
    GoalChangeMetadata metadata;
    // Metadata that is missing or no map leaves the list empty. Keys and values are both read as
    // text, so entries of other types are kept in text form.
    if (const Value *stored = at(map, u"metadata"); stored && stored->isMap()) {
        for (const auto &entry : stored->toMap())
            metadata.append({r::text(&entry.key), r::text(&entry.value)});
    }
    const Value *type = at(map, u"type");
    return GoalChangeRecord(
        r::text(at(map, u"id")), r::date(at(map, u"occurredAt")).value_or(DateTime::now()),
        r::text(at(map, u"title"), u"تغییر هدف"_s),
        goalChangeTypeFromName(type && !type->isNull() ? std::optional<QString>(r::text(type)) : std::nullopt),
        r::text(at(map, u"description")), std::move(metadata));
}

// Accepts a flag stored in several forms. A bool counts as it is, a number is true unless it is
// zero, and text is true for "true" in any letter case or "1". So 2 and "TRUE" give true, while
// "yes", null and an absent field give false.
bool readFlag(const Value *value)
{
    if (!value || value->isNull())
        return false;
    if (value->isBool())
        return value->toBool();
    if (const std::optional<double> number = value->asNumber())
        return *number != 0.0;
    const QString text = r::text(value).toLower();
    return text == u"true"_s || text == u"1"_s;
}

// Writes null rather than leaving the key out, so a record has the same fields whether or not the
// value is set.
Value nullable(const std::optional<double> &value)
{
    return value ? Value(*value) : Value();
}

Value nullable(const std::optional<int> &value)
{
    return value ? Value(*value) : Value();
}

} // namespace

// Gives a map whose own keys are all text, which at() needs to find anything. Only this level is
// converted; nested maps are handled when they are read.
ValueMap textKeyedMap(const ValueMap &map)
{
    bool allText = true;
    for (const auto &entry : map) {
        if (!entry.key.isString()) {
            allText = false;
            break;
        }
    }
    // The usual case ends here and hands back the map as it came; a copy is built only when at
    // least one key is no text.
    if (allText)
        return map;
    ValueMap copy;
    for (const auto &entry : map)
        copy.insert(r::text(&entry.key), entry.value);
    return copy;
}

GoalModel GoalModel::fromMap(const ValueMap &map)
{
    return GoalModel(textKeyedMap(map));
}

QString GoalModel::id() const
{
    return r::text(at(_map, u"id"));
}

namespace {

// The earlier state a record is built from, with the record it was stored as.
struct StoredBefore {
    // Both members are references, so the earlier goal and its record have to stay alive until
    // build() has returned.
    const GoalFields &fields;
    const ValueMap &record;
};

// Compares bit patterns because a reused record must match exactly what would be written. By
// value, 0.0 and -0.0 would count as equal and a NaN would differ from itself.
bool sameBits(const std::optional<double> &a, const std::optional<double> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || std::bit_cast<quint64>(*a) == std::bit_cast<quint64>(*b);
}

// Whether entryMap() gives the same record for both.
bool sameEntry(const GoalProgressEntryFields &a, const GoalProgressEntryFields &b)
{
    return a.id == b.id && a.recordedAt == b.recordedAt && a.createdAt == b.createdAt
           && sameBits(a.numericValue, b.numericValue) && sameBits(a.resultRatio, b.resultRatio) && a.note == b.note;
}

// The stored list under `key` when it holds `count` elements.
const ValueList *storedList(const std::optional<StoredBefore> &before, const char16_t *key, qsizetype count)
{
    // The count matters because readMaps() drops elements that are no maps. If five stored
    // elements gave four items, positions no longer correspond, so null is returned and the list
    // is built again.
    if (!before)
        return nullptr;
    const Value *value = at(before->record, key);
    if (!value || !value->isList() || value->toList().size() != count)
        return nullptr;
    return &value->toList();
}

// The list of `items` as stored: the stored one itself while the items are the very ones it
// was built from (a list shares its elements until it is changed).
template <typename T, typename ToMap>
Value listValue(const QList<T> &items, const QList<T> *beforeItems, const std::optional<StoredBefore> &before,
                const char16_t *key, ToMap toMap)
{
    // Compares the addresses of the elements, not their contents, which costs the same for any
    // length. A list that was changed or built anew has its own storage and is converted again,
    // even if its items are equal.
    if (beforeItems && beforeItems->size() == items.size() && beforeItems->constData() == items.constData()) {
        if (const ValueList *stored = storedList(before, key, items.size()))
            return Value::list(*stored);
    }
    ValueList list;
    list.reserve(items.size());
    for (const T &item : items)
        list.append(toMap(item));
    return Value::list(std::move(list));
}

} // namespace

// Builds every field anew, for a goal with no earlier record at hand.
GoalModel GoalModel::fromEntity(const Goal &goal)
{
    return build(goal, nullptr, nullptr);
}

// The record must be the one that belongs to the previous goal. Only the two goals are compared,
// and stored values are then copied over unchecked, so a record of another state would bring its
// old values into the new one.
GoalModel GoalModel::fromEntity(const Goal &goal, const Goal &previous, const ValueMap &previousRecord)
{
    return build(goal, &previous, &previousRecord);
}

GoalModel GoalModel::build(const Goal &goal, const Goal *previous, const ValueMap *previousRecord)
{
    std::optional<StoredBefore> before;
    if (previous && previousRecord)
        before.emplace(StoredBefore{previous->fields(), *previousRecord});
    const GoalFields &g = goal.fields();
    // Null exactly when there is no earlier state, so the checks of p below also cover the earlier
    // record.
    const GoalFields *p = before ? &before->fields : nullptr;
    const auto toValue = [](ValueMap map) { return Value(std::move(map)); };
    const Value milestones = listValue(g.milestones, p ? &p->milestones : nullptr, before, u"milestones",
                                       [&](const Milestone &m) { return toValue(milestoneMap(m)); });
    const Value reviews = listValue(g.weeklyReviews, p ? &p->weeklyReviews : nullptr, before, u"weeklyReviews",
                                    [&](const GoalWeeklyReview &w) { return toValue(reviewMap(w)); });
    const Value history = listValue(g.changeHistory, p ? &p->changeHistory : nullptr, before, u"changeHistory",
                                    [&](const GoalChangeRecord &c) { return toValue(recordMap(c)); });
    // Progress entries mostly change by one added or dropped: each unchanged entry keeps its
    // stored record.
    const ValueList *storedEntries = p ? storedList(before, u"progressEntries", p->progressEntries.size()) : nullptr;
    // The stored entry of the same id, looked for from just after the last one found.
    const auto storedIndexOf = [&](const QString &id, qsizetype from) -> qsizetype {
        // Searches in a circle from the given position, so a list that lost one entry still
        // matches at once. With stored entries a, b, c, d and new ones a, c, d, the search for c
        // starts at b and ends one step later, and d is found on its first try. Starting past the
        // end wraps to the front, as 4 % 4 is 0.
        const QList<GoalProgressEntry> &stored = p->progressEntries;
        for (qsizetype n = 0; n < stored.size(); ++n) {
            const qsizetype i = (from + n) % stored.size();
            if (stored[i].id() == id)
                return i;
        }
        return -1;
    };
    ValueList entries;
    entries.reserve(g.progressEntries.size());
    qsizetype next = 0;
    for (const GoalProgressEntry &e : g.progressEntries) {
        // storedList() has matched the counts, so an index found in the earlier entries is valid
        // in the stored list as well.
        if (storedEntries && !storedEntries->isEmpty()) {
            const qsizetype found = storedIndexOf(e.id(), next);
            // The same id is not enough: an entry edited under its old id fails sameEntry() and is
            // written anew below.
            if (found >= 0 && sameEntry(p->progressEntries[found].fields(), e.fields())
                && storedEntries->at(found).isMap()) {
                entries.append(storedEntries->at(found));
                next = found + 1;
                continue;
            }
        }
        entries.append(entryMap(e));
    }
    // A field the earlier state held alike keeps its stored value: no text is formatted or
    // list built again. The earlier record stands in the order built here, mostly.
    const auto storedValue = [&before](qsizetype position, const char16_t *key) -> const Value * {
        // The position is only a hint. When the key found there differs, the lookup by key takes
        // over, so a record in another order costs time but gives the same value.
        const ValueMap &record = before->record;
        if (position < record.size()) {
            const ValueMap::Entry &entry = record.entryAt(position);
            if (entry.key.isString() && entry.key.toString() == QStringView(key))
                return &entry.value;
        }
        return at(record, key);
    };
    // Returns the stored value if the field is unchanged and the earlier record has the key.
    // Otherwise make() runs, so the cost of building falls only on fields that need it, including
    // those the earlier record lacks.
    const auto keptOr = [&](qsizetype position, const char16_t *key, bool same, const auto &make) -> Value {
        if (before && same) {
            if (const Value *stored = storedValue(position, key))
                return *stored;
        }
        return make();
    };
    // Without an earlier goal the callers pass the date itself as beforeDate, merely to have a
    // value of the right type; the check of p then keeps it from counting as unchanged.
    const auto dateAt = [&](qsizetype position, const char16_t *key, const auto &date, const auto &beforeDate) {
        return keptOr(position, key, p && date == beforeDate, [&] { return r::dateValue(date); });
    };
    // The number 10 is the place of this field in the order of the add() calls below, counted from
    // zero. The same goes for 23, 8, 9, 29 and 30, so a field inserted earlier in that order
    // shifts them.
    const Value criteriaValue = keptOr(10, u"successCriteria", p && g.successCriteria == p->successCriteria, [&] {
        QStringList criteria;
        for (GoalSuccessCriterion criterion : g.successCriteria)
            criteria.append(enumName(criterion));
        return stringList(criteria);
    });
    const Value weekdaysValue = keptOr(23, u"activeWeekdays", p && g.activeWeekdays == p->activeWeekdays, [&] {
        QList<qint64> weekdays;
        for (int day : g.activeWeekdays)
            weekdays.append(day);
        return Value::intList(weekdays);
    });

    // Built in one go: a map of this many fields costs one index, not a search per field.
    std::vector<ValueMap::Entry> fields;
    // Matches the 32 add() calls below, so the vector does not grow while it is filled.
    fields.reserve(32);
    const auto add = [&fields](QString key, Value value) {
        fields.push_back({Value(std::move(key)), std::move(value)});
    };
    // Written for each goal but not consulted by toEntity(), which copes with differing records
    // through the fallbacks of the single fields.
    add(u"schemaVersion"_s, 5);
    add(u"id"_s, g.id);
    add(u"title"_s, g.title);
    add(u"description"_s, g.description);
    add(u"importanceReason"_s, g.importanceReason);
    add(u"type"_s, enumName(g.type));
    add(u"category"_s, enumName(g.category));
    add(u"status"_s, enumName(g.status));
    add(u"startDate"_s, dateAt(8, u"startDate", g.startDate, p ? p->startDate : g.startDate));
    add(u"targetDate"_s, dateAt(9, u"targetDate", g.targetDate, p ? p->targetDate : g.targetDate));
    add(u"successCriteria"_s, criteriaValue);
    add(u"criteriaMatchPolicy"_s, enumName(g.criteriaMatchPolicy));
    add(u"startValue"_s, g.startValue);
    add(u"currentValue"_s, g.currentValue);
    add(u"targetValue"_s, nullable(g.targetValue));
    add(u"unit"_s, g.unit);
    add(u"targetActivityCount"_s, nullable(g.targetActivityCount));
    add(u"targetHabitDays"_s, nullable(g.targetHabitDays));
    add(u"targetHabitAdherencePercent"_s, nullable(g.targetHabitAdherencePercent));
    add(u"milestones"_s, milestones);
    add(u"progressEntries"_s, Value::list(entries));
    add(u"weeklyReviews"_s, reviews);
    add(u"changeHistory"_s, history);
    add(u"activeWeekdays"_s, weekdaysValue);
    add(u"preferredSessionMinutes"_s, g.preferredSessionMinutes);
    add(u"autoRedistribute"_s, g.autoRedistribute);
    add(u"tags"_s, stringList(g.tags));
    add(u"colorValue"_s, g.colorValue);
    add(u"iconCodePoint"_s, g.iconCodePoint);
    add(u"createdAt"_s, dateAt(29, u"createdAt", g.createdAt, p ? p->createdAt : g.createdAt));
    add(u"updatedAt"_s, dateAt(30, u"updatedAt", g.updatedAt, p ? p->updatedAt : g.updatedAt));
    add(u"revision"_s, g.revision);
    ValueMap map = ValueMap::fromEntries(std::move(fields));
    return GoalModel(std::move(map));
}

// Reads the fields in an order that matters: type comes before the success criteria, createdAt
// before updatedAt and startDate, and startValue before currentValue, since the later ones fall
// back on the earlier.
Goal GoalModel::toEntity() const
{
    const ValueMap &m = _map;
    GoalFields f;
    // The nested lists first: each element through its own checks.
    f.milestones = readMaps<Milestone>(at(m, u"milestones"), readMilestone);
    f.progressEntries = readMaps<GoalProgressEntry>(at(m, u"progressEntries"), readEntry);
    f.weeklyReviews = readMaps<GoalWeeklyReview>(at(m, u"weeklyReviews"), readReview);
    f.changeHistory = readMaps<GoalChangeRecord>(at(m, u"changeHistory"), readRecord);

    f.id = r::text(at(m, u"id"));
    f.title = r::text(at(m, u"title"));
    f.description = r::text(at(m, u"description"));
    f.importanceReason = r::text(at(m, u"importanceReason"));
    // Gives none for an absent or null field, so the converters from names can tell "not stored"
    // from a text they do not know.
    auto name = [&m](const char16_t *key) -> std::optional<QString> {
        const Value *value = at(m, key);
        if (!value || value->isNull())
            return std::nullopt;
        return r::text(value);
    };
    f.type = goalTypeFromName(name(u"type"));
    f.category = goalCategoryFromName(name(u"category"));
    f.status = goalStatusFromName(name(u"status"));
    f.createdAt = r::date(at(m, u"createdAt")).value_or(DateTime::now());
    f.updatedAt = r::date(at(m, u"updatedAt")).value_or(f.createdAt);
    // Only an absent key falls back to the creation date. A stored null means the goal has no
    // start date and stays that way, so saving and reading such a goal does not invent one.
    if (const Value *start = at(m, u"startDate"))
        f.startDate = r::date(start);
    else
        f.startDate = f.createdAt;
    f.targetDate = r::date(at(m, u"targetDate"));

    if (const std::optional<ValueList> criteria = r::list(at(m, u"successCriteria"))) {
        for (const Value &element : *criteria) {
            // Names that match no criterion are skipped, which can leave the list empty even
            // though the record held something.
            if (const std::optional<GoalSuccessCriterion> criterion =
                    goalSuccessCriterionTryFromName(r::text(&element)))
                f.successCriteria.append(*criterion);
        }
    }
    // Gives a goal without a usable criterion one that fits its type. A numeric goal whose only
    // stored name is unknown ends up with numericTarget, for example; milestone and hybrid goals
    // share allMilestones.
    if (f.successCriteria.isEmpty()) {
        switch (f.type) {
        case GoalType::numeric:
            f.successCriteria = {GoalSuccessCriterion::numericTarget};
            break;
        case GoalType::habitBased:
            f.successCriteria = {GoalSuccessCriterion::habitConsistency};
            break;
        case GoalType::milestoneBased:
        case GoalType::hybrid:
            f.successCriteria = {GoalSuccessCriterion::allMilestones};
            break;
        }
    }
    f.criteriaMatchPolicy = goalCriteriaMatchPolicyFromName(name(u"criteriaMatchPolicy"));
    f.startValue = r::real(at(m, u"startValue"));
    // An absent current value means no movement yet: a goal with a start value of 80 and no
    // currentValue is read as standing at 80, not at 0.
    const Value *current = at(m, u"currentValue");
    f.currentValue = current ? r::real(current) : f.startValue;
    f.targetValue = r::optionalReal(at(m, u"targetValue"));
    f.unit = r::text(at(m, u"unit"));
    f.targetActivityCount = r::optionalInt(at(m, u"targetActivityCount"));
    f.targetHabitDays = r::optionalInt(at(m, u"targetHabitDays"));
    f.targetHabitAdherencePercent = r::optionalReal(at(m, u"targetHabitAdherencePercent"));

    QList<int> weekdays;
    if (const std::optional<ValueList> days = r::list(at(m, u"activeWeekdays"))) {
        for (const Value &element : *days) {
            const std::optional<int> day = r::optionalInt(&element);
            // Keeps days from 1 to 7 in stored order, so 0, 3, 8 becomes just 3. Repeated days are
            // not removed.
            if (day && *day >= 1 && *day <= 7)
                weekdays.append(*day);
        }
    }
    // With no valid day the assignment is skipped and the default that GoalFields sets itself
    // remains.
    if (!weekdays.isEmpty())
        f.activeWeekdays = weekdays;
    f.preferredSessionMinutes = r::wholeInt(at(m, u"preferredSessionMinutes"), 45);
    f.autoRedistribute = readFlag(at(m, u"autoRedistribute"));
    if (const std::optional<ValueList> tags = r::list(at(m, u"tags"))) {
        for (const Value &tag : *tags)
            f.tags.append(r::text(&tag));
    }
    // Read with whole() rather than wholeInt(), because the default 4285307531 is above
    // 2147483647, the largest value of a 32-bit int.
    f.colorValue = r::whole(at(m, u"colorValue"), 4285307531LL);
    f.iconCodePoint = r::wholeInt(at(m, u"iconCodePoint"), 57683);
    f.revision = r::wholeInt(at(m, u"revision"), 1);
    return Goal::create(std::move(f));
}

GoalRevisionModel GoalRevisionModel::fromMap(const ValueMap &map)
{
    return GoalRevisionModel(textKeyedMap(map));
}

// Converts the snapshot in full; a caller that already has the goal's record can pass it to the
// other overload and avoid that work.
GoalRevisionModel GoalRevisionModel::fromEntity(const GoalRevision &revision)
{
    return fromEntity(revision, GoalModel::fromEntity(revision.snapshot).map());
}

// Embeds the given record as it is. Nothing here compares it with revision.snapshot, so the caller
// has to pass the record of that very goal.
GoalRevisionModel GoalRevisionModel::fromEntity(const GoalRevision &revision, const ValueMap &snapshotRecord)
{
    std::vector<ValueMap::Entry> fields;
    fields.reserve(6);
    fields.push_back({Value(u"id"_s), Value(revision.id)});
    fields.push_back({Value(u"goalId"_s), Value(revision.goalId)});
    fields.push_back({Value(u"sourceRevision"_s), Value(revision.sourceRevision)});
    fields.push_back({Value(u"savedAt"_s), r::dateValue(revision.savedAt)});
    fields.push_back({Value(u"label"_s), Value(revision.label)});
    fields.push_back({Value(u"snapshot"_s), Value(snapshotRecord)});
    return GoalRevisionModel(ValueMap::fromEntries(std::move(fields)));
}

QString GoalRevisionModel::id() const
{
    return r::text(at(_map, u"id"));
}

QString GoalRevisionModel::goalId() const
{
    return r::text(at(_map, u"goalId"));
}

GoalRevision GoalRevisionModel::toEntity() const
{
    const Value *snapshot = at(_map, u"snapshot");
    // The one field without a fallback: a revision is worth nothing without its goal, and the
    // fallbacks below are taken from it.
    if (!snapshot || !snapshot->isMap())
        throw FormatError(u"Goal revision snapshot is missing."_s);
    const Goal goal = GoalModel::fromMap(snapshot->toMap()).toEntity();
    const Value *goalId = at(_map, u"goalId");
    const Value *label = at(_map, u"label");
    // Missing details come from the snapshot: without a sourceRevision, a snapshot at revision 4
    // gives 4, and a missing savedAt becomes the snapshot's updatedAt. The label falls back only
    // when absent or null, so an empty label stays empty.
    return GoalRevision{r::text(at(_map, u"id")),
                        goalId && !goalId->isNull() ? r::text(goalId) : goal.id(),
                        r::wholeInt(at(_map, u"sourceRevision"), goal.revision()),
                        r::date(at(_map, u"savedAt")).value_or(goal.updatedAt()),
                        label && !label->isNull() ? r::text(label) : u"نسخه قبلی هدف"_s,
                        goal};
}

} // namespace vevuvi
