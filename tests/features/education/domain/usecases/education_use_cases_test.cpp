// Courses, onboarding, chapters, the agenda and study plans: their rules, what they store and
// the reminders they touch.
#include "core/errors/app_exception.h"
#include "features/education/domain/usecases/education_agenda_use_cases.h"
#include "features/education/domain/usecases/education_course_use_cases.h"
#include "support/expect_throws.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/in_memory_education_repository.h"
#include "support/recording_education_reminders.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Runs the use cases for courses, onboarding, chapters, agenda items and study plans against
// in-memory doubles. The fixture seeds a profile and two courses and stops the clock at a known
// moment, so stamps can be compared exactly. Two logs carry most of the checks: the repository's
// changes show what was written and in which order, and the reminder calls show what was synced or
// cancelled afterwards. Refused calls are matched by message, and often by a change count that has
// not moved.
class EducationUseCasesTest : public ::testing::Test {
protected:
    EducationUseCasesTest()
    {
        repository->setup.profile = EducationProfile{u"p"_s, EducationTrack::university, {}, {}, now, now};
        repository->setup.courses = {course(u"c1"_s), course(u"c2"_s)};
    }

    // The creation date of 1 January differs from the fixture's now, so a test can tell a kept
    // date from a fresh stamp.
    static EducationCourse course(const QString &id)
    {
        return EducationCourse{id, u"درس "_s + id, std::nullopt, 0xFF3366CC, DateTime::utc(2026, 1, 1), {}};
    }
    EducationUseCaseServices services() const { return {repository, uuids, clock, reminders}; }
    // The message of the ValidationException the call throws.
    template <typename F>
    QString refusal(F &&call)
    {
        const auto error = testing::expectThrows<ValidationException>(call);
        EXPECT_EQ(error.code(), u"validation_error"_s);
        return error.message();
    }

    // Must be declared before clock, whose initializer reads it; the constructor uses it for the
    // profile's stamps too.
    const DateTime now = DateTime::utc(2026, 3, 7, 8);
    std::shared_ptr<testing::InMemoryEducationRepository> repository =
        std::make_shared<testing::InMemoryEducationRepository>();
    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(now);
    std::shared_ptr<testing::RecordingEducationReminders> reminders =
        std::make_shared<testing::RecordingEducationReminders>();
};

TEST_F(EducationUseCasesTest, CourseTitlesAndInstructorsAreTrimmedAndBounded)
{
    CreateEducationCourse create(services());
    struct Case {
        QString title;
        QString instructor;
        std::optional<QString> refused;
    };
    // An empty refusal means the row is accepted. Length is measured after trimming: the second
    // title has 2 + 80 + 1 = 83 characters but is stored as 80. Both names allow 80 and refuse 81.
    const Case cases[] = {
        {QString(80, u'ا'), u""_s, std::nullopt},
        {u"  "_s + QString(80, u'ا') + u" "_s, u"  "_s, std::nullopt},
        {QString(81, u'ا'), u""_s, u"نام درس کمی کوتاه‌تر باشد."_s},
        {u"   "_s, u""_s, u"نام درس را وارد کن."_s},
        {u"ریاضی"_s, QString(81, u'x'), u"نام استاد یا مدرس کمی کوتاه‌تر باشد."_s},
        // With both wrong a creation reports the title.
        {u""_s, QString(81, u'x'), u"نام درس را وارد کن."_s},
    };
    for (const Case &c : cases) {
        const qsizetype before = repository->changes.size();
        if (c.refused) {
            EXPECT_EQ(refusal([&] { testing::waitFor(create.call({c.title, c.instructor, 1})); }), *c.refused);
            EXPECT_EQ(repository->changes.size(), before) << "a refused call writes nothing";
            continue;
        }
        const EducationCourse stored = testing::waitFor(create.call({c.title, c.instructor, 1}));
        EXPECT_EQ(stored.title, c.title.trimmed());
        // Holds because the accepted rows have a blank instructor, which is stored as no value. An
        // accepted row with a real name would need its own expectation.
        EXPECT_FALSE(stored.instructorName.has_value());
        EXPECT_EQ(stored.createdAt, now);
        EXPECT_EQ(stored.updatedAt, now);
    }
    // The same refusal carries a second, more exact text under the field name title, separate from
    // the general message checked above.
    const auto error = testing::expectThrows<ValidationException>([&] {
        testing::waitFor(create.call({QString(81, u'ا'), u""_s, 1}));
    });
    EXPECT_EQ(error.fieldErrors().value(u"title"_s), u"نام درس حداکثر ۸۰ نویسه باشد."_s);

    // An edit reports the instructor first, and a blank name clears the stored one.
    UpdateEducationCourse update(services());
    EducationCourse taught = course(u"c1"_s);
    taught.instructorName = u"دکتر رضایی"_s;
    // Both fields are wrong here, a blank title and an instructor of 81 characters, so the message
    // reveals which check comes first.
    EXPECT_EQ(refusal([&] {
                  testing::waitFor(update.call({taught, u""_s, QString(81, u'x'), 2}));
              }),
              u"نام استاد یا مدرس کمی کوتاه‌تر باشد."_s);
    const EducationCourse edited = testing::waitFor(update.call({taught, u" جبر "_s, u" "_s, 2}));
    EXPECT_EQ(edited.title, u"جبر"_s);
    EXPECT_FALSE(edited.instructorName.has_value());
    EXPECT_EQ(edited.createdAt, taught.createdAt);
    EXPECT_TRUE(reminders->calls.isEmpty()) << "courses touch no reminder";
}

