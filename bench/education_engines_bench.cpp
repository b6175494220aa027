// The education engines over a year of records held in memory (8 courses, 96 chapters, 300
// agenda items of which 16 weekly classes, 24 plans, 1,800 study and 900 test sessions), each
// against the 16 ms of a frame and against copying the kept setup, the floor of any read: the
// day timeline for 31 days, the progress snapshot, one course's quarter analytics and the home's
// guidance (next step and weekly summary).
// Run: build-release/bench/education_engines_bench
#include "features/education/domain/education_setup.h"
#include "features/education/domain/education_timeline.h"
#include "features/education/domain/services/education_analytics.h"
#include "features/education/domain/services/education_guidance.h"
#include "features/education/domain/services/education_progress_calculator.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

const DateTime kYearStart = DateTime::local(2024, 9, 22, 8);
const DateTime kNow = DateTime::local(2025, 6, 1, 12);

DateTime at(int day, int hour)
{
    return DateTime::local(kYearStart.year(), kYearStart.month(), kYearStart.day() + day, hour).toUtc();
}

// Ordered as the store gives it: courses oldest first, agenda by time, sessions newest first.
EducationSetup yearSetup()
{
    constexpr int courses = 8;
    EducationSetup setup;
    const DateTime created = kYearStart.toUtc();
    setup.profile = EducationProfile{.id = u"profile"_s, .createdAt = created, .updatedAt = created};
    const auto courseOf = [](int i) { return u"course-"_s + QString::number(i % courses); };
    for (int i = 0; i < courses; ++i) {
        setup.courses.append(EducationCourse{.id = courseOf(i),
                                             .title = u"درس "_s + QString::number(i),
                                             .colorValue = 0xFF336699,
                                             .createdAt = at(0, 8).add(std::chrono::minutes(i)),
                                             .updatedAt = created});
    }
    for (int i = 0; i < 96; ++i) {
        setup.chapters.append(EducationChapter{.id = u"chapter-"_s + QString::number(i),
                                               .courseId = courseOf(i),
                                               .title = u"فصل"_s,
                                               .order = i / courses,
                                               .stage = EducationChapterStage(i % 4),
                                               .createdAt = created,
                                               .updatedAt = created});
    }
    for (int i = 0; i < 300; ++i) {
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
    std::stable_sort(setup.agendaItems.begin(), setup.agendaItems.end(),
                     [](const auto &a, const auto &b) { return a.scheduledAt.isBefore(b.scheduledAt); });
    for (int i = 0; i < 24; ++i) {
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
    for (int i = 1799; i >= 0; --i) {
        setup.studySessions.append(EducationStudySession{.id = u"study-"_s + QString::number(i),
                                                         .courseId = courseOf(i),
                                                         .chapterId = u"chapter-"_s + QString::number(i % 96),
                                                         .topic = u"مرور فصل"_s,
                                                         .plannedMinutes = 25,
                                                         .actualSeconds = 1500,
                                                         .startedAt = at(i / 6, 8 + i % 6),
                                                         .endedAt = at(i / 6, 9 + i % 6),
                                                         .completed = true,
                                                         .mastery = 1 + i % 5,
                                                         .studyPlanId = u"plan-"_s + QString::number(i % 24),
                                                         .reviewDueAt = at(i / 6 + 4, 9)});
    }
    for (int i = 899; i >= 0; --i) {
        setup.testSessions.append(EducationTestSession{.id = u"test-"_s + QString::number(i),
                                                       .courseId = courseOf(i),
                                                       .chapterId = u"chapter-"_s + QString::number(i % 96),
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
    static const EducationSetup setup = yearSetup();
    return setup;
}

// The floor: a copy of the kept setup, which every reader starts from.
void BM_KeptSetupCopy(benchmark::State &state)
{
    for (auto _ : state) {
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
            const DateTime date = DateTime::local(first.year(), first.month(), first.day() + day);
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
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            EducationAnalytics::course(u"course-1"_s, EducationAnalyticsRange::quarter, year(), kNow).buckets.size());
    }
}

void BM_Guidance(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(EducationGuidance::nextSuggestion(kNow, year()).has_value());
        benchmark::DoNotOptimize(EducationGuidance::weeklySummary(kNow, year()).activeDays);
    }
}

BENCHMARK(BM_KeptSetupCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimelineMonth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Progress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuarterAnalytics)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Guidance)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
