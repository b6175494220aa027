/*
 * Sets up the first profile and course, and creates, edits and deletes courses and chapters
 * through the repository. Titles are trimmed and checked before a write, and chapter calls first
 * read the setup to check that what they refer to exists and that titles don't clash within a
 * course. Deletions tidy up around the write: a course has its reminders cancelled afterwards,
 * while a chapter is first detached from its study and test sessions. quietReminder, also used by
 * the agenda use cases, turns reminder failures into log entries.
 */
#include "features/education/domain/usecases/education_course_use_cases.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/education/domain/education_reminder_coordinator.h"
#include "features/education/domain/education_repository.h"
#include "features/education/domain/usecases/education_validators.h"

#include <QLoggingCategory>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
Q_LOGGING_CATEGORY(educationReminderLog, "vevuvi.education.reminders")

QString folded(const QString &title)
{
    // For comparing only; the stored title keeps its case. " Algebra" and "algebra" match, but
    // differing spaces inside a title still count.
    return title.trimmed().toLower();
}
} // namespace

// Awaits the work and ends normally even if it throws, so a caller whose write is already stored
// doesn't report a failure. Don't wrap repository writes in it: their errors would be lost to the
// caller.
QCoro::Task<void> quietReminder(QCoro::Task<void> work)
{
    try {
        co_await work;
    } catch (const std::exception &error) {
        qCWarning(educationReminderLog) << "reminder call failed:" << error.what();
    } catch (...) {
        // Without this branch, something thrown that isn't a std::exception would still reach the
        // caller.
        qCWarning(educationReminderLog) << "reminder call failed";
    }
}

QCoro::Task<EducationSetup> CompleteEducationOnboarding::call(EducationOnboardingInput input)
{
    const QString title = input.courseTitle.trimmed();
    if (title.isEmpty())
        throw ValidationException(u"نام اولین درس را وارد کن."_s, u"validation_error"_s,
                                  FieldErrors{{u"courseTitle"_s, u"نام درس لازم است."_s}});
    // Measured after trimming; a title of exactly maxLength passes. The field error is keyed
    // `courseTitle`, the name of the input field.
    if (title.size() > EducationCourseValidator::maxLength)
        throw ValidationException(u"نام درس کمی کوتاه‌تر باشد."_s, u"validation_error"_s,
                                  FieldErrors{{u"courseTitle"_s, u"نام درس حداکثر ۸۰ نویسه باشد."_s}});
    const DateTime now = _s.clock->utcNow();
    EducationProfile profile{
        _s.uuids->generateSortable(),         input.track, normalizedEducationText(input.studyField),
        normalizedEducationText(input.stage), now,         now};
    EducationCourse course{
        _s.uuids->generateSortable(), title, normalizedEducationText(input.instructorName), input.colorValue, now, now};
    // Held locally so the repository stays alive and reachable across the suspension without
    // `this`.
    const std::shared_ptr<EducationRepository> repository = _s.repository;
    // Named tasks, not temporaries inside a co_await: g++ 12 destroys those twice.
    QCoro::Task<EducationSetup> writing = repository->completeOnboarding(std::move(profile), std::move(course));
    // Profile and course went into one repository call, so there is no step between them here at
    // which only one has been handed over.
    EducationSetup setup = co_await std::move(writing);
    co_return setup;
}

QCoro::Task<EducationCourse> CreateEducationCourse::call(CreateEducationCourseInput input)
{
    const DateTime now = _s.clock->utcNow();
    const QString id = _s.uuids->generateSortable();
    // Throws on a bad title before the repository is called; the id generated above is then simply
    // dropped.
    const QString title = EducationCourseValidator::validateTitle(input.title);
    const std::optional<QString> instructor = EducationCourseValidator::cleanInstructor(input.instructorName);
    const std::shared_ptr<EducationRepository> repository = _s.repository;
    QCoro::Task<EducationCourse> writing =
        repository->createCourse(EducationCourse{id, title, instructor, input.colorValue, now, now});
    EducationCourse stored = co_await std::move(writing);
    co_return stored;
}

QCoro::Task<EducationCourse> UpdateEducationCourse::call(UpdateEducationCourseInput input)
{
    const std::optional<QString> instructor = EducationCourseValidator::cleanInstructor(input.instructorName);
    const QString title = EducationCourseValidator::validateTitle(input.title);
    EducationCourse::Changes changes;
    changes.title = title;
    changes.colorValue = input.colorValue;
    changes.updatedAt = _s.clock->utcNow();
    changes.instructorName = instructor;
    // Set when the cleaned name is empty, so that a former instructor is removed rather than kept.
    changes.clearInstructorName = !instructor;
    const std::shared_ptr<EducationRepository> repository = _s.repository;
    QCoro::Task<EducationCourse> writing = repository->updateCourse(input.course.copyWith(changes));
    EducationCourse stored = co_await std::move(writing);
    co_return stored;
}

QCoro::Task<void> DeleteEducationCourse::call(QString courseId)
{
    const QString id = courseId.trimmed();
    if (id.isEmpty())
        throw ValidationException(u"شناسه درس معتبر نیست."_s);
    const EducationUseCaseServices s = _s;
    QCoro::Task<EducationSetup> reading = s.repository->getSetup();
    // Has to be read before the deletion: cancelCourse is given the setup as it was with the
    // course still in it. If this read fails, nothing is deleted.
    EducationSetup before = co_await std::move(reading);
    QCoro::Task<void> deleting = s.repository->deleteCourse(id);
    co_await std::move(deleting);
    QCoro::Task<void> cancelling = quietReminder(s.reminders->cancelCourse(id, std::move(before)));
    co_await std::move(cancelling);
}

