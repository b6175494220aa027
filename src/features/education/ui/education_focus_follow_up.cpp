/*
 * Stores a finished focus session as study history and then lets the user rate it. The registered
 * callback collects fresh services from the container and hands them, with the timer page and the
 * session, to one coroutine. That coroutine decodes which course the session was for, writes a
 * first record, and shows the result sheet only if that write succeeded. A rating leads to a
 * second write of the same input with the mastery filled in, so closing the sheet without one
 * leaves the first record as it was.
 */
#include "features/education/ui/education_focus_follow_up.h"

#include "core/design_system/feedback/app_feedback.h"
#include "core/di/service_locator.h"
#include "features/education/domain/education_focus_link.h"
#include "features/education/domain/education_repository.h"
#include "features/education/domain/education_study_session.h"
#include "features/education/ui/education_study_result_presenter.h"
#include "features/education/ui/sheets/education_study_result_sheet.h"
#include "features/focus_timer/presentation/focus_follow_ups.h"

#include <QPointer>
#include <QWidget>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr std::chrono::milliseconds snackDuration{4000};

void showSnack(QWidget *context, const QString &message)
{
    const AppFeedbackMessenger messenger = AppFeedbackMessenger::of(context);
    messenger.hideCurrentSnackBar();
    SnackBarRequest request;
    request.text = message;
    request.duration = snackDuration;
    messenger.showSnackBar(request);
}

} // namespace

// The setup stays null when neither it nor a repository is registered. The recorder and the review
// completion have no fallback here, so users of the struct must check them before calling.
EducationFocusServices EducationFocusServices::of(ServiceLocator &container)
{
    EducationFocusServices services;
    services.setup = container.tryGet<GetEducationSetup>();
    if (!services.setup) {
        if (std::shared_ptr<EducationRepository> repository = container.tryGet<EducationRepository>())
            services.setup = std::make_shared<GetEducationSetup>(std::move(repository), nullptr);
    }
    services.recordStudySession = container.tryGet<RecordEducationStudySession>();
    services.completeReview = container.tryGet<CompleteEducationReview>();
    services.resultSheet = container.tryGet<EducationStudyResultPresenter>();
    if (!services.resultSheet)
        services.resultSheet = makeEducationStudyResultSheetPresenter();
    services.clock = container.tryGet<ClockService>();
    return services;
}

// Session and services are taken by value so that the coroutine frame owns them across every wait,
// after the caller's own arguments are gone.
QCoro::Task<void> handleEducationStudyFinished(QWidget *timerPage, FocusSession session,
                                               EducationFocusServices services)
{
    // The raw pointer is wrapped before the first suspension; a QPointer turns null when the
    // widget is destroyed during a wait.
    const QPointer<QWidget> page(timerPage);
    const std::optional<EducationFocusSource> source =
        EducationFocusLink::decodeSourceId(session.sourceId.value_or(QString()));
    if (!source || !services.setup || !services.recordStudySession)
        co_return;
    QCoro::Task<EducationSetup> loading = (*services.setup)();
    const EducationSetup setup = co_await loading;
    const std::optional<EducationCourse> course = setup.courseById(source->courseId);
    if (!course)
        co_return;

    const DateTime now = services.clock ? services.clock->now() : DateTime::now();
    RecordEducationStudySessionInput input;
    input.id = session.id;
    input.courseId = source->courseId;
    input.topic = source->topic;
    input.activityType = EducationStudyActivityType::study;
    input.source = EducationStudySessionSource::focus;
    // Whole minutes only, cut rather than rounded: a plan of 25 min 50 s is stored as 25. The
    // actual time keeps its seconds.
    input.plannedMinutes = int(std::chrono::duration_cast<std::chrono::minutes>(session.plannedDuration).count());
    input.actualSeconds = int(std::chrono::duration_cast<std::chrono::seconds>(session.actualDuration).count());
    input.startedAt = session.startedAt;
    input.endedAt = session.endedAt.value_or(now);
    input.completed = session.status == FocusSessionStatus::completed;
    input.studyPlanId = source->studyPlanId;
    input.reviewOfSessionId = source->reviewOfSessionId;

    bool failed = false;
    try {
        // Both writes share one try block, so a review is completed only after its study session
        // was recorded; an exception from the recording skips it.
        QCoro::Task<EducationStudySession> recording = services.recordStudySession->call(input);
        co_await recording;
        if (source->reviewOfSessionId && services.completeReview) {
            QCoro::Task<void> reviewing = services.completeReview->call(input.endedAt, *source->reviewOfSessionId);
            co_await reviewing;
        }
    } catch (...) {
        failed = true;
    }
    // The page is first consulted here. Closing it while the setup loads does not stop the
    // recording, only the message and the sheet.
    if (failed) {
        if (page)
            showSnack(page, u"زمان تمرکز ثبت شد، اما سابقه مطالعه ذخیره نشد."_s);
        co_return;
    }
    if (!page || !services.resultSheet)
        co_return;

    QCoro::Task<EducationStudyResult> asking =
        services.resultSheet->show(session.actualDuration, page, *course, *source);
    const EducationStudyResult result = co_await asking;
    if (!page || !result.mastery)
        co_return;
    // Keeps the id of the first record and changes nothing but the mastery. The review is not
    // completed a second time.
    RecordEducationStudySessionInput rated = input;
    rated.mastery = result.mastery;
    failed = false;
    try {
        QCoro::Task<EducationStudySession> recording = services.recordStudySession->call(rated);
        co_await recording;
    } catch (...) {
        failed = true;
    }
    if (failed && page)
        showSnack(page, u"جلسه ثبت شد، اما میزان تسلط ذخیره نشد."_s);
}

void registerEducationFocusSource(ServiceLocator &container)
{
    // The callback keeps this bare pointer, so the container must outlive the registered
    // follow-up.
    ServiceLocator *c = &container;
    FocusFollowUps::of(container)->add(
        QString::fromUtf16(EducationFocusLink::sourceType), [c](QWidget *timerPage, FocusSession session) {
            return handleEducationStudyFinished(timerPage, std::move(session), EducationFocusServices::of(*c));
        });
}

} // namespace vevuvi
