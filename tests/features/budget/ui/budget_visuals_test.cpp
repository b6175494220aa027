/*
 * Checks the budget widgets mainly through their static functions and the values they expose: a
 * tile's badge and signed amount, the clamping of a progress bar, the slices of the donut, and the
 * axis, series and legend of the month chart. Rows of case structs feed the parameterised suites,
 * and a row's name becomes part of the test's name, so it must be unique in its suite and hold
 * just letters, digits and underscores. transactionOf, breakdownOf and reportWith build the
 * inputs; expected numbers are derived from their fixed figures, so a change there moves
 * expectations in several tests.
 */
#include "features/budget/ui/budget_animated_progress.h"
#include "features/budget/ui/budget_category_donut.h"
#include "features/budget/ui/budget_month_path_chart.h"
#include "features/budget/ui/budget_transaction_tile.h"

#include "features/budget/presentation/budget_formatters.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/typography/app_text.h"
#include "support/widget_events.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

struct VisualCase {
    const char *name;
    BudgetTransactionType type;
    // Empty means the transaction has no category name, which is a different case from a name that
    // matches no known category; for an expense both rows expect the same receipt badge.
    std::optional<QString> categoryName;
    BudgetTransactionVisual expected;
};

class TransactionVisualTest : public ::testing::TestWithParam<VisualCase> {};

