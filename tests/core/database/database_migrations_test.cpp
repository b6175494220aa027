/*
 * Tests the migrations from the inside out: record upgrades on bare maps, the choice of steps
 * between two versions, and a runner that applies those steps to open boxes. The upgrade functions
 * change a map in place, filling in absent fields and setting the version stamp. The registry
 * turns a start and end version into a chain of steps and throws a StateError when the chain has a
 * gap or misses its end. The runner walks that chain, notes each finished step in the metadata box
 * and reports failures as an AppDatabaseException. The boxes that a step uses must be open before
 * the runner starts.
 */
#include "core/database/database_keys.h"
#include "core/database/migrations/database_migration.h"
#include "core/database/migrations/goal_foundation_migration.h"
#include "core/errors/app_database_exception.h"
#include "core/errors/core_error.h"
#include "support/store_scope_fixture.h"

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using ::testing::ElementsAre;

// A null argument leaves the tags field out altogether instead of storing a null, so the noTags
// case tests a task without the field.
ValueMap upgradedTask(const Value &tags)
{
    ValueMap task{{u"id"_s, u"t1"_s}};
    if (!tags.isNull())
        task.insert(u"tags"_s, tags);
    GoalFoundationMigration::upgradeTask(task);
    return task;
}

TEST(GoalFoundationMigrationTest, Goal_WithoutFields_GetsEveryDefault)
{
    // Only the id and createdAt are given. The start date is expected to be a copy of createdAt,
    // and the remaining fields get fixed defaults.
    ValueMap goal{{u"id"_s, u"g1"_s}, {u"createdAt"_s, u"2024-01-02T03:04:05.000Z"_s}};
    GoalFoundationMigration::upgradeGoal(goal);

    const ValueMap expected{
        {u"id"_s, u"g1"_s},
        {u"createdAt"_s, u"2024-01-02T03:04:05.000Z"_s},
        {u"schemaVersion"_s, 2},
        {u"importanceReason"_s, u""_s},
        {u"type"_s, u"milestoneBased"_s},
        {u"category"_s, u"other"_s},
        {u"startDate"_s, u"2024-01-02T03:04:05.000Z"_s},
        {u"successCriteria"_s, Value::stringList({u"allMilestones"_s})},
        {u"criteriaMatchPolicy"_s, u"all"_s},
        {u"startValue"_s, 0.0},
        {u"currentValue"_s, 0.0},
        {u"targetValue"_s, nullptr},
        {u"unit"_s, u""_s},
        {u"targetActivityCount"_s, nullptr},
        {u"targetHabitDays"_s, nullptr},
        {u"targetHabitAdherencePercent"_s, nullptr},
    };
    // The comparison includes the order of the entries, so a new default has to be added to the
    // expected map at the place where the upgrade inserts it.
    EXPECT_TRUE(goal.equalsInOrder(expected)) << Value(goal).debugString().toStdString();
}

TEST(GoalFoundationMigrationTest, Goal_PresentFields_AreKeptAndCurrentValueFollowsStartValue)
{
    // The stamp is the one field that is overwritten: 9 becomes 2 even though it was higher.
    // startValue stays the integer 3, and the absent currentValue takes that 3 instead of 0.0.
    ValueMap goal{
        {u"type"_s, u"numeric"_s}, {u"targetValue"_s, nullptr}, {u"startValue"_s, 3}, {u"schemaVersion"_s, 9}};
    GoalFoundationMigration::upgradeGoal(goal);
    EXPECT_EQ(goal.value(u"type"_s), Value(u"numeric"_s));
    // Presence is checked on its own because the value expected next is null, and the point is
    // that the null was kept as a field.
    EXPECT_TRUE(goal.contains(u"targetValue"_s));
    EXPECT_EQ(goal.value(u"targetValue"_s), Value());
    EXPECT_EQ(goal.value(u"currentValue"_s), Value(3));
    EXPECT_EQ(goal.value(u"schemaVersion"_s), Value(2));
    EXPECT_EQ(goal.value(u"startDate"_s), Value()) << "no createdAt gives a null start date";

    // A null startValue counts as present and is kept, but it is not passed on: currentValue falls
    // back to 0.0.
    ValueMap nullStart{{u"startValue"_s, nullptr}};
    GoalFoundationMigration::upgradeGoal(nullStart);
    EXPECT_EQ(nullStart.value(u"startValue"_s), Value());
    EXPECT_EQ(nullStart.value(u"currentValue"_s), Value(0.0));
}

