// The chosen period experience role over a temporary encrypted store.
#include "features/cycle_tracker/data/local_period_experience_preference_store.h"

#include "core/errors/core_error.h"
#include "support/expect_throws.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

class PeriodExperienceStoreTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override { initialize(); }

    // Restarts and opens the store again before reading through a new preference store, so a role
    // that was merely remembered in an object would not be found.
    std::optional<PeriodExperienceRole> reread(const QString &userId)
    {
        restart();
        initialize();
        return wait(LocalPeriodExperiencePreferenceStore(database).read(userId));
    }

    // Puts a value under the store's own key without going through write(), which accepts roles
    // alone. This is how text and other types can get to where a role is expected.
    void storeRaw(const QString &userId, const Value &value)
    {
        database->put(QString::fromUtf16(DatabaseBoxes::preferences),
                      Value(LocalPeriodExperiencePreferenceStore::key(userId)), value, true);
    }

    // A new object on each call, so what one call learns can reach the next through the database
    // only.
    LocalPeriodExperiencePreferenceStore store() { return LocalPeriodExperiencePreferenceStore(database); }
};

TEST_F(PeriodExperienceStoreTest, ARoleSurvivesARestart_UnderTheTrimmedUser)
{
    EXPECT_EQ(wait(store().read(u"u1"_s)), std::nullopt);
    // Written with spaces around the id and read without them; further down it is the other way
    // round. Both work only if writing and reading trim the id alike.
    wait(store().write(u"  u1 "_s, PeriodExperienceRole::partner));
    EXPECT_EQ(reread(u"u1"_s), PeriodExperienceRole::partner);
    EXPECT_EQ(wait(store().read(u"u2"_s)), std::nullopt) << "each user has her own";

    // The second write replaces the partner role; there is one role per user.
    wait(store().write(u"u1"_s, PeriodExperienceRole::owner));
    EXPECT_EQ(reread(u" u1"_s), PeriodExperienceRole::owner);
    wait(store().clear(u"u1"_s));
    EXPECT_EQ(reread(u"u1"_s), std::nullopt);
}

TEST_F(PeriodExperienceStoreTest, OnlyARolesExactNameReadsAsARole)
{
    // Names are matched exactly, including case and spaces. Anything else, whether other text, a
    // number or a flag, reads as no role chosen and does not raise an error.
    const QList<Value> foreign = {Value(u"Owner"_s), Value(u"owner "_s), Value(u""_s), Value(qint64(0)), Value(true)};
    for (const Value &value : foreign) {
        storeRaw(u"u1"_s, value);
        EXPECT_EQ(wait(store().read(u"u1"_s)), std::nullopt);
    }
}

TEST_F(PeriodExperienceStoreTest, ABlankUserIsRefusedNamingTheField)
{
    // Reading, writing and clearing must all refuse a blank id. Because ids are trimmed, one of
    // spaces would otherwise become a key that belongs to no user.
    for (const QString &blank : {QString(), u"   "_s}) {
        const auto error = testing::expectThrows<ArgumentError>([&] { wait(store().read(blank)); });
        EXPECT_EQ(error.message(), u"Must not be blank."_s);
        EXPECT_EQ(error.name(), u"userId"_s);
        EXPECT_THROW(wait(store().write(blank, PeriodExperienceRole::owner)), ArgumentError);
        EXPECT_THROW(wait(store().clear(blank)), ArgumentError);
    }
}

// Having no stored role is a normal state that leads to the choice. Together with the lenient read
// above, an unreadable value therefore ends there too.
TEST(PeriodExperienceRoleResolverTest, LeadsToTheRolesPageOrTheChoice)
{
    const PeriodExperienceRoleResolver resolver;
    EXPECT_EQ(resolver.resolve(PeriodExperienceRole::owner), PeriodExperienceDestination::owner);
    EXPECT_EQ(resolver.resolve(PeriodExperienceRole::partner), PeriodExperienceDestination::partner);
    EXPECT_EQ(resolver.resolve(std::nullopt), PeriodExperienceDestination::choose);
}

} // namespace
} // namespace vevuvi
