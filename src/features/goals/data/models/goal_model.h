#pragma once

#include "core/shared/value.h"
#include "features/goals/domain/entities/goal.h"

namespace vevuvi {

// One stored goal record (schema version 5).
class GoalModel {
public:
    // Any stored map, its keys turned into text.
    static GoalModel fromMap(const ValueMap &map);
    static GoalModel fromEntity(const Goal &goal);
    // The same for a goal whose earlier state `previous` was stored as `previousRecord` (the
    // record fromEntity(previous) gave): its unchanged lists and progress entries keep their
    // stored values instead of being built again.
    static GoalModel fromEntity(const Goal &goal, const Goal &previous, const ValueMap &previousRecord);

    // Reads the record with its defaults; the goal's rules decide (ArgumentError).
    Goal toEntity() const;
    ValueMap toMap() const { return _map; }
    const ValueMap &map() const noexcept { return _map; }
    // The text of "id", "" when missing.
    QString id() const;

private:
    explicit GoalModel(ValueMap map) : _map(std::move(map)) {}
    static GoalModel build(const Goal &goal, const Goal *previous, const ValueMap *previousRecord);
    ValueMap _map;
};

// One stored revision record: a goal record under "snapshot".
class GoalRevisionModel {
public:
    static GoalRevisionModel fromMap(const ValueMap &map);
    static GoalRevisionModel fromEntity(const GoalRevision &revision);
    // The same with the snapshot's record given (the goal's record as stored).
    static GoalRevisionModel fromEntity(const GoalRevision &revision, const ValueMap &snapshotRecord);

    // FormatError "Goal revision snapshot is missing." without a map snapshot.
    GoalRevision toEntity() const;
    ValueMap toMap() const { return _map; }
    const ValueMap &map() const noexcept { return _map; }
    QString id() const;
    QString goalId() const;

private:
    explicit GoalRevisionModel(ValueMap map) : _map(std::move(map)) {}
    ValueMap _map;
};

// Converts goals to records and back.
struct GoalMapper {
    static GoalModel toModel(const Goal &goal) { return GoalModel::fromEntity(goal); }
    static Goal toEntity(const GoalModel &model) { return model.toEntity(); }
};

// A stored map with every key as text.
ValueMap textKeyedMap(const ValueMap &map);

} // namespace vevuvi
