// The focus and check-in cards' texts, and the summaries section's columns and toggle.
#include "features/dashboard/ui/today_capabilities.h"
#include "features/dashboard/ui/today_cards.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/typography/app_text.h"

#include "support/event_pump.h"
#include "support/persian_text.h"

#include <QLabel>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

TEST(TodayFocusTexts, ClockPhaseAndSleep)
{
    // Hours appear only from one hour up: 62 minutes and 3 seconds read 01:02:03, while 24 minutes
    // and 5 seconds read 24:05. Fractions of a second are cut, not rounded, so 59:59.999 stays
    // 59:59, and a negative remainder reads as zero.
    const std::pair<Duration, QString> clocks[] = {
        {24min + 5s, u"۲۴:۰۵"_s}, {1h + 2min + 3s, u"۰۱:۰۲:۰۳"_s},
        {0s, u"۰۰:۰۰"_s},         {59min + 59s + 999ms, u"۵۹:۵۹"_s},
        {10h, u"۱۰:۰۰:۰۰"_s},     {-5s, u"۰۰:۰۰"_s},
    };
    for (const auto &[remaining, text] : clocks)
        EXPECT_EQ(focusCardClockText(remaining), text);
    EXPECT_PERSIAN_EQ(focusPhaseLabel(FocusTimerPhase::focus), u"در حال تمرکز"_s);
    EXPECT_PERSIAN_EQ(focusPhaseLabel(FocusTimerPhase::shortBreak), u"استراحت کوتاه"_s);
    EXPECT_PERSIAN_EQ(focusPhaseLabel(FocusTimerPhase::longBreak), u"استراحت بلند"_s);
    EXPECT_PERSIAN_EQ(focusPhaseLabel(FocusTimerPhase::idle), u"جلسه تمرکز"_s);
    // 450 minutes are 7 × 60 + 30. The minutes are left out when they are zero, as in 480 = 8 ×
    // 60, but zero hours are written out, as for 5 minutes.
    EXPECT_PERSIAN_EQ(formatSleepMinutes(450), u"۷ ساعت و ۳۰ دقیقه"_s);
    EXPECT_PERSIAN_EQ(formatSleepMinutes(480), u"۸ ساعت"_s);
    EXPECT_PERSIAN_EQ(formatSleepMinutes(5), u"۰ ساعت و ۵ دقیقه"_s);
}

