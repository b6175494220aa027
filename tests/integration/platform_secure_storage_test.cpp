/*
 * Runs PlatformSecureStorageService against a real keyring: values are written as text, JSON and
 * bytes, read back one by one or all together, and removed. The service keeps an index of its keys
 * under a reserved key, and readAll() has to agree with it even when writes overlap. Entries stay
 * in the keyring after the object is gone, so the tests remove what they wrote. The last test
 * needs an environment without a secret service and expects errors there instead of empty results.
 */
#include "core/security/platform_secure_storage_service.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUuid>

#include <cstdio>
#include <vector>

using namespace vevuvi;
using namespace Qt::StringLiterals;
using vevuvi::testing::wait;

// The real adapter against the Secret Service. The keyring tests run under
// scripts/with-keyring; the unavailable-backend test runs with a session bus address that
// leads nowhere.

namespace {

class PlatformSecureStorage : public ::testing::Test {
protected:
    // A service of its own per run, so runs never see each other's entries.
    PlatformSecureStorageService _storage{u"vevuvi-test-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces)};
};

TEST_F(PlatformSecureStorage, WriteReadDeleteAndReadAll)
{
    // A key that was never written reads as an empty optional and does not throw.
    EXPECT_FALSE(wait(_storage.read(u"database_encryption_key"_s)).has_value());
    EXPECT_TRUE(wait(_storage.readAll()).isEmpty());

    wait(_storage.write(u"database_encryption_key"_s, u"first"_s));
    // Writing to an existing key replaces its value, and the key must still be listed only once.
    wait(_storage.write(u"database_encryption_key"_s, u"second"_s));
    wait(_storage.writeJson(u"notification_registration_v1"_s, ValueMap{{u"token"_s, u"t"_s}}));
    // The byte 0xff is not valid UTF-8, so the bytes survive only if they are not stored as plain
    // text.
    wait(_storage.writeBytes(u"bytes"_s, QByteArray("\x01\x02\xff", 3)));
    EXPECT_EQ(wait(_storage.read(u"database_encryption_key"_s)), u"second"_s);
    EXPECT_EQ(wait(_storage.readBytes(u"bytes"_s)), QByteArray("\x01\x02\xff", 3));

    const QMap<QString, QString> all = wait(_storage.readAll());
    // QMap sorts its keys, so this order does not depend on the order of the writes. The index
    // entry itself must not show up.
    EXPECT_EQ(all.keys(), (QStringList{u"bytes"_s, u"database_encryption_key"_s, u"notification_registration_v1"_s}));
    EXPECT_EQ(all.value(u"notification_registration_v1"_s), u"{\"token\":\"t\"}"_s);

    wait(_storage.remove(u"database_encryption_key"_s));
    // Removing an absent key must finish without an error.
    wait(_storage.remove(u"never-written"_s));
    EXPECT_FALSE(wait(_storage.read(u"database_encryption_key"_s)).has_value());
    EXPECT_EQ(wait(_storage.readAll()).keys(), (QStringList{u"bytes"_s, u"notification_registration_v1"_s}));

    // A second instance over the same service sees the same entries (they are in the keyring).
    PlatformSecureStorageService again(_storage.serviceName());
    EXPECT_EQ(wait(again.readAll()).size(), 2);
    wait(_storage.remove(u"bytes"_s));
    wait(_storage.remove(u"notification_registration_v1"_s));
}

TEST_F(PlatformSecureStorage, OverlappingWrites_AllReachTheIndex)
{
    std::vector<QCoro::Task<void>> writes;
    // All five writes are started before any is awaited. If each read the index and wrote it back
    // without waiting its turn, a later one could overwrite the key another had just added.
    for (int i = 0; i < 5; ++i)
        writes.push_back(_storage.write(u"key-"_s + QString::number(i), QString::number(i)));
    for (QCoro::Task<void> &write : writes)
        vevuvi::testing::waitFor(write);
    EXPECT_EQ(wait(_storage.readAll()).size(), 5);
    for (int i = 0; i < 5; ++i)
        wait(_storage.remove(u"key-"_s + QString::number(i)));
    EXPECT_TRUE(wait(_storage.readAll()).isEmpty());
}

TEST_F(PlatformSecureStorage, IndexKeyIsReserved)
{
    EXPECT_THROW(wait(_storage.write(QString::fromUtf16(PlatformSecureStorageService::indexKey), u"x"_s)),
                 ArgumentError);
}

TEST(PlatformSecureStorageUnavailable, ReadFailsInsteadOfReportingAbsent)
{
    PlatformSecureStorageService storage(u"vevuvi-test-unavailable"_s);
    try {
        const std::optional<QString> value = wait(storage.read(u"database_encryption_key"_s));
        // Getting here means read() returned. An empty result would look exactly like a key that
        // was never written, so it fails the test just as a value does.
        FAIL() << "read reported " << (value ? "a value" : "an absent entry") << " without a secret service";
    } catch (const SecureStorageError &error) {
        // A missing service must not be reported as access being denied.
        EXPECT_NE(error.kind(), SecureStorageError::Kind::accessDenied) << error.message().toStdString();
        std::printf("reported: %s\n", qPrintable(error.message()));
    }
    EXPECT_THROW(wait(storage.write(u"k"_s, u"v"_s)), SecureStorageError);
}

} // namespace
