#include "features/energy_map/domain/save_energy_profile.h"

#include "core/errors/app_exception.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class SaveEnergyProfileTest : public ::testing::TestWithParam<std::pair<int, bool>> {};

TEST_P(SaveEnergyProfileTest, OnlyAnEnergyFromOneToTenIsAccepted)
{
    const auto [energy, accepted] = GetParam();
    SaveEnergyProfile save;
    const QList<EnergyTimeBlock> blocks{{360, 720, 7, u"صبح"_s}};
    if (accepted) {
        EXPECT_NO_THROW(testing::waitFor(save.call(energy, blocks, Chronotype::balanced, u"u1"_s)));
        return;
    }
    try {
        testing::waitFor(save.call(energy, blocks, Chronotype::nightOwl, u"u1"_s));
        ADD_FAILURE() << "accepted " << energy;
    } catch (const ValidationException &error) {
        EXPECT_PERSIAN_EQ(error.message(), u"انرژی پایه باید بین ۱ تا ۱۰ باشد."_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveEnergyProfileTest,
                         ::testing::Values(std::pair{0, false}, std::pair{1, true}, std::pair{10, true},
                                           std::pair{11, false}, std::pair{-5, false}));

TEST(ChronotypeTest, StoredByName)
{
    EXPECT_EQ(enumName(Chronotype::earlyBird), u"earlyBird"_s);
    EXPECT_EQ(enumFromName<Chronotype>(u"nightOwl"), Chronotype::nightOwl);
    EXPECT_FALSE(enumFromName<Chronotype>(u"NightOwl"));
}

} // namespace
} // namespace vevuvi
