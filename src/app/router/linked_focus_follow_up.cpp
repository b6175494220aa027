/*
 * Carries a finished focus session over to the book or study course it was linked to, and turns
 * analytics recommendations into navigation. The session's source type picks the follow-up; other
 * types end without effect. A follow-up first checks the services it needs, then loads the linked
 * item, and only then records or asks the user. The timer page may vanish at any suspension, so it
 * is held by a guarded pointer and tested again before it is used. Exceptions from recording
 * become a snack bar on the page if it still exists, while those from loading or from a sheet
 * reach the caller.
 */
#include "app/router/linked_focus_follow_up.h"

#include "app/router/shell_quick_add.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/route_constants.h"
#include "features/books/domain/book_repository.h"
#include "features/education/data/education_setup_from_repository.h"
#include "features/education/domain/education_focus_link.h"
#include "features/education/domain/education_repository.h"
#include "features/education/domain/education_study_session.h"
#include "features/focus_timer/domain/focus_setup_arguments.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr std::chrono::milliseconds snackDuration{4000};

// Turns a missing registration into null, which the follow-ups read as a step they cannot do.
template <typename T>
std::shared_ptr<T> registered(ServiceLocator &container)
{
    return container.isRegistered<T>() ? container.get<T>() : nullptr;
}

// The context must be a live widget; callers test their guarded pointer just before.
void showSnack(QWidget *context, const QString &message)
{
    const AppFeedbackMessenger messenger = AppFeedbackMessenger::of(context);
    messenger.hideCurrentSnackBar();
    SnackBarRequest request;
    request.text = message;
    request.duration = snackDuration;
    messenger.showSnackBar(request);
}

// Asks for the page reached and records it. The parameters are values because the coroutine
// outlives the call that started it, and references could dangle after the first suspension.
QCoro::Task<void> handleBookFocusFinished(QPointer<QWidget> page, FocusSession session, LinkedFocusServices services)
{
    const QString bookId = session.sourceId.value_or(QString()).trimmed();
    // Everything needed is checked before the first wait, so the user is not asked for progress
    // that could not be stored.
    if (bookId.isEmpty() || !services.books || !services.recordBookProgress || !services.bookProgressSheet)
        co_return;
    QCoro::Task<std::optional<Book>> loading = services.books->getBookById(bookId);
    const std::optional<Book> book = co_await loading;
    // The page can be destroyed while the book loads, and the sheet needs it as its context.
    if (!page || !book)
        co_return;
    QCoro::Task<std::optional<BookQuickProgressResult>> asking = services.bookProgressSheet->show(*book, page);
    const std::optional<BookQuickProgressResult> result = co_await asking;
    // An unchanged page is not recorded: with the book at page 40, an answer of 40 ends here,
    // while 39 or 41 goes on.
    if (!page || !result || result->page == book->currentPage)
        co_return;
    bool failed = false;
    try {
        QCoro::Task<void> recording = (*services.recordBookProgress)(book->id, result->page, result->mode);
        co_await recording;
    } catch (...) {
        // Swallowed so that a failed progress update does not fail the whole follow-up; the flag
        // carries it to the message below.
        failed = true;
    }
    if (failed && page)
        showSnack(page, u"جلسه ثبت شد، اما پیشرفت صفحه ذخیره نشد."_s);
}

// Records the study session first and asks for the result afterwards, so closing the page early
// loses only the rating. Up to the first recording the page is not needed, hence no test of it.
QCoro::Task<void> handleEducationStudyFinished(QPointer<QWidget> page, FocusSession session,
                                               LinkedFocusServices services)
{
    const std::optional<EducationFocusSource> source =
        EducationFocusLink::decodeSourceId(session.sourceId.value_or(QString()));
    // Only these two services are required. Without the review service or the result sheet, their
    // steps are skipped.
    if (!source || !services.educationSetup || !services.recordStudySession)
        co_return;
    QCoro::Task<EducationSetup> loading = (*services.educationSetup)();
    const EducationSetup setup = co_await loading;
    const std::optional<EducationCourse> course = setup.courseById(source->courseId);
    // A course that is no longer in the setup leaves nothing to attach the session to.
    if (!course)
        co_return;

    // Stands in for a missing end time; the system time is used when no clock is registered.
    const DateTime now = services.clock ? services.clock->now() : DateTime::now();
    RecordEducationStudySessionInput input;
    // The focus session's id is reused, so the rated recording further down carries the same id as
    // this one.
    input.id = session.id;
    input.courseId = source->courseId;
    input.topic = source->topic;
    input.activityType = EducationStudyActivityType::study;
    input.source = EducationStudySessionSource::focus;
    // The cast drops the remainder: a plan of 90 seconds becomes 1 minute. The actual time is kept
    // in seconds, so short sessions do not shrink to 0.
    input.plannedMinutes = int(std::chrono::duration_cast<std::chrono::minutes>(session.plannedDuration).count());
    input.actualSeconds = int(std::chrono::duration_cast<std::chrono::seconds>(session.actualDuration).count());
    input.startedAt = session.startedAt;
    input.endedAt = session.endedAt.value_or(now);
    input.completed = session.status == FocusSessionStatus::completed;
    input.studyPlanId = source->studyPlanId;
    input.reviewedSessionId = source->reviewedSessionId;

    bool failed = false;
    try {
        QCoro::Task<void> recording = (*services.recordStudySession)(input);
        co_await recording;
        // Comes after the recording, so a throw there leaves the review open. A throw here counts
        // as a failure as well.
        if (source->reviewedSessionId && services.completeReview) {
            QCoro::Task<void> reviewing = (*services.completeReview)(input.endedAt, *source->reviewedSessionId);
            co_await reviewing;
        }
    } catch (...) {
        failed = true;
    }
    if (failed) {
        if (page)
            showSnack(page, u"زمان تمرکز ثبت شد، اما سابقه مطالعه ذخیره نشد."_s);
        // After a failure the user is not asked to rate the session.
        co_return;
    }
    if (!page || !services.studyResultSheet)
        co_return;

    QCoro::Task<EducationStudyResult> asking =
        services.studyResultSheet->show(session.actualDuration, page, *course, *source);
    const EducationStudyResult result = co_await asking;
    // Without a mastery value the first recording stands as it is.
    if (!page || !result.mastery)
        co_return;
    // Repeats the whole input and changes only the mastery, so both recordings agree on times,
    // topic and links.
    RecordEducationStudySessionInput rated = input;
    rated.mastery = result.mastery;
    failed = false;
    try {
        QCoro::Task<void> recording = (*services.recordStudySession)(rated);
        co_await recording;
    } catch (...) {
        failed = true;
    }
    if (failed && page)
        showSnack(page, u"جلسه ثبت شد، اما میزان تسلط ذخیره نشد."_s);
}

} // namespace

