// Every scrolled travel screen, shown under the status pill at a wide and a compact width, scrolls
// its last row clear of it.
#include "features/travel/ui/pages/travel_page.h"
#include "features/travel/ui/pages/trip_editor_page.h"
#include "features/travel/ui/travel_checklist_page.h"
#include "features/travel/ui/travel_expenses_page.h"
#include "features/travel/ui/travel_itinerary_page.h"
#include "features/travel/ui/travel_reservations_page.h"
#include "features/travel/ui/trip_details_page.h"

#include "support/event_pump.h"
#include "support/pill_window.h"
#include "travel_screens_fixture.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Puts travel screens one at a time into a window that also shows the status pill, scrolls each to
// its end and measures how far the content still overlaps the pill. A table pairs a screen with
// the event that loads its state, the function that builds its page and a window height. The loop
// runs the table at widths 1400 and 390, and for each pair it sends the event, waits for it to
// settle, then builds the page. fill() has to run before the loop, because the lists are long
// enough to scroll only with its data.
class TravelStatusPillTest : public testing::TravelScreensFixture {
protected:
    // The trip of 14 to 18 June with lists long enough to scroll, and more trips for the list.
    void fill()
    {
        current(5000000);
        for (int i = 0; i < 16; ++i) {
            // Pads the number to two digits, so i = 3 gives "03" and the ids sort as text in
            // number order.
            const QString n = u"%1"_s.arg(i, 2, 10, QChar(u'0'));
            // Days cycle through 14 to 17 June and start hours through 8 to 17, so i = 13 lands on
            // 15 June from 11:00 to 12:00.
            item(u"i"_s + n, DateTime::local(2025, 6, 14 + i % 4, 8 + i % 10),
                 DateTime::local(2025, 6, 14 + i % 4, 9 + i % 10));
            packing(u"p"_s + n, i % 3 == 0, i % 2 == 0, TravelChecklistCategory::other, i);
            expense(u"e"_s + n, 100000 + i);
            reservation(u"r"_s + n, DateTime::local(2025, 6, 14, 8 + i % 10), u"CODE"_s + n);
            trip(u"trip"_s + n, DateTime::local(2025, 7, 1 + i), DateTime::local(2025, 7, 3 + i));
        }
    }
};

TEST_F(TravelStatusPillTest, EveryScrolledScreenScrollsItsLastRowClearOfThePill)
{
    fill();
    struct Screen {
        const char *name;
        std::function<void()> request;
        std::function<QWidget *()> build;
        // The editor's form fits 900 high; a lower window makes it scroll.
        int height = 900;
    };
    const auto tripOne = [this] { travel->add(TravelTripRequested{u"t1"_s}); };
    const auto trips = [this] { travel->add(TravelStarted{}); };
    const std::vector<Screen> screens = {
        {"trips", trips, [this] { return new TravelPage(travel, {}, clock); }},
        {"details", tripOne,
         [this] {
             TripDetailsPage::Options options;
             options.clock = clock;
             return new TripDetailsPage(u"t1"_s, travel, options);
         }},
        {"editor", tripOne, [this] { return new TripEditorPage(travel, u"t1"_s, clock, [] {}); }, 560},
        {"checklist", tripOne,
         [this] {
             return new TravelChecklistPage(u"t1"_s, travel, {clock, {}, {}});
         }},
        {"itinerary", tripOne,
         [this] {
             TravelItineraryPage::Options options;
             options.clock = clock;
             return new TravelItineraryPage(travel, options);
         }},
        {"expenses", tripOne,
         [this] {
             TravelExpensesPage::Options options;
             options.clock = clock;
             return new TravelExpensesPage(travel, options);
         }},
        {"reservations", tripOne,
         [this] {
             TravelReservationsPage::Options options;
             options.clock = clock;
             return new TravelReservationsPage(u"t1"_s, travel, options);
         }},
    };
    for (const Screen &screen : screens)
        for (int width : {1400, 390}) {
            SCOPED_TRACE(screen.name);
            SCOPED_TRACE(width);
            screen.request();
            // A failed ASSERT leaves the whole test, so the later screens and widths do not run.
            // The two traces above tell which pair stopped it.
            ASSERT_TRUE(settle());
            testing::PillWindow shown(width, screen.height);
            QWidget *page = screen.build();
            shown.host->setContent(page);
            testing::pumpTurns(5);
            QScrollArea *scroll = testing::mainScroll(page);
            ASSERT_TRUE(scroll);
            // On a page that does not scroll, the overlap check below would say nothing about a
            // scrolled end, so a fixture with too few rows fails here.
            EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the screen must scroll";
            EXPECT_TRUE(shown.feedback->island()->isVisible());
            // Rows built as they scroll in are there after a first trip to the end.
            shown.contentOverlapAtEnd(scroll);
            testing::pumpTurns(5);
            // Only this second measurement is judged. The first one is made for its scrolling, and
            // its result is dropped.
            EXPECT_LE(shown.contentOverlapAtEnd(scroll), 0);
        }
}

} // namespace
} // namespace vevuvi
