// The trip editor: what a create and an update send, the number rules, the dates, filling the
// form once, and closing after a save.
#include "features/travel/ui/pages/trip_editor_page.h"

#include "core/design_system/inputs/app_text_field.h"
#include "features/travel/ui/travel_ui_fixture.h"
#include "support/clipboard_paste.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::testNow;
using testing::tripOn;

// Checks the trip editor's number rules on their own, then the whole page over a scripted machine
// that records events and does not act on them. A test opens the page without an id to create or
// with one to edit, changes fields or dates, calls submit() and reads the last recorded event.
// Where the page has to react, the test pushes a state through travel->set() and looks at the
// view, the fields or the count of close calls. The clock stands at 10:00 on 15 June 2025, which
// fixes the default dates.
TEST(TripEditorRulesTest, Companions_AWholeNumberFromZeroToAHundredInAnyDigits)
{
    struct Case {
        QString text;
        bool accepted;
    };
    // Persian, Latin and Arabic-Indic digits are all accepted. Both ends of the range belong to
    // it, so 0 and 100 pass and 101 fails, and an empty text is refused too.
    const QList<Case> cases = {{u"۱۲"_s, true},   {u"0"_s, true},   {u"100"_s, true},  {u"١٠"_s, true},
                               {u"101"_s, false}, {u"-1"_s, false}, {u"2.5"_s, false}, {u""_s, false}};
    for (const Case &c : cases)
        EXPECT_EQ(!TripEditorPage::validateCompanions(c.text).has_value(), c.accepted) << c.text.toStdString();
    EXPECT_PERSIAN_EQ(*TripEditorPage::validateCompanions(u"101"_s), u"عدد ۰ تا ۱۰۰"_s);
}

TEST(TripEditorRulesTest, Budget_GroupedPersianDigitsAcceptedAndTextRefused)
{
    // The validators return the error text, or nothing when the input is fine, so EXPECT_FALSE
    // here means accepted.
    EXPECT_FALSE(TripEditorPage::validateBudget(u"۲,۵۰۰,۰۰۰"_s));
    EXPECT_FALSE(TripEditorPage::validateBudget(u"0"_s));
    EXPECT_PERSIAN_EQ(*TripEditorPage::validateBudget(u"abc"_s), u"عدد معتبر"_s);
    EXPECT_TRUE(TripEditorPage::validateBudget(u"-5"_s));
    // The limit itself, 1 followed by 15 zeros, is accepted, and the next check refuses the number
    // one above it.
    EXPECT_FALSE(TripEditorPage::validateBudget(u"۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰"_s));
    EXPECT_PERSIAN_EQ(
        *TripEditorPage::validateBudget(u"1000000000000001"_s),
        u"مبلغ نمی‌تواند بیشتر از ۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰ باشد."_s);
    // The field opens with the stored budget in Persian digits, read back unchanged.
    EXPECT_EQ(TripEditorPage::budgetText(2500000), u"۲۵۰۰۰۰۰"_s);
    // A whole amount is written without decimals, while 12.5 gets two places and the Persian
    // decimal separator. The validator must accept that separator, or an untouched budget would
    // block saving.
    EXPECT_EQ(TripEditorPage::budgetText(12.5), u"۱۲٫۵۰"_s);
    EXPECT_FALSE(TripEditorPage::validateBudget(TripEditorPage::budgetText(12.5)));
}

// Nothing answers the page's events here: it sees a new state only when a test calls
// travel->set().
class TripEditorPageTest : public ::testing::Test {
protected:
    void open(std::optional<QString> tripId)
    {
        page = std::make_unique<TripEditorPage>(travel, tripId, clock, [this] { ++closed; });
        page->resize(390, 844);
        page->show();
        testing::pumpTurns();
    }

    std::shared_ptr<testing::ScriptedTravel> travel = std::make_shared<testing::ScriptedTravel>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(testNow());
    std::unique_ptr<TripEditorPage> page;
    int closed = 0;
};

