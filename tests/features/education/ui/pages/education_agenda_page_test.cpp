// The agenda page: which items it lists and how their cards read, its filter, and its rows
// that follow the machine's setup by item id, built only as far as the view reaches.
#include "features/education/ui/pages/education_agenda_page.h"

#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "features/education/ui/education_agenda_item_card.h"
#include "features/education/ui/education_ui_fixture.h"
#include "support/animation_time.h"
#include "support/persian_text.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Adds the page under test to the machine fixture. A test fills the store, calls start() and then
// open(), because the page is constructed with the running machine.
class EducationAgendaPageTest : public testing::EducationUiFixture {
protected:
    // Shows the page at a fixed size, since the height decides how many rows are in reach, and
    // pumps turns so that the first rows exist on return. The fixture keeps ownership; a second
    // call replaces the page and invalidates the earlier pointer.
    EducationAgendaPage *open()
    {
        page = std::make_unique<EducationAgendaPage>(bloc, clock);
        page->resize(390, 844);
        page->show();
        testing::pumpTurns(20, 5);
        return page.get();
    }
    // Gives null when the page has no row widget for the id, so callers that expect a card check
    // it before use.
    EducationAgendaItemCard *cardOf(const QString &id) const
    {
        QWidget *row = page->rowFor(id);
        return row ? row->findChild<EducationAgendaItemCard *>() : nullptr;
    }
    // Polls because the list follows a filter or state change in a later event loop turn. The
    // order of the ids counts, and a timeout records a failure with the ids actually listed but
    // lets the test go on.
    void waitForList(const QStringList &ids)
    {
        EXPECT_TRUE(testing::pumpUntil([&] { return page->listedIds() == ids; }))
            << page->listedIds().join(u',').toStdString();
    }

    std::unique_ptr<EducationAgendaPage> page;
};