TEST(TodayCheckInCard, InvitesWithoutACheckIn_AndListsTheRecordedOne)
{
    int opens = 0;
    MorningCheckInCard invite(std::nullopt, [&] { ++opens; });
    EXPECT_FALSE(invite.hasCheckIn());
    ASSERT_EQ(invite.texts().size(), 2);
    EXPECT_PERSIAN_EQ(invite.texts()[0], u"حال و انرژی امروزت چطوره؟"_s);
    EXPECT_PERSIAN_EQ(invite.texts()[1], u"یک چک‌این کوتاه برای شروع روز"_s);
    EXPECT_PERSIAN_EQ(invite.actionButton()->label(), u"ثبت"_s);
    invite.actionButton()->click();
    EXPECT_EQ(opens, 1);

    MorningCheckIn checkIn;
    checkIn.id = u"c1"_s;
    checkIn.sleepMinutes = 450;
    checkIn.energyScore = 7;
    checkIn.moodScore = 6;
    checkIn.focusScore = 8;
    MorningCheckInCard recorded(checkIn, [&] { ++opens; });
    const QStringList expected{u"چک‌این امروز"_s, u"خواب ۷ ساعت و ۳۰ دقیقه"_s, u"انرژی ۷/۱۰"_s,
                               u"• حال ۶/۱۰"_s, u"• تمرکز ۸/۱۰"_s};
    // The size is asserted first, so the loop can't index past the end of a shorter list.
    ASSERT_EQ(recorded.texts().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_PERSIAN_EQ(recorded.texts()[i], expected[i]);
    EXPECT_PERSIAN_EQ(recorded.actionButton()->label(), u"ویرایش"_s);

    // The sleep length is optional; without it there are still four items.
    checkIn.sleepMinutes = std::nullopt;
    EXPECT_EQ(morningCheckInItems(checkIn).size(), 4);
}

TEST(TodayFocusCard, WithoutASessionShowsTheIdleCardWithItsButtonsDisabled)
{
    // A null machine is allowed and gives the idle card. Its toggle button exists but is disabled,
    // while the abandon button isn't there at all.
    FocusQuickStartCard card(nullptr, [] {});
    EXPECT_TRUE(card.isIdle());
    EXPECT_PERSIAN_EQ(card.titleText()->text(), u"حالت تمرکز"_s);
    ASSERT_TRUE(card.toggleButton());
    EXPECT_FALSE(card.toggleButton()->isEnabled());
    EXPECT_FALSE(card.abandonButton());
}

struct ColumnCase {
    bool wide;
    double width;
    int columns;
};

TEST(TodayCapabilities, ColumnsByWidth)
{
    // The pairs sit on both sides of each limit: 1180 is the first width with four columns, 820
    // with three and 620 with two. Without the wide flag two columns are the most, even at 1500.
    // Below 620 there is one column either way.
    const ColumnCase cases[] = {{true, 1180, 4},  {true, 1179, 3}, {true, 820, 3},  {true, 819, 2},
                                {false, 1500, 2}, {false, 620, 2}, {false, 619, 1}, {true, 619, 1}};
    for (const ColumnCase &c : cases)
        EXPECT_EQ(capabilityColumns(c.wide, c.width), c.columns) << c.wide << " " << c.width;
}

// The keys run from today:0 upwards. The minimum height gives each row a real size, so that a
// second row shows up in heightForWidth.
std::vector<TodayCapabilitiesSection::Entry> entries(int count)
{
    std::vector<TodayCapabilitiesSection::Entry> out;
    for (int i = 0; i < count; ++i) {
        auto *card = new QLabel(u"card"_s);
        card->setMinimumHeight(96);
        out.push_back({u"today:%1"_s.arg(i), card});
    }
    return out;
}

TEST(TodayCapabilities, FourShownUntilExpanded_TheToggleCountsTheRest)
{
    // Five entries are one more than the collapsed section shows, so the toggle offers 5 - 4 = 1
    // more.
    TodayCapabilitiesSection five(entries(5), true);
    five.resize(1300, 400);
    five.show();
    EXPECT_EQ(five.shownKeys().size(), 4);
    ASSERT_TRUE(five.toggleButton()->isVisibleTo(&five));
    EXPECT_PERSIAN_EQ(five.toggleButton()->label(), u"نمایش ۱ خلاصه دیگر"_s);
    five.toggleButton()->click();
    EXPECT_TRUE(five.isExpanded());
    EXPECT_EQ(five.shownKeys().size(), 5);
    EXPECT_PERSIAN_EQ(five.toggleButton()->label(), u"نمایش کمتر"_s);
    // Four columns at 1300: the fifth card opens a second row.
    EXPECT_EQ(five.columns(), 4);
    EXPECT_GT(five.heightForWidth(1300), TodayCapabilitiesSection(entries(4), true).heightForWidth(1300));

    TodayCapabilitiesSection four(entries(4), false);
    four.show();
    EXPECT_EQ(four.shownKeys().size(), 4);
    // The button object exists even with nothing left to expand. isVisibleTo asks whether it would
    // be seen if the section were shown, so the answer doesn't depend on the window.
    EXPECT_FALSE(four.toggleButton()->isVisibleTo(&four));

    // An empty section stays hidden even after show() and asks for no height, so it leaves no gap
    // on the page.
    TodayCapabilitiesSection none({}, false);
    none.show();
    EXPECT_FALSE(none.isVisible());
    EXPECT_EQ(none.heightForWidth(400), 0);
}

} // namespace
} // namespace vevuvi