TEST(GoalFoundationMigrationTest, Goal_MilestoneMapsInsideAreUpgradedOtherItemsKept)
{
    // The status follows completedAt: a date gives completed with progress 1.0, a null gives
    // notStarted with 0.0. The text between the two maps must keep its place in the list.
    ValueMap goal{{u"milestones"_s, Value::list({
                                        Value(ValueMap{{u"id"_s, u"m1"_s}, {u"completedAt"_s, u"2024-01-01"_s}}),
                                        Value(u"loose"_s),
                                        Value(ValueMap{{u"id"_s, u"m2"_s}, {u"completedAt"_s, nullptr}}),
                                    })}};
    GoalFoundationMigration::upgradeGoal(goal);
    const ValueList milestones = goal.value(u"milestones"_s).toList();
    // The checks below index into the list, so a wrong size has to end the test here.
    ASSERT_EQ(milestones.size(), 3);
    EXPECT_EQ(milestones[0].get(u"status"_s), Value(u"completed"_s));
    EXPECT_EQ(milestones[0].get(u"progress"_s), Value(1.0));
    EXPECT_EQ(milestones[0].get(u"weight"_s), Value(0.0));
    EXPECT_TRUE(milestones[0].contains(u"startDate"_s));
    EXPECT_EQ(milestones[1], Value(u"loose"_s));
    EXPECT_EQ(milestones[2].get(u"status"_s), Value(u"notStarted"_s));
    EXPECT_EQ(milestones[2].get(u"progress"_s), Value(0.0));
}

struct TagCase {
    // Becomes part of the generated test name, so it must be unique and made of letters, digits or
    // underscores only.
    const char *name;
    Value tags;
    // A null here means that the task must still get the field, holding null.
    Value milestoneId;
};

class MilestoneTagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(MilestoneTagTest, Task_MilestoneIdFromTags)
{
    const ValueMap task = upgradedTask(GetParam().tags);
    EXPECT_TRUE(task.contains(u"milestoneId"_s));
    EXPECT_EQ(task.value(u"milestoneId"_s), GetParam().milestoneId);
    EXPECT_EQ(task.value(u"schemaVersion"_s), Value(2));
}

