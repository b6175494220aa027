// What the partner's cycle page writes for the parts of a snapshot.
#include "features/cycle_tracker/presentation/period_partner/period_partner_texts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

namespace texts = period_partner_texts;

// Checks the functions that turn a partner's snapshot into Persian text and choose which of its
// rows are shown. Inputs go straight in and the result is compared with fixed text, so the tests
// share no state and can run in any order. Words from the wire that are not recognised fall back
// to a general label or are left out. The current time is passed in where it matters; only the
// status clock depends on the time zone of the process.
TEST(PeriodPartnerTextsTest, LabelsOfWireWords)
{
    const struct {
        PeriodPartnerPain pain;
        QString label;
    } pains[] = {
        {{u"head"_s, u"severe"_s}, u"سر (شدید)"_s}, {{u"lowerBack"_s, u"none"_s}, u"کمر (ندارم)"_s},
        {{u"pelvis"_s, u"extreme"_s}, u"لگن"_s},    {{std::nullopt, std::nullopt}, u"درد"_s},
        {{u"elbow"_s, u"mild"_s}, u"درد (خفیف)"_s},
    };
    for (const auto &row : pains)
        EXPECT_EQ(texts::painLabel(row.pain), row.label) << row.label.toStdString();
    EXPECT_EQ(texts::moodLabel(u"irritable"_s), u"تحریک‌پذیر"_s);
    // The comparison is case-sensitive: "calm" has a label of its own, while "Calm" gets the
    // general one.
    EXPECT_EQ(texts::moodLabel(u"Calm"_s), u"ثبت‌شده"_s);
    EXPECT_EQ(texts::symptomLabel(std::nullopt), u"ثبت‌شده"_s);
    EXPECT_EQ(texts::symptomLabel(u"brainFog"_s), u"مه ذهنی"_s);
    EXPECT_EQ(texts::confidenceLabel(u"high"_s), u"بیشتر"_s);
    EXPECT_EQ(texts::confidenceLabel(u"medium"_s), u"متوسط"_s);
    // An unknown confidence gets the lowest label, so the page does not promise more than the
    // server said.
    EXPECT_EQ(texts::confidenceLabel(u"certain"_s), u"کم"_s);
}

TEST(PeriodPartnerTextsTest, TodayTiles)
{
    using Tiles = QList<texts::Tile>;
    // An empty snapshot still gives one tile that says nothing was shared, not an empty list.
    EXPECT_EQ(texts::todayTiles({}), (Tiles{{u"امروز"_s, u"اطلاعاتی برای نمایش به اشتراک گذاشته نشده"_s}}));
    // An unrecognised phase counts as absent and does not show up as a raw word.
    EXPECT_EQ(texts::todayTiles({.currentPhase = u"luteal"_s}), texts::todayTiles({}));
    EXPECT_EQ(texts::todayTiles({.currentPhase = u"menstrual"_s, .cycleDay = 12}),
              (Tiles{{u"وضعیت امروز"_s, u"پریود ثبت‌شده"_s}, {u"روز سیکل"_s, u"روز ۱۲"_s}}));
}

TEST(PeriodPartnerTextsTest, BoundedRowsNewestFirst_AndInsightLines)
{
    QList<PeriodPartnerCalendarCycle> calendar;
    // Six cycles, oldest first, starting on the 3rd of January to June. The four newest are kept
    // and turned round, so the list runs from June down to March.
    for (int i = 0; i < 6; ++i)
        calendar.append({.startDate = QDate(2025, 1 + i, 3)});
    const QList<PeriodPartnerCalendarCycle> cycles = texts::shownCycles(calendar);
    ASSERT_EQ(cycles.size(), 4);
    EXPECT_EQ(cycles.first().startDate, QDate(2025, 6, 3));
    EXPECT_EQ(cycles.last().startDate, QDate(2025, 3, 3));
    EXPECT_TRUE(texts::cycleText(cycles.first()).startsWith(u"شروع پریود: "_s));

    QList<PeriodPartnerDailyInsight> insights;
    // Ten days, 1 to 10 June, oldest first. Seven are kept, from the 10th down to the 4th.
    for (int i = 0; i < 10; ++i)
        insights.append({.date = QDate(2025, 6, 1 + i)});
    const QList<PeriodPartnerDailyInsight> days = texts::shownInsights(insights);
    ASSERT_EQ(days.size(), 7);
    EXPECT_EQ(days.first().date, QDate(2025, 6, 10));
    EXPECT_EQ(days.last().date, QDate(2025, 6, 4));

    // An empty mood list gives no line at all, the same as moods that were not shared.
    EXPECT_TRUE(texts::insightLines({.date = QDate(2025, 6, 1), .moodTags = QStringList{}}).isEmpty());
    // Mixes known and unknown entries: the mood "x" and the empty pain keep their places under
    // general labels and are not dropped.
    const PeriodPartnerDailyInsight full{
        .date = QDate(2025, 6, 1),
        .moodTags = QStringList{u"calm"_s, u"x"_s},
        .symptoms = QList<PeriodPartnerSymptom>{{u"fatigue"_s}},
        .pain = QList<PeriodPartnerPain>{{u"head"_s, u"severe"_s}, {}},
    };
    EXPECT_EQ(texts::insightLines(full), (QStringList{u"حال ثبت‌شده: آرام، ثبت‌شده"_s,
                                                      u"علائم: خستگی"_s, u"درد: سر (شدید)، درد"_s}));
}

