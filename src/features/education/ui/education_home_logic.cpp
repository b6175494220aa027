/*
 * Works out what the education home shows: the single next step, the timeline, the last seven days
 * of study, and the sentences that describe them. The functions keep no state and take the current
 * time as a parameter, so one refresh should pass the same moment to all of them. Tasks are merged
 * and filtered into a snapshot of open tasks by course; the snapshot competes with reviews, plans
 * and agenda items on a shared scale of bands, where a lower number is more urgent. The winner is
 * then turned into text separately, which relies on the payload matching the step's kind.
 */
#include "features/education/ui/education_home_logic.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/extensions/string_x.h"
#include "core/shared/enum_names.h"
#include "features/education/domain/education_review_policy.h"
#include "features/education/domain/education_task_link.h"
#include "features/education/domain/education_timeline.h"
#include "features/education/domain/services/education_calendar_days.h"
#include "features/education/ui/education_look.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::education_home {
namespace {

// Either the tag or a course link is enough. A task with only the tag passes here but is dropped
// from the snapshot, which needs a known course.
bool isEducationTask(const Task &task)
{
    return task.tags().contains(QString::fromUtf16(EducationTaskLink::sourceTag))
           || EducationTaskLink::courseIdOf(task).has_value();
}

// Any status other than these three counts as open, including one added to the enum later.
bool isOpen(const Task &task)
{
    const TaskStatus s = task.status();
    return s != TaskStatus::completed && s != TaskStatus::cancelled && s != TaskStatus::archived;
}

// The bands compare this number with 2 and 3, and the sorts treat a larger one as more important,
// so reordering the enum changes the ranking.
int level(TaskPriority priority)
{
    return static_cast<int>(priority);
}

// Empty when the setup does not hold the course. Callers use that to skip items whose course is
// gone.
std::optional<EducationCourse> courseOf(const EducationSetup &setup, const QString &id)
{
    for (const EducationCourse &course : setup.courses) {
        if (course.id == id)
            return course;
    }
    return std::nullopt;
}

// The end is inclusive and there is no lower bound: with 48 h from Monday 10:00, Wednesday 10:00
// still counts and so does last week. Callers that treat the past differently must test for it
// first.
bool within(const DateTime &at, const DateTime &now, Duration span)
{
    return !at.isAfter(now.add(span));
}

// The leading step with the rank it won by, kept so that later offers can be compared without
// reading the step again.
struct Ranked {
    EducationNextStep step;
    int band = 0;
    DateTime time;
    int tieBreak = 0;
};

// The most pressing step offered so far: the lowest band, then the earliest time, then the
// lowest tie-break; among equals the first offered stays. A step is built only when it wins.
class BestStep {
public:
    // Strictly better only, which is what keeps the first of two equals. Band 1 at 18:00 beats
    // band 2 at 09:00, because time counts only within a band. Callers also use it as a cheap test
    // before looking up courses or plan progress.
    bool beats(int band, const DateTime &time, int tieBreak) const
    {
        if (!_best)
            return true;
        if (band != _best->band)
            return band < _best->band;
        if (!time.isAtSameMomentAs(_best->time))
            return time.isBefore(_best->time);
        return tieBreak < _best->tieBreak;
    }
    // The builder runs before this returns or not at all, so callers may capture their loop
    // variables by reference.
    template <typename Build>
    void offer(int band, const DateTime &time, int tieBreak, Build &&build)
    {
        if (beats(band, time, tieBreak))
            _best = Ranked{build(), band, time, tieBreak};
    }
    bool isEmpty() const noexcept { return !_best; }
    std::optional<EducationNextStep> step() const
    {
        return _best ? std::optional<EducationNextStep>(_best->step) : std::nullopt;
    }

private:
    std::optional<Ranked> _best;
};

QString plain(qint64 n)
{
    return education_ui::number(n);
}

} // namespace

