// The money and number texts of the trip's screens, and which state changes show a message.
#include "features/travel/ui/travel_expenses_page.h"
#include "features/travel/ui/travel_screen_parts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using namespace travel_screens;

TEST(TravelScreenTexts, AmountsAndMoney)
{
    struct Case {
        QString actual;
        QString expected;
    };
    const Case cases[] = {
        {formatAmount(0), u"۰"_s},
        {formatAmount(999.5), u"۱,۰۰۰"_s},
        {formatAmount(12.4), u"۱۲"_s},
        {formatAmount(100000), u"۱۰۰,۰۰۰"_s},
        {formatAmount(1000000), u"۱,۰۰۰,۰۰۰"_s},
        {money(u"IRR"_s, 1250000), u"۱,۲۵۰,۰۰۰ IRR"_s},
        {money(u"IRR"_s, -250000.4), u"-۲۵۰,۰۰۰ IRR"_s},
        {money(u"IRR"_s, 999), u"۹۹۹ IRR"_s},
        {money(u"IRR"_s, 1000), u"۱,۰۰۰ IRR"_s},
        {money(u"IRR"_s, 0), u"۰ IRR"_s},
        // A value that rounds to zero has no sign.
        {money(u"IRR"_s, -0.4), u"۰ IRR"_s},
        {money(u"EUR"_s, 12.5), u"۱۳ EUR"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(TravelScreenTexts, TypedNumbersInEveryDigitSet)
{
    struct Case {
        QString text;
        std::optional<double> number;
    };
    const Case cases[] = {
        {u"1,250,000"_s, 1250000}, {u"12.5"_s, 12.5},          {u"۱۲٫۵"_s, 12.5},
        {u"١٢٬٣٤٥"_s, 12345},      {u" 0.5 "_s, 0.5},          {u"0"_s, 0},
        {u"."_s, std::nullopt},    {u"1.2.3"_s, std::nullopt}, {u""_s, std::nullopt},
        {u"12a"_s, std::nullopt},  {u"1e3"_s, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseNumber(c.text), c.number) << c.text.toStdString();
    // An expense needs more than zero.
    EXPECT_EQ(TravelExpenseSheet::amountOf(u"0"_s), std::nullopt);
    EXPECT_EQ(TravelExpenseSheet::amountOf(u"0.5"_s), 0.5);
    EXPECT_EQ(editableNumber(12.5), u"12.5"_s);
    EXPECT_EQ(editableNumber(1250000), u"1250000"_s);
}

TEST(TravelScreenTexts, AMessageShowsOnlyWhenItChanged)
{
    auto state = [](std::optional<QString> message, std::optional<QString> error, int items = 0) {
        TravelState s;
        s.status = error ? TravelViewStatus::failure : TravelViewStatus::ready;
        s.message = std::move(message);
        s.errorMessage = std::move(error);
        for (int i = 0; i < items; ++i)
            s.checklist.append(TravelChecklistItem{});
        return s;
    };
    StateMessages messages({});
    messages.prime(state(u"قبلی"_s, std::nullopt));
    struct Step {
        TravelState state;
        std::optional<QString> shown;
    };
    const Step steps[] = {
        {state(u"قبلی"_s, std::nullopt, 3), std::nullopt},      {state(u"اضافه شد."_s, std::nullopt), u"اضافه شد."_s},
        {state(u"اضافه شد."_s, std::nullopt, 1), std::nullopt}, {state(std::nullopt, std::nullopt), std::nullopt},
        {state(u"  "_s, std::nullopt), std::nullopt},           {state(u"اضافه شد."_s, u"خطا"_s), u"خطا"_s},
        {state(u"اضافه شد."_s, u"خطا"_s, 2), std::nullopt},
    };
    for (const Step &step : steps)
        EXPECT_EQ(messages.next(step.state), step.shown);

    StateMessages errors({.errorsOnly = true, .failureOnly = true});
    errors.prime(state(std::nullopt, std::nullopt));
    EXPECT_EQ(errors.next(state(u"ذخیره شد."_s, std::nullopt)), std::nullopt);
    EXPECT_EQ(errors.next(state(std::nullopt, u"خطا"_s)), u"خطا"_s);
    TravelState notFailed = state(std::nullopt, u"دیگر"_s);
    notFailed.status = TravelViewStatus::ready;
    EXPECT_EQ(errors.next(notFailed), std::nullopt);
}

} // namespace
} // namespace vevuvi
