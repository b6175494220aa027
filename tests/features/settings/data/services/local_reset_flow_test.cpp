/*
 * Checks the order and the failure rules of runLocalReset with steps that only write down their
 * names. Sync stops first, the stores are erased next, and privacy, lock flag and theme follow
 * only when both succeeded.
 */
#include "features/settings/data/services/local_reset_flow.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Steps that record their order; the sync stop, the erase and the privacy step can fail.
struct RecordedSteps {
    QStringList calls;
    // Starts with a marker text, so a guest's nullopt can be told apart from an erase that never
    // ran.
    std::optional<QString> erasedFor = u"unset"_s;
    bool stopFails = false;
    bool eraseFails = false;
    bool privacyFails = false;

    // The callbacks point back at this object, so it must outlive the run and stay where it is.
    LocalResetSteps steps()
    {
        LocalResetSteps s;
        s.stopSync = [this]() -> QCoro::Task<void> {
            // Each step is noted before it may throw, so a failing step still shows in calls.
            calls << u"stopSync"_s;
            if (stopFails)
                throw std::runtime_error("stop");
            co_return;
        };
        s.eraseStores = [this](std::optional<QString> userId) -> QCoro::Task<void> {
            calls << u"erase"_s;
            erasedFor = userId;
            if (eraseFails)
                throw std::runtime_error("erase");
            co_return;
        };
        s.privacyOff = [this]() -> QCoro::Task<void> {
            calls << u"privacyOff"_s;
            if (privacyFails)
                throw std::runtime_error("privacy");
            co_return;
        };
        s.forgetLockFlag = [this] { calls << u"lock"_s; };
        s.resetTheme = [this] { calls << u"theme"_s; };
        return s;
    }
};

// Turns any exception into false, whatever its type.
bool runs(RecordedSteps &recorded, std::optional<QString> userId)
{
    try {
        testing::waitForTask(runLocalReset(recorded.steps(), std::move(userId)));
        return true;
    } catch (...) {
        return false;
    }
}

TEST(LocalResetFlowTest, SyncStopsBeforeTheEraseAndMemoryIsResetAfterIt)
{
    RecordedSteps recorded;
    recorded.privacyFails = true; // ignored
    EXPECT_TRUE(runs(recorded, u"u1"_s));
    EXPECT_EQ(recorded.calls, (QStringList{u"stopSync"_s, u"erase"_s, u"privacyOff"_s, u"lock"_s, u"theme"_s}));
    EXPECT_EQ(recorded.erasedFor, u"u1"_s);

    RecordedSteps guest;
    // Without a user the erase still runs, with nullopt passed through.
    EXPECT_TRUE(runs(guest, std::nullopt));
    EXPECT_EQ(guest.erasedFor, std::nullopt);
}

TEST(LocalResetFlowTest, AFailingStopOrEraseEndsTheResetAndKeepsTheProgramsMemory)
{
    RecordedSteps failedErase;
    failedErase.eraseFails = true;
    EXPECT_FALSE(runs(failedErase, u"u1"_s));
    EXPECT_EQ(failedErase.calls, (QStringList{u"stopSync"_s, u"erase"_s}));

    RecordedSteps failedStop;
    failedStop.stopFails = true;
    EXPECT_FALSE(runs(failedStop, u"u1"_s));
    EXPECT_EQ(failedStop.calls, QStringList{u"stopSync"_s});

    // Steps without callbacks make the run throw instead of passing as a finished reset.
    LocalResetSteps empty;
    EXPECT_ANY_THROW(testing::waitForTask(runLocalReset(empty, std::nullopt)));
}

} // namespace
} // namespace vevuvi
