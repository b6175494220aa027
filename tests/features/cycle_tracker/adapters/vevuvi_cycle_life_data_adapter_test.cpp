// The life-data adapter over in-memory sources: what each source gives a day.
#include "features/cycle_tracker/adapters/vevuvi_cycle_life_data_adapter.h"

#include "cycle_life_source_fakes.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::CycleLifeSources;

// Midnight unless a time is given, which is also the form in which the expected days are written.
DateTime march(int day, int hour = 0, int minute = 0)
{
    return DateTime::local(2026, 3, day, hour, minute);
}

// The three scores are derived from the mood but differ, so a mix-up of fields shows: mood 6 gives
// energy 7 and focus 8. A sleep quality of 4 is set only along with sleep minutes.
MorningCheckIn checkInOn(const DateTime &date, int mood, std::optional<int> sleep = std::nullopt)
{
    return {.id = date.toString(),
            .userId = u"u1"_s,
            .date = date,
            .sleepMinutes = sleep,
            .sleepQuality = sleep ? std::optional<int>(4) : std::nullopt,
            .moodScore = mood,
            .energyScore = mood + 1,
            .focusScore = mood + 2};
}

// Sets just the fields the cases rely on; the duration is part of the id, so two sessions starting
// together can still be told apart.
FocusSession sessionOn(const DateTime &start, Duration actual, FocusSessionStatus status)
{
    FocusSession session;
    session.id = start.toString() + QString::number(actual.count());
    session.startedAt = start;
    session.actualDuration = actual;
    session.status = status;
    return session;
}

// The creation moment matters, because a habit counts as due from its creation day on.
Habit habitCreated(const QString &id, const DateTime &createdAt)
{
    return Habit(HabitFields{.id = id, .title = id, .createdAt = createdAt, .updatedAt = createdAt});
}

HabitCompletion doneOn(const QString &habitId, const DateTime &date)
{
    return {.id = habitId + date.toString(), .habitId = habitId, .date = date, .createdAt = date};
}

DailyMetric metricOn(const DateTime &date, int focusMinutes, double productivity)
{
    DailyMetric metric;
    metric.date = date;
    metric.focusMinutes = focusMinutes;
    metric.productivityScore = productivity;
    return metric;
}

// The scores are set even when the review is not submitted. If such a review were let through, its
// numbers would appear in the result.
NightlyReview reviewOn(const DateTime &date, const QString &userId, bool submitted, int mood, int anxiety)
{
    NightlyReview review;
    review.id = userId + date.toString();
    review.reviewDate = date;
    review.userId = userId;
    review.submittedAt = submitted ? std::optional<DateTime>(date.add(2h)) : std::nullopt;
    review.moodScore = mood;
    review.anxietyScore = anxiety;
    return review;
}

// `expected` lists just the days that have something to tell: a span of 31 days with no records
// expects an empty list, not 31 blank days.
struct LifeDataCase {
    const char *name;
    std::function<void(CycleLifeSources &)> seed;
    DateTime from;
    DateTime to;
    QList<CycleLifeDailyData> expected;
};

class VevuviCycleLifeDataAdapterTest : public ::testing::Test {
protected:
    // Builds a new adapter for each load over the current sources, so replacing `sources`
    // beforehand is enough to change what it reads. The user is u1 throughout, the id the records
    // of the cases are matched against.
    QList<CycleLifeDailyData> load(const DateTime &from, const DateTime &to)
    {
        VevuviCycleLifeDataAdapter adapter(sources.energy, sources.focus, sources.habits, sources.metrics,
                                           sources.weight, sources.reviews);
        return testing::waitFor(adapter.loadDailyData(from, to, u"u1"_s));
    }

    CycleLifeSources sources;
};

