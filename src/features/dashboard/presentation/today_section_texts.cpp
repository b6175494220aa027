/*
 * Works out the texts and numbers of the nutrition, water and weight cards from the state of each
 * feature. Each card function reads one state and returns a filled struct, keeping nothing between
 * calls. The quick add of water also has two helpers for its course: `waterAddSettled` tells when
 * it has ended, and `waterAddedMessage` then gives the text to show, if any.
 */
#include "features/dashboard/presentation/today_section_texts.h"

#include "core/extensions/ltr_measurement.h"
#include "core/extensions/string_x.h"
#include "features/nutrition/domain/daily_calorie_summary.h"
#include "features/water/presentation/water_amount_text.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Rounded to a whole number, halves away from zero.
qint64 whole(double value)
{
    return qint64(std::round(value));
}

} // namespace

// --- Nutrition ---

NutritionCardTexts nutritionCardTexts(const NutritionState &state)
{
    const DailyCalorieSummary summary = state.summary();
    NutritionCardTexts texts;
    // The fraction stops at 1, so going past the target shows only through `overTarget`.
    texts.progress = std::clamp(summary.progress(), 0.0, 1.0);
    texts.overTarget = summary.isOverTarget();
    // Kept left to right, so the Latin unit stays after the numbers.
    texts.amounts = ltrMeasurement(StringX::persianNumber(whole(summary.consumedCalories())) + u" / "_s
                                       + StringX::persianNumber(whole(state.targetCalories)),
                                   u"kcal"_s);
    const qsizetype count = state.entries.size();
    texts.entriesLine =
        count > 0 ? StringX::toPersianDigits(QString::number(count)) + u" ثبت غذایی امروز"_s : u"هنوز غذایی ثبت نشده"_s;
    return texts;
}

// --- Water ---

QString waterLiters(double millilitres)
{
    const double litres = millilitres / 1000.0;
    // 2000 ml give exactly 2 and no decimals; 750 ml give 0.75 and take the decimal form.
    return litres == std::floor(litres) ? StringX::persianNumber(qint64(litres)) : StringX::persianDecimal(litres, 2);
}

WaterCardTexts waterCardTexts(const WaterMachineState &state)
{
    WaterCardTexts texts;
    texts.amounts =
        waterLiters(state.waterConsumedMl()) + u" / "_s + waterLiters(state.hydrationSettings.dailyGoalMl) + u" لیتر"_s;
    texts.progress = state.waterProgress();
    // `first()` must not be called on an empty list, so 250 ml stands in when no quick amounts are
    // set.
    texts.quickAmountMl =
        state.hydrationSettings.quickAddAmountsMl.isEmpty() ? 250 : state.hydrationSettings.quickAddAmountsMl.first();
    texts.quickAddLabel = waterMillilitres(texts.quickAmountMl);
    texts.saving = state.status == WaterStatus::saving;
    return texts;
}

// A failure ends the add at once. Ready alone is not enough, since the state may still be the one
// from before the add; the undoable entry must also differ from `noted`. With none noted, ready
// with a first entry counts as the end.
bool waterAddSettled(const WaterMachineState &state, const std::optional<QString> &noted)
{
    return state.status == WaterStatus::failure
           || (state.status == WaterStatus::ready && state.undoableWaterEntryId != noted);
}

std::optional<QString> waterAddedMessage(const WaterMachineState &settled, double amountMl)
{
    // The match is on the exact text, so this literal must stay the same as the message the water
    // state carries after a save.
    if (settled.message != u"آب ثبت شد."_s)
        return std::nullopt;
    return waterMillilitres(amountMl) + u" اضافه شد."_s;
}

// --- Weight ---

namespace {

// Weights are held in kilograms and converted only for display: 70 kg shows as 154.3 lb.
double inUnit(WeightUnit unit, double kilograms)
{
    return unit == WeightUnit::pound ? kilograms * 2.2046226218 : kilograms;
}

QString unitName(WeightUnit unit)
{
    return unit == WeightUnit::pound ? u"lb"_s : u"kg"_s;
}

QString weightLabel(WeightUnit unit, double kilograms)
{
    return ltrMeasurement(StringX::toPersianNumberText(QString::number(inUnit(unit, kilograms), 'f', 1)),
                          unitName(unit));
}

// Only the plus is added by hand; a negative number brings its own minus.
QString signedWeight(WeightUnit unit, double kilograms)
{
    const double value = inUnit(unit, kilograms);
    const QString number =
        (value > 0 ? u"+"_s : QString()) + StringX::toPersianNumberText(QString::number(value, 'f', 1));
    return ltrMeasurement(StringX::toPersianDigits(number), unitName(unit));
}

} // namespace

WeightCardTexts weightCardTexts(const WeightMachineState &state)
{
    const WeightUnit unit = state.weightSettings.unit;
    WeightCardTexts texts;
    // The last entry of the list is the one shown, so the order of the list matters.
    texts.value =
        state.weightEntries.isEmpty() ? u"هنوز ثبت نشده"_s : weightLabel(unit, state.weightEntries.last().weightKg);
    const std::optional<double> change = state.changeFromStartKg();
    // With one decimal, a change of 0.04 kg would read as 0.0, so anything under 0.05 kg gets the
    // hint instead. The limit is in kilograms whichever unit is shown.
    texts.detail = change && std::abs(*change) >= 0.05 ? u"از شروع "_s + signedWeight(unit, *change)
                                                       : u"برای ثبت و مشاهده روند لمس کن"_s;
    return texts;
}

} // namespace vevuvi
