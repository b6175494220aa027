/*
 * Runs the pages of the energy map against a live EnergyBloc, with real use cases, a local store,
 * a clock that stands still and tasks from a list in memory. A test adds tasks or sends events and
 * then shows a page; page and test share one bloc, so what one changes the other reads from its
 * state. Sending and showing both wait until the bloc is idle and the widgets have caught up. The
 * fixture owns the shown page and destroys it before it closes the bloc.
 */
#pragma once

#include "core/design_system/motion/app_motion_policy.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "features/energy_map/data/repositories/energy_repository_impl.h"
#include "features/energy_map/domain/save_energy_profile.h"
#include "features/energy_map/domain/usecases/calculate_current_energy.h"
#include "features/energy_map/domain/usecases/energy_use_cases.h"
#include "features/energy_map/domain/usecases/get_energy_recommendation.h"
#include "features/energy_map/presentation/energy_bloc.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "support/event_pump.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

#include <QWidget>

#include <memory>

namespace vevuvi::testing {

// Tasks from a list; nothing else is asked of it here.
class ListedTasks final : public TaskRepository {
public:
    // Open to the tests, which may still add tasks after the bloc is built, because the
    // recommendation holds this same object.
    QList<Task> tasks;
    QCoro::Task<QList<Task>> getTasks(TaskFilter) override
    {
        QList<Task> copy = tasks; // co_return would move the member out
        co_return copy;
    }
    TaskWatch watchTasks(TaskFilter, TasksListener, ErrorListener) override { return {}; }
    QCoro::Task<std::optional<Task>> getTaskById(QString) override { co_return std::nullopt; }
    QCoro::Task<Task> createTask(Task task) override { co_return task; }
    QCoro::Task<Task> updateTask(Task task) override { co_return task; }
    QCoro::Task<void> deleteTask(QString) override { co_return; }
    QCoro::Task<Task> reorderKanbanTask(TaskStatus, QString, double) override { throw std::logic_error("unused"); }
};

// A real EnergyBloc over the real use cases and a store in a temporary folder, the clock at
// 2025-06-15 07:30 local; motion off.
class EnergyPageFixture : public StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // Both settings are static and not tied to one page, so they are made before any page is
        // built. A page then reaches its final look without waiting for an animation.
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
        clock->setAutoAdvance(Duration::zero());
        clock->setNow(DateTime::local(2025, 6, 15, 7, 30));
        repository = std::make_shared<EnergyRepositoryImpl>(
            std::make_shared<VorrelEnergyLocalDataSource>(database), std::make_shared<DisabledEnergyRemoteDataSource>(),
            std::make_shared<EventDispatcher>(std::make_shared<EventBus>()), clock);
        auto current = std::make_shared<CalculateCurrentEnergy>(repository, clock);
        bloc = std::make_shared<EnergyBloc>(
            EnergyBloc::Dependencies{std::make_shared<GetEnergyProfile>(repository),
                                     std::make_shared<SaveEnergyProfile>(repository, uuid, clock),
                                     std::make_shared<SubmitMorningCheckIn>(repository, uuid, clock), current,
                                     std::make_shared<GetEnergyRecommendation>(current, tasks), repository, clock});
    }
    // The page goes first because it works on the bloc, which has to be open as long as the page
    // lives. The turns at the end let work that is still queued run while the store exists.
    void TearDown() override
    {
        page.reset();
        bloc->close();
        pumpTurns(10, 5);
    }
    // An empty queue means that the bloc is done, not the widgets: what they post in answer to the
    // new state needs some more turns of the event loop.
    void settle()
    {
        ASSERT_TRUE(pumpUntil([&] { return bloc->pendingEvents() == 0; }));
        pumpTurns(10, 5);
    }
    void send(EnergyEvent event)
    {
        bloc->add(std::move(event));
        settle();
    }
    // Takes ownership of the page and returns it with its own type, as the member knows it just as
    // a QWidget. The new page is constructed before the old one is destroyed, and every pointer
    // from an earlier show() is invalid from then on. The default size is a narrow window.
    template <typename Page>
    Page *show(Page *built, QSize size = {500, 900})
    {
        page.reset(built);
        built->resize(size);
        built->show();
        settle();
        return built;
    }
    // `count` open tasks of every energy requirement, `minutes` long.
    void addTasks(int count, int minutes = 30)
    {
        for (int i = 0; i < count; ++i) {
            TaskFields f;
            // The count starts at 0 in each call, so a second call in one test would repeat the
            // ids.
            f.id = QStringLiteral("t%1").arg(i);
            f.title = QStringLiteral("کار %1").arg(i);
            f.status = TaskStatus::planned;
            // Goes round the first three values: eight tasks give three of value 0, three of value
            // 1 and two of value 2.
            f.energyRequirement = TaskEnergyRequirement(i % 3);
            f.estimatedDuration = std::chrono::minutes(minutes);
            tasks->tasks << Task(f);
        }
    }

    std::shared_ptr<FakeUuidService> uuid = std::make_shared<FakeUuidService>();
    std::shared_ptr<ListedTasks> tasks = std::make_shared<ListedTasks>();
    std::shared_ptr<EnergyRepositoryImpl> repository;
    std::shared_ptr<EnergyBloc> bloc;
    std::unique_ptr<QWidget> page;
};

} // namespace vevuvi::testing
