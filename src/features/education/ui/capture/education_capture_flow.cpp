/*
 * Turns what the capture sheets return into stored study and test records, either at once or by
 * way of a focus session. captureStudy and captureTest show the sheet, then record a manual draft
 * directly, or open the focus screens under a fresh source id and look the session up by that id
 * afterwards. The finish coroutines wait for a session still running, through endedSession, and
 * build the record from its measured time. Pages are held in QPointer because they can be deleted
 * while a coroutine is suspended. Failures of recording are caught and shown as a message, and the
 * result is then false.
 */
#include "features/education/ui/capture/education_capture_flow.h"

#include "core/design_system/feedback/app_feedback.h"
#include "core/di/service_locator.h"
#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/shared_future.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/education/domain/education_focus_link.h"
#include "features/education/domain/education_repository.h"
#include "features/education/domain/usecases/education_course_use_cases.h"
#include "features/education/domain/usecases/education_session_use_cases.h"
#include "features/education/ui/capture/education_capture_sheets.h"
#include "features/focus_timer/domain/focus_session.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The widget serves as a sign of life and not as the place of the message: once it has been
// deleted, the text is dropped silently. The earlier message is dismissed first so that the new
// one takes its place.
void say(const QPointer<QWidget> &context, const QString &text)
{
    if (!context)
        return;
    AppFeedback::dismiss();
    AppFeedback::show(text);
}

// Rethrowing is the way to learn the type behind an exception_ptr. An AppException with a message
// shows that message; an empty message or another exception type gives the fallback. The pointer
// must not be null, which holds here because the callers take it from std::current_exception
// inside a catch block.
QString failureText(const std::exception_ptr &error, const QString &fallback)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        return e.message().isEmpty() ? fallback : e.message();
    } catch (...) {
    }
    return fallback;
}

// Binds the course to the creator handed to the sheets, which then need to supply nothing but a
// title. Without a use case the call throws, and the sheet that awaits it shows the failure.
EducationChapterCreator chapterCreator(std::shared_ptr<CreateEducationChapter> create, QString courseId)
{
    return [create, courseId](QString title) -> QCoro::Task<EducationChapter> {
        if (!create)
            throw ValidationException(u"فصل جدید ذخیره نشد."_s);
        // The captures live in the lambda object and not in the coroutine frame, so create and
        // courseId are read here, before the co_await can suspend. title is a parameter and
        // belongs to the frame.
        QCoro::Task<EducationChapter> creating = create->call(CreateEducationChapterInput{courseId, std::move(title)});
        co_return co_await std::move(creating);
    };
}

DateTime nowOf(const EducationCaptureServices &s)
{
    return s.clock ? s.clock->now() : SystemClockService::shared()->now();
}

// Truncates toward zero: 90.7 s gives 90, and 0.9 s gives 0, which the finish coroutines treat as
// nothing to record.
qint64 wholeSeconds(Duration d)
{
    return std::chrono::duration_cast<std::chrono::seconds>(d).count();
}

// The capture's session once it has ended, or none when it is gone. The focus store's changes
// are followed, never polled, and the wait ends a day after the session's start, when it would
// no longer be found.
QCoro::Task<std::optional<FocusSession>> endedSession(EducationCaptureServices services, FocusSession running,
                                                      QString sourceId, QString sourceType)
{
    SharedFuture<std::optional<FocusSession>> ended;
    // Settled from the event loop: the watch and the timer are dropped once it is, which must
    // not happen inside their own calls.
    const auto settle = [ended](std::optional<FocusSession> session) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [ended, session]() mutable { ended.complete(session); },
            Qt::QueuedConnection);
    };
    std::shared_ptr<TimerSource> timers = services.timers ? services.timers : std::make_shared<QtTimerSource>();
    // The rest of the day counted from the session's start: started at 10:00 and asked at 10:25,
    // the timer runs for 23 h 35 min. The timer and the watch handle are locals, so both stay
    // alive across the co_await below and are released when the coroutine ends.
    const Duration left = running.startedAt.add(std::chrono::hours(24)).difference(nowOf(services));
    std::unique_ptr<Timer> deadline = timers->startOneShot(left, [settle] { settle(std::nullopt); });
    std::shared_ptr<FocusRepository> focus = services.focus;
    WatchHandle watch =
        focus->watchSessions([focus, services, sourceId, sourceType, settle](const QList<FocusSession> &) {
            // The list passed in is ignored and the session is looked up again by its source, with
            // a fresh now. The callback holds its own share of the repository, which keeps it
            // alive for this call.
            const std::optional<FocusSession> session =
                EducationCaptureFlow::findCaptureSession(*focus, nowOf(services), sourceId, sourceType);
            // A session that is gone ends the wait as well, with none, and the callers then record
            // nothing. One still unfinished leaves the wait open for the next change.
            if (!session || session->isFinished())
                settle(session);
        });
    co_return co_await ended;
}

