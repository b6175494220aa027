// The energy machine over the real use cases and store, with tasks from a list.
#include "features/energy_map/presentation/energy_bloc.h"

#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "features/energy_map/data/repositories/energy_repository_impl.h"
#include "features/energy_map/domain/save_energy_profile.h"
#include "features/energy_map/domain/usecases/calculate_current_energy.h"
#include "features/energy_map/domain/usecases/energy_use_cases.h"
#include "features/energy_map/domain/usecases/get_energy_recommendation.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include "support/event_pump.h"
#include "support/fake_uuid_service.h"
#include "support/persian_text.h"
#include "support/store_scope_fixture.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::PersianTextEq;

// Tasks from a list; nothing else is asked of it here.
class ListedTasks final : public TaskRepository {
public:
    QList<Task> tasks;
    // The filter is ignored, so whatever the caller asks for, the whole list comes back. Choosing
    // among the tasks is left to the code under test.
    QCoro::Task<QList<Task>> getTasks(TaskFilter) override { co_return tasks; }
    // Hands back an empty watch and never calls the listener. A change to the list is seen at the
    // next getTasks and not before.
    TaskWatch watchTasks(TaskFilter, TasksListener, ErrorListener) override { return {}; }
    QCoro::Task<std::optional<Task>> getTaskById(QString) override { co_return std::nullopt; }
    QCoro::Task<Task> createTask(Task task) override { co_return task; }
    QCoro::Task<Task> updateTask(Task task) override { co_return task; }
    QCoro::Task<void> deleteTask(QString) override { co_return; }
    // Has no co_return, so it is a plain function and throws at the call, not when a task is
    // awaited.
    QCoro::Task<Task> reorderKanbanTask(TaskStatus, QString, double) override { throw std::logic_error("unused"); }
};

class EnergyBlocTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // Stops the clock, so a check-in and a later load fall at the same moment of the same day.
        clock->setAutoAdvance(Duration::zero());
        clock->setNow(DateTime::local(2024, 3, 20, 7, 30));
        repository = std::make_shared<EnergyRepositoryImpl>(
            std::make_shared<VorrelEnergyLocalDataSource>(database), std::make_shared<DisabledEnergyRemoteDataSource>(),
            std::make_shared<EventDispatcher>(std::make_shared<EventBus>()), clock);
        // Built without a context port. The bloc and the recommendation share this one object, so
        // both work out the energy in the same way.
        auto current = std::make_shared<CalculateCurrentEnergy>(repository, clock);
        TaskFields light;
        light.id = u"t1"_s;
        light.title = u"گزارش"_s;
        light.status = TaskStatus::planned;
        // A recovery task is kept even at low levels, so the recommendation does not hang on the
        // exact energy.
        light.energyRequirement = TaskEnergyRequirement::recovery;
        tasks->tasks = {Task(light)};
        bloc = std::make_shared<EnergyBloc>(
            EnergyBloc::Dependencies{std::make_shared<GetEnergyProfile>(repository),
                                     std::make_shared<SaveEnergyProfile>(repository, uuid, clock),
                                     std::make_shared<SubmitMorningCheckIn>(repository, uuid, clock), current,
                                     std::make_shared<GetEnergyRecommendation>(current, tasks), repository, clock});
    }

    // Waits until the bloc has handled the event, so the state can be read straight after. The
    // ASSERT leaves just this helper: the test goes on after a failure here.
    void send(EnergyEvent event)
    {
        bloc->add(std::move(event));
        ASSERT_TRUE(testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }));
    }

    std::shared_ptr<testing::FakeUuidService> uuid = std::make_shared<testing::FakeUuidService>();
    // Exists before SetUp runs and is handed to the recommendation there. The bloc sees this same
    // object, not a copy of its list.
    std::shared_ptr<ListedTasks> tasks = std::make_shared<ListedTasks>();
    std::shared_ptr<EnergyRepositoryImpl> repository;
    std::shared_ptr<EnergyBloc> bloc;
};

