// The course page: its durations, week and agenda rules, the sections it shows from the setup,
// deletion only after the question, and the not-found view.
#include "features/education/ui/course/education_course_detail_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/spawn.h"
#include "features/education/ui/course/education_course_cards.h"
#include "features/education/ui/education_agenda_item_card.h"
#include "features/education/ui/education_look.h"
#include "features/education/ui/education_ui_fixture.h"
#include "support/test_page_stack.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(EducationCourseDetailTexts, DurationsAreWholeMinutesThenHours)
{
    // Seconds are dropped, never rounded up: 59 seconds give 0 minutes, and 135 * 60 + 59 = 8159
    // seconds give 2 hours 15 minutes. A full hour leaves out its empty minutes part.
    const struct {
        qint64 seconds;
        QString text;
    } cases[] = {
        {59, u"۰ د"_s}, {59 * 60, u"۵۹ د"_s}, {60 * 60, u"۱ س"_s}, {3660, u"۱ س ۱ د"_s}, {135 * 60 + 59, u"۲ س ۱۵ د"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EducationCourseDetailPage::durationText(c.seconds), c.text) << c.seconds;
}

TEST(EducationCourseDetailTexts, TheWeekStartsOnSaturdayAtMidnight)
{
    // Saturday 2025-06-21 and the Friday before it.
    const DateTime saturday = DateTime::local(2025, 6, 21, 9, 0);
    const DateTime start = EducationCourseDetailPage::weekStart(saturday);
    EXPECT_TRUE(start.isAtSameMomentAs(DateTime::local(2025, 6, 21)));
    // Friday 23:00 falls before the boundary and Saturday 00:00 does not, so the first instant of
    // Saturday already belongs to the new week.
    EXPECT_TRUE(DateTime::local(2025, 6, 20, 23, 0).isBefore(start));
    EXPECT_FALSE(DateTime::local(2025, 6, 21, 0, 0).isBefore(start));
    // A Wednesday's week began on the Saturday before.
    EXPECT_TRUE(EducationCourseDetailPage::weekStart(DateTime::local(2025, 6, 18, 10, 0))
                    .isAtSameMomentAs(DateTime::local(2025, 6, 14)));
}

// Each test fills repository->setup first and then calls open(), which starts the machine and
// shows the page. Later changes to the setup reach the page only after an
// EducationRefreshRequested.
class EducationCourseDetailPageTest : public testing::EducationUiFixture {
protected:
    // The machine is not started here, so that a test can still fill the setup before the first
    // load.
    void SetUp() override { withProfile(); }
    EducationStudySession study(const QString &id, const DateTime &at, qint64 seconds,
                                std::optional<DateTime> reviewDue = std::nullopt)
    {
        EducationStudySession s;
        s.id = id;
        s.courseId = u"c1"_s;
        s.startedAt = at.toUtc();
        // The end is derived from the start and the length, so it agrees with actualSeconds.
        s.endedAt = at.add(std::chrono::seconds(seconds)).toUtc();
        s.actualSeconds = seconds;
        s.completed = true;
        s.reviewDueAt = reviewDue ? std::optional<DateTime>(reviewDue->toUtc()) : std::nullopt;
        return s;
    }
    EducationTestSession test(const QString &id, int questions)
    {
        EducationTestSession t;
        t.id = id;
        t.courseId = u"c1"_s;
        t.totalQuestions = questions;
        // Integer division rounds down: 35 questions give 17 correct ones.
        t.correct = questions / 2;
        t.startedAt = DateTime::utc(2025, 6, 1);
        t.endedAt = t.startedAt;
        return t;
    }
    EducationChapter chapter(const QString &id, int order, int percent)
    {
        EducationChapter c;
        c.id = id;
        c.courseId = u"c1"_s;
        // The order counts from 0 and the title from 1, so order 0 is named chapter 1.
        c.title = u"فصل "_s + QString::number(order + 1);
        c.order = order;
        c.manualProgressPercent = percent;
        c.createdAt = DateTime::utc(2025, 1, 1);
        c.updatedAt = c.createdAt;
        return c;
    }
    // The page at the top of a stack in a window, over the started machine.
    EducationCourseDetailPage *open(const QString &courseId = u"c1"_s)
    {
        // The courses must be in the repository before this call, because the page opened below
        // looks its course up in the loaded state.
        start();
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        stack = new testing::TestPageStack(window.get());
        layout->addWidget(stack->host());
        // The blank root takes depth 1. The course page therefore sits at depth 2, and a return to
        // depth 1 means that it has closed.
        stack->setRoot(new QWidget);
        // The height matters: sections and cards are built only when they come near the view, and
        // the tests of lazy building count on 844 pixels being too few for a long agenda.
        window->resize(390, 844);
        window->show();
        spawnReported(openEducationCourseDetails(stack->topPage(), bloc, courseId, {}, clock));
        // This has to be an EXPECT, since the ASSERT macros return without a value and cannot be
        // used in a function that returns a pointer.
        EXPECT_TRUE(testing::pumpUntil([&] { return stack->depth() == 2; }));
        stack->finishTransitions();
        testing::pumpTurns(5, 5);
        // The cast gives null when another kind of page is on top, which is why each caller checks
        // the result before using it.
        return qobject_cast<EducationCourseDetailPage *>(stack->topPage());
    }

    std::unique_ptr<QWidget> window;
    // Null until open() has run; open() creates the stack with the window as its parent.
    testing::TestPageStack *stack = nullptr;
};

TEST_F(EducationCourseDetailPageTest, WithoutChaptersTheHintShows_TestsAreSummedOverTheCourse)
{
    repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
    repository->setup.testSessions = {test(u"t1"_s, 20), test(u"t2"_s, 35)};
    EducationCourseDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->progressSubtitle(),
              u"فصل‌ها را اضافه کن تا مطالعه و تست هر بخش جدا دیده شود."_s);
    EXPECT_EQ(page->headLine(), u"استادی ثبت نشده"_s);

    // The chapter is added while the page is open, so the same page has to replace its hint with
    // the summary. The 55 tests are 20 + 35 from the two sessions.
    repository->setup.chapters = {chapter(u"h1"_s, 0, 40)};
    bloc->add(EducationRefreshRequested{});
    ASSERT_TRUE(testing::pumpUntil([&] {
        return page->progressSubtitle() == u"۱ فصل · ۵۵ تست ثبت‌شده"_s;
    })) << page->progressSubtitle().toStdString();
}

