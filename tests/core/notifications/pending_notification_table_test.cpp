#include "core/notifications/pending_notification_table.h"

#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "core/shared/value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

const DateTime kNow = DateTime::utc(2024, 3, 20, 8, 30);

PendingNotificationEntry entry(int id, Duration in, QString title = {})
{
    return PendingNotificationEntry{id,
                                    title.isEmpty() ? u"یادآوری "_s + QString::number(id) : title,
                                    u"متن\n"_s + QString::number(id),
                                    id % 3 == 0 ? std::nullopt : std::optional<QString>(u"{\"route\":\"/x\"}"_s),
                                    kNow.add(in),
                                    id % 2 == 0};
}

std::vector<PendingNotificationEntry> plan(int first, int count)
{
    std::vector<PendingNotificationEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(entry(first + i, std::chrono::minutes(10 + (i * 7) % 500)));
    return entries;
}

class PendingNotificationTableTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(u"pending.json"_s); }

    // What a fresh start reads, from copies of the files (a load folds the log).
    std::vector<PendingNotificationEntry> reloaded(const DateTime &now = kNow) const
    {
        QTemporaryDir copy;
        const QString file = QDir(copy.path()).filePath(u"pending.json"_s);
        QFile::copy(path(), file);
        QFile::copy(path() + u".log"_s, file + u".log"_s);
        PendingNotificationTable table(file);
        table.load(now);
        return table.entries();
    }

    static qint64 sizeOf(const QString &file) { return QFileInfo(file).size(); }
    static QByteArray bytesOf(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeBytes(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
};

// Whatever the changes, a fresh load reads back the table as it was left, and a plan of many
// entries is one write.
TEST_F(PendingNotificationTableTest, Changes_ReadBackAsPlanned)
{
    using Step = std::function<void(PendingNotificationTable &)>;
    struct Case {
        const char *name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"puts one by one", {[](auto &t) {
             for (const PendingNotificationEntry &e : plan(1, 40))
                 t.put(e);
         }}},
        {"a plan, then replaced and removed",
         {[](auto &t) { t.apply({}, plan(1, 300)); },
          [](auto &t) {
              t.apply({1, 2, 3, 999}, {entry(10, 5min, u"تازه"_s), entry(400, 1h)});
          },
          [](auto &t) { EXPECT_TRUE(t.remove(20)); }, [](auto &t) { EXPECT_FALSE(t.remove(20)); },
          [](auto &t) { t.put(entry(21, 2h, u"جابه‌جا"_s)); }}},
        {"equal times keep their order", {[](auto &t) {
             t.put(entry(5, 1h));
             t.apply({}, {entry(3, 1h), entry(4, 1h)});
             t.put(entry(5, 1h, u"دوباره"_s));
         }}},
        {"due ones taken",
         {[](auto &t) { t.apply({}, plan(1, 50)); },
          [](auto &t) { EXPECT_FALSE(t.takeDue(kNow.add(60min)).empty()); }}},
        {"the log outgrows the file and is folded", {[](auto &t) {
             t.apply({}, plan(1, 20));
             for (int round = 0; round < 3; ++round) {
                 for (const PendingNotificationEntry &e : plan(1000 + round * 400, 400))
                     t.put(e);
                 for (int id = 1000 + round * 400; id < 1000 + round * 400 + 300; ++id)
                     t.remove(id);
             }
         }}},
        {"cleared, then one put",
         {[](auto &t) { t.apply({}, plan(1, 30)); }, [](auto &t) { t.clear(); }, [](auto &t) { t.put(entry(7, 1h)); }}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        QFile::remove(path() + u".log"_s);
        PendingNotificationTable table(path());
        table.load(kNow);
        for (const Step &step : c.steps) {
            step(table);
            EXPECT_EQ(reloaded(), table.entries());
        }
        EXPECT_TRUE(std::is_sorted(table.entries().begin(), table.entries().end(),
                                   [](const auto &a, const auto &b) { return a.fireAt.isBefore(b.fireAt); }));
    }

    QFile::remove(path());
    PendingNotificationTable table(path());
    table.load(kNow);
    const int before = table.writeCount();
    table.apply({}, plan(1, 1000));
    EXPECT_EQ(table.writeCount(), before + 1);
    EXPECT_EQ(table.entries().size(), 1000u);
}

// A single change appends what it changes: the file is not rewritten, and the log grows by the
// same amount whether the table holds ten entries or a thousand.
TEST_F(PendingNotificationTableTest, SingleChange_CostsWhatItChanges)
{
    std::vector<qint64> growth;
    for (const int size : {10, 1000}) {
        QFile::remove(path());
        PendingNotificationTable table(path());
        table.load(kNow);
        table.apply({}, plan(1, size));
        const QByteArray file = bytesOf(path());
        table.put(entry(5, 3h, u"یکی"_s)); // the log's first line names its file
        const qint64 logBefore = sizeOf(table.logPath());
        table.put(entry(6, 3h, u"یکی"_s));
        EXPECT_TRUE(table.remove(7));
        growth.push_back(sizeOf(table.logPath()) - logBefore);
        EXPECT_EQ(bytesOf(path()), file);
    }
    EXPECT_EQ(growth[0], growth[1]);
    EXPECT_LT(growth[0], 1024);
}

// The file after a fold is the plain table: its version and the list of every entry.
TEST_F(PendingNotificationTableTest, Fold_LeavesTheFileInItsPlainFormat)
{
    PendingNotificationTable table(path());
    table.load(kNow);
    table.apply({}, plan(1, 5));
    int id = 100;
    do
        table.put(entry(id++, std::chrono::minutes(id)));
    while (QFile::exists(table.logPath()) && id < 2000);
    ASSERT_FALSE(QFile::exists(table.logPath()));

    const Value root = parseJson(QString::fromUtf8(bytesOf(path())));
    EXPECT_EQ(root.get(u"version"_s).asInt(), 1);
    const std::optional<ValueList> list = root.get(u"notifications"_s).asList();
    ASSERT_TRUE(list);
    ASSERT_EQ(std::size_t(list->size()), table.entries().size());
    for (qsizetype i = 0; i < list->size(); ++i) {
        const PendingNotificationEntry &kept = table.entries()[std::size_t(i)];
        EXPECT_EQ(list->at(i).get(u"id"_s).asInt(), kept.id);
        EXPECT_EQ(list->at(i).get(u"title"_s).asString(), kept.title);
        EXPECT_EQ(list->at(i).get(u"fireAt"_s).asString(), kept.fireAt.toIso8601String());
    }
}

// A crash while a batch is appended leaves a torn last line: wherever it is cut, the table
// loads as it was before the batch.
TEST_F(PendingNotificationTableTest, TornBatch_LoadsTheTableBeforeIt)
{
    PendingNotificationTable table(path());
    table.load(kNow);
    table.apply({}, plan(1, 4));
    table.put(entry(50, 1h));
    const std::vector<PendingNotificationEntry> before = table.entries();
    const qint64 logBefore = sizeOf(table.logPath());
    table.apply({1, 50}, plan(100, 3));
    const QByteArray log = bytesOf(table.logPath());
    ASSERT_GT(log.size(), logBefore);
    for (qint64 cut = logBefore; cut < log.size(); ++cut) {
        SCOPED_TRACE(cut);
        writeBytes(table.logPath(), log.left(cut));
        EXPECT_EQ(reloaded(), before);
    }

    // A start folds a torn log into the file; that log, whole or torn, is ignored afterwards.
    writeBytes(table.logPath(), log.left(log.size() - 2));
    PendingNotificationTable started(path());
    started.load(kNow);
    EXPECT_EQ(started.entries(), before);
    EXPECT_FALSE(QFile::exists(table.logPath()));
    for (const QByteArray &left : {log, log.left(logBefore), log.left(log.size() - 2)}) {
        writeBytes(table.logPath(), left);
        EXPECT_EQ(reloaded(), before);
    }
}

// A log that cannot be written refuses the change and keeps the table as it was, in memory
// and on disk; once it can be written again, changes go on.
TEST_F(PendingNotificationTableTest, RefusedLog_ChangesNothing)
{
    PendingNotificationTable table(path());
    table.load(kNow);
    table.apply({}, plan(1, 5));
    table.put(entry(8, 2h));
    const std::vector<PendingNotificationEntry> before = table.entries();
    const QByteArray log = bytesOf(table.logPath());
    ASSERT_TRUE(QFile::remove(table.logPath()));
    ASSERT_TRUE(QDir().mkpath(table.logPath()));

    EXPECT_THROW(table.put(entry(9, 1h)), StateError);
    EXPECT_THROW(table.remove(1), StateError);
    EXPECT_THROW(table.apply({2}, plan(20, 2)), StateError);
    EXPECT_EQ(table.entries(), before);

    ASSERT_TRUE(QDir(table.logPath()).removeRecursively());
    writeBytes(table.logPath(), log);
    EXPECT_EQ(reloaded(), before);
    table.put(entry(9, 1h));
    EXPECT_EQ(reloaded(), table.entries());
}

// A file that cannot be read gives an empty table, and the first change replaces it whole.
TEST_F(PendingNotificationTableTest, DamagedFile_FirstChangeReplacesIt)
{
    for (const QByteArray &damaged :
         {QByteArray("{\"notifications\": [ {"), QByteArray("\xff\xfe"), QByteArray("[]")}) {
        writeBytes(path(), damaged);
        QFile::remove(path() + u".log"_s);
        PendingNotificationTable table(path());
        table.load(kNow);
        EXPECT_TRUE(table.entries().empty());
        table.put(entry(3, 1h));
        table.put(entry(4, 2h));
        EXPECT_EQ(reloaded(), table.entries());
        EXPECT_EQ(reloaded().size(), 2u);
    }
}

} // namespace
} // namespace vevuvi
