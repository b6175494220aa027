/*
 * Checks how goals and goal revisions are turned into stored maps and read back. One group builds
 * a record with the help of the previous one and compares it with a record built from nothing.
 * Another sends a full goal through a map and back, and a table of cases edits one valid record to
 * see which default or conversion each odd value gets. The last tests cover input that must fail
 * the read instead of being repaired.
 */
#include "features/goals/data/models/goal_model.h"

#include "features/goals/goal_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::goalFields;

// A goal with nearly every kind of field filled. Its lists are deliberately out of sorted order,
// with milestone m2 before m1, weekdays 3 and 1, and tags b and a, so a read or write that sorted
// them would be noticed.
Goal fullGoal()
{
    GoalFields f = goalFields();
    f.startDate = DateTime::utc(2024, 3, 5, 6, 30);
    f.targetDate = DateTime::utc(2024, 6, 1);
    f.type = GoalType::hybrid;
    f.successCriteria = {GoalSuccessCriterion::manual, GoalSuccessCriterion::allMilestones};
    f.targetValue = 10.5;
    f.targetActivityCount = 4;
    // m1 gets a completion time but no status. The round trip expects it to read as completed, so
    // the status must follow from the time.
    f.milestones = {
        Milestone({.id = u"m2"_s, .title = u"Second"_s, .order = 1, .weight = 30, .linkedTaskIds = {u"t2"_s, u"t1"_s}}),
        Milestone({.id = u"m1"_s, .title = u"First"_s, .completedAt = DateTime::utc(2024, 3, 6)})};
    f.progressEntries = {GoalProgressEntry({.id = u"e1"_s,
                                            .recordedAt = DateTime::utc(2024, 3, 7),
                                            .createdAt = DateTime::utc(2024, 3, 7),
                                            .resultRatio = 0.25})};
    f.weeklyReviews = {GoalWeeklyReview({.id = u"r1"_s,
                                         .goalId = u"g1"_s,
                                         .weekStart = DateTime::utc(2024, 3, 4),
                                         .weekEnd = DateTime::utc(2024, 3, 10),
                                         .reviewedAt = DateTime::utc(2024, 3, 10),
                                         .progressDelta = 0.5,
                                         .currentMilestoneId = u"m2"_s})};
    f.changeHistory = {GoalChangeRecord(u"c1"_s, DateTime::utc(2024, 3, 5), u"Made"_s, GoalChangeType::created, {},
                                        {{u"k"_s, u"v"_s}})};
    f.activeWeekdays = {3, 1};
    f.tags = {u"b"_s, u"a"_s};
    f.autoRedistribute = true;
    f.revision = 3;
    return Goal::create(f);
}

// Puts both times on the given day of March 2024, so entries made with the same arguments are
// equal and a case differs just in what it changes.
GoalProgressEntry progressEntry(const QString &id, int day, std::optional<double> ratio, const QString &note = {})
{
    return GoalProgressEntry({.id = id,
                              .recordedAt = DateTime::utc(2024, 3, day),
                              .createdAt = DateTime::utc(2024, 3, day),
                              .resultRatio = ratio,
                              .note = note});
}

