/*
 * Runs the goal repository and its revision history against the store the base fixture opens,
 * checking results both through the repositories and on the stored records. Goals live in one box
 * and revisions in another; an update writes the new goal and also files the goal as it was before
 * as a revision, with the 25 newest readable ones kept per goal. Several tests put raw records
 * straight into a box, to get data that cannot be read as an entity or a change the repository did
 * not make itself. Watch callbacks after the first arrive through the event loop, so those tests
 * pump it before they look.
 */
#include "features/goals/data/repositories/goal_repository_impl.h"

#include "boxstore/backend_manager.h"
#include "core/errors/app_database_exception.h"
#include "core/errors/app_exception.h"
#include "features/goals/data/datasources/vorrel_goal_local_data_source.h"
#include "features/goals/goal_test_support.h"
#include "support/event_pump.h"
#include "support/failing_file_layer.h"
#include "support/fake_uuid_service.h"
#include "support/persian_text.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::goalFields;

// The goal repository writes revisions through the same revision repository the tests query, and
// revisionsLocal is the data source beneath it, for looking at the records without the
// repository's own filtering. SetUp can be called again within a test after a restart, which
// replaces all three pointers with objects over the reopened database.
class GoalRepositoryImplTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        // Has to come first, since the database and clock passed to the objects below come from
        // the base fixture.
        initialize();
        revisionsLocal = std::make_shared<VorrelGoalRevisionLocalDataSource>(database);
        revisions = std::make_shared<GoalRevisionRepositoryImpl>(revisionsLocal);
        repository = std::make_shared<GoalRepositoryImpl>(std::make_shared<VorrelGoalLocalDataSource>(database),
                                                          std::make_shared<DisabledGoalRemoteDataSource>(), revisions,
                                                          std::make_shared<testing::FakeUuidService>(), clock);
    }

    // Sets the update time explicitly because undated goals are ordered by it; leaving it to the
    // defaults of goalFields would give the goals no distinct order.
    Goal add(const QString &id, std::optional<DateTime> target, DateTime updated,
             GoalStatus status = GoalStatus::active)
    {
        GoalFields f = goalFields(id);
        f.targetDate = target;
        f.updatedAt = updated;
        f.status = status;
        return repository->create(Goal::create(f));
    }

    static QStringList ids(const QList<Goal> &goals)
    {
        QStringList result;
        for (const Goal &goal : goals)
            result << goal.id();
        return result;
    }

    std::shared_ptr<VorrelGoalRevisionLocalDataSource> revisionsLocal;
    std::shared_ptr<GoalRevisionRepositoryImpl> revisions;
    std::shared_ptr<GoalRepositoryImpl> repository;
};

// Dated goals come first, the nearest deadline leading: B (2 May) before A (10 May), although both
// were updated at the same time. The undated ones follow by update time, newest first: D (20
// March), C (19 March), Y (1 February). X is archived and appears, between C and Y, when the flag
// is true; Y is completed and is listed either way.
TEST_F(GoalRepositoryImplTest, Listing_DatedFirstByDeadline_ThenUndatedLastUpdatedFirst_ArchivedOnlyWhenAsked)
{
    add(u"A"_s, DateTime::local(2024, 5, 10), DateTime::local(2024, 3, 1));
    add(u"B"_s, DateTime::local(2024, 5, 2), DateTime::local(2024, 3, 1));
    add(u"C"_s, std::nullopt, DateTime::local(2024, 3, 19));
    add(u"D"_s, std::nullopt, DateTime::local(2024, 3, 20));
    add(u"X"_s, std::nullopt, DateTime::local(2024, 3, 1), GoalStatus::archived);
    add(u"Y"_s, std::nullopt, DateTime::local(2024, 2, 1), GoalStatus::completed);
    EXPECT_EQ(ids(repository->getGoals()), (QStringList{u"B"_s, u"A"_s, u"D"_s, u"C"_s, u"Y"_s}));
    EXPECT_EQ(ids(repository->getGoals(true)), (QStringList{u"B"_s, u"A"_s, u"D"_s, u"C"_s, u"X"_s, u"Y"_s}));
}

