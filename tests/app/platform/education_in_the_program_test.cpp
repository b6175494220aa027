// Education in the running program: the configured container, a store in a temporary folder and
// a signed-in account. The services are registered once; a weekly class and a due review show on
// Today and in the calendar month; a focus run on a study stores the study
// and completes the review it came from; a course created before a termination signal is there
// at the next start.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "features/calendar/presentation/models/calendar_day_items.h"
#include "features/dashboard/presentation/today_schedule_model.h"
#include "features/education/domain/education_focus_link.h"
#include "features/education/domain/education_repository.h"
#include "features/education/domain/education_study_session.h"
#include "features/education/domain/usecases/education_agenda_use_cases.h"
#include "features/education/domain/usecases/education_course_use_cases.h"
#include "features/education/education_feature.h"
#include "features/education/presentation/education_bloc.h"
#include "features/focus_timer/presentation/focus_follow_ups.h"
#include "support/event_pump.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::runLoop;
using testing::wait;

// Names the environment variable that carries the store folder's path to the child process.
// EducationChildTest skips itself while it is empty, so an ordinary run of the suite does not
// start the wait for a signal.
const char *const kFolderVariable = "VEVUVI_EDUCATION_PROGRAM_FOLDER";

// Starts each test with account u1 active. A derived fixture that needs a particular store folder
// has to set storeFolder before it calls this SetUp, as the child and restart fixtures below do.
class EducationInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The activation is waited for, so no test reads or writes education data before the
        // account is in place. The loop then runs on for a moment to let queued work settle.
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        runLoop(20);
    }

    EducationSetup onboarded()
    {
        // One call creates both the profile and a first course, so a store onboarded here already
        // holds one course before a test adds its own.
        return wait(container.get<CompleteEducationOnboarding>()->call(
            {EducationTrack::university, u"مهندسی"_s, u"سال دوم"_s, u"ریاضی ۲"_s, {}, 0xFF3366CC}));
    }
    EducationSetup stored() { return wait(container.get<EducationRepository>()->getSetup()); }
};

TEST_F(EducationInTheProgramTest, TheRealServicesAreRegisteredOnce_EachPageGetsItsOwnMachine)
{
    // These are fetched before the feature is registered a second time. The comparisons below then
    // show that a repeated registration leaves the same objects in the container, while the bloc
    // must differ on every request.
    const auto repository = container.get<EducationRepository>();
    const auto record = container.get<RecordEducationStudySession>();
    const auto create = container.get<CreateEducationCourse>();
    registerEducationFeature(container);
    EXPECT_EQ(container.get<EducationRepository>(), repository);
    EXPECT_EQ(container.get<RecordEducationStudySession>(), record);
    EXPECT_EQ(container.get<CreateEducationCourse>(), create);
    EXPECT_NE(container.get<EducationBloc>(), container.get<EducationBloc>());

    const EducationSetup setup = onboarded();
    // The title is given with spaces around it and must be stored trimmed. The setup taken earlier
    // still counts one course because it is a value from before this call; a fresh read counts
    // two.
    const EducationCourse course = wait(create->call({u" فیزیک "_s, u"دکتر صالحی"_s, 1}));
    EXPECT_EQ(course.title, u"فیزیک"_s);
    EXPECT_EQ(stored().courses.size(), 2);
    EXPECT_TRUE(stored().profile.has_value());
    EXPECT_EQ(setup.courses.size(), 1);
}

