// The focus sessions box through the record, the local data source and the repository.
#include "features/focus_timer/data/models/focus_model.h"

#include "core/errors/app_exception.h"
#include "core/events/feature_data_changed_event.h"
#include "core/events/focus_session_completed_event.h"

#include "../../focus_store_fixture.h"
#include "support/expect_throws.h"
#include "support/persian_text.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::expectThrows;
using testing::PersianTextEq;

const DateTime kNow = DateTime::utc(2024, 3, 20, 8, 0);

// Builds a session whose times agree with its status. A finished one ends at start plus `actual`,
// an unfinished one has no end, and an active one gets no credit whatever `actual` says.
FocusSession sample(const QString &id, DateTime start, FocusSessionStatus status = FocusSessionStatus::completed,
                    Duration actual = 25min)
{
    FocusSession s;
    s.id = id;
    s.startedAt = start;
    s.phaseStartedAt = start;
    s.plannedDuration = 25min;
    s.shortBreakDuration = 5min;
    s.longBreakDuration = 15min;
    s.status = status;
    s.actualDuration = status == FocusSessionStatus::active ? 0us : actual;
    if (s.isFinished())
        s.endedAt = start + actual;
    return s;
}

TEST(FocusModelTest, WritesEveryKeyInOrderAndReadsItBack)
{
    FocusSession s = sample(u"s1"_s, kNow, FocusSessionStatus::paused);
    s.taskId = u"t1"_s;
    s.pausedAt = kNow + 3min;
    // One closed pause of a minute and one still open, which must be written without an end and
    // read back as open.
    s.pauseIntervals = {{kNow + 1min, kNow + 2min, FocusPauseReason::system},
                        {kNow + 3min, std::nullopt, FocusPauseReason::manual}};
    // Does not match the intervals above, so the check at the end can tell whether the total is
    // taken from the stored number or worked out anew.
    s.accumulatedPause = 4min;
    s.totalRounds = 4;
    s.currentRound = 2;
    s.currentPhase = FocusTimerPhase::shortBreak;
    const ValueMap map = FocusModel::fromEntity(s).toMap();
    QStringList keys;
    // Walks the map in its own order, so a key that moves fails the test just as a missing one
    // does.
    for (const auto &entry : map)
        keys << entry.key.toString();
    EXPECT_EQ(keys.join(u','),
              u"schemaVersion,id,taskId,presetId,sourceType,sourceId,sourceLabel,startedAt,endedAt,pausedAt,"
              "phaseStartedAt,plannedSeconds,shortBreakSeconds,longBreakSeconds,actualSeconds,completedFocusSeconds,"
              "completedBreakSeconds,pauseSeconds,pauseIntervals,status,phase,ambientSound,interruptionCount,"
              "totalRounds,currentRound,note,revision"_s);
    // An unset id is written as null and the key is not left out, so the record has the same keys
    // for each session.
    EXPECT_TRUE(map.value(u"presetId"_s).isNull());
    // Durations are stored as whole seconds: 25 minutes become 1500.
    EXPECT_EQ(map.value(u"plannedSeconds"_s), Value(1500));
    EXPECT_EQ(map.value(u"startedAt"_s), Value(u"2024-03-20T08:00:00.000Z"_s));

    // Read 4 minutes later: the open pause has grown by them.
    const FocusSession read = FocusModel::fromMap(map).toEntity(kNow + 7min);
    FocusSession expected = s;
    // The closed pause gives 1 minute and the open one 7 - 3 = 4, so 5 in total. The 4 minutes
    // that were stored play no part.
    expected.accumulatedPause = 1min + 4min;
    EXPECT_EQ(read, expected);
}

// One damaged or incomplete record and what must still be read from it.
struct LenientCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char *name;
    ValueMap record;
    std::function<void(const FocusSession &)> check;
};

class FocusModelLenientTest : public ::testing::TestWithParam<LenientCase> {};