// Merges both lists without repeating an id, remembering where each task was placed. From A, B and
// completed B2, C, where B2 shares B's id, the result is A, B2, C: the later copy takes over the
// earlier one's position.
QList<Task> educationTasksOf(const QList<Task> &tasks, const QList<Task> &completedTasks)
{
    QList<Task> result;
    QHash<QString, qsizetype> position;
    const auto take = [&](const Task &task) {
        if (!isEducationTask(task))
            return;
        const auto found = position.constFind(task.id());
        if (found != position.cend()) {
            result[*found] = task;
            return;
        }
        position.insert(task.id(), result.size());
        result.append(task);
    };
    for (const Task &task : tasks)
        take(task);
    // Taken second so that the completed copy of a task replaces the one from the first list;
    // swapping the loops would let the other copy win.
    for (const Task &task : completedTasks)
        take(task);
    return result;
}

// The due time goes before the scheduled time. The timeline prefers them the other way round, so
// the same task may be judged by one moment and listed at another.
std::optional<DateTime> taskDecisionAt(const Task &task)
{
    if (task.dueAt())
        return task.dueAt()->toLocal();
    if (task.scheduledAt())
        return task.scheduledAt()->toLocal();
    return std::nullopt;
}

// Keeps the flat list in input order and sorts only the lists by course. A task needs to be open
// and linked to a course in the setup to get in.
EducationTaskSnapshot EducationTaskSnapshot::fromTasks(const EducationSetup &setup, const QList<Task> &tasks)
{
    EducationTaskSnapshot snapshot;
    QSet<QString> seen;
    for (const Task &task : tasks) {
        if (seen.contains(task.id()))
            continue;
        // Marked before the filters, so the first copy of an id decides: if that one is closed, a
        // later open copy is ignored too.
        seen.insert(task.id());
        if (!isEducationTask(task) || !isOpen(task))
            continue;
        const std::optional<QString> courseId = EducationTaskLink::courseIdOf(task);
        if (!courseId || !courseOf(setup, *courseId))
            continue;
        snapshot.tasks.append(task);
        snapshot.byCourse[*courseId].append(task);
    }
    for (QList<Task> &list : snapshot.byCourse) {
        // Dated tasks come before undated ones, then the earlier date, then the higher priority.
        // The sort is stable, so tasks equal in all three stay in input order.
        std::stable_sort(list.begin(), list.end(), [](const Task &a, const Task &b) {
            const std::optional<DateTime> da = taskDecisionAt(a);
            const std::optional<DateTime> db = taskDecisionAt(b);
            if (da.has_value() != db.has_value())
                return da.has_value();
            if (da && db && !da->isAtSameMomentAs(*db))
                return da->isBefore(*db);
            return level(a.priority()) > level(b.priority());
        });
    }
    return snapshot;
}

// Prefixing the kind keeps a task and a plan with the same id apart. A missing payload leaves the
// bare prefix instead of failing.
QString EducationNextStep::stableKey() const
{
    switch (kind) {
    case EducationNextStepKind::task:
        return u"task:"_s + (task ? task->id() : QString());
    case EducationNextStepKind::review:
        return u"review:"_s + (review ? review->id : QString());
    case EducationNextStepKind::plan:
        return u"plan:"_s + (plan ? plan->id : QString());
    case EducationNextStepKind::agenda:
        return u"agenda:"_s + (agendaItem ? agendaItem->id : QString());
    case EducationNextStepKind::guidance: {
        if (!suggestion)
            return u"guidance:"_s;
        // Indexed by the enum's numeric value, so the order here must follow
        // EducationGuidanceKind. A chapter suggestion for course c1 without a chapter id gives
        // "guidance:continueChapter:c1:-".
        static const char16_t *names[] = {u"continueChapter", u"practiceChapter", u"continueCourse"};
        return u"guidance:"_s + QString::fromUtf16(names[static_cast<int>(suggestion->kind)]) + u':'
               + suggestion->courseId + u':' + suggestion->chapterId.value_or(u"-"_s);
    }
    }
    return {};
}

// Compares local calendar dates, not distance: 23:59 and 00:01 are two minutes apart yet on
// different days.
bool sameDay(const DateTime &a, const DateTime &b)
{
    const DateTime la = a.toLocal();
    const DateTime lb = b.toLocal();
    return la.year() == lb.year() && la.month() == lb.month() && la.day() == lb.day();
}

