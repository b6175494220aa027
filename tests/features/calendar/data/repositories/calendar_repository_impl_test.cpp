/*
 * Checks the calendar repository against a real store: range reads, watches, saves and account
 * syncs. Changes are made both through the repository and by writing records straight into the
 * database, since the repository must notice either kind. Watch callbacks collect lists of ids,
 * and the tests pump the event loop until a new list arrives. Most times are hours of one fixed
 * local day or minutes counted from its midnight.
 */
#include "features/calendar/calendar_fixture.h"

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "features/calendar/data/mappers/calendar_mapper.h"
#include "support/event_pump.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::event;
using testing::wait;

class CalendarRepositoryTest : public testing::CalendarFixture {
protected:
    // Keeps the order in which the repository returned the events, so a comparison checks the
    // sorting too.
    QStringList idsIn(const DateTime &from, const DateTime &to)
    {
        QStringList ids;
        for (const CalendarEvent &e : wait(repository->getEvents(from, to)))
            ids << e.id();
        return ids;
    }
    static DateTime at(int hour, int minute = 0) { return DateTime::local(2024, 3, 20, hour, minute); }
};

TEST_F(CalendarRepositoryTest, RangeReads_OverlapStrictly_LeaveOutCancelled_SortByStart)
{
    // Saved before the earlier event, so the order of saving cannot pass for the order by start.
    wait(repository->saveEvent(event(u"late"_s, at(15), at(16))));
    wait(repository->saveEvent(event(u"ten"_s, at(10), at(11))));
    wait(repository->saveEvent(event(u"gone"_s, at(10), at(12), CalendarEventStatus::cancelled)));
    // A value that is not a map is no event record: reads skip it without failing.
    database->put(u"vevuvi_calendar_events"_s, Value(u"junk"_s), Value(7));
    // The event runs from 10 to 11, so this range and the next touch it at one end without
    // overlapping.
    EXPECT_TRUE(idsIn(at(11), at(12)).isEmpty());
    EXPECT_TRUE(idsIn(at(9), at(10)).isEmpty());
    EXPECT_EQ(idsIn(at(10, 30), at(12)), QStringList{u"ten"_s});
    EXPECT_EQ(idsIn(at(0), at(23)), (QStringList{u"ten"_s, u"late"_s}));
    // Cancelling hides an event from range reads, but it can still be fetched by its id.
    EXPECT_EQ(wait(repository->getEvent(u"gone"_s))->status(), CalendarEventStatus::cancelled);
    EXPECT_FALSE(wait(repository->getEvent(u"junk"_s)).has_value());

    QList<QStringList> seen;
    // The first list is delivered before this call returns, which is why the size is checked
    // without pumping. The handle is kept in a variable because releasing it ends the watch.
    const WatchHandle watch = repository->watchEvents(at(0), at(23), [&](const QList<CalendarEvent> &events) {
        QStringList ids;
        for (const CalendarEvent &e : events)
            ids << e.id();
        seen << ids;
    });
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first(), (QStringList{u"ten"_s, u"late"_s}));
    wait(repository->deleteEvent(u"ten"_s));
    // Later lists arrive through the event loop, so the test has to pump for them.
    ASSERT_TRUE(testing::pumpUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen.last(), QStringList{u"late"_s});
}