TEST_F(EducationCourseDetailPageTest, TheWeekMetricCountsFromSaturday_OnlyThreeDueReviewsShow)
{
    repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
    // Wednesday 2025-06-18: the week began Saturday 06-14.
    const DateTime due = DateTime::local(2025, 6, 17, 9, 0);
    repository->setup.studySessions = {
        study(u"s1"_s, DateTime::local(2025, 6, 14, 0, 0), 30 * 60, due),
        study(u"s2"_s, DateTime::local(2025, 6, 13, 23, 0), 45 * 60, due.add(std::chrono::minutes(1))),
        study(u"s3"_s, DateTime::local(2025, 6, 10, 8, 0), 45 * 60, due.add(std::chrono::minutes(2))),
        study(u"s4"_s, DateTime::local(2025, 6, 9, 8, 0), 60 * 60, due.add(std::chrono::minutes(3))),
        study(u"s5"_s, DateTime::local(2025, 6, 8, 8, 0), 60, due.add(std::chrono::minutes(4))),
    };
    EducationCourseDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    // The week holds only s1, which began exactly at Saturday midnight: 30 minutes. s2 began an
    // hour earlier, on Friday, and counts only in the total of 30 + 45 + 45 + 60 + 1 = 181
    // minutes, or 3 hours 1 minute.
    EXPECT_EQ(page->studyMetrics(), (QStringList{u"۳۰ د"_s, u"۳ س ۱ د"_s, u"۵"_s}));
    // All five reviews are past due, yet only the three with the earliest due times are listed.
    EXPECT_EQ(page->reviewIds(), (QStringList{u"s1"_s, u"s2"_s, u"s3"_s}));
    EXPECT_TRUE(page->sections().contains(u"reviews"_s));
    // Their cards are built once the page's end is near the view: a 844 view reaches them.
    EXPECT_TRUE(testing::pumpUntil([&] { return page->findChildren<EducationReviewCard *>().size() == 3; }));
}

