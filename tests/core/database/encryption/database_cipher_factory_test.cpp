/*
 * Checks how the key for encrypted boxes is read, or made on a first start, with secure storage,
 * the random source and the look at the store folder all under the test's control. A stored entry
 * is decoded and must give 32 bytes; only when there is none is the folder probed, and only if no
 * encrypted box holds data are random bytes drawn and stored. Every other outcome throws and
 * leaves the stored entry as it was, because a replaced key would make existing encrypted boxes
 * unreadable.
 */
#include "boxstore/vorrel_aes_cipher.h"
#include "core/database/encryption/database_cipher_factory.h"
#include "core/database/store_folder.h"
#include "core/errors/app_database_exception.h"
#include "core/errors/core_error.h"
#include "core/security/secure_storage_service.h"
#include "support/fake_secure_storage.h"
#include "support/wait_for.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::FakeSecureStorage;

const QString keyEntry = u"database_encryption_key"_s;

// GoogleTest builds a new fixture for each test, so the folder, the storage and both counters
// start fresh every time.
class DatabaseCipherFactoryTest : public ::testing::Test {
protected:
    // Each call builds a new factory, much like another start of the application: only the storage
    // and the folder carry over. Exceptions from the factory come out of waitFor(), which the
    // tests rely on to catch them.
    std::shared_ptr<boxstore::VorrelAesCipher> create()
    {
        return testing::waitFor(DatabaseCipherFactory(
                                    storage,
                                    [this](qsizetype n) {
                                        ++randomCalls;
                                        // Hands out the same bytes on every call, so a test can
                                        // compare the stored key with them; the counter is what
                                        // shows whether a second key was asked for.
                                        return random.left(n);
                                    },
                                    [this] {
                                        ++probes;
                                        return storeFolderHoldsEncryptedBoxes(folder.path());
                                    })
                                    .create());
    }

    // The file closes when the method returns, so its bytes are on disk before a probe looks. A
    // failed ASSERT leaves only this method, not the test that called it.
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Bytes whose Base64 holds both "+" and "/" in the standard alphabet.
    QByteArray random = QByteArray::fromHex("fbff3e00112233445566778899aabbccddeeff00112233445566778899aabbcc");
    int randomCalls = 0;
    int probes = 0;
    QTemporaryDir folder;
    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
};

TEST_F(DatabaseCipherFactoryTest, FirstStart_StoresThirtyTwoRandomBytesAsPaddedBase64Url)
{
    const auto cipher = create();
    ASSERT_TRUE(storage->entries.contains(keyEntry));
    const QString stored = storage->entries.value(keyEntry);
    // 32 bytes are ten groups of three plus two bytes: 40 characters, then three more and one "=",
    // which makes 44.
    EXPECT_EQ(stored.size(), 44);
    EXPECT_TRUE(stored.endsWith(u'='));
    EXPECT_FALSE(stored.contains(u'+') || stored.contains(u'/'));
    EXPECT_EQ(QByteArray::fromBase64(stored.toLatin1(), QByteArray::Base64UrlEncoding), random);
    EXPECT_EQ(cipher->keyCrc(), boxstore::VorrelAesCipher(QByteArrayView(random)).keyCrc());

    // Later starts read the same key and write nothing.
    storage->calls.clear();
    const auto again = create();
    EXPECT_EQ(again->keyCrc(), cipher->keyCrc());
    // The log was cleared after the first start, so this one read is all that the second start
    // did.
    EXPECT_EQ(storage->calls, QStringList{u"read "_s + keyEntry});
    EXPECT_EQ(randomCalls, 1);
}

TEST_F(DatabaseCipherFactoryTest, StoredKeyOfWrongLength_StopsAndIsKept)
{
    // Length 0 gives an entry that exists but holds no bytes. It has to fail like the other wrong
    // lengths and not pass for a missing key, which would lead to a new one.
    for (const qsizetype length : {qsizetype(16), qsizetype(31), qsizetype(33), qsizetype(0)}) {
        const QString text = QString::fromLatin1(QByteArray(length, 'k').toBase64(QByteArray::Base64UrlEncoding));
        storage->entries[keyEntry] = text;
        try {
            create();
            ADD_FAILURE() << "length " << length;
        } catch (const StateError &error) {
            EXPECT_EQ(error.message(), u"The Vorrel encryption key must contain exactly 32 bytes."_s);
        }
        // The unusable text stays in place, so the failure doesn't destroy what was stored.
        EXPECT_EQ(storage->entries.value(keyEntry), text);
    }
    EXPECT_EQ(randomCalls, 0);
    EXPECT_FALSE(storage->calls.contains(u"write "_s + keyEntry));
}