// Range reads go through the events kept by start: long events, events that began the day
// before and records whose times depend on the clock are found all the same.
TEST_F(CalendarRepositoryTest, RangeReads_FindEveryOverlap_WhateverItsLengthOrStart)
{
    const DateTime day = DateTime::local(2024, 3, 20);
    // Counts minutes from local midnight, 60'000'000 microseconds each; negative values lie on the
    // days before.
    const auto plus = [&](qint64 minutes) {
        return DateTime::fromMicrosecondsSinceEpoch(day.microsecondsSinceEpoch() + minutes * 60'000'000);
    };
    wait(repository->saveEvent(event(u"week"_s, plus(-5 * 24 * 60), plus(2 * 24 * 60))));
    wait(repository->saveEvent(event(u"overnight"_s, plus(-60), plus(30))));
    // Runs from minute -1439 to minute 1: a full day long, yet just its last minute lies in the
    // range.
    wait(repository->saveEvent(event(u"wholeDayBefore"_s, plus(-24 * 60 + 1), plus(1))));
    wait(repository->saveEvent(event(u"endsAtTheStart"_s, plus(-120), plus(0))));
    wait(repository->saveEvent(event(u"startsAtTheEnd"_s, plus(24 * 60), plus(25 * 60))));
    wait(repository->saveEvent(event(u"noon"_s, plus(12 * 60), plus(13 * 60))));
    wait(repository->saveEvent(event(u"lastWeek"_s, plus(-7 * 24 * 60), plus(-7 * 24 * 60 + 60))));
    // No start and no end: placed at the clock's now, an hour long.
    clock->setNow(plus(9 * 60));
    database->put(u"vevuvi_calendar_events"_s, Value(u"clocked"_s),
                  Value(ValueMap{{Value(u"id"_s), Value(u"clocked"_s)}, {Value(u"title"_s), Value(u"T"_s)}}));

    // Sorted by start in minutes: -7200, -1439, -60, 540 for the clocked one at 9:00, and 720. The
    // two events that touch the range at its ends are left out.
    EXPECT_EQ(idsIn(plus(0), plus(24 * 60)),
              (QStringList{u"week"_s, u"wholeDayBefore"_s, u"overnight"_s, u"clocked"_s, u"noon"_s}));
    // Noon overlaps by one minute and the week spans the range; the clocked event ended at 10:00.
    EXPECT_EQ(idsIn(plus(11 * 60), plus(12 * 60 + 1)), (QStringList{u"week"_s, u"noon"_s}));
    // The stored record is unchanged, but its time follows the clock, so it now starts together
    // with "lastWeek". A start remembered from the earlier read would be wrong here.
    clock->setNow(plus(-7 * 24 * 60));
    // Same start: the store's order.
    EXPECT_EQ(idsIn(plus(-8 * 24 * 60), plus(-6 * 24 * 60)), (QStringList{u"clocked"_s, u"lastWeek"_s}));

    // A move by a write from elsewhere, a deletion, another account's events.
    database->put(
        u"vevuvi_calendar_events"_s, Value(u"noon"_s),
        Value(CalendarMapper::eventToModel(event(u"noon"_s, plus(-3 * 24 * 60), plus(-3 * 24 * 60 + 60))).toMap()));
    // The week also covers the day that noon has moved to, so the read below gives noon alone just
    // when both the move and this deletion have taken effect.
    wait(repository->deleteEvent(u"week"_s));
    // Puts the clocked event sixty days back, outside the ranges read below.
    clock->setNow(plus(-60 * 24 * 60));
    // The move was written past the repository, so the read is repeated until the repository has
    // taken it in.
    ASSERT_TRUE(testing::pumpUntil(
        [&] { return idsIn(plus(-3 * 24 * 60), plus(-3 * 24 * 60 + 1)) == QStringList{u"noon"_s}; }));
    EXPECT_EQ(idsIn(plus(0), plus(24 * 60)), (QStringList{u"wholeDayBefore"_s, u"overnight"_s}));
    wait(initializer->switchScope(DatabaseScopeDescriptor::forAccount(u"user-1"_s)));
    // The range is wide enough for the events of the previous scope; none of them may remain after
    // the switch.
    EXPECT_TRUE(idsIn(plus(-8 * 24 * 60), plus(8 * 24 * 60)).isEmpty());
    wait(repository->saveEvent(event(u"account"_s, plus(60), plus(120))));
    EXPECT_EQ(idsIn(plus(0), plus(24 * 60)), QStringList{u"account"_s});
}