// Reading must get through without an exception before the case's own check sees the session.
TEST_P(FocusModelLenientTest, ReadsWithoutFailing)
{
    GetParam().check(FocusModel::fromMap(GetParam().record).toEntity(kNow));
}

// Supplies an id and a start one hour before kNow, so a case lists only the fields it is about.
ValueMap record(std::initializer_list<std::pair<QString, Value>> fields)
{
    ValueMap map;
    map.insert(u"id"_s, u"s1"_s);
    map.insert(u"startedAt"_s, u"2024-03-20T07:00:00.000Z"_s);
    for (const auto &[key, value] : fields)
        map.insert(key, value);
    return map;
}

INSTANTIATE_TEST_SUITE_P(
    Records, FocusModelLenientTest,
    ::testing::Values(
        LenientCase{"missingStart", ValueMap{},
                    [](const FocusSession &s) {
                        // With no start in the record, the time passed to toEntity() takes its
                        // place, for the phase as well.
                        EXPECT_EQ(s.startedAt, kNow);
                        EXPECT_EQ(s.phaseStartedAt, kNow);
                        EXPECT_EQ(s.id, QString());
                    }},
        LenientCase{"defaultsAndNonNumbers", record({{u"plannedSeconds"_s, u"x"_s}, {u"longBreakSeconds"_s, 90.7}}),
                    [](const FocusSession &s) {
                        // A text that is no number counts as a missing field and gives the default
                        // of 25 minutes.
                        EXPECT_EQ(s.plannedDuration, 1500s);
                        EXPECT_EQ(s.shortBreakDuration, 300s);
                        // The fraction is cut off and not rounded: 90.7 becomes 90.
                        EXPECT_EQ(s.longBreakDuration, 90s);
                        EXPECT_EQ(s.phaseStartedAt, s.startedAt);
                        EXPECT_EQ(s.currentPhase, FocusTimerPhase::focus);
                        EXPECT_EQ(s.revision, 1);
                    }},
        LenientCase{"numberTextsAndClampedRounds",
                    record({{u"plannedSeconds"_s, u"600"_s},
                            {u"totalRounds"_s, 0},
                            {u"currentRound"_s, 5000},
                            {u"revision"_s, 0}}),
                    [](const FocusSession &s) {
                        // A text that holds a number is read as that number.
                        EXPECT_EQ(s.plannedDuration, 600s);
                        // Rounds are held between 1 and 1000, so 0 becomes 1 and 5000 becomes
                        // 1000. The current round is not limited by the total, which is 1 here.
                        EXPECT_EQ(s.totalRounds, 1);
                        EXPECT_EQ(s.currentRound, 1000);
                        EXPECT_EQ(s.revision, 1);
                    }},
        LenientCase{"unknownNames",
                    record({{u"status"_s, u"running"_s}, {u"phase"_s, 3}, {u"ambientSound"_s, u"ocean"_s}}),
                    [](const FocusSession &s) {
                        // An unknown status reads as cancelled, which keeps such a record from
                        // passing for a running session.
                        EXPECT_EQ(s.status, FocusSessionStatus::cancelled);
                        EXPECT_EQ(s.currentPhase, FocusTimerPhase::focus);
                        EXPECT_EQ(s.ambientSound, AmbientSound::none);
                    }},
        LenientCase{"olderPausedRecord",
                    record({{u"status"_s, u"paused"_s},
                            {u"pausedAt"_s, u"2024-03-20T07:50:00Z"_s},
                            {u"pauseIntervals"_s, ValueList{}},
                            {u"pauseSeconds"_s, 99}}),
                    [](const FocusSession &s) {
                        // A paused record without intervals gets one open interval that starts at
                        // its pausedAt. From 07:50 to kNow at 08:00 that is 10 minutes, and the
                        // stored 99 seconds are not used.
                        ASSERT_EQ(s.pauseIntervals.size(), 1);
                        EXPECT_FALSE(s.pauseIntervals[0].endedAt);
                        EXPECT_EQ(s.pauseIntervals[0].reason, FocusPauseReason::manual);
                        EXPECT_EQ(s.accumulatedPause, 10min);
                    }},
        LenientCase{"badIntervals",
                    record({{u"pauseIntervals"_s, ValueList{Value(7), Value(ValueMap{}), Value([] {
                                                                ValueMap m;
                                                                m.insert(u"startedAt"_s, u"2024-03-20T07:10:00Z"_s);
                                                                m.insert(u"endedAt"_s, u"2024-03-20T07:12:00Z"_s);
                                                                m.insert(u"reason"_s, u"lunch"_s);
                                                                return m;
                                                            }())}},
                            {u"pauseSeconds"_s, 999}}),
                    [](const FocusSession &s) {
                        // The number and the empty map are dropped and the third entry is kept,
                        // with its unknown reason read as manual. It gives 07:12 - 07:10 = 2
                        // minutes, and the stored 999 seconds are not used.
                        ASSERT_EQ(s.pauseIntervals.size(), 1);
                        EXPECT_EQ(s.pauseIntervals[0].reason, FocusPauseReason::manual);
                        EXPECT_EQ(s.accumulatedPause, 2min);
                    }}),
    [](const ::testing::TestParamInfo<LenientCase> &info) { return std::string(info.param.name); });