TEST_F(EducationInTheProgramTest, AFocusRunOnAReviewStoresTheStudyAndCompletesTheReview)
{
    const EducationCourse course = onboarded().courses.first();
    // Start and end are an hour apart while actualSeconds says 1800, so the time studied is stated
    // on its own and not taken from the two moments. The test needs a study that asks for a
    // review, which the assertion on reviewDueAt secures before the focus run refers to it.
    RecordEducationStudySessionInput first;
    first.id = u"study-1"_s;
    first.courseId = course.id;
    first.plannedMinutes = 30;
    first.actualSeconds = 1800;
    first.startedAt = clock->now().subtract(std::chrono::hours(50));
    first.endedAt = clock->now().subtract(std::chrono::hours(49));
    first.completed = true;
    first.mastery = 1;
    const EducationStudySession studied = wait(container.get<RecordEducationStudySession>()->call(first));
    ASSERT_TRUE(studied.reviewDueAt.has_value());

    FocusSession session;
    session.id = u"focus-7"_s;
    session.sourceType = QString::fromUtf16(EducationFocusLink::sourceType);
    // The source id is the one link between the focus run and education: it carries the course,
    // the topic and the id of the study under review. The topic contains spaces and an ampersand
    // on purpose, as it must come back unchanged after encoding and decoding.
    session.sourceId = EducationFocusLink::encodeSourceId(course.id, u"Ch 2 & 3"_s, std::nullopt, studied.id);
    session.status = FocusSessionStatus::completed;
    session.plannedDuration = 25min;
    session.actualDuration = 25min;
    session.startedAt = clock->now().subtract(25min);
    session.endedAt = clock->now();
    // Declared before the task that receives its address, so it is destroyed after that task.
    QWidget timerPage;
    QCoro::Task<void> flow = FocusFollowUps::of(container)->run(&timerPage, session);
    // The test waits for the effect in the store, not for the task. Two sessions mean that the
    // focus study has joined the first one; the extra turn of the loop leaves time for the
    // review's completion before the snapshot is taken.
    ASSERT_TRUE(testing::pumpUntil([&] { return stored().studySessions.size() == 2; }));
    runLoop(20);

    const EducationSetup after = stored();
    // Dereferences the match directly, so the id must belong to a stored session. It returns a
    // copy, which stays valid on its own.
    const auto byId = [&after](const QString &id) {
        return *std::find_if(after.studySessions.cbegin(), after.studySessions.cend(),
                             [&id](const EducationStudySession &s) { return s.id == id; });
    };
    const EducationStudySession focused = byId(u"focus-7"_s);
    EXPECT_EQ(focused.source, EducationStudySessionSource::focus);
    EXPECT_EQ(focused.topic, u"Ch 2 & 3"_s);
    EXPECT_EQ(focused.reviewOfSessionId, studied.id);
    EXPECT_EQ(focused.actualSeconds, 25 * 60);
    ASSERT_TRUE(byId(studied.id).reviewCompletedAt.has_value());
    // The review counts as completed at the moment the focus run ended, not at the moment the
    // result was stored.
    EXPECT_TRUE(byId(studied.id).reviewCompletedAt->isAtSameMomentAs(*session.endedAt));
}