// A watch of a range hears of changes outside it too, and always gets the range's events.
TEST_F(CalendarRepositoryTest, WatchOfARange_FollowsMovesInAndOut)
{
    const DateTime from = at(0);
    const DateTime to = at(23);
    wait(repository->saveEvent(event(u"a"_s, at(9), at(10))));
    QList<QStringList> seen;
    const WatchHandle watch = repository->watchEvents(from, to, [&](const QList<CalendarEvent> &events) {
        QStringList ids;
        for (const CalendarEvent &e : events)
            ids << e.id();
        seen << ids;
    });
    // The cases run in order on the same store. "b" is first saved two days later, which leaves
    // the list at "a". Then it moves to 8:00 and comes before "a" at 9:00, and at last "a" leaves.
    const struct {
        const char *name;
        std::function<void()> change;
        QStringList expected;
    } cases[] = {
        {"outside the range",
         [&] { wait(repository->saveEvent(event(u"b"_s, at(9).add(48h), at(10).add(48h)))); },
         {u"a"_s}},
        {"into the range", [&] { wait(repository->saveEvent(event(u"b"_s, at(8), at(9)))); }, {u"b"_s, u"a"_s}},
        {"out of it from elsewhere",
         [&] {
             // Writes the record in its stored form without the repository, so the watch can learn
             // of the move just from the store.
             database->put(
                 u"vevuvi_calendar_events"_s, Value(u"a"_s),
                 Value(CalendarMapper::eventToModel(event(u"a"_s, at(9).add(-48h), at(10).add(-48h))).toMap()));
         },
         {u"b"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = seen.size();
        c.change();
        // Waits for a further call, not for a different list: a change outside the range still
        // reports, with the same ids.
        ASSERT_TRUE(testing::pumpUntil([&] { return seen.size() > before; }));
        EXPECT_EQ(seen.last(), c.expected);
    }
}

// The watch brings its list up to date one record at a time: after each change it holds what
// a fresh read of the range gives, in the same order.
TEST_F(CalendarRepositoryTest, WatchOfARange_AfterEachChange_EqualsAFreshRead)
{
    const DateTime from = at(0);
    const DateTime to = at(23);
    wait(repository->saveEvent(event(u"m"_s, at(9), at(10))));
    wait(repository->saveEvent(event(u"c"_s, at(11), at(12))));
    QList<QStringList> seen;
    const WatchHandle watch = repository->watchEvents(from, to, [&](const QList<CalendarEvent> &events) {
        QStringList ids;
        // The start is added to the id so that a move which leaves the order unchanged is noticed
        // too.
        for (const CalendarEvent &e : events)
            ids << e.id() + u"@"_s + e.start().toIso8601String();
        seen << ids;
    });
    const QString box = u"vevuvi_calendar_events"_s;
    // Each case builds on the one before. The list starts as m, c; "a" at 9:00 has the start of
    // "m" and goes before it by key, and moving "a" to 13:00 gives m, c, a.
    const struct {
        const char *name;
        std::function<void()> change;
    } cases[] = {
        {"the same start as another: by key", [&] { wait(repository->saveEvent(event(u"a"_s, at(9), at(10)))); }},
        {"moved later", [&] { wait(repository->saveEvent(event(u"a"_s, at(13), at(14)))); }},
        {"moved before all", [&] { wait(repository->saveEvent(event(u"z"_s, at(1), at(2)))); }},
        {"cancelled",
         [&] { wait(repository->saveEvent(event(u"c"_s, at(11), at(12), CalendarEventStatus::cancelled))); }},
        {"a long one into the range", [&] { wait(repository->saveEvent(event(u"long"_s, at(0).add(-72h), at(3)))); }},
        {"deleted", [&] { wait(repository->deleteEvent(u"m"_s)); }},
        {"a value that is no record", [&] { database->put(box, Value(u"junk"_s), Value(7)); }},
        {"a record placed by the clock",
         [&] {
             // The clock is set before the write, since the record has no times of its own and is
             // placed at 5:00.
             clock->setNow(at(5));
             database->put(box, Value(u"clocked"_s),
                           Value(ValueMap{{Value(u"id"_s), Value(u"clocked"_s)}, {Value(u"title"_s), Value(u"T"_s)}}));
         }},
        {"a change while the clock moved",
         [&] {
             // Just "b" is written, but the clocked event moves from 5:00 to 7:00 as well.
             // Updating the written record alone would leave an old start in the watched list.
             clock->setNow(at(7));
             wait(repository->saveEvent(event(u"b"_s, at(20), at(21))));
         }},
        {"the clocked one removed", [&] { wait(repository->deleteEvent(u"clocked"_s)); }},
        {"after it, one record again", [&] { wait(repository->saveEvent(event(u"b"_s, at(4), at(5)))); }},
        {"the box cleared", [&] { database->clear(box); }},
        {"a first record again", [&] { wait(repository->saveEvent(event(u"n"_s, at(6), at(7)))); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = seen.size();
        c.change();
        ASSERT_TRUE(testing::pumpUntil([&] { return seen.size() > before; }));
        QStringList fresh;
        // Read with the clock as the case left it, so clocked events have the same start in both
        // lists.
        for (const CalendarEvent &e : wait(repository->getEvents(from, to)))
            fresh << e.id() + u"@"_s + e.start().toIso8601String();
        EXPECT_EQ(seen.last(), fresh);
    }
}

TEST_F(CalendarRepositoryTest, Save_ReplacesByIdAndReturnsWhatItWasGiven)
{
    wait(repository->saveEvent(event(u"e"_s, at(10), at(11))));
    const CalendarEvent replacement = event(u"e"_s, at(12), at(13));
    const CalendarEvent returned = wait(repository->saveEvent(replacement));
    // Events with the same id can be equal though their times differ, so the start is compared and
    // not the event itself.
    EXPECT_TRUE(returned.start().isAtSameMomentAs(at(12)));
    // The id appears once: the second save took the place of the event at 10:00 and did not add
    // another.
    EXPECT_EQ(idsIn(at(0), at(23)), QStringList{u"e"_s});
    EXPECT_TRUE(wait(repository->getEvent(u"e"_s))->start().isAtSameMomentAs(at(12)));
}

TEST_F(CalendarRepositoryTest, ABrokenStoredEvent_FailsTheWholeRead)
{
    wait(repository->saveEvent(event(u"e"_s, at(10), at(11))));
    // This value is a map, so it is read as an event, and its blank title is refused. Unlike a
    // value that is no record, it fails the read for the good event too.
    database->put(u"vevuvi_calendar_events"_s, Value(u"bad"_s),
                  Value(ValueMap{{Value(u"id"_s), Value(u"bad"_s)}, {Value(u"title"_s), Value(u" "_s)}}));
    EXPECT_THROW(wait(repository->getEvents(at(0), at(23))), ArgumentError);
}

TEST_F(CalendarRepositoryTest, Sync_FindsTheAccountThenItsPort)
{
    putAccount(u"g"_s, u"google"_s);
    putAccount(u"o"_s, u"outlook"_s);
    // The event belongs to account "o", so the last check can tell whether removing the account
    // takes its events along.
    wait(repository->saveEvent(
        CalendarEvent({.id = u"e"_s, .title = u"T"_s, .start = at(10), .end = at(11), .accountId = u"o"_s})));
    // Gives the message and code of the failure, or two empty strings when the sync succeeds. Each
    // call runs a sync of its own.
    const auto failure = [&](const QString &id) -> std::pair<QString, QString> {
        try {
            wait(repository->syncExternalAccount(id));
        } catch (const AppException &e) {
            return {e.message(), e.code()};
        }
        return {};
    };
    EXPECT_PERSIAN_EQ(failure(u"nobody"_s).first, u"حساب تقویم پیدا نشد."_s);
    EXPECT_EQ(failure(u"nobody"_s).second, u"not_found"_s);
    // The account is found and its provider picks the adapter, so the code names the service that
    // is not set up.
    EXPECT_EQ(failure(u"g"_s).second, u"google_calendar_not_configured"_s);
    EXPECT_EQ(failure(u"o"_s).second, u"outlook_calendar_not_configured"_s);
    EXPECT_EQ(wait(repository->getExternalAccounts()).size(), 2);
    wait(repository->removeAccount(u"o"_s));
    EXPECT_EQ(wait(repository->getExternalAccounts()).size(), 1);
    // Removing an account leaves its events in the calendar.
    EXPECT_EQ(idsIn(at(0), at(23)), QStringList{u"e"_s});
}

TEST_F(CalendarRepositoryTest, AnUnknownAccount_NeverReachesAPort_AMissingPortIsNamed)
{
    auto google = std::make_shared<testing::CountingPort>(ExternalCalendarProvider::google);
    auto replacement = std::make_shared<testing::CountingPort>(ExternalCalendarProvider::google);
    // Two ports serve the same provider and none serves Outlook. The data source is the fixture's,
    // so accounts put into the store are visible here as well.
    CalendarRepositoryImpl onlyGoogle(local, {google, replacement}, clock);
    putAccount(u"g"_s, u"google"_s);
    putAccount(u"o"_s, u"outlook"_s);
    // The account is looked up before a port is chosen, so both counts stay at zero.
    EXPECT_THROW(wait(onlyGoogle.syncExternalAccount(u"nobody"_s)), NotFoundException);
    EXPECT_EQ(google->calls + replacement->calls, 0);
    try {
        wait(onlyGoogle.syncExternalAccount(u"o"_s));
        // Reached just when the sync did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE();
    } catch (const NotFoundException &e) {
        EXPECT_PERSIAN_EQ(e.message(), u"درگاه تقویم پیدا نشد."_s);
    }
    EXPECT_EQ(wait(onlyGoogle.syncExternalAccount(u"g"_s)).importedEvents, 1);
    // When two ports have the same provider, the later one in the list is used.
    EXPECT_EQ(replacement->calls, 1);
    EXPECT_EQ(google->calls, 0);
}

} // namespace
} // namespace vevuvi
