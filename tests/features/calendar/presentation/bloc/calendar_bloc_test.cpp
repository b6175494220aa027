/*
 * Drives a CalendarBloc built on the fixture's repository and clock and checks the state it
 * settles in. Tests seed stored data where they need it, then call send, which adds one event and
 * pumps until none is pending, so the state read next already reflects that event. The cases cover
 * which span a load picks, what survives a failed sync or load, and the message a change leaves
 * behind.
 */
#include "features/calendar/presentation/bloc/calendar_bloc.h"

#include "features/calendar/calendar_fixture.h"
#include "features/calendar/domain/usecases/disconnect_external_calendar.h"
#include "features/calendar/domain/usecases/export_task_to_calendar.h"
#include "features/calendar/domain/usecases/get_calendar_events.h"
#include "features/calendar/domain/usecases/sync_external_calendar.h"
#include "support/event_pump.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::event;
using testing::wait;

class CalendarBlocTest : public testing::CalendarFixture {
protected:
    void SetUp() override
    {
        CalendarFixture::SetUp();
        // Ten in the morning rather than midnight, so that a span starting at the current time can
        // be told from one rounded to a day or a month.
        clock->setNow(DateTime::local(2024, 3, 20, 10));
        // None of these tests sends an export event, so exportTask can stay null; a test that
        // exports has to supply one here.
        bloc = std::make_shared<CalendarBloc>(CalendarBloc::Dependencies{
            .getEvents = std::make_shared<GetCalendarEvents>(repository),
            .repository = repository,
            .exportTask = nullptr,
            .sync = std::make_shared<SyncExternalCalendar>(repository),
            .disconnect = std::make_shared<DisconnectExternalCalendar>(repository),
            .clock = clock,
        });
    }
    void TearDown() override { bloc->close(); }

    void send(CalendarPresentationEvent e)
    {
        bloc->add(std::move(e));
        ASSERT_TRUE(testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }));
    }

    std::shared_ptr<CalendarBloc> bloc;
};

TEST_F(CalendarBlocTest, Started_LoadsTheGregorianMonth_DecemberRunsIntoJanuary)
{
    wait(repository->saveEvent(event(u"e"_s, DateTime::local(2024, 12, 31, 22), DateTime::local(2024, 12, 31, 23))));
    putAccount(u"g"_s, u"google"_s);
    send(CalendarStarted{DateTime::local(2024, 12, 15, 17)});
    const CalendarState &s = bloc->state();
    EXPECT_EQ(s.status, CalendarViewStatus::ready);
    EXPECT_EQ(s.from, DateTime::local(2024, 12, 1));
    EXPECT_EQ(s.to, DateTime::local(2025, 1, 1));
    EXPECT_EQ(s.events.size(), 1);
    EXPECT_EQ(s.accounts.size(), 1);
    // With no date given, the month comes from the clock: 20 March 2024 loads from 1 March.
    send(CalendarStarted{});
    EXPECT_EQ(bloc->state().from, DateTime::local(2024, 3, 1));
}

TEST_F(CalendarBlocTest, AFailedSync_KeepsSpanEventsAndAccounts)
{
    wait(repository->saveEvent(event(u"e"_s, DateTime::local(2024, 3, 20, 9), DateTime::local(2024, 3, 20, 11))));
    putAccount(u"g"_s, u"google"_s);
    // The span holds the event of the 20th, so one event and one account are in the state before
    // the sync fails.
    send(CalendarRangeChanged{DateTime::local(2024, 3, 18), DateTime::local(2024, 3, 25)});
    send(CalendarSyncRequested{u"g"_s});
    const CalendarState &s = bloc->state();
    EXPECT_EQ(s.status, CalendarViewStatus::failure);
    ASSERT_TRUE(s.failure);
    EXPECT_PERSIAN_EQ(s.failure->message(), u"اتصال Google Calendar هنوز پیکربندی نشده است."_s);
    EXPECT_EQ(s.from, DateTime::local(2024, 3, 18));
    EXPECT_EQ(s.to, DateTime::local(2024, 3, 25));
    EXPECT_EQ(s.events.size(), 1);
    EXPECT_EQ(s.accounts.size(), 1);
    EXPECT_FALSE(s.message);
}

TEST_F(CalendarBlocTest, DisconnectBeforeAnyLoad_ReloadsAMonthAheadAndSaysSo)
{
    putAccount(u"g"_s, u"google"_s);
    // Nothing has set a span yet, so the reload counts from the clock: it starts at 10:00, not at
    // the month's first day, and runs 30 times 24 hours.
    send(CalendarDisconnectRequested{u"g"_s});
    const CalendarState &s = bloc->state();
    EXPECT_EQ(s.status, CalendarViewStatus::ready);
    EXPECT_EQ(s.from, DateTime::local(2024, 3, 20, 10));
    EXPECT_EQ(s.to, DateTime::local(2024, 3, 20, 10).add(30 * 24h));
    EXPECT_TRUE(s.accounts.isEmpty());
    ASSERT_TRUE(s.message);
    EXPECT_PERSIAN_EQ(*s.message, u"حساب تقویم جدا شد."_s);
}

TEST_F(CalendarBlocTest, AFailedLoad_KeepsThePreviousEvents_WithTheNewSpan)
{
    wait(repository->saveEvent(event(u"e"_s, DateTime::local(2024, 3, 20, 9), DateTime::local(2024, 3, 20, 11))));
    send(CalendarStarted{});
    // The record goes straight into the database, past the repository, and has no start or end, so
    // the next load fails on it.
    database->put(u"vevuvi_calendar_events"_s, Value(u"bad"_s),
                  Value(ValueMap{{Value(u"id"_s), Value(u"bad"_s)}, {Value(u"title"_s), Value(u""_s)}}));
    send(CalendarRangeChanged{DateTime::local(2024, 4, 1), DateTime::local(2024, 5, 1)});
    const CalendarState &s = bloc->state();
    EXPECT_EQ(s.status, CalendarViewStatus::failure);
    // The event is on 20 March, outside the April span, so the one event counted here can only be
    // left from the first load.
    EXPECT_EQ(s.events.size(), 1);
    EXPECT_EQ(s.from, DateTime::local(2024, 4, 1));
}

TEST_F(CalendarBlocTest, SavedAndDeletedEvents_RunAsChangesWithTheirMessages)
{
    send(CalendarStarted{});
    // 21 March lies in the month loaded above, so the reload after saving shows the new event.
    send(CalendarEventSaved{event(u"e"_s, DateTime::local(2024, 3, 21, 9), DateTime::local(2024, 3, 21, 10))});
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"رویداد ذخیره شد."_s);
    EXPECT_EQ(bloc->state().events.size(), 1);
    send(CalendarEventDeleted{u"e"_s});
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"رویداد حذف شد."_s);
    EXPECT_TRUE(bloc->state().events.isEmpty());
}

} // namespace
} // namespace vevuvi
