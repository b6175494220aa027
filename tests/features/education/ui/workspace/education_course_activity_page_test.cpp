// The course activity pages: the test percentage, durations and row texts, the latest five
// activities, chapter creation and its refusals, and a deleted chapter's page.
#include "features/education/ui/workspace/education_course_activity_page.h"

#include "core/shared/spawn.h"
#include "features/education/domain/usecases/education_course_use_cases.h"
#include "features/education/ui/education_ui_fixture.h"
#include "support/wait_for.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Builds a test on course c1. The unanswered count is derived, so 20 questions with 15 correct and
// 4 wrong leave 1. Start and end are the same fixed instant, so a case that depends on order or
// duration has to set those fields itself.
EducationTestSession activityTest(const QString &id, int total, int correct, int wrong, bool negative, int penalty,
                                  std::optional<QString> chapterId = std::nullopt)
{
    EducationTestSession t;
    t.id = id;
    t.courseId = u"c1"_s;
    t.chapterId = std::move(chapterId);
    t.totalQuestions = total;
    t.correct = correct;
    t.wrong = wrong;
    t.unanswered = total - correct - wrong;
    t.negativeMarkingEnabled = negative;
    t.wrongPerCorrectPenalty = penalty;
    t.startedAt = DateTime::utc(2025, 6, 1, 9);
    t.endedAt = t.startedAt;
    return t;
}

// Builds a completed study session on course c1. Its length comes only from the seconds passed in,
// since start and end are the same instant. Callers pass local times, which are stored as UTC.
EducationStudySession activityStudy(const QString &id, qint64 seconds, const DateTime &at,
                                    std::optional<QString> topic = std::nullopt,
                                    std::optional<QString> chapterId = std::nullopt)
{
    EducationStudySession s;
    s.id = id;
    s.courseId = u"c1"_s;
    s.chapterId = std::move(chapterId);
    s.topic = std::move(topic);
    s.actualSeconds = seconds;
    s.startedAt = at.toUtc();
    s.endedAt = at.toUtc();
    s.completed = true;
    return s;
}

