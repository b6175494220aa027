// The gate around the cycle owner's home: open at once without a lock or a due proof, else
// hidden until the app lock's check passes.
#include "features/cycle_tracker/ui/cycle_privacy_gate.h"

#include "core/security/biometric_lock_service.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class CyclePrivacyGateTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::FakeSecureStorage> storage = std::make_shared<testing::FakeSecureStorage>();
    std::shared_ptr<testing::FakeLocalAuthenticator> authenticator =
        std::make_shared<testing::FakeLocalAuthenticator>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<BiometricLockService> lock = std::make_shared<BiometricLockService>(storage, authenticator, clock);
};

TEST_F(CyclePrivacyGateTest, OpensAtOnce_WithoutALockOrWhenNoProofIsDue)
{
    CyclePrivacyGate withoutLock(nullptr, new QWidget);
    EXPECT_TRUE(withoutLock.isOpen());
    CyclePrivacyGate lockOff(lock, new QWidget);
    testing::pumpUntil([&] { return lockOff.isOpen(); });
    EXPECT_TRUE(lockOff.isOpen());
    EXPECT_EQ(authenticator->prompts, 0);
}

TEST_F(CyclePrivacyGateTest, WithTheLockOn_AsksFirst_ARefusalKeepsTheDataHidden_UntilAnAcceptedRetry)
{
    storage->entries.insert(u"biometric_lock_enabled"_s, u"true"_s);
    authenticator->answer = false;
    CyclePrivacyGate gate(lock, new QWidget);
    testing::pumpUntil([&] { return authenticator->prompts == 1; });
    testing::pumpTurns(10);
    EXPECT_FALSE(gate.isOpen());

    authenticator->answer = true;
    gate.unlock();
    testing::pumpUntil([&] { return gate.isOpen(); });
    EXPECT_TRUE(gate.isOpen());
    EXPECT_EQ(authenticator->prompts, 2);
}

} // namespace
} // namespace vevuvi
