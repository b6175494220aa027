// The history page in both layouts and the details of a session.
#include "features/focus_timer/ui/pages/focus_history_page.h"

#include "../../focus_session_samples.h"
#include "../focus_page_fixture.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::pumpTurns;
using testing::pumpUntil;

using testing::finished;

class FocusHistoryPageTest : public testing::FocusPageFixture {};

TEST_F(FocusHistoryPageTest, WithoutSessionsBothLayoutsShowZerosAndTheEmptyCard)
{
    send(FocusStarted{});
    // One width on either side of the 1024 limit for the large layout.
    for (int width : {390, 1100}) {
        SCOPED_TRACE(width);
        FocusHistoryPage *history = show(new FocusHistoryPage(bloc, clock), QSize(width, 900));
        EXPECT_EQ(history->isLarge(), width >= 1024);
        EXPECT_PERSIAN_EQ(history->statisticValues().join(u'|'), u"۰|۰ دقیقه|۰ دقیقه|۰ روز"_s);
        // The chart keeps its seven days even when there is nothing to count.
        EXPECT_EQ(history->chartValues(), QList<double>(7, 0.0));
        EXPECT_EQ(history->efficiencyPercentText(), u"۰٪"_s);
        EXPECT_TRUE(history->showsEmptyList());
    }
}

TEST_F(FocusHistoryPageTest, TheTableAndTheTilesListEverySessionAndTheDetailsShowItsMeasuresAndTimeline)
{
    // Half past midnight local time, so the date column shows 14 June, 24 Khordad, only if the
    // stored UTC time is turned back into local time.
    const DateTime start = DateTime::local(2025, 6, 14, 0, 30).toUtc();
    FocusSession session = finished(start, 50min, 2, 10min);
    // A third pause that has no end. It raises the count to 3 but adds no time, so the total stays
    // at 10 minutes.
    session.pauseIntervals << FocusPauseInterval{*session.endedAt, std::nullopt, FocusPauseReason::appBackground};
    // Stored before FocusStarted is sent, because that event makes the machine load the sessions.
    save(session);
    send(FocusStarted{});
    FocusHistoryPage *large = show(new FocusHistoryPage(bloc, clock), QSize(1100, 900));
    ASSERT_EQ(large->sessionRows().size(), 1);
    EXPECT_PERSIAN_EQ(large->sessionRows()[0].join(u'|'), u"۱۴۰۴/۳/۲۴|۵۰ دقیقه|۱۰ دقیقه|۳|کامل"_s);
    // Deletes the large page, so `large` must not be used from here on.
    FocusHistoryPage *small = show(new FocusHistoryPage(bloc, clock), QSize(390, 900));
    EXPECT_PERSIAN_EQ(small->sessionRows()[0].join(u'|'), u"۵۰ دقیقه تمرکز|۱۴۰۴/۳/۲۴ · کامل · ۳ وقفه"_s);

    // Built from the stored session alone, without a page or the bloc, so it also checks that the
    // open pause survives the store.
    FocusSessionDetailSheet sheet(*repository->getSession(session.id), clock->utcNow());
    QStringList metrics;
    for (const auto &[label, value] : sheet.metrics())
        metrics << label + u'=' + value;
    // The score is 100 − 3 × 4 − 3.33 = 84.67, rounded to 85: the open pause costs its 4 points
    // like the others. The share is 50 of 60 minutes, and the plan is met twice with 50 of 25.
    EXPECT_PERSIAN_EQ(metrics.join(u'|'),
                      u"تمرکز واقعی=۵۰ دقیقه|مجموع مکث=۱۰ دقیقه|تعداد وقفه=۳|بازده=۸۳٪|امتیاز کیفیت=۸۵ از ۱۰۰|"
                      u"تحقق برنامه=۲۰۰٪"_s);
    // The open pause shows only its start.
    EXPECT_PERSIAN_EQ(sheet.timelineTexts().join(u'|'),
                      u"شروع جلسه|شروع مکث · دستی|ادامه جلسه|شروع مکث · دستی|ادامه جلسه|شروع مکث · خروج از برنامه|"
                      u"پایان · کامل"_s);
}

} // namespace
} // namespace vevuvi
