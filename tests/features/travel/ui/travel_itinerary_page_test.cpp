// The itinerary by day and its item sheet: grouping, times, the sheet's defaults and rules, the
// mirror switches, and the events the page sends.
#include "features/travel/ui/travel_itinerary_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/states/state_views.h"
#include "core/shared/spawn.h"

#include "core/design_system/layout/lazy_row_column.h"
#include "support/lazy_rows.h"
#include "support/pending_answer.h"
#include "travel_screens_fixture.h"

#include <QScrollArea>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Checks the itinerary in three layers: the page's static grouping and text functions, the item
// sheet's rules and defaults, and the page itself. Most page tests run over the fixture's
// in-memory store, with the sheet and confirm dialog replaced by recording callbacks, and wait for
// the store to change after answering. The busy test uses a scripted travel object instead, so it
// can hold a state for as long as it needs. The times built here all fall in June 2025, which
// keeps the tables down to day and hour.
DateTime at(int day, int hour, int minute = 0)
{
    return DateTime::local(2025, 6, day, hour, minute);
}

// Both ends count, so this trip has five days, the total expected in the summary line.
Trip june14to18()
{
    Trip trip;
    trip.id = u"t1"_s;
    trip.startDate = DateTime::local(2025, 6, 14);
    trip.endDate = DateTime::local(2025, 6, 18);
    return trip;
}

// Leaves the title and the links at their defaults; tests that depend on them set them afterwards.
TravelItineraryItem itemAt(const QString &id, DateTime start, DateTime end)
{
    TravelItineraryItem item;
    item.id = id;
    item.startAt = start;
    item.endAt = end;
    return item;
}

TEST(TravelItineraryDays, GroupsByStartDay_EarliestFirst)
{
    // Deliberately out of order, so the result is right only if both the days and the items within
    // a day are sorted.
    const QList<TravelItineraryItem> items{itemAt(u"late"_s, at(14, 18), at(14, 19)),
                                           itemAt(u"night"_s, at(15, 23), at(16, 1)),
                                           itemAt(u"early"_s, at(14, 8), at(14, 9))};
    const QList<TravelItineraryDay> days = TravelItineraryPage::groupByDay(items);
    // The night item runs from the 15th into the 16th but belongs to the 15th alone, so there are
    // two days, not three.
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0].items[0].id, u"early"_s);
    EXPECT_EQ(days[0].items[1].id, u"late"_s);
    EXPECT_EQ(days[1].items[0].id, u"night"_s);
    const Trip trip = june14to18();
    // Day numbers start at 1 on the trip's first day, so the 15th is day 2 of a trip from the
    // 14th.
    EXPECT_EQ(TravelItineraryPage::dayNumber(trip, days[0].date), 1);
    EXPECT_EQ(TravelItineraryPage::dayNumber(trip, days[1].date), 2);
    // An end on the next day is shown as a bare time, with no date or mark.
    EXPECT_EQ(TravelItineraryPage::timesText(items[1]), u"۲۳:۰۰ تا ۰۱:۰۰"_s);
    EXPECT_EQ(TravelItineraryPage::summaryLine(items, trip), u"۳ برنامه در ۲ روز از ۵ روز سفر"_s);
    TravelItineraryItem linked = items[0];
    EXPECT_EQ(TravelItineraryPage::deleteMessage(linked),
              u"این مورد از برنامه سفر حذف می‌شود."_s);
    // A task link alone is enough to switch to the longer warning about the planner and the
    // calendar.
    linked.linkedTaskId = u"task"_s;
    EXPECT_EQ(
        TravelItineraryPage::deleteMessage(linked),
        u"این مورد از سفر، برنامه روزانه و تقویم مرتبط حذف می‌شود."_s);
}

