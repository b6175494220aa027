// The history's figures: a session's score, share and fulfilment, the advice, the week's chart
// and the timer's clock text.
#include "features/focus_timer/presentation/models/focus_history_figures.h"

#include "../../focus_session_samples.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::finished;

// Below one hour the text has two fields, both padded. From one hour on, the hour comes first
// without padding, as in 1:00:00.
TEST(FocusClockTextTest, HoursAppearFromOneHourOn_InPersianDigits)
{
    const std::pair<Duration, QString> cases[] = {{59min + 59s, u"۵۹:۵۹"_s},
                                                  {1h, u"۱:۰۰:۰۰"_s},
                                                  {0s, u"۰۰:۰۰"_s},
                                                  {25min, u"۲۵:۰۰"_s},
                                                  {2h + 5min + 7s, u"۲:۰۵:۰۷"_s}};
    for (const auto &[remaining, text] : cases)
        EXPECT_EQ(focusClockText(remaining), text);
}

TEST(FocusHistoryFiguresTest, ScoreShareAndFulfilmentOfOneSession)
{
    const DateTime start = DateTime::utc(2025, 6, 15, 6, 0);
    const FocusSessionFigures good = FocusSessionFigures::of(finished(start, 50min, 2, 10min), start);
    // Each pause costs 4 points: 8 for two here and 48 for twelve below. The result, 88.67, is
    // rounded to 89.
    EXPECT_EQ(good.score, 89); // 100 − 8 − 3.33
    // Focus as a share of focus and pause together: 50 of 60 minutes is 83.3 percent. The
    // fulfilment compares focus with the plan, 50 to 25 minutes.
    EXPECT_EQ(good.efficiencyPercent, 83);
    EXPECT_EQ(good.fulfilmentPercent, 200);
    const FocusSessionFigures poor =
        FocusSessionFigures::of(finished(start, 10min, 12, 120min, FocusSessionStatus::interrupted), start);
    EXPECT_EQ(poor.score, 2); // 100 − 48 − 35 − 15
    // The plan is one round of 25 minutes even with four rounds, so 100 minutes give 400 percent.
    EXPECT_EQ(FocusSessionFigures::of(finished(start, 100min, 0, 0s, FocusSessionStatus::completed, 4), start)
                  .fulfilmentPercent,
              400);
    // 1000 of 25 minutes would be 4000 percent; the figure is capped at 999.
    EXPECT_EQ(FocusSessionFigures::of(finished(start, 1000min, 0, 0s), start).fulfilmentPercent, 999);
    EXPECT_EQ(FocusSessionFigures::of(finished(start, 0s, 1, 5min), start).efficiencyPercent, 0);
}

struct AdviceCase {
    Duration focus;
    int pauses;
    Duration pauseTime;
    QString advice;
};

// The shares of focus are 90, 92, 75, 75 and 33 percent. The second case has a better share than
// the first and still gets the advice on its 8 pauses. The third and fourth have equal shares and
// pause counts, but 30 minutes of pause against 20.
TEST(FocusHistoryFiguresTest, TheAdviceIsTheFirstRowThatHolds)
{
    const DateTime start = DateTime::utc(2025, 6, 15, 6, 0);
    const AdviceCase cases[] = {
        {90min, 2, 10min, u"ریتم تمرکزت پایدار بوده؛ همین طول راند و الگوی استراحت را حفظ کن."_s},
        {90min, 8, 8min,
         u"تعداد مکث‌ها زیاد شده؛ راندها را کوتاه‌تر کن و اعلان‌ها را قبل از شروع ببند."_s},
        {90min, 3, 30min,
         u"زمان مکث نسبتاً زیاد است؛ برای استراحت‌ها تایمر مشخص بگذار تا بازگشت به کار راحت‌تر شود."_s},
        {60min, 3, 20min, u"الگوی کلی مناسب است؛ برای ثبات بیشتر، قبل از شروع هدف جلسه را دقیق انتخاب کن."_s},
        {10min, 3, 20min,
         u"نسبت تمرکز پایین است؛ جلسه بعد را با یک کار مشخص و راند ۲۰ تا ۲۵ دقیقه‌ای شروع کن."_s},
    };
    for (const AdviceCase &c : cases) {
        const FocusEfficiency e = FocusEfficiency::of({finished(start, c.focus, c.pauses, c.pauseTime)}, start);
        EXPECT_PERSIAN_EQ(e.advice, c.advice);
    }
    // Without sessions there is nothing to divide by; the share is 0, which leads to the same
    // advice as a low share.
    const FocusEfficiency none = FocusEfficiency::of({}, start);
    EXPECT_EQ(none.sharePercent(), 0);
    EXPECT_PERSIAN_EQ(none.advice, cases[4].advice);
}

TEST(FocusHistoryFiguresTest, TheWeekCountsLocalDaysAndARunningSessionUpToNow)
{
    const DateTime now = DateTime::local(2025, 6, 15, 10, 0);
    FocusSession running;
    running.id = u"run"_s;
    running.startedAt = DateTime::local(2025, 6, 15, 9, 0).toUtc();
    // The running phase began 10 minutes before `now`, so today's column is 25 completed + 10
    // running = 35 minutes.
    running.phaseStartedAt = DateTime::local(2025, 6, 15, 9, 50).toUtc();
    running.plannedDuration = 25min;
    running.completedFocusDuration = 25min;
    running.status = FocusSessionStatus::active;
    running.currentPhase = FocusTimerPhase::focus;
    // Half past midnight local time on 13 June. East of Greenwich this can still be 12 June in
    // UTC, so grouping by the stored UTC date could pick the wrong column.
    const FocusSession earlyMorning = finished(DateTime::local(2025, 6, 13, 0, 30).toUtc(), 30min, 0, 0s);
    // One hour before the first of the seven days, 9 June, so it must not be counted.
    const FocusSession tooOld = finished(DateTime::local(2025, 6, 8, 23, 0).toUtc(), 30min, 0, 0s);
    const FocusWeek week = FocusWeek::of({running, earlyMorning, tooOld}, now.toUtc());
    EXPECT_EQ(week.minutes, (QList<double>{0, 0, 0, 0, 30, 0, 35}));
    // The chart's axis and the date column read in the digits of the page around them.
    // 9-15 June 2025 are 19-25 Khordad 1404.
    EXPECT_EQ(week.labels, (QStringList{u"۱۹"_s, u"۲۰"_s, u"۲۱"_s, u"۲۲"_s, u"۲۳"_s, u"۲۴"_s, u"۲۵"_s}));
    EXPECT_EQ(focusDateText(earlyMorning.startedAt), u"۱۴۰۴/۳/۲۳"_s);
}

} // namespace
} // namespace vevuvi
