// The energy and fatigue estimate, as numbers, and its inputs gathered from the store.
#include "features/energy_map/domain/services/energy_calculator.h"

#include "core/errors/app_exception.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "features/energy_map/data/repositories/energy_repository_impl.h"
#include "features/energy_map/domain/usecases/calculate_current_energy.h"

#include "support/persian_text.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::PersianTextEq;

// The table's sleep records, the saved profile and the store tests' clock are all set relative to
// this instant, so each age below is exact: a wake time of kNow - 48h is precisely two days old.
// It is 10:00 local, minute 600 of the day.
const DateTime kNow = DateTime::local(2024, 3, 20, 10, 0);

// Belongs to user u1, whom the store tests later calculate for. Without blocks the level has just
// the baseline to rest on for the time of day.
EnergyProfile profileWith(int baseline, QList<EnergyTimeBlock> blocks = {})
{
    return EnergyProfile({u"p"_s, u"u1"_s, Chronotype::balanced, baseline, std::move(blocks), kNow, kNow, 1});
}

// The sleep values come last here so that they can be left out, but the braces fill the record by
// position, where they stand before the scores. Swapping two ints there would still compile and
// quietly change the numbers.
MorningCheckIn checkIn(int mood, int energy, int stress, std::optional<int> sleepMinutes = std::nullopt,
                       std::optional<int> quality = std::nullopt)
{
    return {u"c"_s, u"u1"_s, kNow, sleepMinutes, quality, mood, energy, stress, 5, QString(), kNow};
}

// The sleep ends three hours before kNow and its start is counted back from there. A negative
// length therefore puts the start after the wake time: -1h starts at kNow - 2h and wakes at kNow -
// 3h.
SleepRecord sleepOf(Duration length, int quality, int interruptions = 0)
{
    return {u"s"_s, u"u1"_s, kNow - 3h - length, kNow - 3h, quality, interruptions, kNow};
}

// One row of inputs with the result it must give. An empty optional means that the calculator gets
// no such input, which differs from getting one with low scores.
struct EnergyCase {
    const char *name;
    EnergyProfile profile;
    std::optional<MorningCheckIn> checkIn;
    std::optional<SleepRecord> sleep;
    std::optional<DailyCapacityContext> context;
    int level;
    // Compared within 0.005, so two decimals are enough in the table.
    double fatigue;
};

class EnergyCalculatorTest : public ::testing::TestWithParam<EnergyCase> {};

TEST_P(EnergyCalculatorTest, GivesTheLevelAndFatigue)
{
    const EnergyCase &c = GetParam();
    // The calculator takes the context before the profile and the sleep last, while the rows list
    // profile, check-in, sleep, context.
    const CurrentEnergyState state = EnergyCalculator().calculate(kNow, c.checkIn, c.context, c.profile, c.sleep);
    EXPECT_EQ(state.level, c.level);
    EXPECT_NEAR(state.fatigue, c.fatigue, 0.005);
    // The texts themselves are checked in EnergyAdviceTest; here the advice must belong to the
    // final level, after sleep and context have moved it.
    EXPECT_EQ(state.advice, EnergyCalculator::adviceFor(c.level));
}

// One block over minutes 0 to 1440, so the score applies at kNow whatever hour that is.
QList<EnergyTimeBlock> kAllDay(int score)
{
    return {{0, 1440, score, u"روز"_s}};
}

// The fatigue rows build on each other. Seven hours at quality 10 stay at 0.75, the same as no
// sleep record; no sleep at all adds 5.0 and gives 5.75. A wake time before the start counts as
// zero length, and its two interruptions add 0.35 each: 5.75 + 0.7 = 6.45. The context rows keep
// 0.75, since a context moves the level and not the fatigue. The lambda at the end names the
// tests, and GoogleTest needs those names unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Inputs, EnergyCalculatorTest,
    ::testing::Values(
        EnergyCase{"baselineOnly", profileWith(6), std::nullopt, std::nullopt, std::nullopt, 6, 0.75},
        EnergyCase{"bestMorning", profileWith(6, kAllDay(10)), checkIn(10, 10, 1, 480, 10), sleepOf(8h, 10),
                   std::nullopt, 10, 0.15},
        EnergyCase{"worstMorning", profileWith(6, kAllDay(2)), checkIn(1, 1, 10, 240, 2), std::nullopt, std::nullopt, 1,
                   9.39},
        EnergyCase{"sevenHoursNoDebt", profileWith(6), std::nullopt, sleepOf(7h, 10), std::nullopt, 7, 0.75},
        EnergyCase{"noSleepFullDebt", profileWith(6), std::nullopt, sleepOf(0min, 10), std::nullopt, 5, 5.75},
        EnergyCase{"wakeBeforeStart", profileWith(6), std::nullopt, sleepOf(-1h, 10, 2), std::nullopt, 5, 6.45},
        // 5.662 before the context: −0.16 stays at 6, −0.17 falls to 5.
        EnergyCase{"contextWithoutCheckIn", profileWith(6), std::nullopt, std::nullopt,
                   DailyCapacityContext{-0.16, u"n"_s}, 6, 0.75},
        EnergyCase{"contextWithoutCheckInLower", profileWith(6), std::nullopt, std::nullopt,
                   DailyCapacityContext{-0.17, u"n"_s}, 5, 0.75},
        // With a check-in the context counts 0.35: −0.4 gives −0.14 and −0.5 gives −0.175.
        EnergyCase{"contextWithCheckIn", profileWith(6), checkIn(5, 6, 5), std::nullopt,
                   DailyCapacityContext{-0.4, u"n"_s}, 6, 0.75},
        EnergyCase{"contextWithCheckInLower", profileWith(6), checkIn(5, 6, 5), std::nullopt,
                   DailyCapacityContext{-0.5, u"n"_s}, 5, 0.75}),
    [](const ::testing::TestParamInfo<EnergyCase> &info) { return std::string(info.param.name); });