// A record built from the earlier state's record equals the one built from nothing,
// whatever changed in between.
TEST(GoalModelTest, RecordFromTheStoredOne_EqualsAFreshRecord)
{
    // Three entries chosen for the cases below: e1 has a plain ratio, e2 a positive zero that
    // later turns negative, and e3 a note that later changes.
    const Goal before = fullGoal().copyWith(
        {.progressEntries = QList<GoalProgressEntry>{progressEntry(u"e1"_s, 7, 0.25), progressEntry(u"e2"_s, 8, 0.0),
                                                     progressEntry(u"e3"_s, 9, 0.5, u"یادداشت"_s)}});
    const ValueMap stored = GoalModel::fromEntity(before).map();
    // Applies a change to a copy of the entry list, so the earlier goal stays as it was for the
    // other cases.
    const auto entries = [&before](const std::function<void(QList<GoalProgressEntry> &)> &change) {
        QList<GoalProgressEntry> list = before.progressEntries();
        change(list);
        return list;
    };
    // Each case changes one part of the earlier goal, or a related pair, and names it for the
    // failure message. The first changes nothing, which is where the whole stored record could be
    // reused.
    const struct {
        const char *what;
        Goal after;
    } cases[] = {
        {"nothing", before},
        {"a title", before.copyWith({.title = u"Walk"_s})},
        {"an entry added and the oldest dropped", before.copyWith({.progressEntries = entries([](auto &l) {
                                                                       // Dropping the first entry moves the others up by
                                                                       // one. An entry matched to its stored form by
                                                                       // position alone would then get the wrong record.
                                                                       l.removeFirst();
                                                                       l.append(progressEntry(u"e4"_s, 10, 0.75));
                                                                   })})},
        {"an entry's note", before.copyWith({.progressEntries = entries(
                                                 [](auto &l) { l[2] = progressEntry(u"e3"_s, 9, 0.5, u"دیگر"_s); })})},
        {"an entry's ratio to negative zero",
         before.copyWith({.progressEntries = entries([](auto &l) { l[1] = progressEntry(u"e2"_s, 8, -0.0); })})},
        {"an entry's ratio removed", before.copyWith({.progressEntries = entries([](auto &l) {
                                                          // Removes the ratio and adds a note on the same
                                                          // entry, so the stored form of e1 must not be reused
                                                          // even though its id is the same.
                                                          l[0] = progressEntry(u"e1"_s, 7, std::nullopt, u"n"_s);
                                                      })})},
        {"entries reordered", before.copyWith({.progressEntries = entries([](auto &l) { std::swap(l[0], l[2]); })})},
        {"a milestone",
         before.copyWith({.milestones = QList<Milestone>{before.milestones()[0].copyWith({.progress = 0.5}),
                                                         before.milestones()[1]}})},
        {"the reviews emptied", before.copyWith({.weeklyReviews = QList<GoalWeeklyReview>{}})},
        {"the start and the change time",
         before.copyWith({.startDate = DateTime::utc(2024, 3, 6), .updatedAt = DateTime::utc(2024, 3, 9, 1)})},
        {"the target date cleared", before.copyWith({.targetDate = std::optional<DateTime>()})},
        {"the same start in local time", before.copyWith({.startDate = before.startDate()->toLocal()})},
        {"the criteria",
         before.copyWith({.successCriteria = QList<GoalSuccessCriterion>{GoalSuccessCriterion::numericTarget}})},
        {"the weekdays and the tags", before.copyWith({.activeWeekdays = QList<int>{5}, .tags = QStringList{u"c"_s}})},
    };
    // The stored record as built here, and one whose fields stand in another order (read
    // from an older file): the reused values are found either way.
    std::vector<ValueMap::Entry> reordered(stored.begin(), stored.end());
    // Turns the field order round. Taking stored values by position would fail here, while looking
    // them up by key still works.
    std::reverse(reordered.begin(), reordered.end());
    const ValueMap storedReordered = ValueMap::fromEntries(reordered);
    for (const auto &c : cases) {
        // The record built from nothing is the expected value; the two built with the earlier goal
        // and its record must match it.
        const ValueMap fresh = GoalModel::fromEntity(c.after).map();
        const ValueMap reused = GoalModel::fromEntity(c.after, before, stored).map();
        // equalsInOrder also compares the order of the keys, so reuse may not disturb the layout
        // of the record.
        EXPECT_TRUE(reused.equalsInOrder(fresh)) << c.what;
        EXPECT_TRUE(GoalModel::fromEntity(c.after, before, storedReordered).map().equalsInOrder(fresh)) << c.what;
        // Doubles to the bit: a negative zero is not a zero.
        const ValueList freshEntries = fresh.find(Value(u"progressEntries"_s))->toList();
        const ValueList reusedEntries = reused.find(Value(u"progressEntries"_s))->toList();
        // The sizes must agree before the loop uses one index for both lists.
        ASSERT_EQ(reusedEntries.size(), freshEntries.size()) << c.what;
        for (qsizetype i = 0; i < freshEntries.size(); ++i) {
            const Value *a = freshEntries[i].toMap().find(Value(u"resultRatio"_s));
            const Value *b = reusedEntries[i].toMap().find(Value(u"resultRatio"_s));
            // The key has to be present even without a ratio, where its value is null, as in the
            // case that removes it.
            ASSERT_TRUE(a && b) << c.what;
            // The sign bit is compared because 0.0 == -0.0 holds in C++, so an ordinary comparison
            // would miss a reused positive zero. When the two are not both doubles, it is enough
            // that they agree on being null.
            if (a->isDouble() && b->isDouble())
                EXPECT_EQ(std::signbit(a->toDouble()), std::signbit(b->toDouble())) << c.what;
            else
                EXPECT_EQ(a->isNull(), b->isNull()) << c.what;
        }
    }
}

