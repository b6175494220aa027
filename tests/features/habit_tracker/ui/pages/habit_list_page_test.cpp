/*
 * Drives the habit list page from stored habits to what it shows: clicks on tiles and buttons go
 * through the bloc to the repository and come back as changed lists, headers and messages. Today
 * is Sunday 15 June 2025, and the due days, counts and Saturday-first weeks rest on that date.
 * useFlakyRepository() and makePartner() replace what the page is built on, so they have to run
 * before open(). User feedback is read from the fixture's shownMessages and haptics, which add up
 * over a test.
 */
#include "features/habit_tracker/ui/pages/habit_list_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/charts/program_quick_trend_card.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/app_exception.h"
#include "features/habit_tracker/flaky_habit_repository.h"
#include "features/habit_tracker/presentation/partner/habit_partner_cubit.h"
#include "features/habit_tracker/ui/habit_page_fixture.h"
#include "features/habit_tracker/ui/partner/habit_partner_surface.h"
#include "features/habit_tracker/ui/widgets/habit_week_view.h"
#include "features/tasks/presentation/partner/partner_service_fakes.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

class HabitListPageTest : public testing::HabitPageFixture {
protected:
    // The page goes first because it was built on both the bloc and the partner cubit. The cubit
    // is then closed, if makePartner() made one, and the base fixture comes last.
    void TearDown() override
    {
        page.reset();
        if (partner)
            partner->close();
        HabitPageFixture::TearDown();
    }

    // Opens at 500 wide unless told otherwise; tests that need the wide layout pass 1200. The
    // partner is null unless makePartner() ran before.
    HabitListPage *open(HabitListPageConfig config = {}, int width = 500)
    {
        page = std::make_unique<HabitListPage>(std::move(config), bloc.get(), partner, clock);
        page->resize(width, 900);
        page->show();
        settle();
        return page.get();
    }

    // The machine made again over the fixture's repository behind one that fails on demand.
    std::shared_ptr<testing::FlakyHabitRepository> useFlakyRepository()
    {
        // Loading, the repository itself and completing a habit now go through the flaky wrapper;
        // the other dependencies stay as they were. The plain repository underneath keeps working,
        // so a test can still write to it while the wrapper fails.
        auto flaky = std::make_shared<testing::FlakyHabitRepository>(repository);
        HabitBloc::Dependencies d = bloc->dependencies();
        d.getHabits = std::make_shared<GetHabits>(flaky);
        d.repository = flaky;
        d.completeHabit = std::make_shared<CompleteHabit>(flaky, uuid, clock);
        // The old bloc is closed before the new one takes its place. A page that is already open
        // would keep the old pointer, so this belongs before open().
        bloc->close();
        bloc = std::make_shared<HabitBloc>(std::move(d));
        return flaky;
    }

    // The fakes share one server, and load() takes in what it holds at this moment, so a test
    // fills server before calling this.
    void makePartner()
    {
        partner = std::make_shared<HabitPartnerCubit>(
            std::make_shared<testing::FakePartners>(&server), std::make_shared<testing::FakeSharedLife>(&server),
            std::make_shared<testing::FakeSharing>(&server), std::make_shared<testing::FakeInvalidations>(),
            std::make_shared<testing::FakeTimerSource>(), clock);
        wait(partner->load());
    }

    // Declared before partner because the fakes inside the cubit hold its address: members are
    // destroyed in reverse order, so the server outlives them.
    testing::PartnerServer server;
    std::shared_ptr<HabitPartnerCubit> partner;
    std::unique_ptr<HabitListPage> page;
};

TEST_F(HabitListPageTest, GoalIdShowsTheAllViewOfThatGoal_NoneMatchingSaysNoHabitYet)
{
    HabitFields linked = testing::habitFields(u"g"_s, u"دویدن"_s);
    linked.goalId = u"goal-1"_s;
    addHabit(linked);
    habit(u"o"_s, u"آب"_s);
    HabitListPageConfig config;
    // The id is trimmed before it is compared, so this finds the habit stored with goal-1. A goal
    // also opens the page in the all view instead of today.
    config.goalId = u" goal-1 "_s;
    open(config);
    EXPECT_EQ(page->viewMode(), HabitListViewMode::all);
    ASSERT_FALSE(page->allList()->isHidden());
    ASSERT_EQ(page->allList()->inputs().habits.size(), 1);
    EXPECT_EQ(page->allList()->inputs().habits.front().id(), u"g"_s);
    page.reset();

    config.goalId = u"goal-2"_s;
    open(config);
    // Habits do exist, only none with this goal, so the page's own empty state stays hidden and
    // the list shows a card of its own.
    EXPECT_TRUE(page->emptyState()->isHidden());
    ASSERT_NE(page->allList()->emptyCard(), nullptr);
    EXPECT_PERSIAN_EQ(page->allList()->emptyText()->text(), u"هنوز عادتی ثبت نشده است."_s);
}

