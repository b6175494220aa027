// The reservations screen and sheet: the sheet's rules, the summary's counts and next booking,
// clearing a stored time, and the delete dialog.
#include "features/travel/ui/travel_reservations_page.h"

#include "core/design_system/inputs/app_text_field.h"
#include "core/shared/spawn.h"

#include "core/design_system/motion/app_motion_entity_list_view.h"
#include "support/lazy_rows.h"
#include "support/pending_answer.h"
#include "travel_screens_fixture.h"
#include <QScrollArea>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Checks bookings from the rules up to the screen. The first tests call the static checks of the
// sheet and the page with times in June 2025. The screen tests store bookings in memory, open the
// page over the real travel machine and replace its sheet and delete dialog with answers the test
// controls. An edit, add or delete then runs through the page and the machine into memory, and
// comes back as a new state for the page to draw.
DateTime at(int day, int hour)
{
    return DateTime::local(2025, 6, day, hour);
}

// Makes a booking that is stored nowhere. The title is the id, so the cases below can name the
// expected booking by its title.
TravelReservation booking(const QString &id, std::optional<DateTime> start, QString code = {})
{
    TravelReservation r;
    r.id = id;
    r.title = id;
    r.startAt = start;
    r.confirmationCode = std::move(code);
    return r;
}

TEST(TravelReservationSheet, Rules)
{
    struct Case {
        QString title;
        std::optional<DateTime> start;
        std::optional<DateTime> end;
        std::optional<QString> error;
    };
    // Either time may be missing, and an end equal to the start is allowed; only an end before the
    // start, 8 against 9, is refused. The last case breaks both rules and expects the title's
    // error, so the title is checked first.
    const Case cases[] = {
        {u"پرواز"_s, std::nullopt, std::nullopt, std::nullopt},
        {u"پرواز"_s, at(15, 9), at(15, 9), std::nullopt},
        {u"پرواز"_s, std::nullopt, at(15, 9), std::nullopt},
        {u"پرواز"_s, at(15, 9), std::nullopt, std::nullopt},
        {u"پرواز"_s, at(15, 9), at(15, 8), u"زمان پایان باید بعد از شروع باشد."_s},
        {u" "_s, at(15, 9), at(15, 8), u"عنوان رزرو را وارد کنید."_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TravelReservationSheet::check(c.title, c.start, c.end), c.error);

    // Without a booking to edit, the sheet starts as a hotel with no times, and submit trims the
    // title.
    TravelReservationSheet fresh(std::nullopt);
    EXPECT_EQ(fresh.type(), TravelReservationType::hotel);
    EXPECT_FALSE(fresh.startAt());
    EXPECT_FALSE(fresh.endAt());
    fresh.titleField()->setText(u" هتل زندیه "_s);
    const std::optional<TravelReservationDraft> draft = fresh.submit();
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->title, u"هتل زندیه"_s);
    EXPECT_EQ(draft->type, TravelReservationType::hotel);
    EXPECT_EQ(draft->provider, QString());
}