TEST(EducationActivityTexts, TestPercentageIsNetOverQuestionsWithOneDecimal)
{
    // With a penalty of 4, four wrong answers cost one correct: (15 − 4/4) / 20 = 70.0%. With
    // negative marking off the wrong answers cost nothing: 15/20 = 75.0%. Several tests are pooled
    // before dividing: (5 + 10 − 3/3) / 30 = 46.7%, where averaging 50% and 45% would give 47.5%.
    // No questions or no tests gives a dash, as there is nothing to divide by.
    const struct {
        QList<EducationTestSession> tests;
        QString text;
    } cases[] = {
        {{activityTest(u"t"_s, 20, 15, 4, true, 4)}, u"۷۰٫۰٪"_s},
        {{activityTest(u"t"_s, 20, 15, 4, false, 4)}, u"۷۵٫۰٪"_s},
        {{activityTest(u"a"_s, 10, 5, 0, false, 3), activityTest(u"b"_s, 20, 10, 3, true, 3)}, u"۴۶٫۷٪"_s},
        {{activityTest(u"t"_s, 0, 0, 0, false, 3)}, u"—"_s},
        {{}, u"—"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(education_activity::testPercentText(EducationActivityStats::tests(c.tests)), c.text);
}

TEST(EducationActivityTexts, DurationsAndRowTexts)
{
    // Seconds are cut to whole minutes, so 59 reads as zero minutes. A full hour drops its minutes
    // part, and 135 minutes split into 2 hours and 15.
    const struct {
        qint64 seconds;
        QString text;
    } durations[] = {
        {59, u"۰ د"_s}, {45 * 60, u"۴۵ د"_s}, {3600, u"۱ س"_s}, {3660, u"۱ س ۱ د"_s}, {135 * 60, u"۲ س ۱۵ د"_s}};
    for (const auto &d : durations)
        EXPECT_EQ(education_activity::durationText(d.seconds), d.text) << d.seconds;

    EducationSetup setup;
    EducationChapter chapter;
    chapter.id = u"h1"_s;
    chapter.courseId = u"c1"_s;
    chapter.title = u"فصل ۱"_s;
    setup.chapters = {chapter};
    const DateTime at = DateTime::local(2025, 6, 1, 9);
    // An entry holds either a study session or a test, with the other side empty. A topic of
    // spaces counts as no topic, so the title falls back to the plain word for study.
    const education_activity::Entry blankTopic{activityStudy(u"s"_s, 1500, at, u"   "_s, u"h1"_s), std::nullopt};
    // The chapter id matches nothing in the setup, so the summary ends after the duration and
    // leaves no empty separator.
    const education_activity::Entry goneChapter{activityStudy(u"s"_s, 1500, at, u"حل تمرین"_s, u"gone"_s),
                                                std::nullopt};
    EducationTestSession noted = activityTest(u"t"_s, 20, 15, 4, true, 4, u"h1"_s);
    // The duration is set by hand because the helper leaves it alone: 1200 seconds read as 20
    // minutes. The blank note must not become the title.
    noted.durationSeconds = 1200;
    noted.note = u" "_s;
    const education_activity::Entry test{std::nullopt, noted};
    EXPECT_EQ(education_activity::entryTitle(blankTopic), u"مطالعه"_s);
    EXPECT_EQ(education_activity::entrySummary(blankTopic, setup), u"مطالعه · ۲۵ د · فصل ۱"_s);
    EXPECT_EQ(education_activity::entryTitle(goneChapter), u"حل تمرین"_s);
    EXPECT_EQ(education_activity::entrySummary(goneChapter, setup), u"مطالعه · ۲۵ د"_s);
    EXPECT_EQ(education_activity::entryTitle(test), u"تست"_s);
    EXPECT_EQ(education_activity::entrySummary(test, setup), u"۲۰ تست · ۷۰٫۰٪ · ۲۰ د · فصل ۱"_s);
}

// A chapter not started by its stage reads as being studied once work is recorded on it.
TEST(EducationActivityTexts, AChaptersStageFollowsItsRecordedWork)
{
    EducationChapter chapter;
    chapter.id = u"h1"_s;
    chapter.courseId = u"c1"_s;
    // Recorded work, either study or a test, lifts only the not started stage. A chapter already
    // in review keeps its label even though it has study time.
    const struct {
        const char *name;
        EducationChapterStage stage;
        bool study;
        bool test;
        QString label;
    } cases[] = {
        {"nothing recorded", EducationChapterStage::notStarted, false, false, u"شروع نشده"_s},
        {"30 minutes of study", EducationChapterStage::notStarted, true, false, u"در حال مطالعه"_s},
        {"a test", EducationChapterStage::notStarted, false, true, u"در حال مطالعه"_s},
        {"reviewing stays", EducationChapterStage::reviewing, true, false, u"مرور"_s},
    };
    for (const auto &c : cases) {
        // A fresh setup for each case keeps one case's sessions from changing the next one's
        // label.
        EducationSetup setup;
        // The stage has to be set before the chapter is copied into the setup, or the copy would
        // hold the previous case's stage.
        chapter.stage = c.stage;
        setup.chapters = {chapter};
        if (c.study)
            setup.studySessions = {activityStudy(u"s"_s, 30 * 60, DateTime::local(2025, 6, 10, 8), {}, u"h1"_s)};
        if (c.test)
            setup.testSessions = {activityTest(u"t"_s, 10, 5, 2, false, 3, u"h1"_s)};
        EXPECT_EQ(education_activity::chapterStageLabel(chapter, setup), c.label) << c.name;
    }
}

// Gives each test a profile, one course and chapter use cases over the fixture's repository. Tests
// fill the repository before calling start, or send a refresh afterwards, so that the bloc picks
// up the data.
class EducationCourseActivityPageTest : public testing::EducationUiFixture {
protected:
    void SetUp() override
    {
        withProfile();
        repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
        // The use cases work on the same repository the tests inspect, so a chapter added or
        // deleted through them shows up in its setup.
        const EducationUseCaseServices s{repository, std::make_shared<testing::FakeUuidService>(), clock,
                                         std::make_shared<testing::RecordingEducationReminders>()};
        services.chapters = {std::make_shared<CreateEducationChapter>(s), std::make_shared<UpdateEducationChapter>(s),
                             std::make_shared<DeleteEducationChapter>(s)};
    }
    EducationActivityServices services;
};

TEST_F(EducationCourseActivityPageTest, AnEmptyCourseShowsZeroTotals_SixSessionsShowTheLatestFive)
{
    start();
    {
        EducationCourseActivityPage page(bloc, u"c1"_s, services);
        // The metrics are, in order, study time, number of test questions and test percentage. The
        // last is a dash, not zero, while there are no tests.
        EXPECT_EQ(page.metrics(), (QStringList{u"۰ د"_s, u"۰"_s, u"—"_s}));
        EXPECT_TRUE(page.recentIds().isEmpty());
        EXPECT_EQ(page.chapterPreviewAction(), u"افزودن"_s);
    }
    // Study sessions fall on days 0, 2 and 4 and tests on days 1, 3 and 5, so the latest five can
    // only come out right if both kinds are merged by start time.
    const DateTime day = DateTime::local(2025, 6, 10, 8);
    repository->setup.studySessions = {activityStudy(u"s1"_s, 600, day),
                                       activityStudy(u"s2"_s, 600, day.add(std::chrono::hours(24 * 2))),
                                       activityStudy(u"s3"_s, 600, day.add(std::chrono::hours(24 * 4)))};
    EducationTestSession t1 = activityTest(u"t1"_s, 20, 15, 4, true, 4);
    t1.startedAt = day.add(std::chrono::hours(24 * 1)).toUtc();
    EducationTestSession t2 = activityTest(u"t2"_s, 20, 10, 0, false, 3);
    t2.startedAt = day.add(std::chrono::hours(24 * 3)).toUtc();
    EducationTestSession t3 = activityTest(u"t3"_s, 20, 10, 0, false, 3);
    t3.startedAt = day.add(std::chrono::hours(24 * 5)).toUtc();
    // The tests are stored newest first and the study sessions oldest first, so the page's order
    // cannot be borrowed from storage.
    repository->setup.testSessions = {t3, t2, t1};
    // Writing to the repository directly does not reach the bloc. The refresh reloads it, and the
    // page is built only once all three tests have arrived.
    bloc->add(EducationRefreshRequested{});
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().setup.testSessions.size() == 3; }));
    EducationCourseActivityPage page(bloc, u"c1"_s, services);
    // Newest first from day 5 back to day 1. The sixth activity, s1 on day 0, is the one left out.
    EXPECT_EQ(page.recentIds(), (QStringList{u"t3"_s, u"s3"_s, u"t2"_s, u"s2"_s, u"t1"_s}));
    // The question total is 3 × 20 = 60.
    EXPECT_EQ(page.metrics()[1], u"۶۰"_s);
}

