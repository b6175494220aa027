// The cycle-sharing repository checks ids and invite codes before the server is asked; the
// stand-ins without a server client report no connections, no invite and no preferences, and
// refuse what they cannot do instead of reporting it done.
#include "features/partner/cycle_link/period_partner_services.h"

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "support/expect_throws.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Records what reaches the server.
class RecordingSharingRemote final : public PeriodPartnerRemoteDataSource {
public:
    // An empty list is a valid answer here, so only the recorded entry shows that the call got
    // through.
    QCoro::Task<QList<PeriodPartnerConnection>> listConnections() override
    {
        calls.append(u"list"_s);
        co_return QList<PeriodPartnerConnection>{};
    }
    QCoro::Task<PeriodPartnerSnapshot> getSnapshot(QString id) override
    {
        // The id is joined on exactly as received, with nothing trimmed, so stray spaces stay
        // visible: " c1" is recorded as "snapshot  c1" with two spaces.
        calls.append(u"snapshot "_s + id);
        co_return PeriodPartnerSnapshot{.connectionId = id};
    }
    QCoro::Task<void> revokeConnection(QString id) override
    {
        calls.append(u"revoke "_s + id);
        co_return;
    }
    QCoro::Task<PeriodPartnerConnection> acceptInvite(QString code) override
    {
        calls.append(u"accept "_s + code);
        // The fixed id lets the invite test tell that the repository handed back the server's
        // answer and did not build one itself.
        co_return PeriodPartnerConnection{.id = u"c1"_s};
    }
    QCoro::Task<void> revokeInvite(QString id) override
    {
        calls.append(u"revoke invite "_s + id);
        co_return;
    }
    // The permissions argument is left unnamed and is not recorded, so tests built on this class
    // can check which id was sent but not which permissions.
    QCoro::Task<PeriodPartnerConnection> updatePermissions(QString id, PeriodPartnerPermissions) override
    {
        calls.append(u"permissions "_s + id);
        co_return PeriodPartnerConnection{.id = id};
    }
    QCoro::Task<PeriodPartnerConnection> enableSharingWithCurrentPartner(PeriodPartnerPermissions) override
    {
        calls.append(u"enable"_s);
        co_return PeriodPartnerConnection{.id = u"c2"_s};
    }
    // Entries stand in order of arrival. An empty list is the proof that a refused call stopped
    // before the server.
    QStringList calls;
};