// Each update files the stored goal before replacing it. The goal starts at revision 1 and ends at
// 31, so the snapshots run from 1 to 30, and keeping 25 of them leaves 6 to 30.
TEST_F(GoalRepositoryImplTest, ThirtyUpdates_KeepTheTwentyFiveNewestRevisions)
{
    Goal goal = repository->create(Goal::create(goalFields()));
    for (int i = 0; i < 30; ++i) {
        goal = goal.copyWith({.revision = goal.revision() + 1});
        repository->update(goal);
    }
    const QList<GoalRevision> kept = revisions->getForGoal(u"g1"_s, 100);
    ASSERT_EQ(kept.size(), 25);
    // The label names the revision that was coming in, while sourceRevision and the snapshot hold
    // the one being replaced. That is why the newest entry says 31 but has source 30, and the
    // oldest kept says 7 but has source 6.
    EXPECT_EQ(kept.first().label, u"پیش از تغییر نسخه ۳۱"_s);
    EXPECT_EQ(kept.first().sourceRevision, 30);
    EXPECT_EQ(kept.last().label, u"پیش از تغییر نسخه ۷"_s);
    EXPECT_EQ(kept.last().sourceRevision, 6);
    EXPECT_EQ(kept.first().snapshot.revision(), 30);
    // A limit of zero is a valid request for nothing; a negative one is refused as an argument
    // error.
    EXPECT_EQ(revisions->getForGoal(u"g1"_s, 0).size(), 0);
    EXPECT_THROW(revisions->getForGoal(u"g1"_s, -1), ArgumentError);
}

// The revision and its pruning in one write leave the records that save() and then prune()
// leave, whatever the order of the instants and keys.
TEST_F(GoalRepositoryImplTest, SaveAndPrune_LeavesWhatSaveThenPruneLeave)
{
    const QString box = u"vevuvi_goal_revisions"_s;
    const Goal goal = Goal::create(goalFields());
    const DateTime base = DateTime::utc(2024, 1, 1);
    const auto hours = [&](int h) { return base.add(std::chrono::hours(h)); };
    const struct {
        const char *name;
        int stored;
        // The stored ones are "r10", "r11", … at hours 10, 11, …, unless all share one instant.
        bool oneInstant;
        // How many records get only an id and a goalId, too little to be read as a revision. They
        // must survive pruning and take up no place among the 25.
        int broken;
        QString newId;
        // With equal instants the key breaks the tie. The 25 stored keys run from r10 to r34, so a
        // new r20a sorts between r20 and r21 and is not the last, while a new r99 comes after them
        // all and is the one to go.
        int newHour;
    } cases[] = {
        {"fewer than kept", 3, false, 0, u"r99"_s, 50},
        {"one beyond: the oldest goes", 25, false, 0, u"r99"_s, 50},
        {"the new one is the oldest and goes at once", 25, false, 0, u"r99"_s, 0},
        {"one instant for all: the key order decides", 25, true, 0, u"r20a"_s, 10},
        {"unreadable records stay and do not count", 25, false, 2, u"r05"_s, 40},
        {"exactly the kept number: none goes", 24, false, 0, u"r99"_s, 50},
        {"one instant for the stored: the last key of it goes", 25, true, 0, u"r99"_s, 50},
        {"one instant for all, the new key last: the new one goes", 25, true, 0, u"r99"_s, 10},
        {"unreadable records and the new key last", 25, false, 2, u"r99"_s, 50},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QStringList> left;
        // Both rounds start from a cleared box, a new data source and a new repository, so neither
        // can profit from what the other left in the store or in memory.
        for (const bool batched : {false, true}) {
            database->clear(box);
            const auto local = std::make_shared<VorrelGoalRevisionLocalDataSource>(database);
            const auto repository = std::make_shared<GoalRevisionRepositoryImpl>(local);
            for (int i = 0; i < c.stored; ++i)
                repository->save(GoalRevision{u"r%1"_s.arg(10 + i), u"g1"_s, i + 1, hours(c.oneInstant ? 10 : 10 + i),
                                              u"v"_s, goal});
            for (int i = 0; i < c.broken; ++i)
                database->put(box, Value(u"broken%1"_s.arg(i)),
                              Value(ValueMap{{u"id"_s, u"broken%1"_s.arg(i)}, {u"goalId"_s, u"g1"_s}}));
            const GoalRevision added{c.newId, u"g1"_s, 99, hours(c.newHour), u"v"_s, goal};
            if (batched)
                repository->saveAndPrune(added);
            else
                repository->GoalRevisionRepository::saveAndPrune(added);
            // The keys of the box are compared rather than the revisions read back, because a read
            // would leave out the unreadable records that have to stay.
            QStringList keys;
            for (const Value &key : database->keys(box))
                keys.append(key.toString());
            left.append(keys);
        }
        EXPECT_EQ(left.at(1), left.at(0));
        // With 25 stored and 2 unreadable, min(26, 25) + 2 leaves 27 records; with 3 stored and
        // none unreadable, min(4, 25) leaves 4. This also catches both ways being wrong alike,
        // which the comparison above would let through.
        EXPECT_EQ(left.at(0).size(), std::min(c.stored + 1, 25) + c.broken);
    }
}

