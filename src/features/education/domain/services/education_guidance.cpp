/*
 * Picks one next study step and sums up the last seven local days from the records of an
 * EducationSetup. For the suggestion, activity and tests are first indexed per chapter and course,
 * then turned into ranked candidates, and the smallest by before() wins. The weekly summary
 * instead sorts study sessions and tests into half-open day windows and adds them up per week and
 * per course. Both work only on their arguments, with the current time passed in, and keep nothing
 * between calls.
 */
#include "features/education/domain/services/education_guidance.h"

#include "features/education/domain/services/education_calendar_days.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace vevuvi {

namespace {

constexpr int maxIdleDays = 21;
constexpr qint64 minQuestionsToJudge = 10;
constexpr double passingNetScore = 60.0;

// A manual percentage overrides the stage, so a manual 0 or 100 takes a chapter out of the running
// in nextSuggestion() even while its stage is studying.
int effectiveProgress(const EducationChapter &chapter)
{
    if (chapter.manualProgressPercent)
        return *chapter.manualProgressPercent;
    switch (chapter.stage) {
    case EducationChapterStage::notStarted:
        return 0;
    case EducationChapterStage::studying:
        return 35;
    case EducationChapterStage::reviewing:
        return 70;
    case EducationChapterStage::mastered:
        return 100;
    }
    // Reached only by a value outside the enumerators, which then counts as not started.
    return 0;
}

// Works for input in any order; of two equal times the first one read stays.
void keepLater(std::optional<DateTime> &latest, const DateTime &at)
{
    const DateTime local = at.toLocal();
    if (!latest || local.isAfter(*latest))
        latest = local;
}

struct Candidate {
    EducationGuidanceSuggestion suggestion;
    int rank = 0;
    double score = 0.0;
};

// Rank decides first. In rank 0 the lowest net score wins and recency only breaks ties. In the
// other ranks the newest activity wins and the score only breaks ties: a chapter at 35 percent
// studied today comes before one at 70 percent studied yesterday.
bool before(const Candidate &a, const Candidate &b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank;
    if (a.rank == 0 && a.score != b.score)
        return a.score < b.score;
    // A candidate without activity is treated as if at the epoch, which puts it behind those with
    // a later time.
    const qint64 aAt = a.suggestion.lastActivityAt ? a.suggestion.lastActivityAt->microsecondsSinceEpoch() : 0;
    const qint64 bAt = b.suggestion.lastActivityAt ? b.suggestion.lastActivityAt->microsecondsSinceEpoch() : 0;
    if (aAt != bAt)
        return aAt > bAt;
    return a.score < b.score;
}

// The end is excluded, so a test exactly at the midnight between two adjacent weeks falls into the
// later one and is counted once.
bool within(const DateTime &at, const DateTime &start, const DateTime &end)
{
    return !at.isBefore(start) && at.isBefore(end);
}

qint64 positiveSeconds(const std::optional<qint64> &seconds)
{
    return seconds && *seconds > 0 ? *seconds : 0;
}

} // namespace

bool EducationWeeklySummary::hasAnyActivity() const
{
    using std::chrono::seconds;
    return std::chrono::duration_cast<seconds>(studyDuration).count() >= 1
           || std::chrono::duration_cast<seconds>(testDuration).count() >= 1 || tests.questions >= 1;
}

std::optional<double> EducationWeeklySummary::scoreChangePoints() const
{
    const std::optional<double> current = tests.netScorePercent();
    const std::optional<double> previous = previousTests.netScorePercent();
    if (!current || !previous)
        return std::nullopt;
    // A difference in points, not a ratio: from 50 to 60 gives 10, not 20 percent.
    return *current - *previous;
}