TEST_P(TransactionVisualTest, ChoosesTheBadgeByTypeAndCategoryName)
{
    EXPECT_EQ(BudgetTransactionTile::visualFor(GetParam().type, GetParam().categoryName), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Visuals, TransactionVisualTest,
                         ::testing::Values(VisualCase{"income_in_food_keeps_the_income_arrow",
                                                      BudgetTransactionType::income,
                                                      u"خوراک"_s,
                                                      {u"south_west_rounded"_s, BudgetVisualTone::primary}},
                                           VisualCase{"transfer",
                                                      BudgetTransactionType::transfer,
                                                      std::nullopt,
                                                      {u"swap_horiz_rounded"_s, BudgetVisualTone::secondary}},
                                           VisualCase{"food",
                                                      BudgetTransactionType::expense,
                                                      u"خوراک"_s,
                                                      {u"restaurant_rounded"_s, BudgetVisualTone::tertiary}},
                                           VisualCase{"transport",
                                                      BudgetTransactionType::expense,
                                                      u"حمل‌ونقل"_s,
                                                      {u"directions_car_rounded"_s, BudgetVisualTone::tertiary}},
                                           VisualCase{"bills",
                                                      BudgetTransactionType::expense,
                                                      u"قبوض و خدمات"_s,
                                                      {u"bolt_rounded"_s, BudgetVisualTone::tertiary}},
                                           VisualCase{"renamed_category",
                                                      BudgetTransactionType::expense,
                                                      u"خوراکی‌ها"_s,
                                                      {u"receipt_long_rounded"_s, BudgetVisualTone::tertiary}},
                                           VisualCase{"default_other",
                                                      BudgetTransactionType::expense,
                                                      u"سایر"_s,
                                                      {u"receipt_long_rounded"_s, BudgetVisualTone::tertiary}},
                                           VisualCase{"no_category",
                                                      BudgetTransactionType::expense,
                                                      std::nullopt,
                                                      {u"receipt_long_rounded"_s, BudgetVisualTone::tertiary}}),
                         [](const ::testing::TestParamInfo<VisualCase> &info) { return std::string(info.param.name); });

// Builds the one transaction the tile tests vary. Just the type and category id differ between
// callers; the amount of 2500 is what the expected texts in the tile table spell out.
BudgetTransaction transactionOf(BudgetTransactionType type, std::optional<QString> categoryId)
{
    BudgetTransaction t;
    t.id = u"t1"_s;
    t.type = type;
    t.title = u"ناهار"_s;
    // Positive for expense, income and transfer alike, so the sign in the expected texts has to
    // come from the type.
    t.amount = 2500;
    t.accountId = u"budget_account_main"_s;
    t.categoryId = std::move(categoryId);
    t.occurredAt = DateTime::local(2025, 6, 15, 10);
    return t;
}

// Holds a category id, unlike VisualCase, which holds a name: here the tile itself has to look the
// id up in its category list before it can choose a subtitle and an icon.
struct TileCase {
    const char *name;
    BudgetTransactionType type;
    std::optional<QString> categoryId;
    QString subtitle;
    QString amount;
    QString icon;
};

class TransactionTileTest : public ::testing::TestWithParam<TileCase> {};

TEST_P(TransactionTileTest, ShowsTheCategoryOrTypeAndTheSignedAmount)
{
    // The sole category the tile is given. The id "gone" therefore finds no match, and that row
    // expects the word for the type as subtitle and the general receipt icon.
    BudgetCategory food;
    food.id = u"food"_s;
    food.name = u"خوراک"_s;
    // Declared before the tile because the tap callback keeps a reference to it.
    int taps = 0;
    BudgetTransactionTile tile(transactionOf(GetParam().type, GetParam().categoryId), {food}, [&] { ++taps; });
    tile.resize(390, 70);
    EXPECT_EQ(tile.subtitleText()->text(), GetParam().subtitle);
    EXPECT_EQ(BudgetTransactionTile::signedAmount(tile.transaction()), GetParam().amount);
    // Compares just the part before the first space, "−۲٬۵۰۰" out of "−۲٬۵۰۰ تومان", so the label
    // may arrange the currency or add invisible direction marks around the number. The full string
    // is checked through signedAmount.
    EXPECT_TRUE(tile.amountText()->text().contains(GetParam().amount.section(u' ', 0, 0)));
    EXPECT_EQ(tile.badgeIcon()->iconName(), GetParam().icon);
    testing::clickWidget(&tile);
    EXPECT_EQ(taps, 1);
}

// An expense expects U+2212, the real minus sign, so a formatter that writes the ASCII hyphen
// fails these rows. Income expects a plus and a transfer no sign.
INSTANTIATE_TEST_SUITE_P(
    Tiles, TransactionTileTest,
    ::testing::Values(TileCase{"expense_in_a_known_category", BudgetTransactionType::expense, u"food"_s, u"خوراک"_s,
                               u"\u2212۲٬۵۰۰ تومان"_s, u"restaurant_rounded"_s},
                      TileCase{"expense_whose_category_was_deleted", BudgetTransactionType::expense, u"gone"_s,
                               u"هزینه"_s, u"\u2212۲٬۵۰۰ تومان"_s, u"receipt_long_rounded"_s},
                      TileCase{"income_without_category", BudgetTransactionType::income, std::nullopt, u"درآمد"_s,
                               u"+۲٬۵۰۰ تومان"_s, u"south_west_rounded"_s},
                      TileCase{"transfer", BudgetTransactionType::transfer, std::nullopt, u"انتقال"_s, u"۲٬۵۰۰ تومان"_s,
                               u"swap_horiz_rounded"_s}),
    [](const ::testing::TestParamInfo<TileCase> &info) { return std::string(info.param.name); });

// The horizontal centre of the glyphs drawn for text[index] when the text is one right-to-left line.
qreal drawnCentre(const QString &text, const QFont &font, qsizetype index)
{
    // Positions are comparable only between calls with the same text and font, since the line is
    // laid out afresh each time and its glyphs shift with its content.
    QTextLayout layout(text, font);
    QTextOption option;
    // Fixes the base direction, so that the result does not depend on what Qt would infer from the
    // text or the application's layout direction.
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough to keep the text on a single line. Only one line is created, so anything that
    // wrapped would get no position.
    line.setLineWidth(2000);
    layout.endLayout();
    // Asks for the glyphs of one character; a result of -1 below means that no glyph run covers
    // it.
    const QList<QGlyphRun> runs = layout.glyphRuns(int(index), 1);
    return runs.isEmpty() ? -1 : runs.first().boundingRect().center().x();
}

// Compares drawn positions rather than string order, because the bidirectional algorithm can move
// a minus sign to the other side of its digits while the string stays the same.
TEST(BudgetAmountDisplayTest, ReadsSignThenDigitsThenCurrencyInRightToLeftText)
{
    BudgetTransaction spent = transactionOf(BudgetTransactionType::expense, u"food"_s);
    spent.amount = 350'000;
    BudgetTransactionTile tile(spent, {}, [] {});
    const QString inTile = tile.amountText()->text();
    // The same check with the amount in the middle of a Persian sentence, where neighbouring
    // right-to-left words could pull the sign away from the number unless the amount is isolated.
    const QString inSentence =
        u"پول آزاد "_s + BudgetFormatters::isolated(BudgetFormatters::compactMoney(-1'500'000)) + u" است"_s;
    for (const QString &text : {inTile, inSentence}) {
        SCOPED_TRACE(text.toStdString());
        // The search for the word starts after the minus sign, so the Persian words that precede
        // the amount in the sentence are not mistaken for the currency.
        const qsizetype minus = text.indexOf(QChar(0x2212));
        // The first word after the number: the currency or the magnitude word.
        qsizetype word = minus + 1;
        // The range spans the basic Arabic letters. Persian digits (from U+06F0), the thousands
        // separator and direction marks lie outside it and are stepped over. The word must begin
        // with a letter inside the range, as "تومان" does with U+062A.
        while (word < text.size() && !(text.at(word).unicode() >= 0x0621 && text.at(word).unicode() <= 0x064A))
            ++word;
        // Both indexes are used for lookups below, so a missing sign or word has to end the test
        // here.
        ASSERT_GE(minus, 0);
        ASSERT_LT(word, text.size());
        const QFont font = tile.amountText()->font();
        const qreal sign = drawnCentre(text, font, minus);
        const qreal firstDigit = drawnCentre(text, font, minus + 1);
        // One space stands between number and word, so the last digit is two places before the
        // word. In "−۲٬۵۰۰ تومان" the sign is at 0, the digits and separator at 1 to 5, the space
        // at 6 and the word at 7, which gives 5.
        const qreal lastDigit = drawnCentre(text, font, word - 2);
        const qreal currency = drawnCentre(text, font, word);
        // Left to right on screen: the word, then the minus sign and the digits in order.
        EXPECT_LT(currency, sign);
        EXPECT_LT(sign, firstDigit);
        EXPECT_LT(firstDigit, lastDigit);
    }
}

TEST(BudgetAnimatedProgressTest, ClampsTheShareItDraws)
{
    const QList<std::pair<double, double>> cases{{1.7, 1.0}, {-0.3, 0.0}, {0.4, 0.4}};
    for (const auto &[given, drawn] : cases) {
        BudgetAnimatedProgress progress(0.0, 6);
        progress.setValue(given);
        // value() must give the clamped target at once. shownValue() is only held to the range 0
        // to 1, because no time passes here in which an animation could reach that target.
        EXPECT_DOUBLE_EQ(progress.value(), drawn) << given;
        EXPECT_GE(progress.shownValue(), 0.0);
        EXPECT_LE(progress.shownValue(), 1.0);
    }
    // A bar built with a value shows it from the start, without setValue or waiting, and the
    // constructor has to clamp as well: 1.7 shows as 1.0 and -0.3 as 0.0.
    BudgetAnimatedProgress full(1.7, 6);
    EXPECT_DOUBLE_EQ(full.shownValue(), 1.0);
    BudgetAnimatedProgress empty(-0.3, 6);
    EXPECT_DOUBLE_EQ(empty.shownValue(), 0.0);
}

QList<BudgetCategoryBreakdown> breakdownOf(int count)
{
    QList<BudgetCategoryBreakdown> out;
    for (int i = 0; i < count; ++i)
        out.append({u"دسته %1"_s.arg(i + 1), 100 - i, 0.1});
    return out;
}

struct SliceCase {
    const char *name;
    int categories;
    int slices;
    bool hasOther;
};

class DonutSliceTest : public ::testing::TestWithParam<SliceCase> {};

TEST_P(DonutSliceTest, KeepsSixAtMostFoldingTheRestIntoOther)
{
    const QList<BudgetCategoryBreakdown> slices = BudgetCategoryDonut::slicesFor(breakdownOf(GetParam().categories));
    ASSERT_EQ(slices.size(), GetParam().slices);
    // The emptiness check comes first because last() needs an element and the "none" row has no
    // slices. breakdownOf never produces the label "سایر", so finding it means that slicesFor
    // added it.
    EXPECT_EQ(!slices.isEmpty() && slices.last().label == u"سایر"_s, GetParam().hasOther);
}

// Six is the boundary. Six categories keep their own slices, while seven become five plus "سایر",
// so the folded slice takes one of the six places.
INSTANTIATE_TEST_SUITE_P(Slices, DonutSliceTest,
                         ::testing::Values(SliceCase{"none", 0, 0, false}, SliceCase{"six", 6, 6, false},
                                           SliceCase{"seven", 7, 6, true}, SliceCase{"nine", 9, 6, true}),
                         [](const ::testing::TestParamInfo<SliceCase> &info) { return std::string(info.param.name); });

TEST(DonutSliceTest, OtherHoldsTheSumOfTheRest)
{
    const QList<BudgetCategoryBreakdown> slices = BudgetCategoryDonut::slicesFor(breakdownOf(7));
    EXPECT_EQ(slices[4].label, u"دسته 5"_s);
    // Seven categories have the amounts 100 down to 94. The first five keep their slices and the
    // last two fold together: 95 + 94 = 189, with a share of 0.1 + 0.1 = 0.2.
    EXPECT_EQ(slices[5].amount, 95 + 94);
    EXPECT_DOUBLE_EQ(slices[5].share, 0.2);
}

// Fills the path for the whole month, including days after the elapsed ones, so cutting the
// spending line at today is left to the chart. With 31 days and a budget of 62'000, day 10 holds
// 10'000 spent so far against a pace of 20'000.
BudgetReport reportWith(int days, int elapsed, qint64 budget, QList<BudgetCategoryBreakdown> breakdown = {})
{
    BudgetReport r;
    r.budgetAmount = budget;
    r.elapsedDays = elapsed;
    r.expenseAmount = 0;
    qint64 running = 0;
    for (int i = 1; i <= days; ++i) {
        running += 1000;
        // The budget is converted to double before the division, which keeps fractions of the
        // daily pace. Without a budget the pace is 0 on all days.
        r.dailyPath.append({running, budget > 0 ? double(budget) * i / days : 0.0});
    }
    r.categoryBreakdown = std::move(breakdown);
    return r;
}

TEST(DonutCardTest, LegendWritesPersianPercentagesAndEmptyMonthShowsOnlyItsLine)
{
    // The shares sit close to the ends to pin rounding to whole percent: 99.6 becomes ۱۰۰ and 0.4
    // becomes ۰. Cutting off the fraction would give ۹۹ for the first.
    BudgetCategoryDonut donut(reportWith(30, 10, 0, {{u"خوراک"_s, 996, 0.996}, {u"سایر"_s, 4, 0.004}}));
    EXPECT_EQ(donut.legend(), (QList<std::pair<QString, QString>>{{u"خوراک"_s, u"۱۰۰٪"_s}, {u"سایر"_s, u"۰٪"_s}}));
    BudgetCategoryDonut empty(reportWith(30, 10, 0));
    EXPECT_TRUE(empty.legend().isEmpty());
    EXPECT_EQ(empty.subtitleText()->text(),
              u"برای این ماه هنوز هزینه دسته‌بندی‌شده‌ای ثبت نشده."_s);
}

struct AxisCase {
    const char *name;
    int days;
    QStringList labels;
};

class MonthPathAxisTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(MonthPathAxisTest, LabelsFirstMiddleAndLastDay)
{
    EXPECT_EQ(BudgetMonthPathChart::axisLabels(GetParam().days), GetParam().labels);
}

// The middle label is half the number of days rounded down, 29 giving 14 and 31 giving 15, but not
// below 1. A one-day month would give 0, so it repeats day 1 in all three places.
INSTANTIATE_TEST_SUITE_P(Axes, MonthPathAxisTest,
                         ::testing::Values(AxisCase{"esfand_29", 29, {u"۱"_s, u"۱۴"_s, u"۲۹"_s}},
                                           AxisCase{"month_30", 30, {u"۱"_s, u"۱۵"_s, u"۳۰"_s}},
                                           AxisCase{"month_31", 31, {u"۱"_s, u"۱۵"_s, u"۳۱"_s}},
                                           AxisCase{"one_day", 1, {u"۱"_s, u"۱"_s, u"۱"_s}}),
                         [](const ::testing::TestParamInfo<AxisCase> &info) { return std::string(info.param.name); });

struct PathCase {
    const char *name;
    BudgetReport report;
    // Number of points expected on the spending line; the next field is the same for the pace
    // line.
    int actual;
    int planned;
    // Upper end of the vertical scale, in the same unit as the amounts.
    double top;
    QStringList legend;
};

class MonthPathSeriesTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(MonthPathSeriesTest, DrawsSpendingUpToTodayAndThePaceWithABudget)
{
    const BudgetMonthPath path = BudgetMonthPathChart::pathFor(GetParam().report);
    EXPECT_EQ(path.actual.size(), GetParam().actual);
    EXPECT_EQ(path.planned.size(), GetParam().planned);
    EXPECT_DOUBLE_EQ(path.top, GetParam().top);
    BudgetMonthPathChart chart(GetParam().report);
    EXPECT_EQ(chart.legend(), GetParam().legend);
}

// The top is the larger of the highest spending drawn and the budget: 62'000 beats 10'000 in the
// first row, and 30 days of 1000 beat 6'000 in the second. Days not yet elapsed do not count, so
// "no_budget" ends at 5'000 though its path runs to 29'000. With nothing to draw the top is 1 and
// not 0, which keeps the scale usable as a divisor.
INSTANTIATE_TEST_SUITE_P(
    Series, MonthPathSeriesTest,
    ::testing::Values(
        PathCase{"current_month_with_budget",
                 reportWith(31, 10, 62'000),
                 10,
                 31,
                 62'000.0,
                 {u"خرج واقعی"_s, u"مسیر مطلوب"_s}},
        PathCase{"spending_above_the_budget_raises_the_top",
                 reportWith(30, 30, 6'000),
                 30,
                 30,
                 30'000.0,
                 {u"خرج واقعی"_s, u"مسیر مطلوب"_s}},
        PathCase{"future_month", reportWith(30, 0, 90'000), 0, 30, 90'000.0, {u"خرج واقعی"_s, u"مسیر مطلوب"_s}},
        PathCase{"no_budget", reportWith(29, 5, 0), 5, 0, 5'000.0, {u"خرج واقعی"_s}},
        PathCase{"nothing_at_all", reportWith(29, 0, 0), 0, 0, 1.0, {u"خرج واقعی"_s}}),
    [](const ::testing::TestParamInfo<PathCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vevuvi