TEST(TravelItinerarySheet, Rules)
{
    struct Case {
        QString title;
        DateTime start;
        DateTime end;
        std::optional<QString> error;
    };
    // Crossing midnight is fine; the length is what counts. Exactly 24 hours passes and one minute
    // more fails, and an end equal to the start is refused like an earlier one. In the last row
    // both the title and the times are wrong, and the title's error wins.
    const Case cases[] = {
        {u"موزه"_s, at(15, 23), at(16, 1), std::nullopt},
        {u"موزه"_s, at(15, 9), at(16, 9), std::nullopt},
        {u"موزه"_s, at(15, 9), at(16, 9, 1), u"هر برنامه روزانه باید حداکثر ۲۴ ساعت باشد."_s},
        {u"موزه"_s, at(15, 9), at(15, 9), u"زمان پایان باید بعد از شروع باشد."_s},
        {u"موزه"_s, at(15, 9), at(15, 8), u"زمان پایان باید بعد از شروع باشد."_s},
        {u"  "_s, at(15, 9), at(15, 8), u"عنوان برنامه را وارد کنید."_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TravelItineraryItemSheet::check(c.title, c.start, c.end), c.error) << c.title.toStdString();
}

TEST(TravelItinerarySheet, DefaultStart)
{
    Trip nextWeek = june14to18();
    nextWeek.startDate = DateTime::local(2025, 6, 22);
    nextWeek.endDate = DateTime::local(2025, 6, 24);
    struct Case {
        Trip trip;
        DateTime now;
        DateTime start;
    };
    // During the trip the start is the current hour rounded down, 14:37 to 14:00, and the last day
    // counts up to 23:59. Before or after the trip it is 09:00 on the first day. At 08:59 on that
    // first day the result is also 09:00, not the rounded 08:00.
    const Case cases[] = {
        {nextWeek, at(15, 14, 37), DateTime::local(2025, 6, 22, 9)},
        {june14to18(), at(15, 14, 37), at(15, 14)},
        {june14to18(), at(18, 23, 59), at(18, 23)},
        {june14to18(), DateTime::local(2025, 6, 19, 0, 1), at(14, 9)},
        {june14to18(), at(14, 8, 59), at(14, 9)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TravelItineraryItemSheet::defaultStart(c.trip, c.now), c.start) << c.now.toString().toStdString();
        // With no stored item the sheet takes this default itself and ends an hour later, even
        // when that passes midnight, as from 23:00 on the 18th.
        TravelItineraryItemSheet sheet(c.trip, std::nullopt, c.now);
        EXPECT_EQ(sheet.endAt(), c.start.add(std::chrono::hours(1)));
    }
}

TEST(TravelItinerarySheet, ANewStartKeepsTheLength_AndTheSwitchesGoTogether)
{
    TravelItineraryItem stored = itemAt(u"i"_s, at(15, 10), at(15, 12, 30));
    stored.title = u"موزه"_s;
    TravelItineraryItemSheet sheet(june14to18(), stored, at(15, 9));
    EXPECT_TRUE(sheet.isEditing());
    EXPECT_EQ(sheet.submitButton()->label(), u"ذخیره"_s);
    // Puts the end an hour before the stored 10:00 start, so the sheet now holds a negative length
    // that must not be kept when the start moves.
    sheet.setEnd(at(15, 9));
    EXPECT_FALSE(sheet.submit());
    EXPECT_EQ(sheet.error(), u"زمان پایان باید بعد از شروع باشد."_s);
    // A start after a non-positive length gets an hour, and clears the error.
    sheet.setStart(at(15, 15));
    EXPECT_EQ(sheet.endAt(), at(15, 16));
    EXPECT_FALSE(sheet.error());
    // With the start at 15:00 the length is now two and a half hours. Moving the start to 10:00
    // gives 12:30, and moving it back gives 17:30 again, so the length holds in both directions.
    sheet.setEnd(at(15, 17, 30));
    sheet.setStart(at(15, 10));
    EXPECT_EQ(sheet.endAt(), at(15, 12, 30));
    sheet.setStart(at(15, 15));
    EXPECT_EQ(sheet.endAt(), at(15, 17, 30));

    EXPECT_TRUE(sheet.plannerSwitch()->isOn());
    EXPECT_TRUE(sheet.calendarSwitch()->isOn());
    // The calendar entry depends on the planner one: switching the planner off also switches the
    // calendar off and locks it.
    sheet.plannerSwitch()->click();
    EXPECT_FALSE(sheet.calendarSwitch()->isOn());
    EXPECT_FALSE(sheet.calendarSwitch()->isEnabled());
    // Turning the planner back on only unlocks the calendar switch; its earlier "on" is not
    // restored.
    sheet.plannerSwitch()->click();
    EXPECT_TRUE(sheet.plannerSwitch()->isOn());
    EXPECT_FALSE(sheet.calendarSwitch()->isOn());
    EXPECT_TRUE(sheet.calendarSwitch()->isEnabled());
    sheet.titleField()->setText(u"  موزه ملی "_s);
    // A location of spaces alone must reach the draft as empty, just as the title loses its outer
    // spaces.
    sheet.locationField()->setText(u" "_s);
    const std::optional<TravelItineraryDraft> draft = sheet.submit();
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->title, u"موزه ملی"_s);
    EXPECT_EQ(draft->location, QString());
    EXPECT_TRUE(draft->addToPlanner);
    EXPECT_FALSE(draft->addToCalendar);
}

