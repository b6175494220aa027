// The three health notices over small histories.
#include "features/cycle_tracker/domain/cycle_health_notice_evaluator.h"

#include "features/cycle_tracker/domain/cycle_day.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Runs the health notice evaluator over short histories and checks which notices come back, in
// which order and with what text. Helpers build cycles from a start, a bleeding length and a gap,
// and spotting logs from a day, all as offsets from one fixed date. The pattern test compares
// titles only and walks along the limits of each rule. The message test then checks the full
// wording and the number it names.
const DateTime kNoticeDay0 = DateTime::local(2026, 1, 1);

DateTime noticeDay(int n)
{
    return addCalendarDays(kNoticeDay0, n);
}

// A cycle starting on day `start`, bleeding `bleedDays` days (none: no recorded end) and, when
// `gap` is given, followed by the next start `gap` days later.
MenstrualCycle noticeCycle(int start, std::optional<int> bleedDays, std::optional<int> gap = std::nullopt,
                           CycleBleedingContext context = CycleBleedingContext::naturalCycle)
{
    // Counts on across calls and tests, so no two cycles in a history share an id.
    static int serial = 0;
    MenstrualCycle::Fields f{.id = u"c"_s + QString::number(++serial),
                             .userId = u"u1"_s,
                             .startDate = noticeDay(start),
                             .bleedingContext = context};
    if (bleedDays) {
        // The start is itself a bleeding day, hence the minus one: 8 days from day 0 end on day 7.
        f.periodEndDate = noticeDay(start + *bleedDays - 1);
        f.periodEndStatus = PeriodEndStatus::ended;
    }
    // The gap runs from start to start, not from the end of the bleeding. It needs no second cycle
    // in the list, so a single cycle is enough to test a gap.
    if (gap)
        f.nextCycleStartDate = noticeDay(start + *gap);
    return MenstrualCycle(f);
}

CycleDayLog spottingOn(int day)
{
    // The log names no cycle, so its date alone can tell whether it lies inside a period. Two logs
    // of the same day share an id.
    return CycleDayLog({.id = u"l"_s + QString::number(day),
                        .userId = u"u1"_s,
                        .date = noticeDay(day),
                        .observations = {.bleeding = BleedingIntensity::spotting}});
}

// A run of complete natural cycles of 28 days with 5 bleeding days, oldest first from day 0.
QList<MenstrualCycle> ordinaryCycles(int count, int firstStart = 0)
{
    QList<MenstrualCycle> cycles;
    // Each cycle starts where the gap of the one before ends: 12 cycles from day 28 start on days
    // 28, 56 and so on up to 336.
    for (int i = 0; i < count; ++i)
        cycles.append(noticeCycle(firstStart + 28 * i, 5, 28));
    return cycles;
}

QStringList titlesOf(const QList<CycleHealthNotice> &notices)
{
    QStringList titles;
    for (const CycleHealthNotice &notice : notices)
        titles.append(notice.title);
    return titles;
}

// The titles are written out again here, so a change of wording in the evaluator has to be
// repeated in these constants.
const QString kLongBleeding = u"خونریزی طولانی ثبت شده"_s;
const QString kShortGap = u"فاصله کوتاه بین دو پریود ثبت شده"_s;
const QString kLongGap = u"فاصله طولانی بین دو پریود ثبت شده"_s;
const QString kVeryLongGap = u"فاصله بسیار طولانی در تاریخچه"_s;
const QString kSpotting = u"لکهبینی بین پریودها ثبت شده"_s;

void expectTitles(const QList<CycleHealthNotice> &notices, const QStringList &expected)
{
    // Guards the indexing below. A fatal check leaves only this function, so the caller goes on
    // with its next case; it also needs the function to return void.
    ASSERT_EQ(notices.size(), expected.size()) << titlesOf(notices).join(u" | "_s).toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_PERSIAN_EQ(notices[i].title, expected[i]);
}

struct NoticeCase {
    const char *name;
    QList<MenstrualCycle> cycles;
    QList<CycleDayLog> logs;
    // Order counts: bleeding first, then the gap, then spotting.
    QStringList titles;
};