TEST_F(EducationCourseActivityPageTest, ABlankNameAddsNothing_ADuplicateInOtherCaseIsRefused)
{
    EducationChapter existing;
    existing.id = u"h1"_s;
    existing.courseId = u"c1"_s;
    existing.title = u"Limits"_s;
    existing.createdAt = DateTime::utc(2025, 1, 1);
    existing.updatedAt = existing.createdAt;
    repository->setup.chapters = {existing};
    start();
    EducationCourseActivityPage page(bloc, u"c1"_s, services);
    page.setTab(EducationCourseActivityPage::Tab::chapters);

    // A blank name leaves no result to wait for, so the event loop is pumped a fixed number of
    // turns before checking that the count is still 1.
    spawnReported(page.addChapter(u"   "_s));
    testing::pumpTurns(10, 5);
    EXPECT_EQ(repository->setup.chapters.size(), 1);

    // The name matches the existing Limits only after its spaces are trimmed and its case is
    // ignored. The refusal reaches the user as a message.
    spawnReported(page.addChapter(u" LIMITS "_s));
    ASSERT_TRUE(testing::pumpUntil([&] { return !page.lastMessage().isEmpty(); }));
    EXPECT_EQ(page.lastMessage(), u"فصلی با این نام از قبل وجود دارد."_s);

    spawnReported(page.addChapter(u"مشتق"_s));
    // Waiting on the page's own list shows that the new chapter came back to the page, not just
    // that it was stored.
    ASSERT_TRUE(testing::pumpUntil([&] { return page.chapterIds().size() == 2; }));
    EXPECT_EQ(repository->setup.chapters.size(), 2);
}

