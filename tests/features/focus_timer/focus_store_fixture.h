/*
 * Runs the local data source and the repository on the store fixture's database, with the remote
 * side disabled. Saves go through the repository, and the events it dispatches end up in a list
 * that tests can read or clear. A derived fixture has to call this SetUp before it uses the
 * repository, which is null until then.
 */
#pragma once

#include "core/database/app_database.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "features/focus_timer/data/datasources/vorrel_focus_local_data_source.h"
#include "features/focus_timer/data/repositories/focus_repository_impl.h"

#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <vector>

namespace vevuvi::testing {

// The focus repository over a real store, with every dispatched event recorded in order. The
// clock stands still unless a test moves it.
class FocusStoreFixture : public StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        clock->setAutoAdvance(Duration::zero());
        clock->setNow(DateTime::utc(2024, 3, 20, 8, 0));
        local = std::make_shared<VorrelFocusLocalDataSource>(database);
        repository = std::make_shared<FocusRepositoryImpl>(local, std::make_shared<DisabledFocusRemoteDataSource>(),
                                                           dispatcher, clock);
        dispatcher->registerHandler<DomainEvent>(
            {this, QStringLiteral("record")},
            [this](std::shared_ptr<const DomainEvent> event) { events.push_back(std::move(event)); });
    }

    QStringList eventNames() const
    {
        // Repeats are kept, so a test can count how often an event was sent.
        QStringList names;
        for (const auto &event : events)
            names << event->name();
        return names;
    }

    // Writes past the repository, so the value reaches the store as given, even one the repository
    // would not produce.
    void putRaw(const QString &key, const Value &value)
    {
        database->put(QStringLiteral("vevuvi_focus_sessions"), Value(key), value);
    }

    // Blocks until the save is done and returns the repository's result, not the argument.
    FocusSession save(const FocusSession &session)
    {
        return vevuvi::testing::waitFor(repository->saveSession(session));
    }

    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    // Built from `bus`, which must stay declared above it because members are initialized in
    // declaration order.
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(bus);
    std::shared_ptr<VorrelFocusLocalDataSource> local;
    std::shared_ptr<FocusRepositoryImpl> repository;
    std::vector<std::shared_ptr<const DomainEvent>> events;
};

} // namespace vevuvi::testing