// Without a profile the current energy cannot be calculated, but the check-in is already stored by
// then. The bloc must not turn that into a failure, so current stays empty while the status is
// ready.
TEST_F(EnergyBlocTest, ACheckInWithoutAProfileIsReportedAsStored)
{
    send(EnergyStarted{u"u1"_s});
    EXPECT_EQ(bloc->state().status, EnergyViewStatus::ready);
    EXPECT_FALSE(bloc->state().lastCheckIn);
    // Seven hours of sleep, sixes and a stress of 4 give the good plan.
    send(MorningCheckInRequested{420, 6, 6, 6, 4, 6, u"خوب"_s});
    EXPECT_EQ(bloc->state().status, EnergyViewStatus::ready);
    EXPECT_FALSE(bloc->state().failure);
    EXPECT_FALSE(bloc->state().current);
    // ASSERT and not EXPECT: the test must stop here if the value is missing, as the lines below
    // dereference it.
    ASSERT_TRUE(bloc->state().lastCheckIn);
    ASSERT_TRUE(bloc->state().planRecommendation);
    EXPECT_EQ(bloc->state().planRecommendation->level, DailyCapacityLevel::good);
    EXPECT_THAT(*bloc->state().message, PersianTextEq(u"چک‌این صبحگاهی ثبت شد."_s));

    // A later load finds the check-in and its plan, still without a profile.
    send(EnergyStarted{u"u1"_s});
    EXPECT_FALSE(bloc->state().profile);
    EXPECT_TRUE(bloc->state().planRecommendation);
}

TEST_F(EnergyBlocTest, ASavedProfileGivesTheEnergyOfNowAndItsMessageStays)
{
    send(EnergyStarted{u"u1"_s});
    send(EnergyProfileSaveRequested{Chronotype::earlyBird, 6, {}});
    EXPECT_EQ(bloc->state().status, EnergyViewStatus::ready);
    ASSERT_TRUE(bloc->state().profile);
    ASSERT_TRUE(bloc->state().current);
    // No blocks and no check-in, so the level is the saved baseline of 6.
    EXPECT_EQ(bloc->state().current->level, 6);
    // The number tells a new message from one that is merely still there. A refresh builds a new
    // state but carries text and number over, so a view that compares numbers does not show it
    // twice.
    const quint64 number = bloc->state().messageNumber;
    send(EnergyRefreshRequested{});
    EXPECT_THAT(*bloc->state().message, PersianTextEq(u"نقشهٔ انرژی ذخیره شد."_s));
    EXPECT_EQ(bloc->state().messageNumber, number) << "the kept message is not a new one";
    EXPECT_EQ(bloc->state().recommendedTasks.size(), 1);
}

TEST_F(EnergyBlocTest, AFailedSaveShowsTheReasonAndKeepsTheData)
{
    send(EnergyStarted{u"u1"_s});
    // 12 lies outside the range of 1 to 10, so the save is refused before anything is written; the
    // empty read from the repository below confirms it.
    send(EnergyProfileSaveRequested{Chronotype::earlyBird, 12, {}});
    EXPECT_EQ(bloc->state().status, EnergyViewStatus::failure);
    ASSERT_TRUE(bloc->state().failure);
    EXPECT_THAT(bloc->state().failure->message(), PersianTextEq(u"انرژی پایه باید بین ۱ تا ۱۰ باشد."_s));
    EXPECT_FALSE(repository->getProfile(u"u1"_s));
    // The same failure again is a second message.
    const quint64 number = bloc->state().messageNumber;
    // The text is the same as before, so the number alone can tell a view to show it again.
    send(EnergyProfileSaveRequested{Chronotype::earlyBird, 12, {}});
    EXPECT_EQ(bloc->state().messageNumber, number + 1);
}

} // namespace
} // namespace vevuvi
