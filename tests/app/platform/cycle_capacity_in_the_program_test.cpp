// The cycle tracker's capacity context on the configured container of the running program: the
// energy map's port is the cycle adapter, and a port another feature registered first stays.
#include "program_fixture.h"

#include "features/cycle_tracker/adapters/vevuvi_cycle_capacity_context_adapter.h"
#include "features/cycle_tracker/adapters/vevuvi_cycle_life_data_adapter.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/energy_map/domain/save_energy_profile.h"
#include "features/energy_map/domain/usecases/calculate_current_energy.h"
#include "support/persian_text.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// The same text is expected from the port and from the energy state, so the estimate has to pass
// the adapter's note on.
const QString kCycleCapacityNote = u"وضعیت جسمی احتمالی نزدیک این روزها فقط بهعنوان یک زمینه کوچک در نظر گرفته شده."_s;

// Gives the same context for any date and user. Its note differs from the cycle adapter's, so a
// result shows which of the two ports was asked.
class CapacityPortOfAnotherFeature final : public DailyCapacityContextPort {
public:
    QCoro::Task<std::optional<DailyCapacityContext>> loadContext(DateTime, QString) override
    {
        co_return DailyCapacityContext{.capacityAdjustment = -0.5, .note = u"another feature"_s};
    }
};

class CycleCapacityInTheProgramTest : public testing::ProgramFixture {
protected:
    DateTime localToday() const
    {
        const DateTime now = clock->now().toLocal();
        return DateTime::local(now.year(), now.month(), now.day());
    }

    // A period that began 29 days ago: the next one is expected today.
    void seedPeriodExpectedToday()
    {
        // Counting back from the clock's day keeps the record right on whatever date the fixture
        // stands. The period runs from start to start + 4, five days with both ends, so it ended
        // 25 days ago.
        const DateTime start = addCalendarDays(localToday(), -29);
        wait(container.get<CycleRepository>()->saveCycle(MenstrualCycle({.id = u"cycle-1"_s,
                                                                         .userId = u"u1"_s,
                                                                         .startDate = start,
                                                                         .periodEndDate = addCalendarDays(start, 4),
                                                                         .periodEndStatus = PeriodEndStatus::ended,
                                                                         .createdAt = start,
                                                                         .updatedAt = start})));
        // Saved for u1, the user who owns the cycle above and for whom the tests ask the estimate.
        wait(container.get<SaveEnergyProfile>()->call(6, {}, Chronotype::balanced, u"u1"_s));
    }
};

TEST_F(CycleCapacityInTheProgramTest, TheCycleAdapterIsTheCapacityPortAndTheEnergyEstimateTakesItsContext)
{
    const auto port = container.get<DailyCapacityContextPort>();
    // An ASSERT, because the numbers and the note below mean nothing if another port answers.
    ASSERT_NE(std::dynamic_pointer_cast<VevuviCycleCapacityContextAdapter>(port), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<VevuviCycleLifeDataAdapter>(container.get<CycleLifeDataPort>()), nullptr);
    seedPeriodExpectedToday();

    const std::optional<DailyCapacityContext> context = wait(port->loadContext(clock->now(), u"u1"_s));
    ASSERT_TRUE(context);
    // Compared within 1e-9, since -0.16 has no exact binary form.
    EXPECT_NEAR(context->capacityAdjustment, -0.16, 1e-9);
    EXPECT_PERSIAN_EQ(context->note, kCycleCapacityNote);

    const CurrentEnergyState energy = wait(container.get<CalculateCurrentEnergy>()->call(u"u1"_s));
    // Exactly one note: the context reached the estimate, and it did so once.
    ASSERT_EQ(energy.contextNotes.size(), 1);
    EXPECT_PERSIAN_EQ(energy.contextNotes.front(), kCycleCapacityNote);
    // Another user has no cycle records: no context.
    EXPECT_FALSE(wait(port->loadContext(clock->now(), u"u2"_s)));
}

class CycleCapacityWithAnotherPortTest : public CycleCapacityInTheProgramTest {
protected:
    void SetUp() override
    {
        // Has to come before the base SetUp, in which the program makes its own registrations;
        // after it, the cycle adapter would already hold the port.
        container.registerSingleton<DailyCapacityContextPort>(other);
        CycleCapacityInTheProgramTest::SetUp();
    }

    // Created with the test object, so it exists when SetUp runs, and kept so that the container's
    // answer can be compared by pointer.
    std::shared_ptr<CapacityPortOfAnotherFeature> other = std::make_shared<CapacityPortOfAnotherFeature>();
};

TEST_F(CycleCapacityWithAnotherPortTest, APortRegisteredFirstStays)
{
    EXPECT_EQ(container.get<DailyCapacityContextPort>(), other);
    // This is the record that yields the adapter's note in the test above. Here the estimate must
    // carry the other port's note alone, so the adapter neither replaces it nor adds to it.
    seedPeriodExpectedToday();
    const CurrentEnergyState energy = wait(container.get<CalculateCurrentEnergy>()->call(u"u1"_s));
    EXPECT_EQ(energy.contextNotes, QStringList{u"another feature"_s});
}

} // namespace
} // namespace vevuvi
