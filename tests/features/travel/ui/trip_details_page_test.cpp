// The trip hub over the real travel machine and travel kept in memory, in a page stack.
#include "features/travel/ui/trip_details_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/motion/app_shared_element.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/state_views.h"
#include "core/shared/spawn.h"
#include "features/travel/ui/pages/trip_list_card.h"
#include "features/travel/ui/travel_checklist_page.h"
#include "features/travel/ui/travel_expenses_page.h"
#include "features/travel/ui/travel_itinerary_page.h"
#include "features/travel/ui/travel_reservations_page.h"

#include "support/pending_answer.h"
#include "support/test_page_stack.h"
#include "support/widget_events.h"
#include "travel_screens_fixture.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Opens the trip hub as a route on a page stack, drives it through taps, buttons and its public
// methods, and reads back its texts, its layout and the stored travel data. Tests first seed the
// store, then call open(), which requests the trip, pushes the page and lets the transitions and
// events finish. The page's edit and confirm callbacks record what they were given and answer from
// editor and confirmAnswer, while the value the route closes with lands in result. The saving test
// goes without open() and feeds states to a scripted machine, and the first test needs no page at
// all.
class TripDetailsPageTest : public testing::TravelScreensFixture {
protected:
    // A second call in the same test replaces the window, the stack pointer, the page and the
    // result, as the scrolling test does for its two widths. Pointers taken from the earlier page
    // must not be used afterwards.
    TripDetailsPage *open(const QString &id = u"t1"_s, int width = 1300)
    {
        window = std::make_unique<QWidget>();
        window->resize(width, 900);
        stack = new testing::TestPageStack(window.get());
        stack->host()->setGeometry(0, 0, width, 900);
        stack->setRoot(new QWidget);
        TripDetailsPage::Options options;
        options.clock = clock;
        // Notes the trip id, then stays suspended until editor.answer is completed. A test can
        // therefore change the store while the editor still counts as open.
        options.edit = [this](QString tripId) -> QCoro::Task<void> {
            edited.append(tripId);
            co_await editor.wait();
        };
        options.notesPage = [] { return new QWidget; };
        // Reads confirmAnswer at the moment of the call, so one test can refuse first and accept
        // later without opening the page again.
        options.confirm = [this](QWidget *, QString, QString message) -> QCoro::Task<bool> {
            asked.append(message);
            co_return confirmAnswer;
        };
        travel->add(TravelTripRequested{id});
        // The builder takes id and options by value, so it does not depend on the locals of
        // open(). It also sets page, which is not the new page until the stack has run the
        // builder.
        auto route = std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder(
            [this, id, options] { return page = new TripDetailsPage(id, travel, options); }));
        // Empty while the route is open and filled once push() returns. The coroutine holds its
        // own share, so it still has a valid place to write after a later open() gives the fixture
        // a new one.
        result = std::make_shared<std::optional<std::any>>();
        // The stack, route and result are passed as parameters because a coroutine keeps its
        // parameters in its own frame. Captures would live in this temporary lambda, which is gone
        // once the statement ends, while the coroutine is still waiting for the route to close.
        spawnReported([](testing::TestPageStack *s, std::unique_ptr<AppPageRoute> r,
                         std::shared_ptr<std::optional<std::any>> out) -> QCoro::Task<void> {
            *out = co_await s->push(std::move(r));
        }(stack, std::move(route), result));
        window->show();
        stack->finishTransitions();
        settle();
        testing::pumpTurns(5);
        return page;
    }
    void TearDown() override
    {
        // Releases an edit callback that may still be waiting, and gives it turns to finish while
        // the page and the fixture's members exist. Only then does the window go, and the base
        // fixture last.
        editor.answer.complete(true);
        testing::pumpTurns(3);
        window.reset();
        TravelScreensFixture::TearDown();
    }

    std::unique_ptr<QWidget> window;
    testing::TestPageStack *stack = nullptr;
    // Turns null by itself when the page is destroyed, as a plain pointer would not.
    QPointer<TripDetailsPage> page;
    std::shared_ptr<std::optional<std::any>> result;
    testing::PendingAnswer<bool> editor;
    QStringList edited;
    QStringList asked;
    bool confirmAnswer = true;
};

