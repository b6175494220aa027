// Study and test sessions: recording by id, manual entries, edits, reviews and their reminders.
#include "core/errors/app_exception.h"
#include "features/education/domain/usecases/education_session_use_cases.h"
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

// Runs the study and test session use cases against an in-memory repository, a fixed clock and a
// reminder double that logs its calls as text. The fixture seeds two courses with a chapter each
// and one study plan, and the services share these doubles, so what one use case stores is what
// the next one reads. A test waits for a call to finish, then checks the returned session, the
// repository's setup or the reminder log. Refusals are compared by their exact Persian message, so
// rewording one in the use cases breaks these tests.
class EducationSessionUseCasesTest : public ::testing::Test {
protected:
    EducationSessionUseCasesTest()
    {
        // Chapter h2 belongs to c2 while the sessions here use c1, which makes it a chapter that
        // exists but is refused.
        repository->setup.courses = {EducationCourse{u"c1"_s, u"فیزیک"_s}, EducationCourse{u"c2"_s, u"شیمی"_s}};
        repository->setup.chapters = {EducationChapter{u"h1"_s, u"c1"_s, u"x"_s}, EducationChapter{u"h2"_s, u"c2"_s}};
        repository->setup.studyPlans = {EducationStudyPlan{u"p1"_s, u"c1"_s}};
    }
    EducationUseCaseServices services() const { return {repository, uuids, clock, reminders}; }
    template <typename F>
    QString refusal(F &&call)
    {
        return testing::expectThrows<ValidationException>(call).message();
    }
    // A valid input whose numbers agree: 19:35 to 20:00 is 25 minutes, or 1500 seconds. It has no
    // chapter, plan, topic or mastery, so a test adds only what it is about.
    RecordEducationStudySessionInput study(const QString &id) const
    {
        RecordEducationStudySessionInput input;
        input.id = id;
        input.courseId = u"c1"_s;
        input.plannedMinutes = 25;
        input.actualSeconds = 1500;
        // 2026-03-03 is a Tuesday.
        input.startedAt = DateTime::local(2026, 3, 3, 19, 35);
        input.endedAt = DateTime::local(2026, 3, 3, 20);
        input.completed = true;
        input.source = EducationStudySessionSource::focus;
        return input;
    }

    std::shared_ptr<testing::InMemoryEducationRepository> repository =
        std::make_shared<testing::InMemoryEducationRepository>();
    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2026, 3, 10, 12));
    std::shared_ptr<testing::RecordingEducationReminders> reminders =
        std::make_shared<testing::RecordingEducationReminders>();
    // Must stay below the four doubles: members are initialized in declaration order, and
    // services() reads those pointers here.
    std::shared_ptr<RecordEducationStudySession> record = std::make_shared<RecordEducationStudySession>(services());
};