TEST_F(EducationUseCasesTest, OnboardingWritesTheProfileAndFirstCourseTogether)
{
    // Drops the seeded profile and courses, so the profile and the single course checked below can
    // only come from onboarding.
    repository->setup = {};
    CompleteEducationOnboarding onboard(services());
    EXPECT_EQ(refusal([&] {
                  testing::waitFor(onboard.call({EducationTrack::school, {}, {}, u" "_s, {}, 0}));
              }),
              u"نام اولین درس را وارد کن."_s);
    // Onboarding accepts an instructor name of 200 characters, though creating or editing a course
    // stops at 80. Sharing one check between them would break this.
    const QString longName = QString(200, u'م');
    const EducationSetup setup = testing::waitFor(
        onboard.call({EducationTrack::entranceExam, u" "_s, u"  "_s, u" شیمی "_s, u" "_s + longName, 0xFF00AA00}));
    ASSERT_TRUE(setup.profile.has_value());
    EXPECT_EQ(setup.profile->track, EducationTrack::entranceExam);
    EXPECT_FALSE(setup.profile->studyField.has_value());
    EXPECT_FALSE(setup.profile->stage.has_value());
    ASSERT_EQ(setup.courses.size(), 1);
    EXPECT_EQ(setup.courses[0].title, u"شیمی"_s);
    EXPECT_EQ(setup.courses[0].instructorName, longName);
    EXPECT_EQ(setup.courses[0].createdAt, setup.profile->createdAt);
    EXPECT_NE(setup.courses[0].id, setup.profile->id);
    // One entry for both records: profile and course are saved in a single write, and the refused
    // call before it left no trace.
    EXPECT_EQ(repository->changes, QStringList{u"onboarding_completed"_s});
}

TEST_F(EducationUseCasesTest, DeletingACourseCancelsTheRemindersOfWhatItHad)
{
    // One agenda item and one plan on c1, so that the deletion has something whose reminders need
    // cancelling.
    repository->setup.agendaItems = {EducationAgendaItem{u"a1"_s, u"c1"_s}};
    repository->setup.studyPlans = {EducationStudyPlan{u"p1"_s, u"c1"_s}};
    DeleteEducationCourse remove(services());
    EXPECT_EQ(refusal([&] { testing::waitFor(remove.call(u"  "_s)); }), u"شناسه درس معتبر نیست."_s);
    testing::waitFor(remove.call(u" c1 "_s));
    EXPECT_EQ(repository->changes, QStringList{u"course_deleted"_s});
    EXPECT_TRUE(repository->setup.agendaItems.isEmpty());
    // Reminders are cancelled by one call for the whole course, not item by item.
    EXPECT_EQ(reminders->calls, QStringList{u"cancelCourse:c1"_s});
    // The repository has already lost the item at this point, yet the reminders still receive it.
    // The setup has to be read before the deletion, or there would be nothing left to tell which
    // reminders to cancel.
    EXPECT_EQ(reminders->cancelledCourseSetup.agendaItems.size(), 1) << "the setup as it was before";
    EXPECT_EQ(reminders->cancelledCourseSetup.studyPlans.size(), 1);
}

