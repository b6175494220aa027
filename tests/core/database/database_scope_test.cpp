/*
 * Pins down how a logical box name turns into the stored name for a guest, an account or the
 * legacy unscoped data. DatabaseScopeDescriptor derives the scope id and adds it to the name,
 * DatabaseScopeController applies the active descriptor and refuses account names between
 * beginSwitch() and activate(), and DatabaseBoxes holds the list of logical names. Scope ids and
 * suffixes appear here as literal text, so a change in how they are derived fails these tests; it
 * would also make existing boxes resolve to other names.
 */
#include "core/database/database_boxes.h"
#include "core/database/database_scope_controller.h"
#include "core/database/database_scope_descriptor.h"
#include "core/errors/app_database_exception.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace vevuvi;
using namespace Qt::StringLiterals;

TEST(DatabaseScopeDescriptor, ForAccount_TrimmedUserId_GivesKnownScopeId)
{
    for (const QString &userId : {u"user-123"_s, u"  user-123 "_s, u"\tuser-123\n"_s}) {
        const DatabaseScopeDescriptor scope = DatabaseScopeDescriptor::forAccount(userId);
        // The three spellings differ only in outer spaces, tab and newline, so trimming has to
        // come before the id is derived. Otherwise one user would get a separate set of boxes for
        // each spelling.
        EXPECT_EQ(scope.scopeId(), u"_N7G301E28Y3x8W1jv-s5S"_s) << userId.toStdString();
        EXPECT_EQ(scope.userId(), u"user-123"_s);
        EXPECT_FALSE(scope.isGuest());
        EXPECT_FALSE(scope.isLegacyUnscoped());
    }
}

TEST(DatabaseScopeDescriptor, ForAccount_ScopeIdIs22UrlSafeCharacters)
{
    const QRegularExpression urlSafe(u"^[A-Za-z0-9_-]{22}$"_s);
    // The inputs include non-Latin letters, "@", "." and 300 characters, none of which fit the
    // pattern unchanged. The id has the same length for "a" as for the longest one, so the suffix
    // it adds to a box name doesn't grow with the user id.
    for (const QString &userId : {u"a"_s, u"علی"_s, u"someone@example.com"_s, u"42"_s, QString(300, u'x')}) {
        const QString scopeId = DatabaseScopeDescriptor::forAccount(userId).scopeId();
        EXPECT_TRUE(urlSafe.match(scopeId).hasMatch()) << scopeId.toStdString();
    }
    EXPECT_NE(DatabaseScopeDescriptor::forAccount(u"a"_s), DatabaseScopeDescriptor::forAccount(u"b"_s));
    EXPECT_EQ(DatabaseScopeDescriptor::forAccount(u"a"_s), DatabaseScopeDescriptor::forAccount(u" a"_s));
}

TEST(DatabaseScopeDescriptor, ForAccount_BlankUserId_Fails)
{
    // A null string and one of spaces alone take the same path: what counts is whether anything is
    // left after trimming.
    for (const QString &userId : {QString(), u"   "_s}) {
        try {
            DatabaseScopeDescriptor::forAccount(userId);
            // FAIL() returns from the test body, so once one id is wrongly accepted the remaining
            // ones aren't tried.
            FAIL() << "accepted a blank user id";
        } catch (const ArgumentError &error) {
            EXPECT_EQ(error.name(), u"userId"_s);
            EXPECT_EQ(error.message(), u"Must not be blank."_s);
        }
    }
}