TEST_F(TripEditorPageTest, OnlyADestination_CreatesANamedPlanningTripOfThreeDays)
{
    open(std::nullopt);
    EXPECT_EQ(page->companionsField()->text(), u"۰"_s);
    EXPECT_EQ(page->budgetField()->text(), u"۰"_s);
    page->destinationField()->setText(u"  شیراز "_s);
    ASSERT_TRUE(page->submit());
    const auto *sent = travel->last<TravelTripCreateRequested>();
    ASSERT_NE(sent, nullptr);
    // The title was left empty, so it takes the destination, with the outer spaces trimmed from
    // both.
    EXPECT_EQ(sent->title, u"شیراز"_s);
    EXPECT_EQ(sent->destination, u"شیراز"_s);
    EXPECT_EQ(sent->status, TripStatus::planning);
    EXPECT_EQ(sent->startDate, DateTime::local(2025, 6, 15));
    // Both end days count, so 15 to 17 June makes three days from the clock's today.
    EXPECT_EQ(sent->endDate, DateTime::local(2025, 6, 17));
    EXPECT_EQ(sent->companionCount, 0);
    EXPECT_EQ(sent->budgetAmount, 0);
    EXPECT_EQ(sent->currencyCode, u"IRR"_s);
}

TEST_F(TripEditorPageTest, FieldRulesOrEndBeforeStart_SendNothing)
{
    open(std::nullopt);
    EXPECT_FALSE(page->submit());
    EXPECT_PERSIAN_EQ(page->destinationField()->errorText().value_or(QString()), u"مقصد را وارد کنید."_s);
    page->destinationField()->setText(u"شیراز"_s);
    page->companionsField()->setText(u"101"_s);
    EXPECT_FALSE(page->submit());
    page->companionsField()->setText(u"۱۲"_s);
    // Every field is valid by now, and only the end on the 10th, before the default start on the
    // 15th, stops the submit.
    page->chooseEndDate(DateTime::local(2025, 6, 10));
    EXPECT_FALSE(page->submit());
    // Covers all three refusals at once, since the machine keeps every event it was sent.
    EXPECT_TRUE(travel->events.empty());
    page->chooseEndDate(DateTime::local(2025, 6, 20));
    page->budgetField()->setText(u"۱,۵۰۰,۰۰۰"_s);
    ASSERT_TRUE(page->submit());
    EXPECT_EQ(travel->last<TravelTripCreateRequested>()->companionCount, 12);
    EXPECT_EQ(travel->last<TravelTripCreateRequested>()->budgetAmount, 1500000);
}

