// The education engines over a year of records held in memory (8 courses, 96 chapters, 300
// agenda items of which 16 weekly classes, 24 plans, 1,800 study and 900 test sessions), each
// against the 16 ms of a frame and against copying the kept setup, the floor of any read: the
// day timeline for 31 days, the progress snapshot, one course's quarter analytics and the home's
// guidance (next step and weekly summary). Then the home page built from a new state, over the
// year against over one course; and one agenda save through the machine until its state is
// patched, at 1,000 records and at the year, over a store in memory.
// Run: QT_QPA_PLATFORM=offscreen build-release/bench/education_engines_bench
#include "bench_reporter.h"
#include "features/education/domain/education_setup.h"
#include "features/education/domain/education_timeline.h"
#include "features/education/domain/services/education_analytics.h"
#include "features/education/domain/services/education_guidance.h"
#include "features/education/domain/services/education_progress_calculator.h"
#include "features/education/domain/usecases/get_education_setup.h"
#include "features/education/presentation/education_bloc.h"
#include "features/education/ui/pages/education_home_page.h"
#include "features/tasks/domain/entities/task.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/in_memory_education_repository.h"
#include "support/recording_education_reminders.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLayout>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

const DateTime kYearStart = DateTime::local(2024, 9, 22, 8);
// Day 252 counted from kYearStart. Records run to day 299, so the setup holds both past and coming
// ones.
const DateTime kNow = DateTime::local(2025, 6, 1, 12);

DateTime at(int day, int hour)
{
    // Days past the end of September are left to DateTime::local to carry over: day 20 asks for 42
    // September, which is 12 October. Building from calendar parts keeps the local hour the same
    // across a change of daylight saving time; only then is it turned into UTC.
    return DateTime::local(kYearStart.year(), kYearStart.month(), kYearStart.day() + day, hour).toUtc();
}

// The defaults are the year. thousand() fills the fields by position, so changing their order
// would silently give it other counts.
struct Counts {
    int chapters = 96;
    int agenda = 300;
    int plans = 24;
    int studies = 1800;
    int tests = 900;
};

