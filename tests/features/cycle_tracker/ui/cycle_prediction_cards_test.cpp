// The prediction card's three forms with their caption, window, basis and explanation, and the
// fertility card's bodies and lines.
#include "features/cycle_tracker/ui/cycle_prediction_cards.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/charts/chart_parts.h"
#include "support/event_pump.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The fixed today of these tests, except where a call passes its own date; windows are placed
// before or after it.
const DateTime predictionToday = DateTime::local(2025, 6, 15);

CycleSettings predictionSettings(bool predictions, bool fertile)
{
    CycleSettings::Fields f;
    f.userId = u"u1"_s;
    f.showPredictions = predictions;
    f.showEstimatedFertileWindow = fertile;
    return CycleSettings(f);
}

// Details are taken by value, so a test can go on changing its own copy after a prediction is
// built. The default of 3 cycles is the number the observed basis text prints in Persian digits.
CyclePrediction predictionOf(CyclePredictionBasis basis, PredictionConfidence confidence, CyclePredictionDetails d,
                             int cycles = 3)
{
    return CyclePrediction(basis, confidence, {}, predictionToday, cycles, cycles + 1, std::move(d));
}

TEST(CyclePredictionCardTest, FormsAndTheirTexts)
{
    // The window of 18 to 22 June lies wholly after today, 15 June, so nothing built on it
    // unchanged is overdue. The later cases copy it and alter only what they need.
    CyclePredictionDetails window;
    window.mostLikelyNextPeriodStart = DateTime::local(2025, 6, 20);
    window.nextPeriodWindowStart = DateTime::local(2025, 6, 18);
    window.nextPeriodWindowEnd = DateTime::local(2025, 6, 22);
    // High confidence and a full window are given on purpose: the switched-off setting must win
    // over a prediction that could be shown.
    const auto off = cyclePredictionCardTexts(
        predictionSettings(false, true),
        predictionOf(CyclePredictionBasis::observedHistory, PredictionConfidence::high, window),
        DateCalendarSystem::persian, predictionToday);
    EXPECT_EQ(off.form, CyclePredictionCardTexts::Form::off);

    // Insufficient data selects the first-estimate form even though the window is filled in, and
    // invites the user to add a past period.
    const auto thin = cyclePredictionCardTexts(
        predictionSettings(true, false),
        predictionOf(CyclePredictionBasis::populationPrior, PredictionConfidence::insufficientData, window),
        DateCalendarSystem::persian, predictionToday);
    EXPECT_EQ(thin.form, CyclePredictionCardTexts::Form::firstEstimate);
    EXPECT_TRUE(thin.offersPastPeriod);

    // The same window on observed history: the basis line names the 3 intervals, and the offer of
    // a past period goes away.
    const auto observed = cyclePredictionCardTexts(
        predictionSettings(true, false),
        predictionOf(CyclePredictionBasis::observedHistory, PredictionConfidence::medium, window),
        DateCalendarSystem::persian, predictionToday);
    EXPECT_EQ(observed.basis, u"بر اساس ۳ فاصله کامل اخیر"_s);
    EXPECT_EQ(observed.caption, u"پریود بعدی، به‌صورت تخمینی"_s);
    EXPECT_TRUE(observed.window.startsWith(u"بازه احتمالی: "_s));
    EXPECT_FALSE(observed.offersPastPeriod);

    // A window that ended yesterday is overdue; its text wins over the suspected gap.
    CyclePredictionDetails late = window;
    // The end of 14 June is one day before today. The most likely start is still 20 June from the
    // copied window, so it is the window's end, not the likely date, that makes the card overdue.
    late.nextPeriodWindowEnd = DateTime::local(2025, 6, 14);
    late.nextPeriodWindowStart = DateTime::local(2025, 6, 10);
    late.suspectedUnloggedPeriodCount = 1;
    // The emergency contraception reason raises its own box next to the overdue texts; it does not
    // replace them.
    late.uncertaintyReasons = {CyclePredictionUncertaintyReason::emergencyContraception};
    const auto overdue =
        cyclePredictionCardTexts(predictionSettings(true, false),
                                 predictionOf(CyclePredictionBasis::populationPrior, PredictionConfidence::low, late),
                                 DateCalendarSystem::persian, predictionToday);
    EXPECT_EQ(overdue.caption, u"بازه قبلی گذشته"_s);
    EXPECT_EQ(overdue.headline, u"نیاز به ثبت یا به‌روزرسانی"_s);
    EXPECT_TRUE(overdue.explanation.startsWith(u"اگر پریود جدید شروع شده"_s));
    EXPECT_EQ(overdue.chip, u"تخمین اولیه"_s);
    EXPECT_TRUE(overdue.window.startsWith(u"بازه اولیه: "_s));
    EXPECT_TRUE(overdue.emergencyBox);
    EXPECT_TRUE(overdue.offersPastPeriod);

    // One day's window shows one date, even with an initial basis.
    CyclePredictionDetails oneDay = window;
    // Start and end share 20 June, so the joining word between two dates must be absent. The
    // prefix changes as well: the overdue case has the same population basis but reads as an
    // initial window, while this one reads as a likely window.
    oneDay.nextPeriodWindowStart = oneDay.nextPeriodWindowEnd = DateTime::local(2025, 6, 20);
    const auto single =
        cyclePredictionCardTexts(predictionSettings(true, false),
                                 predictionOf(CyclePredictionBasis::populationPrior, PredictionConfidence::low, oneDay),
                                 DateCalendarSystem::persian, predictionToday);
    EXPECT_FALSE(single.window.contains(u" تا "_s));
    EXPECT_TRUE(single.window.startsWith(u"بازه احتمالی: "_s));
}

