/*
 * Gives tests a habit repository that works on a real local store with the remote side disabled.
 * Changes made through the repository are sent out by the dispatcher, and a handler for the base
 * event type puts them in one list. Tests write through the repository, then read that list back
 * as names or as typed events.
 */
#pragma once

#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/events/feature_data_changed_event.h"
#include "core/events/goal_connection_changed_event.h"
#include "core/events/habit_events.h"
#include "features/habit_tracker/data/datasources/habit_remote_data_source.h"
#include "features/habit_tracker/data/datasources/vorrel_habit_local_data_source.h"
#include "features/habit_tracker/data/repositories/habit_repository_impl.h"
#include "features/habit_tracker/habit_samples.h"
#include "support/store_scope_fixture.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace vevuvi::testing {

// The habit repository over a started store in a temporary folder, with every dispatched
// event recorded in order.
class HabitRepositoryFixture : public StoreScopeFixture {
protected:
    void SetUp() override
    {
        // Comes first, because the data source and the repository below are built from the
        // database and clock of the base fixture.
        initialize();
        local = std::make_shared<VorrelHabitLocalDataSource>(database);
        repository = std::make_shared<HabitRepositoryImpl>(local, std::make_shared<DisabledHabitRemoteDataSource>(),
                                                           dispatcher, clock);
        dispatcher->registerHandler<DomainEvent>(
            {this, QStringLiteral("record")},
            [this](std::shared_ptr<const DomainEvent> event) { events.push_back(std::move(event)); });
    }

    // "<event name>:<change type>" for data and goal events, the name otherwise.
    QStringList eventNames() const
    {
        QStringList names;
        for (const auto &event : events) {
            // The more specific types are tried first; other events fall through to their plain
            // name.
            if (auto data = std::dynamic_pointer_cast<const FeatureDataChangedEvent>(event))
                names << u"data:"_s + data->changeType();
            else if (auto goal = std::dynamic_pointer_cast<const GoalConnectionChangedEvent>(event))
                names << u"goal:"_s + enumName(goal->changeType());
            else
                names << event->name();
        }
        return names;
    }

    // Matches by dynamic cast, so events of a type derived from E are found too, in the order they
    // were sent.
    template <typename E>
    std::vector<std::shared_ptr<const E>> eventsOf() const
    {
        std::vector<std::shared_ptr<const E>> found;
        for (const auto &event : events) {
            if (auto typed = std::dynamic_pointer_cast<const E>(event))
                found.push_back(typed);
        }
        return found;
    }

    // Gives back the habit as built here, not the one createHabit returns.
    Habit addHabit(HabitFields fields)
    {
        Habit habit(std::move(fields));
        testing::wait(repository->createHabit(habit));
        return habit;
    }

    // Writes to the database directly, past the repository and its data source, so a test can
    // plant a stored value of its choice.
    void putRaw(const QString &box, const QString &key, const Value &value) { database->put(box, Value(key), value); }

    // Declared before the dispatcher, whose initializer uses it.
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(bus);
    std::shared_ptr<VorrelHabitLocalDataSource> local;
    std::shared_ptr<HabitRepositoryImpl> repository;
    std::vector<std::shared_ptr<const DomainEvent>> events;
};

} // namespace vevuvi::testing