// Collects what the container offers; members without a registration stay null.
LinkedFocusServices LinkedFocusServices::of(ServiceLocator &container)
{
    LinkedFocusServices services;
    services.books = registered<BookRepository>(container);
    services.recordBookProgress = registered<RecordBookProgress>(container);
    services.educationSetup = registered<GetEducationSetup>(container);
    // A registered setup use case takes precedence; otherwise one is built over the repository, if
    // there is one. With neither, the study follow-up stops before recording.
    if (!services.educationSetup) {
        if (std::shared_ptr<EducationRepository> repository = registered<EducationRepository>(container))
            services.educationSetup = std::make_shared<EducationSetupFromRepository>(std::move(repository));
    }
    services.recordStudySession = registered<RecordEducationStudySession>(container);
    services.completeReview = registered<CompleteEducationReview>(container);
    const FeatureSheetPresenters presenters = FeatureSheetPresenters::of(container);
    services.bookProgressSheet = presenters.bookQuickProgress;
    services.studyResultSheet = presenters.studyResult;
    services.clock = registered<ClockService>(container);
    return services;
}

QCoro::Task<void> handleLinkedFocusSourceFinished(QWidget *timerPage, FocusSession session,
                                                  LinkedFocusServices services)
{
    // Wrapped before anything can suspend, so a later deletion of the page is noticed.
    const QPointer<QWidget> page(timerPage);
    if (session.sourceType == u"book") {
        QCoro::Task<void> followUp = handleBookFocusFinished(page, std::move(session), std::move(services));
        co_await followUp;
    } else if (session.sourceType == QStringView(EducationFocusLink::sourceType)) {
        QCoro::Task<void> followUp = handleEducationStudyFinished(page, std::move(session), std::move(services));
        co_await followUp;
    }
}

// Pairs a route path with its arguments. Only the focus target carries arguments; the other routes
// get an empty std::any.
std::optional<std::pair<QString, std::any>> analyticsRecommendationRoute(const LifeRecommendation &recommendation)
{
    namespace R = RouteConstants;
    const auto plain = [](QStringView path) {
        return std::optional<std::pair<QString, std::any>>(std::pair<QString, std::any>(path.toString(), std::any()));
    };
    switch (recommendation.target) {
    case LifeRecommendationTarget::none:
        return std::nullopt;
    case LifeRecommendationTarget::tasks:
        return plain(R::tasks);
    case LifeRecommendationTarget::focus: {
        FocusSetupArguments arguments;
        // A suggestion of 40 minutes gives sessions of 40; without one the length is 25.
        arguments.minutesPerSession = recommendation.suggestedMinutes.value_or(25);
        arguments.startImmediately = true;
        return std::pair<QString, std::any>(R::focus.toString(), std::any(arguments));
    }
    case LifeRecommendationTarget::habits:
        return plain(R::habits);
    case LifeRecommendationTarget::calendar:
        return plain(R::calendar);
    case LifeRecommendationTarget::fitness:
        return plain(R::fitness);
    case LifeRecommendationTarget::water:
        return plain(R::waterTracker);
    case LifeRecommendationTarget::nutrition:
        return plain(R::nutrition);
    case LifeRecommendationTarget::weight:
        return plain(R::weightTracker);
    case LifeRecommendationTarget::morningCheckIn:
        return plain(R::morningCheckIn);
    case LifeRecommendationTarget::nightlyReview:
        return plain(R::nightlyReview);
    case LifeRecommendationTarget::education:
        return plain(R::education);
    case LifeRecommendationTarget::books:
        return plain(R::books);
    case LifeRecommendationTarget::goals:
        return plain(R::goals);
    case LifeRecommendationTarget::cycle:
        return plain(R::cycle);
    case LifeRecommendationTarget::medications:
        return plain(R::medications);
    case LifeRecommendationTarget::travel:
        return plain(R::travel);
    case LifeRecommendationTarget::budget:
        return plain(R::budget);
    }
    // For a value outside the enumerators above, treated like the target none.
    return std::nullopt;
}

// A recommendation without a route does nothing. The navigation task is handed to spawnReported()
// rather than awaited, so the call does not wait for the opened page.
void openAnalyticsRecommendation(NavigationService &navigation, const LifeRecommendation &recommendation)
{
    std::optional<std::pair<QString, std::any>> route = analyticsRecommendationRoute(recommendation);
    if (route)
        spawnReported(navigation.pushNamed(std::move(route->first), std::move(route->second)));
}

} // namespace vevuvi