// Records the study of the capture's focus session once it has ended; true when one was.
QCoro::Task<bool> finishFocusStudy(QPointer<QWidget> page, EducationCaptureServices services, EducationCourse course,
                                   EducationStudyCaptureDraft draft, QString sourceId, QString sourceType,
                                   std::optional<FocusSession> session)
{
    std::exception_ptr error;
    try {
        // The arguments are held by value in the coroutine frame, so this wait may outlast both
        // the page and the captureStudy call that started it.
        if (session && !session->isFinished()) {
            QCoro::Task<std::optional<FocusSession>> waiting = endedSession(services, *session, sourceId, sourceType);
            session = co_await std::move(waiting);
        }
        // Read after the wait, so that a session without an end time is closed at the present
        // moment and not at the moment the wait began.
        const DateTime now = nowOf(services);
        // A session that is gone, or one of less than a full second, leaves no record and gives no
        // message.
        if (!session || wholeSeconds(session->actualDuration) < 1)
            co_return false;
        RecordEducationStudySessionInput input;
        input.id = session->id;
        input.courseId = course.id;
        input.chapterId = draft.chapterId;
        input.topic = draft.topic;
        input.activityType = draft.activityType;
        input.source = EducationStudySessionSource::focus;
        // Rounded down to whole minutes: a plan of 25 min 30 s is stored as 25. The actual time
        // keeps its seconds, and a session that finished with a status other than completed is
        // recorded too, with completed false.
        input.plannedMinutes = int(std::chrono::duration_cast<std::chrono::minutes>(session->plannedDuration).count());
        input.actualSeconds = wholeSeconds(session->actualDuration);
        input.startedAt = session->startedAt;
        input.endedAt = session->endedAt.value_or(now);
        input.completed = session->status == FocusSessionStatus::completed;
        QCoro::Task<EducationStudySession> storing = services.recordStudy->call(std::move(input));
        co_await std::move(storing);
        say(page, u"زمان مطالعه ثبت شد."_s);
        co_return true;
    } catch (...) {
        error = std::current_exception();
    }
    say(page, failureText(error, u"ثبت مطالعه انجام نشد."_s));
    co_return false;
}

// Asks the counts of the capture's focus test once its session has ended, on the calling page
// or on the shell's navigator once the page is gone, and records them; true when it did.
QCoro::Task<bool> finishFocusTest(QPointer<QWidget> page, EducationCaptureServices services, EducationCourse course,
                                  EducationTestCaptureDraft draft, EducationChapterCreator creator, QString sourceId,
                                  QString sourceType, std::optional<FocusSession> session)
{
    std::exception_ptr error;
    try {
        if (session && !session->isFinished()) {
            QCoro::Task<std::optional<FocusSession>> waiting = endedSession(services, *session, sourceId, sourceType);
            session = co_await std::move(waiting);
        }
        if (!session || wholeSeconds(session->actualDuration) < 1)
            co_return false;
        // The setup is read again because chapters may have been added since the first sheet,
        // while the session was running; the second sheet then offers the present list.
        QCoro::Task<EducationSetup> reading = services.repository->getSetup();
        const EducationSetup fresh = co_await std::move(reading);
        // The page is preferred, and the shell's widget stands in for it once it has been deleted.
        // With neither there is nowhere to ask, and the test goes unrecorded.
        QPointer<QWidget> asker(page ? page.data() : (services.shellContext ? services.shellContext() : nullptr));
        if (!asker)
            co_return false;
        // Passing the focused seconds puts the sheet into its result form, where the mode, the
        // duration and the date are not asked. If no draft comes back, the test stays unrecorded.
        QCoro::Task<std::optional<EducationTestCaptureDraft>> second =
            showEducationTestCaptureSheet(asker.data(), course, fresh.chaptersForCourse(course.id), draft.chapterId,
                                          creator, wholeSeconds(session->actualDuration));
        const std::optional<EducationTestCaptureDraft> result = co_await std::move(second);
        if (!result)
            co_return false;
        RecordEducationTestSessionInput input;
        input.id = session->id;
        input.courseId = course.id;
        // The chapter comes from the second sheet, which began with the first draft's chapter but
        // lets it be changed.
        input.chapterId = result->chapterId;
        input.totalQuestions = result->totalQuestions;
        input.correct = result->correct;
        input.wrong = result->wrong;
        input.unanswered = result->unanswered;
        input.negativeMarkingEnabled = result->negativeMarking;
        input.wrongPerCorrectPenalty = result->wrongPerCorrectPenalty;
        input.durationSeconds = wholeSeconds(session->actualDuration);
        input.startedAt = session->startedAt;
        input.endedAt = session->endedAt.value_or(nowOf(services));
        input.source = EducationTestSessionSource::focus;
        input.note = result->note;
        QCoro::Task<EducationTestSession> storing = services.recordTest->call(std::move(input));
        co_await std::move(storing);
        say(asker, u"نتیجه تست و زمان واقعی آن ثبت شد."_s);
        co_return true;
    } catch (...) {
        error = std::current_exception();
    }
    say(page ? page : QPointer<QWidget>(services.shellContext ? services.shellContext() : nullptr),
        failureText(error, u"ثبت تست انجام نشد."_s));
    co_return false;
}

} // namespace