TEST(TripDetailsTexts, FiguresAndReadiness)
{
    Trip trip;
    trip.startDate = DateTime::local(2025, 6, 14);
    // Both end days count, so 14 to 18 June is five days.
    trip.endDate = DateTime::local(2025, 6, 18);
    trip.companionCount = 2;
    struct Case {
        double budget;
        QStringList values;
    };
    // The values are companions, days, budget and readiness. A budget of zero or below shows a
    // dash, and 999.5 is rounded to a whole 1,000 with a group separator.
    const Case cases[] = {
        {0, {u"۲"_s, u"۵ روز"_s, u"—"_s, u"۴۰٪"_s}},
        {-5, {u"۲"_s, u"۵ روز"_s, u"—"_s, u"۴۰٪"_s}},
        {999.5, {u"۲"_s, u"۵ روز"_s, u"۱٬۰۰۰"_s, u"۴۰٪"_s}},
        {2500000, {u"۲"_s, u"۵ روز"_s, u"۲٬۵۰۰٬۰۰۰"_s, u"۴۰٪"_s}},
    };
    for (const Case &c : cases) {
        trip.budgetAmount = c.budget;
        QStringList values;
        for (int i = 0; i < 4; ++i)
            values.append(TripDetailsPage::stats(trip, 40, i));
        EXPECT_EQ(values, c.values) << c.budget;
    }
    // 0.8 already belongs to the ready sentence, and 0.79 still gets the one that explains how
    // readiness is worked out.
    EXPECT_EQ(TripDetailsPage::readinessSentence(0.8),
              u"بخش‌های اصلی سفر آماده‌اند؛ یک مرور کوتاه کافی است."_s);
    EXPECT_EQ(
        TripDetailsPage::readinessSentence(0.79),
        u"آمادگی از وسایل، برنامه، رزروها و بودجه محاسبه می‌شود."_s);
    // The arguments are the column counts for wide and narrow. Both grids switch at the same
    // width: 620 gives 4 and 3 columns, 619 gives 2 and 2.
    TravelTileGrid stats(4, 2);
    TravelTileGrid hub(3, 2);
    EXPECT_EQ(std::make_pair(stats.columnsFor(620), hub.columnsFor(620)), std::make_pair(4, 3));
    EXPECT_EQ(std::make_pair(stats.columnsFor(619), hub.columnsFor(619)), std::make_pair(2, 2));
}

TEST_F(TripDetailsPageTest, ShowsTheTripWithItsCountsPreviewAndChips)
{
    current();
    memory->trips[u"t1"_s].description = u"  کنار حافظیه"_s;
    // Only p0 starts packed, which gives "1 of 5" in the hub. The tap on p1 at the end makes it "2
    // of 5".
    for (int i = 0; i < 5; ++i)
        packing(u"p%1"_s.arg(i), i == 0, i < 2, TravelChecklistCategory::documents, i);
    item(u"i1"_s, DateTime::local(2025, 6, 14, 9), DateTime::local(2025, 6, 14, 10));
    expense(u"e1"_s, 1250000);
    reservation(u"r1"_s, std::nullopt, u"AB12"_s);
    open();
    ASSERT_EQ(page->body(), TripDetailsPage::Body::trip);
    // Takes the first three figures and leaves out the fourth, the readiness percentage.
    EXPECT_EQ(page->statValues().mid(0, 3), (QStringList{u"۲"_s, u"۵ روز"_s, u"—"_s}));
    EXPECT_EQ(page->hubTexts(), (QStringList{u"۰ از ۱ انجام شده"_s, u"۱٬۲۵۰٬۰۰۰ IRR"_s, u"۱ رزرو"_s, u"۱ از ۵ آماده"_s,
                                             u"آدرس‌ها و نکات مهم"_s}));
    // Five items preview the first three.
    EXPECT_EQ(page->previewTitles(), (QStringList{u"وسیله p0"_s, u"وسیله p1"_s, u"وسیله p2"_s}));
    // Without a budget only packing, itinerary and reservations apply.
    ASSERT_EQ(page->readinessChips().size(), 3);
    EXPECT_TRUE(page->readinessChips()[0].startsWith(u"وسایل "_s));
    EXPECT_TRUE(page->readinessChips()[1].startsWith(u"برنامه "_s));
    EXPECT_TRUE(page->readinessChips()[2].startsWith(u"رزروها "_s));
    // The description is shown as stored.
    EXPECT_FALSE(page->descriptionCard()->isHidden());
    EXPECT_EQ(page->descriptionText()->text(), u"  کنار حافظیه"_s);

    // A tap on a preview row ticks the item.
    testing::clickWidget(page->previewRow(1));
    // Waits for the store first and the page second, so a failure tells whether the tap never
    // reached the store or the new count never came back to the hub.
    ASSERT_TRUE(testing::pumpUntil([&] { return memory->checklist[u"p1"_s].isPacked; }));
    ASSERT_TRUE(testing::pumpUntil([&] { return page->hubTexts()[3] == u"۲ از ۵ آماده"_s; }));
}

