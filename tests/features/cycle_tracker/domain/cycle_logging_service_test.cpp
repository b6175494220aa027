// Period and day logging over the real repository and a temporary store: the rules, the links,
// the start-day mark, what is written and the one-step undo.
#include "features/cycle_tracker/domain/cycle_logging_service.h"

#include "boxstore/backend_manager.h"
#include "boxstore/file_layer.h"
#include "boxstore/file_system_error.h"
#include "core/errors/core_error.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/events/wellness_data_changed_event.h"
#include "features/cycle_tracker/data/datasources/vorrel_cycle_local_data_source.h"
#include "features/cycle_tracker/data/repositories/cycle_repository_impl.h"
#include "support/fake_uuid_service.h"
#include "support/persian_text.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Local midnight in 2025, the year of the fixture's clock. Cycle starts and log dates are compared
// with it for equality.
DateTime day(int month, int d)
{
    return DateTime::local(2025, month, d);
}

// Each test talks to the service and reads the outcome back through the repository, so the checks
// see what was stored and not what the service returned.
class CycleLoggingTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // Fixes today at noon on 15 June 2025: 16 June is the future, and a later hour of the 15th
        // is not.
        clock->setNow(DateTime::local(2025, 6, 15, 12));
        // Counts change events, one for each record written or deleted. Setting up data raises the
        // count as well, so tests set it back to 0 before the step they measure.
        dispatcher->registerHandler<WellnessDataChangedEvent>(EventHandlerKey{this, u"count"_s},
                                                              [this](const WellnessDataChangedEvent &) { ++writes; });
        // The repository must share the dispatcher the counter is registered on, or writes would
        // stay at 0 and the checks for no writes would prove nothing.
        repository =
            std::make_shared<CycleRepositoryImpl>(std::make_shared<VorrelCycleLocalDataSource>(database), dispatcher);
        service =
            std::make_shared<CycleLoggingService>(repository, std::make_shared<testing::FakeUuidService>(), clock);
    }

    QList<MenstrualCycle> cycles() { return wait(repository->getCycles(user)); }
    QList<CycleDayLog> logs() { return wait(repository->getDayLogs(user)); }
    // Gives the log whose date equals the given one exactly, or nothing when that day has no log.
    std::optional<CycleDayLog> logOn(const DateTime &date)
    {
        for (const CycleDayLog &log : logs()) {
            if (log.date() == date)
                return log;
        }
        return std::nullopt;
    }
    // Returns the first cycle with this start. Where a natural and a hormonal cycle start on one
    // day it cannot tell them apart, so such tests search by context themselves.
    std::optional<MenstrualCycle> cycleFrom(const DateTime &start)
    {
        for (const MenstrualCycle &cycle : cycles()) {
            if (cycle.startDate() == start)
                return cycle;
        }
        return std::nullopt;
    }
    // The observations become the whole log of the day; whatever the day held before must be
    // passed again to be kept.
    void trackOn(const DateTime &date, CycleDayObservations observations)
    {
        wait(service->saveDayTracking(user, date, CycleDayInput(std::move(observations))));
    }
    // The Persian message of a refused change.
    QString refusal(const std::function<void()> &change)
    {
        // Only CycleLoggingException becomes text. An ArgumentError is not caught here, which is
        // why those checks use EXPECT_THROW directly.
        try {
            change();
        } catch (const CycleLoggingException &error) {
            return error.message();
        }
        // Lets one table hold accepted and refused changes side by side: a change that does not
        // throw compares equal to this text.
        return u"(accepted)"_s;
    }

    // Created with the fixture object, so it exists when SetUp registers the counter and builds
    // the repository.
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
    std::shared_ptr<CycleRepositoryImpl> repository;
    std::shared_ptr<CycleLoggingService> service;
    int writes = 0;
    // Table tests set this to the case's name, which gives each case its own records in the one
    // store.
    QString user = u"u1"_s;
};