TEST_F(EducationCourseActivityPageTest, ADeletedChapterLeavesItsPageOnNotFound)
{
    EducationChapter chapter;
    chapter.id = u"h1"_s;
    chapter.courseId = u"c1"_s;
    chapter.title = u"فصل ۱"_s;
    chapter.createdAt = DateTime::utc(2025, 1, 1);
    chapter.updatedAt = chapter.createdAt;
    repository->setup.chapters = {chapter};
    // The study session belongs to the chapter, so the page has an entry and 600 seconds, or 10
    // minutes, to show before the deletion.
    repository->setup.studySessions = {activityStudy(u"s1"_s, 600, DateTime::local(2025, 6, 10, 8), {}, u"h1"_s)};
    start();
    EducationChapterDetailsPage page(bloc, u"c1"_s, u"h1"_s, services);
    EXPECT_FALSE(page.showsNotFound());
    EXPECT_EQ(page.entryIds(), QStringList{u"s1"_s});
    EXPECT_EQ(page.metrics()[0], u"۱۰ د"_s);

    // The chapter is deleted through the use case while its page stays open, as if from elsewhere.
    // The refresh then carries the change to the page, which must switch to its not found state.
    testing::waitFor(services.chapters.remove->call(u"h1"_s));
    bloc->add(EducationRefreshRequested{});
    ASSERT_TRUE(testing::pumpUntil([&] { return page.showsNotFound(); }));
}

TEST(EducationHistoryEntries, KindTimeAndChapterNarrowInOrder)
{
    using namespace education_activity;
    // The current time is fixed and passed in, so the edges of the ranges can be tested to the
    // second.
    const DateTime now = DateTime::local(2025, 6, 18, 10, 0);
    EducationSetup setup;
    setup.courses = {EducationCourse{u"c1"_s, u"آمار"_s, {}, 0, DateTime::utc(2025, 1, 1), DateTime::utc(2025, 1, 1)}};
    EducationChapter chapter;
    chapter.id = u"h1"_s;
    chapter.courseId = u"c1"_s;
    chapter.title = u"فصل ۱"_s;
    setup.chapters = {chapter};
    EducationTestSession weekEdge = activityTest(u"edge"_s, 10, 5, 0, false, 3, u"h1"_s);
    // 604800 seconds are exactly 7 × 24 hours, and this edge still belongs to the week. One second
    // more, in the next test, falls outside.
    weekEdge.startedAt = now.subtract(std::chrono::seconds(604800)).toUtc();
    EducationTestSession justOut = activityTest(u"out"_s, 10, 5, 0, false, 3);
    justOut.startedAt = now.subtract(std::chrono::seconds(604801)).toUtc();
    setup.testSessions = {weekEdge, justOut};
    // One session is an hour old and the other 20 days old, so the second is outside the week but
    // inside the month.
    setup.studySessions = {activityStudy(u"s1"_s, 600, now.subtract(std::chrono::hours(1)), {}, u"h1"_s),
                           activityStudy(u"s2"_s, 600, now.subtract(std::chrono::hours(24 * 20)))};
    // A missing chapter value means no narrowing, while noChapter keeps only entries that have
    // none. An id not found in the setup is treated as no narrowing, so a filter left on a deleted
    // chapter does not empty the list. Each expected list is newest first: an hour, seven days,
    // seven days and a second, then 20 days.
    const struct {
        const char *name;
        HistoryFilter filter;
        HistoryRange range;
        std::optional<QString> chapter;
        QStringList ids;
    } cases[] = {
        {"all", HistoryFilter::all, HistoryRange::all, std::nullopt, {u"s1"_s, u"edge"_s, u"out"_s, u"s2"_s}},
        {"tests", HistoryFilter::test, HistoryRange::all, std::nullopt, {u"edge"_s, u"out"_s}},
        {"week: exactly 7 × 24 h inside", HistoryFilter::all, HistoryRange::week, std::nullopt, {u"s1"_s, u"edge"_s}},
        {"month", HistoryFilter::study, HistoryRange::month, std::nullopt, {u"s1"_s, u"s2"_s}},
        {"the chapter", HistoryFilter::all, HistoryRange::all, u"h1"_s, {u"s1"_s, u"edge"_s}},
        {"without a chapter", HistoryFilter::all, HistoryRange::all, noChapter, {u"out"_s, u"s2"_s}},
        {"a chapter gone counts as all",
         HistoryFilter::all,
         HistoryRange::all,
         u"gone"_s,
         {u"s1"_s, u"edge"_s, u"out"_s, u"s2"_s}},
    };
    for (const auto &c : cases) {
        QStringList ids;
        for (const Entry &e : historyEntries(setup, u"c1"_s, c.filter, c.range, c.chapter, now))
            ids.append(e.id());
        EXPECT_EQ(ids, c.ids) << c.name;
    }
}