TEST(PeriodPartnerRepositoryTest, InviteCodes_NormaliseToSixteenUpperCaseCharacters_OrAreRefusedWithTheFieldError)
{
    struct Case {
        QString typed;
        // Holds the code expected at the server; nullopt marks a row that must be refused.
        std::optional<QString> sent;
    };
    // The first three rows show dashes, spaces and lower case being normalised away. The refused
    // rows vary one thing at a time: the 15-character code uses only characters accepted elsewhere
    // in the table, so its length alone is at fault. The tab row has eight good characters on
    // either side, so it would pass if an inner tab were dropped the way an inner space is.
    const QList<Case> cases{
        {u"abcd-efgh-jkmn-pq23"_s, u"ABCDEFGHJKMNPQ23"_s},
        {u"ABCD EFGH JKMN PQ23"_s, u"ABCDEFGHJKMNPQ23"_s},
        {u"  abcdefghjkmnpq23  "_s, u"ABCDEFGHJKMNPQ23"_s},
        {u"ABCDEFGHJKMNPQ2O"_s, std::nullopt},  // the letter O
        {u"ABCDEFGHJKMNPQ21"_s, std::nullopt},  // the digit 1
        {u"ABCDEFGHJKMNPQ2"_s, std::nullopt},   // 15
        {u"ABCDEFGHJKMNPQ234"_s, std::nullopt}, // 17
        {u"ABCDEFGH\tJKMNPQ23"_s, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // A fresh recorder per row keeps the calls of one code from hiding or faking those of the
        // next.
        auto remote = std::make_shared<RecordingSharingRemote>();
        PeriodPartnerRepositoryImpl repository(remote);
        if (c.sent) {
            EXPECT_EQ(wait(repository.acceptInvite(c.typed)).id, u"c1"_s);
            EXPECT_EQ(remote->calls, QStringList{u"accept "_s + *c.sent});
            continue;
        }
        // wait() rethrows what the coroutine threw, which is why the whole call sits inside the
        // lambda.
        const auto error = testing::expectThrows<ValidationException>([&] { wait(repository.acceptInvite(c.typed)); });
        EXPECT_EQ(error.message(), u"کد اتصال معتبر نیست."_s);
        EXPECT_EQ(error.code(), u"period_partner_invite_invalid"_s);
        EXPECT_EQ(error.fieldErrors().value(u"inviteCode"_s), u"کد ۱۶ کاراکتری را کامل وارد کنید."_s);
        EXPECT_TRUE(remote->calls.isEmpty()) << "nothing is sent";
    }
}

// Blank ids are refused, but the check does not clean the id it lets through: " c1" goes out with
// its leading space.
TEST(PeriodPartnerRepositoryTest, ABlankId_IsRefusedBeforeAnythingIsSent_AGoodOneIsSentUntrimmed)
{
    auto remote = std::make_shared<RecordingSharingRemote>();
    PeriodPartnerRepositoryImpl repository(remote);
    // Taking the id as a parameter lets the same four operations run twice, first with a blank id
    // and then with a good one.
    const std::vector<std::function<void(const QString &)>> calls{
        [&](const QString &id) { wait(repository.getSnapshot(id)); },
        [&](const QString &id) { wait(repository.revokeConnection(id)); },
        [&](const QString &id) { wait(repository.revokeInvite(id)); },
        [&](const QString &id) { wait(repository.updatePermissions(id, {})); },
    };
    for (const auto &call : calls) {
        // Three spaces rather than an empty string, so a check for emptiness alone would not be
        // enough.
        const auto error = testing::expectThrows<ValidationException>([&] { call(u"   "_s); });
        EXPECT_EQ(error.message(), u"شناسه اتصال معتبر نیست."_s);
        EXPECT_EQ(error.code(), u"period_partner_id_invalid"_s);
    }
    EXPECT_TRUE(remote->calls.isEmpty());
    for (const auto &call : calls)
        call(u" c1"_s);
    // One of the two spaces comes from the recorder's prefix and the other from the id. The order
    // is that of the lambdas above.
    EXPECT_EQ(remote->calls,
              (QStringList{u"snapshot  c1"_s, u"revoke  c1"_s, u"revoke invite  c1"_s, u"permissions  c1"_s}));
}

TEST(UnlinkedPeriodPartnerServicesTest, NoConnections_AndEveryServerStepFailsInsteadOfPassingAsDone)
{
    PeriodPartnerRepositoryImpl repository(std::make_shared<UnlinkedPeriodPartnerRemoteDataSource>());
    // Listing is the one operation that succeeds without a server, since having no connections is
    // a truthful answer.
    EXPECT_TRUE(wait(repository.listConnections()).isEmpty());
    // The ids and the code are well formed on purpose. They have to pass the repository's own
    // checks, or the error would carry a validation code and say nothing about the data source
    // behind it.
    const std::vector<std::function<void()>> steps{
        [&] { wait(repository.getSnapshot(u"c1"_s)); },
        [&] { wait(repository.revokeConnection(u"c1"_s)); },
        [&] { wait(repository.acceptInvite(u"ABCDEFGHJKMNPQ23"_s)); },
        [&] { wait(repository.revokeInvite(u"i1"_s)); },
        [&] { wait(repository.updatePermissions(u"c1"_s, {})); },
        [&] { wait(repository.enableSharingWithCurrentPartner({})); },
    };
    for (const auto &step : steps)
        EXPECT_EQ(testing::expectThrows<AppException>(step).code(), u"period_partner_unavailable"_s);
}

TEST(UnlinkedPeriodPartnerServicesTest, NoInviteAndEmptyPreferences_ABlankUserIsRefused_AWriteIsRefused)
{
    NoPeriodPartnerInviteStore invites;
    EmptyPeriodPartnerSupportPreferenceStore preferences;
    EXPECT_FALSE(wait(invites.read(u"u1"_s)).has_value());
    // Clearing where nothing is stored must simply finish; an exception here would fail the test.
    wait(invites.clear(u"u1"_s));
    EXPECT_EQ(wait(preferences.read(u"u1"_s)), PeriodPartnerSupportPreferences{});
    // Blank covers a space, a null string, a tab and an empty string. The empty preferences passed
    // to write() do not matter, because the user id is checked first.
    const std::vector<std::function<void()>> blank{
        [&] { wait(invites.read(u" "_s)); },
        [&] { wait(invites.clear(QString())); },
        [&] { wait(preferences.read(u"\t"_s)); },
        [&] { wait(preferences.write(u""_s, {})); },
    };
    for (const auto &call : blank)
        EXPECT_EQ(testing::expectThrows<ArgumentError>(call).name(), u"userId"_s);
    // A real choice with text, so that accepting it silently would lose something the user
    // entered.
    const PeriodPartnerSupportPreferences chosen{.selected = {PeriodPartnerSupportPreference::listenOnly},
                                                 .customText = u"چای"_s};
    // The user id is valid here, so the refusal is about writing itself and has its own code,
    // different from that of the sharing operations.
    EXPECT_EQ(testing::expectThrows<AppException>([&] { wait(preferences.write(u"u1"_s, chosen)); }).code(),
              u"period_partner_support_unavailable"_s);
}

} // namespace
} // namespace vevuvi