TEST(GoalModelTest, RoundTrip_KeepsFieldsAndOrders_WithInstantsInLocalTime)
{
    const Goal goal = fullGoal();
    const GoalModel model = GoalModel::fromEntity(goal);
    // The version is the first key of the record.
    EXPECT_EQ(model.map().keyAt(0), Value(u"schemaVersion"_s));
    // Times are stored as UTC text with milliseconds, whatever zone the goal held them in.
    EXPECT_EQ(model.map().value(u"startDate"_s), Value(u"2024-03-05T06:30:00.000Z"_s));
    // Goes through a plain map and back, so the read uses nothing but what was stored.
    const Goal read = GoalModel::fromMap(model.toMap()).toEntity();
    // The read gives local time, so the moments are compared and not the date fields, which can
    // differ by zone.
    EXPECT_FALSE(read.startDate()->isUtc());
    EXPECT_TRUE(read.startDate()->isAtSameMomentAs(*goal.startDate()));
    EXPECT_EQ(read.title(), goal.title());
    EXPECT_EQ(read.type(), GoalType::hybrid);
    EXPECT_EQ(read.successCriteria(), goal.successCriteria());
    EXPECT_EQ(read.targetValue(), 10.5);
    EXPECT_EQ(read.targetActivityCount(), 4);
    ASSERT_EQ(read.milestones().size(), 2);
    EXPECT_EQ(read.milestones()[0].id(), u"m2"_s);
    EXPECT_EQ(read.milestones()[0].linkedTaskIds(), (QStringList{u"t2"_s, u"t1"_s}));
    // Not set in fullGoal: the completion time alone makes this milestone completed.
    EXPECT_EQ(read.milestones()[1].status(), MilestoneStatus::completed);
    EXPECT_EQ(read.progressEntries()[0].resultRatio(), 0.25);
    EXPECT_EQ(read.weeklyReviews()[0].fields().currentMilestoneId, u"m2"_s);
    EXPECT_EQ(read.changeHistory()[0].metadataValue(u"k"_s), u"v"_s);
    EXPECT_EQ(read.activeWeekdays(), (QList<int>{3, 1}));
    EXPECT_EQ(read.tags(), (QStringList{u"b"_s, u"a"_s}));
    EXPECT_TRUE(read.autoRedistribute());
    // fullGoal does not touch the colour. The number is the same one the table below expects when
    // the field is missing.
    EXPECT_EQ(read.colorValue(), 4285307531LL);
    EXPECT_EQ(read.revision(), 3);
}

// One edit of a valid record and what the goal read from it must show. The name also becomes part
// of the test's name, so it has to be unique.
struct RecordCase {
    const char *name;
    std::function<void(ValueMap &)> change;
    std::function<void(const Goal &)> check;
};

// A single review without an end of week, so reading it also shows how the end is filled in. The
// delta is passed in to try values beyond the range.
ValueList reviewList(const Value &delta)
{
    ValueMap review{{u"id"_s, u"r"_s},
                    {u"goalId"_s, u"g1"_s},
                    {u"weekStart"_s, u"2024-03-04T00:00:00.000Z"_s},
                    {u"progressDelta"_s, delta}};
    return ValueList{Value(review)};
}

class GoalRecordReadingTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(GoalRecordReadingTest, ReadsTheStoredValueWithItsDefault)
{
    // Starts from the record of a valid goal, so the result depends on the one change the case
    // makes.
    ValueMap map = GoalModel::fromEntity(Goal::create(goalFields())).toMap();
    GetParam().change(map);
    GetParam().check(GoalModel::fromMap(map).toEntity());
}