class TravelItineraryPageTest : public testing::TravelScreensFixture {
protected:
    // Loads the current trip before building the page, so items must be stored before this call.
    // It uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a
    // value.
    TravelItineraryPage *open()
    {
        current();
        EXPECT_TRUE(load());
        TravelItineraryPage::Options options;
        options.clock = clock;
        // Notes the item to edit, nullopt when adding, and then waits for the test's answer.
        options.sheet = [this](QWidget *, Trip, std::optional<TravelItineraryItem> item,
                               DateTime) -> QCoro::Task<std::optional<TravelItineraryDraft>> {
            opened.append(item);
            co_return co_await draft.wait();
        };
        options.confirm = [this](QWidget *, QString, QString message) -> QCoro::Task<bool> {
            asked.append(message);
            // Read at the moment the page asks, so a test can decline one removal and accept the
            // next.
            co_return confirmAnswer;
        };
        page = std::make_unique<TravelItineraryPage>(travel, options);
        page->resize(800, 900);
        page->show();
        testing::pumpTurns(3);
        return page.get();
    }
    // Answers a sheet that may still be waiting and lets its coroutine end while the page is
    // alive, before the page and then the fixture are torn down.
    void TearDown() override
    {
        draft.answer.complete(std::nullopt);
        testing::pumpTurns(3);
        page.reset();
        TravelScreensFixture::TearDown();
    }

    std::unique_ptr<TravelItineraryPage> page;
    // Answers a single sheet; assign a new one before opening another.
    testing::PendingAnswer<std::optional<TravelItineraryDraft>> draft;
    QList<std::optional<TravelItineraryItem>> opened;
    QStringList asked;
    bool confirmAnswer = true;
};

TEST_F(TravelItineraryPageTest, AnAddedItemIsListedUnderItsDay_WithTheLinksItGot)
{
    open();
    ASSERT_EQ(page->body(), TravelItineraryPage::Body::empty);
    EXPECT_TRUE(testing::textsOf(page->emptyView()).contains(u"هنوز برنامه‌ای نساختی"_s));
    // Goes through the button of the empty view, so its wiring to the add action is covered too.
    // The cast relies on the page using an EmptyState there.
    static_cast<EmptyState *>(page->emptyView())->actionButton()->click();
    testing::pumpTurns(3);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_FALSE(opened.front());
    // Ends after midnight and asks for both links, which the card and the totals below must
    // reflect.
    draft.answer.complete(TravelItineraryDraft{u"شام"_s, at(15, 23), at(16, 1), {}, u"ارگ"_s, true, true});
    ASSERT_TRUE(testing::pumpUntil([&] { return page->body() == TravelItineraryPage::Body::list; }));
    ASSERT_TRUE(settle());
    ASSERT_EQ(memory->items.size(), 1);
    const TravelItineraryItem stored = memory->items.first();
    QWidget *card = page->cardOf(stored.id);
    ASSERT_TRUE(card);
    const QStringList texts = testing::textsOf(card);
    EXPECT_TRUE(texts.contains(u"۲۳:۰۰ تا ۰۱:۰۰"_s)) << texts.join(u'|').toStdString();
    // These two labels appear on the card for the planner and calendar links that the saved item
    // received.
    EXPECT_TRUE(texts.contains(u"برنامه"_s));
    EXPECT_TRUE(texts.contains(u"تقویم"_s));
    const QStringList all = testing::textsOf(page->listContent());
    EXPECT_TRUE(all.contains(u"روز ۲"_s));
    // The totals belong to the list as a whole, so they are read from its content and not from the
    // card.
    EXPECT_TRUE(all.contains(u"۱ در برنامه تارنل"_s));
    EXPECT_TRUE(all.contains(u"۱ در تقویم"_s));
}

