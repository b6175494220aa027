// The pending legacy invite and the support preferences over a temporary encrypted store.
#include "features/cycle_tracker/data/period_partner/local_period_partner_invite_store.h"
#include "features/cycle_tracker/data/period_partner/local_period_partner_support_preference_store.h"

#include "core/errors/core_error.h"
#include "support/expect_throws.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;
using Preference = PeriodPartnerSupportPreference;

// The tests run on the database opened in SetUp. storeRaw and raw reach the same preferences box
// as the stores but go around them, so a test can plant values in any shape and look at exactly
// what a store wrote.
class PeriodPartnerStoresTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override { initialize(); }

    void storeRaw(const QString &key, const Value &value)
    {
        database->put(QString::fromUtf16(DatabaseBoxes::preferences), Value(key), value, true);
    }

    std::optional<Value> raw(const QString &key)
    {
        return database->get<Value>(QString::fromUtf16(DatabaseBoxes::preferences), Value(key));
    }
};

TEST_F(PeriodPartnerStoresTest, PendingInvite_ReadWhole_UnreadableAsNone_ClearedPerUser)
{
    LocalPeriodPartnerInviteStore store(database);
    const Value flags(ValueMap{{u"shareCyclePhase"_s, true}});
    const QString later = u"2030-01-01T00:00:00.000Z"_s;
    // The user id is trimmed before it joins the key, so " u1 " and "u1" share one entry. The
    // prefix is fixed here because invites already stored are found only under it.
    const QString key = LocalPeriodPartnerInviteStore::key(u" u1 "_s);
    EXPECT_EQ(key, u"period_partner_pending_invite_v1:u1"_s);
    EXPECT_EQ(wait(store.read(u"u1"_s)), std::nullopt);

    // Each value has one thing wrong: not a map, no permissions, permissions as a number, an empty
    // code, an expiry that is no date. A read must give none for them, not throw.
    const Value unreadable[] = {
        Value(u"text"_s),
        Value(ValueMap{{u"id"_s, u"i"_s}, {u"inviteCode"_s, u"C"_s}, {u"expiresAt"_s, later}}),
        Value(ValueMap{{u"id"_s, u"i"_s}, {u"inviteCode"_s, u"C"_s}, {u"expiresAt"_s, later}, {u"permissions"_s, 1}}),
        Value(
            ValueMap{{u"id"_s, u"i"_s}, {u"inviteCode"_s, u""_s}, {u"expiresAt"_s, later}, {u"permissions"_s, flags}}),
        Value(ValueMap{
            {u"id"_s, u"i"_s}, {u"inviteCode"_s, u"C"_s}, {u"expiresAt"_s, u"soon"_s}, {u"permissions"_s, flags}}),
    };
    for (const Value &value : unreadable) {
        storeRaw(key, value);
        EXPECT_EQ(wait(store.read(u"u1"_s)), std::nullopt) << value.debugString().toStdString();
    }

    storeRaw(key,
             Value(ValueMap{
                 {u"id"_s, u"i"_s}, {u"inviteCode"_s, u"C"_s}, {u"expiresAt"_s, later}, {u"permissions"_s, flags}}));
    const std::optional<PeriodPartnerInvite> invite = wait(store.read(u"u1 "_s));
    ASSERT_TRUE(invite);
    EXPECT_EQ(invite->inviteCode, u"C"_s);
    // The expiry instant itself is excluded: one second before it the invite is active, at it no
    // longer.
    EXPECT_TRUE(invite->isActiveAt(DateTime::parse(u"2029-12-31T23:59:59Z"_s)));
    EXPECT_FALSE(invite->isActiveAt(DateTime::parse(later)));

    // u2 gets a copy of u1's stored value, so a clear that reached past its own key would show
    // below.
    storeRaw(LocalPeriodPartnerInviteStore::key(u"u2"_s), *raw(key));
    wait(store.clear(u"u1"_s));
    EXPECT_EQ(wait(store.read(u"u1"_s)), std::nullopt);
    EXPECT_TRUE(wait(store.read(u"u2"_s)));
    EXPECT_EQ(testing::expectThrows<ArgumentError>([&] { wait(store.read(u"  "_s)); }).message(),
              u"Must not be blank."_s);
}

TEST_F(PeriodPartnerStoresTest, SupportPreferences_StoredOrderOnceEach_SurviveRestart_OneKeyPerUser)
{
    LocalPeriodPartnerSupportPreferenceStore store(database);
    const QString key = LocalPeriodPartnerSupportPreferenceStore::key(u"u1"_s);
    EXPECT_EQ(wait(store.read(u"u1"_s)), PeriodPartnerSupportPreferences{});

    // The repeated listenOnly, the unknown "x" and the null are dropped one by one without losing
    // the rest: five stored items leave listenOnly and affection, in the order of their first
    // appearance.
    storeRaw(key, Value(ValueMap{{u"selected"_s, Value(ValueList{Value(u"listenOnly"_s), Value(u"affection"_s),
                                                                 Value(u"listenOnly"_s), Value(u"x"_s), Value()})},
                                 {u"customText"_s, u"چای"_s}}));
    EXPECT_EQ(wait(store.read(u"u1"_s)),
              (PeriodPartnerSupportPreferences{{Preference::listenOnly, Preference::affection}, u"چای"_s}));
    // A selection that is text instead of a list reads as no preferences, even though "affection"
    // is a known name.
    storeRaw(key, Value(ValueMap{{u"selected"_s, u"affection"_s}}));
    EXPECT_EQ(wait(store.read(u"u1"_s)), PeriodPartnerSupportPreferences{});

    // Both the user id and the custom text are trimmed on the way in, which is why the reads below
    // use "u1" and expect the text without its outer spaces.
    wait(store.write(u" u1"_s,
                     {{Preference::doNotAttributeConflictToPeriod, Preference::hugIfWanted}, u"  قدم بزنیم "_s}));
    restart();
    initialize();
    // A second store on the reopened database shows that the values come from storage and not from
    // the first store's memory.
    LocalPeriodPartnerSupportPreferenceStore reopened(database);
    EXPECT_EQ(wait(reopened.read(u"u1"_s)),
              (PeriodPartnerSupportPreferences{{Preference::doNotAttributeConflictToPeriod, Preference::hugIfWanted},
                                               u"قدم بزنیم"_s}));
    // Preferences are stored by name in the order chosen, so renaming one would make entries
    // already stored unknown.
    EXPECT_EQ(raw(key)->get(u"selected"_s),
              Value(ValueList{Value(u"doNotAttributeConflictToPeriod"_s), Value(u"hugIfWanted"_s)}));
    EXPECT_EQ(wait(reopened.read(u"u2"_s)), PeriodPartnerSupportPreferences{});
    EXPECT_THROW(wait(reopened.write(u" "_s, {})), ArgumentError);
}

} // namespace
} // namespace vevuvi
