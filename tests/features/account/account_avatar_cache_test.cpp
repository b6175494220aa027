/*
 * Runs an encrypted on-disk picture cache against a temporary folder with a fixed key. The tests
 * write and read through the cache, then look at the files themselves for name, permissions and
 * content. Others damage or empty a file behind the cache's back and expect a miss: a damaged file
 * is deleted, an empty one stays.
 */
#include "core/security/encryption_key_provider.h"
#include "core/security/encryption_service.h"
#include "features/account/data/encrypted_file_account_avatar_cache.h"
#include "support/wait_for.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

class FixedKey final : public EncryptionKeyProvider {
public:
    explicit FixedKey(char fill) : _key(32, fill) {}
    QCoro::Task<QByteArray> getOrCreateKey() override
    {
        // A copy: co_return of a member may move out of it with this compiler.
        QByteArray key = _key;
        co_return key;
    }

private:
    QByteArray _key;
};

class AvatarCacheTest : public ::testing::Test {
protected:
    std::shared_ptr<EncryptedFileAccountAvatarCache> cacheWithKey(char fill)
    {
        // Another fill letter gives a second cache over the same folder with a different key,
        // which is how a file under the wrong key is made.
        auto service = std::make_shared<AesGcmEncryptionService>(std::make_shared<FixedKey>(fill));
        return std::make_shared<EncryptedFileAccountAvatarCache>(service, folder());
    }
    QString folder() const { return QDir(temp.path()).filePath(u"account_avatar_cache_v1"_s); }
    std::optional<QByteArray> read(AccountAvatarCache &cache, const QString &id)
    {
        return vevuvi::testing::waitFor(cache.read(id));
    }

    QTemporaryDir temp;
    // Must be declared after temp, because the initializer calls folder(), which reads
    // temp.path().
    std::shared_ptr<EncryptedFileAccountAvatarCache> cache = cacheWithKey('k');
    const QByteArray picture = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(300, '\x07');
};

TEST_F(AvatarCacheTest, KeepsAPictureInAnOwnerOnlyFolderUnderTheDigestName)
{
    EXPECT_FALSE(read(*cache, u"user-1"_s));
    vevuvi::testing::waitFor(cache->write(u"user-1"_s, picture));
    EXPECT_EQ(read(*cache, u"user-1"_s), picture);

    const QFileInfo file(cache->fileFor(u"user-1"_s));
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.fileName().size(), 43 + 6);
    EXPECT_TRUE(file.fileName().endsWith(u".cache"_s));
    EXPECT_FALSE(file.fileName().contains(u'='));
    EXPECT_EQ(QFileInfo(folder()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    // The picture carries these three letters in its first bytes, so finding them on disk would
    // mean it was stored unencrypted.
    EXPECT_FALSE(QFile(file.filePath()).readAll().contains("PNG"));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{file.fileName()});

    // Replacing leaves one whole file; empty bytes delete it.
    vevuvi::testing::waitFor(cache->write(u"user-1"_s, "other"));
    EXPECT_EQ(read(*cache, u"user-1"_s), QByteArray("other"));
    vevuvi::testing::waitFor(cache->write(u"user-1"_s, QByteArray()));
    EXPECT_FALSE(QFile::exists(file.filePath()));
    vevuvi::testing::waitFor(cache->remove(u"user-1"_s));
}

TEST_F(AvatarCacheTest, DeletesAFileThatDoesNotOpenAndTreatsItAsAMiss)
{
    const QString path = cache->fileFor(u"user-2"_s);
    struct Damage {
        const char *name;
        std::function<void()> apply;
    };
    const QList<Damage> damages = {
        {"moved from another account",
         [&] {
             vevuvi::testing::waitFor(cache->write(u"user-1"_s, picture));
             // The bytes are whole and under the right key but were written for user-1. The read
             // must still refuse them, so the content is tied to its account.
             QFile::rename(cache->fileFor(u"user-1"_s), path);
         }},
        {"cut short",
         [&] {
             vevuvi::testing::waitFor(cache->write(u"user-2"_s, picture));
             QFile file(path);
             // The comma operator opens the file before readAll runs, which lets text stay const.
             const QByteArray text = (file.open(QIODevice::ReadOnly), file.readAll());
             file.close();
             QFile::remove(path);
             QFile cut(path);
             cut.open(QIODevice::WriteOnly);
             cut.write(text.left(text.size() / 2));
         }},
        {"under another key", [&] { vevuvi::testing::waitFor(cacheWithKey('x')->write(u"user-2"_s, picture)); }},
    };
    for (const Damage &damage : damages) {
        damage.apply();
        // Without this check, a damage step that made no file would pass as a miss. For the other
        // key it also shows that the file name does not depend on the key.
        ASSERT_TRUE(QFile::exists(path)) << damage.name;
        EXPECT_FALSE(read(*cache, u"user-2"_s)) << damage.name;
        EXPECT_FALSE(QFile::exists(path)) << damage.name;
    }
}

TEST_F(AvatarCacheTest, AnEmptyFileIsAMissAndStays)
{
    // No write has run in this test, so the folder has to be made before a file can be opened in
    // it.
    QDir().mkpath(folder());
    const QString path = cache->fileFor(u"user-3"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(read(*cache, u"user-3"_s));
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace
} // namespace vevuvi::testing
