#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"
#include "core/shared/watch_handle.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/repositories/goal_revision_repository.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace vevuvi {

class ClockService;
class GoalLocalDataSource;
class GoalRevisionModel;
class GoalModel;
class GoalRemoteDataSource;
class GoalRevisionLocalDataSource;
class UuidService;
template <typename Record, typename T>
class KeptMappings;
template <typename Model>
struct ModelBoxChange;
struct ModelBoxWrite;

class GoalRevisionRepositoryImpl final : public GoalRevisionRepository {
public:
    explicit GoalRevisionRepositoryImpl(std::shared_ptr<GoalRevisionLocalDataSource> local);

    void save(const GoalRevision &revision) override;
    QList<GoalRevision> getForGoal(const QString &goalId, int limit) override;
    std::optional<GoalRevision> getById(const QString &id) override;
    void prune(const QString &goalId) override;
    // The revision and the pruning in one store call.
    void saveAndPrune(const GoalRevision &revision) override;
    // The same with the snapshot's record as it is stored already: it is not encoded again.
    void saveAndPrune(const GoalRevision &revision, const ValueMap &snapshotRecord);
    // saveAndPrune() with the prepared write of another box (the goal's) in the same store
    // call, both or neither; an empty snapshot record encodes the snapshot. False when the
    // source cannot write them together: then nothing is written.
    bool saveAndPruneAlongside(const GoalRevision &revision, const ValueMap &snapshotRecord, ModelBoxWrite &alongside);
    void deleteForGoal(const QString &goalId) override;

private:
    bool saveAndPrune(const GoalRevision &revision, const GoalRevisionModel &model, ModelBoxWrite *alongside);
    // What prune() reads of a stored revision, kept with the record it was read from, so a
    // save decodes only the revision it added.
    struct RevisionOrder {
        ValueMap record;
        bool readable = false;
        QString id;
        DateTime savedAt;
    };
    const RevisionOrder &orderOf(const GoalRevisionModel &model);

    // One stored revision of a goal as a save and prune see it.
    struct KeptRevision {
        QString key;
        QString id;
        DateTime savedAt;
        ValueMap record;
        bool readable = false;
    };
    // The goal's revisions in key order: kept while the store's change events show no change
    // from elsewhere, read again otherwise (`scratch` holds them when nothing is kept).
    const std::vector<KeptRevision> &revisionsOf(const QString &goalId, std::vector<KeptRevision> &scratch);
    std::vector<KeptRevision> readRevisions(const QString &goalId);
    void keep(const QString &goalId, std::vector<KeptRevision> revisions);
    void forget(const QString &goalId);
    void onChange(const ModelBoxChange<GoalRevisionModel> &change);

    std::shared_ptr<GoalRevisionLocalDataSource> _local;
    QHash<QString, RevisionOrder> _orders;
    QHash<QString, std::vector<KeptRevision>> _kept;
    // The goal whose kept revisions hold each key.
    QHash<QString, QString> _keptGoalOf;
    WatchHandle _changes;
};

class GoalRepositoryImpl final : public GoalRepository {
public:
    GoalRepositoryImpl(std::shared_ptr<GoalLocalDataSource> local, std::shared_ptr<GoalRemoteDataSource> remote,
                       std::shared_ptr<GoalRevisionRepository> revisions, std::shared_ptr<UuidService> uuid,
                       std::shared_ptr<ClockService> clock);

    std::optional<Goal> getById(const QString &id) override;
    QList<Goal> getGoals(bool includeArchived = false) override;
    WatchHandle watchGoals(bool includeArchived, GoalsListener onData, ErrorListener onError = {}) override;
    QList<Goal> getReadableGoals(bool includeArchived) override;
    WatchHandle watchReadableGoals(bool includeArchived, GoalsListener onData, ErrorListener onError = {}) override;
    Goal create(const Goal &goal) override;
    Goal update(const Goal &goal) override;
    void deleteGoal(const QString &id) override;

private:
    std::shared_ptr<GoalLocalDataSource> _local;
    std::shared_ptr<GoalRemoteDataSource> _remote;
    std::shared_ptr<GoalRevisionRepository> _revisions;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
    // The goals of the last read, so that a read maps only the records changed since.
    std::shared_ptr<KeptMappings<GoalModel, Goal>> _kept;
    // The revisions repository of this data layer, when it is one: it takes stored records.
    std::shared_ptr<GoalRevisionRepositoryImpl> _revisionRecords;
    // Each goal as written here, with the record written: while the store holds that very
    // record, the next update takes the goal from here instead of decoding it again.
    struct Written {
        ValueMap record;
        Goal goal;
    };
    // Shared with the watches, which take a written goal from here instead of decoding it.
    std::shared_ptr<QHash<QString, Written>> _written = std::make_shared<QHash<QString, Written>>();
};

} // namespace vevuvi
