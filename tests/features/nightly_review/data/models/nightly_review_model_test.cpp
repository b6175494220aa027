// The review values and their stored maps: lenient reads with defaults, refusals that make a
// record unreadable.
#include "features/nightly_review/data/models/nightly_review_model.h"

#include "core/errors/core_error.h"

#include "support/expect_throws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::expectThrows;

// Starts from a record that can be read and applies the changes last, so a change replaces the
// value already stored under its key. A test thus names just the field it is about.
ValueMap storedReview(std::initializer_list<std::pair<QString, Value>> changes)
{
    ValueMap map;
    map.insert(u"id"_s, u"r1"_s);
    map.insert(u"userId"_s, u"u1"_s);
    map.insert(u"reviewDate"_s, u"2025-06-15T18:00:00.000Z"_s);
    map.insert(u"createdAt"_s, u"2025-06-15T18:00:00.000Z"_s);
    map.insert(u"updatedAt"_s, u"2025-06-15T18:00:00.000Z"_s);
    for (const auto &[key, value] : changes)
        map.insert(key, value);
    return map;
}

// Goes through the model to the entity, so a refusal at either step reaches the test as an
// exception.
NightlyReview read(std::initializer_list<std::pair<QString, Value>> changes)
{
    return NightlyReviewModel::fromMap(storedReview(changes)).toEntity();
}

struct ScoreCase {
    Value stored;
    std::optional<int> expected; // none: the record is unreadable
};

class StoredScoreTest : public ::testing::TestWithParam<ScoreCase> {};

// The three scores share one rule. Numeric text is parsed and a fraction is cut off, so 7.9 reads
// as 7; missing, unreadable or non-finite values become 5; a real number out of range is refused
// and not clamped.
TEST_P(StoredScoreTest, ReadsAsTheNumberOrTheDefaultOrRefuses)
{
    const ScoreCase &c = GetParam();
    for (const QString &key : {u"moodScore"_s, u"focusScore"_s, u"anxietyScore"_s}) {
        if (c.expected) {
            const NightlyReview review = read({{key, c.stored}});
            // Picks the field that belongs to the key; the last branch stands for the anxiety
            // score, the one key left.
            const int value = key == u"moodScore"_s    ? review.moodScore
                              : key == u"focusScore"_s ? review.focusScore
                                                       : review.anxietyScore;
            EXPECT_EQ(value, *c.expected) << qPrintable(key);
        } else {
            EXPECT_THROW(read({{key, c.stored}}), RangeError) << qPrintable(key);
        }
    }
}

// Infinity and 1e30 go different ways: the first is not a finite number and gets the default, the
// second is finite and out of range, so it is refused. The value 1e30 also does not fit an int, so
// it must not simply be cast.
INSTANTIATE_TEST_SUITE_P(Scores, StoredScoreTest,
                         ::testing::Values(ScoreCase{Value(u"7"_s), 7}, ScoreCase{Value(7.9), 7},
                                           ScoreCase{Value(u"x"_s), 5}, ScoreCase{Value(std::nan("")), 5},
                                           ScoreCase{Value(std::numeric_limits<double>::infinity()), 5},
                                           ScoreCase{Value(), 5}, ScoreCase{Value(10), 10},
                                           ScoreCase{Value(0), std::nullopt}, ScoreCase{Value(11), std::nullopt},
                                           ScoreCase{Value(1e30), std::nullopt}, ScoreCase{Value(-1e30), std::nullopt},
                                           ScoreCase{Value(u"11"_s), std::nullopt}));

// One stored value is tried under both keys, with a separate expectation for each.
struct NumberCase {
    Value stored;
    double rate;
    int revision; // 0: the record is unreadable
};

class StoredNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(StoredNumberTest, RateIsClampedAndRevisionFallsBackToOne)
{
    // The two fields are read in separate records, because a value fit for the rate can make the
    // revision unreadable. For example 0.5 is a valid rate, but as a revision it is cut to 0 and
    // refused.
    const NumberCase &c = GetParam();
    EXPECT_DOUBLE_EQ(read({{u"completionRate"_s, c.stored}}).completionRate, c.rate);
    if (c.revision >= 1)
        EXPECT_EQ(read({{u"revision"_s, c.stored}}).revision, c.revision);
    else
        EXPECT_THROW(read({{u"revision"_s, c.stored}}), ArgumentError);
}

