/*
 * Saves artifacts through the store, then checks the raw records, the order of listing, and what
 * pruning and deletion leave behind. Artifacts are built with a chosen id and creation time, and
 * the age limit is passed to prune() by hand, so nothing depends on the real clock. Some records
 * are written straight into the box, past the store, to show how listing and pruning treat foreign
 * or damaged data. Warnings are caught with a Qt message handler, as that is how the store reports
 * a record it cannot decode.
 */
#include "backup_store_fixture.h"

#include "core/backup/vorrel_backup_artifact_store.h"

#include <QtMessageHandler>

using namespace vevuvi;
using namespace vevuvi::testing;
using namespace Qt::StringLiterals;

namespace {

// Artifacts share this box with the version history records, so the store has to pick its own out
// of it.
const QString kHistory = u"vevuvi_version_history"_s;

// Collects warnings while it lives.
class WarningCapture {
public:
    // qInstallMessageHandler() returns the handler it replaces; the destructor puts that one back.
    WarningCapture() { _previous = qInstallMessageHandler(&WarningCapture::handle); }
    ~WarningCapture() { qInstallMessageHandler(_previous); }
    // Static because the handler is a plain function without an object. The list therefore
    // outlives each capture and has to be cleared before it is used.
    static QStringList &messages()
    {
        static QStringList list;
        return list;
    }

private:
    // Messages of other types are dropped while the capture lives; nothing is passed on to the
    // previous handler.
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg)
            messages().append(message);
    }
    QtMessageHandler _previous;
};

class VorrelBackupArtifactStoreTest : public BackupStoreFixture {
protected:
    // The content holds five Persian letters of two bytes each in UTF-8, so it is 19 characters
    // but 24 bytes long, which tells a size in bytes from a length. The checksum is made from the
    // id, not from the content.
    BackupArtifact artifactAt(const QString &id, const DateTime &createdAt)
    {
        BackupArtifact artifact;
        artifact.id = id;
        artifact.createdAt = createdAt.toUtc();
        artifact.content = u"{\"payload\":\"دیروز\"}"_s;
        artifact.checksum = u"c-"_s + id;
        artifact.protection = BackupProtection::deviceKey;
        artifact.fileName = BackupArtifact::fileNameFor(createdAt);
        return artifact;
    }

    // `count` artifacts a day apart, the newest first made `newestAgeDays` days before now.
    QStringList saveDaily(int count, int newestAgeDays = 0)
    {
        QStringList ids;
        // Saves the oldest first and prepends each id, so the result runs the other way. With
        // count 3 and newestAgeDays 0, a00 is two days old, a01 one day and a02 made at `now`, and
        // the list is a02, a01, a00.
        for (int i = 0; i < count; ++i) {
            const QString id = u"a%1"_s.arg(i, 2, 10, QChar(u'0'));
            store.save(artifactAt(id, now.subtract(std::chrono::hours(24 * (newestAgeDays + count - 1 - i)))));
            ids.prepend(id);
        }
        return ids; // newest first
    }

    QStringList listedIds() const
    {
        QStringList ids;
        for (const BackupArtifact &artifact : store.list())
            ids.append(artifact.id);
        return ids;
    }

    // A fixed noon in UTC from which the tests count ages; the store is given no clock.
    const DateTime now = DateTime::utc(2024, 6, 1, 12);
    VorrelBackupArtifactStore store{database};
};