TEST_F(CycleLoggingTest, NoDayAfterToday)
{
    const QString future =
        u"برای ثبت واقعی پریود نمی‌توان تاریخ آینده انتخاب کرد."_s;
    const DateTime tomorrow = day(6, 16);
    // The past period has a valid start and only its end lies tomorrow, so the end date must be
    // checked as well as the start.
    const std::function<void()> changes[] = {
        [&] { wait(service->startPeriod(user, tomorrow, CycleBleedingContext::naturalCycle)); },
        [&] { wait(service->endPeriod(user, tomorrow, CycleBleedingContext::naturalCycle)); },
        [&] { wait(service->savePastPeriod(user, day(6, 1), tomorrow)); },
        [&] { trackOn(tomorrow, {.note = u"x"_s}); },
    };
    for (const auto &change : changes)
        EXPECT_PERSIAN_EQ(refusal(change), future);
    // The date is checked before anything is stored, so not even part of a change may be left
    // behind.
    EXPECT_EQ(writes, 0);
    // Today, late at night, is still today.
    wait(service->startPeriod(user, DateTime::local(2025, 6, 15, 23, 59), CycleBleedingContext::naturalCycle));
    // The start at 23:59 lies after the clock's noon, so this holds only if days are compared and
    // not moments.
    EXPECT_EQ(cycles().size(), 1);
    // A blank user id is a caller's mistake and not a refusal to show to the user, so it raises
    // ArgumentError without a Persian message.
    EXPECT_THROW(wait(service->startPeriod(u" "_s, day(6, 1), CycleBleedingContext::naturalCycle)), ArgumentError);
}

// An end is attached to an earlier start of the same bleeding context. Without one it is refused,
// and a later end replaces an earlier one.
TEST_F(CycleLoggingTest, AnEndNeedsAStartOfItsContext)
{
    EXPECT_PERSIAN_EQ(refusal([&] { wait(service->endPeriod(user, day(6, 3), CycleBleedingContext::naturalCycle)); }),
                      u"برای این تاریخ، شروع پریودی ثبت نشده است."_s);
    // A start now exists before 3 June but in the other context, so the natural end below must
    // still be refused.
    wait(service->startPeriod(user, day(6, 1), CycleBleedingContext::hormonalRegimen));
    EXPECT_PERSIAN_EQ(refusal([&] { wait(service->endPeriod(user, day(6, 3), CycleBleedingContext::naturalCycle)); }),
                      u"برای این تاریخ، شروع پریودی ثبت نشده است."_s);
    // Drops the writes of the start, leaving only those of the two ends.
    writes = 0;
    wait(service->endPeriod(user, day(6, 4), CycleBleedingContext::hormonalRegimen));
    wait(service->endPeriod(user, day(6, 5), CycleBleedingContext::hormonalRegimen));
    EXPECT_EQ(writes, 2) << "an end writes its cycle alone";
    // The second end, 5 June, has replaced 4 June on the same cycle.
    EXPECT_EQ(cycleFrom(day(6, 1))->periodEndDate(), day(6, 5));
    EXPECT_EQ(cycleFrom(day(6, 1))->periodEndStatus(), PeriodEndStatus::ended);
}

TEST_F(CycleLoggingTest, StartsOnOneDayMergeByContext_AndLinkTheCycles)
{
    wait(service->startPeriod(user, day(5, 1), CycleBleedingContext::naturalCycle));
    // The same start given again must find the existing cycle and not add another.
    wait(service->startPeriod(user, day(5, 1), CycleBleedingContext::naturalCycle));
    EXPECT_EQ(cycles().size(), 1);
    wait(service->startPeriod(user, day(5, 1), CycleBleedingContext::hormonalRegimen));
    // The same day in the other context is a cycle of its own, although both share the one log of
    // that day.
    EXPECT_EQ(cycles().size(), 2);
    EXPECT_EQ(logs().size(), 1) << "one start-day mark";

    wait(service->startPeriod(user, day(5, 29), CycleBleedingContext::naturalCycle));
    const QList<MenstrualCycle> all = cycles();
    // Two cycles start on 1 May, so the context decides which check applies.
    for (const MenstrualCycle &cycle : all) {
        if (cycle.startDate() == day(5, 1) && cycle.bleedingContext() == CycleBleedingContext::naturalCycle) {
            // The new start becomes the link of the natural cycle before it. No end was ever given
            // for that period, so its status is unknown and no end date is made up.
            EXPECT_EQ(cycle.nextCycleStartDate(), day(5, 29));
            EXPECT_EQ(cycle.periodEndStatus(), PeriodEndStatus::unknown);
        }
        if (cycle.bleedingContext() == CycleBleedingContext::hormonalRegimen) {
            // Links join natural cycles only; the hormonal one stays open although a later start
            // exists.
            EXPECT_EQ(cycle.nextCycleStartDate(), std::nullopt);
        }
    }
    EXPECT_EQ(cycleFrom(day(5, 29))->nextCycleStartDate(), std::nullopt);
    // The mark of a start day is a log whose bleeding is unspecified and which carries the id of
    // the cycle it starts.
    EXPECT_EQ(logOn(day(5, 29))->bleeding(), BleedingIntensity::unspecified);
    EXPECT_EQ(logOn(day(5, 29))->cycleId(), cycleFrom(day(5, 29))->id());
}