class FocusRepositoryTest : public testing::FocusStoreFixture {};

// A value that is not a record is passed over in a listing, so it cannot hide the good sessions,
// but asking for it by id throws.
TEST_F(FocusRepositoryTest, SkipsOrRefusesValuesThatAreNotRecords)
{
    save(sample(u"a"_s, kNow));
    putRaw(u"junk"_s, Value(u"text"_s));
    EXPECT_EQ(repository->getSessions().size(), 1);
    EXPECT_THAT(expectThrows<CacheException>([&] { repository->getSession(u"junk"_s); }).message(),
                PersianTextEq(u"فرمت جلسهٔ تمرکز معتبر نیست."_s));
    // An empty map reads as a session with an empty id, which is refused before anything is
    // written. The count below is still 1.
    EXPECT_THAT(expectThrows<ValidationException>([&] { local->put(FocusModel::fromMap(ValueMap{})); }).message(),
                PersianTextEq(u"شناسهٔ جلسه معتبر نیست."_s));
    EXPECT_EQ(repository->getSessions().size(), 1);
    // An id that is not in the box gives no session and does not throw.
    EXPECT_FALSE(repository->getSession(u"missing"_s));
}

TEST_F(FocusRepositoryTest, ListsNewestFirstWithinInclusiveBoundsAndFindsTheActiveSession)
{
    // Saved from oldest to newest, so the expected order cannot be the order of saving.
    save(sample(u"old"_s, kNow - 2h, FocusSessionStatus::paused));
    save(sample(u"mid"_s, kNow - 1h));
    save(sample(u"new"_s, kNow));
    // Written past the model, since an entity could not hold a status that does not exist. Its
    // start is an hour after kNow, which puts it first in the list.
    putRaw(u"odd"_s, [] {
        ValueMap m;
        m.insert(u"id"_s, u"odd"_s);
        m.insert(u"startedAt"_s, u"2024-03-20T09:00:00Z"_s);
        m.insert(u"status"_s, u"weird"_s);
        return Value(m);
    }());
    QStringList ids;
    for (const FocusSession &s : repository->getSessions())
        ids << s.id;
    EXPECT_EQ(ids, (QStringList{u"odd"_s, u"new"_s, u"mid"_s, u"old"_s}));
    // Both bounds are the same instant, so the session is found only if each of them is inclusive.
    const QList<FocusSession> exact = repository->getSessions(kNow - 1h, kNow - 1h);
    ASSERT_EQ(exact.size(), 1);
    EXPECT_EQ(exact[0].id, u"mid"_s);
    // The unreadable status counts as cancelled, so the paused one is the active session.
    ASSERT_TRUE(repository->getActiveSession());
    EXPECT_EQ(repository->getActiveSession()->id, u"old"_s);
}

