/*
 * Writes, changes and removes the study and test sessions of a course, and marks a session's
 * review as done. A study session call checks its input, reads the stored records it depends on,
 * writes through the repository and only then brings the review and plan reminders in line with
 * the result. Test sessions use the same repository but touch no reminders. The reminder calls go
 * through quietReminder after the write, so a failed reminder does not make a stored change look
 * like a failed one. Optional texts are normalized first, so a blank id counts as no link and
 * skips the link checks.
 */
#include "features/education/domain/usecases/education_session_use_cases.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/education/domain/education_reminder_coordinator.h"
#include "features/education/domain/education_repository.h"
#include "features/education/domain/education_review_policy.h"
#include "features/education/domain/usecases/education_validators.h"

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

// Tasks are named before they are awaited: g++ 12 destroys a temporary built inside a co_await twice.

namespace vevuvi {

namespace {

// The pointer leads into the given list, so it holds only while that list lives unchanged; callers
// keep the setup in a local for as long as they use the record. Null when no record has the id.
template <typename T>
const T *findById(const QList<T> &records, const QString &id)
{
    const auto found = std::find_if(records.cbegin(), records.cend(), [&id](const T &r) { return r.id == id; });
    return found == records.cend() ? nullptr : &*found;
}

// False for an unknown id as well as for a record of another course, so one check covers both a
// deleted chapter and one picked under a different course.
template <typename T>
bool belongs(const QList<T> &records, const QString &id, const QString &courseId)
{
    const T *record = findById(records, id);
    return record && record->courseId == courseId;
}

const QString chapterRefused = u"فصل انتخاب‌شده معتبر نیست."_s;

// Reloads the setup and plans the session's review and its plan; quiet, since the write is stored.
QCoro::Task<void> syncSession(EducationUseCaseServices s, EducationStudySession session)
{
    // Read after the write, so the reminders are planned from a setup that already reflects the
    // stored session.
    QCoro::Task<EducationSetup> reading = s.repository->getSetup();
    EducationSetup setup = co_await std::move(reading);
    // The review and the plan are wrapped one by one, so a failure in the review reminder still
    // lets the plan be synced.
    QCoro::Task<void> review = quietReminder(s.reminders->syncReview(session, setup));
    co_await std::move(review);
    if (!session.studyPlanId)
        co_return;
    // The plan may be gone by now; then there is nothing to sync.
    if (const EducationStudyPlan *plan = findById(setup.studyPlans, *session.studyPlanId)) {
        QCoro::Task<void> planned = quietReminder(s.reminders->syncStudyPlan(*plan, setup));
        co_await std::move(planned);
    }
}

// The upper limit is one day, 24 * 60 = 1440 minutes, and is itself allowed; 0 and 1441 are
// refused.
void requireMinutes(int minutes)
{
    if (minutes < 1 || minutes > 1440)
        throw ValidationException(u"زمان مطالعه معتبر نیست."_s);
}

} // namespace

// Saving twice under one id is allowed: the second call finds the earlier session and takes from
// it the links, mastery and review times it was not given itself. Everything is checked before the
// one write, so a refused input leaves the stored data as it was.
QCoro::Task<EducationStudySession> RecordEducationStudySession::call(RecordEducationStudySessionInput input)
{
    const QString id = input.id.trimmed();
    const QString courseId = input.courseId.trimmed();
    // Tested after trimming, so an id of spaces only is refused too.
    if (id.isEmpty() || courseId.isEmpty())
        throw ValidationException(u"اطلاعات جلسه مطالعه معتبر نیست."_s);
    if (input.plannedMinutes <= 0 || input.actualSeconds <= 0)
        throw ValidationException(u"زمان جلسه مطالعه معتبر نیست."_s);
    // A missing mastery is fine and means the session was not rated; only a given one has to be in
    // range.
    if (input.mastery && (*input.mastery < 1 || *input.mastery > 5))
        throw ValidationException(u"میزان تسلط باید بین ۱ تا ۵ باشد."_s);
    // The copy lives in the coroutine's frame and shares ownership of the services, so they
    // outlast this object if it is destroyed while a task is awaited.
    const EducationUseCaseServices s = _s;
    const std::optional<QString> chapterId = normalizedEducationText(input.chapterId);
    const std::optional<QString> planId = normalizedEducationText(input.studyPlanId);
    const std::optional<QString> reviewOf = normalizedEducationText(input.reviewOfSessionId);
    {
        // Let go before the write, so the kept lists are patched in place.
        QCoro::Task<EducationSetup> reading = s.repository->getSetup();
        const EducationSetup setup = co_await std::move(reading);
        if (!setup.courseById(courseId))
            throw ValidationException(u"درس این جلسه دیگر وجود ندارد."_s);
        // A chapter has to belong to the session's own course; existing somewhere is not enough.
        if (chapterId && !belongs(setup.chapters, *chapterId, courseId))
            throw ValidationException(chapterRefused);
        if (planId && !belongs(setup.studyPlans, *planId, courseId))
            throw ValidationException(u"برنامه مطالعه این جلسه معتبر نیست."_s);
    }
    // Only a link given in this call is checked; one carried over from the earlier session is
    // taken as stored. The reviewed session must be of the same course.
    if (reviewOf) {
        QCoro::Task<std::optional<EducationStudySession>> finding = s.repository->findStudySession(*reviewOf);
        const std::optional<EducationStudySession> reviewed = co_await std::move(finding);
        if (!reviewed || reviewed->courseId != courseId)
            throw ValidationException(u"مرور انتخاب‌شده معتبر نیست."_s);
    }
    // None on the first save of this id; otherwise the source of the values kept below.
    QCoro::Task<std::optional<EducationStudySession>> findingEarlier = s.repository->findStudySession(id);
    const std::optional<EducationStudySession> earlier = co_await std::move(findingEarlier);

    EducationStudySession session;
    session.id = id;
    session.courseId = courseId;
    // A missing chapter means "keep", not "remove": saved first with chapter A and then without
    // one, the session still has A. The plan and the reviewed session below work the same way.
    session.chapterId = chapterId ? chapterId : (earlier ? earlier->chapterId : std::nullopt);
    // The topic has no such fallback, so a second call without one stores none.
    session.topic = normalizedEducationText(input.topic);
    session.plannedMinutes = input.plannedMinutes;
    session.actualSeconds = input.actualSeconds;
    session.startedAt = input.startedAt.toUtc();
    session.endedAt = input.endedAt.toUtc();
    session.completed = input.completed;
    session.activityType = input.activityType;
    session.source = input.source;
    session.mastery = input.mastery ? input.mastery : (earlier ? earlier->mastery : std::nullopt);
    session.studyPlanId = planId ? planId : (earlier ? earlier->studyPlanId : std::nullopt);
    session.reviewOfSessionId = reviewOf ? reviewOf : (earlier ? earlier->reviewOfSessionId : std::nullopt);
    // The due time is worked out from the end of the session only when this call brings a mastery.
    // Without one, the earlier due time stays next to the earlier mastery, so the two keep
    // matching.
    session.reviewDueAt = input.mastery ? EducationReviewPolicy::nextReviewAt(input.endedAt, input.mastery)
                                        : (earlier ? earlier->reviewDueAt : std::nullopt);
    // Carried over, or saving the same id again would reopen a review that was already completed.
    session.reviewCompletedAt = earlier ? earlier->reviewCompletedAt : std::nullopt;

    // The session is moved from here; the code below uses the stored record that comes back.
    QCoro::Task<EducationStudySession> writing = s.repository->saveStudySession(std::move(session));
    EducationStudySession stored = co_await std::move(writing);
    // The outer quietReminder also covers the setup read inside syncSession, which has no wrapper
    // of its own.
    QCoro::Task<void> syncing = quietReminder(syncSession(s, stored));
    co_await std::move(syncing);
    co_return stored;
}

// Only turns the minutes into a full record; the course and chapter checks, the write and the
// reminders are all done by the shared RecordEducationStudySession.
QCoro::Task<EducationStudySession> CreateEducationManualStudySession::call(CreateEducationManualStudySessionInput input)
{
    requireMinutes(input.minutes);
    const DateTime end = input.endedAt ? *input.endedAt : _s.clock->now();
    RecordEducationStudySessionInput record;
    // A new id for each call, so entering the same study twice stores two sessions instead of
    // rewriting one.
    record.id = _s.uuids->generateSortable();
    record.courseId = input.courseId;
    record.chapterId = input.chapterId;
    record.topic = input.topic;
    record.activityType = input.activityType;
    record.source = EducationStudySessionSource::manual;
    record.plannedMinutes = input.minutes;
    // Widened before the multiplication; 45 minutes become 2700 seconds. Planned and actual time
    // are equal for a manual entry.
    record.actualSeconds = qint64(input.minutes) * 60;
    // Counted back from the end: 45 minutes ending at 10:00 start at 9:15.
    record.startedAt = end.subtract(std::chrono::minutes(input.minutes));
    record.endedAt = end;
    record.completed = true;
    // A reference of its own keeps the recorder alive until its task is done, even if this object
    // goes first.
    const std::shared_ptr<RecordEducationStudySession> recorder = _record;
    QCoro::Task<EducationStudySession> recording = recorder->call(std::move(record));
    EducationStudySession stored = co_await std::move(recording);
    co_return stored;
}

// Builds on the stored session and uses nothing but the id of the one passed in, so an outdated
// copy held by the caller cannot overwrite fields that this call does not change.
QCoro::Task<EducationStudySession> UpdateEducationStudySession::call(UpdateEducationStudySessionInput input)
{
    if (input.minutes)
        requireMinutes(*input.minutes);
    const EducationUseCaseServices s = _s;
    QCoro::Task<std::optional<EducationStudySession>> finding = s.repository->findStudySession(input.session.id);
    const std::optional<EducationStudySession> stored = co_await std::move(finding);
    if (!stored)
        throw ValidationException(u"این جلسه مطالعه دیگر وجود ندارد."_s);
    const std::optional<QString> chapterId = normalizedEducationText(input.chapterId);
    if (chapterId) {
        QCoro::Task<EducationSetup> reading = s.repository->getSetup();
        const EducationSetup setup = co_await std::move(reading);
        // Compared with the stored course, since an update does not move a session to another
        // course.
        if (!belongs(setup.chapters, *chapterId, stored->courseId))
            throw ValidationException(chapterRefused);
    }
    const DateTime end = (input.endedAt ? *input.endedAt : stored->endedAt).toUtc();
    const std::optional<QString> topic = normalizedEducationText(input.topic);
    EducationStudySession::Changes changes;
    changes.chapterId = chapterId;
    // A blank or missing chapter asks for the link to be cleared, unlike in
    // RecordEducationStudySession, where it keeps the earlier one. The topic follows the same
    // rule.
    changes.clearChapterId = !chapterId;
    changes.topic = topic;
    changes.clearTopic = !topic;
    if (input.minutes) {
        // New minutes replace both the planned and the actual time: 30 gives 30 planned minutes
        // and 1800 actual seconds, with the start 30 minutes before the end.
        changes.plannedMinutes = *input.minutes;
        changes.actualSeconds = qint64(*input.minutes) * 60;
        changes.startedAt = end.subtract(std::chrono::minutes(*input.minutes));
    } else {
        // The start shifts by as much as the end does, so the span is kept: 9:00 to 9:40 with a
        // new end of 10:00 becomes 9:20 to 10:00. With no new end the shift is zero.
        changes.startedAt = stored->startedAt.add(end - stored->endedAt.toUtc());
    }
    changes.endedAt = end;
    changes.activityType = input.activityType;
    QCoro::Task<EducationStudySession> writing = s.repository->saveStudySession(stored->copyWith(changes));
    EducationStudySession saved = co_await std::move(writing);
    // The chapter, topic and times may have changed, so the reminders are planned anew from the
    // saved record.
    QCoro::Task<void> syncing = quietReminder(syncSession(s, saved));
    co_await std::move(syncing);
    co_return saved;
}

// The session is read before it is deleted because its plan id is needed afterwards. An unknown id
// is no error here: the delete and the cancel still run, and no plan is synced.
QCoro::Task<void> DeleteEducationStudySession::call(QString sessionId)
{
    const QString id = sessionId.trimmed();
    if (id.isEmpty())
        throw ValidationException(u"شناسه جلسه مطالعه معتبر نیست."_s);
    const EducationUseCaseServices s = _s;
    QCoro::Task<std::optional<EducationStudySession>> finding = s.repository->findStudySession(id);
    const std::optional<EducationStudySession> noted = co_await std::move(finding);
    const std::optional<QString> planId = noted ? noted->studyPlanId : std::nullopt;
    QCoro::Task<void> deleting = s.repository->deleteStudySession(id);
    co_await std::move(deleting);
    // Cancelled only once the delete has gone through, so a failed delete leaves the reminder in
    // place.
    QCoro::Task<void> cancelling = quietReminder(s.reminders->cancelReview(id));
    co_await std::move(cancelling);
    if (!planId)
        co_return;
    // Read again, so the plan is synced against a setup from after the delete.
    QCoro::Task<EducationSetup> rereading = s.repository->getSetup();
    const EducationSetup after = co_await std::move(rereading);
    if (const EducationStudyPlan *plan = findById(after.studyPlans, *planId)) {
        QCoro::Task<void> planned = quietReminder(s.reminders->syncStudyPlan(*plan, after));
        co_await std::move(planned);
    }
}

QCoro::Task<EducationTestSession> RecordEducationTestSession::call(RecordEducationTestSessionInput input)
{
    const QString courseId = input.courseId.trimmed();
    if (courseId.isEmpty() || input.totalQuestions <= 0)
        throw ValidationException(u"اطلاعات تست معتبر نیست."_s);
    // Has to come before the sum check, which a negative count could slip through: 25 correct, -5
    // wrong and 0 unanswered also add up to 20.
    if (input.correct < 0 || input.wrong < 0 || input.unanswered < 0)
        throw ValidationException(u"تعداد پاسخ‌ها نمی‌تواند منفی باشد."_s);
    // Each question is counted exactly once: 12 correct, 5 wrong and 3 unanswered fit a total of
    // 20.
    if (input.correct + input.wrong + input.unanswered != input.totalQuestions)
        throw ValidationException(
            u"جمع صحیح، غلط و نزده باید برابر تعداد کل تست‌ها باشد."_s);
    // Checked even when negative marking is off, so the stored rule is at least 1 either way.
    if (input.wrongPerCorrectPenalty < 1)
        throw ValidationException(u"قانون نمره منفی معتبر نیست."_s);
    if (input.durationSeconds && *input.durationSeconds < 0)
        throw ValidationException(u"زمان تست معتبر نیست."_s);
    const EducationUseCaseServices s = _s;
    QCoro::Task<EducationSetup> reading = s.repository->getSetup();
    const EducationSetup setup = co_await std::move(reading);
    if (!setup.courseById(courseId))
        throw ValidationException(u"این درس دیگر وجود ندارد."_s);
    const std::optional<QString> chapterId = normalizedEducationText(input.chapterId);
    if (chapterId && !belongs(setup.chapters, *chapterId, courseId))
        throw ValidationException(chapterRefused);
    const std::optional<QString> givenId = normalizedEducationText(input.id);
    // The values go by position and several neighbours are plain ints, so swapping two of them
    // would still compile. A given id is used as it is, with no look at an earlier test, so
    // nothing is carried over as it is for study sessions.
    EducationTestSession test{givenId ? *givenId : s.uuids->generateSortable(),
                              courseId,
                              chapterId,
                              input.totalQuestions,
                              input.correct,
                              input.wrong,
                              input.unanswered,
                              input.negativeMarkingEnabled,
                              input.wrongPerCorrectPenalty,
                              input.durationSeconds,
                              input.startedAt.toUtc(),
                              input.endedAt.toUtc(),
                              input.source,
                              normalizedEducationText(input.note)};
    QCoro::Task<EducationTestSession> writing = s.repository->saveTestSession(std::move(test));
    EducationTestSession stored = co_await std::move(writing);
    co_return stored;
}

QCoro::Task<EducationTestSession> UpdateEducationTestSession::call(UpdateEducationTestSessionInput input)
{
    // The counts replace the stored ones as a set, so they are checked together and share one
    // message.
    if (input.totalQuestions <= 0 || input.correct < 0 || input.wrong < 0 || input.unanswered < 0
        || input.correct + input.wrong + input.unanswered != input.totalQuestions)
        throw ValidationException(u"تعداد تست‌ها معتبر نیست."_s);
    if (input.durationSeconds && *input.durationSeconds < 0)
        throw ValidationException(u"زمان تست معتبر نیست."_s);
    if (input.wrongPerCorrectPenalty < 1)
        throw ValidationException(u"قانون نمره منفی معتبر نیست."_s);
    const EducationUseCaseServices s = _s;
    QCoro::Task<EducationSetup> reading = s.repository->getSetup();
    const EducationSetup setup = co_await std::move(reading);
    // Points into setup, which therefore has to stay alive until copyWith below.
    const EducationTestSession *stored = findById(setup.testSessions, input.session.id);
    if (!stored)
        throw ValidationException(u"این تست دیگر وجود ندارد."_s);
    const std::optional<QString> chapterId = normalizedEducationText(input.chapterId);
    if (chapterId && !belongs(setup.chapters, *chapterId, stored->courseId))
        throw ValidationException(chapterRefused);
    const DateTime end = (input.endedAt ? *input.endedAt : stored->endedAt).toUtc();
    const std::optional<QString> note = normalizedEducationText(input.note);
    EducationTestSession::Changes changes;
    changes.chapterId = chapterId;
    changes.clearChapterId = !chapterId;
    changes.totalQuestions = input.totalQuestions;
    changes.correct = input.correct;
    changes.wrong = input.wrong;
    changes.unanswered = input.unanswered;
    changes.negativeMarkingEnabled = input.negativeMarkingEnabled;
    changes.wrongPerCorrectPenalty = input.wrongPerCorrectPenalty;
    changes.durationSeconds = input.durationSeconds;
    changes.clearDuration = !input.durationSeconds;
    // The start is always derived again: 600 seconds ending at 10:00 start at 9:50. Without a
    // duration the stored one is cleared and the start equals the end.
    changes.startedAt = input.durationSeconds ? end.subtract(std::chrono::seconds(*input.durationSeconds)) : end;
    changes.endedAt = end;
    changes.note = note;
    changes.clearNote = !note;
    QCoro::Task<EducationTestSession> writing = s.repository->saveTestSession(stored->copyWith(changes));
    EducationTestSession saved = co_await std::move(writing);
    co_return saved;
}

// Needs no read first, as no reminder or plan is synced for a test.
QCoro::Task<void> DeleteEducationTestSession::call(QString testId)
{
    const QString id = testId.trimmed();
    if (id.isEmpty())
        throw ValidationException(u"شناسه جلسه تست معتبر نیست."_s);
    const std::shared_ptr<EducationRepository> repository = _s.repository;
    QCoro::Task<void> deleting = repository->deleteTestSession(id);
    co_await std::move(deleting);
}

// Writes the completion time onto the session that was studied, not onto the one that reviewed it.
QCoro::Task<void> CompleteEducationReview::call(DateTime at, QString reviewedSessionId)
{
    const QString id = reviewedSessionId.trimmed();
    if (id.isEmpty())
        co_return;
    const EducationUseCaseServices s = _s;
    QCoro::Task<std::optional<EducationStudySession>> finding = s.repository->findStudySession(id);
    const std::optional<EducationStudySession> reviewed = co_await std::move(finding);
    if (!reviewed)
        throw ValidationException(u"مرور اصلی پیدا نشد."_s);
    // A repeated call keeps the first completion time and writes nothing.
    if (reviewed->reviewCompletedAt)
        co_return;
    EducationStudySession::Changes changes;
    changes.reviewCompletedAt = at.toUtc();
    QCoro::Task<EducationStudySession> writing = s.repository->saveStudySession(reviewed->copyWith(changes));
    co_await std::move(writing);
    // After the write, so the reminder stays if the completion could not be stored.
    QCoro::Task<void> cancelling = quietReminder(s.reminders->cancelReview(id));
    co_await std::move(cancelling);
}

} // namespace vevuvi