TEST_F(EducationSessionUseCasesTest, RecordingTheSameIdAgainKeepsItsLinksAndSchedulesTheReview)
{
    // The padded id is stored trimmed, which is why the reminder log below says f1 and the second
    // call finds the same session.
    RecordEducationStudySessionInput first = study(u" f1 "_s);
    first.chapterId = u"h1"_s;
    first.studyPlanId = u"p1"_s;
    first.topic = u"نیرو"_s;
    testing::waitFor(record->call(first));
    // The comparison covers order too: the review is synced before the linked plan.
    EXPECT_EQ(reminders->calls, (QStringList{u"syncReview:f1"_s, u"syncStudyPlan:p1"_s}));

    // This input names no chapter or plan, and the stored links survive. The topic is treated
    // differently: a blank one clears what was stored.
    RecordEducationStudySessionInput rated = study(u"f1"_s);
    rated.mastery = 3;
    rated.topic = u"  "_s;
    const EducationStudySession stored = testing::waitFor(record->call(rated));
    EXPECT_EQ(stored.chapterId, u"h1"_s);
    EXPECT_EQ(stored.studyPlanId, u"p1"_s);
    EXPECT_FALSE(stored.topic.has_value()) << "the topic follows the second input";
    EXPECT_EQ(stored.mastery, 3);
    ASSERT_TRUE(stored.reviewDueAt.has_value());
    EXPECT_TRUE(stored.reviewDueAt->isAtSameMomentAs(DateTime::local(2026, 3, 7, 9))) << "evening + 4 days, 09:00";
    // The second call replaced the session instead of adding another.
    EXPECT_EQ(repository->setup.studySessions.size(), 1);

    struct Case {
        std::function<void(RecordEducationStudySessionInput &)> change;
        QString refused;
    };
    // Order matters here. The first four rows are wrong in themselves and are refused without
    // reading the setup; the last four need it to look up a course, chapter, plan or earlier
    // session. Mastery 0 and 6 sit just outside the range 1 to 5.
    const Case cases[] = {
        {[](auto &i) { i.id = u" "_s; }, u"اطلاعات جلسه مطالعه معتبر نیست."_s},
        {[](auto &i) { i.actualSeconds = 0; }, u"زمان جلسه مطالعه معتبر نیست."_s},
        {[](auto &i) { i.mastery = 0; }, u"میزان تسلط باید بین ۱ تا ۵ باشد."_s},
        {[](auto &i) { i.mastery = 6; }, u"میزان تسلط باید بین ۱ تا ۵ باشد."_s},
        {[](auto &i) { i.courseId = u"gone"_s; }, u"درس این جلسه دیگر وجود ندارد."_s},
        {[](auto &i) { i.chapterId = u"h2"_s; }, u"فصل انتخاب‌شده معتبر نیست."_s},
        {[](auto &i) { i.studyPlanId = u"nope"_s; }, u"برنامه مطالعه این جلسه معتبر نیست."_s},
        {[](auto &i) { i.reviewOfSessionId = u"nope"_s; }, u"مرور انتخاب‌شده معتبر نیست."_s},
    };
    const int reads = repository->setupReads;
    for (const Case &c : cases) {
        // f2 has not been stored, so no links are carried over from an earlier recording, and an
        // input accepted by mistake would raise the session count checked after the loop.
        RecordEducationStudySessionInput input = study(u"f2"_s);
        c.change(input);
        EXPECT_EQ(refusal([&] { testing::waitFor(record->call(input)); }), c.refused);
    }
    // A new row that gets as far as the lookup adds one read, so this number has to grow with it.
    EXPECT_EQ(repository->setupReads, reads + 4) << "the first four refuse before reading";
    EXPECT_EQ(repository->setup.studySessions.size(), 1);
}

TEST_F(EducationSessionUseCasesTest, AManualStudyEndsWhenGivenAndLastsItsMinutes)
{
    // The manual use case is handed the shared recorder as well as the services.
    CreateEducationManualStudySession manual(services(), record);
    const EducationStudySession stored = testing::waitFor(manual.call(
        {u"c1"_s, {}, u" حرکت "_s, 90, EducationStudyActivityType::practice, DateTime::local(2026, 3, 9, 10)}));
    // The given time is the end, and the start is counted back from it: 10:00 less 90 minutes is
    // 08:30.
    EXPECT_TRUE(stored.startedAt.isAtSameMomentAs(DateTime::local(2026, 3, 9, 8, 30)));
    EXPECT_EQ(stored.plannedMinutes, 90);
    EXPECT_EQ(stored.actualSeconds, 5400);
    EXPECT_TRUE(stored.completed);
    EXPECT_EQ(stored.source, EducationStudySessionSource::manual);
    EXPECT_EQ(stored.topic, u"حرکت"_s);
    EXPECT_FALSE(stored.mastery.has_value());

    // Both limits are inclusive, from one minute to 1440, which is 24 hours. No end time is given
    // here, so it may be left out.
    for (const int minutes : {1, 1440})
        EXPECT_EQ(testing::waitFor(manual.call({u"c1"_s, {}, {}, minutes, {}, {}})).plannedMinutes, minutes);
    for (const int minutes : {0, 1441})
        EXPECT_EQ(refusal([&] {
                      testing::waitFor(manual.call({u"c1"_s, {}, {}, minutes, {}, {}}));
                  }),
                  u"زمان مطالعه معتبر نیست."_s);
}