TEST_F(EducationCourseDetailPageTest, TheAgendaListsOpenItemsFirstByTheirNextTime_AndThePlanHintNamesTheNearestExam)
{
    repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
    const DateTime now = clock->now();
    // Its time, 48 hours ago, is the earliest of the assignments; it can come last only because
    // completed items are placed after the open ones.
    EducationAgendaItem done = item(u"done"_s, u"c1"_s, EducationAgendaKind::assignment, u"تمام‌شده"_s,
                                    now.add(std::chrono::hours(-48)));
    done.completedAt = now.toUtc();
    // The later exam is put in before the nearer one, so the expected order cannot come from the
    // order of insertion.
    repository->setup.agendaItems = {
        item(u"pastExam"_s, u"c1"_s, EducationAgendaKind::exam, u"امتحان گذشته"_s, now.add(std::chrono::hours(-2))),
        item(u"lateExam"_s, u"c1"_s, EducationAgendaKind::exam, u"پایان‌ترم"_s,
             now.add(std::chrono::hours(240))),
        item(u"nearExam"_s, u"c1"_s, EducationAgendaKind::exam, u"میان‌ترم"_s,
             now.add(std::chrono::hours(48))),
        item(u"pastClass"_s, u"c1"_s, EducationAgendaKind::classSession, u"کلاس"_s, now.add(std::chrono::hours(-1))),
        item(u"lateHomework"_s, u"c1"_s, EducationAgendaKind::assignment, u"تمرین"_s, now.add(std::chrono::hours(-24))),
        done,
    };
    EducationCourseDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    // The exam and the class that are over drop out, while the homework stays although it is 24
    // hours late, and leads the list.
    EXPECT_EQ(page->agendaIds(), (QStringList{u"lateHomework"_s, u"nearExam"_s, u"lateExam"_s, u"done"_s}));
    // The hint passes over the exam of two hours ago and names the one 48 hours ahead, not the one
    // 240 hours ahead.
    EXPECT_EQ(
        page->planHint(),
        u"برای «میان‌ترم» می‌توانی با چند انتخاب کوتاه برنامه بسازی."_s);
    // There are no study sessions here, hence nothing to review, and the section is left out
    // altogether.
    EXPECT_FALSE(page->sections().contains(u"reviews"_s));
}

// A long agenda: the sections below the first ones and the agenda's cards are built as the page
// is scrolled near them, all of them at once in a view tall enough to show them, in their order;
// what they show is known before (the listed ids, the sections' names).
TEST_F(EducationCourseDetailPageTest, TheLowerSectionsAndTheAgendaAreBuiltAsThePageScrollsNearThem)
{
    repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
    const DateTime now = clock->now();
    constexpr int total = 30;
    QStringList ids;
    for (int i = 0; i < total; ++i) {
        ids.append(u"exam-"_s + QString::number(i));
        // The exams are one day apart, so the order of insertion is also the order by time and ids
        // can serve as the expected agenda.
        repository->setup.agendaItems.append(item(ids.back(), u"c1"_s, EducationAgendaKind::exam,
                                                  u"امتحان "_s + QString::number(i),
                                                  now.add(std::chrono::hours(24 * (i + 1)))));
    }
    EducationCourseDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    // Reads the ids from the card widgets that exist now, whereas agendaIds() names the listed
    // items whether their cards are built or not.
    const auto cards = [&] {
        QStringList shown;
        for (EducationAgendaItemCard *card : page->findChildren<EducationAgendaItemCard *>())
            shown.append(card->item().id);
        return shown;
    };
    const auto identity = [&] { return page->findChild<QWidget *>(u"education-course-identity"_s); };
    const QStringList names{u"hero"_s, u"progress"_s, u"study"_s, u"plan"_s, u"agenda"_s, u"identity"_s};
    EXPECT_EQ(page->sections(), names);
    EXPECT_EQ(page->agendaIds(), ids);
    // The view of 844 holds the head and the first sections; the agenda's first cards reach
    // below it, the identity card is not built yet.
    EXPECT_TRUE(page->pendingSections().contains(u"identity"_s));
    EXPECT_EQ(identity(), nullptr);
    // How many cards fit depends on their height, so no fixed number is expected: the built ones
    // must be fewer than 30 and must be the first ones of the list, without gaps.
    const int first = page->builtAgendaRows();
    EXPECT_LT(first, total);
    EXPECT_EQ(cards(), ids.mid(0, first));

    auto *frame = page->findChild<EducationContentFrame *>(u"education-course-scroll"_s);
    ASSERT_NE(frame, nullptr);
    // Each newly built part lengthens the page and moves the maximum, so one jump to the end is
    // not enough. The scroll is repeated on every turn until nothing is pending.
    ASSERT_TRUE(testing::pumpUntil([&] {
        frame->verticalScrollBar()->setValue(frame->verticalScrollBar()->maximum());
        return page->builtAgendaRows() == total && page->pendingSections().isEmpty();
    }));
    EXPECT_EQ(cards(), ids);
    ASSERT_NE(identity(), nullptr);
    // The identity card closes the page, below the agenda's last card.
    const QWidget *last = page->findChildren<EducationAgendaItemCard *>().back();
    // Both positions are mapped to the page, because the two widgets may have different parents
    // and their own coordinates could not be compared.
    EXPECT_GT(identity()->mapTo(page, QPoint(0, 0)).y(), last->mapTo(page, QPoint(0, 0)).y());

    // Built again for a new state, in a window tall enough for every card.
    window->resize(390, 20000);
    // One exam fewer makes the new state recognizable: the wait below ends only when the page
    // lists 29 items.
    repository->setup.agendaItems.removeLast();
    bloc->add(EducationRefreshRequested{});
    ASSERT_TRUE(testing::pumpUntil([&] { return page->agendaIds().size() == total - 1; }));
    EXPECT_TRUE(
        testing::pumpUntil([&] { return page->builtAgendaRows() == total - 1 && page->pendingSections().isEmpty(); }));
}