// Start and end days both belong to the period, so ending on the next start shares a day with it.
// 28 March is the last end that fits before 29 March.
TEST_F(CycleLoggingTest, AnEndOnTheNextStartOverlaps)
{
    wait(service->savePastPeriod(user, day(3, 1), std::nullopt));
    wait(service->savePastPeriod(user, day(3, 29), std::nullopt));
    const QString first = cycleFrom(day(3, 1))->id();
    // Set back here so that the check further down covers both refused changes together.
    writes = 0;
    EXPECT_PERSIAN_EQ(
        refusal([&] { wait(service->updatePeriod(user, first, day(3, 1), day(3, 29), PeriodEndStatus::ended)); }),
        u"این بازه با پریود ثبت‌شده دیگری همپوشانی دارد."_s);
    // Saving a past period on an existing start must meet the same overlap rule as an update.
    EXPECT_PERSIAN_EQ(refusal([&] { wait(service->savePastPeriod(user, day(3, 1), day(3, 29))); }),
                      u"این بازه با پریود ثبت‌شده دیگری همپوشانی دارد."_s);
    EXPECT_EQ(writes, 0) << "a refused change writes nothing";
    wait(service->updatePeriod(user, first, day(3, 1), day(3, 28), PeriodEndStatus::ended));
    EXPECT_EQ(cycleFrom(day(3, 1))->periodEndDate(), day(3, 28));
}

// Every refusal has its own message, and the refused cases leave April as it was for the next one.
TEST_F(CycleLoggingTest, UpdateChecksItsInput)
{
    wait(service->savePastPeriod(user, day(4, 1), day(4, 5)));
    wait(service->savePastPeriod(user, day(5, 1), std::nullopt));
    // Read once before the cases, which address the cycle by id and not by its date.
    const QString april = cycleFrom(day(4, 1))->id();
    struct Case {
        std::function<void()> change;
        QString message;
    };
    // Status and end date must agree: ongoing refuses an end date and ended requires one. The last
    // case ends on its start day and is accepted, so a period of one day is valid.
    const Case cases[] = {
        {[&] { wait(service->updatePeriod(user, april, day(4, 3), day(4, 2), PeriodEndStatus::ended)); },
         u"تاریخ پایان نمی‌تواند قبل از شروع پریود باشد."_s},
        {[&] { wait(service->updatePeriod(user, april, day(4, 1), day(4, 4), PeriodEndStatus::ongoing)); },
         u"وضعیت پایان پریود با تاریخ پایان هماهنگ نیست."_s},
        {[&] { wait(service->updatePeriod(user, april, day(4, 1), std::nullopt, PeriodEndStatus::ended)); },
         u"برای پریود پایان‌یافته باید تاریخ پایان ثبت شود."_s},
        {[&] { wait(service->updatePeriod(user, u"gone"_s, day(4, 1), std::nullopt, PeriodEndStatus::ongoing)); },
         u"پریود انتخاب‌شده پیدا نشد."_s},
        {[&] { wait(service->updatePeriod(user, april, day(5, 1), std::nullopt, PeriodEndStatus::unknown)); },
         u"برای این تاریخ، شروع یک پریود دیگر قبلاً ثبت شده است."_s},
        {[&] { wait(service->savePastPeriod(user, day(4, 9), day(4, 8))); },
         u"تاریخ پایان نمی‌تواند قبل از شروع پریود باشد."_s},
        {[&] { wait(service->updatePeriod(user, april, day(4, 1), day(4, 1), PeriodEndStatus::ended)); },
         u"(accepted)"_s},
    };
    for (const Case &c : cases)
        EXPECT_PERSIAN_EQ(refusal(c.change), c.message);
    // A blank id raises ArgumentError, unlike the id "gone", which is well formed but matches no
    // cycle and gives a message.
    EXPECT_THROW(wait(service->updatePeriod(user, u" "_s, day(4, 1), std::nullopt, PeriodEndStatus::ongoing)),
                 ArgumentError);
}

