// What the account scope sends the weight machine: a load when it is made for an active
// account and after a sync pass.
#include "features/weight/weight_feature.h"

#include "core/di/service_locator.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/weight/presentation/weight_bloc_port.h"
#include "support/fixed_account_scope.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class RecordingWeight final : public WeightBlocPort {
public:
    int started = 0;
    int other = 0;

    void add(WeightEvent event) override
    {
        if (std::holds_alternative<WeightStarted>(event))
            ++started;
        else
            ++other;
    }
};

TEST(WeightFeatureScopeTest, StartsForAnActiveAccountAndReloadsAfterASyncPass)
{
    ServiceLocator container;
    registerWeightFeature(container);
    const ScopedMachines::Entry *entry = ScopedMachines::of(container)->find(typeid(WeightBlocPort));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->start && entry->synced);
    RecordingWeight weight;
    entry->start(&weight, testing::FixedAccountScope(false));
    EXPECT_EQ(weight.started, 0);
    entry->start(&weight, testing::FixedAccountScope(true));
    entry->synced(&weight, u"u1"_s);
    EXPECT_EQ(weight.started, 2);
    EXPECT_EQ(weight.other, 0);
}

} // namespace
} // namespace vevuvi
