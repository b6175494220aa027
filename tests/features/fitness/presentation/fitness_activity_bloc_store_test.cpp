// The activity log machine over the real repository and a store in a temporary folder: after
// each change the kept list moves only the changed activity, and it stays what a fresh read of
// the store gives (ties of equal starts by id, another user's records left out).
#include "features/fitness/presentation/fitness_activity_bloc.h"

#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "features/fitness/data/datasources/vorrel_fitness_local_data_source.h"
#include "features/fitness/data/repositories/fitness_repository_impl.h"
#include "features/fitness/domain/usecases/delete_activity.h"
#include "features/fitness/domain/usecases/get_activities.h"
#include "features/fitness/domain/usecases/save_activity.h"
#include "support/event_pump.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Runs one script of creates, edits, deletes and undos through the machine, each step building on
// the list the step before it left. The fixture opens the store, saves a record of another user
// straight through the repository and then sends events one at a time, waiting until none is
// pending. After each step the ids are compared with a written-out order and the full records with
// what the repository reads back. The steps therefore depend on their order and cannot be run
// alone.
const QString kKeptUser = u"u-1"_s;

// The id service is shared by the data source and the machine, so an id a test queues must be used
// up by the next create before another is queued.
class FitnessActivityBlocStoreTest : public testing::StoreScopeFixture {
protected:
    // initialize() comes first, because the repository is then built over the base fixture's
    // database.
    void SetUp() override
    {
        initialize();
        repository =
            std::make_shared<FitnessRepositoryImpl>(std::make_shared<VorrelFitnessLocalDataSource>(database, uuids),
                                                    std::make_shared<const FitnessDataIntegrityService>(),
                                                    std::make_shared<EventDispatcher>(std::make_shared<EventBus>()));
        bloc = std::make_shared<FitnessActivityBloc>(FitnessActivityBloc::Dependencies{
            std::make_shared<GetActivities>(repository), std::make_shared<SaveActivity>(repository),
            std::make_shared<DeleteActivity>(repository), uuids, clock});
        // The first start (an hour before the clock's now) and another user's record at it.
        base = clock->now().subtract(1h);
        // Its start equals that of several of the test's records. A read that ignored the user
        // would show k between c and m.
        FitnessActivity other{.id = u"k"_s,
                              .userId = u"u-2"_s,
                              .type = FitnessActivityType::running,
                              .startedAt = base,
                              .duration = 20min,
                              .createdAt = base,
                              .updatedAt = base};
        // Waiting here puts the record in the store before the first event is sent.
        testing::waitFor(repository->saveActivity(other));
    }
    // Closes first and then pumps until nothing is pending, so queued work ends while the members
    // it uses still exist.
    void TearDown() override
    {
        bloc->close();
        testing::pumpUntil([this] { return bloc->pendingEvents() == 0; });
    }

    // Returns once no event is pending, so the caller may read the state straight away.
    void send(FitnessActivityEvent event)
    {
        bloc->add(std::move(event));
        testing::pumpUntil([this] { return bloc->pendingEvents() == 0; });
    }

    // A larger back means an older start, and a negative one a newer: -2min gives base plus two
    // minutes, still in the past because base lies an hour before now. An empty title is passed on
    // as no title.
    FitnessActivityInput keptInput(Duration back, const QString &title = {})
    {
        return FitnessActivityInput{.type = FitnessActivityType::walking,
                                    .title = title.isEmpty() ? std::nullopt : std::optional(title),
                                    .startedAt = base.subtract(back),
                                    .duration = 30min};
    }

    // Both time bounds are left open, so the result is the user's whole log in the repository's
    // own order.
    QList<FitnessActivity> freshRead()
    {
        return testing::waitFor(repository->getActivities(kKeptUser, std::nullopt, std::nullopt));
    }

    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<FitnessRepositoryImpl> repository;
    std::shared_ptr<FitnessActivityBloc> bloc;
    DateTime base;
};