TEST_F(EducationInTheProgramTest, ASeededWeeklyClassAndADueReviewShowOnTodayAndInTheMonth)
{
    const EducationCourse course = onboarded().courses.first();
    const DateTime now = clock->now().toLocal();
    // The class starts a week ago on today's weekday, so today's entry has to come from the
    // recurrence and not from the first date. If today is the 15th, the start is the 8th at 16:00
    // and the 15th is the next occurrence.
    const DateTime lastWeek = DateTime::local(now.year(), now.month(), now.day() - 7, 16);
    const EducationAgendaItem weekly =
        wait(container.get<CreateEducationAgendaItem>()->call({course.id,
                                                               EducationAgendaKind::classSession,
                                                               u"کلاس حل تمرین"_s,
                                                               lastWeek,
                                                               90,
                                                               EducationAgendaRecurrence::weekly,
                                                               {now.weekday()},
                                                               {}}));
    // No review date is passed in. Yesterday's half hour with mastery 1 must lead to a review that
    // is due today, and its entry carries this study's id.
    RecordEducationStudySessionInput study;
    study.id = u"study-due"_s;
    study.courseId = course.id;
    study.plannedMinutes = 30;
    study.actualSeconds = 1800;
    study.startedAt = DateTime::local(now.year(), now.month(), now.day() - 1, 18);
    study.endedAt = DateTime::local(now.year(), now.month(), now.day() - 1, 18, 30);
    study.completed = true;
    study.mastery = 1;
    wait(container.get<RecordEducationStudySession>()->call(study));

    // Read after both writes, so one snapshot holds the class and the study and feeds both
    // builders below.
    const EducationSetup setup = wait((*container.get<GetEducationSetup>())());
    const DateTime day = DateTime::local(now.year(), now.month(), now.day());
    // Joins the ids into one string, so that a check can look for the start of an id whose ending
    // varies, and a failure can print everything that was found.
    const auto ids = [](const QList<CalendarDayItem> &items) {
        QStringList found;
        for (const CalendarDayItem &item : items)
            found << item.id;
        return found.join(u' ');
    };
    TodayScheduleSources today;
    today.education = setup;
    const QString todayIds = ids(buildTodayScheduleItems(day, today));
    EXPECT_TRUE(todayIds.contains(u"education:agenda:"_s + weekly.id)) << todayIds.toStdString();
    EXPECT_TRUE(todayIds.contains(u"education:review:study-due"_s)) << todayIds.toStdString();

    CalendarItemSources month;
    month.education = setup;
    // The month is built as a whole, from its first day to the first of the next, and then
    // narrowed to today. This checks the recurrence over a range as well as the choice of a single
    // day.
    const QList<CalendarDayItem> monthItems = buildCalendarDayItems(
        {DateTime::local(now.year(), now.month(), 1), DateTime::local(now.year(), now.month() + 1, 1)}, month);
    const QString dayIds = ids(calendarItemsOn(monthItems, day));
    EXPECT_TRUE(dayIds.contains(u"education:agenda:"_s + weekly.id)) << dayIds.toStdString();
    EXPECT_TRUE(dayIds.contains(u"education:review:study-due"_s)) << dayIds.toStdString();
}

// Run by the test below in a child process: creates a course and runs until a termination
// signal ends it as the program ends.
class EducationChildTest : public EducationInTheProgramTest {
protected:
    void SetUp() override
    {
        // Set before the parent's SetUp, so that the program starts on the folder chosen by the
        // parent process. The skip returns early and leaves the program unstarted.
        storeFolder = qEnvironmentVariable(kFolderVariable);
        if (storeFolder.isEmpty())
            GTEST_SKIP() << "run by ACourseCreatedBeforeATerminationSignal_IsThereAtTheNextStart";
        EducationInTheProgramTest::SetUp();
    }
};

TEST_F(EducationChildTest, Child)
{
    onboarded();
    // Creation is waited for before the signal can be awaited, so the course is already stored
    // when its id is handed on.
    const EducationCourse course = wait(container.get<CreateEducationCourse>()->call({u"شیمی آلی"_s, {}, 2}));
    testing::runUntilTerminated(*secrets, course.id);
}

class EducationRestartTest : public EducationInTheProgramTest {
protected:
    void SetUp() override
    {
        // The child has to run first, since this process must start on what it left behind. A
        // fatal failure leaves SetUp at once, and the test body is then not run. The test is named
        // by a string, so renaming the fixture or its test means changing it here too.
        ASSERT_NO_FATAL_FAILURE(testing::runChildUntilTerminated(u"EducationChildTest.Child"_s, kFolderVariable,
                                                                 folder.path(), *secrets, &courseId));
        storeFolder = folder.path();
        EducationInTheProgramTest::SetUp();
    }

    // Removes its directory when the fixture is destroyed, which is after TearDown, so the folder
    // outlasts both runs of the program.
    QTemporaryDir folder;
    QString courseId;
};

TEST_F(EducationRestartTest, ACourseCreatedBeforeATerminationSignal_IsThereAtTheNextStart)
{
    // An empty id would mean that the child reported no course, and the lookup below would then
    // say nothing about the restart.
    ASSERT_FALSE(courseId.isEmpty());
    const EducationSetup setup = stored();
    ASSERT_TRUE(setup.profile.has_value());
    const std::optional<EducationCourse> course = setup.courseById(courseId);
    ASSERT_TRUE(course.has_value());
    EXPECT_EQ(course->title, u"شیمی آلی"_s);
}

} // namespace
} // namespace vevuvi