TEST_F(CycleLoggingTest, AStartDayClashesOnlyWithinItsContext)
{
    const QString taken = u"برای این تاریخ، شروع یک پریود دیگر قبلاً ثبت شده است."_s;
    // Two cycles are started for each case, then the second is updated to start on 1 May, where
    // the first one already starts.
    struct Case {
        const char *name;
        CycleBleedingContext other; // starts on 1 May
        CycleBleedingContext edited;
        DateTime editedFrom;
        // When empty, the update is sent with the status unknown.
        std::optional<DateTime> end;
        QString message;
    };
    const Case cases[] = {
        {"both on one day, the end set", CycleBleedingContext::hormonalRegimen, CycleBleedingContext::naturalCycle,
         day(5, 1), day(5, 4), u"(accepted)"_s},
        {"both on one day, the other edited", CycleBleedingContext::naturalCycle, CycleBleedingContext::hormonalRegimen,
         day(5, 1), day(5, 3), u"(accepted)"_s},
        {"moved onto the other context's day", CycleBleedingContext::hormonalRegimen,
         CycleBleedingContext::naturalCycle, day(5, 10), std::nullopt, u"(accepted)"_s},
        {"moved onto its own context's day", CycleBleedingContext::naturalCycle, CycleBleedingContext::naturalCycle,
         day(5, 10), std::nullopt, taken},
    };
    for (const Case &c : cases) {
        // A new user per case keeps the cases apart without clearing the store.
        user = QString::fromUtf8(c.name);
        wait(service->startPeriod(user, day(5, 1), c.other));
        wait(service->startPeriod(user, c.editedFrom, c.edited));
        QString editedId;
        // In the first two cases both cycles start on 1 May, so the start alone could pick the
        // wrong one.
        for (const MenstrualCycle &cycle : cycles()) {
            if (cycle.startDate() == c.editedFrom && cycle.bleedingContext() == c.edited)
                editedId = cycle.id();
        }
        ASSERT_FALSE(editedId.isEmpty()) << c.name;
        // Derived from the end date because a mismatch of the two would be refused for that reason
        // and hide the rule under test.
        const PeriodEndStatus status = c.end ? PeriodEndStatus::ended : PeriodEndStatus::unknown;
        EXPECT_PERSIAN_EQ(refusal([&] { wait(service->updatePeriod(user, editedId, day(5, 1), c.end, status)); }),
                          c.message)
            << c.name;
        // Neither an accepted nor a refused move may merge the two cycles or lose one.
        EXPECT_EQ(cycles().size(), 2) << c.name;
    }
}

// Moving a start from 3 May to 1 May takes the mark along. The old day's log goes if the mark was
// all it held, and the new day gets a mark unless heavier bleeding is already there.
TEST_F(CycleLoggingTest, MovingAStartMovesItsMark)
{
    struct Case {
        const char *name;
        CycleDayObservations onOldStart; // besides the mark
        // Whether the log of 3 May is still there after the move.
        bool oldKept;
        // The value none means that 1 May has no log before the move.
        BleedingIntensity onNewStart;
        BleedingIntensity expectedNew;
    };
    // Spotting on the new start day is raised to unspecified, while medium is stronger than the
    // mark and stays.
    const Case cases[] = {
        {"only the mark", {}, false, BleedingIntensity::none, BleedingIntensity::unspecified},
        {"a symptom too",
         {.symptoms = {{CycleSymptomType::acne, CycleIntensity::mild}}},
         true,
         BleedingIntensity::spotting,
         BleedingIntensity::unspecified},
        {"a heavier day kept", {}, false, BleedingIntensity::medium, BleedingIntensity::medium},
    };
    for (const Case &c : cases) {
        user = QString::fromUtf8(c.name);
        wait(service->startPeriod(user, day(5, 3), CycleBleedingContext::naturalCycle));
        if (c.onOldStart.hasAnyObservation()) {
            CycleDayObservations both = c.onOldStart;
            // Tracking replaces the whole log, so the mark set by startPeriod has to be given
            // again or it would be gone before the move.
            both.bleeding = BleedingIntensity::unspecified;
            trackOn(day(5, 3), both);
        }
        // Skipping this for none leaves 1 May without a log, so the move has to create one.
        if (c.onNewStart != BleedingIntensity::none)
            trackOn(day(5, 1), {.bleeding = c.onNewStart});
        // 20 April lies before both the old and the new start, so this log must stay without a
        // cycle.
        trackOn(day(4, 20), {.note = u"before every cycle"_s});
        // Copied before the move; afterwards no cycle starts on 3 May and the lookup would find
        // nothing.
        const MenstrualCycle moved = *cycleFrom(day(5, 3));
        wait(service->updatePeriod(user, moved.id(), day(5, 1), std::nullopt, PeriodEndStatus::ongoing));

        EXPECT_EQ(logOn(day(5, 3)).has_value(), c.oldKept) << c.name;
        ASSERT_TRUE(logOn(day(5, 1))) << c.name;
        EXPECT_EQ(logOn(day(5, 1))->bleeding(), c.expectedNew) << c.name;
        // The cycle keeps its id when its start moves, and the log of the new start day points to
        // it.
        EXPECT_EQ(logOn(day(5, 1))->cycleId(), moved.id()) << c.name;
        EXPECT_EQ(logOn(day(4, 20))->cycleId(), std::nullopt) << c.name;
    }
}