TEST_F(TripDetailsPageTest, TheListCardsIconAndTitleFlyToTheHeader)
{
    const Trip trip = current();
    open();
    const TripListCard card(trip, clock->now(), {});
    const auto tagsOf = [](const QWidget *root) {
        QStringList tags;
        for (const AppSharedElement *element : root->findChildren<AppSharedElement *>())
            tags.append(element->tag());
        // findChildren() follows the widget tree, which need not be the same in the card and the
        // page, so the tags are sorted before they are compared.
        tags.sort();
        return tags;
    };
    const QStringList fromList = tagsOf(&card);
    // Without this count, two empty lists would be equal and the test would pass with no shared
    // elements at all.
    EXPECT_EQ(fromList.size(), 2);
    EXPECT_EQ(fromList, tagsOf(page));
}

TEST_F(TripDetailsPageTest, ThePageScrollsToItsLastSection_OnAPhone)
{
    current();
    for (int i = 0; i < 5; ++i)
        packing(u"p%1"_s.arg(i), false, true, TravelChecklistCategory::documents, i);
    open(u"t1"_s, 390);
    auto *scroll = page->findChild<QScrollArea *>(u"tripDetailsScroll"_s);
    ASSERT_TRUE(scroll);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    testing::pumpTurns(3);
    // Mapped into the viewport's coordinates, so the check below asks that the whole button is in
    // view at the end of the scroll, not just a part of it.
    const QRect edit(page->editButton()->mapTo(scroll->viewport(), QPoint()), page->editButton()->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(edit)) << edit.y() << " in " << scroll->viewport()->height();
}

// The back arrow and the hero's buttons rest on the hero and stay in view at the top while the
// page scrolls under them.
TEST_F(TripDetailsPageTest, TheBackArrowStaysAtTheTopWhileThePageScrolls)
{
    current();
    for (int i = 0; i < 5; ++i)
        packing(u"p%1"_s.arg(i), false, true, TravelChecklistCategory::documents, i);
    for (const int width : {390, 1400}) {
        SCOPED_TRACE(width);
        open(u"t1"_s, width);
        auto *scroll = page->findChild<QScrollArea *>(u"tripDetailsScroll"_s);
        auto *hero = page->findChild<QWidget *>(u"tripDetailsHero"_s);
        ASSERT_TRUE(scroll && hero);
        QScrollBar *bar = scroll->verticalScrollBar();
        // The phone width needs more than 200 so that 120 is a true middle position. On the wide
        // page any scrolling is enough, and QScrollBar clamps 120 to the maximum if that is
        // smaller.
        ASSERT_GT(bar->maximum(), width < 600 ? 200 : 0);
        for (const int value : {0, 120, bar->maximum()}) {
            SCOPED_TRACE(value);
            bar->setValue(value);
            testing::pumpTurns(2);
            for (const QString &name : {u"tripDetailsBack"_s, u"tripDetailsHeroEdit"_s, u"tripDetailsMenu"_s}) {
                auto *button = page->findChild<QWidget *>(name);
                ASSERT_TRUE(button) << name.toStdString();
                EXPECT_TRUE(button->isVisible()) << name.toStdString();
                const QRect shown(button->mapTo(page, QPoint()), button->size());
                EXPECT_TRUE(page->rect().contains(shown)) << name.toStdString() << " at " << shown.y();
                EXPECT_LT(shown.top(), 80) << name.toStdString();
                // A click at the button's middle reaches it, not the page under it.
                QWidget *hit = page->childAt(shown.center());
                // childAt() returns the deepest widget at the point, which may be a child of the
                // button, so a descendant counts as a hit too.
                EXPECT_TRUE(hit == button || button->isAncestorOf(hit))
                    << name.toStdString() << " covered by " << (hit ? hit->metaObject()->className() : "nothing") << " "
                    << (hit ? hit->objectName().toStdString() : std::string());
                // Only the unscrolled page must have the buttons within the hero. Further down the
                // hero moves with the content while the buttons stay.
                if (value == 0) {
                    const QRect heroShown(hero->mapTo(page, QPoint()), hero->size());
                    EXPECT_TRUE(heroShown.contains(shown)) << name.toStdString();
                }
            }
        }
    }
}