// The checks run from most to least urgent, and the first match wins. With now at Monday 10:00, a
// task for Monday 09:00 gets 0, Monday 20:00 gets 1 and Wednesday 09:00 gets 2. One for Friday
// gets 3 from level 2 upwards and 5 below that.
int taskPriorityBand(const Task &task, const std::optional<DateTime> &decision, const DateTime &now)
{
    const int l = level(task.priority());
    // Without a date only the priority speaks: level 3 and above joins the distant dated tasks in
    // band 5, while the rest fall to 7.
    if (!decision)
        return l < 3 ? 7 : 5;
    if (decision->isBefore(now))
        return 0;
    if (sameDay(*decision, now))
        return 1;
    if (within(*decision, now, 48h))
        return 2;
    if (l >= 2 && within(*decision, now, 7 * 24h))
        return 3;
    return 5;
}

int agendaPriorityBand(const EducationAgendaItem &item, const DateTime &occurrence, const DateTime &now)
{
    // Has to come before the check for today: an assignment of 08:00 seen at 10:00 is overdue and
    // gets 0, not the 1 of something still ahead today.
    if (item.kind == EducationAgendaKind::assignment && occurrence.isBefore(now))
        return 0;
    if (sameDay(occurrence, now))
        return item.kind == EducationAgendaKind::classSession ? 3 : 1;
    if (within(occurrence, now, 48h))
        return 2;
    // Beyond 48 h the kinds part: five days ahead an exam gets 3, an assignment 4 and a class 5.
    if (item.kind == EducationAgendaKind::exam && within(occurrence, now, 7 * 24h))
        return 3;
    if (item.kind == EducationAgendaKind::assignment && within(occurrence, now, 7 * 24h))
        return 4;
    return 5;
}

// Finds the plan whose next session day is today or the longest overdue. If today is the 10th and
// the next days are the 12th, the 10th and the 8th, the 12th is skipped and the 8th wins. On the
// same day the plan stored first stays.
std::optional<DuePlan> nextDuePlan(const EducationSetup &setup, const DateTime &now)
{
    const DateTime today = educationDayStart(now);
    std::optional<DuePlan> best;
    DateTime bestDate;
    // A course's sessions, gathered once for all of its plans.
    QHash<QString, QList<EducationStudySession>> sessionsByCourse;
    for (const EducationStudyPlan &plan : setup.studyPlans) {
        if (plan.archivedAt)
            continue;
        const std::optional<EducationCourse> course = courseOf(setup, plan.courseId);
        if (!course)
            continue;
        auto sessions = sessionsByCourse.find(plan.courseId);
        if (sessions == sessionsByCourse.end())
            sessions = sessionsByCourse.insert(plan.courseId, setup.studySessionsForCourse(plan.courseId));
        const EducationStudyPlanProgress progress = educationPlanProgress(plan, *sessions);
        if (!progress.nextDate)
            continue;
        // Both sides are reduced to the start of their day, so a plan counts as due from the
        // morning on, whatever time its next date carries.
        const DateTime next = educationDayStart(*progress.nextDate);
        if (next.isAfter(today))
            continue;
        if (!best || next.isBefore(bestDate)) {
            best = DuePlan{*course, plan};
            bestDate = next;
        }
    }
    return best;
}

// For a suggestion already at hand: it is wrapped in a callable, and the reference stays valid
// because the other overload calls it, if at all, before returning.
std::optional<EducationNextStep> resolveNextStep(const EducationSetup &setup, const DateTime &now,
                                                 const EducationTaskSnapshot &snapshot,
                                                 const std::optional<EducationGuidanceSuggestion> &suggestion)
{
    return resolveNextStep(setup, now, snapshot, [&suggestion] { return suggestion; });
}