// A repository that keeps a goal's revisions between saves sees the writes made elsewhere in
// between: after each save the goal holds the 25 newest of what was stored and the new one.
TEST_F(GoalRepositoryImplTest, SaveAndPrune_AfterWritesFromElsewhere_KeepsTheNewest)
{
    const QString box = u"vevuvi_goal_revisions"_s;
    const Goal goal = Goal::create(goalFields());
    const DateTime base = DateTime::utc(2024, 1, 1);
    const auto hours = [&](int h) { return base.add(std::chrono::hours(h)); };
    // Writes past the revision repository, straight into the box, in the form the model gives, so
    // that the record is readable and the long-lived repository has to learn of it by itself.
    const auto stored = [&](const QString &id, int hour) {
        database->put(
            box, Value(id),
            Value(GoalRevisionModel::fromEntity(GoalRevision{id, u"g1"_s, 1, hours(hour), u"v"_s, goal}).toMap()));
    };
    // Newest first, as a fresh read gives them.
    const auto freshRead = [&] {
        GoalRevisionRepositoryImpl fresh(std::make_shared<VorrelGoalRevisionLocalDataSource>(database));
        return fresh.getForGoal(u"g1"_s, 1000);
    };
    const auto idsOf = [](const QList<GoalRevision> &read) {
        QStringList ids;
        for (const GoalRevision &revision : read)
            ids << revision.id;
        ids.sort();
        return ids;
    };
    for (int i = 0; i < 25; ++i)
        revisions->saveAndPrune(GoalRevision{u"r%1"_s.arg(100 + i), u"g1"_s, i, hours(100 + i), u"v"_s, goal});
    // Goes up by one per save and starts above the hours 100 to 124 used for filling, so each
    // added revision is newer than the earlier saved ones. Only x1, at hour 1000, is newer still.
    int hour = 200;
    const struct {
        const char *name;
        std::function<void()> elsewhere;
    } cases[] = {
        {"nothing", [] {}},
        {"a newer revision", [&] { stored(u"x1"_s, 1000); }},
        {"the newest removed", [&] { database->deleteKey(box, Value(u"x1"_s)); }},
        {"a kept one made the oldest", [&] { stored(freshRead().at(3).id, 1); }},
        {"an older revision", [&] { stored(u"x2"_s, 2); }},
        {"an unreadable record",
         [&] {
             database->put(box, Value(u"broken"_s), Value(ValueMap{{u"id"_s, u"broken"_s}, {u"goalId"_s, u"g1"_s}}));
         }},
        {"the box cleared", [&] { database->clear(box); }},
        {"nothing again", [] {}},
    };
    // The order of the cases matters, as each builds on the store the one before it left: x1 has
    // to be there to be removed. Without pumping, the save runs before the change events of the
    // outside write have been delivered and still has to take that write into account.
    for (const bool pumped : {true, false}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (pumped ? ", its events come first" : ""));
            c.elsewhere();
            if (pumped)
                testing::pumpTurns(5, 3);
            // Has to be read after the outside write and before the save: it is the state the save
            // should start from. Adding the new revision, sorting newest first and cutting at 25
            // gives the expected result without using the code under test for pruning.
            QList<GoalRevision> expected = freshRead();
            ++hour;
            const GoalRevision added{u"n%1"_s.arg(hour), u"g1"_s, hour, hours(hour), u"v"_s, goal};
            expected.append(added);
            std::stable_sort(expected.begin(), expected.end(),
                             [](const GoalRevision &a, const GoalRevision &b) { return a.savedAt.isAfter(b.savedAt); });
            revisions->saveAndPrune(added);
            EXPECT_EQ(idsOf(freshRead()), idsOf(expected.mid(0, 25)));
        }
    }
}