// Ordered as the store gives it: courses oldest first, agenda by time, sessions newest first.
EducationSetup setupOf(const Counts &n)
{
    // Fixed at eight whatever the counts say. Being constexpr, it can be used in the lambda below
    // without a capture.
    constexpr int courses = 8;
    EducationSetup setup;
    const DateTime created = kYearStart.toUtc();
    setup.profile = EducationProfile{.id = u"profile"_s, .createdAt = created, .updatedAt = created};
    // Deals records out to the courses in turn: record 13 goes to course-5.
    const auto courseOf = [](int i) { return u"course-"_s + QString::number(i % courses); };
    // Creation times one minute apart make the order of the list the order of age.
    for (int i = 0; i < courses; ++i) {
        setup.courses.append(EducationCourse{.id = courseOf(i),
                                             .title = u"درس "_s + QString::number(i),
                                             .colorValue = 0xFF336699,
                                             .createdAt = at(0, 8).add(std::chrono::minutes(i)),
                                             .updatedAt = created});
    }
    // Chapter 17 belongs to course-1 and has order 2, the third there. Since 4 divides 8, all
    // chapters of one course share a stage; course-5 has stage 1.
    for (int i = 0; i < n.chapters; ++i) {
        setup.chapters.append(EducationChapter{.id = u"chapter-"_s + QString::number(i),
                                               .courseId = courseOf(i),
                                               .title = u"فصل"_s,
                                               .order = i / courses,
                                               .stage = EducationChapterStage(i % 4),
                                               .createdAt = created,
                                               .updatedAt = created});
    }
    for (int i = 0; i < n.agenda; ++i) {
        // Items 0 to 15 are the weekly classes, placed on the first seven days. From 16 on, item i
        // falls once on day i, odd ones as assignments and even ones as exams.
        const bool weekly = i < 16;
        setup.agendaItems.append(EducationAgendaItem{
            .id = u"agenda-"_s + QString::number(i),
            .courseId = courseOf(i),
            .kind = weekly ? EducationAgendaKind::classSession
                           : (i % 2 ? EducationAgendaKind::assignment : EducationAgendaKind::exam),
            .title = u"مورد"_s,
            .scheduledAt = weekly ? at(i % 7, 10) : at(i, 10),
            .durationMinutes = 90,
            .recurrence = weekly ? EducationAgendaRecurrence::weekly : EducationAgendaRecurrence::none,
            .weekdays = weekly ? QList<int>{1 + i % 7} : QList<int>{},
            .createdAt = created,
            .updatedAt = created});
    }
    // The classes are made out of order: item 7 falls back to day 0 after item 6 on day 6. The
    // stable sort keeps items of equal time in the order they were made, so the list is the same
    // in every run.
    std::stable_sort(setup.agendaItems.begin(), setup.agendaItems.end(),
                     [](const auto &a, const auto &b) { return a.scheduledAt.isBefore(b.scheduledAt); });
    // A plan starts every ten days and lasts thirty, so they overlap. The year's last, plan 23,
    // runs from day 230 to 260 and is the one that spans kNow.
    for (int i = 0; i < n.plans; ++i) {
        setup.studyPlans.append(EducationStudyPlan{.id = u"plan-"_s + QString::number(i),
                                                   .courseId = courseOf(i),
                                                   .title = u"برنامه"_s,
                                                   .startsOn = at(i * 10, 0),
                                                   .targetDate = at(i * 10 + 30, 0),
                                                   .minutesPerSession = 45,
                                                   .weekdays = {6, 1, 3},
                                                   .createdAt = created,
                                                   .updatedAt = created});
    }
    // Time grows with i, so counting down gives newest first without a sort. Six sessions fall on
    // a day: 1,799 starts on day 299 at 13:00. The remainders below need at least one chapter and
    // one plan, or they would divide by zero.
    for (int i = n.studies - 1; i >= 0; --i) {
        setup.studySessions.append(EducationStudySession{.id = u"study-"_s + QString::number(i),
                                                         .courseId = courseOf(i),
                                                         .chapterId = u"chapter-"_s + QString::number(i % n.chapters),
                                                         .topic = u"مرور فصل"_s,
                                                         .plannedMinutes = 25,
                                                         .actualSeconds = 1500,
                                                         .startedAt = at(i / 6, 8 + i % 6),
                                                         .endedAt = at(i / 6, 9 + i % 6),
                                                         .completed = true,
                                                         .mastery = 1 + i % 5,
                                                         .studyPlanId = u"plan-"_s + QString::number(i % n.plans),
                                                         .reviewDueAt = at(i / 6 + 4, 9)});
    }
    // Three tests a day, again counted down. The answers have to add up to the total: 12 + 5 + 3 =
    // 20.
    for (int i = n.tests - 1; i >= 0; --i) {
        setup.testSessions.append(EducationTestSession{.id = u"test-"_s + QString::number(i),
                                                       .courseId = courseOf(i),
                                                       .chapterId = u"chapter-"_s + QString::number(i % n.chapters),
                                                       .totalQuestions = 20,
                                                       .correct = 12,
                                                       .wrong = 5,
                                                       .unanswered = 3,
                                                       .durationSeconds = 900,
                                                       .startedAt = at(i / 3, 15),
                                                       .endedAt = at(i / 3, 16)});
    }
    return setup;
}

const EducationSetup &year()
{
    // Built once and handed out by reference, so the benchmarks share one setup and must not
    // change it.
    static const EducationSetup setup = setupOf({});
    return setup;
}

// About 1,000 records: the courses, 30 chapters, 100 agenda items, 8 plans, 580 studies and 290
// tests.
const EducationSetup &thousand()
{
    // With the eight fixed courses this makes 8 + 30 + 100 + 8 + 580 + 290 = 1,016 records.
    static const EducationSetup setup = setupOf({30, 100, 8, 580, 290});
    return setup;
}

// The profile and its one course, as the onboarding leaves them.
const EducationSetup &oneCourse()
{
    // Taking the course from the year gives both home benchmarks the same first course. The lambda
    // is called on the spot so that the finished setup can be const.
    static const EducationSetup setup = [] {
        EducationSetup one;
        one.profile = year().profile;
        one.courses = {year().courses.first()};
        return one;
    }();
    return setup;
}

// The setup with every list its own, as a new state from the machine holds it.
EducationSetup detached(const EducationSetup &setup)
{
    // A plain copy shares its lists with the original through Qt's implicit sharing. Each detach()
    // then makes a list of its own, though strings inside the elements stay shared. A list added
    // to EducationSetup has to be detached here as well.
    EducationSetup copy = setup;
    copy.courses.detach();
    copy.chapters.detach();
    copy.agendaItems.detach();
    copy.studyPlans.detach();
    copy.studySessions.detach();
    copy.testSessions.detach();
    return copy;
}