TEST(CycleFertilityCardTest, BodiesAndLines)
{
    CyclePredictionDetails d;
    d.mostLikelyNextPeriodStart = DateTime::local(2025, 6, 30);
    // With the fertile window setting off the function returns no texts, whatever the prediction
    // holds.
    EXPECT_FALSE(
        cycleFertilityCardTexts(predictionSettings(true, false),
                                predictionOf(CyclePredictionBasis::observedHistory, PredictionConfidence::high, d),
                                predictionToday, DateCalendarSystem::persian));
    // Available without a whole window reads as not ready.
    d.fertility.status = CycleFertilityPredictionStatus::available;
    // Only the start is set, so the status alone must not be enough to produce an estimate.
    d.fertility.fertileWindowStart = DateTime::local(2025, 6, 12);
    const auto notReady =
        cycleFertilityCardTexts(predictionSettings(true, true),
                                predictionOf(CyclePredictionBasis::observedHistory, PredictionConfidence::high, d),
                                predictionToday, DateCalendarSystem::persian);
    ASSERT_TRUE(notReady);
    EXPECT_FALSE(notReady->estimate);
    EXPECT_EQ(notReady->title, u"تخمین باروری هنوز آماده نیست"_s);

    // The end equals the start, which completes the window as a single day; the first line then
    // shows one date without the joining word.
    d.fertility.fertileWindowEnd = DateTime::local(2025, 6, 12);
    d.fertility.basis = CycleFertilityPredictionBasis::populationCalendar;
    // Both body signs are dated the day before the window. With the two present, the line at index
    // 2 speaks of the positive ovulation test.
    d.fertility.latestPositiveLhDate = DateTime::local(2025, 6, 11);
    d.fertility.latestFertileMucusDate = DateTime::local(2025, 6, 11);
    // Today is moved to 20 June, eight days after the window's end, and the estimate is still
    // given.
    const auto estimate =
        cycleFertilityCardTexts(predictionSettings(true, true),
                                predictionOf(CyclePredictionBasis::observedHistory, PredictionConfidence::high, d),
                                DateTime::local(2025, 6, 20), DateCalendarSystem::persian);
    ASSERT_TRUE(estimate);
    EXPECT_TRUE(estimate->estimate);
    // The size is asserted first because the checks below index into the list. No ovulation date
    // is set in the details, so the line at index 1 says that none is shown.
    ASSERT_EQ(estimate->lines.size(), 4);
    EXPECT_FALSE(estimate->lines[0].contains(u" تا "_s));
    EXPECT_EQ(
        estimate->lines[1],
        u"فعلاً برای زمان تخمک‌گذاری، تاریخ مشخصی نمایش داده نمی‌شود."_s);
    EXPECT_EQ(estimate->lines[2],
              u"این تخمین با تست تخمک‌گذاری مثبت اخیر محدودتر شده."_s);
}

