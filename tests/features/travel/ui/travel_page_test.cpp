// The trip list: which trips each filter and search shows and in what order, the badges and the
// hint, quick access, the empty and no-result views, and the reload after a closed screen.
#include "features/travel/ui/pages/travel_page.h"

#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_text_field.h"
#include "features/travel/ui/pages/trip_list_card.h"
#include "features/travel/ui/travel_ui_fixture.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::testNow;
using testing::tripOn;

// Checks the trip list at two levels. The first tests call the static rules of TravelPage and
// TripListCard with a fixed time, where tripOn takes the days until the start and then the length
// in days. The widget tests build a real page over a scripted travel machine: open sets the state,
// the page draws it, and the test reads back what is shown or which events the page sent. No real
// machine answers those events, so a state changes only when a test sets it.
QStringList idsOf(const QList<Trip> &trips)
{
    QStringList ids;
    for (const Trip &trip : trips)
        ids.append(trip.id);
    return ids;
}

TEST(TravelPageTest, Partition_UpcomingEarliestFirst_PastAndCancelledLatestFirst)
{
    // The starts are out of order on purpose, so the sorting shows. now began yesterday and lasts
    // three days, so it still counts as upcoming; cancelled starts in 12 days but belongs to the
    // past; older has no status passed and is past by its dates alone.
    const QList<Trip> trips = {
        tripOn(u"later"_s, u"رشت"_s, 30, 3),
        tripOn(u"now"_s, u"دماوند"_s, -1, 3),
        tripOn(u"soon"_s, u"شیراز"_s, 5, 2),
        tripOn(u"old"_s, u"اصفهان"_s, -40, 2, TripStatus::completed),
        tripOn(u"cancelled"_s, u"یزد"_s, 12, 2, TripStatus::cancelled),
        tripOn(u"older"_s, u"کرمان"_s, -90, 2),
    };
    const DateTime now = testNow();
    EXPECT_EQ(idsOf(TravelPage::visibleTrips(trips, TravelPage::Filter::upcoming, {}, now)),
              (QStringList{u"now"_s, u"soon"_s, u"later"_s}));
    EXPECT_EQ(idsOf(TravelPage::visibleTrips(trips, TravelPage::Filter::past, {}, now)),
              (QStringList{u"cancelled"_s, u"old"_s, u"older"_s}));
    // The full list is the upcoming part followed by the past part, each in its own order, and not
    // one sort by date.
    EXPECT_EQ(idsOf(TravelPage::visibleTrips(trips, TravelPage::Filter::all, {}, now)),
              (QStringList{u"now"_s, u"soon"_s, u"later"_s, u"cancelled"_s, u"old"_s, u"older"_s}));
    // A trip already under way is the next trip, ahead of the one that starts in 5 days.
    EXPECT_EQ(TravelPage::nextTrip(trips, now)->id, u"now"_s);
}