// The second create uses the same id with another title, so the title read back shows that the
// first goal was not overwritten. The refused update must not leave a revision behind either, even
// though an update normally files one.
TEST_F(GoalRepositoryImplTest, CreateTwice_AndUpdateOfAnUnknownGoal_AreRefusedAndWriteNothing)
{
    repository->create(Goal::create(goalFields()));
    try {
        repository->create(Goal::create(goalFields(u"g1"_s, u"Other"_s)));
        ADD_FAILURE() << "created";
    } catch (const ConflictException &error) {
        EXPECT_PERSIAN_EQ(error.message(), u"این هدف از قبل وجود دارد."_s);
    }
    EXPECT_EQ(repository->getById(u"g1"_s)->title(), u"Run"_s);
    try {
        repository->update(Goal::create(goalFields(u"g2"_s)));
        ADD_FAILURE() << "updated";
    } catch (const NotFoundException &error) {
        EXPECT_PERSIAN_EQ(error.message(), u"هدف پیدا نشد."_s);
    }
    EXPECT_TRUE(revisions->getForGoal(u"g2"_s, 25).isEmpty());
    EXPECT_FALSE(repository->getById(u"g2"_s));
}

TEST_F(GoalRepositoryImplTest, Delete_RemovesTheGoalAndAllItsRevisions_EvenUnreadableOnes)
{
    Goal goal = repository->create(Goal::create(goalFields()));
    repository->create(Goal::create(goalFields(u"g2"_s)));
    repository->update(goal.copyWith({.revision = 2}));
    repository->update(Goal::create(goalFields(u"g2"_s)).copyWith({.revision = 2}));
    database->put(u"vevuvi_goal_revisions"_s, Value(u"broken"_s),
                  Value(ValueMap{{u"id"_s, u"broken"_s}, {u"goalId"_s, u"g1"_s}}));
    // Two revision records name g1, but the repository counts one, as it leaves out the unreadable
    // record. The check after the deletion therefore asks the data source.
    EXPECT_EQ(revisions->getForGoal(u"g1"_s, 25).size(), 1);
    repository->deleteGoal(u"g1"_s);
    EXPECT_FALSE(repository->getById(u"g1"_s));
    EXPECT_TRUE(revisionsLocal->getForGoal(u"g1"_s).isEmpty());
    EXPECT_EQ(revisions->getForGoal(u"g2"_s, 25).size(), 1);
}

