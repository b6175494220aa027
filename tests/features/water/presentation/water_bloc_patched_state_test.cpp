// The water machine over a real store keeps its log by patching it with each change; after
// every step of a table of changes (adds, an edit to another day, a delete, both undos, a
// write and a delete made elsewhere, a new day) its state equals what a fresh machine loads.
#include "features/water/presentation/water_bloc.h"

#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "features/water/data/datasources/vorrel_water_local_data_source.h"
#include "features/water/data/repositories/water_repository_impl.h"
#include "features/water/domain/ports/water_reminder_port.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Answers at once and grants the permission, so reminders cannot delay or change the states being
// compared.
class QuietReminders final : public WaterReminderPort {
public:
    QCoro::Task<void> syncReminder(DateTime, HydrationSettings, QList<WaterIntake>) override { co_return; }
    QCoro::Task<void> cancelReminder() override { co_return; }
    QCoro::Task<bool> ensurePermission() override { co_return true; }
};

// Turns intakes into text with id, amount and UTC time, in list order, so a failed comparison
// prints readable rows. Other fields of an intake are not compared.
QStringList described(const QList<WaterIntake> &intakes)
{
    QStringList out;
    for (const WaterIntake &i : intakes)
        out << i.id + u' ' + QString::number(i.amountMl) + u' ' + i.consumedAt.toUtc().toIso8601String();
    return out;
}

// The machine under test stays open through all the steps and hears the bus that the repositories
// announce on through the dispatcher. The machines it is compared with get no bus and live for one
// step.
class WaterBlocPatchedStateTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // Set before the machine is built, so that its first load already takes 15 June as today.
        clock->setNow(DateTime::local(2025, 6, 15, 10, 30));
        bloc = machine(repository(), bus);
        bloc->add(WaterFeatureAvailabilityChanged{true});
        settle(*bloc);
    }
    void TearDown() override { bloc->close(); }

    // Makes a new repository on each call, over the same database and dispatcher. Two of them
    // share nothing but stored data and announcements, so one can play an outside writer to the
    // other.
    std::shared_ptr<WaterRepositoryImpl> repository()
    {
        return std::make_shared<WaterRepositoryImpl>(std::make_shared<VorrelWaterLocalDataSource>(database),
                                                     dispatcher);
    }
    // The bus may be null; such a machine shows what it loads and hears no announcements.
    std::shared_ptr<WaterBloc> machine(std::shared_ptr<WaterRepository> repo, std::shared_ptr<EventBus> events)
    {
        return std::make_shared<WaterBloc>(WaterBloc::Dependencies{std::move(repo), std::make_shared<QuietReminders>(),
                                                                   uuid, clock, timers, std::move(events)});
    }
    static void settle(WaterBloc &machine)
    {
        // ASSERT_TRUE leaves this helper, not the calling test, when the wait fails; the test's
        // own check for ready then catches a machine that is stuck.
        ASSERT_TRUE(testing::pumpUntil([&] {
            const WaterStatus status = machine.state().status;
            return status != WaterStatus::saving && status != WaterStatus::loading;
        }));
        // The condition is never true, so this pumps to its limit of 20. It leaves room for
        // announcements that are handled after the status has already settled.
        testing::pumpUntil([] { return false; }, 20);
    }

    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(bus);
    std::shared_ptr<testing::FakeUuidService> uuid = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<WaterBloc> bloc;
};

