// Which advice the viewer sees for a snapshot, by the rule that decides.
#include "features/cycle_tracker/domain/period_partner/period_partner_support_advice.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using Basis = PeriodPartnerAdviceBasis;

// The mood has three states: not given, given but empty, and given with tags. Symptoms are
// assigned even when the list is empty, while pain is filled in just on request, so each rule can
// be switched on by itself.
PeriodPartnerDailyInsight adviceDay(QDate date, QStringList symptoms, bool pain = false,
                                    std::optional<QStringList> mood = std::nullopt)
{
    PeriodPartnerDailyInsight insight{.date = date, .moodTags = std::move(mood)};
    QList<PeriodPartnerSymptom> read;
    for (const QString &type : symptoms)
        read.append({.type = type});
    insight.symptoms = read;
    if (pain)
        insight.pain = QList<PeriodPartnerPain>{{.location = u"head"_s, .intensity = u"severe"_s}};
    return insight;
}

// The rows fix this order: pain, fatigue, sleep, mood, then an active period, then the general
// advice. Each "over" row supplies two signals at once and expects the title of the stronger one,
// so swapping two rules changes a title. A headache or an empty mood list triggers no rule and
// falls through to the period or general advice.
TEST(PeriodPartnerSupportAdviceTest, TheFirstRuleThatHoldsDecides)
{
    // Noon UTC is the same calendar day in every zone the tests run in.
    const DateTime generatedAt = DateTime::utc(2025, 6, 15, 12, 0);
    const QDate today(2025, 6, 15);
    const struct {
        const char *name;
        QList<PeriodPartnerDailyInsight> insights;
        // No value means unknown, which gets the general advice just like a period that is off.
        std::optional<bool> periodActive;
        QString title;
        Basis basis;
    } rows[] = {
        {"nothing, period on", {}, true, u"به یادش باش 🤍"_s, Basis::periodContext},
        {"nothing, period off", {}, false, u"همراهی بدون حدس‌زدن"_s, Basis::general},
        {"nothing, period unknown", {}, std::nullopt, u"همراهی بدون حدس‌زدن"_s, Basis::general},
        {"pain over fatigue",
         {adviceDay(today, {u"fatigue"_s}, true)},
         true,
         u"امروز درد ثبت کرده 🤍"_s,
         Basis::directObservation},
        {"fatigue over sleep",
         {adviceDay(today, {u"sleepDifficulty"_s, u"fatigue"_s})},
         false,
         u"امروز خستگی ثبت کرده"_s,
         Basis::directObservation},
        {"sleep over mood",
         {adviceDay(today, {u"sleepDifficulty"_s}, false, QStringList{u"sad"_s})},
         false,
         u"امروز مشکل خواب ثبت کرده"_s,
         Basis::directObservation},
        {"mood",
         {adviceDay(today, {}, false, QStringList{u"calm"_s})},
         true,
         u"حال امروز را با تو به اشتراک گذاشته"_s,
         Basis::directObservation},
        {"headache and empty mood, period on",
         {adviceDay(today, {u"headache"_s}, false, QStringList{})},
         true,
         u"به یادش باش 🤍"_s,
         Basis::periodContext},
        {"headache, period off",
         {adviceDay(today, {u"headache"_s})},
         false,
         u"همراهی بدون حدس‌زدن"_s,
         Basis::general},
        {"yesterday's pain is ignored",
         {adviceDay(today.addDays(-1), {}, true)},
         false,
         u"همراهی بدون حدس‌زدن"_s,
         Basis::general},
        {"the later entry of a day wins",
         {adviceDay(today, {}, true), adviceDay(today, {u"fatigue"_s})},
         false,
         u"امروز خستگی ثبت کرده"_s,
         Basis::directObservation},
    };
    // The two rows with more history show how the day's entry is picked. Yesterday's pain is not
    // carried over, and of two entries for today the last one replaces the first: merged, they
    // would still contain the pain, and its title would win.
    for (const auto &row : rows) {
        PeriodPartnerSnapshot snapshot{.connectionId = u"c"_s, .generatedAt = generatedAt};
        snapshot.today.periodActive = row.periodActive;
        snapshot.dailyInsights = row.insights;
        const PeriodPartnerSupportAdvice advice = PeriodPartnerSupportAdviceResolver::resolve(snapshot);
        EXPECT_EQ(advice.title, row.title) << row.name;
        EXPECT_EQ(advice.basis, row.basis) << row.name;
        // Every row must offer at least one tip, the general fallback included.
        EXPECT_FALSE(advice.tips.isEmpty()) << row.name;
    }
}

// 21:00 UTC on 1 March is 00:30 on 2 March at +03:30, so the UTC day and the local day pick
// different entries.
TEST(PeriodPartnerSupportAdviceTest, TheLocalDayOfGeneratedAtDecides)
{
    // In a zone where it is still 1 March at that moment, the pain entry would be the right answer
    // and the expectations below would not hold.
    if (qgetenv("TZ") != "Asia/Tehran")
        GTEST_SKIP() << "the day turns at +03:30";
    PeriodPartnerSnapshot snapshot{.connectionId = u"c"_s, .generatedAt = DateTime::utc(2025, 3, 1, 21, 0)};
    // Pain outranks fatigue, so the fatigue title can appear just when the entry of 1 March is
    // left out.
    snapshot.dailyInsights = {adviceDay(QDate(2025, 3, 1), {}, true), adviceDay(QDate(2025, 3, 2), {u"fatigue"_s})};
    EXPECT_EQ(PeriodPartnerSupportAdviceResolver::todayInsight(snapshot)->date, QDate(2025, 3, 2));
    EXPECT_EQ(PeriodPartnerSupportAdviceResolver::resolve(snapshot).title, u"امروز خستگی ثبت کرده"_s);
}

// Advice drawn from a recorded observation has its own footer; the two bases without one share
// theirs.
TEST(PeriodPartnerSupportAdviceTest, FooterByBasis)
{
    const QString direct = PeriodPartnerSupportAdviceResolver::footerFor(Basis::directObservation);
    EXPECT_TRUE(direct.startsWith(u"این پیشنهاد بر اساس چیزی است"_s));
    EXPECT_EQ(PeriodPartnerSupportAdviceResolver::footerFor(Basis::periodContext),
              PeriodPartnerSupportAdviceResolver::footerFor(Basis::general));
    EXPECT_NE(PeriodPartnerSupportAdviceResolver::footerFor(Basis::general), direct);
}

} // namespace
} // namespace vevuvi