TEST(EnergyAdviceTest, AdviceAndNotesFollowTheLevelAndTheContext)
{
    // Levels 3 and 4 are neighbours with different texts, so they fix the edge between the light
    // and the middle advice.
    EXPECT_THAT(EnergyCalculator::adviceFor(7), PersianTextEq(u"بازهٔ مناسبی برای کار عمیق و تحلیلی است."_s));
    EXPECT_THAT(EnergyCalculator::adviceFor(4),
                PersianTextEq(u"انرژی متوسط است؛ کارهای روتین مناسب‌ترند."_s));
    EXPECT_THAT(EnergyCalculator::adviceFor(3), PersianTextEq(u"امروز بهتر است کارهای سبک و بازیابی را انتخاب کنی."_s));
    const EnergyCalculator calculator;
    // An adjustment as small as 0.04 leaves no note, although the context carries a text.
    EXPECT_TRUE(
        calculator.calculate(kNow, std::nullopt, DailyCapacityContext{0.04, u"کم"_s}, profileWith(6), std::nullopt)
            .contextNotes.isEmpty());
    EXPECT_EQ(
        calculator.calculate(kNow, std::nullopt, DailyCapacityContext{-1.0, u"کم"_s}, profileWith(6), std::nullopt)
            .contextNotes,
        QStringList{u"کم"_s});
}

// Stands for an optional input that breaks. The count proves that the use case really asked for
// the context, which a good result alone would not show.
class FailingCapacity final : public DailyCapacityContextPort {
public:
    QCoro::Task<std::optional<DailyCapacityContext>> loadContext(DateTime, QString) override
    {
        ++calls;
        throw std::runtime_error("cycle data unreadable");
        // Never reached, but it makes this function a coroutine. Without it the exception would
        // leave the call itself instead of being kept in the task and thrown again where the task
        // is awaited.
        co_return std::nullopt;
    }
    int calls = 0;
};

class CalculateCurrentEnergyTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // The clock must stand still: the sleep that woke exactly 48 hours ago would otherwise
        // slip past the limit between saving and calculating.
        clock->setAutoAdvance(Duration::zero());
        clock->setNow(kNow);
        repository = std::make_shared<EnergyRepositoryImpl>(
            std::make_shared<VorrelEnergyLocalDataSource>(database), std::make_shared<DisabledEnergyRemoteDataSource>(),
            std::make_shared<EventDispatcher>(std::make_shared<EventBus>()), clock);
    }

    // Blocks until the task ends and lets its exception through, which the missing profile test
    // relies on.
    CurrentEnergyState calculate() { return testing::waitFor(useCase.call(u"u1"_s)); }

    std::shared_ptr<EnergyRepositoryImpl> repository;
    std::shared_ptr<FailingCapacity> capacity = std::make_shared<FailingCapacity>();
    // A placeholder without repository or clock, as both exist only after SetUp. A test assigns
    // the real use case before it calls calculate().
    CalculateCurrentEnergy useCase{nullptr, nullptr};
};

TEST_F(CalculateCurrentEnergyTest, NeedsAProfileEvenWithACheckIn)
{
    useCase = CalculateCurrentEnergy(repository, clock, capacity);
    testing::waitFor(repository->saveCheckIn(checkIn(5, 5, 5)));
    try {
        calculate();
        // Reached only when nothing was thrown. An exception of another type passes the catch
        // below and fails the test through GoogleTest.
        ADD_FAILURE() << "no failure";
    } catch (const NotFoundException &error) {
        EXPECT_THAT(error.message(), PersianTextEq(u"ابتدا نقشهٔ انرژی را تنظیم کن."_s));
    }
}

TEST_F(CalculateCurrentEnergyTest, UsesSleepThatWokeWithinTwoDaysAndIgnoresAFailingContext)
{
    useCase = CalculateCurrentEnergy(repository, clock, capacity);
    testing::waitFor(repository->saveProfile(profileWith(6)));
    // Woke 49 hours ago, one hour too old. With quality 1 it would raise the fatigue far above
    // 0.75 if it were used.
    SleepRecord old{u"old"_s, u"u1"_s, kNow - 57h, kNow - 49h, 1, 0, kNow};
    testing::waitFor(repository->saveSleepRecord(old));
    EXPECT_NEAR(calculate().fatigue, 0.75, 1e-9);
    EXPECT_EQ(capacity->calls, 1);

    // Woke exactly 48 hours ago, so the limit is inclusive. It lasted eight hours and adds no
    // debt; the rise comes from quality, nine points below 10 at 0.45 each, and from the
    // interruptions.
    SleepRecord edge{u"edge"_s, u"u1"_s, kNow - 56h, kNow - 48h, 1, 2, kNow};
    testing::waitFor(repository->saveSleepRecord(edge));
    // Quality 1 and two interruptions: 4.05 + 0.7 + 0.75.
    EXPECT_NEAR(calculate().fatigue, 5.5, 1e-9);
}

} // namespace
} // namespace vevuvi
