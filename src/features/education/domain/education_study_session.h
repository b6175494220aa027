#pragma once

#include "core/datetime/date_time.h"
#include "features/education/domain/education_setup.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

struct RecordEducationStudySessionInput {
    QString id;
    QString courseId;
    std::optional<QString> chapterId;
    std::optional<QString> topic;
    EducationStudyActivityType activityType = EducationStudyActivityType::study;
    EducationStudySessionSource source = EducationStudySessionSource::manual;
    int plannedMinutes = 0;
    int actualSeconds = 0;
    DateTime startedAt;
    DateTime endedAt;
    bool completed = false;
    // 1 … 5 when rated.
    std::optional<int> mastery;
    std::optional<QString> studyPlanId;
    std::optional<QString> reviewedSessionId;

    friend bool operator==(const RecordEducationStudySessionInput &,
                           const RecordEducationStudySessionInput &) = default;
};

// What the study result sheet hands back: the mastery is none when it was closed unrated.
struct EducationStudyResult {
    std::optional<int> mastery;

    friend bool operator==(const EducationStudyResult &, const EducationStudyResult &) = default;
};

// Loads the account's education aggregate.
class GetEducationSetup {
public:
    virtual ~GetEducationSetup() = default;
    virtual QCoro::Task<EducationSetup> operator()() = 0;
};

// Validates and stores a study session; a second call with the same id updates it.
class RecordEducationStudySession {
public:
    virtual ~RecordEducationStudySession() = default;
    virtual QCoro::Task<void> operator()(RecordEducationStudySessionInput input) = 0;
};

// Marks the review of a studied session completed at `at`.
class CompleteEducationReview {
public:
    virtual ~CompleteEducationReview() = default;
    virtual QCoro::Task<void> operator()(DateTime at, QString reviewedSessionId) = 0;
};

} // namespace vevuvi
