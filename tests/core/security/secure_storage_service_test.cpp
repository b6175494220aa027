/*
 * Checks how secure storage treats keys, JSON objects, raw bytes and the database key, using a
 * fake whose entries and call log are open to the tests. Values go in through the public calls and
 * are compared with the exact text stored, then read back. Other cases plant bad text or a
 * platform failure directly in the fake and check which error reaches the caller.
 */
#include "core/security/secure_storage_service.h"
#include "support/fake_secure_storage.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace vevuvi;
using namespace Qt::StringLiterals;
using vevuvi::testing::FakeSecureStorage;
using vevuvi::testing::wait;

namespace {

TEST(SecureStorageService, BlankKey_FailsBeforeTouchingTheStore)
{
    FakeSecureStorage storage;
    // Wrapped in functions so that nothing runs until the loop calls it, inside its own try block.
    const std::function<void()> calls[] = {
        [&] { wait(storage.write(u"  "_s, u"v"_s)); },
        [&] { wait(storage.read(u""_s)); },
        [&] { wait(storage.remove(u"\t"_s)); },
        [&] { wait(storage.writeJson(u" "_s, ValueMap{})); },
        [&] { wait(storage.writeBytes(u" "_s, QByteArray("x"))); },
    };
    for (const auto &call : calls) {
        try {
            call();
            // Does not leave the test as FAIL() would, so the remaining calls are still checked.
            ADD_FAILURE() << "accepted a blank key";
        } catch (const ArgumentError &error) {
            EXPECT_EQ(error.name(), u"key"_s);
            EXPECT_EQ(error.message(), u"Must not be blank."_s);
        }
    }
    EXPECT_TRUE(storage.entries.isEmpty());
    // Needed besides the entries check, because a read or remove that reached the store would
    // leave the entries empty too.
    EXPECT_TRUE(storage.calls.isEmpty());
    // Other keys are used as given.
    wait(storage.write(u" padded "_s, u"v"_s));
    EXPECT_TRUE(storage.entries.contains(u" padded "_s));
}

TEST(SecureStorageService, Json_ObjectsOnly)
{
    FakeSecureStorage storage;
    EXPECT_FALSE(wait(storage.readJson(u"absent"_s)).has_value());

    wait(storage.writeJson(u"profile"_s, ValueMap{{u"b"_s, 1}, {u"a"_s, u"x"_s}}));
    // Keys keep their insertion order, b before a, and are not sorted.
    EXPECT_EQ(storage.entries.value(u"profile"_s), u"{\"b\":1,\"a\":\"x\"}"_s);
    const ValueMap read = *wait(storage.readJson(u"profile"_s));
    EXPECT_TRUE(read.equalsInOrder(ValueMap{{u"b"_s, 1}, {u"a"_s, u"x"_s}}));

    storage.entries.insert(u"list"_s, u"[1,2]"_s);
    try {
        wait(storage.readJson(u"list"_s));
        FAIL();
    } catch (const FormatError &error) {
        EXPECT_EQ(error.message(), u"Secure JSON value is not an object."_s);
    }
    // Text that does not parse ends in the same error type as valid JSON of the wrong shape.
    storage.entries.insert(u"broken"_s, u"{"_s);
    EXPECT_THROW(wait(storage.readJson(u"broken"_s)), FormatError);
}

TEST(SecureStorageService, Bytes_PaddedBase64UrlAndStrictDecoding)
{
    FakeSecureStorage storage;
    // These bits split into the 6-bit values 62, 63, 63, 62. The URL alphabet writes them as
    // "-__-", the standard one as "+//+", so the two cannot be confused.
    const QByteArray bytes("\xfb\xff\xfe", 3);
    wait(storage.writeBytes(u"b"_s, bytes));
    EXPECT_EQ(storage.entries.value(u"b"_s), u"-__-"_s);
    EXPECT_EQ(wait(storage.readBytes(u"b"_s)), bytes);

    wait(storage.writeBytes(u"one"_s, QByteArray("a")));
    // One byte fills two characters, and the padding up to four is kept.
    EXPECT_EQ(storage.entries.value(u"one"_s), u"YQ=="_s);

    // In turn: characters outside the alphabet, missing padding, the standard alphabet's
    // characters, and padding in the middle. "YQ" differs from the accepted "YQ==" only by its
    // padding.
    for (const QString &bad : {u"not base64!"_s, u"YQ"_s, u"+/+/"_s, u"ab=c"_s}) {
        storage.entries.insert(u"bad"_s, bad);
        EXPECT_THROW(wait(storage.readBytes(u"bad"_s)), FormatError) << bad.toStdString();
    }
}

TEST(SecureStorageService, StoreKey_Is44CharacterBase64UrlUnderItsEntry)
{
    FakeSecureStorage storage;
    EXPECT_FALSE(wait(storage.readKey()).has_value());
    // 32 bytes give 44 characters: 30 bytes make 40, the last two make three and one "=". All bits
    // are set, so the standard alphabet would show up as "/".
    const QByteArray key(32, '\xff');
    wait(storage.writeKey(key));
    const QString stored = storage.entries.value(u"database_encryption_key"_s);
    EXPECT_EQ(stored.size(), 44);
    EXPECT_TRUE(stored.endsWith(u'='));
    EXPECT_FALSE(stored.contains(u'+') || stored.contains(u'/'));
    EXPECT_EQ(wait(storage.readKey()), key);
}

TEST(SecureStorageService, PlatformFailures_PropagateUnchanged)
{
    FakeSecureStorage storage;
    storage.entries.insert(u"k"_s, u"v"_s);
    storage.failWith(FakeSecureStorage::Operation::read,
                     SecureStorageError(SecureStorageError::Kind::unavailable, u"no service"_s));
    try {
        wait(storage.readKey());
        FAIL();
    } catch (const SecureStorageError &error) {
        EXPECT_EQ(error.kind(), SecureStorageError::Kind::unavailable);
    }
    storage.clearFailures();
    EXPECT_EQ(wait(storage.readAll()).value(u"k"_s), u"v"_s);
    wait(storage.remove(u"k"_s));
    EXPECT_TRUE(wait(storage.readAll()).isEmpty());
}

} // namespace