// Offers tasks, reviews, the due plan and agenda items to one contest, in that order. The order is
// part of the result, since an equal rank does not displace the earlier offer. Items without a
// known course are passed over.
std::optional<EducationNextStep>
resolveNextStep(const EducationSetup &setup, const DateTime &now, const EducationTaskSnapshot &snapshot,
                const std::function<std::optional<EducationGuidanceSuggestion>()> &suggest)
{
    BestStep best;
    for (const Task &task : snapshot.tasks) {
        const std::optional<QString> courseId = EducationTaskLink::courseIdOf(task);
        const std::optional<EducationCourse> course = courseId ? courseOf(setup, *courseId) : std::nullopt;
        if (!course)
            continue;
        const std::optional<DateTime> decision = taskDecisionAt(task);
        // An undated task is given a time 3650 days ahead. An undated one of level 3 thus loses to
        // a dated one ten days away, although both are in band 5. The level is negated because the
        // lower tie-break wins.
        best.offer(taskPriorityBand(task, decision, now), decision.value_or(now.add(std::chrono::seconds(315'360'000))),
                   -level(task.priority()), [&] {
                       EducationNextStep step;
                       step.kind = EducationNextStepKind::task;
                       step.course = *course;
                       step.task = task;
                       return step;
                   });
    }
    // The earliest due review; read in place, since only one of them can win.
    for (const EducationStudySession &session : setup.studySessions) {
        // The due date is dereferenced right after isDue, so that check must hold only for
        // sessions that have one. Reviews enter at band 2, behind overdue work and today's tasks.
        if (!EducationReviewPolicy::isDue(session.reviewDueAt, session.reviewCompletedAt, now)
            || !best.beats(2, *session.reviewDueAt, 0))
            continue;
        const DateTime due = session.reviewDueAt->toLocal();
        const std::optional<EducationCourse> course = courseOf(setup, session.courseId);
        if (!course)
            continue;
        best.offer(2, due, 0, [&] {
            EducationNextStep step;
            step.kind = EducationNextStepKind::review;
            step.course = *course;
            step.review = session;
            return step;
        });
    }
    // Asked before nextDuePlan, which walks every plan and its course's sessions. When a step of
    // band 3 or lower already leads, that work is skipped.
    if (best.beats(4, now, 0)) {
        if (const std::optional<DuePlan> due = nextDuePlan(setup, now)) {
            best.offer(4, now, 0, [&] {
                EducationNextStep step;
                step.kind = EducationNextStepKind::plan;
                step.course = due->course;
                step.plan = due->plan;
                return step;
            });
        }
    }
    // In stored order: of two items at the same rank the earlier stored wins, as in time order.
    for (const EducationAgendaItem &item : setup.agendaItems) {
        const std::optional<DateTime> occurrence = item.nextOccurrenceFrom(now);
        // The rank is tested before the course lookup, so an item that cannot win costs no scan of
        // the courses.
        if (!occurrence || !best.beats(agendaPriorityBand(item, *occurrence, now), occurrence->toLocal(), 0))
            continue;
        const std::optional<EducationCourse> course = courseOf(setup, item.courseId);
        if (!course)
            continue;
        best.offer(agendaPriorityBand(item, *occurrence, now), occurrence->toLocal(), 0, [&] {
            EducationNextStep step;
            step.kind = EducationNextStepKind::agenda;
            step.course = *course;
            step.agendaItem = item;
            step.occurrence = occurrence->toLocal();
            return step;
        });
    }
    // The suggestion ranks below every other step: it is asked for only when nothing else is there.
    if (!best.isEmpty())
        return best.step();
    // The callable may be empty, and calling an empty std::function would throw. It is also the
    // last source asked, so an expensive suggestion is computed only when needed.
    if (const std::optional<EducationGuidanceSuggestion> suggestion = suggest ? suggest() : std::nullopt) {
        if (const std::optional<EducationCourse> course = setup.courseById(suggestion->courseId)) {
            best.offer(6, suggestion->lastActivityAt.value_or(now), 0, [&] {
                EducationNextStep step;
                step.kind = EducationNextStepKind::guidance;
                step.course = *course;
                step.suggestion = suggestion;
                // The title stays unset when the chapter is not in the setup; the text then falls
                // back to the course's title.
                if (suggestion->chapterId) {
                    if (const std::optional<EducationChapter> chapter = setup.chapterById(*suggestion->chapterId))
                        step.chapterTitle = chapter->title;
                }
                return step;
            });
        }
    }
    return best.step();
}