TEST_F(VevuviCycleLifeDataAdapterTest, EachSourceFillsItsFieldsOfTheDay)
{
    using S = FocusSessionStatus;
    const QList<LifeDataCase> cases = {
        {"nothing recorded", [](CycleLifeSources &) {}, march(1), march(31), {}},
        {"two check-ins on a day: the later",
         [](CycleLifeSources &s) {
             // The later check-in has no sleep, and the expected day has none either: it replaces
             // the earlier one as a whole, and the 420 minutes are not merged in.
             s.energy->checkIns = {checkInOn(march(3, 7), 4, 420), checkInOn(march(3, 9), 6)};
         },
         march(1),
         march(5),
         {{.date = march(3), .morningMood = 6, .energy = 7, .selfRatedFocus = 8}}},
        {"another user's check-in does not count",
         [](CycleLifeSources &s) {
             MorningCheckIn other = checkInOn(march(3, 7), 4);
             // The source filters by the id it is asked for, so this case holds as long as the
             // adapter passes on the user it was given.
             other.userId = u"u2"_s;
             s.energy->checkIns = {other};
         },
         march(1),
         march(5),
         {}},
        {"ended focus of 25 and 50 minutes: 75, the metric's minutes ignored",
         [](CycleLifeSources &s) {
             // Completed and stopped sessions add up to 25 + 50 = 75; the 40 active and 30 paused
             // minutes do not count.
             s.focus->sessions = {sessionOn(march(4, 9), 25min, S::completed),
                                  sessionOn(march(4, 11), 50min, S::stopped), sessionOn(march(4, 14), 40min, S::active),
                                  sessionOn(march(4, 15), 30min, S::paused)};
             // Once the day has ended sessions, the metric's 200 focus minutes give way to their
             // sum, while its productivity of 71.5 is still used.
             s.metrics->metrics = {metricOn(march(4), 200, 71.5)};
         },
         march(4),
         march(4),
         {{.date = march(4), .focusMinutes = 75, .productivity = 71.5}}},
        {"focus of 90 and 30 seconds: 1 and 0 minutes",
         [](CycleLifeSources &s) {
             // Seconds are cut to whole minutes: 90 seconds give 1 and 30 seconds give 0. That 0
             // still makes a day for 6 March, whereas the cancelled session of no length on 7
             // March makes none.
             s.focus->sessions = {sessionOn(march(5, 9), 90s, S::interrupted),
                                  sessionOn(march(6, 9), 30s, S::abandoned), sessionOn(march(7, 9), 0s, S::cancelled)};
         },
         march(5),
         march(7),
         {{.date = march(5), .focusMinutes = 1}, {.date = march(6), .focusMinutes = 0}}},
        {"the metric's focus minutes on a day without sessions",
         [](CycleLifeSources &s) { s.metrics->metrics = {metricOn(march(8), 45, 50.0)}; },
         march(8),
         march(8),
         {{.date = march(8), .focusMinutes = 45, .productivity = 50.0}}},
        {"a habit created on the 10th is not due before; three due, two done",
         [](CycleLifeSources &s) {
             // On 9 March a and b are due and a is done: 1 of 2, or 50. On 10 March c is due as
             // well, and a and c are done: 2 of 3, about 66.7.
             s.habits->habits = {habitCreated(u"a"_s, march(1, 8)), habitCreated(u"b"_s, march(1, 8)),
                                 habitCreated(u"c"_s, march(10, 18))};
             // The completion of c is dated 10 March 00:00, before c was created at 18:00 that
             // day, and still counts: due and done go by calendar day, not by moment.
             s.habits->completions = {doneOn(u"a"_s, march(9)), doneOn(u"a"_s, march(10)), doneOn(u"c"_s, march(10))};
         },
         march(9),
         march(10),
         {{.date = march(9), .habitAdherence = 50.0}, {.date = march(10), .habitAdherence = 200.0 / 3.0}}},
        {"only a weight: the latest of the day",
         [](CycleLifeSources &s) {
             // The later entry is listed first, so taking the last one in the list would give 60.4
             // instead of 61.0.
             s.weight->entries = {{.id = u"w1"_s, .weightKg = 61.0, .recordedAt = march(12, 20)},
                                  {.id = u"w2"_s, .weightKg = 60.4, .recordedAt = march(12, 7)}};
         },
         march(11),
         march(13),
         {{.date = march(12), .weightKg = 61.0}}},
        {"only this user's submitted reviews",
         [](CycleLifeSources &s) {
             // All three fall within the span and the source returns them all, so it is the
             // adapter that must drop the unsubmitted one and the one of the other user.
             s.reviews->reviews = {reviewOn(march(14, 21), u"u1"_s, true, 7, 3),
                                   reviewOn(march(15, 21), u"u1"_s, false, 2, 9),
                                   reviewOn(march(16, 21), u"u2"_s, true, 2, 9)};
         },
         march(14),
         march(16),
         {{.date = march(14), .eveningMood = 7, .anxiety = 3}}},
        {"the end day is read through its last moment",
         [](CycleLifeSources &s) {
             // The span ends at 01:00 on 20 March, yet records of 23:59 and 22:00 must be found.
             // The adapter has to widen the end in two ways: an inclusive last moment for
             // check-ins and an exclusive later bound for reviews.
             s.energy->checkIns = {checkInOn(march(20, 23, 59), 5, 400)};
             s.reviews->reviews = {reviewOn(march(20, 22), u"u1"_s, true, 6, 4)};
         },
         march(18, 15),
         march(20, 1),
         {{.date = march(20),
           .sleepMinutes = 400,
           .sleepQuality = 4,
           .morningMood = 5,
           .eveningMood = 6,
           .anxiety = 4,
           .energy = 6,
           .selfRatedFocus = 7}}},
    };
    for (const LifeDataCase &c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture object serves the whole table, so without new sources the records of one
        // case would leak into the next.
        sources = CycleLifeSources{};
        c.seed(sources);
        EXPECT_EQ(load(c.from, c.to), c.expected);
    }
}

TEST_F(VevuviCycleLifeDataAdapterTest, AnEndBeforeTheStartReadsNothing)
{
    sources.energy->checkIns = {checkInOn(march(3), 5)};
    // The end, 9 March 23:00, lies an hour before the start. The empty result alone would prove
    // little, as the check-in is outside the span anyway; the read count shows that the sources
    // were not asked.
    EXPECT_TRUE(load(march(10), march(9, 23)).isEmpty());
    EXPECT_EQ(sources.reads(), 0);
}

TEST_F(VevuviCycleLifeDataAdapterTest, CompletionsAreReadOnceForEveryHabit)
{
    for (int i = 0; i < 30; ++i)
        sources.habits->habits.append(habitCreated(u"h"_s + QString::number(i), march(1)));
    sources.habits->completions = {doneOn(u"h3"_s, march(2))};
    const auto days = load(march(1), march(31));
    // One completion still gives 31 days: with habits due, a day without completions has an
    // adherence to report. The assertion also guards the index below.
    ASSERT_EQ(days.size(), 31);
    // The second element is 2 March, where 1 of 30 due habits is done: about 3.33 percent.
    EXPECT_DOUBLE_EQ(*days[1].habitAdherence, 100.0 / 30.0);
    // One read for the habits and one for all completions. The number must not grow with the
    // number of habits.
    EXPECT_EQ(sources.habits->reads, 2);
    EXPECT_EQ(sources.habits->perHabitReads, 0);
}

} // namespace
} // namespace vevuvi
