// The partner preview, line by line, from the owner's sharing choices.
#include "features/cycle_tracker/domain/cycle_partner_snapshot_builder.h"

#include "features/cycle_tracker/domain/cycle_day.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The dates in the cases are offsets from this day, so the results do not depend on when the tests
// run.
const DateTime kSnapshotDay = DateTime::local(2026, 6, 10);
// This line and the closing one frame the preview whenever sharing is enabled, even if no line
// stands between them.
const QString kSnapshotFirst = u"خلاصه پریود از تارنل"_s;
const QString kSnapshotLast = u"این خلاصه با انتخاب صاحب داده ساخته شده و پیشبینیها قطعی نیستند."_s;

// A negative `startDaysBefore` puts the start after the snapshot day: -3 gives 13 June. The end
// date is itself a bleeding day, hence the minus one: a start 2 days before with 5 days runs from
// 8 to 12 June.
MenstrualCycle snapshotCycle(int startDaysBefore, int bleedDays)
{
    const DateTime start = addCalendarDays(kSnapshotDay, -startDaysBefore);
    return MenstrualCycle({.id = u"c"_s + QString::number(startDaysBefore),
                           .userId = u"u1"_s,
                           .startDate = start,
                           .periodEndDate = addCalendarDays(start, bleedDays - 1),
                           .periodEndStatus = PeriodEndStatus::ended});
}

// `days` may be 0 or negative, for a most likely start that is today or already past.
CyclePrediction predictionStartingIn(int days)
{
    CyclePredictionDetails details;
    details.mostLikelyNextPeriodStart = addCalendarDays(kSnapshotDay, days);
    return CyclePrediction(CyclePredictionBasis::populationPrior, PredictionConfidence::low, {}, kSnapshotDay, 1, 1,
                           details);
}

CycleDayLog snapshotLog(CycleDayObservations observations)
{
    return CycleDayLog(
        {.id = u"l"_s, .userId = u"u1"_s, .date = kSnapshotDay, .observations = std::move(observations)});
}

// These three choices are on in default settings, as the cases using just `{.enabled = true}`
// show, so they have to be switched off by name to get a preview that shares nothing.
CyclePartnerSharingSettings nothingShared()
{
    return {.enabled = true, .shareCyclePhase = false, .sharePredictedPeriod = false, .shareGeneralCalendar = false};
}

struct SnapshotCase {
    const char *name;
    QList<MenstrualCycle> cycles;
    std::optional<CyclePrediction> prediction;
    // Receives the result of `nothingShared()` and may edit it or replace it as a whole; replacing
    // it brings the default choices back.
    std::function<void(CyclePartnerSharingSettings &)> share;
    std::optional<CycleDayLog> log;
    // Between the first and the last line; none: no lines at all.
    std::optional<QStringList> middle;
};

