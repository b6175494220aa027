// The partner page's machine when the server answers badly: the text names the fault.
#include "partner_two_users_fixture.h"
#include "support/network/fake_fault_answers.h"
#include "support/persian_text.h"

#include <QCoroTask>

namespace vevuvi::testing {
namespace {

using namespace std::chrono_literals;

// Takes the server and the signed-in users from the fixture and one fault per run from the
// parameter, so each fault meets a freshly mounted server.
class PartnerBadAnswersTest : public PartnerTwoUsersTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PartnerBadAnswersTest, ALoadAnsweredBadly_ShowsTheTextOfItsFault_AndTheNextLoadRecovers)
{
    PartnerDevice device(server->baseUrl(), *routes.auth, inviter, clock, timers);
    auto cubit = std::make_shared<PartnerCubit>(std::make_shared<SilentPartnerInvalidationSource>(),
                                                std::make_shared<TwoUsersInviteStore>(), device.partners, inviter,
                                                timers, clock);
    // Queued before the load starts, so the load's own request meets the fault.
    queueFault(*server, "GET", u"/api/v1/partner/me"_s, GetParam());

    QCoro::Task<void> load = cubit->load(false);
    // The retry step waits on the fake clock between its sends.
    ASSERT_TRUE(pumpUntil([&] {
        timers->advance(1s);
        return load.isReady();
    }));
    ASSERT_EQ(cubit->state().status, PartnerStatus::failure);
    // A missing message is compared as an empty text, so it shows up as a mismatch instead of an
    // exception.
    EXPECT_PERSIAN_EQ(cubit->state().errorMessage.value_or(QString()), GetParam().shownText);

    // No timers are advanced this time: the queued fault is used up, so the request succeeds
    // without a retry wait.
    wait(cubit->load(false));
    EXPECT_EQ(cubit->state().status, PartnerStatus::ready);
    EXPECT_FALSE(cubit->state().errorMessage);
    cubit->close();
}

INSTANTIATE_TEST_SUITE_P(Faults, PartnerBadAnswersTest, ::testing::ValuesIn(serverFaultCases()),
                         [](const ::testing::TestParamInfo<FaultCase> &info) {
                             // Test names may not hold spaces or hyphens, so both are dropped:
                             // "not json" would become "notjson". Two faults must not become equal
                             // that way, as names have to be unique.
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(u' ').remove(u'-');
                             return name.toStdString();
                         });

} // namespace
} // namespace vevuvi::testing