TEST(DatabaseScopeDescriptor, PhysicalBoxName_ByScope)
{
    const DatabaseScopeDescriptor guest = DatabaseScopeDescriptor::guest();
    const DatabaseScopeDescriptor legacy = DatabaseScopeDescriptor::legacyUnscoped();
    const DatabaseScopeDescriptor account = DatabaseScopeDescriptor::forAccount(u"user-123"_s);

    EXPECT_TRUE(guest.isGuest());
    EXPECT_TRUE(legacy.isLegacyUnscoped());
    EXPECT_FALSE(legacy.isGuest());

    EXPECT_EQ(guest.physicalBoxName(u"vevuvi_notes"_s), u"vevuvi_notes__scope_guest"_s);
    EXPECT_EQ(guest.physicalBoxName(u"vevuvi_tasks"_s), u"vevuvi_tasks__scope_guest"_s);
    // The suffix is "__scope_" followed by the scope id. This id itself starts with an underscore,
    // which is why two underscores stand after "scope" here and only one in the guest names.
    EXPECT_EQ(account.physicalBoxName(u"vevuvi_tasks"_s), u"vevuvi_tasks__scope__N7G301E28Y3x8W1jv-s5S"_s);
    EXPECT_EQ(legacy.physicalBoxName(u"vevuvi_tasks"_s), u"vevuvi_tasks"_s);
    // The metadata box keeps its bare name in every scope, so it can be found without knowing
    // which account is active.
    for (const auto &scope : {guest, legacy, account})
        EXPECT_EQ(scope.physicalBoxName(u"vevuvi_database_metadata"_s), u"vevuvi_database_metadata"_s);
}

TEST(DatabaseScopeController, Resolve_WhileSwitching_OnlyMetadataResolves)
{
    DatabaseScopeController controller;
    EXPECT_TRUE(controller.activeScope().isGuest());
    EXPECT_EQ(controller.resolve(u"vevuvi_tasks"_s), u"vevuvi_tasks__scope_guest"_s);

    controller.beginSwitch();
    // The metadata name is the same before and after a switch, so it can be resolved in between.
    // The other names would depend on which scope is meant, and they throw instead of falling back
    // to the old scope.
    EXPECT_EQ(controller.resolve(u"vevuvi_database_metadata"_s), u"vevuvi_database_metadata"_s);
    for (const QString &name : {u"vevuvi_tasks"_s, u"vevuvi_preferences"_s}) {
        try {
            controller.resolve(name);
            FAIL() << "resolved while switching";
        } catch (const AppDatabaseException &error) {
            EXPECT_EQ(error.type(), DatabaseFailureType::notInitialized);
            EXPECT_EQ(error.message(), u"Account data is switching and is temporarily unavailable."_s);
            EXPECT_EQ(error.operation(), u"resolve account database scope"_s);
            EXPECT_TRUE(error.recoverable());
            // The error carries neither box name nor key, although resolve() was given a name.
            EXPECT_FALSE(error.boxName().has_value());
            EXPECT_FALSE(error.hasKey());
        }
    }
}

TEST(DatabaseScopeController, Activate_ClearsSwitchingAndPublishesSynchronously)
{
    DatabaseScopeController controller;
    QList<QString> published;
    bool done = false;
    // The callbacks write to the two locals above by reference, so those have to be declared
    // before the subscription and outlive it.
    Subscription subscription = controller.activations().listen(
        [&](const DatabaseScopeDescriptor &scope) { published.append(scope.scopeId()); }, [&] { done = true; });

    controller.beginSwitch();
    controller.activate(DatabaseScopeDescriptor::forAccount(u"user-123"_s));
    EXPECT_FALSE(controller.isSwitching());
    // No event loop runs between activate() and this check, so the value has to arrive inside the
    // call. The single element also shows that neither listening nor beginSwitch() publishes
    // anything, not even the initial guest scope.
    EXPECT_EQ(published, QList<QString>{u"_N7G301E28Y3x8W1jv-s5S"_s});
    EXPECT_EQ(controller.resolve(u"vevuvi_notes"_s), u"vevuvi_notes__scope__N7G301E28Y3x8W1jv-s5S"_s);

    controller.dispose();
    EXPECT_TRUE(done);
    // Activating after dispose still switches, without publishing.
    controller.activate(DatabaseScopeDescriptor::guest());
    EXPECT_TRUE(controller.activeScope().isGuest());
}