TEST(PeriodPartnerTextsTest, AnInvertedWindowLeavesTheRangeOut)
{
    // Most likely day 1 July inside a window from 29 June to 3 July. Swapping the ends below makes
    // the window start after it ends.
    PeriodPartnerPrediction prediction{QDate(2025, 7, 1), QDate(2025, 6, 29), QDate(2025, 7, 3), u"medium"_s};
    EXPECT_TRUE(texts::predictionLine(prediction).startsWith(u"بازه تخمینی: "_s));
    EXPECT_TRUE(texts::predictionLine(prediction).endsWith(u" • میزان اتکا متوسط"_s));
    std::swap(prediction.windowStart, prediction.windowEnd);
    // Only the confidence remains, without the bullet that joined it to the range.
    EXPECT_EQ(texts::predictionLine(prediction), u"میزان اتکا متوسط"_s);
}

TEST(PeriodPartnerTextsTest, ThePartnersNewestLiveStatus_ItsText_AndItsClock)
{
    const DateTime now = DateTime::utc(2025, 6, 15, 6, 30);
    // Builds a status relative to now. Zero hours gives an expiry exactly at now, which already
    // counts as expired.
    const auto status = [&](const QString &id, bool mine, int expiresInHours, int updatedMinutesAgo) {
        return PartnerSharedStatus{.id = id,
                                   .kind = PartnerSharedStatusKind::needSpace,
                                   .isMine = mine,
                                   .expiresAt = now.add(std::chrono::hours(expiresInHours)),
                                   .updatedAt = now.add(-std::chrono::minutes(updatedMinutesAgo))};
    };
    // The owner's own status is the newest but is skipped, and so is the expired one. "newer" (10
    // minutes ago) beats "older" (30 minutes ago), and "tie" has the same times, so the earlier
    // place in the list decides.
    const QList<PartnerSharedStatus> statuses{status(u"mine"_s, true, 5, 0), status(u"expired"_s, false, 0, 1),
                                              status(u"older"_s, false, 3, 30), status(u"newer"_s, false, 2, 10),
                                              status(u"tie"_s, false, 2, 10)};
    EXPECT_EQ(texts::partnersStatus(statuses, now)->id, u"newer"_s);
    EXPECT_EQ(texts::partnersStatus({statuses[0], statuses[1]}, now), std::nullopt);

    PartnerSharedStatus blank = statuses[3];
    // A note of spaces alone counts as no note, so the text comes from the kind; a real note
    // further down is trimmed and replaces that text.
    blank.note = u"   "_s;
    EXPECT_EQ(texts::partnerStatusText(blank), u"گفته الان کمی فضای شخصی می‌خواد."_s);
    blank.kind = PartnerSharedStatusKind::custom;
    EXPECT_EQ(texts::partnerStatusText(blank), u"یک پیام مستقیم فرستاده."_s);
    blank.note = u" چای بیار "_s;
    EXPECT_EQ(texts::partnerStatusText(blank), u"چای بیار"_s);
    // The clock shows local time, so the expected text is known only for these two zones; in
    // others nothing is compared. Tehran is 3:30 ahead, so 03:35 UTC becomes 07:05, which also
    // shows the leading zeros and the Persian digits.
    if (qgetenv("TZ") == "Asia/Tehran")
        EXPECT_EQ(texts::statusClock(DateTime::utc(2025, 6, 16, 3, 35)), u"۰۷:۰۵"_s);
    else if (qgetenv("TZ") == "UTC")
        EXPECT_EQ(texts::statusClock(DateTime::utc(2025, 6, 16, 7, 5)), u"۰۷:۰۵"_s);
}

} // namespace
} // namespace vevuvi