TEST_F(WaterBlocPatchedStateTest, AfterEachChangeThePatchedStateEqualsAFreshLoad)
{
    // A second reader of the same store, as another view of the account writes.
    const std::shared_ptr<WaterRepositoryImpl> elsewhere = repository();
    // The two lookups run inside a step, not when the table is built, because the ids depend on
    // what the earlier steps left in the state.
    const auto firstId = [&] { return bloc->state().waterHistoryEntries.first().id; };
    const auto idOnDay = [&] { return bloc->state().waterEntries.last().id; };
    // The steps run in order on one machine and build on each other: the undo needs the delete
    // before it, and the outside edit needs the outside add. Moving or dropping a row changes what
    // later rows act on, and the final count.
    const struct {
        const char *change;
        std::function<void()> apply;
    } steps[] = {
        {"an add now", [&] { bloc->add(WaterIntakeAdded{300}); }},
        {"an add earlier today",
         [&] {
             bloc->add(WaterIntakeAdded{250, DateTime::local(2025, 6, 15, 8, 0)});
         }},
        {"an add yesterday",
         [&] {
             bloc->add(WaterIntakeAdded{500, DateTime::local(2025, 6, 14, 21, 0)});
         }},
        {"an edit that moves an intake to the day before",
         [&] {
             bloc->add(WaterIntakeUpdated{idOnDay(), 400, DateTime::local(2025, 6, 14, 7, 0)});
         }},
        {"an edit back to today",
         [&] {
             bloc->add(WaterIntakeUpdated{firstId(), 350, DateTime::local(2025, 6, 15, 9, 0)});
         }},
        {"a delete", [&] { bloc->add(WaterIntakeDeleted{bloc->state().waterEntries.first()}); }},
        {"the delete undone", [&] { bloc->add(WaterIntakeDeleteUndoRequested{}); }},
        {"an add, then undone",
         [&] {
             bloc->add(WaterIntakeAdded{200});
             // The add must be finished before the undo is sent, since the undo acts on the entry
             // that the state offers after the save.
             settle(*bloc);
             bloc->add(WaterIntakeUndoRequested{});
         }},
        {"an add made elsewhere",
         [&] {
             // Written through the second repository, so the machine can learn of it only from the
             // announcement.
             testing::wait(elsewhere->saveIntake(WaterIntake{
                 .id = u"outside-1"_s, .amountMl = 250, .consumedAt = DateTime::local(2025, 6, 15, 9, 30)}));
         }},
        {"an edit made elsewhere",
         [&] {
             // The same id with another amount and time: the patch has to replace the entry and
             // move it from 9:30 to 6:00, not add a second one.
             testing::wait(elsewhere->saveIntake(
                 WaterIntake{.id = u"outside-1"_s, .amountMl = 600, .consumedAt = DateTime::local(2025, 6, 15, 6, 0)}));
         }},
        {"a delete made elsewhere", [&] { testing::wait(elsewhere->deleteIntake(firstId())); }},
        {"a new day",
         [&] {
             // The clock moves first, because the boundary event carries no date and the new day
             // has to come from the clock. The event is sent by hand; the fake timers are not
             // advanced.
             clock->setNow(DateTime::local(2025, 6, 16, 0, 5));
             bloc->add(WaterDayBoundaryReached{});
         }},
        {"an add on the new day", [&] { bloc->add(WaterIntakeAdded{300}); }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        settle(*bloc);
        ASSERT_EQ(bloc->state().status, WaterStatus::ready);

        // A new repository and no bus, so this state can come from nothing but a load of the store
        // as it is now.
        const auto fresh = machine(repository(), nullptr);
        // Started on the day the patched machine is showing; otherwise the two day lists could
        // differ without any fault in the patching.
        fresh->add(WaterStarted{bloc->state().selectedDate});
        settle(*fresh);
        EXPECT_EQ(described(bloc->state().waterHistoryEntries), described(fresh->state().waterHistoryEntries));
        EXPECT_EQ(described(bloc->state().waterEntries), described(fresh->state().waterEntries));
        EXPECT_EQ(bloc->state().waterConsumedMl(), fresh->state().waterConsumedMl());
        fresh->close();
    }
    // Three adds give 3 intakes, and the edits keep that number. The delete and its undo cancel
    // out, as do the fourth add and its undo. The outside add makes 4, the outside delete 3, and
    // the add on the new day 4. Without this check, two states that were both empty would also
    // pass as equal.
    EXPECT_EQ(bloc->state().waterHistoryEntries.size(), 4);
}

} // namespace
} // namespace vevuvi
