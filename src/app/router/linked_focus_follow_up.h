#pragma once

#include "features/analytics/domain/life_recommendation.h"
#include "features/focus_timer/domain/focus_session.h"

#include <QCoroTask>
#include <QString>

#include <any>
#include <memory>
#include <optional>
#include <utility>

class QWidget;

namespace vevuvi {

class BookQuickProgressPresenter;
class BookRepository;
class ClockService;
class CompleteEducationReview;
class EducationStudyResultPresenter;
class GetEducationSetup;
class NavigationService;
class RecordBookProgress;
class RecordEducationStudySession;
class ServiceLocator;

// What the follow-up of a focus session started from a book or a study uses. A follow-up whose
// services are missing ends at once.
struct LinkedFocusServices {
    std::shared_ptr<BookRepository> books;
    std::shared_ptr<RecordBookProgress> recordBookProgress;
    std::shared_ptr<GetEducationSetup> educationSetup;
    std::shared_ptr<RecordEducationStudySession> recordStudySession;
    std::shared_ptr<CompleteEducationReview> completeReview;
    std::shared_ptr<BookQuickProgressPresenter> bookProgressSheet;
    std::shared_ptr<EducationStudyResultPresenter> studyResultSheet;
    std::shared_ptr<ClockService> clock;

    // The container's services (the education setup falls back to the education repository,
    // the sheets to their empty forms, the clock to the system's).
    static LinkedFocusServices of(ServiceLocator &container);
};

// After the full-screen timer reports a finished session of source "book" or
// "education_study": records the reading progress or the study session (asking the book's
// quick progress sheet or the study result sheet), reporting a failed record as a 4 s message.
// Every step after a wait first checks that `timerPage` still lives. Other failures reach the
// caller.
QCoro::Task<void> handleLinkedFocusSourceFinished(QWidget *timerPage, FocusSession session,
                                                  LinkedFocusServices services);

// The path and argument a recommendation opens, or none for target none.
std::optional<std::pair<QString, std::any>> analyticsRecommendationRoute(const LifeRecommendation &recommendation);
// Opens it without waiting for the route to close.
void openAnalyticsRecommendation(NavigationService &navigation, const LifeRecommendation &recommendation);

} // namespace vevuvi
