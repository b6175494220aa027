/*
 * Checks how errors of many kinds are turned into one AppDatabaseException with a type, a message
 * and a recoverable flag, and how database keys are put together. The table sends one error per
 * case through map() with write as the fallback type, so a result of write with the general
 * message means that no specific rule matched. Further tests cover the type derived from an
 * operation label, and the guard functions, which run a call and map what it throws. The key tests
 * at the end stand on their own and share nothing with the mapping.
 */
#include "boxstore/box_key_mismatch_error.h"
#include "boxstore/file_system_error.h"
#include "core/database/database_exception_mapper.h"
#include "core/database/database_keys.h"
#include "core/errors/app_exception.h"
#include "core/errors/argument_value_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

using namespace vevuvi;
using namespace Qt::StringLiterals;

namespace {

// One row of the rule table. The error is a factory, so the exception object is made inside the
// test, and the name becomes part of the test name, where gtest does not allow spaces.
struct MappingCase {
    const char *name;
    std::function<std::exception_ptr()> error;
    DatabaseFailureType expected;
    QString message;
    bool recoverable;
};

// Works on the concrete type E: make_exception_ptr copies by static type, so passing a base class
// here would cut off the derived part that the mapper tells errors apart by.
template <typename E>
std::function<std::exception_ptr()> raise(E error)
{
    return [error] { return std::make_exception_ptr(error); };
}

// The path is the same for each file error, so only the message text and the system code can
// decide the mapping.
boxstore::FileSystemError fileError(const char *message, int code)
{
    return boxstore::FileSystemError(QString::fromUtf8(message), u"/store/vevuvi_tasks.vorrel"_s, code);
}

const QString kFailed = u"A database operation failed."_s;
const QString kDenied = u"The application cannot access local storage."_s;
const QString kNoSpace = u"There is not enough free storage space."_s;
const QString kCipher = u"The encrypted database could not be opened."_s;

class DatabaseExceptionMapperTable : public ::testing::TestWithParam<MappingCase> {};

TEST_P(DatabaseExceptionMapperTable, Map_FirstMatchingRuleDecides)
{
    const MappingCase &c = GetParam();
    // Made once and kept, because the check of cause() compares exception pointers, which are
    // equal only when they refer to the same exception object.
    const std::exception_ptr error = c.error();
    const AppDatabaseException mapped = DatabaseExceptionMapper::map(error, DatabaseFailureType::write, u"put value"_s,
                                                                     std::nullopt, u"vevuvi_tasks"_s, Value(u"t1"_s));
    EXPECT_EQ(mapped.type(), c.expected);
    // The message belongs to the matched rule; the text of the original error is not shown in it.
    EXPECT_EQ(mapped.message(), c.message);
    EXPECT_EQ(mapped.recoverable(), c.recoverable);
    EXPECT_EQ(mapped.operation(), u"put value"_s);
    EXPECT_EQ(mapped.boxName(), u"vevuvi_tasks"_s);
    EXPECT_EQ(mapped.key(), Value(u"t1"_s));
    EXPECT_EQ(mapped.cause(), error);
}

using boxstore::BoxKeyMismatchError;
using boxstore::VorrelError;

// The first matching rule wins, which matters where a text fits two: "Wrong key or corrupt file."
// is an encryption failure, not corrupted data. Texts are matched without regard to case, as
// "ACCESS Denied" and "Disk Full" show, and they count even when the code says something else,
// such as ENOENT or 0. Timeouts, lack of space and a box that is not open are recoverable; the
// other rows are not. A box that "has already been closed" matches no rule and falls back to
// write.
INSTANTIATE_TEST_SUITE_P(
    Rules, DatabaseExceptionMapperTable,
    ::testing::Values(
        MappingCase{"timeout", raise(TimeoutError(u"slow"_s, 100)), DatabaseFailureType::timeout,
                    u"The database operation timed out."_s, true},
        MappingCase{"appTimeout", raise(AppTimeoutException(u"slow"_s)), DatabaseFailureType::timeout,
                    u"The database operation timed out."_s, true},
        MappingCase{"eacces", raise(fileError("Cannot open file", EACCES)), DatabaseFailureType::permissionDenied,
                    kDenied, false},
        MappingCase{"eperm", raise(fileError("Cannot open file", EPERM)), DatabaseFailureType::permissionDenied,
                    kDenied, false},
        // The text rule holds whatever the code.
        MappingCase{"accessDeniedText", raise(fileError("Write failed: ACCESS Denied by policy", ENOENT)),
                    DatabaseFailureType::permissionDenied, kDenied, false},
        MappingCase{"enospc", raise(fileError("Write failed", ENOSPC)), DatabaseFailureType::insufficientStorage,
                    kNoSpace, true},
        MappingCase{"edquot", raise(fileError("Write failed", EDQUOT)), DatabaseFailureType::insufficientStorage,
                    kNoSpace, true},
        MappingCase{"diskFullText", raise(fileError("Write failed: Disk Full", 0)),
                    DatabaseFailureType::insufficientStorage, kNoSpace, true},
        // Windows codes mean something else here (112 is EHOSTDOWN).
        MappingCase{"windowsCode", raise(fileError("Write failed", 112)), DatabaseFailureType::write, kFailed, false},
        MappingCase{"otherFileError", raise(fileError("Cannot lock", EAGAIN)), DatabaseFailureType::write, kFailed,
                    false},
        MappingCase{
            "keyMismatch",
            raise(BoxKeyMismatchError(u"Box file does not match."_s, u"/p"_s, BoxKeyMismatchError::Reason::wrongKey)),
            DatabaseFailureType::encryption, kCipher, false},
        MappingCase{"wrongKeyBeforeCorrupt", raise(VorrelError(u"Wrong key or corrupt file."_s)),
                    DatabaseFailureType::encryption, kCipher, false},
        MappingCase{"cipher", raise(VorrelError(u"The CIPHER was rejected."_s)), DatabaseFailureType::encryption,
                    kCipher, false},
        MappingCase{"corrupt", raise(VorrelError(u"Invalid frame at 12."_s)), DatabaseFailureType::corruptedData,
                    u"The database is corrupted or unreadable."_s, false},
        MappingCase{"notOpened", raise(VorrelError(u"Box has not been opened."_s)), DatabaseFailureType::boxNotOpen,
                    u"The requested database box is not open."_s, true},
        MappingCase{"otherStoreError", raise(VorrelError(u"Box has already been closed."_s)),
                    DatabaseFailureType::write, kFailed, false},
        MappingCase{"std", raise(std::runtime_error("boom")), DatabaseFailureType::write, kFailed, false}),
    [](const ::testing::TestParamInfo<MappingCase> &info) { return std::string(info.param.name); });

TEST(DatabaseExceptionMapper, Map_KeepsAnAppDatabaseExceptionUnchanged)
{
    // Has a box name but no key. The call below offers another type, operation and box as well as
    // the key 3, and none of them may replace or complete what the original says.
    const AppDatabaseException original(DatabaseFailureType::invalidBox, u"Unknown database box \"x\"."_s,
                                        u"validate box"_s, u"x"_s);
    const AppDatabaseException mapped = DatabaseExceptionMapper::map(
        std::make_exception_ptr(original), DatabaseFailureType::write, u"put value"_s, std::nullopt, u"y"_s, 3);
    EXPECT_EQ(mapped.type(), DatabaseFailureType::invalidBox);
    EXPECT_EQ(mapped.operation(), u"validate box"_s);
    EXPECT_EQ(mapped.boxName(), u"x"_s);
    EXPECT_FALSE(mapped.hasKey());
}

TEST(DatabaseExceptionMapper, UnknownType_IsDerivedFromTheLabel)
{
    // The type comes from a word in the label, whatever its case: "Read values" and "get box" both
    // mean read. A label with no known word, such as "close database", stays unknown.
    const struct {
        QString label;
        DatabaseFailureType type;
    } cases[] = {
        {u"Read values"_s, DatabaseFailureType::read},
        {u"get box"_s, DatabaseFailureType::read},
        {u"put value"_s, DatabaseFailureType::write},
        {u"save draft"_s, DatabaseFailureType::write},
        {u"update record"_s, DatabaseFailureType::write},
        {u"remove entry"_s, DatabaseFailureType::delete_},
        {u"clear box"_s, DatabaseFailureType::clear},
        {u"flush database"_s, DatabaseFailureType::flush},
        {u"compact box"_s, DatabaseFailureType::compact},
        {u"run migrations"_s, DatabaseFailureType::migration},
        {u"close database"_s, DatabaseFailureType::unknown},
        // "read" is tested before "delete".
        {u"delete read marks"_s, DatabaseFailureType::read},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DatabaseExceptionMapper::typeFromOperation(c.label), c.type) << c.label.toStdString();
        // Passing unknown as the fallback makes map() derive the type from the label. The plain
        // runtime_error matches no rule, so the label alone decides.
        const AppDatabaseException mapped = DatabaseExceptionMapper::map(
            std::make_exception_ptr(std::runtime_error("x")), DatabaseFailureType::unknown, c.label);
        EXPECT_EQ(mapped.type(), c.type);
    }
}