// A change of the state builds the page again where the user had scrolled it, the lower
// sections built as far as that; at the top it stays at the top.
TEST_F(EducationCourseDetailPageTest, ARebuildKeepsTheScrolledPosition)
{
    repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
    const DateTime now = clock->now();
    // Thirty exams make the page long enough to be scrolled to 1800.
    for (int i = 0; i < 30; ++i) {
        repository->setup.agendaItems.append(item(u"exam-"_s + QString::number(i), u"c1"_s, EducationAgendaKind::exam,
                                                  u"امتحان "_s + QString::number(i),
                                                  now.add(std::chrono::hours(24 * (i + 1)))));
    }
    EducationCourseDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    // The shown build's scroll bar (a replaced one is hidden until it is deleted).
    const auto bar = [&]() -> QScrollBar * {
        for (EducationContentFrame *frame : page->findChildren<EducationContentFrame *>())
            if (frame->isVisibleTo(page))
                return frame->verticalScrollBar();
        return nullptr;
    };
    // The scrolled position comes first, then the top, which must not inherit the 1800 of the
    // round before.
    for (const int offset : {1800, 0}) {
        // A scroll bar limits its value to the current maximum, so 1800 is out of reach until
        // enough lower sections are built. Setting it again on each turn lets the page grow until
        // the value holds.
        ASSERT_TRUE(testing::pumpUntil([&] {
            bar()->setValue(offset);
            return bar()->value() == offset;
        })) << offset;
        // The old bar is kept only to be compared by address; a different visible bar shows that
        // the page has been built again.
        QScrollBar *before = bar();
        // The new study is what changes the state. The offset in its id keeps the studies of the
        // two rounds apart.
        repository->setup.studySessions.append(
            study(u"s"_s + QString::number(offset), now.subtract(std::chrono::hours(1)), 20 * 60));
        bloc->add(EducationRefreshRequested{});
        ASSERT_TRUE(testing::pumpUntil([&] { return bar() && bar() != before; })) << offset;
        // The position is waited for separately, since the new build may need further turns before
        // it is long enough to return to 1800.
        EXPECT_TRUE(testing::pumpUntil([&] { return bar()->value() == offset; }))
            << offset << " now at " << bar()->value();
    }
}

// Opened before the section's machine has loaded: its loading view, not "not found", until
// the load ends; then the course, or "not found" for a course that is not there.
TEST_F(EducationCourseDetailPageTest, BeforeTheFirstLoadThePageShowsItsLoadingViewNotTheMissingCourse)
{
    repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
    for (const auto &[id, missing] : {std::pair{u"c1"_s, false}, std::pair{u"gone"_s, true}}) {
        SCOPED_TRACE(id.toStdString());
        // Each round gets a fresh machine that has not been started. open() would not do here, as
        // it starts the machine before the page exists.
        bloc = testing::educationBlocOver(repository, clock);
        EducationCourseDetailPage page(bloc, id, {}, clock);
        // Until the load ends, the missing course looks the same as the existing one: loading, and
        // not yet declared absent.
        EXPECT_TRUE(page.showsLoading());
        EXPECT_FALSE(page.showsNotFound());
        bloc->add(EducationStarted{});
        ASSERT_TRUE(testing::pumpUntil([&] { return !page.showsLoading(); }));
        EXPECT_EQ(page.showsNotFound(), missing);
        // The two outcomes exclude each other: the head section is there exactly when the course
        // was found.
        EXPECT_EQ(page.sections().contains(u"hero"_s), !missing);
        bloc->close();
    }
}