// The prefix is matched with its case and the rest is trimmed, so "milestone:  m1 " gives m1 and
// "Milestone:m1" gives null. In firstUsableWins the number 7 is no text and "milestone: " is blank
// after trimming, so a is taken and b is not looked at. A bare text instead of a list gives null
// even with the right prefix.
INSTANTIATE_TEST_SUITE_P(Tags, MilestoneTagTest,
                         ::testing::Values(TagCase{"padded", Value::stringList({u"milestone:  m1 "_s}), Value(u"m1"_s)},
                                           TagCase{"prefixOnly", Value::stringList({u"milestone:"_s}), Value()},
                                           TagCase{"prefixAndBlanks", Value::stringList({u"milestone:   "_s}), Value()},
                                           TagCase{"otherCase", Value::stringList({u"Milestone:m1"_s}), Value()},
                                           TagCase{"firstUsableWins",
                                                   Value::list({Value(7), Value(u"milestone: "_s),
                                                                Value(u"milestone:a"_s), Value(u"milestone:b"_s)}),
                                                   Value(u"a"_s)},
                                           TagCase{"notAList", Value(u"milestone:m1"_s), Value()},
                                           TagCase{"noTags", Value(), Value()}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(GoalFoundationMigrationTest, TaskAndHabit_PresentLinksAreKept)
{
    // The field exists but is null, and its presence alone decides. The tag would give m9, yet the
    // null must stay, so a link that was cleared does not come back.
    ValueMap task{{u"milestoneId"_s, nullptr}, {u"tags"_s, Value::stringList({u"milestone:m9"_s})}};
    GoalFoundationMigration::upgradeTask(task);
    EXPECT_EQ(task.value(u"milestoneId"_s), Value());

    ValueMap habit{{u"goalId"_s, u"g1"_s}};
    GoalFoundationMigration::upgradeHabit(habit);
    EXPECT_EQ(habit.value(u"goalId"_s), Value(u"g1"_s));
    EXPECT_TRUE(habit.contains(u"milestoneId"_s));
    EXPECT_EQ(habit.value(u"milestoneId"_s), Value());
    EXPECT_EQ(habit.value(u"schemaVersion"_s), Value(2));
}

TEST(StoredSchemaVersionTest, ReadsIntsNumbersAndTexts)
{
    // Fractions are cut toward zero, so 6.9 gives 6 and -2.5 gives -2, where rounding down would
    // give -3. Texts are trimmed before parsing. Unreadable texts, booleans, nulls and an absent
    // value all count as version 0.
    const std::vector<std::pair<std::optional<Value>, int>> cases{
        {std::nullopt, 0},   {Value(5), 5},    {Value(6.9), 6}, {Value(u"4"_s), 4}, {Value(u" 3 "_s), 3},
        {Value(u"x7"_s), 0}, {Value(true), 0}, {Value(), 0},    {Value(-2.5), -2},
    };
    for (const auto &[stored, expected] : cases)
        EXPECT_EQ(readStoredSchemaVersion(stored), expected)
            << (stored ? stored->debugString().toStdString() : "absent");
}

// A step that records its run and can be told to fail.
class ProbeStep : public DatabaseMigration {
public:
    ProbeStep(int from, int to, std::vector<int> *log, bool fails = false)
        : _from(from), _to(to), _log(log), _fails(fails)
    {
    }
    int fromVersion() const override { return _from; }
    int toVersion() const override { return _to; }
    void migrate(const DatabaseMigrationContext &) const override
    {
        // Logged before the possible throw, so the log also shows a step that failed. It holds
        // target versions: a step from 2 to 3 adds 3.
        _log->push_back(_to);
        if (_fails)
            throw StateError(u"step broke"_s);
    }

private:
    int _from, _to;
    // Not owned. The vector must outlive the step, so tests declare it before the registry or
    // runner that holds the step.
    std::vector<int> *_log;
    bool _fails;
};

std::vector<int> fromVersions(const DatabaseMigrationRegistry::Steps &steps)
{
    std::vector<int> result;
    for (const auto &step : steps)
        result.push_back(step->fromVersion());
    return result;
}

TEST(DatabaseMigrationRegistryTest, Path_FollowsTheChainOrFailsWithStateError)
{
    const auto registry = DatabaseMigrationRegistry::standard([] { return DateTime::now(); });
    // Each standard step raises the version by one, so going from 2 to 7 takes five steps, the
    // last one starting at 6. Equal versions give an empty path instead of an error.
    EXPECT_THAT(fromVersions(registry.path(2, 7)), ElementsAre(2, 3, 4, 5, 6));
    EXPECT_THAT(fromVersions(registry.path(0, 7)), ElementsAre(0, 1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(registry.path(7, 7).empty());

    // Without the step from 4 the walk from 1 passes 2 and 3 and then finds nothing to take it
    // further, so the message names 4 and not the requested start.
    DatabaseMigrationRegistry::Steps withoutFour;
    for (const auto &step : registry.steps()) {
        if (step->fromVersion() != 4)
            withoutFour.push_back(step);
    }
    try {
        DatabaseMigrationRegistry(withoutFour).path(1, 7);
        FAIL() << "expected a state error";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), u"No migration registered from version 4."_s);
    }

    std::vector<int> log;
    // The only step leads from 1 to 3 and passes the wanted 2. Reaching a version beyond the
    // target must count as an error, not as having arrived.
    const DatabaseMigrationRegistry jumping({std::make_shared<ProbeStep>(1, 3, &log)});
    try {
        jumping.path(1, 2);
        FAIL() << "expected a state error";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), u"Migration path ended at 3 instead of 2."_s);
    }
}

class MigrationRunnerTest : public testing::StoreScopeFixture {
protected:
    const DatabaseScopeDescriptor scope = DatabaseScopeDescriptor::guest();