TEST_F(TravelItineraryPageTest, ItemsWithoutLinksCountZero_AndADeleteAsksWithTheRightText)
{
    item(u"a"_s, at(14, 18), at(14, 19));
    // The last argument gives this item a planner link, hence one in the planner and none in the
    // calendar, and the longer delete text.
    item(u"b"_s, at(14, 8), at(14, 9), true);
    open();
    ASSERT_EQ(page->body(), TravelItineraryPage::Body::list);
    const QStringList all = testing::textsOf(page->listContent());
    EXPECT_TRUE(all.contains(u"۲ برنامه در ۱ روز از ۵ روز سفر"_s));
    EXPECT_TRUE(all.contains(u"۱ در برنامه تارنل"_s));
    EXPECT_TRUE(all.contains(u"۰ در تقویم"_s));

    confirmAnswer = false;
    spawnReported(page->remove(memory->items[u"b"_s]));
    testing::pumpTurns(3);
    EXPECT_EQ(
        asked.back(),
        u"این مورد از سفر، برنامه روزانه و تقویم مرتبط حذف می‌شود."_s);
    // A declined question leaves the item in the store.
    EXPECT_TRUE(memory->items.contains(u"b"_s));
    confirmAnswer = true;
    spawnReported(page->remove(memory->items[u"a"_s]));
    ASSERT_TRUE(testing::pumpUntil([&] { return !memory->items.contains(u"a"_s); }));
    EXPECT_EQ(asked.back(), u"این مورد از برنامه سفر حذف می‌شود."_s);
    // The store loses the item first; the page needs the following state before its card is gone.
    ASSERT_TRUE(settle());
    EXPECT_EQ(page->cardOf(u"a"_s), nullptr);
}

TEST_F(TravelItineraryPageTest, AnEditKeepsTheItemsOtherFields_AndAFailureIsShown)
{
    // A copy from before any edit, used below to show what must not change.
    TravelItineraryItem stored = item(u"a"_s, at(14, 18), at(14, 19), true);
    // Set in the store before open(), so that the load picks it up. The draft has no such field,
    // which makes it a good probe for data lost in an edit.
    memory->items[u"a"_s].isCompleted = true;
    open();
    spawnReported(page->edit(memory->items[u"a"_s]));
    testing::pumpTurns(3);
    ASSERT_TRUE(opened.back());
    // Outside the trip's days: the machine refuses it and the page says why.
    draft.answer.complete(TravelItineraryDraft{u"تازه"_s, at(20, 9), at(20, 10), {}, {}, true, false});
    ASSERT_TRUE(settle());
    ASSERT_TRUE(travel->state().errorMessage);
    EXPECT_EQ(shownFeedback(), *travel->state().errorMessage);
    // The refused edit must leave the stored item as it was.
    EXPECT_EQ(memory->items[u"a"_s].title, stored.title);

    draft = {};
    spawnReported(page->edit(memory->items[u"a"_s]));
    testing::pumpTurns(3);
    draft.answer.complete(TravelItineraryDraft{u"تازه"_s, at(15, 9), at(15, 10), u"یادداشت"_s, {}, true, false});
    ASSERT_TRUE(testing::pumpUntil([&] { return memory->items[u"a"_s].title == u"تازه"_s; }));
    // Completion and creation time are absent from the draft, so they have to be carried over from
    // the stored item.
    EXPECT_TRUE(memory->items[u"a"_s].isCompleted);
    EXPECT_EQ(memory->items[u"a"_s].createdAt, stored.createdAt);
    EXPECT_EQ(memory->items[u"a"_s].startAt, at(15, 9));
}