TEST(DatabaseExceptionMapper, Guard_PassesThroughOrMaps)
{
    // A call that does not throw has its result handed through unchanged.
    EXPECT_EQ(DatabaseExceptionMapper::guard([] { return 5; }, DatabaseFailureType::read, u"get value"_s), 5);

    try {
        // The text of the error outranks the given type: clear is only the fallback, and "corrupt"
        // makes it corruptedData. The lambda names its return type because it never returns a
        // value to deduce one from.
        DatabaseExceptionMapper::guard([]() -> int { throw VorrelError(u"corrupt header"_s); },
                                       DatabaseFailureType::clear, u"clear box"_s, u"vevuvi_notes"_s);
        // Reached only if the guard swallowed the exception; without it the test would pass with
        // nothing checked.
        FAIL();
    } catch (const AppDatabaseException &error) {
        EXPECT_EQ(error.type(), DatabaseFailureType::corruptedData);
        EXPECT_EQ(error.operation(), u"clear box"_s);
        EXPECT_EQ(error.boxName(), u"vevuvi_notes"_s);
        // The mapped error keeps the text of its cause and a stack trace, so the origin is not
        // lost behind the general message.
        EXPECT_TRUE(error.causeText().has_value());
        EXPECT_FALSE(error.stackTrace().isEmpty());
    }

    try {
        // An AppDatabaseException passes through as it is: the box name and the key 1 given to the
        // guard are not added to it.
        DatabaseExceptionMapper::guardSync(
            [] { throw AppDatabaseException(DatabaseFailureType::invalidKey, u"m"_s, u"validate key"_s); },
            u"vevuvi_tasks"_s, u"get value"_s, 1);
        FAIL();
    } catch (const AppDatabaseException &error) {
        EXPECT_EQ(error.type(), DatabaseFailureType::invalidKey);
        EXPECT_EQ(error.operation(), u"validate key"_s);
        EXPECT_FALSE(error.boxName().has_value());
    }

    try {
        // guardSync() is given no type, so it comes from the label: "read values" gives read.
        DatabaseExceptionMapper::guardSync([] { throw std::runtime_error("x"); }, u"vevuvi_tasks"_s, u"read values"_s);
        FAIL();
    } catch (const AppDatabaseException &error) {
        EXPECT_EQ(error.type(), DatabaseFailureType::read);
    }
}