TEST_F(EducationCourseDetailPageTest, DeletesOnlyAfterTheQuestion_ThenCloses)
{
    repository->setup.courses = {course(u"c1"_s, u"آمار"_s), course(u"c2"_s, u"فیزیک"_s)};
    EducationCourseDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    // While the deletion runs the button is disabled and shows a spinner in place of its icon.
    bool sawDeleting = false;
    // The check runs inside the change signal because saving is a passing state that could be over
    // by the next turn of the loop. With the page as context, the connection ends when the page is
    // destroyed.
    QObject::connect(bloc.get(), &StateMachineBase::changed, page, [&] {
        if (bloc->state().mutationStatus != EducationMutationStatus::saving)
            return;
        sawDeleting = true;
        AppIconButton *button = page->deleteButton();
        // Inside this handler an ASSERT leaves only the handler, not the test; sawDeleting,
        // checked at the end, proves that the saving state was met at all.
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(button->iconName().isEmpty());
        EXPECT_NE(button->findChild<AppProgressRing *>(), nullptr);
    });
    // The ring is absent before the deletion, so finding one later means that the deletion brought
    // it.
    EXPECT_EQ(page->deleteButton()->findChild<AppProgressRing *>(), nullptr);
    // The refusal comes first because it must leave the page open and usable for the second
    // question.
    for (const bool confirm : {false, true}) {
        ASSERT_NE(page->deleteButton(), nullptr);
        page->deleteButton()->click();
        ASSERT_TRUE(testing::pumpUntil([&] { return stack->host()->surfaceCount() == 1; }));
        auto *dialog = stack->host()->topSurface()->findChild<AppDialog *>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title(), u"حذف «آمار»؟"_s);
        // The button is chosen by its label, the keeping one in the first round and the deleting
        // one in the second. The search stops after the click.
        for (AppButton *button : dialog->findChildren<AppButton *>()) {
            if (button->label() == (confirm ? u"حذف درس"_s : u"نگه‌دار"_s)) {
                button->click();
                break;
            }
        }
        settle();
        if (!confirm) {
            // The refused dialog must be gone before the next round, whose wait for one surface
            // could otherwise be met by the old dialog.
            ASSERT_TRUE(testing::pumpUntil([&] { return !stack->host()->hasModal(); }));
            EXPECT_EQ(repository->setup.courses.size(), 2);
            EXPECT_EQ(stack->depth(), 2);
        }
    }
    // From here on the page has left the stack, so the remaining checks use only the stack, the
    // repository and the machine, not the page pointer.
    ASSERT_TRUE(testing::pumpUntil([&] { return stack->depth() == 1; }));
    EXPECT_TRUE(sawDeleting);
    EXPECT_EQ(repository->setup.courses.size(), 1);
    EXPECT_EQ(bloc->state().mutationStatus, EducationMutationStatus::idle);
}

TEST_F(EducationCourseDetailPageTest, ACourseDeletedElsewhereLeavesTheNotFoundView_AnotherCoursesDeletionChangesNothing)
{
    repository->setup.courses = {course(u"c1"_s, u"آمار"_s), course(u"c2"_s, u"فیزیک"_s)};
    EducationCourseDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    // This deletion goes through the same machine that the page listens to, but it names the other
    // course, so the page must neither close nor lose its content.
    bloc->add(EducationCourseDeleteRequested{u"c2"_s});
    settle();
    EXPECT_EQ(stack->depth(), 2);
    EXPECT_FALSE(page->showsNotFound());

    // The course vanishes from the repository without a delete request, and the page learns of it
    // only by the refresh. It then stays at depth 2 with the not-found view, unlike after its own
    // confirmed deletion, which closes it.
    repository->setup.courses = {};
    bloc->add(EducationRefreshRequested{});
    ASSERT_TRUE(testing::pumpUntil([&] { return page->showsNotFound(); }));
    EXPECT_EQ(stack->depth(), 2);
}

} // namespace
} // namespace vevuvi