// Days are numbered 1 for Monday to 7 for Sunday, but the summary follows a week that begins on
// Saturday. So {5, 7, 3} reads Sunday, Wednesday, Friday whatever the input order, and 0 and 8 lie
// outside the range and yield no text.
TEST(EducationAgendaTexts, WeekdaySummaryRunsFromSaturday)
{
    const struct {
        QList<int> days;
        QString summary;
    } cases[] = {
        {{1, 6}, u"شنبه، دوشنبه"_s},
        {{5, 7, 3}, u"یکشنبه، چهارشنبه، جمعه"_s},
        {{2, 4}, u"سه‌شنبه، پنجشنبه"_s},
        {{0, 8}, QString()},
        {{}, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EducationAgendaTexts::weekdaySummary(c.days), c.summary);
}

TEST(EducationAgendaItemCardTest, SubtitleJoinsKindCourseDateClockMinutesAndRepeat)
{
    const EducationCourse course{
        u"c"_s, u"آمار"_s, {}, 0xFF7A8FC4, DateTime::utc(2025, 1, 1), DateTime::utc(2025, 1, 1)};
    // Stores UTC like the fixture's items, while the expected texts carry the local clock time, so
    // the cases also cover the conversion back. Giving any weekday makes the item weekly.
    auto make = [](EducationAgendaKind kind, DateTime at, std::optional<int> minutes, QList<int> days) {
        EducationAgendaItem i;
        i.id = u"i"_s;
        i.courseId = u"c"_s;
        i.kind = kind;
        i.scheduledAt = at.toUtc();
        i.durationMinutes = minutes;
        i.weekdays = std::move(days);
        if (!i.weekdays.isEmpty())
            i.recurrence = EducationAgendaRecurrence::weekly;
        return i;
    };
    // A weekly class names its weekdays in place of a date, so neither the 16th nor the 21st
    // appears. The exam has 45 minutes set, yet its text leaves them out; only the class cases
    // show a duration.
    const struct {
        const char *name;
        EducationAgendaItem item;
        std::optional<DateTime> shown;
        QString subtitle;
    } cases[] = {
        {"weekly class Monday and Saturday",
         make(EducationAgendaKind::classSession, DateTime::local(2025, 6, 16, 14, 30), 90, {1, 6}),
         DateTime::local(2025, 6, 21, 14, 30), u"کلاس • آمار • شنبه، دوشنبه، ۱۴:۳۰ • ۹۰ دقیقه • هر هفته"_s},
        {"assignment at its due time",
         make(EducationAgendaKind::assignment, DateTime::local(2025, 6, 20, 9, 5), {}, {}),
         DateTime::local(2025, 6, 20, 9, 5), u"تکلیف • آمار • ۳۰ خرداد، ۰۹:۰۵"_s},
        {"exam without a shown time uses its scheduled time",
         make(EducationAgendaKind::exam, DateTime::local(2025, 6, 20, 9, 5), 45, {}), std::nullopt,
         u"امتحان • آمار • ۳۰ خرداد، ۰۹:۰۵"_s},
        {"one-off class with its minutes",
         make(EducationAgendaKind::classSession, DateTime::local(2025, 6, 19, 8, 0), 60, {}),
         DateTime::local(2025, 6, 19, 8, 0), u"کلاس • آمار • ۲۹ خرداد، ۰۸:۰۰ • ۶۰ دقیقه"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EducationAgendaItemCard::subtitle(c.item, course, c.shown), c.subtitle) << c.name;
}

TEST_F(EducationAgendaPageTest, ListsWhatIsStillAheadInTimeOrder)
{
    const DateTime now = clock->now();
    repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
    // Five hours ahead, so only its completion can keep it off the list.
    EducationAgendaItem done = item(u"done"_s, u"c1"_s, EducationAgendaKind::assignment, u"انجام‌شده"_s,
                                    now.add(std::chrono::hours(5)));
    done.completedAt = now.toUtc();
    // An assignment stays listed when overdue, while an exam or a one-off class drops out once its
    // time has passed. The item of course "gone" is left out because the setup has no such course.
    // The weekly class began on Monday the 16th but sorts by its next occurrence: from Wednesday
    // the 18th at 10:00 that is Saturday the 21st at 14:00, 76 hours ahead and so after the exam
    // at 48.
    repository->setup.agendaItems = {
        item(u"late"_s, u"c1"_s, EducationAgendaKind::assignment, u"گزارش عقب‌افتاده"_s,
             now.subtract(std::chrono::hours(30))),
        item(u"pastExam"_s, u"c1"_s, EducationAgendaKind::exam, u"امتحان گذشته"_s, now.subtract(std::chrono::hours(2))),
        item(u"pastClass"_s, u"c1"_s, EducationAgendaKind::classSession, u"کلاس گذشته"_s,
             now.subtract(std::chrono::hours(1))),
        item(u"exam"_s, u"c1"_s, EducationAgendaKind::exam, u"میان‌ترم"_s, now.add(std::chrono::hours(48))),
        item(u"orphan"_s, u"gone"_s, EducationAgendaKind::exam, u"بی‌درس"_s, now.add(std::chrono::hours(3))),
        weeklyClass(u"weekly"_s, u"c1"_s, u"کلاس اصلی"_s, DateTime::local(2025, 6, 16, 14, 0), {1, 6}),
        done,
    };
    start();
    const struct {
        std::optional<EducationAgendaKind> filter;
        QStringList ids;
    } cases[] = {
        {std::nullopt, {u"late"_s, u"exam"_s, u"weekly"_s}},
        {EducationAgendaKind::assignment, {u"late"_s}},
        {EducationAgendaKind::exam, {u"exam"_s}},
        {EducationAgendaKind::classSession, {u"weekly"_s}},
    };
    // The entries are computed from the setup, the time and the filter alone, so no page is opened
    // here.
    for (const auto &c : cases) {
        QStringList ids;
        for (const EducationAgendaEntry &entry : EducationAgendaPage::entriesFor(bloc->state().setup, now, c.filter))
            ids.append(entry.item.id);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(EducationAgendaPageTest, WithNothingAheadShowsTheChipsAndTheEmptyState)
{
    withProfile();
    start();
    open();
    // Fatal on purpose: the loop below indexes four chips.
    ASSERT_EQ(page->chips().size(), 4);
    const QStringList labels{u"همه"_s, u"تکلیف"_s, u"امتحان"_s, u"کلاس"_s};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(page->chips()[i]->text(), labels[i]);
        EXPECT_EQ(page->chips()[i]->isSelected(), i == 0);
    }
    EXPECT_TRUE(page->showsEmptyState());
    EXPECT_TRUE(page->listedIds().isEmpty());
}

TEST_F(EducationAgendaPageTest, AFilterWithoutMatchesShowsTheEmptyStateAndAllBringsTheRowsBack)
{
    const DateTime now = clock->now();
    repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
    repository->setup.agendaItems = {
        item(u"a1"_s, u"c1"_s, EducationAgendaKind::assignment, u"تمرین ۱"_s, now.add(std::chrono::hours(2))),
        item(u"a2"_s, u"c1"_s, EducationAgendaKind::assignment, u"تمرین ۲"_s, now.add(std::chrono::hours(4)))};
    start();
    open();
    EXPECT_EQ(page->listedIds(), (QStringList{u"a1"_s, u"a2"_s}));
    // Chip 2 is the exam filter, which neither assignment matches. The empty state switches within
    // the click, whereas the row list catches up in a later turn and has to be waited for.
    page->chips()[2]->click();
    EXPECT_EQ(page->filter(), EducationAgendaKind::exam);
    EXPECT_TRUE(page->showsEmptyState());
    waitForList({});
    page->chips()[0]->click();
    EXPECT_FALSE(page->showsEmptyState());
    waitForList({u"a1"_s, u"a2"_s});
    EXPECT_TRUE(page->chips()[0]->isSelected());
}

TEST_F(EducationAgendaPageTest, ChangesWithinOneTurnReconcileOnceAgainstTheNewest)
{
    const DateTime now = clock->now();
    repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
    repository->setup.agendaItems = {
        item(u"a1"_s, u"c1"_s, EducationAgendaKind::assignment, u"تمرین"_s, now.add(std::chrono::hours(2))),
        item(u"e1"_s, u"c1"_s, EducationAgendaKind::exam, u"امتحان"_s, now.add(std::chrono::hours(3))),
        weeklyClass(u"k1"_s, u"c1"_s, u"کلاس"_s, DateTime::local(2025, 6, 16, 14, 0), {1})};
    start();
    open();
    // Taken after opening, so only the passes caused by the filter changes are counted.
    const int before = page->reconciliationCount();
    // Both calls happen before the event loop runs again, so the exam filter is replaced before
    // any pass has used it.
    page->setFilter(EducationAgendaKind::exam);
    page->setFilter(EducationAgendaKind::classSession);
    waitForList({u"k1"_s});
    // Keeps the loop running after the list is right, so that a surplus second pass would still
    // show up in the count.
    testing::pumpTurns(20, 5);
    EXPECT_EQ(page->reconciliationCount(), before + 1);
}

// A new study plan and a dismissed message both produce new states without touching items or
// courses. The count of 0 also shows that building the first rows on opening is not counted as a
// reconciliation.
TEST_F(EducationAgendaPageTest, StatesThatKeepTheItemAndCourseListsLeaveTheRowsAlone)
{
    const DateTime now = clock->now();
    repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
    repository->setup.agendaItems = {
        item(u"a1"_s, u"c1"_s, EducationAgendaKind::assignment, u"تمرین"_s, now.add(std::chrono::hours(2)))};
    start();
    open();
    QWidget *row = page->rowFor(u"a1"_s);
    bloc->add(EducationStudyPlanCreateRequested{
        CreateEducationStudyPlanInput{u"c1"_s, u"مرور"_s, now, now.add(std::chrono::hours(24 * 7)), 30, {6}, {}}});
    settle();
    bloc->add(EducationMessageDismissed{});
    settle();
    EXPECT_EQ(bloc->state().setup.studyPlans.size(), 1);
    EXPECT_EQ(page->reconciliationCount(), 0);
    // The same widget pointer shows that the row was kept, not rebuilt with equal content.
    EXPECT_EQ(page->rowFor(u"a1"_s), row);
}

TEST_F(EducationAgendaPageTest, RowsThatLeaveAnimateOutOver260MsAndAtOnceUnderReducedMotion)
{
    const DateTime now = clock->now();
    repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
    repository->setup.agendaItems = {
        item(u"a1"_s, u"c1"_s, EducationAgendaKind::assignment, u"تمرین"_s, now.add(std::chrono::hours(2))),
        item(u"e1"_s, u"c1"_s, EducationAgendaKind::exam, u"امتحان"_s, now.add(std::chrono::hours(3))),
        item(u"a2"_s, u"c1"_s, EducationAgendaKind::assignment, u"گزارش"_s, now.add(std::chrono::hours(4)))};
    start();
    // Motion settings are global to the process. Detaching them from the real application state
    // and reporting it as active keeps the animations independent of whether the test window has
    // focus.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(Qt::ApplicationActive);
    for (const bool reduced : {false, true}) {
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        open();
        page->setFilter(EducationAgendaKind::exam);
        waitForList({u"e1"_s});
        // Filtering to exams removes both assignments. The listed ids already exclude them while
        // their rows are still animating out, so the two counts differ on purpose.
        EXPECT_EQ(page->leavingRowCount(), reduced ? 0 : 2) << reduced;
        // 240 ms is just short of the 260 ms exit, so both rows must still be there; the next 60
        // ms bring the total to 300 and end it.
        testing::advanceAnimations(std::chrono::milliseconds(240));
        EXPECT_EQ(page->leavingRowCount(), reduced ? 0 : 2) << reduced;
        testing::advanceAnimations(std::chrono::milliseconds(60));
        testing::pumpTurns(10, 5);
        EXPECT_EQ(page->leavingRowCount(), 0) << reduced;
        // Drops the page before the next round changes the motion setting, so each round starts
        // with fresh rows.
        page.reset();
    }
    // Restores the global policy for the tests that run after this one in the same process.
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

TEST_F(EducationAgendaPageTest, TheMachinesChangesMoveInsertAndRemoveRowsByItemId)
{
    const DateTime now = clock->now();
    repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
    repository->setup.agendaItems = {
        item(u"a1"_s, u"c1"_s, EducationAgendaKind::assignment, u"تمرین"_s, now.add(std::chrono::hours(2))),
        item(u"e1"_s, u"c1"_s, EducationAgendaKind::exam, u"امتحان"_s, now.add(std::chrono::hours(3)))};
    start();
    open();

    // Marking the assignment done takes its row out.
    EducationAgendaItemCard *card = cardOf(u"a1"_s);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->completionButton(), nullptr);
    // Only assignments can be ticked off, so an exam's card has no completion button.
    EXPECT_EQ(cardOf(u"e1"_s)->completionButton(), nullptr);
    card->completionButton()->click();
    settle();
    waitForList({u"e1"_s});

    // A new item lands at its time; an edit that moves an item moves its row.
    bloc->add(EducationAgendaCreateRequested{CreateEducationAgendaItemInput{
        u"c1"_s, EducationAgendaKind::exam, u"کوییز"_s, now.add(std::chrono::hours(1)), {}, {}, {}, {}}});
    settle();
    // The id is generated, so it is read back from the list: at one hour ahead the quiz comes
    // before the exam at three. This relies on the turns settle() pumps at its end; if the row
    // were not in yet, the first id would be "e1" and the wait below would fail.
    const QString quiz = page->listedIds().value(0);
    waitForList({quiz, u"e1"_s});
    EXPECT_EQ(cardOf(quiz)->titleText(), u"کوییز"_s);
    // Copied out of the state, because the update replaces the setup it comes from. Moving the
    // exam to 30 minutes ahead puts it before the quiz at one hour.
    const EducationAgendaItem exam = *bloc->state().setup.agendaItemById(u"e1"_s);
    bloc->add(EducationAgendaUpdateRequested{UpdateEducationAgendaItemInput{
        exam, exam.kind, u"میان‌ترم"_s, now.add(std::chrono::minutes(30)), {}, {}, {}, {}}});
    settle();
    waitForList({u"e1"_s, quiz});
    EXPECT_EQ(cardOf(u"e1"_s)->titleText(), u"میان‌ترم"_s);

    bloc->add(EducationAgendaDeleteRequested{quiz});
    settle();
    waitForList({u"e1"_s});
}

TEST_F(EducationAgendaPageTest, AYearOfItemsBuildsOnlyTheRowsInReachBeforeTheFirstPaint)
{
    const DateTime now = clock->now();
    repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
    // Items are seven hours apart, so the last lies 2 + 7 × 1199 = 8395 hours ahead, about 350
    // days. Zero-padded ids, a0000 to a1199, are unique.
    for (int i = 0; i < 1200; ++i)
        repository->setup.agendaItems.append(item(u"a%1"_s.arg(i, 4, 10, QChar(u'0')), u"c1"_s,
                                                  EducationAgendaKind::assignment, u"تمرین"_s,
                                                  now.add(std::chrono::hours(2 + 7 * i))));
    start();
    open();
    EXPECT_EQ(page->listedIds().size(), 1200);
    // All 1200 ids are listed, but row widgets exist only near the visible area. The upper bound
    // leaves room for some rows beyond the 844 pixel view without fixing an exact number.
    EXPECT_GT(page->builtRowCount(), 0);
    EXPECT_LT(page->builtRowCount(), 40);
}

TEST_F(EducationAgendaPageTest, AWeeklyClassCardShowsItsRepeatMarkAndADoneTitleIsStruckThrough)
{
    const DateTime now = clock->now();
    repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
    repository->setup.agendaItems = {
        weeklyClass(u"k1"_s, u"c1"_s, u"کلاس اصلی"_s, DateTime::local(2025, 6, 16, 14, 0), {1, 6})};
    start();
    open();
    ASSERT_NE(cardOf(u"k1"_s), nullptr);
    EXPECT_TRUE(cardOf(u"k1"_s)->hasRepeatIcon());
    EXPECT_FALSE(cardOf(u"k1"_s)->isStruckThrough());

    EducationAgendaItem done = item(u"d"_s, u"c1"_s, EducationAgendaKind::assignment, u"انجام‌شده"_s,
                                    now.add(std::chrono::hours(1)));
    done.completedAt = now.toUtc();
    // Built directly, since the page does not list completed items and so could never show this
    // card.
    const EducationAgendaItemCard doneCard(done, course(u"c1"_s, u"آمار"_s), std::nullopt, {}, [] {});
    EXPECT_TRUE(doneCard.isStruckThrough());
    ASSERT_NE(doneCard.completionButton(), nullptr);
    EXPECT_TRUE(doneCard.completionButton()->isChecked());
    EXPECT_EQ(doneCard.completionButton()->accessibleName(), u"باز کردن تکلیف"_s);
}

} // namespace
} // namespace vevuvi
