/*
 * Turns a workout session into a nested ValueMap and back. Writing runs from the session through
 * exerciseToMap to setToMap, and reading mirrors it through exerciseFromMap and setFromMap. On the
 * way back each level is checked with validated() as soon as it is filled, so sets are checked
 * before their exercise and exercises before the session. The key strings are the contract between
 * the two directions and must stay equal in both.
 */
#include "features/fitness/data/models/workout_session_model.h"

#include "features/fitness/data/models/fitness_model_codec.h"

#include <chrono>

namespace vevuvi {

namespace {
using C = FitnessModelCodec;

// A missing number becomes an empty Value and not 0, so "not recorded" and "recorded as zero" stay
// apart in the store.
Value optionalReal(const std::optional<double> &number)
{
    return number ? Value(*number) : Value();
}

Value setToMap(const WorkoutSet &s)
{
    // Each key is written even when its value is empty. The duration is cut, not rounded, to whole
    // seconds: 90.9 s is stored as 90.
    return ValueMap{
        {"id", s.id},
        {"orderIndex", s.orderIndex},
        {"type", enumName(s.type)},
        {"weightKg", optionalReal(s.weightKg)},
        {"reps", Value(s.reps)},
        {"durationSeconds",
         s.duration ? Value(qint64(std::chrono::duration_cast<std::chrono::seconds>(*s.duration).count())) : Value()},
        {"distanceMeters", optionalReal(s.distanceMeters)},
        {"rpe", optionalReal(s.rpe)},
        {"rir", Value(s.rir)},
        {"completedAt", C::encodeNullableTimestamp(s.completedAt)},
        {"note", s.note},
    };
}

Value exerciseToMap(const WorkoutExercise &e)
{
    ValueList sets;
    sets.reserve(e.sets.size());
    for (const WorkoutSet &set : e.sets)
        sets.append(setToMap(set));
    // The sets keep their list order here, next to the orderIndex each one carries. The list is
    // moved into the map, so it must not be used after this.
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

WorkoutSet setFromMap(const ValueMap &map)
{
    const auto at = [&map](const char *key) { return map.find(Value(key)); };
    WorkoutSet s;
    s.id = C::requiredText(at("id"), "id");
    // Without a usable number the index becomes 0, so several sets can share it.
    s.orderIndex = C::asInt(at("orderIndex")).value_or(0);
    s.type = C::enumValue(at("type"), WorkoutSetType::working);
    s.weightKg = C::asDouble(at("weightKg"));
    s.reps = C::asInt(at("reps"));
    s.duration = C::asSeconds(at("durationSeconds"));
    s.distanceMeters = C::asDouble(at("distanceMeters"));
    s.rpe = C::asDouble(at("rpe"));
    s.rir = C::asInt(at("rir"));
    s.completedAt = C::decodeNullableTimestamp(at("completedAt"));
    // The entity holds plain text, so a missing note becomes an empty string.
    s.note = C::optionalText(at("note"), "note").value_or(QString());
    // The check comes last because it needs all the fields filled, and its result, not s, is what
    // goes back.
    return s.validated();
}

WorkoutExercise exerciseFromMap(const ValueMap &map)
{
    const auto at = [&map](const char *key) { return map.find(Value(key)); };
    WorkoutExercise e;
    e.id = C::requiredText(at("id"), "id");
    e.exerciseId = C::requiredText(at("exerciseId"), "exerciseId");
    e.exerciseNameSnapshot = C::requiredText(at("exerciseNameSnapshot"), "exerciseNameSnapshot");
    e.measurementTypeSnapshot = C::enumValue(at("measurementTypeSnapshot"), ExerciseMeasurementType::weightAndReps);
    e.orderIndex = C::asInt(at("orderIndex")).value_or(0);
    // Sets are appended in stored order; nothing is sorted by orderIndex here.
    for (const ValueMap &set : C::mapList(at("sets")))
        e.sets.append(setFromMap(set));
    // Stays optional, unlike the note: no group remains no group.
    e.supersetGroupId = C::optionalText(at("supersetGroupId"), "supersetGroupId");
    e.restSeconds = C::asInt(at("restSeconds"));
    e.note = C::optionalText(at("note"), "note").value_or(QString());
    return e.validated();
}

} // namespace

ValueMap WorkoutSessionModel::toMap() const
{
    const WorkoutSession &w = entity;
    ValueList exercises;
    exercises.reserve(w.exercises.size());
    for (const WorkoutExercise &exercise : w.exercises)
        exercises.append(exerciseToMap(exercise));
    return ValueMap{
        {"schemaVersion", 2},
        {"id", w.id},
        {"userId", w.userId},
        {"title", w.title},
        {"startedAt", C::encodeTimestamp(w.startedAt)},
        {"endedAt", C::encodeNullableTimestamp(w.endedAt)},
        {"status", enumName(w.status)},
        {"origin", enumName(w.origin)},
        {"sourceRoutineId", Value(w.sourceRoutineId)},
        {"exercises", Value(std::move(exercises))},
        {"note", w.note},
        {"createdAt", C::encodeTimestamp(w.createdAt)},
        {"updatedAt", C::encodeTimestamp(w.updatedAt)},
    };
}

WorkoutSessionModel WorkoutSessionModel::fromMap(const ValueMap &map)
{
    const auto at = [&map](const char *key) { return map.find(Value(key)); };
    WorkoutSession w;
    w.id = C::requiredText(at("id"), "id");
    w.userId = C::requiredText(at("userId"), "userId");
    w.title = C::requiredText(at("title"), "title");
    // Only endedAt goes through the nullable codec pair, here as in toMap; startedAt, createdAt
    // and updatedAt use the plain one.
    w.startedAt = C::decodeTimestamp(at("startedAt"));
    w.endedAt = C::decodeNullableTimestamp(at("endedAt"));
    w.status = C::enumValue(at("status"), WorkoutSessionStatus::draft);
    w.origin = C::enumValue(at("origin"), WorkoutSessionOrigin::freeWorkout);
    w.sourceRoutineId = C::optionalText(at("sourceRoutineId"), "sourceRoutineId");
    for (const ValueMap &exercise : C::mapList(at("exercises")))
        w.exercises.append(exerciseFromMap(exercise));
    w.note = C::optionalText(at("note"), "note").value_or(QString());
    w.createdAt = C::decodeTimestamp(at("createdAt"));
    w.updatedAt = C::decodeTimestamp(at("updatedAt"));
    return {w.validated()};
}

} // namespace vevuvi