// Session minutes that are NaN, 1e30 or a boolean cannot become a usable whole number and read as
// the default 45. For autoRedistribute the text "TRUE" counts as true in capitals too, "yes" is
// false, and the number 2 is true.
const RecordCase kRecordCases[] = {
    {"NoCurrentValue_IsTheStartValue",
     [](ValueMap &m) {
         // With the key missing, the current value falls back to the start value, 12.
         m.remove(u"currentValue"_s);
         m.insert(u"startValue"_s, 12);
     },
     [](const Goal &g) { EXPECT_EQ(g.currentValue(), 12.0); }},
    {"NullCurrentValue_IsZero",
     [](ValueMap &m) {
         // The key is present but null, which is not the same as missing: the value becomes 0
         // although the start value is 12. The start date makes the same distinction, missing
         // giving the creation time and null giving none.
         m.insert(u"currentValue"_s, Value());
         m.insert(u"startValue"_s, 12);
     },
     [](const Goal &g) { EXPECT_EQ(g.currentValue(), 0.0); }},
    {"NoStartDate_IsTheCreationTime", [](ValueMap &m) { m.remove(u"startDate"_s); },
     [](const Goal &g) { EXPECT_EQ(g.startDate(), g.createdAt()); }},
    {"NullStartDate_IsNone", [](ValueMap &m) { m.insert(u"startDate"_s, Value()); },
     [](const Goal &g) { EXPECT_FALSE(g.startDate()); }},
    {"CriteriaAliases_UnknownDropped_DuplicatesCollapse",
     [](ValueMap &m) {
         // "value" and "numeric" are two names for the numeric target, "count" is the activity
         // count and "x" is unknown. Four texts therefore become two criteria, in the order of
         // their first appearance.
         m.insert(u"successCriteria"_s, Value::stringList({u"value", u"count", u"x", u"numeric"}));
     },
     [](const Goal &g) {
         EXPECT_EQ(g.successCriteria(), (QList<GoalSuccessCriterion>{GoalSuccessCriterion::numericTarget,
                                                                     GoalSuccessCriterion::activityCount}));
     }},
    {"NoCriteria_TakeTheTypesDefault",
     [](ValueMap &m) {
         // An empty list counts as no choice, so the type decides: "habit" is read as the habit
         // based type, whose default is habit consistency.
         m.insert(u"successCriteria"_s, Value::list({}));
         m.insert(u"type"_s, u"habit"_s);
     },
     [](const Goal &g) {
         EXPECT_EQ(g.type(), GoalType::habitBased);
         EXPECT_EQ(g.successCriteria(), QList<GoalSuccessCriterion>{GoalSuccessCriterion::habitConsistency});
     }},
    {"WeekdaysOutsideTheWeek_AreAllDays",
     [](ValueMap &m) {
         // 0 and 8 lie just outside the days 1 to 7 and "x" is no number. Nothing usable is left,
         // and that means all seven days and not none.
         m.insert(u"activeWeekdays"_s, Value::list({Value(0), Value(8), Value(u"x"_s)}));
     },
     [](const Goal &g) { EXPECT_EQ(g.activeWeekdays().size(), 7); }},
    {"WeekdaysAsTextAndFraction_AreCut",
     [](ValueMap &m) {
         // The text "2" is read as a number and 3.9 is cut to 3, not rounded to 4.
         m.insert(u"activeWeekdays"_s, Value::list({Value(u"2"_s), Value(3.9)}));
     },
     [](const Goal &g) {
         EXPECT_EQ(g.activeWeekdays(), (QList<int>{2, 3}));
     }},
    {"ReviewDeltaAboveOne_IsOne", [](ValueMap &m) { m.insert(u"weeklyReviews"_s, Value::list(reviewList(1.7))); },
     [](const Goal &g) {
         // 1.7 is brought down to the upper limit and the review is kept.
         EXPECT_EQ(g.weeklyReviews()[0].progressDelta(), 1.0);
         // The record had no end of week, so it is set from the start. 518400 seconds are 6 times
         // 86400, which makes the end the seventh day, 10 March for a start on 4 March.
         EXPECT_EQ(g.weeklyReviews()[0].weekEnd().microsecondsSinceEpoch()
                       - g.weeklyReviews()[0].weekStart().microsecondsSinceEpoch(),
                   518400LL * 1000000);
     }},
    {"SessionMinutesNaN_IsTheDefault",
     [](ValueMap &m) { m.insert(u"preferredSessionMinutes"_s, std::numeric_limits<double>::quiet_NaN()); },
     [](const Goal &g) { EXPECT_EQ(g.preferredSessionMinutes(), 45); }},
    {"SessionMinutesBeyondInt64_IsTheDefault", [](ValueMap &m) { m.insert(u"preferredSessionMinutes"_s, 1e30); },
     [](const Goal &g) { EXPECT_EQ(g.preferredSessionMinutes(), 45); }},
    {"SessionMinutesBoolean_IsTheDefault", [](ValueMap &m) { m.insert(u"preferredSessionMinutes"_s, true); },
     [](const Goal &g) { EXPECT_EQ(g.preferredSessionMinutes(), 45); }},
    {"AutoRedistributeCapitalTrue_IsTrue", [](ValueMap &m) { m.insert(u"autoRedistribute"_s, u"TRUE"_s); },
     [](const Goal &g) { EXPECT_TRUE(g.autoRedistribute()); }},
    {"AutoRedistributeYes_IsFalse", [](ValueMap &m) { m.insert(u"autoRedistribute"_s, u"yes"_s); },
     [](const Goal &g) { EXPECT_FALSE(g.autoRedistribute()); }},
    {"AutoRedistributeTwo_IsTrue", [](ValueMap &m) { m.insert(u"autoRedistribute"_s, 2); },
     [](const Goal &g) { EXPECT_TRUE(g.autoRedistribute()); }},
    {"NoColour_IsTheDefaultColour", [](ValueMap &m) { m.remove(u"colorValue"_s); },
     [](const Goal &g) { EXPECT_EQ(g.colorValue(), 4285307531LL); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, GoalRecordReadingTest, ::testing::ValuesIn(kRecordCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(GoalModelTest, ARecordBreakingARule_FailsTheRead)
{
    ValueMap map = GoalModel::fromEntity(Goal::create(goalFields())).toMap();
    // The text item is skipped because it is not a map, but the milestone after it has a weight of
    // 150, which breaks a rule. That error is not swallowed: the whole read fails, and the error
    // names the field.
    map.insert(u"milestones"_s,
               Value::list({Value(u"skipped"_s),
                            Value(ValueMap{{u"id"_s, u"m"_s}, {u"title"_s, u"M"_s}, {u"weight"_s, 150}})}));
    // Checking the name makes sure the weight caused the failure and not the skipped text.
    EXPECT_EQ(testing::argumentError([&] { GoalModel::fromMap(map).toEntity(); }).name(), u"weight"_s);
}

TEST(GoalModelTest, Revision_WithoutSnapshot_IsAFormatError_AndDefaultsComeFromTheSnapshot)
{
    try {
        GoalRevisionModel::fromMap(ValueMap{{u"id"_s, u"r"_s}}).toEntity();
        // Reached just when the read did not throw, which would otherwise let the test pass
        // without checking the message.
        ADD_FAILURE() << "read";
    } catch (const FormatError &error) {
        EXPECT_EQ(error.message(), u"Goal revision snapshot is missing."_s);
    }
    const Goal goal = Goal::create(goalFields());
    // The revision is written complete and then loses three fields, so the read has the snapshot
    // as the remaining source for them.
    ValueMap map =
        GoalRevisionModel::fromEntity(GoalRevision{u"r"_s, u"g1"_s, 1, DateTime::utc(2024, 3, 2), u"L"_s, goal})
            .toMap();
    map.remove(u"goalId"_s);
    map.remove(u"label"_s);
    map.remove(u"sourceRevision"_s);
    const GoalRevision read = GoalRevisionModel::fromMap(map).toEntity();
    // The goal id and the revision number are expected to equal the snapshot's own.
    EXPECT_EQ(read.goalId, u"g1"_s);
    EXPECT_EQ(read.sourceRevision, 1);
    // The removed label "L" cannot be recovered from the goal, so a fixed Persian text takes its
    // place.
    EXPECT_EQ(read.label, u"نسخه قبلی هدف"_s);
}

} // namespace
} // namespace vevuvi