TEST_F(TravelItineraryPageTest, WhileBusyTheAddButtonMarksAndMenusAreOff)
{
    // States are set by hand here, because with the real store a save could finish before the
    // buttons are looked at.
    auto scripted = std::make_shared<testing::ScriptedTravel>();
    TravelState state;
    state.status = TravelViewStatus::ready;
    state.selectedTrip = current();
    state.itinerary = {itemAt(u"a"_s, at(14, 9), at(14, 10))};
    state.itinerary[0].tripId = u"t1"_s;
    scripted->set(state);
    TravelItineraryPage busyPage(scripted, {.clock = clock});
    busyPage.resize(800, 900);
    busyPage.show();
    testing::pumpTurns(3);
    QWidget *card = busyPage.cardOf(u"a"_s);
    ASSERT_TRUE(card);
    // The enabled state is checked first, so the later checks show a change and not controls that
    // were off all along.
    EXPECT_TRUE(card->findChild<QWidget *>(u"travelItineraryMark"_s)->isEnabled());
    EXPECT_TRUE(busyPage.addButton()->isEnabled());
    state.status = TravelViewStatus::saving;
    scripted->set(state);
    testing::pumpTurns(3);
    // Looked up again after the new state, since the earlier pointer may belong to a card that has
    // been replaced.
    card = busyPage.cardOf(u"a"_s);
    EXPECT_FALSE(card->findChild<QWidget *>(u"travelItineraryMark"_s)->isEnabled());
    EXPECT_FALSE(card->findChild<QWidget *>(u"travelItineraryMenu"_s)->isEnabled());
    EXPECT_FALSE(busyPage.addButton()->isEnabled());
    // Calls the page directly, past the disabled mark: the page itself must hold the event back
    // while saving.
    busyPage.toggle(u"a"_s);
    EXPECT_EQ(scripted->count<TravelItineraryToggleRequested>(), 0);
    // The status is still saving, so the empty view appears without its add button. No turns are
    // pumped before the check, so the body has to follow the state at once.
    state.itinerary.clear();
    scripted->set(state);
    EXPECT_EQ(busyPage.body(), TravelItineraryPage::Body::empty);
    EXPECT_FALSE(static_cast<EmptyState *>(busyPage.emptyView())->actionButton());
}

TEST_F(TravelItineraryPageTest, ALongTripBuildsTheDaysInViewFirst_AndTheRestAsItScrolls)
{
    // June 1 to July 30 is 60 days, and the loop puts one item on each. The page is built by hand
    // because open() would first call current(), while this test needs its own long trip.
    trip(u"t1"_s, DateTime::local(2025, 6, 1), DateTime::local(2025, 7, 30));
    for (int day = 0; day < 60; ++day) {
        const DateTime start = DateTime::local(2025, 6, 1, 9).add(std::chrono::hours(24 * day));
        item(u"i%1"_s.arg(day, 2, 10, QLatin1Char('0')), start, start.add(std::chrono::hours(1)));
    }
    ASSERT_TRUE(load());
    TravelItineraryPage::Options options;
    options.clock = clock;
    page = std::make_unique<TravelItineraryPage>(travel, options);
    page->resize(800, 900);
    page->show();
    testing::pumpTurns(3);
    auto *days = page->findChild<LazyRowColumn *>();
    ASSERT_TRUE(days);
    // A lower bound, since the column may hold rows besides the days.
    EXPECT_GE(days->rowCount(), 60);
    EXPECT_GT(days->builtCount(), 0);
    // Few days fit in 900 pixels, so 15 leaves some slack yet still fails if the whole trip is
    // built at once.
    EXPECT_LT(days->builtCount(), 15);
    auto *scroll = page->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    testing::lazy_rows::scrollToTheEnd(scroll);
    // Compared with the row count and not with 60, so extra rows must have been built as well.
    EXPECT_EQ(days->builtCount(), days->rowCount());
}

} // namespace
} // namespace vevuvi
