// An expense's amount, and which state changes show a message.
#include "features/travel/ui/travel_expenses_page.h"
#include "features/travel/ui/travel_screen_parts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using namespace travel_screens;

// Checks two small rules without building a page: how typed text becomes an expense amount, and
// when StateMessages gives a text to show. StateMessages keeps what it last saw, first through
// prime and then through each next, so the steps depend on their order.
TEST(TravelScreenTexts, AnExpenseNeedsMoreThanZero)
{
    EXPECT_EQ(TravelExpenseSheet::amountOf(u"0"_s), std::nullopt);
    EXPECT_EQ(TravelExpenseSheet::amountOf(u"0.5"_s), 0.5);
    // Persian digits and the Persian decimal mark are read like 12.5.
    EXPECT_EQ(TravelExpenseSheet::amountOf(u"۱۲٫۵"_s), 12.5);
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
    // Sets the starting point, so a message that was already there is not shown again.
    messages.prime(state(u"قبلی"_s, std::nullopt));
    struct Step {
        TravelState state;
        std::optional<QString> shown;
    };
    // Each step is compared with the one before. More checklist items under the same message show
    // nothing, and neither does a missing or blank message. When a message and an error come
    // together, the error is shown.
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
    // The error text is new, but the status is ready, so failureOnly keeps it back.
    TravelState notFailed = state(std::nullopt, u"دیگر"_s);
    notFailed.status = TravelViewStatus::ready;
    EXPECT_EQ(errors.next(notFailed), std::nullopt);
}

} // namespace
} // namespace vevuvi