    void SetUp() override
    {
        // No initializer takes part here, so the boxes are opened by hand. The runner does not
        // open boxes itself, and a step whose box is closed fails.
        vorrel->init(dir.path());
        vorrel->openBox(QString::fromUtf16(DatabaseBoxes::metadata));
        for (const QString &name : {u"vevuvi_goals"_s, u"vevuvi_milestones"_s, u"vevuvi_tasks"_s, u"vevuvi_habits"_s})
            vorrel->openBox(scope.physicalBoxName(name));
    }

    DatabaseMigrationRunRequest request(int from, int to) const
    {
        // The scope reaches the runner only through this naming function. It holds its own copy of
        // the descriptor, so it does not depend on the fixture's member.
        return {from, to, metadata(), [s = scope](const QString &name) { return s.physicalBoxName(name); }};
    }

    // Takes the runner as an argument so that a test can pass one with its own chain. An exception
    // of another type is not caught and fails the test.
    AppDatabaseException runFailing(const DatabaseMigrationRunner &r, int from, int to)
    {
        try {
            testing::waitFor(r.run(request(from, to)));
        } catch (const AppDatabaseException &error) {
            return error;
        }
        ADD_FAILURE() << "expected a failure";
        return AppDatabaseException(DatabaseFailureType::unknown, {}, {});
    }
};