// The floor: a copy of the kept setup, which every reader starts from.
void BM_KeptSetupCopy(benchmark::State &state)
{
    for (auto _ : state) {
        // Copying a QList raises a reference count and copies no element, so the 1,800 sessions
        // add nothing to this time.
        EducationSetup copy = year();
        benchmark::DoNotOptimize(copy.studySessions.size());
    }
}

void BM_TimelineMonth(benchmark::State &state)
{
    const DateTime first = DateTime::local(2025, 6, 1);
    for (auto _ : state) {
        qsizetype entries = 0;
        for (int day = 0; day < 31; ++day) {
            // June has 30 days, so the last step asks for 31 June and relies on the carry-over to
            // 1 July.
            const DateTime date = DateTime::local(first.year(), first.month(), first.day() + day);
            // The flag is true only for the first day, the date of kNow. The sizes are summed so
            // that every day's result is used.
            entries += EducationTimelineBuilder::forDay(date, year(), day == 0, kNow).size();
        }
        benchmark::DoNotOptimize(entries);
    }
}

void BM_Progress(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(EducationProgressCalculator::calculate(year(), kNow).attention.size());
}

void BM_QuarterAnalytics(benchmark::State &state)
{
    // With the records dealt out in turn, course-1 owns 225 of the 1,800 study sessions and 113 of
    // the 900 tests.
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            EducationAnalytics::course(u"course-1"_s, EducationAnalyticsRange::quarter, year(), kNow).buckets.size());
    }
}

void BM_Guidance(benchmark::State &state)
{
    // Both calls fall in one iteration, so the reported time is their sum.
    for (auto _ : state) {
        benchmark::DoNotOptimize(EducationGuidance::nextSuggestion(kNow, year()).has_value());
        benchmark::DoNotOptimize(EducationGuidance::weeklySummary(kNow, year()).activeDays);
    }
}