// Both bounds are inclusive to the microsecond; a session without a readable start stands at
// the clock's now; equal starts keep the box's order.
TEST_F(FocusRepositoryTest, RangeBoundsAndSessionsWithoutAStart)
{
    const auto us = [](qint64 n) { return Duration(std::chrono::microseconds(n)); };
    // "late" and "early" lie one microsecond outside the range from kNow - 1h to kNow, which the
    // second case asks for.
    save(sample(u"late"_s, kNow + us(1)));
    save(sample(u"now"_s, kNow));
    // Saved before "tieA" but expected after it: equal starts come out in the order of their keys,
    // not of saving.
    save(sample(u"tieB"_s, kNow - 30min));
    save(sample(u"tieA"_s, kNow - 30min));
    save(sample(u"from"_s, kNow - 1h));
    save(sample(u"early"_s, kNow - 1h - us(1)));
    // Starts from a complete record and spoils only its start; a null value removes the key. The
    // original start is five hours back, so a session still placed by it would come last in the
    // list.
    const auto startingAt = [](const QString &id, const Value &start) {
        ValueMap m = FocusModel::fromEntity(sample(id, kNow - 5h)).toMap();
        if (start.isNull())
            m.remove(u"startedAt"_s);
        else
            m.insert(u"startedAt"_s, start);
        return Value(m);
    };
    putRaw(u"clocked"_s, startingAt(u"clocked"_s, Value()));
    putRaw(u"bad"_s, startingAt(u"bad"_s, Value(u"not a time"_s)));

    const std::optional<DateTime> none;
    // The ids are in the expected order, newest first. A range whose start lies after its end
    // gives an empty list and no error.
    const struct {
        const char *name;
        std::optional<DateTime> from;
        std::optional<DateTime> to;
        QStringList ids;
    } cases[] = {
        {"no bounds",
         none,
         none,
         {u"late"_s, u"bad"_s, u"clocked"_s, u"now"_s, u"tieA"_s, u"tieB"_s, u"from"_s, u"early"_s}},
        {"both bounds on a start",
         kNow - 1h,
         kNow,
         {u"bad"_s, u"clocked"_s, u"now"_s, u"tieA"_s, u"tieB"_s, u"from"_s}},
        {"a microsecond inside each bound", kNow - 1h + us(1), kNow - us(1), {u"tieA"_s, u"tieB"_s}},
        {"one instant", kNow - 30min, kNow - 30min, {u"tieA"_s, u"tieB"_s}},
        {"one instant without a session", kNow - 45min, kNow - 45min, {}},
        {"from only", kNow, none, {u"late"_s, u"bad"_s, u"clocked"_s, u"now"_s}},
        {"from only, past the last start", kNow + us(2), none, {}},
        {"to only", none, kNow - 1h, {u"from"_s, u"early"_s}},
        {"to only, before the first start", none, kNow - 1h - us(2), {}},
        {"from after to", kNow, kNow - 1h, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList ids;
        for (const FocusSession &s : repository->getSessions(c.from, c.to))
            ids << s.id;
        EXPECT_EQ(ids, c.ids);
    }
}

// The completion event belongs to the step from active to completed, and saving a completed
// session again does not repeat it.
TEST_F(FocusRepositoryTest, PublishesTheCompletionOnceOnTheFirstCompletingSave)
{
    FocusSession s = sample(u"s1"_s, kNow, FocusSessionStatus::active);
    s.taskId = u"t1"_s;
    save(s);
    FocusSession done = s.copyWith(
        2, {.status = FocusSessionStatus::completed, .actualDuration = Duration(20min), .endedAt = kNow + 25min});
    save(done);
    // Still completed, so this save may only report a change of data.
    save(done.copyWith(3));
    // In the second save the data change comes before the completion, so a listener hears of the
    // stored session first.
    EXPECT_EQ(eventNames(), (QStringList{u"focus_session.data_changed"_s, u"focus_session.data_changed"_s,
                                         u"focus_session.completed"_s, u"focus_session.data_changed"_s}));
    const auto created = std::dynamic_pointer_cast<const FeatureDataChangedEvent>(events[0]);
    const auto updated = std::dynamic_pointer_cast<const FeatureDataChangedEvent>(events[3]);
    // A cast gives null when the event is of another type, so this has to hold before the events
    // are used.
    ASSERT_TRUE(created && updated);
    EXPECT_EQ(created->changeType(), u"created"_s);
    EXPECT_EQ(updated->changeType(), u"updated"_s);
    // The event is dated by the session's start.
    EXPECT_EQ(created->effectiveAt(), kNow);
    const auto completed = std::dynamic_pointer_cast<const FocusSessionCompletedEvent>(events[2]);
    ASSERT_TRUE(completed);
    EXPECT_EQ(completed->taskId(), u"t1"_s);
    EXPECT_EQ(completed->plannedDuration(), 25min);
    // 20 minutes of credit in a session that ran for 25 show that the event takes the credit from
    // the session and does not work it out from start and end.
    EXPECT_EQ(completed->actualDuration(), 20min);
    EXPECT_EQ(completed->completedAt(), kNow + 25min);
}

TEST_F(FocusRepositoryTest, StatisticsCountTimedSessionsOfAnyFinalStatus)
{
    // An empty box gives the default statistics.
    EXPECT_EQ(repository->getStatistics(), FocusStatistics{});
    save(sample(u"a"_s, kNow - 3h, FocusSessionStatus::completed, 100s));
    save(sample(u"b"_s, kNow - 2h, FocusSessionStatus::stopped, 51s));
    save(sample(u"c"_s, kNow - 1h, FocusSessionStatus::abandoned, 0s));
    save(sample(u"d"_s, kNow, FocusSessionStatus::active));
    const FocusStatistics stats = repository->getStatistics();
    EXPECT_EQ(stats.completedSessions, 1);
    // Stopped time counts as well: 100 + 51 + 0 = 151 seconds, though only one session is
    // completed.
    EXPECT_EQ(stats.totalFocusTime, 151s);
    // Two sessions have time, and 151 / 2 = 75.5 is cut to 75. Counting the one with zero seconds
    // would give 50.
    EXPECT_EQ(stats.averageFocusTime, 75s);
    // No session starts in this range, so the average has nothing to divide by and the defaults
    // come back.
    EXPECT_EQ(repository->getStatistics(kNow + 1min, std::nullopt), FocusStatistics{});
}

TEST_F(FocusRepositoryTest, StreakCountsLocalCalendarDaysBackFromToday)
{
    // Tehran moved its clocks on the 22nd in 2021: the days step by the calendar.
    clock->setNow(DateTime::local(2021, 3, 23, 18, 0));
    save(sample(u"a"_s, DateTime::local(2021, 3, 22, 10, 0)));
    save(sample(u"b"_s, DateTime::local(2021, 3, 23, 9, 0)));
    // The 23rd, which is today, and the 22nd make two days.
    EXPECT_EQ(repository->getStatistics().streakDays, 2);

    // The 21st has no session, so the count stops at the gap and the 20th adds nothing.
    save(sample(u"c"_s, DateTime::local(2021, 3, 20, 9, 0)));
    EXPECT_EQ(repository->getStatistics().streakDays, 2);

    // On the 24th nothing has been done yet, and a streak that ended yesterday counts as 0.
    clock->setNow(DateTime::local(2021, 3, 24, 9, 0));
    EXPECT_EQ(repository->getStatistics().streakDays, 0);
}

} // namespace
} // namespace vevuvi
