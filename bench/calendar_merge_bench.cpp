// One month's merge of the calendar's day items, as the month page runs it on every rebuild:
// 40 habits (10 of them on Jalali month days, a quarter with reminders), 2,000 tasks (a third
// in the month), 3,000 completions over the last 31 days and 200 calendar events, over a
// 31-day month. A frame is 16 ms; the report adds the share of a frame one merge takes.
// Then a year of merged items (calendar_year_seed.h, about 15,000 with the habits' days)
// placed into the 31 days of Tir 1404: the day buckets in one pass against the walk over every
// item for each day that they replace.
// Run: build-release/bench/calendar_merge_bench
#include "bench_reporter.h"
#include "calendar_year_seed.h"

#include "features/calendar/presentation/models/calendar_day_items.h"
#include "features/calendar/presentation/models/calendar_month_math.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

using namespace Qt::StringLiterals;
using namespace vevuvi;
using namespace std::chrono_literals;

namespace {

// The same habits, tasks, completions and events on every run, so figures from different runs can
// be compared.
constexpr std::uint32_t kSeed = 20250615;

// Draws all its values from one generator in a fixed order. Adding a draw to one loop shifts the
// data of everything after it.
CalendarItemSources sources()
{
    std::mt19937 random(kSeed);
    const DateTime monthStart = DateTime::local(2025, 7, 1);
    CalendarItemSources s;
    for (int i = 0; i < 40; ++i) {
        HabitSchedule::Fields fields;
        // The first ten habits repeat on month days 1 to 10, each also on 15 and 31. The other
        // thirty repeat on five weekdays.
        if (i < 10) {
            fields.recurrenceType = HabitRecurrenceType::monthly;
            fields.monthlyDays = {1 + i, 15, 31};
        } else {
            fields.weekdays = {1, 3, 5, 6, 7};
        }
        // True for ten of the forty habits. As i is a multiple of 4 here, i % 12 is 0, 4 or 8, so
        // the reminders fall at 7, 11 or 15 o'clock.
        if (i % 4 == 0)
            fields.reminderTime = Duration(std::chrono::hours(7 + i % 12));
        s.habits.append(Habit(HabitFields{.id = u"habit-%1"_s.arg(i),
                                          .title = u"Habit %1"_s.arg(i),
                                          .schedule = HabitSchedule(fields),
                                          .targetValue = 1.0 + i % 3,
                                          .createdAt = DateTime::local(2025, 1, 1),
                                          .updatedAt = DateTime::local(2025, 1, 1)}));
    }
    // There are 40 × 31 = 1,240 pairs of habit and day, so 3,000 completions give many pairs more
    // than one, about 2.4 on average. The merge has to deal with such repeats.
    for (int i = 0; i < 3000; ++i) {
        const DateTime day = monthStart.add(std::chrono::hours(24 * int(random() % 31)));
        s.completions.append(HabitCompletion{.id = u"c-%1"_s.arg(i),
                                             .habitId = u"habit-%1"_s.arg(random() % 40),
                                             .date = day,
                                             .value = double(1 + random() % 3)});
    }
    for (int i = 0; i < 2000; ++i) {
        // Runs from -31 to 61, three spans of 31 days with the month in the middle. A draw of 40
        // gives 9, which is 10 July; a draw of 5 gives -26, before the month.
        const int dayOffset = int(random() % 93) - 31;
        const DateTime at = monthStart.add(std::chrono::hours(24 * dayOffset + int(random() % 24)));
        // Every fifth task has only a due time and the others only a scheduled one. Every seventh
        // is completed. The two patterns overlap, so task 35 is a completed one with a due time.
        s.tasks.append(Task(TaskFields{.id = u"task-%1"_s.arg(i),
                                       .title = u"Task %1"_s.arg(i),
                                       .status = i % 7 == 0 ? TaskStatus::completed : TaskStatus::planned,
                                       .scheduledAt = i % 5 == 0 ? std::nullopt : std::optional<DateTime>(at),
                                       .dueAt = i % 5 == 0 ? std::optional<DateTime>(at) : std::nullopt,
                                       .completedAt = i % 7 == 0 ? std::optional<DateTime>(at) : std::nullopt,
                                       .createdAt = DateTime::local(2025, 1, 1),
                                       .updatedAt = DateTime::local(2025, 1, 1)}));
    }
    for (int i = 0; i < 200; ++i) {
        // Any minute of the month can be drawn. An event starting at 23:59 on 31 July ends at
        // 00:44 on 1 August, past the end of the range.
        const DateTime start = monthStart.add(std::chrono::minutes(int(random() % (31 * 24 * 60))));
        s.events.append(CalendarEvent(CalendarEventFields{.id = u"event-%1"_s.arg(i),
                                                          .title = u"Event %1"_s.arg(i),
                                                          .start = start,
                                                          .end = start.add(Duration(45min)),
                                                          .createdAt = DateTime::local(2025, 1, 1),
                                                          .updatedAt = DateTime::local(2025, 1, 1)}));
    }
    return s;
}

void BM_MonthMerge(benchmark::State &state)
{
    // Made once, outside the loop, so generating the data is not counted as merging.
    const CalendarItemSources s = sources();
    const CalendarItemRange range{DateTime::local(2025, 7, 1), DateTime::local(2025, 8, 1)};
    qsizetype count = 0;
    std::chrono::nanoseconds spent{0};
    for (auto _ : state) {
        // A separate wall clock around the merge alone, used for the share of a frame.
        const auto begin = std::chrono::steady_clock::now();
        QList<CalendarDayItem> items = buildCalendarDayItems(range, s);
        // Summed over the iterations and averaged at the end: 0.2 s over 100 merges is 2 ms each,
        // a frame share of 0.002 / 0.016 = 0.125.
        spent += std::chrono::steady_clock::now() - begin;
        count = items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = double(count);
    // One merge's wall time as a share of a 16 ms frame (1.0 = the whole frame).
    state.counters["frame_share"] = std::chrono::duration<double>(spent).count() / double(state.iterations()) / 0.016;
}
BENCHMARK(BM_MonthMerge)->Unit(benchmark::kMillisecond);

// A year of merged items with the start and length of the one month they are placed into, so both
// placing benchmarks work on the same input.
struct YearInMonth {
    QList<CalendarDayItem> items;
    DateTime monthStart;
    int days = 0;
};

const YearInMonth &yearInMonth()
{
    // The year's merge runs once, on the first call, and both benchmarks ask for it before their
    // loops. Only the placing is timed.
    static const YearInMonth year = [] {
        YearInMonth y;
        y.items = buildCalendarDayItems({bench::kYearStart, bench::kYearEnd}, bench::calendarYearSources());
        // Tir 1404: 22 June to 22 July 2025.
        y.monthStart = CalendarMonthMath::startOfMonth(DateTime::local(2025, 7, 1), DateCalendarSystem::persian);
        // Taken from the Persian calendar, like the month's start: the two must describe the same
        // month, or days would be missed or added.
        y.days = CalendarMonthMath::daysInMonth(y.monthStart, DateCalendarSystem::persian);
        return y;
    }();
    return year;
}

void BM_YearIntoMonthBuckets(benchmark::State &state)
{
    const YearInMonth &year = yearInMonth();
    qsizetype placed = 0;
    for (auto _ : state) {
        // Placing and sorting are both timed, because the walk below also sorts each day with the
        // same comparison.
        CalendarDayBuckets buckets(year.items, year.monthStart, year.days);
        buckets.sortEachDay(calendarItemLess);
        // Reset in each iteration, so the counter reports the items of one pass and not a running
        // total.
        placed = 0;
        for (int d = 0; d < buckets.dayCount(); ++d)
            placed += buckets.itemsOfDay(d).size();
        benchmark::DoNotOptimize(buckets);
    }
    state.counters["items"] = double(year.items.size());
    state.counters["placed"] = double(placed);
}
// Repeated so that the summary can print a spread and use the median.
BENCHMARK(BM_YearIntoMonthBuckets)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Every item asked of every day, and each day sorted.
void BM_YearPerDayWalk(benchmark::State &state)
{
    const YearInMonth &year = yearInMonth();
    qsizetype placed = 0;
    for (auto _ : state) {
        placed = 0;
        for (int d = 0; d < year.days; ++d) {
            const DateTime day = CalendarMonthMath::dayAfter(year.monthStart, d);
            QList<CalendarDayItem> on;
            for (const CalendarDayItem &item : year.items) {
                // Asks every item about every day, so the work grows with items times days: 15,000
                // items over 31 days come to 465,000 checks.
                if (item.occursOn(day))
                    on.append(item);
            }
            // Stable, so items that compare as equal stay in the order they have in the year's
            // list.
            std::stable_sort(on.begin(), on.end(), calendarItemLess);
            placed += on.size();
            benchmark::DoNotOptimize(on);
        }
    }
    state.counters["items"] = double(year.items.size());
    // Reported by both placing benchmarks, so equal numbers show that the two ways put the same
    // number of items into the month.
    state.counters["placed"] = double(placed);
}
// Two iterations are enough for a walk this long, and the repetitions supply the spread.
BENCHMARK(BM_YearPerDayWalk)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    bench::SpreadReporter reporter;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCPU per iteration, min / median / max over the repetitions:\n");
    // The factor 1e3 turns the reporter's seconds into milliseconds.
    reporter.printSpread("BM_YearIntoMonthBuckets", 1e3, "ms", 3);
    reporter.printSpread("BM_YearPerDayWalk", 1e3, "ms", 1);
    // Compares the medians: 60 ms for the walk and 2 ms for the buckets print 30. A bucket time
    // that is not above zero prints 0.
    const double buckets = reporter.median("BM_YearIntoMonthBuckets");
    std::printf("per-day walk / buckets = %.0f\n", buckets > 0 ? reporter.median("BM_YearPerDayWalk") / buckets : 0.0);
    benchmark::Shutdown();
    return 0;
}