// The home page from a new state to laid out at 1280 × 900, what its first paint shows.
void buildHome(benchmark::State &state, const EducationSetup &setup)
{
    const QList<Task> tasks;
    for (auto _ : state) {
        state.PauseTiming();
        // Detached off the clock: the page gets lists that share nothing with the kept setup, and
        // copying them is not charged to the build.
        const EducationSetup fresh = detached(setup);
        state.ResumeTiming();
        auto *home = new EducationHomePage({}, {}, [] { return kNow; });
        home->setUp(fresh, tasks);
        // The page is never shown, so nothing would polish or lay it out by itself. These steps
        // force it, and the size has to be set before the layout is activated.
        home->resize(1280, 900);
        home->ensurePolished();
        if (home->layout())
            home->layout()->activate();
        benchmark::DoNotOptimize(home->railCourseIds().size());
        state.PauseTiming();
        // The page has no parent, so it is deleted by hand. That and the events still queued are
        // handled off the clock and do not pile up over the iterations.
        delete home;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_HomeBuildOneCourse(benchmark::State &state)
{
    buildHome(state, oneCourse());
}
void BM_HomeBuildYear(benchmark::State &state)
{
    buildHome(state, year());
}

// A machine started and ready over a store in memory holding `setup`.
struct SavingMachine {
    explicit SavingMachine(const EducationSetup &setup)
    {
        // The setup has to be in the repository before the machine is started below, since the
        // start loads from it.
        repository->setup = setup;
        const auto clock = std::make_shared<testing::FakeClockService>(kNow);
        const auto reminders = std::make_shared<testing::RecordingEducationReminders>();
        const EducationUseCaseServices s{repository, std::make_shared<testing::FakeUuidService>(), clock, reminders};
        EducationBloc::Dependencies d;
        d.getSetup = std::make_shared<GetEducationSetup>(repository, reminders);
        d.updateAgendaItem = std::make_shared<UpdateEducationAgendaItem>(s);
        bloc = std::make_shared<EducationBloc>(std::move(d));
        bloc->add(EducationStarted{});
        // The first load is finished here, before any save is timed.
        pumpUntil([this] { return bloc->state().status == EducationViewStatus::ready; });
    }
    // Closes the machine while the repository it works on still exists.
    ~SavingMachine() { bloc->close(); }

    static bool pumpUntil(const std::function<bool()> &done)
    {
        // Ten seconds bound each wait. The condition is tested before the deadline, so one that
        // has just come true still counts, and one already true returns without processing an
        // event.
        QDeadlineTimer deadline(10'000);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QApplication::processEvents(QEventLoop::AllEvents);
        }
        return true;
    }

    // Declared before the bloc, so it is destroyed after it.
    std::shared_ptr<testing::InMemoryEducationRepository> repository =
        std::make_shared<testing::InMemoryEducationRepository>();
    std::shared_ptr<EducationBloc> bloc;
};

// One agenda item's title changed through the machine until its state holds it; µs per save.
// The item is read at its place in the state, so that the loop itself does not grow with it.
void saveAgenda(benchmark::State &state, const EducationSetup &setup)
{
    SavingMachine machine(setup);
    // The middle of the list: place 150 in the year, 50 in the smaller setup. The setup needs at
    // least one agenda item. A save changes only the title, so the order by time leaves the item
    // where it is.
    const qsizetype index = setup.agendaItems.size() / 2;
    const QString id = setup.agendaItems.at(index).id;
    // Place and id are both checked, so an item that moved gives null and not a neighbour. The
    // pointer leads into the machine's state and is good only until that state is replaced.
    const auto held = [&machine, index, &id]() -> const EducationAgendaItem * {
        const QList<EducationAgendaItem> &items = machine.bloc->state().setup.agendaItems;
        return index < items.size() && items.at(index).id == id ? &items.at(index) : nullptr;
    };
    int round = 0;
    for (auto _ : state) {
        const EducationAgendaItem *current = held();
        if (!current) {
            state.SkipWithError("the item moved in the state");
            break;
        }
        // A copy, because the save replaces the state that the pointer leads into.
        const EducationAgendaItem item = *current;
        // The number makes every title new. If a title were repeated, the wait below would find it
        // in the old state and end before the save was done.
        const QString title = u"مورد "_s + QString::number(++round);
        // All fields but the title are sent back as they were. The kept time is UTC and goes out
        // as local time; a missing note goes out as an empty string.
        machine.bloc->add(
            EducationAgendaUpdateRequested{{item, item.kind, title, item.scheduledAt.toLocal(), item.durationMinutes,
                                            item.recurrence, item.weekdays, item.note.value_or(QString())}});
        // Seeing the title is not enough: the queue has to be empty too, or the rest of this save
        // would run in the time of the next.
        const bool patched = SavingMachine::pumpUntil([&] {
            const EducationAgendaItem *now = held();
            return now && now->title == title && !machine.bloc->pendingEvents();
        });
        if (!patched) {
            state.SkipWithError("the save did not reach the state");
            break;
        }
    }
}

void BM_AgendaSaveAt1k(benchmark::State &state)
{
    saveAgenda(state, thousand());
}
void BM_AgendaSaveAtYear(benchmark::State &state)
{
    saveAgenda(state, year());
}

// With no fixed count, the library chooses the iterations for these five. The four below fix
// theirs and repeat five times, and main() compares their fastest results.
BENCHMARK(BM_KeptSetupCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimelineMonth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Progress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuarterAnalytics)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Guidance)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeBuildOneCourse)->Iterations(50)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeBuildYear)->Iterations(50)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AgendaSaveAt1k)->Iterations(200)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AgendaSaveAtYear)->Iterations(200)->Repetitions(5)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Widgets need the application object, so it has to come before any page is built.
    QApplication app(argc, argv);
    // Set before the first page exists, so that every page is laid out from right to left from the
    // start.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    benchmark::Initialize(&argc, argv);
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&reporter](const char *what, const char *small, const char *large, const char *smallName,
                                   const char *largeName) {
        const double a = reporter.min(small);
        const double b = reporter.min(large);
        // A pair is printed only when both sides have a result, which also rules out a division by
        // zero. With 400 µs and 500 µs the ratio is 1.25, within the target.
        if (a > 0 && b > 0)
            std::printf("%s, us (min): %s %.1f, %s %.1f, ratio %.2f (target <= 1.5)\n", what, smallName, a * 1e6,
                        largeName, b * 1e6, b / a);
    };
    // The names have to match the registered functions, the smaller setup first, as the ratio
    // divides the second by the first.
    ratio("Home built from a new state", "BM_HomeBuildOneCourse", "BM_HomeBuildYear", "one course", "a year");
    ratio("Agenda save to the patched state", "BM_AgendaSaveAt1k", "BM_AgendaSaveAtYear", "1k records", "a year");
    benchmark::Shutdown();
    return 0;
}