// Unlike a score, a revision of 1e30 is not refused but falls back to 1. The rate clamps finite
// numbers to between 0 and 1, so 1.4 gives 1 and -0.2 gives 0, while text that is no number and
// non-finite values give 0.
INSTANTIATE_TEST_SUITE_P(Numbers, StoredNumberTest,
                         ::testing::Values(NumberCase{Value(1.4), 1, 1}, NumberCase{Value(-0.2), 0, 0},
                                           NumberCase{Value(0.5), 0.5, 0}, NumberCase{Value(u"x"_s), 0, 1},
                                           NumberCase{Value(std::nan("")), 0, 1},
                                           NumberCase{Value(std::numeric_limits<double>::infinity()), 0, 1},
                                           NumberCase{Value(1e30), 1, 1}, NumberCase{Value(3), 1, 3},
                                           NumberCase{Value(u"2"_s), 1, 2}, NumberCase{Value(), 0, 1}));

TEST(NightlyReviewRecordTest, MissingFieldsGetTheirDefaults)
{
    ValueMap bare;
    bare.insert(u"id"_s, u"r1"_s);
    bare.insert(u"userId"_s, u"u1"_s);
    // A plain string where a list belongs: it reads as an empty list, neither refused nor taken as
    // a single id.
    bare.insert(u"unfinishedTaskIds"_s, u"t1"_s);
    const DateTime before = DateTime::now();
    const NightlyReview review = NightlyReviewModel::fromMap(bare).toEntity();
    EXPECT_EQ(review.revision, 1);
    // The creation time defaults to the moment of reading, which the test cannot know exactly. It
    // can only require that it is not earlier than the time noted before the read.
    EXPECT_FALSE(review.createdAt.isBefore(before));
    EXPECT_FALSE(review.submittedAt);
    EXPECT_TRUE(review.unfinishedTaskIds.isEmpty());
    EXPECT_EQ(review.moodScore, 5);

    // The ids are the exception to the lenient reading: without them there is no default to fall
    // back on.
    ValueMap noIds;
    noIds.insert(u"notes"_s, u"x"_s);
    EXPECT_EQ(expectThrows<ArgumentError>([&] { NightlyReviewModel::fromMap(noIds).toEntity(); }).message(),
              u"Review identifiers are required."_s);
}

TEST(NightlyReviewRecordTest, DecisionsReadLenientlyAndRefuseARescheduleWithoutDate)
{
    ValueMap unknown;
    unknown.insert(u"taskId"_s, u"t1"_s);
    unknown.insert(u"action"_s, u"postpone"_s);
    ValueMap moved;
    moved.insert(u"taskId"_s, u"t2"_s);
    moved.insert(u"action"_s, u"reschedule"_s);
    moved.insert(u"targetDate"_s, u"2025-06-16T18:00:00.000Z"_s);
    // Three entries go in and two come out. An unknown action becomes keep, the bare string is
    // dropped because it is not a map, and so the rescheduled task moves up to index 1.
    const NightlyReview review =
        read({{u"decisions"_s, Value(ValueList{Value(unknown), Value(u"skip"_s), Value(moved)})}});
    ASSERT_EQ(review.decisions.size(), 2);
    EXPECT_EQ(review.decisions[0].action(), DeferredTaskAction::keep);
    EXPECT_EQ(review.decisions[1].action(), DeferredTaskAction::reschedule);
    // The date is stored in UTC and handed out in local time, so the expected value is converted
    // too.
    EXPECT_EQ(review.decisions[1].targetDate(), DateTime::utc(2025, 6, 16, 18).toLocal());

    // An absent date and one that cannot be parsed end in the same refusal. Falling back to
    // another action would silently lose the wish to move the task.
    for (const Value &target : {Value(), Value(u"not a date"_s)}) {
        ValueMap undated = moved;
        undated.insert(u"targetDate"_s, target);
        EXPECT_EQ(expectThrows<ArgumentError>([&] {
                      read({{u"decisions"_s, Value(ValueList{Value(undated)})}});
                  }).message(),
                  u"Reschedule requires targetDate."_s);
    }
    // An id of nothing but spaces counts as missing. The action is absent as well, but that alone
    // would read as keep.
    ValueMap blank;
    blank.insert(u"taskId"_s, u"  "_s);
    EXPECT_THROW(read({{u"decisions"_s, Value(ValueList{Value(blank)})}}), ArgumentError);
}