TEST_F(HabitListPageTest, Search_SpacesFilterNothing_NoMatchSaysSoAndCountsZero)
{
    habit(u"a"_s, u"مطالعه"_s);
    habit(u"b"_s, u"Walk"_s, 1, {1}); // not due on Sunday
    open({}, 1200);
    // A search of spaces alone counts as no search: there is nothing to clear and both habits
    // stay.
    page->setSearchText(u"   "_s);
    EXPECT_EQ(page->searchClearButton(), nullptr);
    EXPECT_EQ(page->filteredHabits().size(), 2);

    // Case is ignored, so this matches Walk. Walk is due on Mondays only, so today's list is
    // empty, with the wording for a search, and the context line counts zero.
    page->setSearchText(u"WALK"_s);
    settle();
    EXPECT_NE(page->searchClearButton(), nullptr);
    ASSERT_NE(page->todayEmptyList(), nullptr);
    EXPECT_PERSIAN_EQ(page->todayEmptyList()->emptyText()->text(),
                      u"عادتی مطابق جست‌وجوی تو برای امروز پیدا نشد."_s);
    EXPECT_PERSIAN_EQ(page->contextLine(), u"۰ عادت امروز · ۰ انجام‌شده"_s);
    EXPECT_EQ(page->trendCard()->data().recordedCount, 1); // Walk was due last Monday
    page->searchClearButton()->click();
    EXPECT_TRUE(page->searchText().isEmpty());
}

TEST_F(HabitListPageTest, StepsToDone_OnlyTheDoneSectionAndTheCompletionMessageEachTime)
{
    habit(u"a"_s, u"آب"_s);
    habit(u"b"_s, u"کتاب"_s);
    open({}, 1200);
    EXPECT_TRUE(page->summaryBeside());
    ASSERT_NE(page->pendingList(), nullptr);
    EXPECT_PERSIAN_EQ(page->summaryLine(), u"۲ عادت از ۲ عادت باقی مانده است."_s);
    for (const QString &id : {u"a"_s, u"b"_s}) {
        // The list and the tile are looked up again in each round, because the habit finished
        // before has moved to the done section by then.
        HabitListTile *tile = page->pendingList()->tileFor(id);
        ASSERT_NE(tile, nullptr);
        tile->progressControl()->ring()->click();
        settle();
    }
    // With nothing left to do the pending list is gone, not just empty, and its header goes with
    // it.
    EXPECT_EQ(page->pendingList(), nullptr);
    ASSERT_NE(page->doneList(), nullptr);
    ASSERT_EQ(page->sectionHeaders().size(), 1);
    EXPECT_PERSIAN_EQ(page->sectionHeaders().front()->text(), u"انجام‌شده امروز"_s);
    EXPECT_PERSIAN_EQ(page->summaryLine(), u"همه عادت‌های این روز انجام شده‌اند."_s);
    EXPECT_TRUE(page->doneList()->tileFor(u"a"_s)->titleText()->effectiveStyle().strikeOut);
    // Each habit brings its own message and one success haptic, two in all. The finishing step
    // gives success in place of the selection haptic, not on top of it.
    EXPECT_EQ(shownMessages.count(u"هدف این عادت برای این روز کامل شده است."_s), 2);
    EXPECT_EQ(haptics.count(AppHapticKind::success), 2);
    EXPECT_EQ(haptics.count(AppHapticKind::selection), 0);
}