TEST_F(EducationUseCasesTest, ChaptersTakeTheNextOrderAndUniqueTitles)
{
    CreateEducationChapter create(services());
    // c2 has no chapters yet, so its first one gets order 0.
    const EducationChapter first = testing::waitFor(create.call({u"c2"_s, u" حد "_s}));
    EXPECT_EQ(first.order, 0);
    EXPECT_EQ(first.title, u"حد"_s);
    // Leaves a gap in the orders of c1. The next chapter gets the highest plus one, 5 + 1 = 6;
    // going by the count would give 3, which is below an order already taken.
    for (const qint64 order : {0, 1, 5})
        repository->setup.chapters.append(
            EducationChapter{u"h"_s + QString::number(order), u"c1"_s, u"Chapter "_s + QString::number(order), order});
    EXPECT_EQ(testing::waitFor(create.call({u"c1"_s, u"مشتق"_s})).order, 6);

    struct Case {
        CreateEducationChapterInput input;
        QString refused;
    };
    // The first title matches the stored "Chapter 5" once trimmed and compared without regard to
    // case.
    const Case cases[] = {
        {{u"c1"_s, u"  chapter 5 "_s}, u"فصلی با این نام از قبل وجود دارد."_s},
        {{u"gone"_s, u"x"_s}, u"این درس دیگر وجود ندارد."_s},
        {{u" "_s, u"x"_s}, u"نام درس و فصل معتبر نیست."_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(refusal([&] { testing::waitFor(create.call(c.input)); }), c.refused);
    // Titles need to be unique only within a course, and so are orders: c2 has one chapter, at
    // order 0, so this one gets 1.
    EXPECT_EQ(testing::waitFor(create.call({u"c2"_s, u"Chapter 5"_s})).order, 1) << "the same title elsewhere";

    UpdateEducationChapter update(services());
    // Index 3 is the chapter with order 5: the one created in c2 comes first, then those with
    // orders 0, 1 and 5.
    const EducationChapter five = repository->setup.chapters[3];
    // A chapter does not clash with itself, so changing only the case of its title is allowed. The
    // order stays, and 100 percent is still in range.
    const EducationChapter renamed =
        testing::waitFor(update.call({five, u"CHAPTER 5"_s, EducationChapterStage::studying, 100}));
    EXPECT_EQ(renamed.order, 5);
    EXPECT_EQ(renamed.manualProgressPercent, 100);
    EXPECT_EQ(refusal([&] {
                  testing::waitFor(update.call({five, u"x"_s, EducationChapterStage::studying, 101}));
              }),
              u"پیشرفت باید بین ۰ تا ۱۰۰ باشد."_s);
    // The title of another chapter in the same course is refused for an edit as it is for a
    // creation.
    EXPECT_EQ(refusal([&] {
                  testing::waitFor(update.call({five, u"Chapter 0"_s, EducationChapterStage::studying, {}}));
              }),
              u"فصلی با این نام از قبل وجود دارد."_s);
}

TEST_F(EducationUseCasesTest, DeletingAChapterDetachesItsSessions)
{
    repository->setup.chapters = {EducationChapter{u"h1"_s, u"c1"_s, u"x"_s, 0}};
    // A rated study session and a test session both point at the chapter; the rating is there to
    // show that detaching leaves other fields alone.
    EducationStudySession study{u"s1"_s, u"c1"_s, u"h1"_s};
    study.mastery = 4;
    repository->setup.studySessions = {study};
    repository->setup.testSessions = {EducationTestSession{u"t1"_s, u"c1"_s, u"h1"_s}};
    DeleteEducationChapter remove(services());
    // Deleting an unknown chapter is no error and writes nothing.
    testing::waitFor(remove.call(u"unknown"_s));
    EXPECT_TRUE(repository->changes.isEmpty());
    testing::waitFor(remove.call(u"h1"_s));
    // The sessions are saved without their chapter before the chapter itself goes, so at no step
    // does a stored session point at a chapter that is gone.
    EXPECT_EQ(repository->changes,
              (QStringList{u"study_session_saved"_s, u"test_session_saved"_s, u"chapter_deleted"_s}));
    EXPECT_FALSE(repository->setup.studySessions[0].chapterId.has_value());
    EXPECT_EQ(repository->setup.studySessions[0].mastery, 4);
    EXPECT_FALSE(repository->setup.testSessions[0].chapterId.has_value());
}

TEST_F(EducationUseCasesTest, AgendaItemsStoreTheDaysAndLengthOfTheirKind)
{
    CreateEducationAgendaItem create(services());
    // 2026-03-11 is a Wednesday.
    const DateTime wednesday = DateTime::local(2026, 3, 11, 10);
    using Kind = EducationAgendaKind;
    using Recurrence = EducationAgendaRecurrence;
    struct Case {
        Kind kind;
        Recurrence recurrence;
        QList<int> weekdays;
        std::optional<int> duration;
        QList<int> storedWeekdays;
        std::optional<int> storedDuration;
        Recurrence storedRecurrence;
    };
    // Weekly class days lose repeats and numbers outside 1 to 7 and come out sorted: 3, 3, 9, 1
    // becomes 1, 3. If none are left, as with 0 and 8, the day of the date is used, here Wednesday
    // as 3, and a missing length becomes 60. A class that does not repeat keeps no days. Exams and
    // assignments drop days, length and recurrence, so even 5 minutes is accepted there.
    const Case cases[] = {
        {Kind::classSession, Recurrence::weekly, {3, 3, 9, 1}, 90, {1, 3}, 90, Recurrence::weekly},
        {Kind::classSession, Recurrence::weekly, {0, 8}, std::nullopt, {3}, 60, Recurrence::weekly},
        {Kind::classSession, Recurrence::none, {1, 2}, 15, {}, 15, Recurrence::none},
        {Kind::classSession, Recurrence::none, {}, 480, {}, 480, Recurrence::none},
        {Kind::exam, Recurrence::weekly, {1}, 120, {}, std::nullopt, Recurrence::none},
        {Kind::assignment, Recurrence::weekly, {1}, 5, {}, std::nullopt, Recurrence::none},
    };
    for (const Case &c : cases) {
        const EducationAgendaItem item = testing::waitFor(
            create.call({u" c1 "_s, c.kind, u" کلاس "_s, wednesday, c.duration, c.recurrence, c.weekdays, u" "_s}));
        EXPECT_EQ(item.courseId, u"c1"_s);
        EXPECT_EQ(item.weekdays, c.storedWeekdays);
        EXPECT_EQ(item.durationMinutes, c.storedDuration);
        EXPECT_EQ(item.recurrence, c.storedRecurrence);
        // The time was given as local and is stored in UTC, still the same moment.
        EXPECT_TRUE(item.scheduledAt.isUtc());
        EXPECT_TRUE(item.scheduledAt.isAtSameMomentAs(wednesday));
        EXPECT_FALSE(item.note.has_value());
        // Syncing uses the id the new item was given, so it has to follow the creation of the
        // item.
        EXPECT_EQ(reminders->calls.last(), u"syncAgendaItem:"_s + item.id);
    }

    struct Refusal {
        CreateEducationAgendaItemInput input;
        QString message;
    };
    // Lengths 14 and 481 lie one minute outside the limits accepted above, 15 and 480. The third
    // row has both title and note too long, and the title is reported.
    const Refusal refusals[] = {
        {{u"c1"_s, Kind::classSession, u"x"_s, wednesday, 14, Recurrence::none, {}, {}},
         u"مدت هر جلسه باید بین ۱۵ دقیقه تا ۸ ساعت باشد."_s},
        {{u"c1"_s, Kind::classSession, u"x"_s, wednesday, 481, Recurrence::none, {}, {}},
         u"مدت هر جلسه باید بین ۱۵ دقیقه تا ۸ ساعت باشد."_s},
        {{u"c1"_s, Kind::exam, QString(121, u'x'), wednesday, {}, Recurrence::none, {}, QString(601, u'x')},
         u"عنوان باید کوتاه‌تر از ۱۲۰ نویسه باشد."_s},
        {{u"c1"_s, Kind::exam, u"x"_s, wednesday, {}, Recurrence::none, {}, QString(601, u'x')},
         u"یادداشت باید کوتاه‌تر از ۶۰۰ نویسه باشد."_s},
        {{u"deleted"_s, Kind::exam, u"x"_s, wednesday, {}, Recurrence::none, {}, {}}, u"این درس دیگر وجود ندارد."_s},
    };
    const qsizetype written = repository->changes.size();
    for (const Refusal &r : refusals)
        EXPECT_EQ(refusal([&] { testing::waitFor(create.call(r.input)); }), r.message);
    EXPECT_EQ(repository->changes.size(), written);
}

TEST_F(EducationUseCasesTest, EditsKeepTheCompletionAndOnlyAssignmentsToggle)
{
    const DateTime at = DateTime::local(2026, 3, 12, 9);
    // Starts as a completed assignment, so the edit below can change its kind and show what
    // happens to the completion.
    EducationAgendaItem done{u"a1"_s, u"c1"_s, EducationAgendaKind::assignment, u"تمرین"_s, at.toUtc()};
    done.completedAt = DateTime::utc(2026, 3, 1);
    repository->setup.agendaItems = {done};
    UpdateEducationAgendaItem update(services());
    // An edit reports the note first.
    EXPECT_EQ(
        refusal([&] {
            testing::waitFor(update.call({done, EducationAgendaKind::exam, u""_s, at, {}, {}, {}, QString(601, u'x')}));
        }),
        u"یادداشت باید کوتاه‌تر از ۶۰۰ نویسه باشد."_s);
    // Turning the assignment into an exam drops the 90 minutes and the weekday, as a creation
    // would, but keeps the completion.
    const EducationAgendaItem exam = testing::waitFor(update.call(
        {done, EducationAgendaKind::exam, u"میان‌ترم"_s, at, 90, EducationAgendaRecurrence::weekly, {1}, {}}));
    EXPECT_EQ(exam.completedAt, done.completedAt);
    EXPECT_FALSE(exam.durationMinutes.has_value());
    EXPECT_TRUE(exam.weekdays.isEmpty());

    ToggleEducationAssignment toggle(services());
    const qsizetype written = repository->changes.size();
    // The kind decides, not the completion: this exam carries a completion time and is still
    // refused, with nothing written.
    EXPECT_EQ(refusal([&] { testing::waitFor(toggle.call(exam)); }),
              u"فقط تکلیف را می‌توان انجام‌شده علامت زد."_s);
    EXPECT_EQ(repository->changes.size(), written);

    // With the completion removed, toggling stamps the clock's time; toggling the result clears it
    // again. The reminder is synced because an assignment's state has changed.
    EducationAgendaItem open = done;
    open.completedAt.reset();
    const EducationAgendaItem ticked = testing::waitFor(toggle.call(open));
    EXPECT_EQ(ticked.completedAt, now);
    EXPECT_EQ(reminders->calls.last(), u"syncAgendaItem:a1"_s);
    EXPECT_FALSE(testing::waitFor(toggle.call(ticked)).completedAt.has_value());

    DeleteEducationAgendaItem remove(services());
    EXPECT_EQ(refusal([&] { testing::waitFor(remove.call(u" "_s)); }), u"شناسه برنامه تحصیلی معتبر نیست."_s);
}

TEST_F(EducationUseCasesTest, AStoredWriteSucceedsThoughItsReminderReloadFails)
{
    // Makes the reminder double fail. The call must still return the stored item: the write is
    // already done, and an error here would report a failure for something that was saved.
    reminders->failing = true;
    CreateEducationAgendaItem create(services());
    const EducationAgendaItem item = testing::waitFor(create.call({u"c1"_s,
                                                                   EducationAgendaKind::exam,
                                                                   u"پایان‌ترم"_s,
                                                                   DateTime::local(2026, 4, 1, 9),
                                                                   {},
                                                                   {},
                                                                   {},
                                                                   {}}));
    EXPECT_EQ(repository->setup.agendaItems.size(), 1);
    EXPECT_EQ(repository->setup.agendaItems[0].id, item.id);
}

TEST_F(EducationUseCasesTest, StudyPlansNeedDaysMinutesAndAnExamOfTheirCourse)
{
    // 2026-03-07 is a Saturday.
    const DateTime saturday = DateTime::local(2026, 3, 7, 22, 30);
    // Only exam1 can be the target of a plan for c1: exam2 belongs to the other course, and class1
    // is in the right course but is not an exam.
    repository->setup.agendaItems = {
        EducationAgendaItem{u"exam1"_s, u"c1"_s, EducationAgendaKind::exam, u"x"_s, saturday.toUtc()},
        EducationAgendaItem{u"exam2"_s, u"c2"_s, EducationAgendaKind::exam, u"x"_s, saturday.toUtc()},
        EducationAgendaItem{u"class1"_s, u"c1"_s, EducationAgendaKind::classSession, u"x"_s, saturday.toUtc()},
    };
    CreateEducationStudyPlan create(services());
    // By default the plan runs from Saturday 7 to Friday 13 March, so each weekday falls in it
    // exactly once and a valid choice of days has a session.
    const auto input = [&](QList<int> weekdays, int minutes = 30, std::optional<QString> target = std::nullopt,
                           DateTime until = DateTime::local(2026, 3, 13)) {
        return CreateEducationStudyPlanInput{u"c1"_s, u"مرور"_s, saturday, until, minutes, weekdays, target};
    };
    // The repeated 2 is dropped, which leaves Tuesday and Friday.
    const EducationStudyPlan plan = testing::waitFor(create.call(input({2, 2, 5})));
    EXPECT_EQ(plan.weekdays, (QList<int>{2, 5}));
    EXPECT_TRUE(plan.startsOn.isAtSameMomentAs(DateTime::local(2026, 3, 7))) << "the local midnight of that day";
    EXPECT_EQ(reminders->calls.last(), u"syncStudyPlan:"_s + plan.id);
    // A blank target counts as none. The plan may also start and end on the same day, as that
    // Saturday is one of its chosen days, and 10 minutes is the shortest session allowed.
    EXPECT_EQ(testing::waitFor(create.call(input({6}, 10, u" "_s, saturday))).targetAgendaItemId, std::nullopt);
    EXPECT_EQ(testing::waitFor(create.call(input({6}, 240))).minutesPerSession, 240);

    struct Case {
        CreateEducationStudyPlanInput input;
        QString refused;
    };
    // 0, 8 and 9 are not weekdays, so no day is left. 9 and 241 lie just outside 10 to 240
    // minutes. The one-day plan was accepted above without a target; with exam1 on that same
    // Saturday, no study day remains. An end on 6 March falls before the start on the 7th.
    const Case cases[] = {
        {input({0, 8, 9}), u"حداقل یک روز مطالعه را انتخاب کن."_s},
        {input({6}, 9), u"مدت هر جلسه باید بین ۱۰ تا ۲۴۰ دقیقه باشد."_s},
        {input({6}, 241), u"مدت هر جلسه باید بین ۱۰ تا ۲۴۰ دقیقه باشد."_s},
        {input({6}, 30, u"exam1"_s, saturday),
         u"با روزهای انتخاب‌شده تا تاریخ هدف، جلسه‌ای برای مطالعه باقی نمی‌ماند."_s},
        {input({6}, 30, u"exam2"_s), u"امتحان انتخاب‌شده معتبر نیست."_s},
        {input({6}, 30, u"class1"_s), u"امتحان انتخاب‌شده معتبر نیست."_s},
        {input({6}, 30, {}, DateTime::local(2026, 3, 6)), u"تاریخ هدف باید بعد از شروع برنامه باشد."_s},
        {{u"gone"_s, u"x"_s, saturday, saturday, 30, {6}, {}}, u"درس انتخاب‌شده پیدا نشد."_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(refusal([&] { testing::waitFor(create.call(c.input)); }), c.refused);

    UpdateEducationStudyPlan update(services());
    // A copy under an id that is not stored, so the edit fails on finding the plan while its other
    // values are valid.
    EducationStudyPlan gone = plan;
    gone.id = u"deleted"_s;
    EXPECT_EQ(refusal([&] {
                  testing::waitFor(update.call({gone, u"x"_s, saturday, saturday, 30, {6}, {}}));
              }),
              u"برنامه مطالعه پیدا نشد."_s);
    // An edit has the same lower limit as a creation but its own wording.
    EXPECT_EQ(refusal([&] {
                  testing::waitFor(update.call({plan, u"x"_s, saturday, saturday, 9, {6}, {}}));
              }),
              u"مدت جلسه مطالعه معتبر نیست."_s);
    // With the end moved to 21 March there are several Saturdays in the plan, so exam1 is accepted
    // as its target. The link is set by the edit while the creation date stays.
    const EducationStudyPlan moved =
        testing::waitFor(update.call({plan, u" x "_s, saturday, DateTime::local(2026, 3, 21), 45, {6}, u"exam1"_s}));
    EXPECT_EQ(moved.targetAgendaItemId, u"exam1"_s);
    EXPECT_EQ(moved.createdAt, plan.createdAt);
    // An edit without a target removes the stored link instead of keeping it, and the one-day
    // range is valid again because no exam is tied to it.
    EXPECT_FALSE(
        testing::waitFor(update.call({moved, u"x"_s, saturday, saturday, 30, {6}, {}})).targetAgendaItemId.has_value());

    DeleteEducationStudyPlan remove(services());
    EXPECT_EQ(refusal([&] { testing::waitFor(remove.call(u" "_s)); }), u"برنامه مطالعه معتبر نیست."_s);
    testing::waitFor(remove.call(plan.id));
    // Deleting cancels the plan's reminders under its own id, where creating it had synced them.
    EXPECT_EQ(reminders->calls.last(), u"cancelStudyPlan:"_s + plan.id);
}

} // namespace
} // namespace vevuvi