TEST(DatabaseKeys, Namespaced_TrimsAndRefusesBadParts)
{
    // Both parts are trimmed at their ends and then joined with "::".
    EXPECT_EQ(DatabaseKeys::namespaced(u"  goal_draft "_s, u" g-1  "_s), u"goal_draft::g-1"_s);

    // The separator is refused inside a part because the joined key would be ambiguous: "a::b"
    // with "x" and "a" with "b::x" would both give "a::b::x". A part of blanks only counts as
    // empty.
    const struct {
        QString ns;
        QString id;
        QString part;
        QString message;
        QString value;
    } cases[] = {
        {u" "_s, u"x"_s, u"namespace"_s, u"namespace cannot be empty."_s, u" "_s},
        {u"a"_s, u""_s, u"identifier"_s, u"identifier cannot be empty."_s, u""_s},
        {u"a::b"_s, u"x"_s, u"namespace"_s, u"namespace cannot contain \"::\"."_s, u"a::b"_s},
        {u"a"_s, u" x::y "_s, u"identifier"_s, u"identifier cannot contain \"::\"."_s, u" x::y "_s},
    };
    for (const auto &c : cases) {
        try {
            DatabaseKeys::namespaced(c.ns, c.id);
            // Non-fatal, so the remaining cases still run when one bad pair is accepted.
            ADD_FAILURE() << "accepted " << c.ns.toStdString() << " / " << c.id.toStdString();
        } catch (const ArgumentValueError &error) {
            EXPECT_EQ(error.name(), c.part);
            EXPECT_EQ(error.message(), c.message);
            // The error reports the part as the caller passed it, spaces included: " x::y " and
            // not "x::y".
            EXPECT_EQ(error.invalidValue(), c.value);
        }
    }
}

// The scope id goes into the key letter for letter, unlike the file name of an account box, which
// is in lower case. Two ids that differ only in case therefore keep separate entries.
TEST(DatabaseKeys, ScopeKeys_KeepTheScopeIdsCase)
{
    EXPECT_EQ(DatabaseKeys::scopeSchemaVersion(u"_N7G301E28Y3x8W1jv-s5S"_s),
              u"database.scope._N7G301E28Y3x8W1jv-s5S.schema_version"_s);
    EXPECT_EQ(DatabaseKeys::scopeMigrationStatus(u"guest"_s), u"database.scope.guest.migration_status"_s);
    EXPECT_EQ(DatabaseKeys::scopeLastMigrationAt(u"guest"_s), u"database.scope.guest.last_migration_at"_s);
    // The mark has a prefix of its own and ends with the scope id, while the other three keys
    // carry the id in the middle.
    EXPECT_EQ(DatabaseKeys::scopeMigratedMark(u"Ab"_s), u"account_scope.migrated_v1.Ab"_s);
}

} // namespace
