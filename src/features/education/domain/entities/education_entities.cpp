/*
 * Produces changed copies of the education records, names their enumeration values for diagnostics
 * and tests a setup for emptiness. Each copyWith starts from a full copy and overwrites only what
 * the change set provides, leaving the original untouched. Two small helpers carry the rule for
 * most fields: one for fields that must hold a value, one for optional fields that can also be
 * emptied. A field missing from a copyWith body keeps its old value, so a new changeable field
 * needs a line there as well.
 */
#include "features/education/domain/entities/education_entities.h"

#include "features/education/domain/education_setup.h"

namespace vevuvi {

namespace {

// Joins the enumeration's name and the value's name with a dot. The first part is passed as text,
// so renaming an enumeration requires changing the literal in its overload too.
template <typename T>
QString qualified(const char *enumeration, T value)
{
    return QString::fromLatin1(enumeration) + u'.' + enumName(value);
}

// An absent value means no change. A given empty string or 0 is still a value and is written.
template <typename T>
void take(T &field, const std::optional<T> &given)
{
    if (given)
        field = *given;
}

// Absence already means no change, so emptying an optional field needs its own flag. The flag is
// tested first: with both a value and the flag, the field ends up empty.
template <typename T>
void takeOrClear(std::optional<T> &field, const std::optional<T> &given, bool clear)
{
    if (clear)
        field.reset();
    else if (given)
        field = *given;
}

} // namespace

QString diagnosticName(EducationTrack value)
{
    return qualified("EducationTrack", value);
}
QString diagnosticName(EducationAgendaKind value)
{
    return qualified("EducationAgendaKind", value);
}
QString diagnosticName(EducationAgendaRecurrence value)
{
    return qualified("EducationAgendaRecurrence", value);
}
QString diagnosticName(EducationChapterStage value)
{
    return qualified("EducationChapterStage", value);
}
QString diagnosticName(EducationStudyActivityType value)
{
    return qualified("EducationStudyActivityType", value);
}
QString diagnosticName(EducationStudySessionSource value)
{
    return qualified("EducationStudySessionSource", value);
}
QString diagnosticName(EducationTestSessionSource value)
{
    return qualified("EducationTestSessionSource", value);
}

// The id and creation time have no counterpart in the changes and carry over. The update time
// moves only when the caller supplies it.
EducationCourse EducationCourse::copyWith(const Changes &c) const
{
    EducationCourse copy = *this;
    take(copy.title, c.title);
    takeOrClear(copy.instructorName, c.instructorName, c.clearInstructorName);
    take(copy.colorValue, c.colorValue);
    take(copy.updatedAt, c.updatedAt);
    return copy;
}

EducationChapter EducationChapter::copyWith(const Changes &c) const
{
    EducationChapter copy = *this;
    take(copy.title, c.title);
    take(copy.stage, c.stage);
    takeOrClear(copy.manualProgressPercent, c.manualProgressPercent, c.clearManualProgress);
    take(copy.updatedAt, c.updatedAt);
    return copy;
}

EducationAgendaItem EducationAgendaItem::copyWith(const Changes &c) const
{
    EducationAgendaItem copy = *this;
    // Unlike the other records, the update time here is not optional and is written on every call.
    // A caller that leaves it unset replaces the stored time with a default DateTime.
    copy.updatedAt = c.updatedAt;
    take(copy.kind, c.kind);
    take(copy.title, c.title);
    take(copy.scheduledAt, c.scheduledAt);
    takeOrClear(copy.durationMinutes, c.durationMinutes, c.clearDuration);
    take(copy.recurrence, c.recurrence);
    // The weekdays are a plain list, not an optional, so clearing empties the list, and the flag
    // again wins over a given value.
    if (c.clearWeekdays)
        copy.weekdays.clear();
    else
        take(copy.weekdays, c.weekdays);
    takeOrClear(copy.note, c.note, c.clearNote);
    takeOrClear(copy.completedAt, c.completedAt, c.clearCompletedAt);
    return copy;
}

EducationStudyPlan EducationStudyPlan::copyWith(const Changes &c) const
{
    EducationStudyPlan copy = *this;
    take(copy.title, c.title);
    take(copy.startsOn, c.startsOn);
    take(copy.targetDate, c.targetDate);
    take(copy.minutesPerSession, c.minutesPerSession);
    take(copy.weekdays, c.weekdays);
    // Setting or clearing the target item also moves the plan's last study day, since the
    // scheduler stops one day earlier when a target is present.
    takeOrClear(copy.targetAgendaItemId, c.targetAgendaItemId, c.clearTargetAgendaItemId);
    take(copy.updatedAt, c.updatedAt);
    return copy;
}

EducationStudySession EducationStudySession::copyWith(const Changes &c) const
{
    EducationStudySession copy = *this;
    takeOrClear(copy.chapterId, c.chapterId, c.clearChapterId);
    takeOrClear(copy.topic, c.topic, c.clearTopic);
    take(copy.plannedMinutes, c.plannedMinutes);
    take(copy.actualSeconds, c.actualSeconds);
    take(copy.startedAt, c.startedAt);
    take(copy.endedAt, c.endedAt);
    take(copy.activityType, c.activityType);
    // There is no clear flag for this field: a review can be marked complete through this call but
    // not reopened. Mastery, source and the plan and review links are likewise carried over
    // unchanged.
    if (c.reviewCompletedAt)
        copy.reviewCompletedAt = c.reviewCompletedAt;
    return copy;
}

EducationTestSession EducationTestSession::copyWith(const Changes &c) const
{
    EducationTestSession copy = *this;
    takeOrClear(copy.chapterId, c.chapterId, c.clearChapterId);
    // Each count is replaced on its own and nothing is recomputed. Raising correct from 10 to 12
    // leaves wrong, unanswered and the total as they were, so the caller passes every count that
    // changes.
    take(copy.totalQuestions, c.totalQuestions);
    take(copy.correct, c.correct);
    take(copy.wrong, c.wrong);
    take(copy.unanswered, c.unanswered);
    take(copy.negativeMarkingEnabled, c.negativeMarkingEnabled);
    take(copy.wrongPerCorrectPenalty, c.wrongPerCorrectPenalty);
    takeOrClear(copy.durationSeconds, c.durationSeconds, c.clearDuration);
    take(copy.startedAt, c.startedAt);
    take(copy.endedAt, c.endedAt);
    takeOrClear(copy.note, c.note, c.clearNote);
    return copy;
}

// The changes are taken by value so that their lists can be moved into the copy. A given list
// replaces the old one whole, including an empty one; nothing is merged by id. The profile carries
// over as it is.
EducationSetup EducationSetup::copyWith(Changes c) const
{
    EducationSetup copy = *this;
    if (c.courses)
        copy.courses = std::move(*c.courses);
    if (c.agendaItems)
        copy.agendaItems = std::move(*c.agendaItems);
    if (c.chapters)
        copy.chapters = std::move(*c.chapters);
    if (c.studySessions)
        copy.studySessions = std::move(*c.studySessions);
    if (c.testSessions)
        copy.testSessions = std::move(*c.testSessions);
    if (c.studyPlans)
        copy.studyPlans = std::move(*c.studyPlans);
    return copy;
}

// A profile alone makes the setup non-empty, even with no courses or other records.
bool EducationSetup::isEmpty() const
{
    return !profile && courses.isEmpty() && agendaItems.isEmpty() && chapters.isEmpty() && studySessions.isEmpty()
           && testSessions.isEmpty() && studyPlans.isEmpty();
}

} // namespace vevuvi