TEST_F(TripDetailsPageTest, AnEmptyListHidesThePreview_ABlankDescriptionItsCard)
{
    current();
    // A description of spaces alone counts as blank and hides the card, though spaces around real
    // text are kept as stored.
    memory->trips[u"t1"_s].description = u"   "_s;
    open();
    ASSERT_EQ(page->body(), TripDetailsPage::Body::trip);
    EXPECT_TRUE(page->previewCard()->isHidden());
    EXPECT_TRUE(page->descriptionCard()->isHidden());
    // With nothing to count, the hub shows a describing text in place of "0 of 0".
    EXPECT_EQ(page->hubTexts()[3], u"لیست وسایل سفر"_s);
    EXPECT_EQ(page->hubTexts()[0], u"هنوز برنامه‌ای نیست"_s);
}

TEST_F(TripDetailsPageTest, AnUnknownTripShowsTheErrorView_AndItsRetryAsksAgain)
{
    current();
    open(u"nope"_s);
    ASSERT_EQ(page->body(), TripDetailsPage::Body::failure);
    const QStringList shown = testing::textsOf(page->errorView());
    EXPECT_TRUE(shown.contains(u"سفر پیدا نشد"_s));
    ASSERT_TRUE(travel->state().errorMessage);
    EXPECT_TRUE(shown.contains(*travel->state().errorMessage));
    EXPECT_EQ(shownFeedback(), *travel->state().errorMessage);
    // Makes the missing trip exist under the id that failed, so the retry can succeed. The copy
    // still carries t1 as its id, so that is changed to match its key.
    memory->trips.insert(u"nope"_s, memory->trips[u"t1"_s]);
    memory->trips[u"nope"_s].id = u"nope"_s;
    // static_cast checks nothing at run time, so this relies on errorView() being an EmptyState.
    static_cast<EmptyState *>(page->errorView())->actionButton()->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return page->body() == TripDetailsPage::Body::trip; }));
}

TEST_F(TripDetailsPageTest, TheEditorOpensFromTheTip_AndItsReturnLoadsTheTripAgain)
{
    current();
    open();
    page->handleTipAction(TravelTipKind::overview);
    testing::pumpTurns(3);
    EXPECT_EQ(edited, QStringList{u"t1"_s});
    // Changed directly in the store while the editor is still waiting. The machine learns of the
    // new title only by loading the trip again after the editor returns.
    memory->trips[u"t1"_s].title = u"سفر تازه"_s;
    editor.answer.complete(true);
    ASSERT_TRUE(testing::pumpUntil([&] { return travel->state().selectedTrip->title == u"سفر تازه"_s; }));
}