std::optional<EducationGuidanceSuggestion> EducationGuidance::nextSuggestion(const DateTime &at,
                                                                             const EducationSetup &setup)
{
    const DateTime now = at.toLocal();
    // Newest activity and tests per chapter and per course, read once.
    QHash<QString, std::optional<DateTime>> chapterActivity;
    QHash<QString, EducationTestAggregate> chapterTests;
    QHash<QString, std::optional<DateTime>> courseActivity;
    for (const EducationStudySession &session : setup.studySessions) {
        keepLater(courseActivity[session.courseId], session.startedAt);
        // A session without a chapter still counts as activity of its course, which matters for
        // the course fallback further down.
        if (session.chapterId)
            keepLater(chapterActivity[*session.chapterId], session.startedAt);
    }
    for (const EducationTestSession &test : setup.testSessions) {
        keepLater(courseActivity[test.courseId], test.startedAt);
        if (test.chapterId) {
            keepLater(chapterActivity[*test.chapterId], test.startedAt);
            EducationActivityStats::add(chapterTests[*test.chapterId], test);
        }
    }
    // The pointers refer to the chapters inside `setup`, which stays unchanged for the whole call.
    QHash<QString, QList<const EducationChapter *>> chaptersByCourse;
    for (const EducationChapter &chapter : setup.chapters)
        chaptersByCourse[chapter.courseId].append(&chapter);

    QList<Candidate> candidates;
    for (const EducationCourse &course : setup.courses) {
        QList<const EducationChapter *> chapters = chaptersByCourse.value(course.id);
        // min_element returns the first of equal candidates, so this order, after the order of the
        // courses, settles the ties that before() leaves open.
        std::stable_sort(chapters.begin(), chapters.end(), [](const auto *a, const auto *b) {
            if (a->order != b->order)
                return a->order < b->order;
            return a->createdAt.isBefore(b->createdAt);
        });
        bool anyInProgress = false;
        for (const EducationChapter *chapter : chapters) {
            const int progress = effectiveProgress(*chapter);
            // Chapters not started or already finished are never suggested themselves.
            if (progress <= 0 || progress >= 100)
                continue;
            anyInProgress = true;
            const EducationTestAggregate tests = chapterTests.value(chapter->id);
            const std::optional<double> net = tests.netScorePercent();
            // Too few questions prove nothing: 9 questions at 0 percent still mean continue. With
            // 10 questions, a net 5 gives 50 percent and means practise, while a net 6 gives
            // exactly 60 and passes.
            const bool practise = tests.questions >= minQuestionsToJudge && net && *net < passingNetScore;
            // Smaller scores come first, so progress is negated: 70 percent becomes -70 and sorts
            // ahead of -35.
            candidates.append(Candidate{
                .suggestion = {.kind = practise ? EducationGuidanceKind::practiceChapter
                                                : EducationGuidanceKind::continueChapter,
                               .action = practise ? EducationGuidanceAction::test : EducationGuidanceAction::study,
                               .courseId = course.id,
                               .chapterId = chapter->id,
                               .lastActivityAt = chapterActivity.value(chapter->id)},
                .rank = practise ? 0 : 1,
                .score = practise ? *net : -double(progress)});
        }
        // The course as a whole is a fallback, offered only when none of its chapters is in
        // progress.
        if (anyInProgress)
            continue;
        const std::optional<DateTime> last = courseActivity.value(course.id);
        // A course last active 21 calendar days ago still qualifies; at 22 days it drops out, as
        // does one without activity.
        if (!last || educationCalendarDaysBetween(*last, now) > maxIdleDays)
            continue;
        candidates.append(Candidate{.suggestion = {.kind = EducationGuidanceKind::continueCourse,
                                                   .action = EducationGuidanceAction::study,
                                                   .courseId = course.id,
                                                   .lastActivityAt = last},
                                    .rank = 2,
                                    .score = 0.0});
    }
    if (candidates.isEmpty())
        return std::nullopt;
    return std::min_element(candidates.cbegin(), candidates.cend(), before)->suggestion;
}

EducationWeeklySummary EducationGuidance::weeklySummary(const DateTime &at, const EducationSetup &setup)
{
    // With `at` on the 20th, the end is the midnight that opens the 21st, the start is the 14th
    // and the previous start the 7th. Today is therefore included in full.
    const DateTime end = educationDayAfter(at, 1);
    const DateTime start = educationDayAfter(at, 1 - DateTime::daysPerWeek);
    const DateTime previousStart = educationDayAfter(at, 1 - 2 * DateTime::daysPerWeek);

    EducationWeeklySummary summary;
    // Holds day offsets from the start of the window, so several sessions on one date add a single
    // entry.
    QSet<qint64> days;
    struct CourseTime {
        qint64 seconds = 0;
        qint64 questions = 0;
    };
    QHash<QString, CourseTime> courseTime;
    QStringList courseOrder;
    // Notes each course on its first visit, because QHash has no dependable iteration order and
    // the choice of focus course below needs one. The returned reference holds only until the next
    // insertion, so callers must use it before visiting another course.
    const auto visit = [&](const QString &courseId) -> CourseTime & {
        const auto found = courseTime.find(courseId);
        if (found != courseTime.end())
            return *found;
        courseOrder.append(courseId);
        return courseTime[courseId];
    };

    qint64 studySeconds = 0;
    for (const EducationStudySession &session : setup.studySessions) {
        // The span is checked on the instant; only the kept ones are read as local days.
        if (!within(session.startedAt, start, end))
            continue;
        const DateTime started = session.startedAt.toLocal();
        studySeconds += session.actualSeconds;
        days.insert(educationCalendarDaysBetween(start, started));
        visit(session.courseId).seconds += session.actualSeconds;
    }
    qint64 testSeconds = 0;
    for (const EducationTestSession &test : setup.testSessions) {
        // Tests of the week before feed only the score comparison; they add no time, active days
        // or focus.
        if (within(test.startedAt, previousStart, start)) {
            EducationActivityStats::add(summary.previousTests, test);
            continue;
        }
        if (!within(test.startedAt, start, end))
            continue;
        const DateTime started = test.startedAt.toLocal();
        testSeconds += test.durationSeconds ? *test.durationSeconds : 0;
        EducationActivityStats::add(summary.tests, test);
        days.insert(educationCalendarDaysBetween(start, started));
        CourseTime &time = visit(test.courseId);
        time.seconds += positiveSeconds(test.durationSeconds);
        time.questions += test.totalQuestions;
    }
    summary.studyDuration = std::chrono::seconds(studySeconds);
    summary.testDuration = std::chrono::seconds(testSeconds);
    summary.activeDays = int(days.size());

    const CourseTime *best = nullptr;
    // Each id here is already a key, so operator[] inserts nothing and `best` stays valid.
    for (const QString &courseId : courseOrder) {
        const CourseTime &time = courseTime[courseId];
        // Equal time is settled by more test questions, then by the course visited first. With
        // 3600 seconds each, a course with 20 questions beats one with 5.
        if (!best || time.seconds > best->seconds
            || (time.seconds == best->seconds && time.questions > best->questions)) {
            best = &time;
            summary.focusCourseId = courseId;
        }
    }
    if (best)
        summary.focusCourseDuration = std::chrono::seconds(best->seconds);
    return summary;
}

} // namespace vevuvi