TEST_F(VorrelBackupArtifactStoreTest, SaveAndList_KeepTheRecordAndSortNewestFirst)
{
    const BackupArtifact artifact = artifactAt(u"b"_s, DateTime::utc(2024, 3, 24, 10, 15, 30, 500));
    store.save(artifact);
    store.save(artifactAt(u"a"_s, DateTime::utc(2024, 3, 25)));
    store.save(artifactAt(u"c"_s, DateTime::utc(2024, 3, 23)));

    const ValueMap record = database->get<ValueMap>(kHistory, u"artifact:b"_s).value();
    EXPECT_EQ(record.keys(), (ValueList{u"kind"_s, u"id"_s, u"createdAt"_s, u"content"_s, u"checksum"_s,
                                        u"protection"_s, u"fileName"_s, u"sizeBytes"_s}));
    EXPECT_EQ(record.value(u"kind"_s), Value(u"backupArtifact"_s));
    EXPECT_EQ(record.value(u"createdAt"_s), Value(u"2024-03-24T10:15:30.500Z"_s));
    EXPECT_EQ(record.value(u"protection"_s), Value(u"deviceKey"_s));
    // The stored size counts UTF-8 bytes, 24 here, not the 19 characters of the string.
    EXPECT_EQ(record.value(u"sizeBytes"_s), Value(artifact.content.toUtf8().size()));

    // Saved in the order b, a, c; the listing follows the creation dates, 25, 24 and 23 March.
    EXPECT_EQ(listedIds(), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    EXPECT_EQ(store.list().at(1), artifact);
}

TEST_F(VorrelBackupArtifactStoreTest, List_SkipsOtherRecordsAndLogsUndecodableOnes)
{
    store.save(artifactAt(u"good"_s, now));
    // This record and the next two are passed over without a warning: a key with another prefix,
    // an integer key, and a value that is no map although its key begins with "artifact:". The two
    // maps after them, which look like artifacts but cannot be decoded, are the ones logged.
    database->put(kHistory, u"history:h1"_s, ValueMap{{u"kind"_s, u"backupVersionRecord"_s}});
    database->put(kHistory, 7, ValueMap{{u"id"_s, u"int-key"_s}});
    database->put(kHistory, u"artifact:text"_s, u"not a map"_s);
    ValueMap badDate = artifactAt(u"bad-date"_s, now).toStorageMap();
    badDate.insert(u"createdAt"_s, u"someday"_s);
    database->put(kHistory, u"artifact:bad-date"_s, badDate);
    ValueMap noContent = artifactAt(u"no-content"_s, now).toStorageMap();
    noContent.remove(u"content"_s);
    database->put(kHistory, u"artifact:no-content"_s, noContent);
    // A missing or unknown protection reads as none, and the stored size is not trusted.
    ValueMap oddProtection = artifactAt(u"odd"_s, now.subtract(std::chrono::hours(1))).toStorageMap();
    oddProtection.insert(u"protection"_s, u"quantum"_s);
    oddProtection.insert(u"sizeBytes"_s, -5);
    database->put(kHistory, u"artifact:odd"_s, oddProtection);

    WarningCapture warnings;
    // The list is static and may still hold messages from an earlier capture.
    WarningCapture::messages().clear();
    const QList<BackupArtifact> listed = store.list();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.at(0).id, u"good"_s);
    EXPECT_EQ(listed.at(1).id, u"odd"_s);
    EXPECT_EQ(listed.at(1).protection, BackupProtection::none);
    // The size is worked out from the content again, so the stored -5 has no effect.
    EXPECT_EQ(listed.at(1).sizeBytes(), listed.at(1).content.toUtf8().size());

    const QStringList logged = WarningCapture::messages();
    ASSERT_EQ(logged.size(), 2) << logged.join(u'\n').toStdString();
    EXPECT_TRUE(logged.at(0).contains(u"artifact:bad-date"_s));
    EXPECT_TRUE(logged.at(1).contains(u"artifact:no-content"_s));

    // Pruning goes on past the damaged records.
    EXPECT_EQ(store.prune(1, now.subtract(std::chrono::hours(24 * 90))), 1);
    // Of the two readable artifacts "odd" is an hour older, so keeping one leaves "good". The
    // damaged records do not count towards the number pruned.
    EXPECT_EQ(listedIds(), QStringList{u"good"_s});
}

TEST_F(VorrelBackupArtifactStoreTest, Prune_KeepsTheNewestAndAlwaysDropsThoseTooOld)
{
    // An artifact goes if it is past the keepLatest newest or older than the limit, and is counted
    // once if both hold. In the last case the ages run from 94 to 85 days: four are over 90, but
    // keeping 3 leaves those of 85 to 87 days, so 7 go.
    const struct {
        const char *name;
        int count;
        int newestAgeDays;
        int keepLatest;
        int pruned;
    } cases[] = {
        {"20 young, keep 14", 20, 0, 14, 6},
        {"keep more than there are", 5, 0, 14, 0},
        {"keep 0 drops all", 3, 0, 0, 3},
        // Ages 91 … 88 days: the one of 91 days goes although fewer than 14 exist.
        {"one past the age limit", 4, 88, 14, 1},
        {"age limit and count together", 10, 85, 3, 7},
    };
    for (const auto &c : cases) {
        // Each case numbers its ids from a00 again, so records left by the case before would mix
        // with the new ones.
        database->clear(kHistory);
        const QStringList ids = saveDaily(c.count, c.newestAgeDays);
        // An artifact exactly 90 days old is not too old: with ages 91 to 88 just one goes.
        const DateTime limit = now.subtract(std::chrono::hours(24 * 90));
        // What stays is always the newest ones.
        const QStringList kept = ids.mid(0, c.count - c.pruned);
        EXPECT_EQ(store.prune(c.keepLatest, limit), c.pruned) << c.name;
        EXPECT_EQ(listedIds(), kept) << c.name;
    }
}

TEST_F(VorrelBackupArtifactStoreTest, PruneAndDelete_RefuseANegativeCountAndTellWhetherARecordWasThere)
{
    saveDaily(2);
    // Caught by hand instead of with EXPECT_THROW, so that the message and the argument name can
    // be checked.
    try {
        store.prune(-1, now);
        ADD_FAILURE() << "no ArgumentError";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.message(), u"keepLatest cannot be negative."_s);
        EXPECT_EQ(error.name(), u"keepLatest"_s);
    }
    // a00 is a day older than the limit passed above, so finding both shows that the count is
    // refused before anything is deleted.
    EXPECT_EQ(listedIds().size(), 2);

    EXPECT_TRUE(store.deleteArtifact(u"a00"_s));
    EXPECT_FALSE(store.deleteArtifact(u"a00"_s));
    EXPECT_EQ(listedIds(), QStringList{u"a01"_s});
}

} // namespace