// Walks one day through nothing, a log, a replaced log and none again.
TEST_F(CycleLoggingTest, ADaysTrackingReplacesOrRemovesItsLog)
{
    wait(service->startPeriod(user, day(6, 1), CycleBleedingContext::naturalCycle));
    writes = 0;
    trackOn(day(6, 10), {});
    EXPECT_EQ(writes, 0) << "nothing to keep, nothing there";
    // The mood tag is there to show that the next call drops it.
    trackOn(day(6, 10), {.moodTags = {CycleMoodTag::calm}, .note = u"first"_s});
    trackOn(day(6, 10), {.note = u"only a note"_s});
    const CycleDayLog kept = *logOn(day(6, 10));
    EXPECT_TRUE(kept.moodTags().isEmpty()) << "nothing is merged";
    // The log is tied to the cycle that began on 1 June, nine days earlier.
    EXPECT_EQ(kept.cycleId(), cycleFrom(day(6, 1))->id());
    // One is the start mark of 1 June, the other the log of 10 June, still a single one after two
    // saves.
    EXPECT_EQ(logs().size(), 2);
    // A note of spaces counts as no observation, so the day's log is deleted rather than stored
    // empty.
    trackOn(day(6, 10), {.note = u"   "_s});
    EXPECT_FALSE(logOn(day(6, 10)));
    // One write for the first log, one for its replacement and one for its removal; the empty save
    // at the top added none.
    EXPECT_EQ(writes, 3);
}

// A start after the last cycle also changes that older cycle, by giving it a next start. Undo must
// take this link back and not just delete the new records.
TEST_F(CycleLoggingTest, UndoAfterAStartRestoresTheLinks)
{
    wait(service->savePastPeriod(user, day(4, 1), day(4, 5)));
    trackOn(day(4, 2), {.note = u"kept"_s});
    const QList<MenstrualCycle> cyclesBefore = cycles();
    const QList<CycleDayLog> logsBefore = logs();
    const CycleMutationResult result = wait(service->startPeriod(user, day(4, 29), CycleBleedingContext::naturalCycle));
    // Shows that the link was really set, so the comparison after the undo has something to
    // restore.
    EXPECT_EQ(cycleFrom(day(4, 1))->nextCycleStartDate(), day(4, 29));

    writes = 0;
    wait(service->undo(result.undoSnapshot));
    EXPECT_EQ(cycles(), cyclesBefore);
    EXPECT_EQ(logs(), logsBefore);
    EXPECT_EQ(writes, 3) << "the new cycle and mark deleted, the linked cycle written back";
}