TEST(CyclePartnerSnapshotBuilder_Lines, ShowOnlyWhatTheOwnerShares)
{
    // Holds something for each optional line. A `false` for sexual activity is a recorded answer
    // and prints as "no", while an unset value prints nothing. The spaces around the note must be
    // trimmed in the output.
    const CycleDayLog fullLog = snapshotLog({.pain = {{CyclePainLocation::lowerBack, CycleIntensity::mild},
                                                      {CyclePainLocation::head, CycleIntensity::severe}},
                                             .symptoms = {{CycleSymptomType::bloating, CycleIntensity::mild},
                                                          {CycleSymptomType::bodyAches, CycleIntensity::mild}},
                                             .moodTags = {CycleMoodTag::calm, CycleMoodTag::irritable},
                                             .sexualActivity = false,
                                             .note = u"  یادداشت من  "_s});
    const auto everything = [](CyclePartnerSharingSettings &s) {
        s = {.enabled = true,
             .shareMood = true,
             .shareSymptoms = true,
             .sharePain = true,
             .shareSexualActivity = true,
             .sharePrivateNote = true};
    };
    // The start counts as cycle day 1, so a start 2 days before gives day 3. A start 12 days
    // before gives day 13, which is past its 5 bleeding days, so the phase line is missing. With
    // starts 40 and 1 days before and 2 days after, the one from yesterday counts and gives day 2;
    // future starts are ignored. A predicted start today reads as 0 days, but one day later a
    // different line asks for a new entry.
    const QList<SnapshotCase> cases = {
        {"sharing off",
         {snapshotCycle(2, 5)},
         predictionStartingIn(3),
         [](CyclePartnerSharingSettings &s) { s = {}; },
         fullLog,
         std::nullopt},
        {"every choice off", {snapshotCycle(2, 5)}, predictionStartingIn(3), [](auto &) {}, fullLog, QStringList{}},
        {"everything on a period day",
         {snapshotCycle(2, 5)},
         predictionStartingIn(26),
         everything,
         fullLog,
         QStringList{u"وضعیت امروز: قاعدگی"_s, u"شروع پریود بعدی: حدود ۲۶ روز دیگر (تخمینی)"_s, u"روز سیکل: ۳"_s,
                     u"خلق امروز: آرام، تحریکپذیر"_s, u"علائم امروز: نفخ، بدندرد"_s, u"درد ثبتشده: کمر، سر"_s,
                     u"فعالیت جنسی امروز: خیر"_s, u"یادداشت خصوصی: یادداشت من"_s}},
        {"outside the period: no phase line",
         {snapshotCycle(12, 5)},
         std::nullopt,
         [](CyclePartnerSharingSettings &s) { s = {.enabled = true}; },
         std::nullopt,
         QStringList{u"روز سیکل: ۱۳"_s}},
        {"the most likely start is today",
         {},
         predictionStartingIn(0),
         [](CyclePartnerSharingSettings &s) { s = {.enabled = true}; },
         std::nullopt,
         QStringList{u"شروع پریود بعدی: حدود ۰ روز دیگر (تخمینی)"_s}},
        {"the most likely start has passed",
         {},
         predictionStartingIn(-1),
         [](CyclePartnerSharingSettings &s) { s = {.enabled = true}; },
         std::nullopt,
         QStringList{u"تاریخ مرکزی پیشبینی قبلی گذشته است؛ نیاز به ثبت جدید دارد."_s}},
        {"a day before every cycle",
         {snapshotCycle(-3, 5)},
         std::nullopt,
         [](CyclePartnerSharingSettings &s) { s = {.enabled = true}; },
         std::nullopt,
         QStringList{}},
        {"the latest start not after the day counts",
         {snapshotCycle(40, 5), snapshotCycle(1, 5), snapshotCycle(-2, 5)},
         std::nullopt,
         [](CyclePartnerSharingSettings &s) { s = {.enabled = true}; },
         std::nullopt,
         QStringList{u"وضعیت امروز: قاعدگی"_s, u"روز سیکل: ۲"_s}},
        {"a note of spaces, sexual activity not recorded, nothing logged",
         {},
         std::nullopt,
         everything,
         snapshotLog({.note = u"   "_s}),
         QStringList{}},
        {"sexual activity yes",
         {},
         std::nullopt,
         everything,
         snapshotLog({.sexualActivity = true}),
         QStringList{u"فعالیت جنسی امروز: بله"_s}},
    };
    const CyclePartnerSnapshotBuilder builder;
    for (const SnapshotCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so choices switched on by one case do not carry over to the
        // next.
        CyclePartnerSharingSettings sharing = nothingShared();
        c.share(sharing);
        const CyclePartnerSnapshot snapshot = builder.build(c.cycles, c.prediction, sharing, kSnapshotDay, c.log);
        // An unset `middle` and an empty one differ: unset means that not even the frame may
        // appear, empty means the frame alone.
        if (!c.middle) {
            EXPECT_TRUE(snapshot.lines.isEmpty());
            continue;
        }
        QStringList expected{kSnapshotFirst};
        expected += *c.middle;
        expected.append(kSnapshotLast);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(snapshot.lines.size(), expected.size()) << snapshot.lines.join(u" | "_s).toStdString();
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_PERSIAN_EQ(snapshot.lines[i], expected[i]);
    }
}

} // namespace
} // namespace vevuvi