TEST(CycleHealthNoticeEvaluator_Patterns, GiveTheirNoticesInOrder)
{
    using C = CycleBleedingContext;
    // Bleeding is reported from 8 days on. A gap is short up to 20, unremarkable from 21 to 45,
    // long from 46 to 89 and very long from 90, and where two gaps are recorded only the newer one
    // is judged. A hormonal bleed gives no bleeding or gap notice, yet its days still count as
    // inside for spotting. After a start without an end, spotting up to day 7 is inside and day 8
    // is outside.
    const QList<NoticeCase> cases = {
        {"nothing recorded", {}, {}, {}},
        {"8 bleeding days", {noticeCycle(0, 8)}, {}, {kLongBleeding}},
        {"7 bleeding days", {noticeCycle(0, 7)}, {}, {}},
        {"an open period is passed over", {noticeCycle(0, std::nullopt)}, {}, {}},
        {"a hormonal bleed of 10 days and a gap of 15", {noticeCycle(0, 10, 15, C::hormonalRegimen)}, {}, {}},
        {"long bleeding in the 13th newest cycle",
         [] {
             // Twelve ordinary cycles and the older long one make 13, so the 9-day bleeding falls
             // out of the 12 newest that are looked at.
             auto cycles = ordinaryCycles(12, 28);
             cycles.prepend(noticeCycle(0, 9, 28));
             return cycles;
         }(),
         {},
         {}},
        {"long bleeding in the 12th newest cycle",
         [] {
             // With one ordinary cycle fewer the long one is the 12th newest, the last that still
             // counts.
             auto cycles = ordinaryCycles(11, 28);
             cycles.prepend(noticeCycle(0, 9, 28));
             return cycles;
         }(),
         {},
         {kLongBleeding}},
        {"gap 20", {noticeCycle(0, 5, 20)}, {}, {kShortGap}},
        {"gap 21", {noticeCycle(0, 5, 21)}, {}, {}},
        {"gap 45", {noticeCycle(0, 5, 45)}, {}, {}},
        {"gap 46", {noticeCycle(0, 5, 46)}, {}, {kLongGap}},
        {"gap 89", {noticeCycle(0, 5, 89)}, {}, {kLongGap}},
        {"gap 90", {noticeCycle(0, 5, 90)}, {}, {kVeryLongGap}},
        {"the newer gap decides: 60 then 20", {noticeCycle(0, 5, 60), noticeCycle(60, 5, 20)}, {}, {kShortGap}},
        {"the newer gap decides: 20 then 60", {noticeCycle(0, 5, 20), noticeCycle(20, 5, 60)}, {}, {kLongGap}},
        {"one spotting day outside", {noticeCycle(0, 5, 28)}, {spottingOn(12)}, {}},
        {"two spotting days outside", {noticeCycle(0, 5, 28)}, {spottingOn(12), spottingOn(14)}, {kSpotting}},
        {"spotting 7 days after an open start is inside",
         {noticeCycle(0, std::nullopt)},
         {spottingOn(7), spottingOn(7)},
         {}},
        {"spotting 8 days after an open start is outside",
         {noticeCycle(0, std::nullopt)},
         {spottingOn(8), spottingOn(9)},
         {kSpotting}},
        {"spotting inside a hormonal bleed is inside",
         {noticeCycle(0, 6, std::nullopt, C::hormonalRegimen)},
         {spottingOn(4), spottingOn(5)},
         {}},
        {"spotting before every cycle is outside", {noticeCycle(10, 5)}, {spottingOn(8), spottingOn(9)}, {kSpotting}},
        {"all three", {noticeCycle(0, 9, 50)}, {spottingOn(20), spottingOn(30)}, {kLongBleeding, kLongGap, kSpotting}},
    };
    const CycleHealthNoticeEvaluator evaluator;
    for (const NoticeCase &c : cases) {
        // The helper does not know the case, so the trace adds its name to failures reported from
        // there.
        SCOPED_TRACE(c.name);
        expectTitles(evaluator.evaluate(c.cycles, c.logs), c.titles);
    }
}

TEST(CycleHealthNoticeEvaluator_Messages, NameTheNewestValueInTheirText)
{
    const CycleHealthNoticeEvaluator evaluator;
    // Two long bleedings: only the newest (9 days) is told.
    const auto bleeding = evaluator.evaluate({noticeCycle(0, 10, 30), noticeCycle(30, 9, 30)}, {});
    // Both gaps are 30 days, inside the unremarkable range, so the bleeding notice must stand
    // alone.
    ASSERT_EQ(bleeding.size(), 1);
    EXPECT_PERSIAN_EQ(bleeding[0].message, u"در یکی از پریودها ۹ روز خونریزی ثبت شده است. اگر این الگو تکرار "
                                           u"میشود یا نگرانکننده است، بررسی با پزشک میتواند مفید باشد."_s);

    struct GapCase {
        int gap;
        QString message;
    };
    // Each gap is the value nearest to a limit that still gives its notice: 20 for short, 46 for
    // long and 90 for very long.
    const QList<GapCase> gaps = {
        {20, u"یک فاصله ۲۰ روزه بین پریودها در تاریخچه دیده میشود. این فقط یک مشاهده از ثبتهای شماست، نه تشخیص "
             u"پزشکی."_s},
        {46, u"یک فاصله ۴۶ روزه بین پریودها در تاریخچه دیده میشود. اگر این فاصلهها ادامه دارند، مطرحکردن آن با "
             u"پزشک میتواند مفید باشد."_s},
        {90, u"بین دو شروع پریود حدود ۹۰ روز فاصله ثبت شده است. در صورت نبود توضیح مشخص، بررسی تخصصی مناسب است."_s},
    };
    for (const GapCase &g : gaps) {
        // Five bleeding days stay under the bleeding limit, which leaves the gap notice as the
        // only one.
        const auto notices = evaluator.evaluate({noticeCycle(0, 5, g.gap)}, {});
        ASSERT_EQ(notices.size(), 1) << g.gap;
        EXPECT_PERSIAN_EQ(notices[0].message, g.message);
    }

    // With no cycles at all there is no period to be inside of, so both spotting days count as
    // outside.
    const auto spotting = evaluator.evaluate({}, {spottingOn(3), spottingOn(4)});
    ASSERT_EQ(spotting.size(), 1);
    EXPECT_PERSIAN_EQ(spotting[0].message, u"در چند روز خارج از بازه پریود، لکهبینی ثبت شده است. تارنل فقط این "
                                           u"الگو را نشان میدهد؛ علت آن نیاز به ارزیابی بالینی دارد."_s);
}

} // namespace
} // namespace vevuvi