TEST_F(GoalRepositoryImplTest, Watch_EmitsAtOnceAndAfterEveryWrite)
{
    QList<QStringList> seen;
    WatchHandle watch = repository->watchGoals(false, [&](const QList<Goal> &goals) { seen.append(ids(goals)); });
    // The first list arrives during the call to watchGoals, before any events are pumped, even
    // when there are no goals yet.
    EXPECT_EQ(seen, QList<QStringList>{QStringList{}});
    repository->create(Goal::create(goalFields()));
    ASSERT_TRUE(testing::pumpUntil([&] { return seen.size() == 2; }));
    repository->deleteGoal(u"g1"_s);
    ASSERT_TRUE(testing::pumpUntil([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen, (QList<QStringList>{{}, {u"g1"_s}, {}}));
    // A value that is not a map makes the lookup by id throw, while the listing passes over it. A
    // map with missing fields is another matter and makes the plain listing fail, as the next test
    // shows.
    database->put(u"vevuvi_goals"_s, Value(u"bad"_s), Value(u"not a map"_s));
    EXPECT_THROW(repository->getById(u"bad"_s), CacheException);
    EXPECT_TRUE(repository->getGoals().isEmpty());
}

TEST_F(GoalRepositoryImplTest, ReadableListing_LeavesOutARecordThatBreaksTheRules_WhereTheListingFails)
{
    add(u"A"_s, std::nullopt, DateTime::local(2024, 3, 1));
    database->put(u"vevuvi_goals"_s, Value(u"broken"_s), Value(ValueMap{{u"id"_s, u"broken"_s}}));
    EXPECT_THROW(repository->getGoals(true), ArgumentError);
    EXPECT_EQ(ids(repository->getReadableGoals(true)), QStringList{u"A"_s});

    QList<QStringList> seen;
    WatchHandle watch =
        repository->watchReadableGoals(true, [&](const QList<Goal> &goals) { seen.append(ids(goals)); });
    add(u"B"_s, std::nullopt, DateTime::local(2024, 3, 2));
    // The second emission is the one for B; the first came at once and held A alone, without the
    // broken record stopping the watch.
    ASSERT_TRUE(testing::pumpUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (QList<QStringList>{{u"A"_s}, {u"B"_s, u"A"_s}}));
}

// The goal and its revision are one store write: when either box refuses its part, the goal
// stays as it was and has no new revision, in the kept models and in the files, and the next
// save goes through.
TEST_F(GoalRepositoryImplTest, EitherBoxRefusesItsWrite_TheGoalStaysAsItWas)
{
    for (const QString &refused : {u"vevuvi_goals"_s, u"vevuvi_goal_revisions"_s}) {
        SCOPED_TRACE(refused.toStdString());
        const auto files = std::make_shared<testing::FailingFileLayer>();
        const auto startOver = [&] {
            // The engine is set up anew over the failing file layer and SetUp then rebuilds the
            // repositories, so later reads come from the files and not from models kept in memory.
            restart();
            config.initializeEngine = [this, files](const QString &folder) {
                vorrel->init(dir.filePath(folder), std::make_shared<boxstore::BackendManager>(files));
            };
            SetUp();
        };
        startOver();
        // Clears away a g1 that the previous round may have left in the files, as create would
        // refuse its id. In the first round there is nothing to delete, and that must pass without
        // an error.
        repository->deleteGoal(u"g1"_s);
        const Goal created = repository->create(Goal::create(goalFields()));
        const Goal changed = created.copyWith({.title = u"عنوان تازه"_s, .revision = created.revision() + 1});

        files->refuse(testing::FailingFileLayer::Fault::noSpace, refused, 5);
        EXPECT_THROW(repository->update(changed), AppDatabaseException);
        files->allow();
        // Checked twice: here in the session that saw the failure, where a kept model could
        // wrongly hold the new title, and again after the restart, where a half-written change
        // would show up in the files.
        EXPECT_EQ(repository->getById(u"g1"_s)->title(), created.title());
        EXPECT_TRUE(revisions->getForGoal(u"g1"_s, 100).isEmpty());
        database->close();
        startOver();
        EXPECT_EQ(repository->getById(u"g1"_s)->title(), created.title());
        EXPECT_TRUE(revisions->getForGoal(u"g1"_s, 100).isEmpty());

        repository->update(changed);
        EXPECT_EQ(repository->getById(u"g1"_s)->title(), u"عنوان تازه"_s);
        EXPECT_EQ(revisions->getForGoal(u"g1"_s, 100).size(), 1);

        // A refused update and then one that is stored, in one session: the revision holds
        // the goal as it was stored before them.
        const Goal again = changed.copyWith({.title = u"عنوان سوم"_s, .revision = changed.revision() + 1});
        files->refuse(testing::FailingFileLayer::Fault::noSpace, refused, 5);
        EXPECT_THROW(repository->update(again), AppDatabaseException);
        files->allow();
        repository->update(again);
        EXPECT_EQ(repository->getById(u"g1"_s)->title(), u"عنوان سوم"_s);
        QStringList snapshots;
        for (const GoalRevision &revision : revisions->getForGoal(u"g1"_s, 100))
            snapshots.append(revision.snapshot.title());
        // Sorted on both sides, so the test depends on which snapshots exist and not on their
        // order. A snapshot with the third title, or one title twice, would mean the refused
        // update had left something behind.
        snapshots.sort();
        QStringList expected{created.title(), u"عنوان تازه"_s};
        expected.sort();
        EXPECT_EQ(snapshots, expected);
        database->close();
    }
}

} // namespace
} // namespace vevuvi
