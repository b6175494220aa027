// A trip's readiness score and the one tip it gets, as tables of trips.
#include "features/travel/domain/travel_readiness.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Shares its day with the "today" inside trip(); the day offsets in the tables hold only while
// both name 15 June 2025.
const DateTime now = DateTime::local(2025, 6, 15, 10);

// Builds a trip from a day offset and a length that counts both ends. trip(16, 5) runs from 1 to 5
// July, and trip(-1, 3) from 14 to 16 June, so it is already under way.
Trip trip(int startsIn, int days, double budget = 0, TripStatus status = TripStatus::planning)
{
    Trip t;
    t.id = u"t"_s;
    t.destination = u"یزد"_s;
    const DateTime today = DateTime::local(2025, 6, 15);
    t.startDate = today.add(std::chrono::hours(24 * startsIn));
    // Adding multiples of 24 hours across a clock change can land off midnight, so the date is
    // rebuilt from its calendar parts.
    t.startDate = DateTime::local(t.startDate.year(), t.startDate.month(), t.startDate.day());
    // The extra 12 hours aim at noon of the last day, where a shift of an hour can't tip the date
    // into a neighbouring day. For 5 days that is 24 * 4 + 12 = 108 hours after the start.
    const DateTime end = t.startDate.add(std::chrono::hours(24 * (days - 1) + 12));
    t.endDate = DateTime::local(end.year(), end.month(), end.day());
    t.budgetAmount = budget;
    t.status = status;
    return t;
}

TravelChecklistItem item(bool required, bool packed)
{
    return TravelChecklistItem{
        .id = u"c"_s, .tripId = u"t"_s, .title = u"x"_s, .isPacked = packed, .isRequired = required};
}

// Lasts one hour from the given start. The title is fixed because the tip for the next plan quotes
// it.
TravelItineraryItem plan(const DateTime &start, bool completed = false)
{
    TravelItineraryItem p;
    p.title = u"موزه"_s;
    p.startAt = start;
    p.endAt = start.add(std::chrono::hours(1));
    p.isCompleted = completed;
    return p;
}

TravelExpense spent(double amount)
{
    return TravelExpense{.amount = amount};
}

// Each argument fills one detail that can make a reservation count; the ones left out stay empty.
TravelReservation booked(QString provider, std::optional<DateTime> start = std::nullopt, QString code = {})
{
    TravelReservation r;
    r.provider = std::move(provider);
    r.startAt = start;
    r.confirmationCode = std::move(code);
    return r;
}

// Lets a case name just the lists it needs; the others stay empty.
struct Lists {
    QList<TravelChecklistItem> checklist;
    QList<TravelExpense> expenses;
    QList<TravelItineraryItem> itinerary;
    QList<TravelReservation> reservations;
};

TEST(TravelReadinessTest, TheScoreWeighsTheComponentsThatApply)
{
    // The first day of a trip that starts in 16 days.
    const DateTime day = DateTime::local(2025, 7, 1, 9);
    struct Case {
        const char *name;
        Trip trip;
        Lists lists;
        double score;
        int percentage;
    };
    // The expected scores divide by the weights that apply. With no reservations and no budget,
    // packing at 0.45 and the itinerary at 0.3 leave 0.75; a budget adds 0.1, so an untouched one
    // alone gives 0.1 / 0.85, about 11.8 and rounded to 12. A one-day trip reaches 1 without any
    // plan, and its unpacked optional item doesn't count beside the required ones. Five plans on
    // one day cover one day of four: (0.45 + 0.075) / 0.75 = 0.7.
    const std::vector<Case> cases = {
        {"nothing, a long trip, no budget", trip(16, 5), {}, 0, 0},
        {"nothing but a budget", trip(16, 5, 1000), {}, 0.1 / 0.85, 12},
        {"one day, 2 of 2 required packed",
         trip(16, 1),
         {.checklist = {item(true, true), item(true, true), item(false, false)}},
         1,
         100},
        {"five items on one day of four",
         trip(16, 4),
         {.checklist = {item(false, true)}, .itinerary = {plan(day), plan(day), plan(day), plan(day), plan(day)}},
         (0.45 + 0.3 * 0.25) / 0.75,
         70},
    };
    const TravelReadinessCalculator calculator;
    for (const Case &c : cases) {
        const TravelReadiness r =
            calculator.calculate(c.lists.checklist, c.lists.expenses, c.lists.itinerary, c.lists.reservations, c.trip);
        EXPECT_NEAR(r.score, c.score, 1e-9) << c.name;
        EXPECT_EQ(r.percentage(), c.percentage) << c.name;
        // Parts that don't apply stay in the list, which is what lets the next test pick them by a
        // fixed index.
        ASSERT_EQ(r.components.size(), 4) << c.name;
    }
}