TEST_F(HabitListPageTest, DaysView_MovesByWeeksSelectsAndTodayResets)
{
    habit(u"a"_s, u"آب"_s);
    open();
    page->setViewMode(HabitListViewMode::days);
    ASSERT_EQ(page->dayCards().size(), 7);
    // The week starts on Saturday, so the one around Sunday the 15th begins on the 14th.
    EXPECT_EQ(page->dayCards().front()->day(), (HabitDay{2025, 6, 14}));
    page->selectAndScrollToDay(HabitDay{2025, 6, 17});
    EXPECT_EQ(haptics.count(AppHapticKind::selection), 1);
    page->selectAndScrollToDay(HabitDay{2025, 6, 17});
    EXPECT_EQ(haptics.count(AppHapticKind::selection), 1); // the same day again: no haptic
    settle();
    EXPECT_TRUE(page->lastScrollTarget().has_value());
    // The choice reaches the bloc too, as the start of that day.
    EXPECT_EQ(bloc->state().selectedDate, (HabitDay{2025, 6, 17}.start()));

    page->moveWeek(1);
    settle();
    // Moving a week keeps the weekday: Tuesday the 17th becomes Tuesday the 24th, and the first
    // card goes from the 14th to the 21st.
    EXPECT_EQ(page->selectedDay(), (HabitDay{2025, 6, 24}));
    EXPECT_EQ(page->dayCards().front()->day(), (HabitDay{2025, 6, 21}));
    // Going back to the today view drops both the chosen day and the moved week.
    page->setViewMode(HabitListViewMode::today);
    EXPECT_EQ(page->selectedDay(), (HabitDay{2025, 6, 15}));
    EXPECT_EQ(page->weekAnchor(), (HabitDay{2025, 6, 15}));
}

TEST_F(HabitListPageTest, DaysView_AChangeUpdatesTheSameCardsAndRows)
{
    habit(u"a"_s, u"آب"_s);
    habit(u"b"_s, u"کتاب"_s);
    open();
    page->setViewMode(HabitListViewMode::days);
    settle();
    // These pointers are kept to be compared after each change: equal pointers mean that the cards
    // were updated in place and not rebuilt.
    const QList<HabitDayCard *> cards = page->dayCards();
    ASSERT_EQ(cards.size(), 7);
    HabitDayCard *sunday = cards[1];
    ASSERT_EQ(sunday->day(), (HabitDay{2025, 6, 15}));
    HabitTodayList *pending = sunday->pendingList();
    ASSERT_NE(pending, nullptr);
    // A card has no done list until one of its habits is done.
    EXPECT_EQ(sunday->doneList(), nullptr);
    HabitListTile *book = pending->tileFor(u"b"_s);
    ASSERT_NE(book, nullptr);

    pending->tileFor(u"a"_s)->progressControl()->ring()->click();
    settle();
    EXPECT_EQ(page->dayCards(), cards);
    // Habit a has left this list, yet the list and the tile of b are the same objects as before.
    EXPECT_EQ(sunday->pendingList(), pending);
    EXPECT_EQ(pending->tileFor(u"b"_s), book);
    ASSERT_NE(sunday->doneList(), nullptr);
    ASSERT_EQ(sunday->doneList()->inputs().habits.size(), 1);
    EXPECT_EQ(sunday->doneList()->inputs().habits.front().id(), u"a"_s);
    // The header counts the day's habits whether done or not, so it still says two.
    EXPECT_PERSIAN_EQ(sunday->header()->countText()->text(), u"۲ عادت"_s);

    // The next week: the same seven cards, on its days.
    page->moveWeek(1);
    settle();
    EXPECT_EQ(page->dayCards(), cards);
    EXPECT_EQ(cards.front()->day(), (HabitDay{2025, 6, 21}));
    // The object name follows the day, without leading zeros, so a reused card must be looked up
    // under its new date.
    EXPECT_EQ(cards.front()->objectName(), u"habit-day-card-2025-6-21"_s);
    // This card now stands for the 22nd, where nothing is done, so the done list it had for the
    // 15th must be gone.
    EXPECT_EQ(cards[1]->doneList(), nullptr);
}

