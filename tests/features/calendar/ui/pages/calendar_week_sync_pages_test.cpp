/*
 * Drives the week page and the sync settings page without a real calendar behind them. A hand-fed
 * state machine pushes chosen states into a page, and a callback collects in a list the
 * presentation events the page sends back. The tests then compare what the page shows with the
 * state it was given, and what it sent with the action that was triggered. Week tests depend on a
 * fake clock, which has to be set before the page is built because the first range is asked for
 * during construction.
 */
#include "features/calendar/ui/pages/calendar_sync_settings_page.h"
#include "features/calendar/ui/pages/calendar_week_page.h"

#include "core/errors/failure.h"
#include "core/shared/state_machine.h"
#include "features/calendar/calendar_samples.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"

#include <QCoreApplication>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A state machine with no logic of its own: it starts on a default S, and set() passes a state
// straight to emitState, so the test alone decides what the page sees and when.
template <typename S>
class HeldState final : public Cubit<S> {
public:
    HeldState() : Cubit<S>(S{}) {}
    void set(S state) { this->emitState(std::move(state)); }
};

class CalendarWeekPageTest : public ::testing::Test {
protected:
    void SetUp() override { clock->setNow(DateTime::local(2025, 6, 15, 10)); } // a Sunday
    CalendarWeekPage *make()
    {
        page = std::make_unique<CalendarWeekPage>(
            calendar, [this](CalendarPresentationEvent e) { sent << e; }, clock);
        return page.get();
    }
    // Needs at least one sent event, and the newest one must be a range change; std::get throws if
    // the last event is of another kind.
    CalendarRangeChanged lastRange() const { return std::get<CalendarRangeChanged>(sent.back()); }

    // Members are destroyed in reverse order, so the page goes first, while the list its callback
    // appends to, the state machine and the clock still exist. Keep the page last.
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<HeldState<CalendarState>> calendar = std::make_shared<HeldState<CalendarState>>();
    QList<CalendarPresentationEvent> sent;
    std::unique_ptr<CalendarWeekPage> page;
};

TEST_F(CalendarWeekPageTest, Start_AsksForTheSaturdayWeek_SevenEmptyCards)
{
    make();
    ASSERT_EQ(sent.size(), 1);
    // The clock stands on Sunday 15 June, so the week goes back one day to Saturday the 14th. The
    // end is exclusive: the 21st is the first day of the next week.
    EXPECT_EQ(lastRange().from, DateTime::local(2025, 6, 14));
    EXPECT_EQ(lastRange().to, DateTime::local(2025, 6, 21));
    ASSERT_EQ(page->week()->cards().size(), 7);
    for (WeekDayCard *card : page->week()->cards())
        EXPECT_PERSIAN_EQ(card->countText(), u"۰ رویداد"_s);
    EXPECT_TRUE(page->week()->cards().at(1)->isExpanded()) << "today opens";
    EXPECT_FALSE(page->week()->cards().at(0)->isExpanded());
}

TEST_F(CalendarWeekPageTest, LateFridayEvent_ListedOnBothWeeks_CancelledNever)
{
    CalendarState state;
    // Runs from Friday 22:00 to Saturday 02:00, so it overlaps card 6 of the week of 14 June and
    // card 0 of the week of 21 June. The cancelled event lies on the same Friday and would raise
    // that card's count to 2 if it were not filtered out.
    state.events = {testing::event(u"late"_s, DateTime::local(2025, 6, 20, 22), DateTime::local(2025, 6, 21, 2)),
                    testing::event(u"gone"_s, DateTime::local(2025, 6, 20, 9), DateTime::local(2025, 6, 20, 10),
                                   CalendarEventStatus::cancelled)};
    calendar->set(state);
    make();
    EXPECT_EQ(page->week()->cards().at(6)->events().size(), 1) << "Friday, the last day";
    page->moveWeek(1);
    EXPECT_EQ(lastRange().from, DateTime::local(2025, 6, 21));
    EXPECT_EQ(page->week()->cards().at(0)->events().size(), 1) << "Saturday, the first day";
}