// openFocus and shellContext are not filled here and are left to the caller. While openFocus is
// empty both captures record at once, whatever mode the draft carries.
EducationCaptureServices EducationCaptureServices::of(ServiceLocator &container)
{
    EducationCaptureServices s;
    s.createManualStudy = container.tryGet<CreateEducationManualStudySession>();
    s.recordStudy = container.tryGet<RecordEducationStudySession>();
    s.recordTest = container.tryGet<RecordEducationTestSession>();
    s.createChapter = container.tryGet<CreateEducationChapter>();
    s.repository = container.tryGet<EducationRepository>();
    s.focus = container.tryGet<FocusRepository>();
    s.uuids = container.tryGet<UuidService>();
    s.clock = container.tryGet<ClockService>();
    s.timers = container.tryGet<TimerSource>();
    s.updateStudy = container.tryGet<UpdateEducationStudySession>();
    s.deleteStudy = container.tryGet<DeleteEducationStudySession>();
    s.updateTest = container.tryGet<UpdateEducationTestSession>();
    s.deleteTest = container.tryGet<DeleteEducationTestSession>();
    return s;
}

// An id that the setup does not know falls back to the course title alone, just as no id does. The
// course Algebra with the chapter Limits gives Algebra • Limits.
QString EducationCaptureFlow::studySourceLabel(const EducationCourse &course, const EducationSetup &setup,
                                               const std::optional<QString> &chapterId)
{
    if (chapterId)
        if (const std::optional<EducationChapter> chapter = setup.chapterById(*chapterId))
            return course.title + u" • "_s + chapter->title;
    return course.title;
}

QString EducationCaptureFlow::testSourceLabel(const EducationCourse &course, const EducationSetup &setup,
                                              const std::optional<QString> &chapterId)
{
    return u"تست • "_s + studySourceLabel(course, setup, chapterId);
}

std::optional<FocusSession> EducationCaptureFlow::findCaptureSession(const FocusRepository &focus, const DateTime &now,
                                                                     const QString &sourceId, const QString &sourceType)
{
    const QList<FocusSession> sessions =
        focus.getSessions(now.subtract(std::chrono::seconds(86400)), now.add(std::chrono::seconds(120)));
    std::optional<FocusSession> best;
    for (const FocusSession &s : sessions) {
        if (s.sourceType != sourceType || s.sourceId != sourceId)
            continue;
        // A strictly later start wins: of two matches started at 10:00 and 10:40 the second is
        // returned, and on equal starts the one met first is kept. No match returns none.
        if (!best || s.startedAt.isAfter(best->startedAt))
            best = s;
    }
    return best;
}

QCoro::Task<bool> EducationCaptureFlow::captureStudy(QWidget *context, EducationCaptureServices services,
                                                     EducationCourse course, EducationSetup setup,
                                                     std::optional<QString> initialChapterId)
{
    // The raw pointer is not used after the first co_await; from then on the page is reached
    // through QPointer, which turns null when the widget is deleted.
    QPointer<QWidget> page(context);
    QCoro::Task<std::optional<EducationStudyCaptureDraft>> asking =
        showEducationStudyCaptureSheet(context, course, setup.chaptersForCourse(course.id), initialChapterId,
                                       chapterCreator(services.createChapter, course.id));
    const std::optional<EducationStudyCaptureDraft> draft = co_await std::move(asking);
    // A page deleted while the sheet was open ends the capture as a missing draft does, even if a
    // draft came back.
    if (!page || !draft)
        co_return false;
    std::exception_ptr error;
    try {
        if (draft->mode == EducationStudyCaptureMode::manual || !services.openFocus) {
            QCoro::Task<EducationStudySession> recording = services.createManualStudy->call(
                CreateEducationManualStudySessionInput{course.id, draft->chapterId, draft->topic, draft->minutes,
                                                       draft->activityType, draft->performedAt});
            co_await std::move(recording);
            say(page, u"مطالعه ثبت شد."_s);
            co_return true;
        }
        const QString sourceType = QString::fromUtf16(EducationFocusLink::studyCaptureSourceType);
        // A newly generated id goes into the source id, so that findCaptureSession can tell this
        // capture's session from earlier ones of the same chapter and course.
        const QString sourceId =
            EducationFocusLink::encodeCaptureSourceId(services.uuids->generateSortable(), draft->chapterId, course.id);
        FocusSetupArguments arguments;
        arguments.sourceType = sourceType;
        arguments.sourceId = sourceId;
        arguments.sourceLabel = studySourceLabel(course, setup, draft->chapterId);
        arguments.minutesPerSession = draft->minutes;
        arguments.startImmediately = true;
        QCoro::Task<void> focusing = services.openFocus(std::move(arguments));
        co_await std::move(focusing);
        // The focused time is recorded even when the calling page has gone meanwhile.
        if (!services.focus)
            co_return false;
        const std::optional<FocusSession> session =
            findCaptureSession(*services.focus, nowOf(services), sourceId, sourceType);
        // A QCoro task starts running when it is called, so the finish is already under way here.
        // session is passed as a copy, and the test below still sees the state found after the
        // screens were left.
        QCoro::Task<bool> finishing = finishFocusStudy(page, services, course, *draft, sourceId, sourceType, session);
        if (session && !session->isFinished()) {
            // The timer was left while the session runs on: the caller is released at once and
            // the study is recorded when the session ends.
            spawnReported(std::move(finishing));
            co_return false;
        }
        co_return co_await std::move(finishing);
    } catch (...) {
        error = std::current_exception();
    }
    say(page, failureText(error, u"ثبت مطالعه انجام نشد."_s));
    co_return false;
}