// Counts whole minutes and drops the rest: 59 s reads as zero minutes, 120 min as two hours
// without a minutes part, and 135 min as two hours and 15 minutes. Negative durations also read as
// zero.
QString formatDuration(Duration duration)
{
    const qint64 m = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
    if (m < 1)
        return u"۰ دقیقه"_s;
    if (m < 60)
        return plain(m) + u" دقیقه"_s;
    const qint64 h = m / 60;
    const qint64 r = m % 60;
    if (r == 0)
        return plain(h) + u" ساعت"_s;
    return plain(h) + u" ساعت و "_s + plain(r) + u" دقیقه"_s;
}

QString taskTimingText(const Task &task, const DateTime &now)
{
    const std::optional<DateTime> decision = taskDecisionAt(task);
    if (!decision)
        return u"بدون زمان اجباری"_s;
    // Tested before the day, as in taskPriorityBand: a task of 09:00 seen at 10:00 asks for
    // attention instead of being announced for today.
    if (decision->isBefore(now))
        return u"نیاز به توجه دارد"_s;
    if (sameDay(*decision, now))
        return u"امروز، "_s + TimeFormatter::formatClock(*decision);
    return DateFormatter::format(*decision, AppDateFormatStyle::compact);
}

// Expects the payload of the step's kind to be set, as resolveNextStep does, and dereferences it
// unchecked. The braces fill the result by position: icon, title, detail, action text, action
// icon.
EducationNextStepContent nextStepContent(const EducationNextStep &step, const DateTime &now)
{
    const QString courseTitle = step.course.title;
    switch (step.kind) {
    case EducationNextStepKind::task: {
        QString detail = courseTitle + u" • "_s + taskTimingText(*step.task, now);
        if (step.task->estimatedDuration()) {
            detail += u" • حدود "_s
                      + plain(std::chrono::duration_cast<std::chrono::minutes>(*step.task->estimatedDuration()).count())
                      + u" دقیقه"_s;
        }
        return {u"task_alt_rounded"_s, step.task->title(), detail, u"شروع کار"_s, u"play_arrow_rounded"_s};
    }
    case EducationNextStepKind::review: {
        // A topic that is missing or only spaces would leave the card without a title, so the
        // course's title steps in.
        const QString topic = step.review->topic.value_or(QString()).trimmed();
        return {u"lightbulb_outline_rounded"_s, topic.isEmpty() ? u"مرور "_s + courseTitle : topic,
                courseTitle + u" • مرور کوتاه ۱۰ دقیقه‌ای"_s, u"شروع مرور"_s,
                u"play_arrow_rounded"_s};
    }
    case EducationNextStepKind::plan:
        return {u"menu_book_rounded"_s, step.plan->title,
                courseTitle + u" • "_s + plain(step.plan->minutesPerSession) + u" دقیقه"_s, u"شروع مطالعه"_s,
                u"play_arrow_rounded"_s};
    case EducationNextStepKind::agenda: {
        const EducationAgendaItem &item = *step.agendaItem;
        const QString icon = item.kind == EducationAgendaKind::classSession ? u"school_rounded"_s
                             : item.kind == EducationAgendaKind::exam       ? u"checklist_rounded"_s
                                                                            : u"edit_note_rounded"_s;
        // The occurrence goes first because a weekly item's stored date may be weeks old; that
        // date serves only when the step carries no occurrence.
        const DateTime at = step.occurrence.value_or(item.scheduledAt.toLocal());
        return {icon, item.title,
                courseTitle + u" • "_s + DateFormatter::format(at, AppDateFormatStyle::compact) + u"، "_s
                    + TimeFormatter::formatClock(at),
                u"مشاهده"_s, u"visibility_rounded"_s};
    }
    case EducationNextStepKind::guidance: {
        const std::optional<QString> &chapter = step.chapterTitle;
        switch (step.suggestion->kind) {
        case EducationGuidanceKind::continueChapter:
            return {u"menu_book_rounded"_s, u"ادامه "_s + chapter.value_or(courseTitle),
                    chapter ? courseTitle + u" • این فصل هنوز در مسیر پیشرفتته؛ یک جلسه کوتاه هم کافیه."_s
                            : u"یک جلسه کوتاه هم برای ادامه روند کافیه."_s,
                    u"مطالعه"_s, u"play_arrow_rounded"_s};
        case EducationGuidanceKind::practiceChapter:
            return {
                u"checklist_rounded"_s, u"یک نوبت تست "_s + chapter.value_or(courseTitle),
                chapter
                    ? courseTitle + u" • اگر وقتش مناسبه، چند تست تازه از این فصل ثبت کن."_s
                    : u"اگر وقتش مناسبه، چند تست تازه می‌تونه تصویر دقیق‌تری از روندت بده."_s,
                u"ثبت / شروع تست"_s, u"checklist_rounded"_s};
        case EducationGuidanceKind::continueCourse:
            return {u"book_rounded"_s, u"کمی "_s + courseTitle,
                    u"اگر وقتش مناسبه، یک جلسه کوتاه برای ادامه این درس ثبت کن."_s, u"مطالعه"_s,
                    u"play_arrow_rounded"_s};
        }
        break;
    }
    }
    return {};
}