// The settings button of a body without an estimate is end-aligned: the left edge under right-to-left.
TEST(CycleFertilityCardTest, TheSettingsButtonOfABodyStandsAtTheLineEnd)
{
    // Default details hold no fertile window, yet with the setting on there are texts, so the card
    // has a body to lay out.
    const auto texts =
        cycleFertilityCardTexts(predictionSettings(true, true),
                                predictionOf(CyclePredictionBasis::observedHistory, PredictionConfidence::high, {}),
                                predictionToday, DateCalendarSystem::persian);
    ASSERT_TRUE(texts);
    std::unique_ptr<AppCard> card(makeCycleFertilityCard(texts, [] {}));
    ASSERT_EQ(card->layoutDirection(), Qt::RightToLeft);
    // The card has to be shown for its layout to run; this attribute lets show() do that without
    // putting a window on the screen. It must be set before show().
    card->setAttribute(Qt::WA_DontShowOnScreen);
    card->resize(600, 400);
    card->show();
    // Lets posted layout events run, so that the geometry read below is the final one.
    testing::pumpTurns(30, 20);
    AppButton *button = nullptr;
    // The button is picked by its label, so other buttons in the card cannot be mistaken for it.
    for (AppButton *candidate : card->findChildren<AppButton *>()) {
        if (candidate->label() == u"تنظیمات پیش‌بینی"_s)
            button = candidate;
    }
    ASSERT_NE(button, nullptr);
    // The button's own position is relative to its parent, so it is mapped into the card first.
    // Testing the right edge puts the whole button in the left half: at a width of 600 it must end
    // before 300.
    const QRect shown(button->mapTo(card.get(), QPoint(0, 0)), button->size());
    EXPECT_LT(shown.right(), card->width() / 2);
}

// Only the estimate puts its leaf on the 42-pixel tile; the bodies without one keep a plain icon.
TEST(CycleFertilityCardTest, TheEstimateHeaderCarriesTheLeafTile)
{
    // A whole window, 10 to 15 June, gives the estimate; the same details without the end give the
    // body that is not ready. One missing date is thus the only difference between the two cards.
    CyclePredictionDetails d;
    d.fertility.status = CycleFertilityPredictionStatus::available;
    d.fertility.fertileWindowStart = DateTime::local(2025, 6, 10);
    d.fertility.fertileWindowEnd = DateTime::local(2025, 6, 15);
    const auto prediction = predictionOf(CyclePredictionBasis::observedHistory, PredictionConfidence::high, d);
    const auto estimate = cycleFertilityCardTexts(predictionSettings(true, true), prediction, predictionToday,
                                                  DateCalendarSystem::persian);
    d.fertility.fertileWindowEnd.reset();
    const auto notReady =
        cycleFertilityCardTexts(predictionSettings(true, true),
                                predictionOf(CyclePredictionBasis::observedHistory, PredictionConfidence::high, d),
                                predictionToday, DateCalendarSystem::persian);
    // Both kinds are confirmed here, since the tile counts below would prove nothing if either
    // text fell into the other form.
    ASSERT_TRUE(estimate && estimate->estimate);
    ASSERT_TRUE(notReady && !notReady->estimate);
    std::unique_ptr<AppCard> card(makeCycleFertilityCard(estimate, [] {}));
    const auto tiles = card->findChildren<chart_parts::IconTile *>();
    ASSERT_EQ(tiles.size(), 1);
    EXPECT_EQ(tiles.front()->size(), QSize(42, 42));
    std::unique_ptr<AppCard> body(makeCycleFertilityCard(notReady, [] {}));
    EXPECT_TRUE(body->findChildren<chart_parts::IconTile *>().isEmpty());
}

} // namespace
} // namespace vevuvi