TEST(TravelReservationSummary, CodesAndTheNextBooking)
{
    // Only the second booking counts: a code of blanks is the same as no code.
    const QList<TravelReservation> three{booking(u"a"_s, std::nullopt, u"   "_s),
                                         booking(u"b"_s, std::nullopt, u"X1"_s), booking(u"c"_s, std::nullopt)};
    EXPECT_EQ(TravelReservationsPage::withCode(three), 1);
    const DateTime now = at(15, 10);
    struct Case {
        QList<TravelReservation> reservations;
        std::optional<QString> next;
    };
    // A booking that starts exactly now is still the next one. Yesterday's and untimed bookings
    // are never chosen, so a list of just those gives no result, as an empty list does.
    const Case cases[] = {
        {{booking(u"فردا"_s, at(16, 9)), booking(u"دیروز"_s, at(14, 10))}, u"فردا"_s},
        {{booking(u"الان"_s, now), booking(u"فردا"_s, at(16, 9))}, u"الان"_s},
        {{booking(u"دیروز"_s, at(14, 10)), booking(u"بی‌زمان"_s, std::nullopt)}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<TravelReservation> next = TravelReservationsPage::nextOf(c.reservations, now);
        // Compares optional titles, so that a missing result and a wrong booking both show up as a
        // difference.
        EXPECT_EQ(next ? std::optional(next->title) : std::nullopt, c.next);
    }
    // The date is written in the Persian calendar: 16 June 2025 is 26 Khordad.
    EXPECT_EQ(TravelReservationsPage::nextLine(booking(u"پرواز رفت"_s, at(16, 9))),
              u"نزدیک‌ترین: پرواز رفت • ۲۶ خرداد ۰۹:۰۰"_s);
}

class TravelReservationsPageTest : public testing::TravelScreensFixture {
protected:
    // Stores the trip and loads it before the page is built. Bookings that should be there from
    // the start must be stored before this call, since the load reads them from memory.
    void open()
    {
        current();
        ASSERT_TRUE(load());
        TravelReservationsPage::Options options;
        options.clock = clock;
        // Takes the place of the sheet: the page's edit or add stops here until the test completes
        // draft.
        options.sheet = [this](QWidget *,
                               std::optional<TravelReservation>) -> QCoro::Task<std::optional<TravelReservationDraft>> {
            co_return co_await draft.wait();
        };
        // Notes the question and answers with the current confirmAnswer, so a test can say no
        // first and yes later.
        options.confirm = [this](QWidget *, QString, QString message) -> QCoro::Task<bool> {
            asked.append(message);
            co_return confirmAnswer;
        };
        page = std::make_unique<TravelReservationsPage>(u"t1"_s, travel, options);
        page->resize(800, 900);
        page->show();
        testing::pumpTurns(3);
    }
    // The order matters. Completing draft with no value releases an edit or add still waiting at
    // the sheet, and the turns let it end while the page exists. The page then goes before the
    // base class closes the travel machine.
    void TearDown() override
    {
        draft.answer.complete(std::nullopt);
        testing::pumpTurns(3);
        page.reset();
        TravelScreensFixture::TearDown();
    }

    std::unique_ptr<TravelReservationsPage> page;
    testing::PendingAnswer<std::optional<TravelReservationDraft>> draft;
    QStringList asked;
    bool confirmAnswer = false;
};

TEST_F(TravelReservationsPageTest, ClearingAStoredStartRemovesIt_AndTheCardLosesItsTime)
{
    reservation(u"r1"_s, at(16, 9), u"AB1"_s);
    open();
    ASSERT_FALSE(page->showsEmpty());
    QStringList summary = testing::textsOf(page->summary());
    EXPECT_TRUE(summary.contains(u"۱ رزرو ذخیره شده"_s));
    EXPECT_TRUE(summary.contains(u"۱ مورد دارای کد تأیید است."_s));
    // The clock stands at 15 June 10:00, so the booking of 16 June 09:00 is the next one.
    EXPECT_TRUE(summary.contains(u"نزدیک‌ترین: رزرو r1 • ۲۶ خرداد ۰۹:۰۰"_s))
        << summary.join(u'|').toStdString();
    EXPECT_TRUE(page->cardOf(u"r1"_s)->findChild<QWidget *>(u"travelReservationWhen"_s));

    // Started without waiting, because the edit cannot finish before the sheet is answered below.
    // The turns in between let it reach the sheet.
    spawnReported(page->edit(memory->reservations[u"r1"_s]));
    testing::pumpTurns(3);
    // Both times are empty in this draft, which must remove the stored start and not leave it as
    // it was. The code stays AB1.
    draft.answer.complete(TravelReservationDraft{
        u"رزرو r1"_s, TravelReservationType::flight, {}, u"AB1"_s, std::nullopt, std::nullopt, {}, {}});
    ASSERT_TRUE(testing::pumpUntil([&] { return !memory->reservations[u"r1"_s].startAt; }));
    // Memory changes before the new state reaches the page, so the card is read only after the
    // machine has settled.
    ASSERT_TRUE(settle());
    EXPECT_FALSE(page->cardOf(u"r1"_s)->findChild<QWidget *>(u"travelReservationWhen"_s));
    summary = testing::textsOf(page->summary());
    // The only booking has lost its time, so the summary must drop the line about the nearest one.
    EXPECT_FALSE(
        std::any_of(summary.begin(), summary.end(), [](const QString &t) { return t.startsWith(u"نزدیک"_s); }));
}

TEST_F(TravelReservationsPageTest, TheDeleteDialogNamesTheBooking_AndOnlyYesDeletes)
{
    reservation(u"r1"_s, std::nullopt);
    memory->reservations[u"r1"_s].title = u"پرواز رفت"_s;
    open();
    // The dialog answers no here, since confirmAnswer starts as false: the question is asked but
    // the booking stays.
    spawnReported(page->remove(memory->reservations[u"r1"_s]));
    testing::pumpTurns(3);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.front(), u"«پرواز رفت» حذف شود؟"_s);
    EXPECT_TRUE(memory->reservations.contains(u"r1"_s));
    confirmAnswer = true;
    spawnReported(page->remove(memory->reservations[u"r1"_s]));
    ASSERT_TRUE(testing::pumpUntil([&] { return page->showsEmpty(); }));
    EXPECT_TRUE(memory->reservations.isEmpty());
    EXPECT_TRUE(testing::textsOf(page->emptyView()).contains(u"هنوز رزروی ذخیره نکردی"_s));
    // The message on screen must be the one the machine holds after the delete.
    EXPECT_EQ(shownFeedback(), travel->state().message.value_or(QString()));
}

TEST_F(TravelReservationsPageTest, ANewBookingWithOnlyATitleIsAdded)
{
    open();
    ASSERT_TRUE(page->showsEmpty());
    spawnReported(page->add());
    testing::pumpTurns(3);
    // The draft carries no trip id; the stored booking gets t1, the trip the page was opened for.
    draft.answer.complete(
        TravelReservationDraft{u"هتل"_s, TravelReservationType::hotel, {}, {}, std::nullopt, std::nullopt, {}, {}});
    ASSERT_TRUE(testing::pumpUntil([&] { return !page->showsEmpty(); }));
    ASSERT_EQ(memory->reservations.size(), 1);
    EXPECT_EQ(memory->reservations.first().tripId, u"t1"_s);
    EXPECT_EQ(memory->reservations.first().type, TravelReservationType::hotel);
}

TEST_F(TravelReservationsPageTest, ALongListBuildsTheCardsInViewFirst_AndTheRestAsItScrolls)
{
    // The starts are one minute apart, from 08:00 to 12:59 on 14 June, so no two bookings share a
    // time.
    for (int i = 0; i < 300; ++i)
        reservation(u"r%1"_s.arg(i, 3, 10, QLatin1Char('0')),
                    DateTime::local(2025, 6, 14, 8).add(std::chrono::minutes(i)));
    open();
    auto *list = page->findChild<AppMotionEntityListView *>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->entryCount(), 300);
    EXPECT_GT(list->builtCount(), 0);
    // The list knows all 300 entries at once but has built only a few cards. After the scroll the
    // count reaches 300, so cards that have left the view still count as built.
    EXPECT_LT(list->builtCount(), 40);
    auto *scroll = page->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    testing::lazy_rows::scrollToTheEnd(scroll);
    EXPECT_EQ(list->builtCount(), 300);
}

} // namespace
} // namespace vevuvi
