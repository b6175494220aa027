// The weight machine over a real store moves only the written entry in its kept list; after
// every step of a table of changes its entries equal what a fresh machine loads.
#include "features/weight/presentation/weight_bloc.h"

#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "features/weight/data/datasources/vorrel_weight_local_data_source.h"
#include "features/weight/data/repositories/weight_repository_impl.h"
#include "features/weight/domain/ports/weight_reminder_port.h"
#include "support/event_pump.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Both tasks finish at once and do nothing, so reminders can neither delay a step nor make it
// fail.
class QuietReminders final : public WeightReminderPort {
public:
    QCoro::Task<void> syncReminder(std::optional<WeightEntry>, DateTime, WeightSettings) override { co_return; }
    QCoro::Task<void> cancelReminder() override { co_return; }
};

// One line of text for each entry, holding id, weight, time in UTC and note, so a mismatch prints
// readably. A missing note is written as "-".
QStringList described(const QList<WeightEntry> &entries)
{
    QStringList out;
    for (const WeightEntry &e : entries)
        out << e.id + u' ' + QString::number(e.weightKg) + u' ' + e.recordedAt.toUtc().toIso8601String() + u' '
                   + e.note.value_or(u"-"_s);
    return out;
}

class WeightBlocPatchedStateTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // Every weigh-in in the table below lies before this moment.
        clock->setNow(DateTime::local(2025, 3, 3, 10, 0));
        bloc = machine();
        bloc->add(WeightFeatureAvailabilityChanged{true});
        settle(*bloc);
    }
    void TearDown() override { bloc->close(); }

    // Each call builds its own repository and event bus over the shared database. Two machines
    // therefore have only the stored records, the ids and the clock in common, and an event from
    // one cannot update the other.
    std::shared_ptr<WeightBloc> machine()
    {
        auto repository =
            std::make_shared<WeightRepositoryImpl>(std::make_shared<VorrelWeightLocalDataSource>(database),
                                                   std::make_shared<EventDispatcher>(std::make_shared<EventBus>()));
        return std::make_shared<WeightBloc>(
            WeightBloc::Dependencies{repository, std::make_shared<QuietReminders>(), uuid, clock});
    }
    // Pumps events until the machine is neither saving nor loading. A failure ends the wait too,
    // so the caller must check the status itself. On a timeout ASSERT_TRUE leaves only this
    // helper, not the test that called it.
    static void settle(WeightBloc &machine)
    {
        ASSERT_TRUE(testing::pumpUntil([&] {
            const WeightStatus status = machine.state().status;
            return status != WeightStatus::saving && status != WeightStatus::loading;
        }));
    }

    std::shared_ptr<testing::FakeUuidService> uuid = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<WeightBloc> bloc;
};

TEST_F(WeightBlocPatchedStateTest, AfterEachChangeTheKeptEntriesEqualAFreshLoad)
{
    // Reads the list when a step runs, not when the table is built, and returns a copy that stays
    // valid after the state changes.
    const auto entry = [&](int i) { return bloc->state().weightEntries.at(i); };
    // The steps build on each other, so their order matters: the edits and the delete pick entries
    // by the position that earlier steps gave them.
    const struct {
        const char *change;
        std::function<void()> apply;
    } steps[] = {
        {"a weigh-in now",
         [&] {
             bloc->add(WeightEntryAdded{72.5, DateTime::local(2025, 3, 3, 9, 0), u"صبح"_s});
         }},
        {"an older weigh-in",
         [&] {
             // Dated before the entry already kept, so it has to go in front of it and not at the
             // end.
             bloc->add(WeightEntryAdded{73, DateTime::local(2025, 2, 20, 8, 0)});
         }},
        {"one at the same minute as another",
         [&] {
             // Same time as the first weigh-in, so the kept list must break the tie the way a
             // fresh load does.
             bloc->add(WeightEntryAdded{72.8, DateTime::local(2025, 3, 3, 9, 0)});
         }},
        {"an edit that moves the oldest after the others",
         [&] {
             // The 20 February entry moves to 09:30 on 3 March, past both 09:00 entries, so it
             // goes from first to last.
             const WeightEntry oldest = entry(0);
             bloc->add(WeightEntryUpdated{oldest.id, 71.9, DateTime::local(2025, 3, 3, 9, 30), u"عصر"_s});
         }},
        {"a note-only edit",
         [&] {
             // Weight and time are passed back unchanged; only the note differs, and the position
             // should stay.
             const WeightEntry first = entry(0);
             bloc->add(WeightEntryUpdated{first.id, first.weightKg, first.recordedAt, u"بعد از ورزش"_s});
         }},
        {"a delete", [&] { bloc->add(WeightEntryDeleted{entry(1).id}); }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        settle(*bloc);
        // Without this check a failed write could pass, since an unchanged list may still equal an
        // unchanged store.
        ASSERT_EQ(bloc->state().status, WeightStatus::ready);

        // Created after the step has settled, so it loads a store that already holds the change.
        const auto fresh = machine();
        fresh->add(WeightStarted{});
        settle(*fresh);
        EXPECT_EQ(described(bloc->state().weightEntries), described(fresh->state().weightEntries));
        fresh->close();
    }
    // Three entries were added and one deleted; the edits do not change the count.
    EXPECT_EQ(bloc->state().weightEntries.size(), 2);
}

} // namespace
} // namespace vevuvi
