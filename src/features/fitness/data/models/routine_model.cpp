/*
 * Stores a routine as nested maps, with the schedule and the exercises inside it and the sets
 * inside each exercise, and reads the same tree back. Each level has a writer and a reader of its
 * own, and each reader validates its item before the level above takes it in. The routine itself
 * is therefore checked last, over parts that have already passed, and an error in any part ends
 * the whole read.
 */
#include "features/fitness/data/models/routine_model.h"

#include "features/fitness/data/models/fitness_model_codec.h"

#include <chrono>

namespace vevuvi {

namespace {
using C = FitnessModelCodec;

Value optionalReal(const std::optional<double> &number)
{
    return number ? Value(*number) : Value();
}

Value scheduleToMap(const RoutineSchedule &s)
{
    // Names are written in the order the schedule lists its days, without sorting.
    QStringList weekdays;
    for (RoutineWeekday day : s.weekdays)
        weekdays.append(enumName(day));
    return ValueMap{
        {"weekdays", Value::stringList(weekdays)},
        {"startMinuteOfDay", s.startMinuteOfDay},
        {"plannedDurationMinutes", s.plannedDurationMinutes},
        {"startsOn", C::encodeTimestamp(s.startsOn)},
        {"endsOn", C::encodeNullableTimestamp(s.endsOn)},
    };
}

Value setToMap(const RoutineSetTemplate &s)
{
    // Targets that are not set are stored as empty values, so setFromMap reads them back as none.
    // A target duration loses any fraction of a second.
    return ValueMap{
        {"id", s.id},
        {"orderIndex", s.orderIndex},
        {"type", enumName(s.type)},
        {"targetWeightKg", optionalReal(s.targetWeightKg)},
        {"minReps", Value(s.minReps)},
        {"maxReps", Value(s.maxReps)},
        {"targetDurationSeconds",
         s.targetDuration ? Value(qint64(std::chrono::duration_cast<std::chrono::seconds>(*s.targetDuration).count()))
                          : Value()},
        {"targetDistanceMeters", optionalReal(s.targetDistanceMeters)},
        {"note", s.note},
    };
}

// The order of the sets is stored twice, as list position and as orderIndex. Both are written as
// found and neither is derived from the other.
Value exerciseToMap(const RoutineExerciseTemplate &e)
{
    ValueList sets;
    sets.reserve(e.sets.size());
    for (const RoutineSetTemplate &set : e.sets)
        sets.append(setToMap(set));
    return ValueMap{
        {"id", e.id},
        {"exerciseId", e.exerciseId},
        {"exerciseNameSnapshot", e.exerciseNameSnapshot},
        {"measurementTypeSnapshot", enumName(e.measurementTypeSnapshot)},
        {"orderIndex", e.orderIndex},
        {"sets", Value(std::move(sets))},
        {"supersetGroupId", Value(e.supersetGroupId)},
        {"restSeconds", Value(e.restSeconds)},
        {"note", e.note},
    };
}

RoutineSchedule scheduleFromMap(const ValueMap &map)
{
    const auto at = [&map](const char *key) { return map.find(Value(key)); };
    RoutineSchedule s;
    // The writer makes this list with Value::stringList, so the test admits any kind of list
    // rather than only the general one.
    if (const Value *weekdays = at("weekdays"); weekdays && weekdays->isAnyList()) {
        const ValueList items = *weekdays->asList();
        for (const Value &item : items) {
            // An item that is not a known day name reads as Saturday instead of being dropped.
            // Since repeats are skipped, two unknown names and a stored Saturday leave a single
            // Saturday.
            const RoutineWeekday day = C::enumValue(&item, RoutineWeekday::saturday);
            if (!s.weekdays.contains(day))
                s.weekdays.append(day);
        }
    }
    // A missing key, a value that is not a list and an empty list all end here, so a schedule that
    // was read has at least one day when it is validated.
    if (s.weekdays.isEmpty())
        s.weekdays = {RoutineWeekday::saturday};
    // The default of 1080 minutes after midnight is 18:00, as 1080 / 60 = 18.
    s.startMinuteOfDay = C::asInt(at("startMinuteOfDay")).value_or(1080);
    s.plannedDurationMinutes = C::asInt(at("plannedDurationMinutes")).value_or(60);
    // A midnight written in another zone may read as the neighbouring day here.
    s.startsOn = C::decodeTimestamp(at("startsOn"));
    // The end may be absent or null, unlike the start, but a blank or malformed text still throws.
    s.endsOn = C::decodeNullableTimestamp(at("endsOn"));
    return s.validated();
}

RoutineSetTemplate setFromMap(const ValueMap &map)
{
    const auto at = [&map](const char *key) { return map.find(Value(key)); };
    RoutineSetTemplate s;
    s.id = C::requiredText(at("id"), "id");
    // A missing index becomes 0, so several sets without one share that index. They keep their
    // list order, as nothing here sorts them.
    s.orderIndex = C::asInt(at("orderIndex")).value_or(0);
    s.type = C::enumValue(at("type"), WorkoutSetType::working);
    s.targetWeightKg = C::asDouble(at("targetWeightKg"));
    s.minReps = C::asInt(at("minReps"));
    s.maxReps = C::asInt(at("maxReps"));
    // An unreadable target is treated like no target at all, while a note of the wrong kind
    // throws.
    s.targetDuration = C::asSeconds(at("targetDurationSeconds"));
    s.targetDistanceMeters = C::asDouble(at("targetDistanceMeters"));
    s.note = C::optionalText(at("note"), "note").value_or(QString());
    return s.validated();
}

RoutineExerciseTemplate exerciseFromMap(const ValueMap &map)
{
    const auto at = [&map](const char *key) { return map.find(Value(key)); };
    RoutineExerciseTemplate e;
    e.id = C::requiredText(at("id"), "id");
    e.exerciseId = C::requiredText(at("exerciseId"), "exerciseId");
    e.exerciseNameSnapshot = C::requiredText(at("exerciseNameSnapshot"), "exerciseNameSnapshot");
    e.measurementTypeSnapshot = C::enumValue(at("measurementTypeSnapshot"), ExerciseMeasurementType::weightAndReps);
    e.orderIndex = C::asInt(at("orderIndex")).value_or(0);
    // Items that are not maps are skipped by mapList. A map that lacks a set id or fails its check
    // throws instead, and the exercise is lost with it.
    for (const ValueMap &set : C::mapList(at("sets")))
        e.sets.append(setFromMap(set));
    e.supersetGroupId = C::optionalText(at("supersetGroupId"), "supersetGroupId");
    // Kept as none when absent, so that "no rest given" stays distinct from a rest of 0 seconds.
    e.restSeconds = C::asInt(at("restSeconds"));
    e.note = C::optionalText(at("note"), "note").value_or(QString());
    return e.validated();
}

} // namespace

ValueMap RoutineModel::toMap() const
{
    const Routine &r = entity;
    ValueList exercises;
    exercises.reserve(r.exercises.size());
    for (const RoutineExerciseTemplate &exercise : r.exercises)
        exercises.append(exerciseToMap(exercise));
    // An absent schedule and an unset archive time keep their keys with empty values, which
    // fromMap reads as none.
    return ValueMap{
        {"schemaVersion", 2},
        {"id", r.id},
        {"userId", r.userId},
        {"title", r.title},
        {"origin", enumName(r.origin)},
        {"exercises", Value(std::move(exercises))},
        {"note", r.note},
        {"schedule", r.schedule ? scheduleToMap(*r.schedule) : Value()},
        {"createdAt", C::encodeTimestamp(r.createdAt)},
        {"updatedAt", C::encodeTimestamp(r.updatedAt)},
        {"archivedAt", C::encodeNullableTimestamp(r.archivedAt)},
    };
}

RoutineModel RoutineModel::fromMap(const ValueMap &map)
{
    const auto at = [&map](const char *key) { return map.find(Value(key)); };
    Routine r;
    r.id = C::requiredText(at("id"), "id");
    r.userId = C::requiredText(at("userId"), "userId");
    r.title = C::requiredText(at("title"), "title");
    r.origin = C::enumValue(at("origin"), RoutineOrigin::userEntered);
    // Exercises keep their stored order. Because exerciseFromMap throws on a bad item, a routine
    // never loads with one silently missing for that reason.
    for (const ValueMap &exercise : C::mapList(at("exercises")))
        r.exercises.append(exerciseFromMap(exercise));
    r.note = C::optionalText(at("note"), "note").value_or(QString());
    // Any value that is not a map, null included, means no schedule. Once it is a map it must hold
    // a valid start, or the whole routine fails to load.
    if (const std::optional<ValueMap> schedule = C::safeMap(at("schedule")))
        r.schedule = scheduleFromMap(*schedule);
    r.createdAt = C::decodeTimestamp(at("createdAt"));
    r.updatedAt = C::decodeTimestamp(at("updatedAt"));
    r.archivedAt = C::decodeNullableTimestamp(at("archivedAt"));
    return {r.validated()};
}

} // namespace vevuvi