TEST(TravelReadinessTest, ComponentsMeasureTheirOwnPart)
{
    const TravelReadinessCalculator calculator;
    struct Case {
        const char *name;
        Trip trip;
        Lists lists;
        // Position in the components: 1 is the itinerary, 2 the reservations, 3 the budget.
        int index;
        double progress;
    };
    const DateTime day = DateTime::local(2025, 7, 1, 9);
    // Overspending lowers the budget part by its share of the budget: 500 over 1,000 leaves 0.5,
    // 1,500 over stops at 0, and staying under gives 1. A provider or a start time makes a
    // reservation count, but a code of blanks doesn't, hence 2 of 3. Plans on three days of a
    // two-day trip still give no more than 1.
    const std::vector<Case> cases = {
        {"budget 1,000, 1,500 spent", trip(16, 2, 1000), {.expenses = {spent(700), spent(800)}}, 3, 0.5},
        {"budget 1,000, 2,500 spent", trip(16, 2, 1000), {.expenses = {spent(2500)}}, 3, 0},
        {"budget 1,000, 900 spent", trip(16, 2, 1000), {.expenses = {spent(900)}}, 3, 1},
        {"provider, start, blank code",
         trip(16, 2),
         {.reservations = {booked(u"ماهان"_s), booked({}, day), booked({}, std::nullopt, u"  "_s)}},
         2,
         2.0 / 3},
        {"more days planned than the trip lasts",
         trip(16, 2),
         {.itinerary = {plan(day), plan(day.add(std::chrono::hours(24))), plan(day.add(std::chrono::hours(48)))}},
         1,
         1},
    };
    for (const Case &c : cases) {
        const TravelReadiness r =
            calculator.calculate(c.lists.checklist, c.lists.expenses, c.lists.itinerary, c.lists.reservations, c.trip);
        EXPECT_NEAR(r.components[c.index].progress, c.progress, 1e-9) << c.name;
        EXPECT_TRUE(r.components[c.index].isApplicable) << c.name;
    }
}

TEST(TravelTipTest, TheFirstMatchingRuleGivesTheTip)
{
    struct Case {
        const char *name;
        Trip trip;
        Lists lists;
        TravelTipKind kind;
        QString message;
    };
    // Several cases match more than one rule, so they pin the order. Cancelled and completed win
    // over the dates. During the trip an open plan comes first, and a finished one is passed over,
    // giving the active tip even with 50 spent of 10. Close to the start, unpacked required items
    // are counted before optional ones. In 10 days a missing plan matters only for a trip of
    // several days. At 22 days a trip gets the calm overview unless it is over budget, here by 11
    // against 10.
    const std::vector<Case> cases = {
        {"cancelled while active",
         trip(-1, 3, 0, TripStatus::cancelled),
         {},
         TravelTipKind::overview,
         u"اطلاعات سفر برای مراجعه بعدی در دسترس است."_s},
        {"completed in the future",
         trip(5, 2, 0, TripStatus::completed),
         {},
         TravelTipKind::overview,
         u"می‌توانی هزینه‌ها، رزروها و یادداشت‌های این سفر را مرور کنی."_s},
        {"active with a plan ahead",
         trip(0, 3),
         {.itinerary = {plan(now.add(std::chrono::hours(2)))}},
         TravelTipKind::itinerary,
         u"«موزه» برنامه بعدی این سفر است."_s},
        {"active, plans done, over budget",
         trip(0, 3, 10),
         {.expenses = {spent(50)}, .itinerary = {plan(now.add(std::chrono::hours(2)), true)}},
         TravelTipKind::activeTrip,
         u"برنامه امروز را مرور کن و بقیه مسیر را سبک پیش ببر."_s},
        {"tomorrow, 3 required unpacked",
         trip(1, 2),
         {.checklist = {item(true, false), item(true, false), item(true, false)}},
         TravelTipKind::packing,
         u"۳ وسیله ضروری هنوز آماده نشده است."_s},
        {"tomorrow, 2 optional unpacked",
         trip(1, 2),
         {.checklist = {item(true, true), item(false, false), item(false, false)}},
         TravelTipKind::packing,
         u"۲ مورد از لیست وسایل هنوز باقی مانده است."_s},
        {"in 10 days, several days, no plan",
         trip(10, 3),
         {.checklist = {item(false, true)}, .reservations = {booked(u"x"_s)}},
         TravelTipKind::itinerary,
         u"فقط اولین روز را بچین؛ بقیه برنامه را بعداً می‌توانی کامل کنی."_s},
        {"in 10 days, one day, no plan",
         trip(10, 1),
         {.checklist = {item(false, true)}, .reservations = {booked(u"x"_s)}},
         TravelTipKind::overview,
         u"فعلاً مورد فوری‌ای دیده نمی‌شود؛ فقط نزدیک سفر یک مرور کوتاه داشته باش."_s},
        {"in 22 days",
         trip(22, 3),
         {},
         TravelTipKind::overview,
         u"تا سفر یزد زمان کافی هست؛ جزئیات را مرحله‌به‌مرحله کامل کن."_s},
        {"in 22 days over budget",
         trip(22, 3, 10),
         {.expenses = {spent(11)}},
         TravelTipKind::budget,
         u"هزینه‌های ثبت‌شده از بودجه تعیین‌شده بیشتر شده‌اند."_s},
    };
    const TravelContextualTipBuilder builder;
    for (const Case &c : cases) {
        // The instant is passed in, not read from a clock, so each case is judged at 10:00 on 15
        // June 2025.
        const TravelContextualTip t =
            builder.build(c.lists.checklist, c.lists.expenses, c.lists.itinerary, now, c.lists.reservations, c.trip);
        EXPECT_EQ(t.kind, c.kind) << c.name;
        EXPECT_EQ(t.message, c.message) << c.name;
        // Title and button label only have to be filled; their wording isn't pinned.
        EXPECT_FALSE(t.title.isEmpty() || t.actionLabel.isEmpty()) << c.name;
    }
}

} // namespace
} // namespace vevuvi