TEST_F(EducationCourseActivityPageTest, TheHistoryBuildsItsFirstRowsOnly_AndTotalsWhatIsFiltered)
{
    const DateTime day = DateTime::local(2025, 6, 17, 8);
    // One session of 600 seconds every 24 hours going back from the start day, so s0 is the
    // newest.
    for (int i = 0; i < 365; ++i)
        repository->setup.studySessions.append(
            activityStudy(u"s"_s + QString::number(i), 600, day.subtract(std::chrono::hours(24 * i))));
    start();
    EducationCourseHistoryPage page(bloc, u"c1"_s, services);
    // The page knows all 365 entries at once, but makes widgets for one step of them and adds
    // another step with each buildMore.
    EXPECT_EQ(page.entryIds().size(), 365);
    EXPECT_EQ(page.builtRows(), EducationCourseHistoryPage::rowsPerStep);
    page.buildMore();
    EXPECT_EQ(page.builtRows(), 2 * EducationCourseHistoryPage::rowsPerStep);
    // The totals cover every filtered entry, not just the built rows: 365 × 600 = 219000 seconds,
    // which is 60 hours and 50 minutes.
    EXPECT_EQ(page.summary(), (QStringList{u"۶۰ س ۵۰ د"_s, u"۰ د"_s, u"۰"_s, u"—"_s}));
    // Only study sessions are stored, so narrowing to tests leaves nothing and the empty state
    // must appear.
    page.setFilter(education_activity::HistoryFilter::test);
    EXPECT_TRUE(page.showsEmptyState());
}

// A window taller than the first rows never scrolls, so the rows must fill it on their own.
TEST_F(EducationCourseActivityPageTest, TheHistoryInATallWindowBuildsRowsUntilItsHeightIsCovered)
{
    const DateTime day = DateTime::local(2025, 6, 17, 8);
    for (int i = 0; i < 365; ++i)
        repository->setup.studySessions.append(
            activityStudy(u"s"_s + QString::number(i), 600, day.subtract(std::chrono::hours(24 * i))));
    start();
    EducationCourseHistoryPage page(bloc, u"c1"_s, services);
    // The page needs a real height before it can tell how many rows cover it, so it is sized,
    // shown and given a turn of the event loop before the count is read.
    page.resize(390, 700);
    page.show();
    QCoreApplication::processEvents();
    const int phone = page.builtRows();
    EXPECT_GE(phone, EducationCourseHistoryPage::rowsPerStep);
    page.resize(390, 2400);
    QCoreApplication::processEvents();
    // The taller window must have built more rows than the phone height did, yet still fewer than
    // all 365, or building in steps would gain nothing.
    EXPECT_GT(page.builtRows(), phone);
    EXPECT_LT(page.builtRows(), 365);
    // A filter chosen in the tall window fills it again.
    page.setRange(education_activity::HistoryRange::month);
    // Going to the month and back changes the list twice without any resize, so the filling cannot
    // depend on a resize alone. No events are processed in between: the rows must be there when
    // the call returns.
    page.setRange(education_activity::HistoryRange::all);
    EXPECT_GT(page.builtRows(), phone);
}

// The history's rows are drawn without labels: what a screen reader reads must come with them.
TEST_F(EducationCourseActivityPageTest, TheHistoryRowsCarryTheirTextsForScreenReaders)
{
    repository->setup.studySessions = {
        activityStudy(u"s1"_s, 1500, DateTime::local(2025, 6, 16, 8), u"حل تمرین"_s),
    };
    start();
    EducationCourseHistoryPage page(bloc, u"c1"_s, services);
    // Rows are found by object name, which therefore has to stay the same for this test to see
    // them.
    const QList<QWidget *> rows = page.findChildren<QWidget *>(u"education-activity-tile"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]->accessibleName(), u"حل تمرین"_s);
    // Only the start of the description is fixed here, kind and duration: 1500 seconds are 25
    // minutes. Whatever follows may change freely.
    EXPECT_TRUE(rows[0]->accessibleDescription().startsWith(u"مطالعه · ۲۵ د"_s))
        << rows[0]->accessibleDescription().toStdString();
    // Without child labels there is no layout to give the row a height, so it must report one
    // itself or it could collapse to nothing.
    EXPECT_GT(rows[0]->sizeHint().height(), 0);
}

} // namespace
} // namespace vevuvi