QString agendaKindLabel(EducationAgendaKind kind)
{
    switch (kind) {
    case EducationAgendaKind::classSession:
        return u"کلاس"_s;
    case EducationAgendaKind::exam:
        return u"آزمون"_s;
    case EducationAgendaKind::assignment:
        return u"تکلیف"_s;
    }
    return {};
}

// An entry holds either a task or an agenda item, so without a task the item must be set.
QString TimelineEntry::kindLabel() const
{
    return task ? u"کار"_s : agendaKindLabel(item->kind);
}

// Collects agenda items day by day, adds the tasks that fall in the span, then sorts by time and
// cuts the list to its maximum.
QList<TimelineEntry> timelineEntries(const EducationSetup &setup, const DateTime &now, const QList<Task> &openTasks,
                                     TimelineScope scope)
{
    // Today is the first of the days counted, so the longer scope covers today and the six days
    // after it.
    const int days = scope == TimelineScope::today ? 1 : 7;
    const DateTime start = educationDayStart(now);
    const DateTime end = educationDayAfter(now, days);
    // Only weekly items and those inside the span can fall on one of its days.
    EducationSetup inSpan;
    for (const EducationAgendaItem &item : setup.agendaItems) {
        if (item.recurrence != EducationAgendaRecurrence::none
            || (!item.scheduledAt.isBefore(start) && item.scheduledAt.isBefore(end)))
            inSpan.agendaItems.append(item);
    }
    QList<TimelineEntry> entries;
    for (int d = 0; d < days; ++d) {
        const DateTime day = educationDayAfter(now, d);
        for (const EducationAgendaItem &item : inSpan.agendaForDay(day)) {
            // Courses are looked up in the full setup, since the reduced one holds agenda items
            // and nothing else.
            const std::optional<EducationCourse> course = courseOf(setup, item.courseId);
            if (!course)
                continue;
            const DateTime at = item.scheduledAt.toLocal();
            // Takes the date from the day being listed and the clock time from the stored item: a
            // weekly class stored for 3 March at 14:30 appears on 17 March at 14:30.
            entries.append({std::nullopt, item, *course,
                            DateTime::local(day.year(), day.month(), day.day(), at.hour(), at.minute())});
        }
    }
    for (const Task &task : openTasks) {
        // The planned time comes first here, as the timeline shows when the work is to be done;
        // the due time stands in when there is no plan.
        const std::optional<DateTime> raw = task.scheduledAt() ? task.scheduledAt() : task.dueAt();
        if (!raw)
            continue;
        const DateTime at = raw->toLocal();
        // The start belongs to the span and the end does not, so a task at exactly the end is left
        // out.
        if (at.isBefore(start) || !at.isBefore(end))
            continue;
        const std::optional<QString> courseId = EducationTaskLink::courseIdOf(task);
        const std::optional<EducationCourse> course = courseId ? courseOf(setup, *courseId) : std::nullopt;
        if (!course)
            continue;
        entries.append({task, std::nullopt, *course, at});
    }
    // Stable, so at the same time an agenda item stays ahead of a task, because the items were
    // appended first.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TimelineEntry &a, const TimelineEntry &b) { return a.time.isBefore(b.time); });
    // Cut only after sorting, so it is the latest entries that drop out.
    if (entries.size() > maxTimelineEntries)
        entries.resize(maxTimelineEntries);
    return entries;
}