TEST_F(TripDetailsPageTest, DeletingAsksFirst_AndClosesWithTrueOnceDeleted)
{
    current();
    open();
    confirmAnswer = false;
    spawnReported(page->confirmDelete());
    testing::pumpTurns(5);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.front().startsWith(u"اطلاعات سفر، برنامه روزانه، هزینه‌ها"_s));
    EXPECT_TRUE(memory->trips.contains(u"t1"_s));
    // A refused question must leave the route open as well as the trip in place, and an empty
    // result shows that it has not closed.
    EXPECT_FALSE(result->has_value());

    confirmAnswer = true;
    spawnReported(page->confirmDelete());
    ASSERT_TRUE(testing::pumpUntil([&] { return result->has_value(); }));
    EXPECT_FALSE(memory->trips.contains(u"t1"_s));
    // The pointer form of any_cast gives null for another type, so a route closed with something
    // other than a bool fails here before the value cast below could throw.
    ASSERT_TRUE(std::any_cast<bool>(&**result));
    EXPECT_TRUE(std::any_cast<bool>(**result));
}

TEST_F(TripDetailsPageTest, ASubScreenSharesTheMachine_SoItsChangeShowsOnReturn)
{
    current();
    item(u"i1"_s, DateTime::local(2025, 6, 14, 9), DateTime::local(2025, 6, 14, 10));
    open();
    struct Case {
        std::function<void()> open;
        const char *type;
    };
    const Case cases[] = {
        {[&] { page->openItinerary(); }, "vevuvi::TravelItineraryPage"},
        {[&] { page->openReservations(); }, "vevuvi::TravelReservationsPage"},
        {[&] { page->openExpenses(); }, "vevuvi::TravelExpensesPage"},
        {[&] { page->openChecklist(); }, "vevuvi::TravelChecklistPage"},
    };
    for (const Case &c : cases) {
        c.open();
        testing::pumpTurns(3);
        stack->finishTransitions();
        // Three pages deep means the empty root, the hub and the screen just opened. Each round
        // pops back to the hub so the next one starts from the same depth.
        ASSERT_EQ(stack->depth(), 3) << c.type;
        EXPECT_STREQ(stack->topPage()->metaObject()->className(), c.type);
        stack->pop();
        stack->finishTransitions();
        testing::pumpTurns(3);
    }
    page->openItinerary();
    testing::pumpTurns(3);
    stack->finishTransitions();
    auto *itinerary = qobject_cast<TravelItineraryPage *>(stack->topPage());
    ASSERT_TRUE(itinerary);
    // The item is ticked on the sub-screen and awaited in the shared machine's state. The hub must
    // then show "1 of 1" without being opened again.
    itinerary->toggle(u"i1"_s);
    ASSERT_TRUE(testing::pumpUntil([&] { return travel->state().completedItineraryCount() == 1; }));
    stack->pop();
    stack->finishTransitions();
    testing::pumpTurns(3);
    EXPECT_EQ(page->hubTexts()[0], u"۱ از ۱ انجام شده"_s);
}

TEST_F(TripDetailsPageTest, WhileSavingTheEditAndDeleteControlsAreOff_AndTheDimLayerShows)
{
    // A scripted machine stays in the state it was given, so the saving state lasts as long as the
    // checks need it.
    auto scripted = std::make_shared<testing::ScriptedTravel>();
    QWidget host;
    host.resize(800, 900);
    // Declared after host so that it is destroyed first and leaves its parent. In the other order
    // host would try to delete a child that lives on the stack.
    TripDetailsPage details(u"t1"_s, scripted, {.clock = clock});
    details.setParent(&host);
    details.resize(800, 900);
    host.show();
    TravelState state;
    state.status = TravelViewStatus::ready;
    state.selectedTrip = current();
    scripted->set(state);
    // The controls are checked as enabled in the ready state first, so that finding them off later
    // can be put down to saving.
    EXPECT_TRUE(details.editButton()->isEnabled());
    EXPECT_TRUE(details.menuButton()->isEnabled());
    EXPECT_TRUE(details.dimLayer()->isHidden());
    state.status = TravelViewStatus::saving;
    scripted->set(state);
    EXPECT_FALSE(details.editButton()->isEnabled());
    EXPECT_FALSE(details.heroEditButton()->isEnabled());
    EXPECT_FALSE(details.menuButton()->isEnabled());
    EXPECT_FALSE(details.dimLayer()->isHidden());
}

} // namespace
} // namespace vevuvi