TEST_F(FitnessActivityBlocStoreTest, EveryChangeLeavesTheListAFreshReadGives)
{
    send(FitnessActivityStarted{kKeptUser});
    ASSERT_EQ(bloc->state().status, FitnessActivityStatus::ready);
    // The empty list also shows that the other user's record, already stored, is left out.
    ASSERT_TRUE(bloc->state().activities.isEmpty());

    // The id and offset are captured by value because the returned function runs later, when the
    // arguments are gone. The id is queued just before the event and doubles as the request id.
    const auto create = [this](const QString &id, Duration back) {
        return [this, id, back] {
            uuids->enqueue(id);
            send(FitnessActivityCreateRequested{keptInput(back), id});
        };
    };
    const auto update = [this](const QString &id, Duration back, const QString &title = {}) {
        return [this, id, back, title] { send(FitnessActivityUpdateRequested{id, keptInput(back, title), id}); };
    };
    const auto remove = [this](const QString &id) { return [this, id] { send(FitnessActivityDeleteRequested{id}); }; };
    const auto undo = [this] { send(FitnessActivityUndoRequested{}); };
    // Holds the action as a function so that building the table changes nothing; the effects
    // happen in the loop, in table order.
    struct Step {
        const char *name;
        std::function<void()> run;
        QStringList ids;
    };
    // Newest start first, then the smaller id. After four steps c, m and x start at base and d two
    // hours earlier. Moving m to three hours earlier puts it behind d, and moving d to base places
    // it between c and x.
    const Step steps[] = {
        {"the first", create(u"m"_s, 0h), {u"m"_s}},
        {"an equal start with a smaller id goes first", create(u"c"_s, 0h), {u"c"_s, u"m"_s}},
        {"an equal start with a larger id goes after", create(u"x"_s, 0h), {u"c"_s, u"m"_s, u"x"_s}},
        {"an older start goes last", create(u"d"_s, 2h), {u"c"_s, u"m"_s, u"x"_s, u"d"_s}},
        {"an edit moves an entry back", update(u"m"_s, 3h), {u"c"_s, u"x"_s, u"d"_s, u"m"_s}},
        {"an edit onto equal starts takes its id's place", update(u"d"_s, 0h), {u"c"_s, u"d"_s, u"x"_s, u"m"_s}},
        {"an edit that keeps the start stays", update(u"x"_s, 0h, u"عصر"_s), {u"c"_s, u"d"_s, u"x"_s, u"m"_s}},
        {"undoing the edit", undo, {u"c"_s, u"d"_s, u"x"_s, u"m"_s}},
        {"a delete", remove(u"c"_s), {u"d"_s, u"x"_s, u"m"_s}},
        {"undoing the delete", undo, {u"c"_s, u"d"_s, u"x"_s, u"m"_s}},
        {"a newest start goes first", create(u"z"_s, -1min), {u"z"_s, u"c"_s, u"d"_s, u"x"_s, u"m"_s}},
        {"undoing the create", undo, {u"c"_s, u"d"_s, u"x"_s, u"m"_s}},
        {"an edit moves an entry forward", update(u"m"_s, -2min), {u"m"_s, u"c"_s, u"d"_s, u"x"_s}},
        {"undoing it moves it back", undo, {u"c"_s, u"d"_s, u"x"_s, u"m"_s}},
    };
    for (const Step &step : steps) {
        // The checks are the same for each step, so the trace is what names the failing one.
        SCOPED_TRACE(step.name);
        step.run();
        const FitnessActivityState &state = bloc->state();
        ASSERT_EQ(state.status, FitnessActivityStatus::ready);
        QStringList ids;
        for (const FitnessActivity &a : state.activities)
            ids.append(a.id);
        EXPECT_EQ(ids, step.ids);
        // Compares whole records, so a field changed in the list but not in the store shows up
        // even when the order is right.
        EXPECT_EQ(state.activities, freshRead());
    }
    // The script ends as c, d, x, m, so index 2 is x, whose title must have gone with the undone
    // edit.
    EXPECT_EQ(bloc->state().activities.at(2).title, std::nullopt);
}

} // namespace
} // namespace vevuvi
