// The pending partner invite over a temporary encrypted store.
#include "features/partner/data/local_partner_invite_store.h"

#include "core/errors/core_error.h"
#include "support/expect_throws.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Runs the invite store on the database provided by the base fixture, which also supplies
// restart() and initialize().
class PartnerInviteStoreTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override { initialize(); }

    // Builds a new store for each call, so an invite read back has to come from the database and
    // not from a field of the object that wrote it.
    LocalPartnerInviteStore store() { return LocalPartnerInviteStore(database); }

    // Goes around write() but uses the store's own key, so read() finds records of a shape that
    // write() would not produce.
    void storeRaw(const QString &userId, const Value &value)
    {
        database->put(QString::fromUtf16(DatabaseBoxes::preferences), Value(LocalPartnerInviteStore::key(userId)),
                      value, true);
    }

    // The expiry is given in local time, which lets the test see the conversion to UTC on storage.
    const PartnerInvite pendingInvite{
        .id = u"i1"_s, .inviteCode = u"ABCD-EFGH-JKLM-NPQR"_s, .expiresAt = DateTime::local(2025, 1, 3, 13, 30)};
};

TEST_F(PartnerInviteStoreTest, AnInviteSurvivesARestart_PerTrimmedUser_ExpiredStillRead)
{
    EXPECT_EQ(wait(store().read(u"u1"_s)), std::nullopt);
    // Written under " u1 " and later read under "u1": both must lead to the same record.
    wait(store().write(u" u1 "_s, pendingInvite));
    restart();
    // After restart() the database has to be initialised again before the store can read.
    initialize();
    const std::optional<PartnerInvite> read = wait(store().read(u"u1"_s));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->id, pendingInvite.id);
    EXPECT_EQ(read->inviteCode, pendingInvite.inviteCode);
    // Compares moments, since the value comes back from UTC text while the original is local.
    EXPECT_TRUE(read->expiresAt.isAtSameMomentAs(pendingInvite.expiresAt));
    EXPECT_EQ(wait(store().read(u"u2"_s)), std::nullopt);

    // Spells the key out instead of calling key(), so a change of prefix, which would orphan
    // invites already saved, fails here.
    const std::optional<Value> raw =
        database->get<Value>(QString::fromUtf16(DatabaseBoxes::preferences), Value(u"partner_pending_invite_v1:u1"_s));
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->get(u"expiresAt"_s), Value(pendingInvite.expiresAt.toUtc().toIso8601String()));

    wait(store().clear(u"u1"_s));
    EXPECT_EQ(wait(store().read(u"u1"_s)), std::nullopt);
}

TEST_F(PartnerInviteStoreTest, UnreadableRecordsReadAsNone_BlankUserRefused)
{
    const QString later = u"2030-01-01T00:00:00.000Z"_s;
    // In order: not a map, no code, an empty code, an expiry that is not a time, and no expiry.
    // None of them may throw.
    const Value unreadable[] = {
        Value(u"text"_s),
        Value(ValueMap{{u"id"_s, u"i"_s}, {u"expiresAt"_s, later}}),
        Value(ValueMap{{u"id"_s, u"i"_s}, {u"inviteCode"_s, u""_s}, {u"expiresAt"_s, later}}),
        Value(ValueMap{{u"id"_s, u"i"_s}, {u"inviteCode"_s, u"C"_s}, {u"expiresAt"_s, u"soon"_s}}),
        Value(ValueMap{{u"id"_s, u"i"_s}, {u"inviteCode"_s, u"C"_s}}),
    };
    for (const Value &value : unreadable) {
        storeRaw(u"u1"_s, value);
        EXPECT_EQ(wait(store().read(u"u1"_s)), std::nullopt) << value.debugString().toStdString();
    }
    // A whole-number id is still accepted and becomes the text "7".
    storeRaw(u"u1"_s, Value(ValueMap{{u"id"_s, qint64(7)}, {u"inviteCode"_s, u"C"_s}, {u"expiresAt"_s, later}}));
    // With value_or a missing invite shows up as a failed comparison of ids instead of an access
    // to an empty optional.
    EXPECT_EQ(wait(store().read(u"u1"_s)).value_or(PartnerInvite{}).id, u"7"_s);

    EXPECT_EQ(testing::expectThrows<ArgumentError>([&] { wait(store().read(u"  "_s)); }).message(),
              u"Must not be blank."_s);
    EXPECT_THROW(wait(store().write(u""_s, pendingInvite)), ArgumentError);
}

} // namespace
} // namespace vevuvi