TEST_F(HabitListPageTest, FloatingButton_PerScopeAndWidth)
{
    habit(u"a"_s, u"آب"_s);
    server.sharedHabits = {PartnerSharedHabit{.id = u"s"_s, .title = u"پیاده‌روی"_s, .daysOfWeek = {7}}};
    makePartner();
    int created = 0;
    HabitListPageConfig config;
    config.onCreateHabit = [&] { ++created; };
    open(config);
    ASSERT_NE(page->floatingButton(), nullptr);
    EXPECT_PERSIAN_EQ(page->floatingButton()->label(), u"عادت جدید"_s);
    page->floatingButton()->click();
    EXPECT_EQ(created, 1);
    EXPECT_FALSE(page->ownershipSelector()->isHidden());
    page->setOwnershipScope(HabitOwnershipScope::shared);
    ASSERT_NE(page->floatingButton(), nullptr);
    EXPECT_PERSIAN_EQ(page->floatingButton()->label(), u"عادت مشترک"_s);
    // The partner's habits cannot be created from here, so this scope has no button at all.
    page->setOwnershipScope(HabitOwnershipScope::partner);
    EXPECT_EQ(page->floatingButton(), nullptr);
    page->setOwnershipScope(HabitOwnershipScope::personal);
    page->setShowCreateButton(false);
    EXPECT_EQ(page->floatingButton(), nullptr);
    page->setShowCreateButton(true);
    // Scope and switch are both back to where the button showed, so only the width can remove it
    // now.
    page->resize(1100, 900);
    settle();
    EXPECT_EQ(page->floatingButton(), nullptr);
}

TEST_F(HabitListPageTest, NoHabits_ShowsTheEmptyState)
{
    open();
    EXPECT_FALSE(page->emptyState()->isHidden());
    EXPECT_TRUE(page->loadingIndicator()->isHidden());
}

TEST_F(HabitListPageTest, FailedFirstLoadShowsItsMessageAndRetry_AFailedStepShowsAsFeedback)
{
    habit(u"a"_s, u"آب"_s, 2);
    const auto flaky = useFlakyRepository();
    // Set before open(), so that the very first load fails.
    flaky->failReads = true;
    open();
    ASSERT_NE(page->failureState(), nullptr);
    EXPECT_FALSE(page->failureState()->isHidden());
    // Habits that could not be read must not look like having none.
    EXPECT_TRUE(page->emptyState()->isHidden());
    auto *failure = qobject_cast<ErrorState *>(page->failureState());
    ASSERT_NE(failure, nullptr);
    EXPECT_PERSIAN_EQ(failure->messageText()->text(), u"خواندن عادت‌ها ممکن نشد."_s);
    flaky->failReads = false;
    failure->retryButton()->click();
    settle();
    ASSERT_NE(page->pendingList(), nullptr);

    // A step whose write fails: its message shows, the habits stay.
    wait(repository->saveCompletion(testing::completion(u"c"_s, u"a"_s, DateTime::local(2025, 6, 15), 1)));
    // The completion was written straight to the repository, past the bloc, so the bloc has to be
    // told to read again.
    bloc->add(HabitExternalRefreshRequested{});
    settle();
    flaky->failWrites = true;
    page->pendingList()->tileFor(u"a"_s)->progressControl()->ring()->click();
    settle();
    EXPECT_TRUE(shownMessages.contains(u"ثبت انجام نشد."_s)) << shownMessages.join(u'|').toStdString();
    // Only a failed first load replaces the habits with the failure view; a failed step leaves
    // them in place.
    EXPECT_NE(page->pendingList(), nullptr);
}

TEST_F(HabitListPageTest, EachFailedStepIsToldByItsNumber_TheSameStateAgainTellsNothing)
{
    habit(u"a"_s, u"آب"_s, 3);
    const auto flaky = useFlakyRepository();
    open();
    ASSERT_NE(page->pendingList(), nullptr);
    flaky->failWrites = true;
    const QString failed = u"ثبت انجام نشد."_s;
    // The second failure comes while the first is still up with the same text.
    for (int step = 1; step <= 2; ++step) {
        // The failed step leaves the habit pending, so the same tile can be clicked again.
        page->pendingList()->tileFor(u"a"_s)->progressControl()->ring()->click();
        settle();
        // The count has to grow although the text is the same, so comparing texts would not be
        // enough to find a new failure.
        EXPECT_EQ(shownMessages.count(failed), step) << shownMessages.join(u'|').toStdString();
    }
    // Sends the signal with the state unchanged; the failure in it has been told already.
    Q_EMIT bloc->changed();
    settle();
    EXPECT_EQ(shownMessages.count(failed), 2) << "a state delivered again tells nothing";
}

} // namespace
} // namespace vevuvi