TEST_F(EducationSessionUseCasesTest, EditingMovesTheStartAndKeepsTheReview)
{
    RecordEducationStudySessionInput input = study(u"s1"_s);
    input.mastery = 2;
    const EducationStudySession stored = testing::waitFor(record->call(input));
    UpdateEducationStudySession update(services());
    // The new end is 18:00 and the length 40 minutes, so the start moves to 17:20 and the actual
    // time becomes 40 * 60 = 2400 seconds.
    const EducationStudySession edited = testing::waitFor(
        update.call({stored, u"h1"_s, {}, 40, EducationStudyActivityType::review, DateTime::local(2026, 3, 4, 18)}));
    EXPECT_TRUE(edited.startedAt.isAtSameMomentAs(DateTime::local(2026, 3, 4, 17, 20)));
    EXPECT_EQ(edited.actualSeconds, 2400);
    // The review date does not follow the edit, although the session now ends a day later than
    // when the date was set.
    EXPECT_EQ(edited.reviewDueAt, stored.reviewDueAt);
    EXPECT_EQ(edited.chapterId, u"h1"_s);
    // Without minutes the stored times stay: a 59-second focus study takes a new topic as it is.
    RecordEducationStudySessionInput shortStudy = study(u"s2"_s);
    // 59 seconds is zero whole minutes, so a length taken through minutes and back would be lost.
    // The planned 50 differs from it on purpose, to show that neither value overwrites the other.
    shortStudy.actualSeconds = 59;
    shortStudy.plannedMinutes = 50;
    const EducationStudySession brief = testing::waitFor(record->call(shortStudy));
    const EducationStudySession retitled =
        testing::waitFor(update.call({brief, {}, u"حل تمرین"_s, std::nullopt, brief.activityType, std::nullopt}));
    EXPECT_EQ(retitled.topic, u"حل تمرین"_s);
    EXPECT_EQ(retitled.actualSeconds, 59);
    EXPECT_EQ(retitled.plannedMinutes, 50);
    EXPECT_TRUE(retitled.startedAt.isAtSameMomentAs(brief.startedAt));
    EXPECT_TRUE(retitled.endedAt.isAtSameMomentAs(brief.endedAt));
    // Only the id differs from a stored session, so the refusal comes from the lookup and not from
    // the other fields.
    EducationStudySession gone = stored;
    gone.id = u"gone"_s;
    EXPECT_EQ(refusal([&] {
                  testing::waitFor(update.call({gone, {}, {}, 40, {}, {}}));
              }),
              u"این جلسه مطالعه دیگر وجود ندارد."_s);
}

