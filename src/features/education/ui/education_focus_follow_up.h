#pragma once

#include "core/shared/clock_service.h"
#include "features/focus_timer/domain/focus_session.h"

#include <QCoroTask>

#include <memory>

class QWidget;

namespace vevuvi {

class CompleteEducationReview;
class EducationStudyResultPresenter;
class GetEducationSetup;
class RecordEducationStudySession;
class ServiceLocator;

// What the follow-up of a focus session on a study uses. A follow-up whose services are missing
// ends at once.
struct EducationFocusServices {
    std::shared_ptr<GetEducationSetup> setup;
    std::shared_ptr<RecordEducationStudySession> recordStudySession;
    std::shared_ptr<CompleteEducationReview> completeReview;
    std::shared_ptr<EducationStudyResultPresenter> resultSheet;
    std::shared_ptr<ClockService> clock;

    // The container's services (the setup falls back to the education repository, the sheet to
    // its empty form, the clock to the system's).
    static EducationFocusServices of(ServiceLocator &container);
};

// After a finished focus session of source "education_study": records the study session of the
// decoded course (and completes the review it came from), then asks the study result sheet and
// records the rated mastery; a failed record is reported as a 4 s message. Every step after a
// wait first checks that `timerPage` still lives.
QCoro::Task<void> handleEducationStudyFinished(QWidget *timerPage, FocusSession session,
                                               EducationFocusServices services);

// Adds the study's follow-up to the container's focus follow-ups, on the container's services
// at the time it runs.
void registerEducationFocusSource(ServiceLocator &container);

} // namespace vevuvi