TEST(TravelPageTest, Search_TrimsAndLowerCasesAndMatchesTitleOrDestination)
{
    // The title and the destination differ, so a match tells which field was searched: spr can
    // only come from the title Spring, and PARIS only from the destination.
    Trip paris = tripOn(u"p"_s, u"paris"_s, 5, 2);
    paris.title = u"Spring"_s;
    Trip rome = tripOn(u"r"_s, u"rome"_s, 8, 2);
    const QList<Trip> trips = {paris, rome};
    struct Case {
        QString query;
        QStringList ids;
    };
    // An empty query keeps both trips, in order of their starts at 5 and 8 days; the letter o is
    // in rome but in neither field of the first trip.
    const QList<Case> cases = {
        {u"  PARIS "_s, {u"p"_s}}, {u"spr"_s, {u"p"_s}}, {u"o"_s, {u"r"_s}},
        {u""_s, {u"p"_s, u"r"_s}}, {u"berlin"_s, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(idsOf(TravelPage::visibleTrips(trips, TravelPage::Filter::all, c.query, testNow())), c.ids)
            << c.query.toStdString();
}

TEST(TravelPageTest, BadgesAndHints_FollowTheTripsDays)
{
    struct Case {
        Trip trip;
        std::optional<QString> badge;
        QString hint;
    };
    // The cancelled trip starts in 3 days like trip f, yet its badge tells of the cancelling, so
    // the status comes before the day count. The four future trips, at 1, 3, 5 and 20 days, each
    // get a different hint. An empty hint means that the case checks the badge only.
    const QList<Case> cases = {
        {tripOn(u"a"_s, u"دماوند"_s, -1, 3), u"الان در سفر"_s,
         u"سفر دماوند شروع شده؛ وسایل ضروری را یک بار دیگر مرور کن."_s},
        {tripOn(u"b"_s, u"یزد"_s, 3, 2, TripStatus::cancelled), u"لغوشده"_s, {}},
        {tripOn(u"c"_s, u"اصفهان"_s, -9, 2), u"سفر گذشته"_s, {}},
        {tripOn(u"d"_s, u"شیراز"_s, 5, 2), u"۵ روز دیگر"_s,
         u"۵ روز تا شیراز مانده؛ لیست وسایل را آرام‌آرام کامل کن."_s},
        {tripOn(u"e"_s, u"رشت"_s, 1, 2), u"۱ روز دیگر"_s,
         u"فردا وقت حرکت است؛ مدارک، شارژر و وسایل ضروری را نهایی کن."_s},
        {tripOn(u"f"_s, u"قم"_s, 3, 2), u"۳ روز دیگر"_s,
         u"فقط ۳ روز مانده؛ وقت خوبی برای جمع‌کردن وسایل است."_s},
        {tripOn(u"g"_s, u"تبریز"_s, 20, 2), u"۲۰ روز دیگر"_s,
         u"برای سفر تبریز وقت داری؛ جزئیات را مرحله‌به‌مرحله کامل کن."_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TripListCard::badgeText(c.trip, testNow()), c.badge) << c.trip.id.toStdString();
        if (!c.hint.isEmpty())
            EXPECT_PERSIAN_EQ(TravelPage::contextTipMessage(c.trip, testNow()), c.hint);
    }
    // A trip that started today is active; a completed one whose days have not come is past.
    EXPECT_EQ(TripListCard::badgeText(tripOn(u"h"_s, u"کیش"_s, 0, 1), testNow()), u"الان در سفر"_s);
}

TEST(TravelPageTest, Metrics_ShowTheBudgetAsAGroupedWholeNumberOrADash)
{
    Trip trip = tripOn(u"a"_s, u"شیراز"_s, 5, 4);
    trip.companionCount = 2;
    // The fraction must vanish: 2750000.4 is shown as 2750000 in Persian digits with grouping
    // marks.
    trip.budgetAmount = 2750000.4;
    const auto metrics = TripListCard::metrics(trip);
    // A fatal check, because the lines below index the list up to 2.
    ASSERT_EQ(metrics.size(), 3);
    EXPECT_EQ(metrics[0].second, u"۴ روز"_s);
    EXPECT_EQ(metrics[1].second, u"۲"_s);
    EXPECT_EQ(metrics[2], (std::pair{u"بودجه"_s, u"۲٬۷۵۰٬۰۰۰"_s}));
    // A budget of zero is shown as a dash and not as the digit zero.
    trip.budgetAmount = 0;
    EXPECT_EQ(TripListCard::metrics(trip)[2].second, u"—"_s);
}

// Holds one page with its scripted machine and fake clock. The page is declared after both, so it
// is destroyed before them.
class TravelPageWidgetTest : public ::testing::Test {
protected:
    // Sets the state before the page is built, so the page starts from it and needs no later
    // change to show the trips. The callbacks stand in for the screens: they note the call and
    // finish at once, which the page sees as a screen that has closed.
    void open(QList<Trip> trips, TravelViewStatus status = TravelViewStatus::ready)
    {
        TravelState state;
        state.status = status;
        state.trips = std::move(trips);
        travel->set(state);
        TravelPageCallbacks callbacks;
        callbacks.createTrip = [this]() -> QCoro::Task<void> {
            ++created;
            co_return;
        };
        callbacks.openTrip = [this](QString id) -> QCoro::Task<void> {
            opened.append(id);
            co_return;
        };
        page = std::make_unique<TravelPage>(travel, callbacks, clock);
        page->resize(390, 844);
        page->show();
        testing::pumpTurns();
    }

    std::shared_ptr<testing::ScriptedTravel> travel = std::make_shared<testing::ScriptedTravel>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(testNow());
    std::unique_ptr<TravelPage> page;
    int created = 0;
    QStringList opened;
};

TEST_F(TravelPageWidgetTest, NoTrips_InvitesTheFirstTripWithoutQuickAccessOrHint)
{
    // With no trips at all the area is empty; noResults is kept for trips that exist but are
    // hidden by the filter or the search.
    open({});
    EXPECT_EQ(page->view(), TravelPage::View::content);
    EXPECT_EQ(page->tripsArea(), TravelPage::TripsArea::empty);
    EXPECT_FALSE(page->isQuickAccessShown());
    EXPECT_FALSE(page->isContextTipShown());
}

TEST_F(TravelPageWidgetTest, OnlyPastTrips_QuickAccessStartsATripAndNoHint)
{
    // The one trip ended weeks ago and the page opens on a filter that leaves it out. So the trips
    // area has no results, while quick access is shown because a trip exists. No search is active,
    // so there is nothing to clear.
    open({tripOn(u"old"_s, u"اصفهان"_s, -40, 2)});
    EXPECT_TRUE(page->isQuickAccessShown());
    EXPECT_EQ(page->firstQuickActionLabel(), u"شروع سفر"_s);
    EXPECT_FALSE(page->isContextTipShown());
    EXPECT_EQ(page->tripsArea(), TravelPage::TripsArea::noResults);
    EXPECT_EQ(page->noResultsText(), u"سفری در این بخش نداری"_s);
    EXPECT_FALSE(page->isClearSearchShown());
}

TEST_F(TravelPageWidgetTest, Search_CountFollowsAndClearingRestoresTheList)
{
    open({tripOn(u"a"_s, u"اصفهان"_s, -40, 2), tripOn(u"b"_s, u"کرمان"_s, -90, 2), tripOn(u"c"_s, u"شیراز"_s, 5, 2)});
    // The trip that starts in 5 days changes the first quick action from starting a trip to the
    // next trip.
    EXPECT_EQ(page->firstQuickActionLabel(), u"سفر بعدی"_s);
    page->setFilter(TravelPage::Filter::past);
    EXPECT_EQ(page->countBadge(), u"۲"_s);
    // The field's text and the page's query are set separately, so that clearSearch can be seen to
    // reset both.
    page->searchField()->setText(u"کرمان"_s);
    page->setQuery(u"کرمان"_s);
    EXPECT_EQ(page->countBadge(), u"۱"_s);
    EXPECT_EQ(page->shownTripIds(), QStringList{u"b"_s});
    page->setQuery(u"تبریز"_s);
    EXPECT_EQ(page->tripsArea(), TravelPage::TripsArea::noResults);
    EXPECT_EQ(page->noResultsText(), u"سفری با این جستجو پیدا نشد"_s);
    EXPECT_TRUE(page->isClearSearchShown());
    page->clearSearch();
    EXPECT_TRUE(page->searchField()->text().isEmpty());
    // Clearing leaves the past filter on: a and b return, but the upcoming trip c stays out.
    EXPECT_EQ(page->shownTripIds(), (QStringList{u"a"_s, u"b"_s}));
}

TEST_F(TravelPageWidgetTest, StatusDecidesTheView_KnownTripsStayThroughAFailure)
{
    open({}, TravelViewStatus::loading);
    EXPECT_EQ(page->view(), TravelPage::View::loading);
    TravelState failed;
    failed.status = TravelViewStatus::failure;
    failed.errorMessage = u"خطا"_s;
    travel->set(failed);
    EXPECT_EQ(page->view(), TravelPage::View::failure);
    // The same failure with a trip in it: an error takes over the view only while there are no
    // trips to show.
    TravelState known = failed;
    known.trips = {tripOn(u"a"_s, u"شیراز"_s, 5, 2)};
    travel->set(known);
    EXPECT_EQ(page->view(), TravelPage::View::content);
    EXPECT_EQ(page->shownTripIds(), QStringList{u"a"_s});
}

TEST_F(TravelPageWidgetTest, OpeningAndCreating_ReloadOnceTheScreenCloses)
{
    open({tripOn(u"a"_s, u"شیراز"_s, 5, 2)});
    // Drops what was sent while the page opened, so the count below covers only the two calls.
    travel->events.clear();
    testing::waitFor(page->open(u"a"_s));
    testing::waitFor(page->create());
    EXPECT_EQ(opened, QStringList{u"a"_s});
    EXPECT_EQ(created, 1);
    // One reload after the opened trip closes and one after the create screen closes.
    EXPECT_EQ(travel->count<TravelStarted>(), 2);
}

TEST_F(TravelPageWidgetTest, APullToRefresh_ReloadsTheTripsAndEndsAtOnce)
{
    open({tripOn(u"a"_s, u"شیراز"_s, 5, 2)});
    travel->events.clear();
    auto *pull = page->findChild<AppPullToRefresh *>();
    ASSERT_NE(pull, nullptr);
    testing::waitFor(pull->refresh());
    // The scripted machine has sent no new state by now, so the pull ends without waiting for the
    // reloaded trips.
    EXPECT_FALSE(pull->isRefreshing());
    EXPECT_EQ(travel->count<TravelStarted>(), 1);
}

TEST_F(TravelPageWidgetTest, ALongList_BuildsOnlyTheCardsInView)
{
    QList<Trip> trips;
    // The ids run from t000 to t199 and the starts from 1 to 200 days ahead, so all the trips pass
    // the upcoming filter.
    for (int i = 0; i < 200; ++i)
        trips.append(tripOn(u"t%1"_s.arg(i, 3, 10, QChar(u'0')), u"مقصد"_s, 1 + i, 2));
    open(trips);
    // shownTripIds counts the whole filtered list, built or not, while builtCardIds counts only
    // cards that exist as widgets. A page 844 high must stay under 30 of them, but must not be
    // left with none.
    EXPECT_EQ(page->shownTripIds().size(), 200);
    EXPECT_LT(page->builtCardIds().size(), 30);
    EXPECT_GT(page->builtCardIds().size(), 0);
}

} // namespace
} // namespace vevuvi