TEST_F(EducationSessionUseCasesTest, ReviewsCompleteOnceAndDeletionsCancelTheirReminders)
{
    RecordEducationStudySessionInput input = study(u"s1"_s);
    input.studyPlanId = u"p1"_s;
    testing::waitFor(record->call(input));
    CompleteEducationReview complete(services());
    const DateTime first = DateTime::local(2026, 3, 8, 10);
    testing::waitFor(complete.call(first, u" s1 "_s));
    // A second completion is accepted without an error but changes nothing: the first time stays
    // and the reminder is cancelled just once.
    testing::waitFor(complete.call(DateTime::local(2026, 3, 9, 10), u"s1"_s));
    EXPECT_EQ(repository->setup.studySessions[0].reviewCompletedAt, first.toUtc());
    EXPECT_EQ(reminders->calls.count(u"cancelReview:s1"_s), 1);
    const qsizetype written = repository->changes.size();
    // A blank id returns quietly without a write, whereas an unknown id is refused.
    testing::waitFor(complete.call(first, u" "_s));
    EXPECT_EQ(repository->changes.size(), written);
    EXPECT_EQ(refusal([&] { testing::waitFor(complete.call(first, u"nope"_s)); }), u"مرور اصلی پیدا نشد."_s);

    DeleteEducationStudySession remove(services());
    // Emptied so that the next comparison sees only what the deletion logs.
    reminders->calls.clear();
    testing::waitFor(remove.call(u"s1"_s));
    // The session was linked to p1, so deleting it also syncs that plan.
    EXPECT_EQ(reminders->calls, (QStringList{u"cancelReview:s1"_s, u"syncStudyPlan:p1"_s}));
    reminders->calls.clear();
    // An unknown id is no error. Its review reminder is still cancelled, but with no session there
    // is no plan to sync.
    testing::waitFor(remove.call(u"unknown"_s));
    EXPECT_EQ(reminders->calls, QStringList{u"cancelReview:unknown"_s});
}

TEST_F(EducationSessionUseCasesTest, TestCountsMustAddUp)
{
    RecordEducationTestSession recordTest(services());
    // Takes only the counts and the penalty; the course and the half hour from 9:00 to 9:30 are
    // valid, so a refusal comes from the numbers.
    const auto test = [](int total, int correct, int wrong, int unanswered, int penalty = 3) {
        RecordEducationTestSessionInput input;
        input.courseId = u"c1"_s;
        input.totalQuestions = total;
        input.correct = correct;
        input.wrong = wrong;
        input.unanswered = unanswered;
        input.wrongPerCorrectPenalty = penalty;
        input.startedAt = DateTime::local(2026, 3, 9, 9);
        input.endedAt = DateTime::local(2026, 3, 9, 9, 30);
        return input;
    };
    const EducationTestSession stored = testing::waitFor(recordTest.call(test(10, 6, 3, 1)));
    EXPECT_FALSE(stored.id.isEmpty());
    struct Case {
        RecordEducationTestSessionInput input;
        QString refused;
    };
    // Each row breaks one rule. 6 + 3 + 0 is 9, not 10. Four zeros add up, but a test needs
    // questions. 11 - 1 + 0 does make 10, so only the check for negative counts can refuse it. The
    // last row has good counts and a penalty of 0.
    const Case cases[] = {
        {test(10, 6, 3, 0),
         u"جمع صحیح، غلط و نزده باید برابر تعداد کل تست‌ها باشد."_s},
        {test(0, 0, 0, 0), u"اطلاعات تست معتبر نیست."_s},
        {test(10, 11, -1, 0), u"تعداد پاسخ‌ها نمی‌تواند منفی باشد."_s},
        {test(10, 6, 3, 1, 0), u"قانون نمره منفی معتبر نیست."_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(refusal([&] { testing::waitFor(recordTest.call(c.input)); }), c.refused);

    UpdateEducationTestSession update(services());
    // The counts make 9 of 10 again, but an edit words the refusal differently from a recording.
    EXPECT_EQ(refusal([&] {
                  testing::waitFor(update.call({stored, {}, 10, 6, 3, 0, false, 3, {}, {}, {}}));
              }),
              u"تعداد تست‌ها معتبر نیست."_s);
    // Without a start and a duration the edited test is untimed: the stored end of 9:30 stays and
    // the start moves onto it, so the half hour does not linger as a length.
    const EducationTestSession untimed =
        testing::waitFor(update.call({stored, {}, 10, 5, 5, 0, true, 4, std::nullopt, std::nullopt, u" "_s}));
    EXPECT_EQ(untimed.startedAt, untimed.endedAt);
    EXPECT_EQ(untimed.endedAt, stored.endedAt);
    EXPECT_FALSE(untimed.durationSeconds.has_value());
    EXPECT_TRUE(reminders->calls.isEmpty()) << "tests have no reminders";
}

} // namespace
} // namespace vevuvi