TEST_F(CycleLoggingTest, EachMutationUndoesAloneAndLeavesLaterChanges)
{
    // Each mutation runs over the same seed; a later change of another record follows it. The
    // undo brings back the state before the mutation, with that later change still in place.
    struct Case {
        const char *name;
        // Run once per case, after the seed; the test keeps only the undo snapshot of its result.
        std::function<CycleMutationResult()> mutation;
        // The records the snapshot holds: changed or removed ones, then added ones.
        qsizetype kept;
        qsizetype added;
    };
    // The start on 29 April keeps one record, the cycle of 1 April whose link changes, and adds
    // two, the new cycle and its mark.
    const Case cases[] = {
        {"a new day's log",
         [&] { return wait(service->saveDayTracking(user, day(6, 12), CycleDayInput({.note = u"new"_s}))); }, 0, 1},
        {"a day's log replaced",
         [&] { return wait(service->saveDayTracking(user, day(4, 2), CycleDayInput({.note = u"other"_s}))); }, 1, 0},
        {"a day's log cleared", [&] { return wait(service->saveDayTracking(user, day(4, 2), CycleDayInput({}))); }, 1,
         0},
        {"a period start after the last",
         [&] { return wait(service->startPeriod(user, day(4, 29), CycleBleedingContext::naturalCycle)); }, 1, 2},
        {"a period ended",
         [&] { return wait(service->endPeriod(user, day(5, 3), CycleBleedingContext::naturalCycle)); }, 1, 0},
        {"a past period moved",
         [&] {
             // The two kept records are the cycle and the mark on its old start day; the added one
             // is the mark on 30 March.
             return wait(service->updatePeriod(user, cycleFrom(day(4, 1))->id(), day(3, 30), day(4, 4),
                                               PeriodEndStatus::ended));
         },
         2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        wait(service->savePastPeriod(user, day(4, 1), day(4, 5)));
        trackOn(day(4, 2), {.note = u"kept"_s});
        trackOn(day(4, 20), {.note = u"between"_s});
        // Taken after the seed and before the mutation, so this is the state the undo has to bring
        // back.
        const QList<MenstrualCycle> cyclesBefore = cycles();
        const QList<CycleDayLog> logsBefore = logs();

        const CycleUndoSnapshot snapshot = c.mutation().undoSnapshot;
        EXPECT_EQ(snapshot.cycles.size() + snapshot.dayLogs.size(), c.kept);
        EXPECT_EQ(snapshot.addedCycleIds.size() + snapshot.addedDayLogIds.size(), c.added);
        // Stored after the snapshot was taken and on a day no mutation touches; an undo that put
        // back the whole history would lose it.
        trackOn(day(6, 14), {.note = u"later"_s});
        const CycleDayLog later = *logOn(day(6, 14));

        wait(service->undo(snapshot));
        EXPECT_EQ(cycles(), cyclesBefore);
        QList<CycleDayLog> expected = logsBefore;
        // 14 June is later than every seeded day, so the log belongs at the end of the list.
        expected.append(later);
        EXPECT_EQ(logs(), expected);
        writes = 0;
        // Undoing twice must do no harm: the added records are already gone and the kept ones
        // already have their old values.
        wait(service->undo(snapshot));
        EXPECT_EQ(writes, 0) << "a second undo finds nothing to change";

        // The cases share one user, so the records of this one must go before the next seeds the
        // same days.
        for (const MenstrualCycle &cycle : cycles())
            wait(repository->deleteCycle(cycle.id()));
        for (const CycleDayLog &log : logs())
            wait(repository->deleteDayLog(log.id()));
    }
}

TEST_F(CycleLoggingTest, WithTenYearsStoredAStartWritesAtMostThreeRecords)
{
    // 130 natural cycles of 28 days, the last ended; written as they would be stored.
    DateTime start = DateTime::local(2015, 6, 1);
    // The cycles are built without next starts, which rebuildLinks fills in below. The last one
    // starts 129 * 28 = 3612 days after the first, on 21 April 2025, so the start on 14 June comes
    // after the whole history.
    QList<MenstrualCycle> history;
    for (int i = 0; i < 130; ++i) {
        history.append(MenstrualCycle({.id = u"c%1"_s.arg(i),
                                       .userId = user,
                                       .startDate = start,
                                       .periodEndDate = addCalendarDays(start, 4),
                                       .periodEndStatus = PeriodEndStatus::ended,
                                       .createdAt = start,
                                       .updatedAt = start}));
        start = addCalendarDays(start, 28);
    }
    // Goes past the service's own logging steps and stores the linked cycles directly, without day
    // logs.
    for (const MenstrualCycle &cycle : CycleLoggingService::rebuildLinks(history, clock->now()))
        wait(repository->saveCycle(cycle));
    // Drops the writes of the history itself.
    writes = 0;
    wait(service->startPeriod(user, day(6, 14), CycleBleedingContext::naturalCycle));
    // The three are the new cycle, its start mark and the cycle before it, whose link changes. The
    // other 129 cycles must not be written again.
    EXPECT_LE(writes, 3);
    EXPECT_EQ(cycles().size(), 131);
    // Cycles are listed newest first, so index 1 is the one just before the new start.
    EXPECT_EQ(cycles()[1].nextCycleStartDate(), day(6, 14));
}

// The POSIX layer failing the n-th file write or flush from the moment it is armed, once: a
// failed write leaves half of its bytes in the file, as a full disk does.
class FailingAtCallLayer final : public boxstore::PosixFileLayer {
public:
    // Starts a new count, so the first write or flush after this call is number 1 whatever went
    // before.
    void failAt(int call)
    {
        _failAt = call;
        _calls = 0;
        _failed = false;
    }
    // Tells whether the armed failure took place; it stays false when fewer calls were made than
    // the number asked for.
    bool failed() const noexcept { return _failed; }

    void write(const boxstore::FileHandle &file, const char *data, qint64 length, qint64 offset) override
    {
        if (hit()) {
            // The half goes through the real layer first, so the bytes are in the file when the
            // error is raised. A write of 100 bytes leaves 50.
            PosixFileLayer::write(file, data, length / 2, offset);
            throw boxstore::FileSystemError(u"Cannot write to file"_s, file.path, ENOSPC);
        }
        PosixFileLayer::write(file, data, length, offset);
    }
    void sync(const boxstore::FileHandle &file) override
    {
        // The flush is not carried out, and the caller sees an input/output error instead.
        if (hit())
            throw boxstore::FileSystemError(u"Cannot flush file"_s, file.path, EIO);
        PosixFileLayer::sync(file);
    }

private:
    bool hit()
    {
        // The order of the conditions matters: a call is counted only while the layer is armed and
        // has not failed yet. After failAt(3) the first two calls pass, the third fails, and all
        // later ones pass again.
        if (_failAt <= 0 || _failed || ++_calls != _failAt)
            return false;
        _failed = true;
        return true;
    }

    // Zero means unarmed, so the writes of opening and seeding a store pass without being counted.
    int _failAt = 0;
    int _calls = 0;
    bool _failed = false;
};

// The cycle boxes of one store folder, through the real data source and repository.
struct CycleStore {
    // The file layer is handed in so that a test can keep its own pointer and arm it later.
    CycleStore(const QString &folder, std::shared_ptr<boxstore::PosixFileLayer> files)
    {
        engine.init(folder, std::make_shared<boxstore::BackendManager>(std::move(files)));
        // All four boxes are opened before the database object is made, those marked as encrypted
        // with the cipher and the others with none.
        for (const QString &name : {VorrelCycleLocalDataSource::cyclesBox, VorrelCycleLocalDataSource::dayLogsBox,
                                    VorrelCycleLocalDataSource::settingsBox, VorrelCycleLocalDataSource::profilesBox})
            engine.openBox(scopes->resolve(name), DatabaseBoxes::isEncrypted(name) ? cipher : nullptr);
        database = std::make_shared<AppDatabase>(scopes, engine);
        repository =
            std::make_shared<CycleRepositoryImpl>(std::make_shared<VorrelCycleLocalDataSource>(database), dispatcher);
        service =
            std::make_shared<CycleLoggingService>(repository, std::make_shared<testing::FakeUuidService>(), clock);
    }

    // Cycles and logs together, so a comparison also notices a change that reached only one of the
    // two.
    std::pair<QList<MenstrualCycle>, QList<CycleDayLog>> state(const QString &user)
    {
        return {wait(repository->getCycles(user)), wait(repository->getDayLogs(user))};
    }

    // Each store builds its cipher from the same bytes, so a second store on the same folder can
    // read what the first one wrote.
    std::shared_ptr<boxstore::VorrelAesCipher> cipher =
        std::make_shared<boxstore::VorrelAesCipher>(QByteArrayView(QByteArray(32, 7)));
    std::shared_ptr<DatabaseScopeController> scopes = std::make_shared<DatabaseScopeController>();
    boxstore::VorrelImpl engine;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
    // Fixed in each store, so two stores running the same steps give their records the same times.
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 12));
    std::shared_ptr<CycleRepositoryImpl> repository;
    std::shared_ptr<CycleLoggingService> service;
    // Holds the result of a prepared step until the change needs its undo snapshot.
    std::optional<CycleMutationResult> last;
};

