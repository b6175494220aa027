#pragma once

#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "features/tasks/data/datasources/task_remote_data_source.h"
#include "features/tasks/data/repositories/task_repository_impl.h"
#include "features/tasks/task_store_fixture.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace vevuvi::testing {

// The repository over a real store, with every dispatched event recorded in order.
class TaskRepositoryFixture : public TaskStoreFixture {
protected:
    void SetUp() override
    {
        TaskStoreFixture::SetUp();
        repository = std::make_shared<TaskRepositoryImpl>(local, std::make_shared<DisabledTaskRemoteDataSource>(),
                                                          dispatcher, clock);
        dispatcher->registerHandler<DomainEvent>(
            {this, QStringLiteral("record")},
            [this](std::shared_ptr<const DomainEvent> event) { events.push_back(std::move(event)); });
    }

    // The dispatched events' names, in order.
    QStringList eventNames() const
    {
        QStringList names;
        for (const auto &event : events)
            names << event->name();
        return names;
    }

    template <typename E>
    std::shared_ptr<const E> eventAt(std::size_t index) const
    {
        return index < events.size() ? std::dynamic_pointer_cast<const E>(events[index]) : nullptr;
    }

    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(bus);
    std::shared_ptr<TaskRepositoryImpl> repository;
    std::vector<std::shared_ptr<const DomainEvent>> events;
};

} // namespace vevuvi::testing
