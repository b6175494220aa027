#pragma once

#include "core/datetime/date_time.h"
#include "features/education/domain/entities/education_enums.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// Records are matched by id: none of them compares by value. A change builds a new value with
// `copyWith`, whose clear flags win over a value given in the same call.

// The one education profile of the active scope; its presence means onboarding is complete.
struct EducationProfile {
    QString id;
    EducationTrack track = EducationTrack::university;
    std::optional<QString> studyField;
    std::optional<QString> stage;
    DateTime createdAt;
    DateTime updatedAt;
};

struct EducationCourse {
    QString id;
    QString title;
    std::optional<QString> instructorName;
    // 32-bit ARGB.
    qint64 colorValue = 0;
    DateTime createdAt;
    DateTime updatedAt;

    struct Changes {
        std::optional<QString> title;
        std::optional<QString> instructorName;
        std::optional<qint64> colorValue;
        std::optional<DateTime> updatedAt;
        bool clearInstructorName = false;
    };
    EducationCourse copyWith(const Changes &changes) const;
};

struct EducationChapter {
    QString id;
    QString courseId;
    QString title;
    // 0 for a course's first chapter; never changes after creation.
    qint64 order = 0;
    EducationChapterStage stage = EducationChapterStage::notStarted;
    // 0 … 100 when set by hand.
    std::optional<int> manualProgressPercent;
    DateTime createdAt;
    DateTime updatedAt;

    struct Changes {
        std::optional<QString> title;
        std::optional<EducationChapterStage> stage;
        std::optional<int> manualProgressPercent;
        std::optional<DateTime> updatedAt;
        bool clearManualProgress = false;
    };
    EducationChapter copyWith(const Changes &changes) const;
};

// A class session, exam or assignment of a course. A weekly item recurs from its date on, on
// its weekdays, at the local time of day of `scheduledAt`.
struct EducationAgendaItem {
    QString id;
    QString courseId;
    EducationAgendaKind kind = EducationAgendaKind::assignment;
    QString title;
    DateTime scheduledAt;
    std::optional<int> durationMinutes;
    EducationAgendaRecurrence recurrence = EducationAgendaRecurrence::none;
    // 1 (Monday) … 7 (Sunday), ascending, without repeats; may be empty.
    QList<int> weekdays;
    std::optional<QString> note;
    // Set when an assignment was marked done.
    std::optional<DateTime> completedAt;
    DateTime createdAt;
    DateTime updatedAt;

    struct Changes {
        DateTime updatedAt;
        std::optional<EducationAgendaKind> kind;
        std::optional<QString> title;
        std::optional<DateTime> scheduledAt;
        std::optional<int> durationMinutes;
        std::optional<EducationAgendaRecurrence> recurrence;
        std::optional<QList<int>> weekdays;
        std::optional<QString> note;
        std::optional<DateTime> completedAt;
        bool clearDuration = false;
        bool clearWeekdays = false;
        bool clearNote = false;
        bool clearCompletedAt = false;
    };
    EducationAgendaItem copyWith(const Changes &changes) const;

    bool isCompleted() const { return completedAt.has_value(); }
    bool isWeekly() const { return recurrence == EducationAgendaRecurrence::weekly; }

    // Times are local. A weekly class session recurs on these days: its valid weekdays, sorted,
    // or the weekday of its date when none is valid; empty for anything else.
    QList<int> effectiveWeekdays() const;
    // On the local date of `day` (a completed assignment never occurs).
    bool occursOn(const DateTime &day) const;
    // `day`'s date at the item's time of day.
    DateTime occurrenceOn(const DateTime &day) const;
    // The first occurrence on that weekday not before `from` nor the item's own time, within
    // eight calendar days.
    std::optional<DateTime> nextOccurrenceForWeekdayFrom(const DateTime &from, int weekday) const;
    // An open assignment keeps its due time even when past; a one-off exam or class only when
    // not before `from`.
    std::optional<DateTime> nextOccurrenceFrom(const DateTime &from) const;
};

// Minutes of study on chosen weekdays between two local calendar dates.
struct EducationStudyPlan {
    QString id;
    QString courseId;
    QString title;
    DateTime startsOn;
    DateTime targetDate;
    int minutesPerSession = 0;
    QList<int> weekdays;
    // The exam or assignment it prepares for: its last day is then the day before the target date.
    std::optional<QString> targetAgendaItemId;
    DateTime createdAt;
    DateTime updatedAt;
    std::optional<DateTime> archivedAt;

    struct Changes {
        std::optional<QString> title;
        std::optional<DateTime> startsOn;
        std::optional<DateTime> targetDate;
        std::optional<int> minutesPerSession;
        std::optional<QList<int>> weekdays;
        std::optional<QString> targetAgendaItemId;
        std::optional<DateTime> updatedAt;
        bool clearTargetAgendaItemId = false;
    };
    // The archived time stays as it was.
    EducationStudyPlan copyWith(const Changes &changes) const;

    bool isArchived() const { return archivedAt.has_value(); }
};

struct EducationStudySession {
    QString id;
    QString courseId;
    std::optional<QString> chapterId;
    std::optional<QString> topic;
    int plannedMinutes = 0;
    qint64 actualSeconds = 0;
    DateTime startedAt;
    DateTime endedAt;
    // The focus session behind it finished; a manual entry is completed.
    bool completed = false;
    EducationStudyActivityType activityType = EducationStudyActivityType::study;
    EducationStudySessionSource source = EducationStudySessionSource::manual;
    // 1 … 5 when rated.
    std::optional<int> mastery;
    std::optional<QString> studyPlanId;
    // Set on a spaced review: the session it reviews.
    std::optional<QString> reviewOfSessionId;
    std::optional<DateTime> reviewDueAt;
    std::optional<DateTime> reviewCompletedAt;

    struct Changes {
        std::optional<QString> chapterId;
        std::optional<QString> topic;
        std::optional<int> plannedMinutes;
        std::optional<qint64> actualSeconds;
        std::optional<DateTime> startedAt;
        std::optional<DateTime> endedAt;
        std::optional<EducationStudyActivityType> activityType;
        std::optional<DateTime> reviewCompletedAt;
        bool clearChapterId = false;
        bool clearTopic = false;
    };
    EducationStudySession copyWith(const Changes &changes) const;
};

struct EducationTestSession {
    QString id;
    QString courseId;
    std::optional<QString> chapterId;
    int totalQuestions = 0;
    int correct = 0;
    int wrong = 0;
    int unanswered = 0;
    bool negativeMarkingEnabled = false;
    // How many wrong answers cancel one correct answer.
    int wrongPerCorrectPenalty = 3;
    std::optional<qint64> durationSeconds;
    DateTime startedAt;
    DateTime endedAt;
    EducationTestSessionSource source = EducationTestSessionSource::manual;
    std::optional<QString> note;

    struct Changes {
        std::optional<QString> chapterId;
        std::optional<int> totalQuestions;
        std::optional<int> correct;
        std::optional<int> wrong;
        std::optional<int> unanswered;
        std::optional<bool> negativeMarkingEnabled;
        std::optional<int> wrongPerCorrectPenalty;
        std::optional<qint64> durationSeconds;
        std::optional<DateTime> startedAt;
        std::optional<DateTime> endedAt;
        std::optional<QString> note;
        bool clearChapterId = false;
        bool clearDuration = false;
        bool clearNote = false;
    };
    EducationTestSession copyWith(const Changes &changes) const;
};

} // namespace vevuvi