TEST_F(MigrationRunnerTest, ChainFromOne_UpgradesRecordsAndRecordsTheLastStep)
{
    const auto goals = scopeBox(scope, u"vevuvi_goals"_s);
    goals->put(u"g1"_s, ValueMap{{u"id"_s, u"g1"_s}, {u"title"_s, u"Read"_s}});
    // Boxes can hold values that are not maps. The steps must leave this text as it is and still
    // upgrade the records beside it.
    goals->put(u"junk"_s, u"not a record"_s);
    goals->put(4, ValueMap{{7, u"int key"_s}});
    scopeBox(scope, u"vevuvi_tasks"_s)->put(u"t1"_s, ValueMap{{u"tags"_s, Value::stringList({u"milestone:  m1 "_s})}});

    testing::waitFor(runner->run(request(1, 7)));

    const ValueMap goal = goals->get(u"g1"_s)->toMap();
    EXPECT_EQ(goal.value(u"type"_s), Value(u"milestoneBased"_s));
    EXPECT_EQ(goal.value(u"schemaVersion"_s), Value(5));
    EXPECT_EQ(goal.value(u"progressEntries"_s), Value::list({}));
    EXPECT_EQ(goal.value(u"weeklyReviews"_s), Value::list({}));
    EXPECT_EQ(goal.value(u"changeHistory"_s), Value::list({}));
    EXPECT_EQ(goal.value(u"activeWeekdays"_s), Value::intList({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(goal.value(u"preferredSessionMinutes"_s), Value(45));
    EXPECT_EQ(goal.value(u"autoRedistribute"_s), Value(false));
    EXPECT_EQ(goals->get(u"junk"_s), Value(u"not a record"_s));
    // Only the keys inside the record change, here from 7 to "7". The record's own key in the box
    // stays the integer 4.
    EXPECT_EQ(goals->get(4)->get(u"7"_s), Value(u"int key"_s)) << "map keys become texts";

    const ValueMap task = scopeBox(scope, u"vevuvi_tasks"_s)->get(u"t1"_s)->toMap();
    EXPECT_EQ(task.value(u"milestoneId"_s), Value(u"m1"_s));
    // Tasks keep stamp 2 while goals reach 5, because a stamp rises only with the steps that touch
    // that kind of record.
    EXPECT_EQ(task.value(u"schemaVersion"_s), Value(2));

    // The values are overwritten after each step, so a run from 1 to 7 ends with the last step, 6
    // to 7.
    EXPECT_EQ(meta(DatabaseKeys::lastMigrationFrom), Value(6));
    EXPECT_EQ(meta(DatabaseKeys::lastMigrationTo), Value(7));
    const auto at = meta(DatabaseKeys::lastMigrationAt);
    ASSERT_TRUE(at && at->isString());
    EXPECT_TRUE(at->toString().endsWith(u'Z'));

    // A later step over records it already upgraded changes only the stamp.
    testing::waitFor(runner->run(request(2, 5)));
    // Repeating the steps from 2 to 5 ends on stamp 5 again, so the whole map must equal the copy
    // taken before, with no list emptied or default set twice.
    EXPECT_EQ(goals->get(u"g1"_s)->toMap(), goal);
}

TEST_F(MigrationRunnerTest, Downgrade_FailsAndEqualVersionsDoNothing)
{
    const AppDatabaseException error = runFailing(*runner, 5, 3);
    EXPECT_EQ(error.type(), DatabaseFailureType::migration);
    EXPECT_EQ(error.message(), u"Downgrade migrations are not supported: 5 → 3."_s);
    EXPECT_EQ(error.operation(), u"run migrations"_s);
    EXPECT_FALSE(error.recoverable());

    // A run from 7 to 7 has no step to record, so the key must still be absent. The refused
    // downgrade above must not have written it either.
    testing::waitFor(runner->run(request(7, 7)));
    EXPECT_FALSE(metadata()->containsKey(DatabaseKeys::lastMigrationTo));
}

TEST_F(MigrationRunnerTest, FailingStep_IsMappedAsMigrationAndEarlierStepsStay)
{
    std::vector<int> log;
    // The middle step throws, so the step to 4 must not run. The log then reads 2, 3, while the
    // metadata stops at 2, since a step is recorded only after it has finished.
    const DatabaseMigrationRunner failing(
        DatabaseMigrationRegistry({std::make_shared<ProbeStep>(1, 2, &log),
                                   std::make_shared<ProbeStep>(2, 3, &log, true),
                                   std::make_shared<ProbeStep>(3, 4, &log)}),
        [] { return DateTime::utc(2024, 1, 1); }, *vorrel);
    const AppDatabaseException error = runFailing(failing, 1, 4);
    EXPECT_EQ(error.type(), DatabaseFailureType::migration);
    EXPECT_EQ(error.operation(), u"run migrations"_s);
    ASSERT_TRUE(error.cause());
    EXPECT_THROW(std::rethrow_exception(error.cause()), StateError);
    EXPECT_THAT(log, ElementsAre(2, 3));
    EXPECT_EQ(meta(DatabaseKeys::lastMigrationTo), Value(2));

    // A gap in the chain is a migration failure too, carrying the state error.
    const AppDatabaseException gap = runFailing(failing, 4, 6);
    EXPECT_EQ(gap.type(), DatabaseFailureType::migration);
    ASSERT_TRUE(gap.cause());
    try {
        std::rethrow_exception(gap.cause());
    } catch (const StateError &cause) {
        EXPECT_EQ(cause.message(), u"No migration registered from version 4."_s);
    }
}

TEST_F(MigrationRunnerTest, ContextLookup_RefusesUnknownAndClosedBoxes)
{
    const DatabaseMigrationContext context(*vorrel,
                                           [s = scope](const QString &name) { return s.physicalBoxName(name); });
    try {
        // An unknown name is refused as invalidBox, which differs from the boxNotOpen that a known
        // but closed box gives further down.
        context.box(u"vevuvi_nope"_s);
        FAIL();
    } catch (const AppDatabaseException &error) {
        EXPECT_EQ(error.type(), DatabaseFailureType::invalidBox);
        EXPECT_EQ(error.message(), u"Unknown migration box \"vevuvi_nope\"."_s);
        EXPECT_EQ(error.operation(), u"migration box lookup"_s);
    }

    // A step on a closed box fails with that lookup's failure, unchanged by the runner.
    scopeBox(scope, u"vevuvi_habits"_s)->close();
    const AppDatabaseException error = runFailing(*runner, 1, 2);
    EXPECT_EQ(error.type(), DatabaseFailureType::boxNotOpen);
    EXPECT_EQ(error.message(), u"Migration box \"vevuvi_habits\" is not open."_s);
    // The error carries the plain box name, not the physical name built for the scope.
    EXPECT_EQ(error.boxName(), u"vevuvi_habits"_s);
    EXPECT_FALSE(error.recoverable());
}

} // namespace
} // namespace vevuvi