TEST_F(CalendarWeekPageTest, GregorianOnASaturday_ShowsTheWeekFromTheMondayBefore_TodayReturns)
{
    clock->setNow(DateTime::local(2025, 6, 14, 10));
    make();
    page->changeSystem(DateCalendarSystem::gregorian);
    // A Gregorian week starts on Monday, so Saturday the 14th belongs to the week of the 9th.
    // Going forward to the next Monday would give the 16th and leave today off the page.
    EXPECT_EQ(page->weekStart(), DateTime::local(2025, 6, 9));
    // Two steps back lead from 9 June to 26 May, so the return to today has to be computed from
    // the clock and not by undoing one step.
    page->moveWeek(-1);
    page->moveWeek(-1);
    page->goToday();
    EXPECT_EQ(page->weekStart(), DateTime::local(2025, 6, 9));
    EXPECT_EQ(lastRange().from, DateTime::local(2025, 6, 9));
}

ExternalCalendarAccount account(const QString &id, std::optional<DateTime> synced = std::nullopt)
{
    return ExternalCalendarAccount{.id = id,
                                   .provider = ExternalCalendarProvider::outlook,
                                   .displayName = u"Work"_s,
                                   .email = u"me@example.com"_s,
                                   .lastSyncedAt = synced,
                                   .createdAt = DateTime::local(2025, 1, 1)};
}

TEST(CalendarSyncSettingsPageTest, NoAccounts_ShowsTheEmptyState)
{
    auto calendar = std::make_shared<HeldState<CalendarState>>();
    CalendarSyncSettingsPage page(calendar, {});
    EXPECT_TRUE(page.showsEmptyState());
    EXPECT_TRUE(page.tiles().isEmpty());
}

TEST(CalendarSyncSettingsPageTest, EachSyncShowsItsFailureAgain_DisconnectIsSent)
{
    auto calendar = std::make_shared<HeldState<CalendarState>>();
    CalendarState ready;
    ready.status = CalendarViewStatus::ready;
    // One account has never synced and the other has, which covers both forms of the subtitle's
    // second line.
    ready.accounts = {account(u"a1"_s), account(u"a2"_s, DateTime::local(2025, 6, 1, 8, 5, 3))};
    calendar->set(ready);
    QList<CalendarPresentationEvent> sent;
    CalendarSyncSettingsPage page(calendar, [&](CalendarPresentationEvent e) { sent << e; });
    ASSERT_EQ(page.tiles().size(), 2);
    EXPECT_PERSIAN_EQ(page.tiles().at(0)->subtitleText(), u"me@example.com\nهنوز همگام نشده"_s);
    EXPECT_PERSIAN_EQ(page.tiles().at(1)->subtitleText(),
                      u"me@example.com\nآخرین همگامسازی: 2025-06-01 08:05:03.000"_s);

    page.tiles().at(0)->triggerSync();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(std::get<CalendarSyncRequested>(sent.front()).accountId, u"a1"_s);
    const Failure failure =
        UnknownFailure(u"اتصال Outlook Calendar هنوز پیکربندی نشده است."_s, u"outlook_calendar_not_configured"_s);
    // Both rounds end in an equal failure with a syncing state in between. The message must be
    // shown twice, so a page that compared failures by value and skipped repeats would fail here.
    for (int attempt = 0; attempt < 2; ++attempt) {
        CalendarState syncing = ready;
        syncing.status = CalendarViewStatus::syncing;
        calendar->set(syncing);
        EXPECT_TRUE(page.tiles().at(0)->showsProgress());
        CalendarState failed = ready;
        failed.status = CalendarViewStatus::failure;
        failed.failure = failure;
        calendar->set(failed);
        EXPECT_FALSE(page.tiles().at(0)->showsProgress());
    }
    EXPECT_EQ(page.shownMessages(), (QStringList{failure.message(), failure.message()}));

    page.tiles().at(1)->triggerDisconnect();
    EXPECT_EQ(std::get<CalendarDisconnectRequested>(sent.back()).accountId, u"a2"_s);
    // Disconnecting is only a request; the tile disappears when a state without the account
    // arrives, and the same state carries the message to show.
    CalendarState after = ready;
    after.accounts = {account(u"a1"_s)};
    after.message = u"حساب تقویم جدا شد."_s;
    calendar->set(after);
    EXPECT_EQ(page.tiles().size(), 1);
    EXPECT_PERSIAN_EQ(page.shownMessages().back(), u"حساب تقویم جدا شد."_s);
}

} // namespace
} // namespace vevuvi