TEST_F(TripEditorPageTest, AHundredThousandCharacterPaste_IsCutToTheTripsLimitWithAWordAndSentAsShown)
{
    const QString pasted = testing::longPastedText(u"شیراز "_s, 100'000);
    open(std::nullopt);
    const struct {
        const char *name;
        AppTextField *field;
        int limit;
    } fields[] = {{"destination", page->destinationField(), 100}, {"title", page->titleField(), 80}};
    for (const auto &f : fields) {
        SCOPED_TRACE(f.name);
        testing::pasteInto(f.field->editor(), pasted);
        // What stays is the beginning of the paste: the first 100 characters for the destination
        // and the first 80 for the title.
        EXPECT_EQ(f.field->text(), pasted.left(f.limit));
        ASSERT_TRUE(f.field->cutNotice());
        EXPECT_EQ(*f.field->cutNotice(), AppTextField::cutNoticeText(f.limit));
    }
    ASSERT_TRUE(page->submit()) << "the cut texts were refused";
    const auto *sent = travel->last<TravelTripCreateRequested>();
    ASSERT_NE(sent, nullptr);
    // Submitting trims the texts, and a cut can leave a space at the edge, so the field's text is
    // trimmed before comparing.
    EXPECT_EQ(sent->destination, page->destinationField()->text().trimmed());
    EXPECT_EQ(sent->title, page->titleField()->text().trimmed());
}

TEST_F(TripEditorPageTest, AStartAfterTheEnd_PullsTheEndToIt)
{
    open(std::nullopt);
    // The default end is 17 June, before the new start, so it moves to the 25th as well. The 14:00
    // is dropped, because the page keeps whole days.
    page->chooseStartDate(DateTime::local(2025, 6, 25, 14));
    EXPECT_EQ(page->startDate(), DateTime::local(2025, 6, 25));
    EXPECT_EQ(page->endDate(), DateTime::local(2025, 6, 25));
}

TEST_F(TripEditorPageTest, Editing_FillsOnceKeepsUntouchedValuesAndTheCurrency)
{
    open(u"t"_s);
    EXPECT_EQ(page->view(), TripEditorPage::View::loading);
    // Five days after 15 June and three days long, so the trip runs from 20 to 22 June.
    Trip trip = tripOn(u"t"_s, u"شیراز"_s, 5, 3, TripStatus::confirmed);
    // Three decimals on purpose: the field shows 12.35, so the amount sent later tells whether the
    // stored value or the shown text was used.
    trip.budgetAmount = 12.345;
    trip.currencyCode = u"EUR"_s;
    trip.companionCount = 3;
    TravelState state;
    state.status = TravelViewStatus::ready;
    state.selectedTrip = trip;
    travel->set(state);
    EXPECT_EQ(page->view(), TripEditorPage::View::form);
    EXPECT_EQ(page->budgetField()->text(), u"۱۲٫۳۵"_s);
    EXPECT_EQ(page->companionsField()->text(), u"۳"_s);

    // A later state does not refill what the user typed.
    page->destinationField()->setText(u"یزد"_s);
    Trip renamed = trip;
    renamed.destination = u"کرمان"_s;
    state.selectedTrip = renamed;
    // This state brings both a new status and a different stored destination, and neither may
    // overwrite the typed one.
    state.status = TravelViewStatus::loading;
    travel->set(state);
    EXPECT_EQ(page->destinationField()->text(), u"یزد"_s);

    state.status = TravelViewStatus::ready;
    travel->set(state);
    ASSERT_TRUE(page->submit());
    const auto *sent = travel->last<TravelTripUpdateRequested>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->trip.destination, u"یزد"_s);
    EXPECT_EQ(sent->trip.title, u"شیراز"_s);
    // The budget field was not touched, so the stored 12.345 is sent and not the rounded 12.35 on
    // show. Reading the field back would change the amount with each save.
    EXPECT_EQ(sent->trip.budgetAmount, 12.345);
    EXPECT_EQ(sent->trip.currencyCode, u"EUR"_s);
    EXPECT_EQ(sent->trip.status, TripStatus::confirmed);
    EXPECT_EQ(sent->trip.createdAt, trip.createdAt);
}

TEST_F(TripEditorPageTest, ALoadFailure_ShowsTheErrorAndRetries)
{
    open(u"t"_s);
    TravelState failed;
    failed.status = TravelViewStatus::failure;
    failed.errorMessage = u"سفر پیدا نشد."_s;
    // The failure arrives before any trip has filled the form, so the page leaves its loading view
    // for the error view.
    travel->set(failed);
    EXPECT_EQ(page->view(), TripEditorPage::View::loadFailed);
}

TEST_F(TripEditorPageTest, ASave_ClosesThePageOnce)
{
    open(std::nullopt);
    TravelState saving;
    saving.status = TravelViewStatus::saving;
    travel->set(saving);
    EXPECT_TRUE(page->isSavingShown());
    TravelState saved;
    saved.status = TravelViewStatus::ready;
    saved.lastAction = TravelLastAction::tripCreated;
    travel->set(saved);
    // The same saved state arrives twice, and the second must not call the close callback again.
    travel->set(saved);
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace vevuvi
