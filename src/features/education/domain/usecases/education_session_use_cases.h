/*
 * Holds the inputs and the classes that record, change and delete study and test sessions and
 * complete reviews. Each class keeps the shared services and does its work in one virtual
 * coroutine, call, which a subclass can replace. Inputs are passed by value, so they live in the
 * coroutine's frame across its awaits. Manual entry does no storing of its own but hands a filled
 * record input to a shared RecordEducationStudySession. Bad input is reported by a
 * ValidationException from the task.
 */
#pragma once

#include "features/education/domain/education_setup.h"
#include "features/education/domain/usecases/education_use_case_services.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

// The zero times are only placeholders: call refuses them, so the caller has to set both, along
// with the two ids.
struct RecordEducationStudySessionInput {
    // Chosen by the caller, so a retry with the same id rewrites the session instead of adding a
    // second.
    QString id;
    QString courseId;
    // None or blank keeps the chapter already stored under this id.
    std::optional<QString> chapterId;
    std::optional<QString> topic;
    EducationStudyActivityType activityType = EducationStudyActivityType::study;
    EducationStudySessionSource source = EducationStudySessionSource::manual;
    int plannedMinutes = 0;
    // In seconds, while the plan is in minutes: 25 planned minutes studied in full are 1500 here.
    qint64 actualSeconds = 0;
    DateTime startedAt;
    DateTime endedAt;
    bool completed = false;
    // 1 … 5 when rated.
    std::optional<int> mastery;
    std::optional<QString> studyPlanId;
    // The session this one reviews; it has to exist and be of the same course.
    std::optional<QString> reviewOfSessionId;

    // Compares every member, so a field added later takes part without a change here.
    friend bool operator==(const RecordEducationStudySessionInput &,
                           const RecordEducationStudySessionInput &) = default;
};

struct CreateEducationManualStudySessionInput {
    QString courseId;
    std::optional<QString> chapterId;
    std::optional<QString> topic;
    // 1 to 1440; the default is refused, so it has to be set.
    int minutes = 0;
    EducationStudyActivityType activityType = EducationStudyActivityType::study;
    // Now when none.
    std::optional<DateTime> endedAt;
};

struct UpdateEducationStudySessionInput {
    // Only its id is read; the rest comes from the stored session.
    EducationStudySession session;
    // None or blank removes the chapter; pass the current one to keep it. The topic works alike.
    std::optional<QString> chapterId;
    std::optional<QString> topic;
    // None keeps the stored planned and actual time (a new end then moves the start with it).
    std::optional<int> minutes;
    // Always written, so leaving the default turns a session of another type into a study.
    EducationStudyActivityType activityType = EducationStudyActivityType::study;
    std::optional<DateTime> endedAt;
};

struct RecordEducationTestSessionInput {
    // None or blank gets a new id.
    std::optional<QString> id;
    QString courseId;
    std::optional<QString> chapterId;
    // Has to be above zero and equal to correct, wrong and unanswered together.
    int totalQuestions = 0;
    int correct = 0;
    int wrong = 0;
    int unanswered = 0;
    bool negativeMarkingEnabled = false;
    int wrongPerCorrectPenalty = 3;
    // Zero is allowed, and none means not timed. The start and end are stored as given, without
    // being compared with it.
    std::optional<qint64> durationSeconds;
    DateTime startedAt;
    DateTime endedAt;
    EducationTestSessionSource source = EducationTestSessionSource::manual;
    std::optional<QString> note;
};

// Apart from the end, these values replace the stored ones, so the caller fills in the unchanged
// ones too.
struct UpdateEducationTestSessionInput {
    EducationTestSession session;
    std::optional<QString> chapterId;
    int totalQuestions = 0;
    int correct = 0;
    int wrong = 0;
    int unanswered = 0;
    bool negativeMarkingEnabled = false;
    int wrongPerCorrectPenalty = 3;
    // The new start is the end less this; none clears the stored duration.
    std::optional<qint64> durationSeconds;
    std::optional<DateTime> endedAt;
    std::optional<QString> note;
};

// Stores a study session by id: a second call with the same id keeps the links the first one
// gave and a mastery schedules its review.
class RecordEducationStudySession {
public:
    // Without services the pointers are null, which is enough for a subclass that overrides call;
    // the call of this class needs them set.
    explicit RecordEducationStudySession(EducationUseCaseServices services = {}) : _s(std::move(services)) {}
    virtual ~RecordEducationStudySession() = default;
    virtual QCoro::Task<EducationStudySession> call(RecordEducationStudySessionInput input);

private:
    EducationUseCaseServices _s;
};

// A study entered by hand: `minutes` ending at the given time or now.
class CreateEducationManualStudySession {
public:
    CreateEducationManualStudySession(EducationUseCaseServices services,
                                      std::shared_ptr<RecordEducationStudySession> record)
        : _s(std::move(services)), _record(std::move(record))
    {
    }
    virtual ~CreateEducationManualStudySession() = default;
    virtual QCoro::Task<EducationStudySession> call(CreateEducationManualStudySessionInput input);

private:
    EducationUseCaseServices _s;
    std::shared_ptr<RecordEducationStudySession> _record;
};

// Moves the start with the end; the review due time stays.
class UpdateEducationStudySession {
public:
    explicit UpdateEducationStudySession(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~UpdateEducationStudySession() = default;
    virtual QCoro::Task<EducationStudySession> call(UpdateEducationStudySessionInput input);

private:
    EducationUseCaseServices _s;
};

// Also cancels the session's review reminder and syncs the plan it was linked to.
class DeleteEducationStudySession {
public:
    explicit DeleteEducationStudySession(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~DeleteEducationStudySession() = default;
    virtual QCoro::Task<void> call(QString sessionId);

private:
    EducationUseCaseServices _s;
};

class RecordEducationTestSession {
public:
    explicit RecordEducationTestSession(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~RecordEducationTestSession() = default;
    virtual QCoro::Task<EducationTestSession> call(RecordEducationTestSessionInput input);

private:
    EducationUseCaseServices _s;
};

// The test has to exist, and its course cannot be changed.
class UpdateEducationTestSession {
public:
    explicit UpdateEducationTestSession(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~UpdateEducationTestSession() = default;
    virtual QCoro::Task<EducationTestSession> call(UpdateEducationTestSessionInput input);

private:
    EducationUseCaseServices _s;
};

class DeleteEducationTestSession {
public:
    explicit DeleteEducationTestSession(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~DeleteEducationTestSession() = default;
    virtual QCoro::Task<void> call(QString testId);

private:
    EducationUseCaseServices _s;
};

// Completes the review of a studied session once; a blank id does nothing.
class CompleteEducationReview {
public:
    // As with RecordEducationStudySession, the empty default only suits a subclass with its own
    // call.
    explicit CompleteEducationReview(EducationUseCaseServices services = {}) : _s(std::move(services)) {}
    virtual ~CompleteEducationReview() = default;
    virtual QCoro::Task<void> call(DateTime at, QString reviewedSessionId);

private:
    EducationUseCaseServices _s;
};

} // namespace vevuvi
