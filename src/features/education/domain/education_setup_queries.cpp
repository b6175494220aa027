/*
 * Answers the setup's lookups, per-course and per-chapter lists, agenda views, due reviews and
 * progress. Each query walks the setup's lists afresh and returns copies, leaving the setup
 * unchanged and caching nothing. Most lists are filtered first, which keeps the setup's order, and
 * then sorted stably, so records that compare equal stay in that order. The review policy decides
 * which sessions are due.
 */
#include "features/education/domain/education_review_policy.h"
#include "features/education/domain/education_setup.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vevuvi {

namespace {

// A linear scan, so a lookup costs time in proportion to the list, and with duplicate ids the
// earlier record wins.
template <typename T>
std::optional<T> firstWithId(const QList<T> &list, const QString &id)
{
    for (const T &record : list) {
        if (record.id == id)
            return record;
    }
    return std::nullopt;
}

template <typename T, typename Keep>
QList<T> kept(const QList<T> &list, Keep keep)
{
    QList<T> result;
    for (const T &record : list) {
        if (keep(record))
            result.append(record);
    }
    return result;
}

// Stable, newest start first. The records are sorted as (start, place) pairs and moved once:
// they are large to move.
template <typename T>
void newestFirst(QList<T> &list)
{
    // Starts 10, 30, 20 give the pairs (10,0), (30,1), (20,2), sorted to the places 1, 2, 0.
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(size_t(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        order.emplace_back(std::as_const(list)[i].startedAt.microsecondsSinceEpoch(), i);
    // Strictly greater, as the sort requires a strict ordering; equal starts therefore keep their
    // places and also count as sorted below.
    const auto newer = [](const auto &a, const auto &b) { return a.first > b.first; };
    if (std::is_sorted(order.begin(), order.end(), newer))
        return;
    std::stable_sort(order.begin(), order.end(), newer);
    QList<T> sorted;
    sorted.reserve(list.size());
    for (const auto &[start, at] : order)
        sorted.append(std::move(list[at]));
    list = std::move(sorted);
}

int effectiveProgress(const EducationChapter &chapter)
{
    // A manual value wins over the stage even when it is 0.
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
    // Reached only by a stage value outside the listed ones.
    return 0;
}

} // namespace

std::optional<EducationCourse> EducationSetup::courseById(const QString &id) const
{
    return firstWithId(courses, id);
}
std::optional<EducationChapter> EducationSetup::chapterById(const QString &id) const
{
    return firstWithId(chapters, id);
}
std::optional<EducationAgendaItem> EducationSetup::agendaItemById(const QString &id) const
{
    return firstWithId(agendaItems, id);
}
std::optional<EducationStudyPlan> EducationSetup::studyPlanById(const QString &id) const
{
    return firstWithId(studyPlans, id);
}
std::optional<EducationStudySession> EducationSetup::studySessionById(const QString &id) const
{
    return firstWithId(studySessions, id);
}
std::optional<EducationTestSession> EducationSetup::testSessionById(const QString &id) const
{
    return firstWithId(testSessions, id);
}

QList<EducationChapter> EducationSetup::chaptersForCourse(const QString &courseId) const
{
    QList<EducationChapter> list =
        kept(chapters, [&courseId](const EducationChapter &c) { return c.courseId == courseId; });
    std::stable_sort(list.begin(), list.end(), [](const EducationChapter &a, const EducationChapter &b) {
        if (a.order != b.order)
            return a.order < b.order;
        return a.createdAt.isBefore(b.createdAt);
    });
    return list;
}

QList<EducationAgendaItem> EducationSetup::agendaForCourse(const QString &courseId) const
{
    return kept(agendaItems, [&courseId](const EducationAgendaItem &i) { return i.courseId == courseId; });
}

QList<EducationAgendaItem> EducationSetup::agendaForDay(const DateTime &day) const
{
    QList<EducationAgendaItem> list =
        kept(agendaItems, [&day](const EducationAgendaItem &i) { return i.occursOn(day); });
    // The filter has already dropped items that don't occur that day, so both sides are asked only
    // for a day they occur on.
    std::stable_sort(list.begin(), list.end(), [&day](const EducationAgendaItem &a, const EducationAgendaItem &b) {
        return a.occurrenceOn(day).isBefore(b.occurrenceOn(day));
    });
    return list;
}

QList<EducationAgendaItem> EducationSetup::upcomingAgenda(const DateTime &at) const
{
    // The next occurrence is worked out once per item and carried beside it, so the sort needn't
    // compute it again for every comparison.
    QList<std::pair<DateTime, EducationAgendaItem>> found;
    for (const EducationAgendaItem &item : agendaItems) {
        // Completion closes assignments only; an item of another kind stays listed even with a
        // completion time.
        if (item.kind == EducationAgendaKind::assignment && item.completedAt)
            continue;
        if (const std::optional<DateTime> next = item.nextOccurrenceFrom(at))
            found.append({*next, item});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto &a, const auto &b) { return a.first.isBefore(b.first); });
    QList<EducationAgendaItem> list;
    for (const auto &[next, item] : found)
        list.append(item);
    return list;
}

QList<EducationStudySession> EducationSetup::studySessionsForCourse(const QString &courseId) const
{
    QList<EducationStudySession> list =
        kept(studySessions, [&courseId](const EducationStudySession &s) { return s.courseId == courseId; });
    newestFirst(list);
    return list;
}
QList<EducationTestSession> EducationSetup::testSessionsForCourse(const QString &courseId) const
{
    QList<EducationTestSession> list =
        kept(testSessions, [&courseId](const EducationTestSession &s) { return s.courseId == courseId; });
    newestFirst(list);
    return list;
}
QList<EducationStudySession> EducationSetup::studySessionsForChapter(const QString &chapterId) const
{
    QList<EducationStudySession> list =
        kept(studySessions, [&chapterId](const EducationStudySession &s) { return s.chapterId == chapterId; });
    newestFirst(list);
    return list;
}
QList<EducationTestSession> EducationSetup::testSessionsForChapter(const QString &chapterId) const
{
    QList<EducationTestSession> list =
        kept(testSessions, [&chapterId](const EducationTestSession &s) { return s.chapterId == chapterId; });
    newestFirst(list);
    return list;
}

int EducationSetup::chapterProgressForCourse(const QString &courseId) const
{
    qint64 sum = 0;
    int count = 0;
    for (const EducationChapter &chapter : chapters) {
        if (chapter.courseId != courseId)
            continue;
        sum += effectiveProgress(chapter);
        ++count;
    }
    // Guards the division below.
    if (count == 0)
        return 0;
    // Stages studying and reviewing give 35 + 70 = 105, a mean of 52.5 and so 53; whole-number
    // division would give 52. The clamp acts on the mean, not on each chapter: a lone manual value
    // of 150 gives 100, but 150 beside 0 gives 75.
    return std::clamp(int(std::round(double(sum) / double(count))), 0, 100);
}

QList<EducationStudySession> EducationSetup::dueReviews(const DateTime &at,
                                                        const std::optional<QString> &courseId) const
{
    QList<EducationStudySession> list = kept(studySessions, [&](const EducationStudySession &s) {
        // Without a course id the sessions of all courses are looked at.
        return (!courseId || s.courseId == *courseId)
               && EducationReviewPolicy::isDue(s.reviewDueAt, s.reviewCompletedAt, at);
    });
    std::stable_sort(list.begin(), list.end(), [](const EducationStudySession &a, const EducationStudySession &b) {
        // Dereferencing is valid here because isDue passes only sessions that have a due time.
        return a.reviewDueAt->isBefore(*b.reviewDueAt);
    });
    return list;
}

QList<EducationStudyPlan> EducationSetup::studyPlansForCourse(const QString &courseId) const
{
    QList<EducationStudyPlan> list =
        kept(studyPlans, [&courseId](const EducationStudyPlan &p) { return p.courseId == courseId; });
    std::stable_sort(list.begin(), list.end(), [](const EducationStudyPlan &a, const EducationStudyPlan &b) {
        // When just one of the two is archived, the other goes first whatever the dates; target
        // dates decide only within the same group.
        if (a.archivedAt.has_value() != b.archivedAt.has_value())
            return !a.archivedAt.has_value();
        return a.targetDate.isBefore(b.targetDate);
    });
    return list;
}

std::optional<EducationStudyPlan> EducationSetup::activeStudyPlanForCourse(const QString &courseId) const
{
    // Relies on the order of studyPlansForCourse: the first plan that isn't archived is the one
    // with the earliest target date. A target date already past doesn't rule a plan out.
    for (const EducationStudyPlan &plan : studyPlansForCourse(courseId)) {
        if (!plan.archivedAt)
            return plan;
    }
    return std::nullopt;
}

} // namespace vevuvi
