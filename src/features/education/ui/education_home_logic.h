#pragma once

#include "core/datetime/date_time.h"
#include "features/education/domain/education_setup.h"
#include "features/education/domain/services/education_guidance.h"
#include "features/tasks/domain/entities/task.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vevuvi::education_home {

// The education tasks of a task state: its tasks, then its completed ones, those tagged for
// education or for a course; one per id at the position of its first copy, holding the last.
QList<Task> educationTasksOf(const QList<Task> &tasks, const QList<Task> &completedTasks);

// A task's due time, else its scheduled time, in local time.
std::optional<DateTime> taskDecisionAt(const Task &task);

// The open tasks linked to a course of the setup: in input order, and per course soonest first.
struct EducationTaskSnapshot {
    QList<Task> tasks;
    QHash<QString, QList<Task>> byCourse;

    static EducationTaskSnapshot fromTasks(const EducationSetup &setup, const QList<Task> &tasks);
    QList<Task> openForCourse(const QString &courseId) const { return byCourse.value(courseId); }
};

enum class EducationNextStepKind { task, review, plan, agenda, guidance };

struct EducationNextStep {
    EducationNextStepKind kind = EducationNextStepKind::task;
    EducationCourse course;
    std::optional<Task> task;
    std::optional<EducationStudySession> review;
    std::optional<EducationStudyPlan> plan;
    std::optional<EducationAgendaItem> agendaItem;
    std::optional<DateTime> occurrence;
    std::optional<EducationGuidanceSuggestion> suggestion;
    std::optional<QString> chapterTitle;

    // Names the step across rebuilds.
    QString stableKey() const;
};

bool sameDay(const DateTime &a, const DateTime &b);
int taskPriorityBand(const Task &task, const std::optional<DateTime> &decision, const DateTime &now);
int agendaPriorityBand(const EducationAgendaItem &item, const DateTime &occurrence, const DateTime &now);

struct DuePlan {
    EducationCourse course;
    EducationStudyPlan plan;
};
// The active plan whose next study day has come, the earliest first.
std::optional<DuePlan> nextDuePlan(const EducationSetup &setup, const DateTime &now);

// The one most pressing step across tasks, reviews, plans, the agenda and the suggestion.
std::optional<EducationNextStep> resolveNextStep(const EducationSetup &setup, const DateTime &now,
                                                 const EducationTaskSnapshot &snapshot,
                                                 const std::optional<EducationGuidanceSuggestion> &suggestion);
// The same, asking for the suggestion only when no other step is there.
std::optional<EducationNextStep>
resolveNextStep(const EducationSetup &setup, const DateTime &now, const EducationTaskSnapshot &snapshot,
                const std::function<std::optional<EducationGuidanceSuggestion>()> &suggest);

// What the home's next-step card shows for a step.
struct EducationNextStepContent {
    QString icon;
    QString title;
    QString detail;
    QString buttonLabel;
    QString buttonIcon;
};
EducationNextStepContent nextStepContent(const EducationNextStep &step, const DateTime &now);

// "۰ دقیقه" below a minute, "<m> دقیقه", "<h> ساعت", "<h> ساعت و <r> دقیقه".
QString formatDuration(Duration duration);
// How a task's time reads on the home.
QString taskTimingText(const Task &task, const DateTime &now);

// The day timeline of the home.
enum class TimelineScope { today, week };
struct TimelineEntry {
    std::optional<Task> task;
    std::optional<EducationAgendaItem> item;
    EducationCourse course;
    DateTime time;

    QString kindLabel() const;
};
inline constexpr int maxTimelineEntries = 10;
QList<TimelineEntry> timelineEntries(const EducationSetup &setup, const DateTime &now, const QList<Task> &openTasks,
                                     TimelineScope scope);
QString agendaKindLabel(EducationAgendaKind kind);

// The last seven days of study, oldest first, today last.
struct StudyDay {
    DateTime date;
    Duration study{0};
};
struct StudyWeekSnapshot {
    QList<StudyDay> days;
    int sessionCount = 0;

    static DateTime startDay(const DateTime &now);
    static StudyWeekSnapshot fromSetup(const EducationSetup &setup, const DateTime &now);
};

// The course rail's card lines.
inline constexpr int maxRailCourses = 6;
std::optional<Task> nextCourseTask(const QList<Task> &openTasks);
struct CourseOccurrence {
    EducationAgendaItem item;
    DateTime at;
};
std::optional<CourseOccurrence> nextCourseOccurrence(const EducationSetup &setup, const QString &courseId,
                                                     const DateTime &now);
std::optional<QString> nextActivityLabel(const std::optional<Task> &task,
                                         const std::optional<CourseOccurrence> &occurrence, const DateTime &now);
// The course's whole minutes of study since the week's start, truncated per session.
int courseWeekMinutes(const EducationSetup &setup, const QString &courseId, const DateTime &now);
QString courseActivityLine(const EducationSetup &setup, const EducationTaskSnapshot &snapshot, const QString &courseId,
                           const DateTime &now);

// The weekly study card's closing sentence.
QString weeklySummarySentence(const EducationWeeklySummary &summary, const EducationSetup &setup);

// The track's name on the hero, and the hero's profile line.
QString trackLabel(EducationTrack track);
QString profileLine(const EducationProfile &profile);

} // namespace vevuvi::education_home