TEST_F(DatabaseCipherFactoryTest, StorageFailureOrBadText_IsNeverReadAsNoKey)
{
    storage->entries[keyEntry] = u"not*base64!"_s;
    EXPECT_THROW(create(), FormatError);
    EXPECT_EQ(storage->entries.value(keyEntry), u"not*base64!"_s);

    storage->entries.clear();
    // The entry is gone by now, so a read error taken for "no key" would go on to make one. The
    // error has to reach the caller instead.
    storage->failWith(FakeSecureStorage::Operation::read,
                      SecureStorageError(SecureStorageError::Kind::unavailable, u"no secret service"_s));
    EXPECT_THROW(create(), SecureStorageError);

    // Without this the read would fail first and the write would never be reached.
    storage->clearFailures();
    storage->failWith(FakeSecureStorage::Operation::write,
                      SecureStorageError(SecureStorageError::Kind::accessDenied, u"refused"_s));
    // A cipher whose key couldn't be stored must not be handed out: boxes written with it couldn't
    // be opened at the next start.
    EXPECT_THROW(create(), SecureStorageError);
    EXPECT_FALSE(storage->entries.contains(keyEntry));
}

TEST_F(DatabaseCipherFactoryTest, MissingKey_IsMadeOnlyWhileNoEncryptedBoxHoldsData)
{
    // Files that do not stop a new key: empty encrypted boxes, plain boxes with data, other files.
    writeFile(u"vevuvi_notes__scope_guest.vorrel"_s, {});
    writeFile(u"vevuvi_tasks__scope_guest.vorrel"_s, "plain frames");
    writeFile(u"vevuvi_notes__scope_guest.lock"_s, "lock");
    writeFile(u"notes.txt"_s, "text");
    create();
    EXPECT_TRUE(storage->entries.contains(keyEntry));
    EXPECT_EQ(randomCalls, 1);

    // A stored key is read without looking at the files.
    const int probesBefore = probes;
    // The same file that was empty above now holds data, which would stop a start without a key.
    // With the key stored it makes no difference.
    writeFile(u"vevuvi_notes__scope_guest.vorrel"_s, "encrypted frames");
    create();
    EXPECT_EQ(probes, probesBefore);

    // Without it, an encrypted box with data (of any scope, or its compaction file) stops the start
    // and nothing is stored.
    for (const QString &name : {u"vevuvi_notes__scope_guest.vorrel"_s, u"VEVUVI_USERS__scope_abc.vorrel"_s,
                                u"vevuvi_auth_sessions.vorrelc"_s}) {
        SCOPED_TRACE(name.toStdString());
        // Removes what the previous pass left, so that the one file written next is the only thing
        // that can stop the start.
        for (const QString &file : QDir(folder.path()).entryList(QDir::Files))
            QFile::remove(folder.filePath(file));
        // One name has its box part in capitals and another is a compaction file with no box file
        // beside it; each is enough on its own.
        writeFile(name, "encrypted frames");
        storage->entries.clear();
        // The log still holds the write from the first start, which would fail the check at the
        // end of the loop.
        storage->calls.clear();
        try {
            create();
            ADD_FAILURE() << "a new key was made over encrypted boxes";
        } catch (const AppDatabaseException &error) {
            EXPECT_EQ(error.type(), DatabaseFailureType::encryption);
            EXPECT_EQ(error.operation(), QString::fromUtf16(DatabaseCipherFactory::missingKeyOperation));
        }
        EXPECT_TRUE(storage->entries.isEmpty());
        EXPECT_FALSE(storage->calls.contains(u"write "_s + keyEntry));
    }
    // Still the single call from the first start: the refusal comes before any random bytes are
    // drawn.
    EXPECT_EQ(randomCalls, 1);
}

} // namespace
} // namespace vevuvi