// Each change is repeated with its first file call failing, then its second, and so on. Whatever
// the point of failure, the store must hold the state before the change or the one after it, never
// a mixture, both while running and when reopened.
TEST(CycleLoggingStoreFailureTest, AFailedWriteLeavesTheOldStateAndASuccessfulOneTheNew)
{
    const QString user = u"u1"_s;
    // Two cycles with a gap between them, and logs inside the first, in the gap and inside the
    // second, so a change in the middle touches neighbours on both sides.
    const auto seed = [&](CycleStore &s) {
        wait(s.service->savePastPeriod(user, day(3, 1), day(3, 5)));
        wait(s.service->savePastPeriod(user, day(5, 1), day(5, 5)));
        for (const DateTime &on : {day(3, 3), day(4, 10), day(5, 2)})
            wait(s.service->saveDayTracking(user, on, CycleDayInput({.note = u"n"_s})));
    };
    // Gives the id of the cycle with this start, or an empty string when there is none. It looks
    // in the store passed in, since each run has its own.
    const auto cycleFrom = [&](CycleStore &s, const DateTime &start) {
        for (const MenstrualCycle &cycle : s.state(user).first) {
            if (cycle.startDate() == start)
                return cycle.id();
        }
        return QString();
    };
    struct Case {
        const char *name;
        // Steps that belong to the state before the change and run before the failure is armed. It
        // may be empty and calling an empty function would throw, so it is tested first.
        std::function<void(CycleStore &)> prepare;
        std::function<void(CycleStore &)> change;
    };
    const Case cases[] = {
        {"a start between two cycles",
         {},
         [&](CycleStore &s) { wait(s.service->startPeriod(user, day(4, 1), CycleBleedingContext::naturalCycle)); }},
        {"a past period between two",
         {},
         [&](CycleStore &s) { wait(s.service->savePastPeriod(user, day(4, 2), day(4, 6))); }},
        {"a start moved earlier",
         {},
         [&](CycleStore &s) {
             // The new start of 8 April moves in front of the day logged on 10 April, which lay in
             // the gap between the two cycles.
             wait(s.service->updatePeriod(user, cycleFrom(s, day(5, 1)), day(4, 8), std::nullopt,
                                          PeriodEndStatus::unknown));
         }},
        {"the undo of a start",
         [&](CycleStore &s) {
             // Kept on the store and not in the test, because each run has to undo with the
             // snapshot of its own store.
             s.last = wait(s.service->startPeriod(user, day(4, 1), CycleBleedingContext::naturalCycle));
         },
         [&](CycleStore &s) { wait(s.service->undo(s.last->undoSnapshot)); }},
    };
    for (const Case &c : cases) {
        // The same change without a failure: what the store holds before and after it.
        QTemporaryDir reference;
        CycleStore plain(reference.path(), std::make_shared<boxstore::PosixFileLayer>());
        seed(plain);
        if (c.prepare)
            c.prepare(plain);
        const auto before = plain.state(user);
        c.change(plain);
        const auto after = plain.state(user);
        // If the change had no effect, both states would be equal and the checks below could not
        // tell a kept state from a changed one.
        ASSERT_NE(before, after) << c.name;

        // Goes on until a run is not hit by the failure. For a change of four file calls, runs 1
        // to 4 fail and run 5 completes, is compared with the new state and ends the loop.
        for (int call = 1; call < 100; ++call) {
            SCOPED_TRACE(::testing::Message() << c.name << ", failing file call " << call);
            // A new folder for each run, since a failed one may leave half-written bytes behind.
            QTemporaryDir folder;
            const auto files = std::make_shared<FailingAtCallLayer>();
            bool threw = false;
            {
                CycleStore store(folder.path(), files);
                seed(store);
                if (c.prepare)
                    c.prepare(store);
                // The stores are filled independently, so this relies on the fake id service and
                // the fixed clock giving the same values in each.
                ASSERT_EQ(store.state(user), before);
                // Armed only now, so call 1 is the first file call of the change itself and not
                // one of the seed.
                files->failAt(call);
                try {
                    c.change(store);
                } catch (const std::exception &) {
                    threw = true;
                }
                // A failure of the file layer must reach the caller, and nothing else may throw.
                EXPECT_EQ(threw, files->failed());
                // Read through the store that saw the failure, so what it holds in memory must not
                // run ahead of what was stored.
                EXPECT_EQ(store.state(user), threw ? before : after) << "as the running program reads it";
            }
            // The first store is gone at the end of its block. This one starts from the folder
            // with an ordinary file layer, so its answer comes from the files alone.
            CycleStore reopened(folder.path(), std::make_shared<boxstore::PosixFileLayer>());
            EXPECT_EQ(reopened.state(user), threw ? before : after) << "as the next start reads it";
            // The change finished without reaching this call number, so a higher number would only
            // repeat the successful run.
            if (!files->failed())
                break;
        }
    }
}

} // namespace
} // namespace vevuvi