// Six days back plus today makes seven days. The course minutes use this same start, which keeps
// both figures on one window.
DateTime StudyWeekSnapshot::startDay(const DateTime &now)
{
    return educationDayAfter(now, -6);
}

// The list runs from the oldest day at index 0 to today at index 6, and days without study stay in
// it with zero.
StudyWeekSnapshot StudyWeekSnapshot::fromSetup(const EducationSetup &setup, const DateTime &now)
{
    StudyWeekSnapshot week;
    for (int d = -6; d <= 0; ++d)
        week.days.append({educationDayAfter(now, d), Duration{0}});
    const DateTime end = educationDayAfter(now, 1);
    for (const EducationStudySession &session : setup.studySessions) {
        if (session.startedAt.isBefore(week.days.front().date) || !session.startedAt.isBefore(end))
            continue;
        const DateTime at = session.startedAt.toLocal();
        // Searches back from today for the first day that began no later than the session. If
        // today is the 10th, a session of the 8th at 15:00 passes over the 10th and the 9th and
        // lands at index 4. One that runs past midnight counts wholly for the day it started.
        for (int i = 6; i >= 0; --i) {
            if (!at.isBefore(week.days[i].date)) {
                week.days[i].study += std::chrono::seconds(session.actualSeconds);
                ++week.sessionCount;
                break;
            }
        }
    }
    return week;
}

// Tasks without a date are passed over, while overdue ones take part and, being earliest, win. Of
// two at the same moment the first in the list stays.
std::optional<Task> nextCourseTask(const QList<Task> &openTasks)
{
    std::optional<Task> best;
    std::optional<DateTime> bestAt;
    for (const Task &task : openTasks) {
        const std::optional<DateTime> at = taskDecisionAt(task);
        if (at && (!bestAt || at->isBefore(*bestAt))) {
            best = task;
            bestAt = at;
        }
    }
    return best;
}

// Each item contributes its next occurrence from now, and the earliest is kept; on a tie the first
// one listed stays.
std::optional<CourseOccurrence> nextCourseOccurrence(const EducationSetup &setup, const QString &courseId,
                                                     const DateTime &now)
{
    std::optional<CourseOccurrence> best;
    for (const EducationAgendaItem &item : setup.agendaForCourse(courseId)) {
        const std::optional<DateTime> at = item.nextOccurrenceFrom(now);
        if (at && (!best || at->isBefore(best->at)))
            best = CourseOccurrence{item, at->toLocal()};
    }
    return best;
}

std::optional<QString> nextActivityLabel(const std::optional<Task> &task,
                                         const std::optional<CourseOccurrence> &occurrence, const DateTime &now)
{
    const std::optional<DateTime> taskAt = task ? taskDecisionAt(*task) : std::nullopt;
    if (!taskAt && !occurrence)
        return std::nullopt;
    // A tie goes to the task: with both at 14:00 the occurrence is not before it. A task without a
    // date does not compete, so the occurrence is named even if a task was passed in.
    if (taskAt && (!occurrence || !occurrence->at.isBefore(*taskAt)))
        return u"کار • "_s + taskTimingText(*task, now);
    return agendaKindLabel(occurrence->item.kind) + u" • "_s
           + DateFormatter::format(occurrence->at, AppDateFormatStyle::compact) + u"، "_s
           + TimeFormatter::formatClock(occurrence->at);
}