TEST(DatabaseBoxes, Catalogue_Has75NamesAnd50Encrypted)
{
    const QStringList &all = DatabaseBoxes::all();
    // An ASSERT, because first() and last() below need a list that isn't empty.
    ASSERT_EQ(all.size(), 75);
    EXPECT_EQ(DatabaseBoxes::encrypted().size(), 50);
    EXPECT_EQ(all.first(), u"vevuvi_database_metadata"_s);
    EXPECT_EQ(all.last(), u"vevuvi_version_history"_s);
    // Duplicates collapse in the set, so an equal count means that no name is registered twice.
    EXPECT_EQ(QSet<QString>(all.cbegin(), all.cend()).size(), 75);
    EXPECT_FALSE(DatabaseBoxes::isEncrypted(u"vevuvi_database_metadata"_s));

    const QRegularExpression snake(u"^vevuvi_[a-z0-9_]+$"_s);
    for (const QString &name : all)
        EXPECT_TRUE(snake.match(name).hasMatch()) << name.toStdString();
    // Together with the count above, this keeps the encrypted names a subset of the catalogue; a
    // name added to the encrypted ones alone fails here.
    for (const QString &name : DatabaseBoxes::encrypted())
        EXPECT_TRUE(DatabaseBoxes::isKnown(name)) << name.toStdString();

    // A sample of both columns, and the catalogue's position of a few.
    for (const char16_t *name : {u"vevuvi_preferences", u"vevuvi_notes", u"vevuvi_users", u"vevuvi_books",
                                 u"vevuvi_medication_reminder_settings", u"vevuvi_sync_conflicts"})
        EXPECT_TRUE(DatabaseBoxes::isEncrypted(QString::fromUtf16(name)));
    for (const char16_t *name : {u"vevuvi_cache", u"vevuvi_tasks", u"vevuvi_goals", u"vevuvi_analytics",
                                 u"vevuvi_planner_templates", u"vevuvi_focus_presets"})
        EXPECT_FALSE(DatabaseBoxes::isEncrypted(QString::fromUtf16(name)));
    // Positions count from 0. A name inserted before "vevuvi_tasks" moves both positions, while
    // one inserted between the two moves only the second, from 71 to 72.
    EXPECT_EQ(all.indexOf(u"vevuvi_tasks"_s), 8);
    EXPECT_EQ(all.indexOf(u"vevuvi_planner_templates"_s), 71);
}

// Lookup is by exact text: unlike user ids, names aren't trimmed. A physical name with its scope
// suffix is unknown too, so isKnown() has to be asked before the name is resolved, not after.
TEST(DatabaseBoxes, IsKnown_IsCaseSensitive)
{
    EXPECT_TRUE(DatabaseBoxes::isKnown(u"vevuvi_tasks"_s));
    EXPECT_FALSE(DatabaseBoxes::isKnown(u"VEVUVI_TASKS"_s));
    EXPECT_FALSE(DatabaseBoxes::isKnown(u"vevuvi_tasks "_s));
    EXPECT_FALSE(DatabaseBoxes::isKnown(u"vevuvi_tasks__scope_guest"_s));
}

TEST(DatabaseBoxes, Validate_RefusesBadCatalogues)
{
    EXPECT_NO_THROW(DatabaseBoxes::validate());
    // The empty list lacks the metadata box as well, yet it gets its own message, so that check
    // comes first. The two lists with a malformed name do include the metadata box, which leaves
    // the name as the only reason to refuse them.
    const struct {
        QStringList catalogue;
        QString message;
    } cases[] = {
        {{}, u"Database box registry cannot be empty."_s},
        {{u"vevuvi_database_metadata"_s, u"  "_s}, u"Invalid database box name: \"  \"."_s},
        {{u"vevuvi_database_metadata"_s, u" vevuvi_tasks"_s}, u"Invalid database box name: \" vevuvi_tasks\"."_s},
        {{u"vevuvi_tasks"_s}, u"Metadata box must be registered."_s},
    };
    for (const auto &c : cases) {
        try {
            DatabaseBoxes::validate(c.catalogue);
            // ADD_FAILURE() records the failure and carries on, so the remaining catalogues are
            // still checked.
            ADD_FAILURE() << "accepted " << c.catalogue.join(u',').toStdString();
        } catch (const StateError &error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
}