QCoro::Task<bool> EducationCaptureFlow::captureTest(QWidget *context, EducationCaptureServices services,
                                                    EducationCourse course, EducationSetup setup,
                                                    std::optional<QString> initialChapterId)
{
    QPointer<QWidget> page(context);
    const EducationChapterCreator creator = chapterCreator(services.createChapter, course.id);
    QCoro::Task<std::optional<EducationTestCaptureDraft>> asking =
        showEducationTestCaptureSheet(context, course, setup.chaptersForCourse(course.id), initialChapterId, creator);
    const std::optional<EducationTestCaptureDraft> draft = co_await std::move(asking);
    if (!page || !draft)
        co_return false;
    std::exception_ptr error;
    try {
        if (draft->mode == EducationTestCaptureMode::record || !services.openFocus) {
            // The end is the moment the test was done, and the start is counted back from the
            // duration: 50 minutes ended at 11:00 start at 10:10. Without a duration, start and
            // end are equal.
            const DateTime ended = draft->performedAt.value_or(nowOf(services));
            RecordEducationTestSessionInput input;
            input.courseId = course.id;
            input.chapterId = draft->chapterId;
            input.totalQuestions = draft->totalQuestions;
            input.correct = draft->correct;
            input.wrong = draft->wrong;
            input.unanswered = draft->unanswered;
            input.negativeMarkingEnabled = draft->negativeMarking;
            input.wrongPerCorrectPenalty = draft->wrongPerCorrectPenalty;
            input.durationSeconds = draft->durationSeconds;
            input.endedAt = ended;
            input.startedAt = ended.subtract(std::chrono::seconds(draft->durationSeconds.value_or(0)));
            input.source = EducationTestSessionSource::manual;
            input.note = draft->note;
            QCoro::Task<EducationTestSession> storing = services.recordTest->call(std::move(input));
            co_await std::move(storing);
            say(page, u"نتیجه تست ثبت شد."_s);
            co_return true;
        }
        const QString sourceType = QString::fromUtf16(EducationFocusLink::testCaptureSourceType);
        const QString sourceId =
            EducationFocusLink::encodeCaptureSourceId(services.uuids->generateSortable(), draft->chapterId, course.id);
        FocusSetupArguments arguments;
        arguments.sourceType = sourceType;
        arguments.sourceId = sourceId;
        arguments.sourceLabel = testSourceLabel(course, setup, draft->chapterId);
        arguments.minutesPerSession = draft->targetMinutes;
        arguments.startImmediately = true;
        QCoro::Task<void> focusing = services.openFocus(std::move(arguments));
        co_await std::move(focusing);
        if (!services.focus)
            co_return false;
        const std::optional<FocusSession> session =
            findCaptureSession(*services.focus, nowOf(services), sourceId, sourceType);
        QCoro::Task<bool> finishing =
            finishFocusTest(page, services, course, *draft, creator, sourceId, sourceType, session);
        if (session && !session->isFinished()) {
            // The false tells the caller that nothing is recorded yet; the spawned task goes on to
            // wait and then asks for the counts.
            spawnReported(std::move(finishing));
            co_return false;
        }
        co_return co_await std::move(finishing);
    } catch (...) {
        error = std::current_exception();
    }
    say(page ? page : QPointer<QWidget>(services.shellContext ? services.shellContext() : nullptr),
        failureText(error, u"ثبت تست انجام نشد."_s));
    co_return false;
}

} // namespace vevuvi