int courseWeekMinutes(const EducationSetup &setup, const QString &courseId, const DateTime &now)
{
    const DateTime start = StudyWeekSnapshot::startDay(now);
    int minutes = 0;
    for (const EducationStudySession &session : setup.studySessions) {
        // Each session is cut to whole minutes before it is added, so two sessions of 90 s give 2.
        // There is no upper bound on the start time.
        if (session.courseId == courseId && !session.startedAt.isBefore(start))
            minutes += static_cast<int>(session.actualSeconds / 60);
    }
    return minutes;
}

// Three answers in falling order of use: the next dated activity, the minutes studied in the
// window, then a plain line saying nothing is near. Recent study is therefore mentioned only when
// nothing lies ahead or overdue.
QString courseActivityLine(const EducationSetup &setup, const EducationTaskSnapshot &snapshot, const QString &courseId,
                           const DateTime &now)
{
    const std::optional<QString> next = nextActivityLabel(nextCourseTask(snapshot.openForCourse(courseId)),
                                                          nextCourseOccurrence(setup, courseId, now), now);
    if (next)
        return *next;
    const int minutes = courseWeekMinutes(setup, courseId, now);
    if (minutes > 0)
        return plain(minutes) + u" دقیقه مطالعه در ۷ روز اخیر"_s;
    return u"فعلاً برنامه نزدیکی نداری"_s;
}

QString weeklySummarySentence(const EducationWeeklySummary &summary, const EducationSetup &setup)
{
    if (!summary.hasAnyActivity())
        return u"این هفته هنوز سبک بوده؛ هر وقت آماده بودی یک ثبت کوتاه هم برای ساختن تصویر روندت کافیه."_s;
    QStringList parts;
    // A focus course with less than a second of study is not worth naming, and one missing from
    // the setup adds no part.
    if (summary.focusCourseId && summary.focusCourseDuration >= 1s) {
        if (const std::optional<EducationCourse> course = setup.courseById(*summary.focusCourseId))
            parts.append(u"بیشترین زمان این هفته برای "_s + course->title + u" ثبت شده"_s);
    }
    const std::optional<double> change = summary.scoreChangePoints();
    // A change below one point is not reported; with 0.6 points and 12 questions the sentence
    // gives the 12 questions instead. The number is shown without its sign, as the word after it
    // tells the direction.
    if (change && std::abs(*change) >= 1.0) {
        parts.append(u"درصد آزمونی نسبت به هفته قبل "_s + education_ui::oneDecimal(std::abs(*change)) + u" واحد "_s
                     + (*change > 0 ? u"بیشتر"_s : u"کمتر"_s) + u" بوده"_s);
    } else if (summary.tests.questions > 0) {
        parts.append(plain(summary.tests.questions) + u" تست در این هفته ثبت شده"_s);
    }
    // Reached when there was activity but none of it met the conditions above, so the sentence
    // does not end up as a lone full stop.
    if (parts.isEmpty())
        return u"چند فعالیت ثبت شده و تصویر هفتگی‌ات به‌مرور دقیق‌تر می‌شه."_s;
    return parts.join(u"؛ "_s) + u'.';
}

QString trackLabel(EducationTrack track)
{
    switch (track) {
    case EducationTrack::university:
        return u"دانشگاه"_s;
    case EducationTrack::school:
        return u"مدرسه"_s;
    case EducationTrack::entranceExam:
        return u"آزمون / کنکور"_s;
    case EducationTrack::selfStudy:
        return u"مطالعه شخصی"_s;
    }
    return {};
}

// The track comes first, followed by the field and the stage when they hold more than spaces.
// Skipping blanks avoids a separator with nothing after it.
QString profileLine(const EducationProfile &profile)
{
    QStringList parts{trackLabel(profile.track)};
    for (const std::optional<QString> &text : {profile.studyField, profile.stage}) {
        if (text && !text->trimmed().isEmpty())
            parts.append(*text);
    }
    return parts.join(u" • "_s);
}

} // namespace vevuvi::education_home