TEST(NightlyReviewRecordTest, WritesTheKeysInOrderAndReadsBackTheSameLocalDay)
{
    NightlyReview review;
    review.id = u"r1"_s;
    review.userId = u"u1"_s;
    // Half an hour before midnight, so in a zone behind UTC the stored date falls on the 16th: at
    // UTC-3 it is 02:30 the next day. Reading back has to return to the local 15th.
    review.reviewDate = DateTime::local(2025, 6, 15, 23, 30);
    review.moodScore = 7;
    review.notes = u"یادداشت"_s;
    review.completionRate = 0.5;
    review.unfinishedTaskIds = {u"t1"_s, u"t2"_s};
    review.decisions = {
        DeferredTaskDecision(u"t1"_s, DeferredTaskAction::reschedule, DateTime::local(2025, 6, 16, 22, 30)),
        DeferredTaskDecision(u"t2"_s, DeferredTaskAction::delete_)};
    review.createdAt = review.updatedAt = DateTime::local(2025, 6, 15, 23, 31);
    review.revision = 2;

    const ValueMap map = NightlyReviewModel::fromEntity(review).toMap();
    // The keys are collected by walking the map, so the comparison covers their order as well as
    // their names. A review not yet submitted still writes its submittedAt key, with a null value.
    QStringList keys;
    for (const auto &entry : map)
        keys << entry.key.toString();
    EXPECT_EQ(keys.join(u','), u"id,userId,reviewDate,moodScore,focusScore,anxietyScore,notes,completionRate,"
                               "unfinishedTaskIds,decisions,createdAt,updatedAt,submittedAt,revision"_s);
    EXPECT_TRUE(map.value(u"reviewDate"_s).toString().endsWith(u'Z'));
    EXPECT_TRUE(map.value(u"submittedAt"_s).isNull());
    EXPECT_EQ(map.value(u"decisions"_s).toList()[1].toMap().value(u"action"_s).toString(), u"delete"_s);

    const NightlyReview back = NightlyReviewMapper::toEntity(NightlyReviewModel::fromMap(map));
    EXPECT_EQ(back.reviewDate.day(), 15);
    EXPECT_EQ(back.reviewDate, review.reviewDate);
    EXPECT_EQ(back.unfinishedTaskIds, review.unfinishedTaskIds);
    EXPECT_EQ(back.notes, review.notes);
    ASSERT_EQ(back.decisions.size(), 2);
    EXPECT_EQ(back.decisions[0].targetDate(), review.decisions[0].targetDate());

    // Equality is the id and the revision alone.
    NightlyReview other = back;
    other.notes = u"دیگر"_s;
    EXPECT_EQ(other, review);
    other.revision = 3;
    EXPECT_NE(other, review);
}

// The score types refuse a value outside their range on construction, so a label always belongs to
// a valid score. The expected labels mean "very low", "deep" and "high".
TEST(NightlyReviewValuesTest, ScoresCheckTheirRangeAndNameTheirBand)
{
    EXPECT_THROW(MoodScore(0), RangeError);
    EXPECT_THROW(AnxietyScore(11), RangeError);
    EXPECT_EQ(MoodScore(2).label(), u"خیلی پایین"_s);
    EXPECT_EQ(FocusScore(10).label(), u"عمیق"_s);
    EXPECT_EQ(AnxietyScore(7).label(), u"زیاد"_s);
    EXPECT_EQ(deferredTaskActionFromName(u"useMinimumVersion"_s), DeferredTaskAction::useMinimumVersion);
    // An empty name gives keep, the same outcome as an unknown action in a stored decision.
    EXPECT_EQ(deferredTaskActionFromName(QString()), DeferredTaskAction::keep);
}

} // namespace
} // namespace vevuvi