QCoro::Task<EducationChapter> CreateEducationChapter::call(CreateEducationChapterInput input)
{
    const QString courseId = input.courseId.trimmed();
    const QString title = input.title.trimmed();
    if (courseId.isEmpty() || title.isEmpty())
        throw ValidationException(u"نام درس و فصل معتبر نیست."_s);
    const EducationUseCaseServices s = _s;
    QCoro::Task<EducationSetup> reading = s.repository->getSetup();
    const EducationSetup setup = co_await std::move(reading);
    if (!setup.courseById(courseId))
        throw ValidationException(u"این درس دیگر وجود ندارد."_s);
    // Empty until a chapter of this course is seen, which tells "no chapters" apart from a highest
    // order of 0.
    std::optional<qint64> highest;
    for (const EducationChapter &chapter : setup.chapters) {
        if (chapter.courseId != courseId)
            continue;
        // Titles need to be unique within their course only, as chapters of other courses were
        // skipped above.
        if (folded(chapter.title) == folded(title))
            throw ValidationException(u"فصلی با این نام از قبل وجود دارد."_s);
        // value_or seeds the first round with the chapter's own order, so negative orders work
        // too.
        highest = std::max(highest.value_or(chapter.order), chapter.order);
    }
    const DateTime now = s.clock->utcNow();
    // A new chapter goes to the end: orders 0, 3 and 1 give 4, leaving the gap at 2, and a course
    // without chapters starts at 0.
    EducationChapter chapter{s.uuids->generateSortable(),       courseId,     title, highest ? *highest + 1 : 0,
                             EducationChapterStage::notStarted, std::nullopt, now,   now};
    QCoro::Task<EducationChapter> writing = s.repository->saveChapter(std::move(chapter));
    EducationChapter stored = co_await std::move(writing);
    co_return stored;
}

QCoro::Task<EducationChapter> UpdateEducationChapter::call(UpdateEducationChapterInput input)
{
    const QString title = input.title.trimmed();
    if (title.isEmpty())
        throw ValidationException(u"نام فصل را وارد کن."_s);
    // Having no manual progress is allowed; a given value may be 0 or 100 but nothing beyond.
    if (input.manualProgressPercent && (*input.manualProgressPercent < 0 || *input.manualProgressPercent > 100))
        throw ValidationException(u"پیشرفت باید بین ۰ تا ۱۰۰ باشد."_s);
    const EducationUseCaseServices s = _s;
    QCoro::Task<EducationSetup> reading = s.repository->getSetup();
    const EducationSetup setup = co_await std::move(reading);
    // The iterator points into `setup`, which lives in the coroutine frame, so it stays valid
    // across the awaits below.
    const auto stored = std::find_if(setup.chapters.cbegin(), setup.chapters.cend(),
                                     [&input](const EducationChapter &c) { return c.id == input.chapter.id; });
    if (stored == setup.chapters.cend())
        throw ValidationException(u"این فصل دیگر وجود ندارد."_s);
    for (const EducationChapter &other : setup.chapters) {
        // Compares with the stored chapter's course, not the caller's copy. Skipping its own id
        // lets a chapter keep its title or change just its case.
        if (other.courseId == stored->courseId && other.id != stored->id && folded(other.title) == folded(title))
            throw ValidationException(u"فصلی با این نام از قبل وجود دارد."_s);
    }
    EducationChapter::Changes changes;
    changes.title = title;
    changes.stage = input.stage;
    changes.manualProgressPercent = input.manualProgressPercent;
    // Leaving the percentage out of the input removes the manual value.
    changes.clearManualProgress = !input.manualProgressPercent;
    changes.updatedAt = s.clock->utcNow();
    // Built from the stored chapter, so fields not named in `changes` keep their current values
    // even if the caller's copy is old.
    QCoro::Task<EducationChapter> writing = s.repository->saveChapter(stored->copyWith(changes));
    EducationChapter saved = co_await std::move(writing);
    co_return saved;
}

QCoro::Task<void> DeleteEducationChapter::call(QString chapterId)
{
    const QString id = chapterId.trimmed();
    if (id.isEmpty())
        throw ValidationException(u"شناسه فصل معتبر نیست."_s);
    const EducationUseCaseServices s = _s;
    QCoro::Task<EducationSetup> reading = s.repository->getSetup();
    const EducationSetup setup = co_await std::move(reading);
    // An unknown id ends quietly, so deleting the same chapter twice isn't an error.
    if (std::none_of(setup.chapters.cbegin(), setup.chapters.cend(),
                     [&id](const EducationChapter &c) { return c.id == id; }))
        co_return;
    // One change object serves every session, since it does no more than clear the chapter.
    EducationStudySession::Changes detachStudy;
    detachStudy.clearChapterId = true;
    // Sessions are kept and merely lose their chapter. They are written one by one before the
    // deletion, so if a write throws, the chapter is still there and a retry handles just the
    // sessions that still refer to it.
    for (const EducationStudySession &session : setup.studySessions) {
        if (session.chapterId != id)
            continue;
        QCoro::Task<EducationStudySession> writing = s.repository->saveStudySession(session.copyWith(detachStudy));
        co_await std::move(writing);
    }
    EducationTestSession::Changes detachTest;
    detachTest.clearChapterId = true;
    for (const EducationTestSession &test : setup.testSessions) {
        if (test.chapterId != id)
            continue;
        QCoro::Task<EducationTestSession> writing = s.repository->saveTestSession(test.copyWith(detachTest));
        co_await std::move(writing);
    }
    // Last, once no session from the setup read above refers to the chapter.
    QCoro::Task<void> deleting = s.repository->deleteChapter(id);
    co_await std::move(deleting);
}

} // namespace vevuvi
