/*
 * Drives the box registry and its boxes against real files in a temporary folder, checking what
 * callers read, which events arrive and what is left on disk. The fixture gives each test a new
 * registry over a file layer that logs opens, syncs and renames. Persistence tests write, call
 * restart() to replace the registry and open the box again by name, so the later checks depend on
 * what reached the file. Events are posted, not delivered inside the call, so an EventLog has to
 * exist before the write and drainEvents() has to run before its contents are compared.
 */
#include "boxstore/box_key_mismatch_error.h"
#include "boxstore/storage_backend_vm.h"
#include "boxstore/vorrel_error.h"
#include "store_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vevuvi;
using namespace vevuvi::boxstore;
using namespace vevuvi::boxstore::testing;
using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Catches VorrelError only, so an exception of an unrelated type escapes and fails the test
// instead of passing as a message.
template <typename F>
QString vorrelErrorOf(F &&f)
{
    try {
        f();
    } catch (const VorrelError &error) {
        return error.message();
    }
    // Reached when f returns normally. The marker equals no expected message, so the caller's
    // comparison fails and prints the reason.
    return QStringLiteral("<no VorrelError>");
}

int modeOf(const QString &path)
{
    // A failed stat gives -1, which no masked mode can equal, so a missing file fails the
    // comparison.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // The mask drops the file type bits, so folders and regular files both compare with plain
    // values such as 0700 and 0600.
    return int(st.st_mode & 0777);
}

BoxEvent put(FrameKey key, Value value)
{
    return BoxEvent{std::move(key), std::move(value), false};
}

// The null value alone does not mark a deletion: put(key, Value()) is the event of a stored null
// and differs by its deleted flag.
BoxEvent removed(FrameKey key)
{
    return BoxEvent{std::move(key), Value(), true};
}

} // namespace

using VorrelImplTest = StoreTest;

TEST_F(VorrelImplTest, OpenBox_NamesDifferingInCase_ShareOneBoxAndLowerCaseFile)
{
    const auto first = vorrel->openBox(QStringLiteral("Tasks_Box"));
    // A copy of the log, not a reference. Any open, sync or rename that the second openBox caused
    // would make the live log longer than this.
    const QStringList opensAfterFirst = files->log;
    const auto second = vorrel->openBox(QStringLiteral("tasks_box"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(vorrel->box(QStringLiteral("TASKS_BOX")), first);
    EXPECT_TRUE(vorrel->isBoxOpen(QStringLiteral("tAsKs_BoX")));
    EXPECT_EQ(first->name(), QStringLiteral("tasks_box"));
    EXPECT_EQ(first->path(), fileOf(QStringLiteral("tasks_box")));
    EXPECT_EQ(files->log, opensAfterFirst) << "the second caller gets the open box, no file is touched";
    EXPECT_THAT(filesIn(home), ElementsAre(QStringLiteral("tasks_box.lock"), QStringLiteral("tasks_box.vorrel")));
}

TEST_F(VorrelImplTest, OpenBox_CreatesPrivateFolderAndFiles)
{
    vorrel->openBox(QStringLiteral("notes"))->put(u"k", Value(1));
    // SetUp only names this folder and does not create it, so its mode comes from the code under
    // test.
    EXPECT_EQ(modeOf(home), 0700);
    EXPECT_EQ(modeOf(fileOf(QStringLiteral("notes"))), 0600);
    EXPECT_EQ(modeOf(fileOf(QStringLiteral("notes"), QStringLiteral(".lock"))), 0600);
}

TEST_F(VorrelImplTest, OpenBox_BeforeInit_FailsWithTheInitMessage)
{
    VorrelImpl fresh;
    EXPECT_EQ(vorrelErrorOf([&] { fresh.openBox(QStringLiteral("a")); }),
              QStringLiteral("You need to initialize Vorrel or provide a path to store the box."));
    EXPECT_FALSE(fresh.isBoxOpen(QStringLiteral("a")));
    // A try block instead of EXPECT_THROW, because the argument name carried by the error is
    // checked too.
    try {
        fresh.boxExists(QStringLiteral("a"));
        ADD_FAILURE() << "boxExists without a home path must fail";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.name(), QStringLiteral("path"));
    }
}

TEST_F(VorrelImplTest, OpenBox_NameThatLeavesTheFolder_IsRefused)
{
    for (const QString &name : {QStringLiteral("../escape"), QStringLiteral("a/b"), QStringLiteral(".."),
                                QStringLiteral(""), QStringLiteral("a\\b")}) {
        EXPECT_THROW(vorrel->openBox(name), ArgumentError) << name.toStdString();
    }
    // Home lies one level below dir, so "../escape" would have landed here. This shows the refusal
    // comes before a file is created.
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/escape.vorrel")));
}

TEST_F(VorrelImplTest, OpenBox_OpenWithAnotherCipher_Fails)
{
    const auto key = makeCipher(1);
    vorrel->openBox(QStringLiteral("plain"));
    EXPECT_THAT(vorrelErrorOf([&] { vorrel->openBox(QStringLiteral("plain"), key); }).toStdString(),
                HasSubstr("encryption"));

    const auto box = vorrel->openBox(QStringLiteral("secret"), key);
    EXPECT_EQ(vorrel->openBox(QStringLiteral("Secret"), key), box);
    // Ciphers are matched by key and not by object: makeCipher(1) builds a new cipher with the
    // same 32 key bytes, while seed 2 gives others (first byte 62 instead of 31).
    EXPECT_EQ(vorrel->openBox(QStringLiteral("secret"), makeCipher(1)), box) << "same key, another object";
    EXPECT_THROW(vorrel->openBox(QStringLiteral("secret")), VorrelError);
    EXPECT_THROW(vorrel->openBox(QStringLiteral("secret"), makeCipher(2)), VorrelError);
}

TEST_F(VorrelImplTest, Close_ForgetsTheBoxAndReopeningReadsTheFileAfresh)
{
    const auto box = vorrel->openBox(QStringLiteral("Cache"));
    box->put(u"a", Value(1));
    box->put(7, Value(u"seven"));
    box->close();
    // A second close must be harmless.
    box->close();

    EXPECT_FALSE(vorrel->isBoxOpen(QStringLiteral("cache")));
    EXPECT_EQ(vorrelErrorOf([&] { vorrel->box(QStringLiteral("cache")); }),
              QStringLiteral("Box not found. Did you forget to call Vorrel.openBox()?"));
    EXPECT_FALSE(QFile::exists(fileOf(QStringLiteral("cache"), QStringLiteral(".lock"))));
    // toMap still answers after close, unlike the operations that the closed-box test lists.
    EXPECT_TRUE(Value(box->toMap()) == Value(ValueMap{{7, u"seven"}, {u"a", 1}}));

    const auto again = vorrel->openBox(QStringLiteral("cache"));
    // The closed box is still held here, so a new one cannot reuse its address and the inequality
    // proves a separate object.
    EXPECT_NE(again, box);
    EXPECT_EQ(again->get(u"a"), std::optional<Value>(1));
    EXPECT_EQ(again->get(7), std::optional<Value>(u"seven"));
}

TEST_F(VorrelImplTest, ClosedBox_EveryCheckedOperationFails)
{
    const auto box = vorrel->openBox(QStringLiteral("closed"));
    box->put(u"a", Value(1));
    box->close();
    const std::vector<std::pair<const char *, std::function<void()>>> operations = {
        {"get", [&] { box->get(u"a"); }},
        {"containsKey", [&] { box->containsKey(u"a"); }},
        {"keys", [&] { box->keys(); }},
        {"values", [&] { box->values(); }},
        {"length", [&] { box->length(); }},
        {"isEmpty", [&] { box->isEmpty(); }},
        {"watch", [&] { box->watch(); }},
        {"put", [&] { box->put(u"b", Value(2)); }},
        {"deleteKey", [&] { box->deleteKey(u"a"); }},
        {"deleteAll", [&] { box->deleteAll({u"a"}); }},
        {"clear", [&] { box->clear(); }},
        {"compact", [&] { box->compact(); }},
    };
    for (const auto &[name, operation] : operations)
        EXPECT_EQ(vorrelErrorOf(operation), QStringLiteral("Box has already been closed.")) << name;
    // Kept out of the table because flush is expected to throw FileSystemError, not the closed-box
    // message.
    EXPECT_THROW(box->flush(), FileSystemError);
}

TEST_F(VorrelImplTest, BoxExists_LooksAtBoxCompactionAndLockFilesOnly)
{
    const QString name = QStringLiteral("probe");
    EXPECT_FALSE(vorrel->boxExists(name));
    // No box has been opened, so the folder may not exist yet, and writeFile aborts when it cannot
    // create its file.
    QDir().mkpath(home);
    struct Case {
        const char *extension;
        bool exists;
    };
    for (const Case &c : {Case{".vorrelc", true}, Case{".lock", true}, Case{".vorrel", true},
                          Case{".vorrel.20240101T000000000.cut", false}}) {
        const QString path = fileOf(name, QString::fromLatin1(c.extension));
        writeFile(path, "x");
        EXPECT_EQ(vorrel->boxExists(QStringLiteral("PROBE")), c.exists) << c.extension;
        // Each case needs the folder without the earlier files; a leftover ".lock" would make the
        // last case, which expects false, report true.
        QFile::remove(path);
    }
}

TEST_F(VorrelImplTest, PutThenGet_SeesTheValueAtOnceAndEventsAfterTheCall)
{
    const auto box = vorrel->openBox(QStringLiteral("events"));
    EventLog all(box->watch());
    EventLog onlyB(box->watch(FrameKey(u"b")));
    box->put(u"a", Value(1));
    EXPECT_EQ(box->get(u"a"), std::optional<Value>(1));
    box->putAll({{u"b", Value(2)}, {u"a", Value(3)}});
    box->put(u"n", Value());
    EXPECT_TRUE(box->containsKey(u"n")) << "a stored null is a value";
    EXPECT_EQ(box->get(u"n"), std::optional<Value>(Value()));
    EXPECT_EQ(box->get(u"absent"), std::nullopt);
    box->deleteKey(u"b");
    // Five changes are already readable from the box, yet no listener has run: delivery waits for
    // the event loop.
    EXPECT_TRUE(all.events.empty());
    drainEvents();
    // Events follow write order and are not merged per key: "a" appears with 1 and again with 3,
    // with "b" between them as in the batch.
    EXPECT_THAT(all.events, ElementsAre(put(u"a", 1), put(u"b", 2), put(u"a", 3), put(u"n", Value()), removed(u"b")));
    EXPECT_THAT(onlyB.events, ElementsAre(put(u"b", 2), removed(u"b")));

    box->close();
    drainEvents();
    // Closing the box ends the stream, and the done callback runs exactly once.
    EXPECT_EQ(all.done, 1);
}

// Reading hands out the stored containers themselves, never copies of their elements: every
// read of a record and its change event share one map, list and text, before and after the
// box is read back from its file.
TEST_F(VorrelImplTest, Reads_ShareTheStoredContainers)
{
    // Compares storage addresses, not contents, so equal but copied containers fail. It relies on
    // entry 0 being the list and entry 1 the text, the order in which the record is built.
    const auto same = [](const Value &a, const Value &b) {
        const ValueMap &x = a.toMap();
        const ValueMap &y = b.toMap();
        return x.begin() == y.begin() && x.valueAt(0).toList().constData() == y.valueAt(0).toList().constData()
               && x.valueAt(1).toString().constData() == y.valueAt(1).toString().constData();
    };
    const auto readsShare = [&](const std::shared_ptr<Box> &box) {
        const Value stored = *box->get(u"r");
        EXPECT_TRUE(same(stored, *box->get(u"r")));
        EXPECT_TRUE(same(stored, box->values().at(0)));
        EXPECT_TRUE(same(stored, box->toMap().valueAt(0)));
        return stored;
    };
    const ValueMap record{{u"blocks", Value::list({Value(1), Value(2)})}, {u"title", u"خرید نان"}};
    const auto box = vorrel->openBox(QStringLiteral("shared"));
    EventLog log(box->watch());
    box->put(u"r", Value::map(record));
    const Value stored = readsShare(box);
    EXPECT_TRUE(same(stored, Value::map(record)));
    drainEvents();
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_TRUE(same(stored, log.events.front().value));

    box->close();
    restart();
    // After a restart the containers are rebuilt from the file and cannot be those of `record`, so
    // only sharing between the reads is checked.
    readsShare(vorrel->openBox(QStringLiteral("shared")));
}

TEST_F(VorrelImplTest, DeleteAll_OfAbsentKeys_WritesAndRaisesNothing)
{
    const auto box = vorrel->openBox(QStringLiteral("absent"));
    box->put(u"here", Value(1));
    // Taken after the first put, so any frame that deleteAll appended for "x" or "y" would show as
    // growth.
    const qint64 size = QFileInfo(box->path()).size();
    EventLog log(box->watch());
    box->deleteAll({u"x", u"y"});
    drainEvents();
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(QFileInfo(box->path()).size(), size);
    EXPECT_EQ(impl(box)->keystore().deletedEntries(), 0);
}

TEST_F(VorrelImplTest, SameKeyInTwoBatches_CountsOneObsoleteFrame)
{
    const auto box = vorrel->openBox(QStringLiteral("twice"));
    box->put(u"k", Value(1));
    box->put(u"k", Value(2));
    // Two frames were written for one key. The second makes the first obsolete, leaving one
    // obsolete frame and one live entry.
    EXPECT_EQ(impl(box)->keystore().deletedEntries(), 1);
    EXPECT_EQ(box->length(), 1);
}

TEST_F(VorrelImplTest, Clear_EmptiesTheFileAndAnnouncesEveryKey)
{
    const auto box = vorrel->openBox(QStringLiteral("clear"));
    // Inserted as e, c, a, d, b so that the a to e order of the clear events below can only come
    // from key order.
    box->putAll({{u"e", Value(5)}, {u"c", Value(3)}, {u"a", Value(1)}, {u"d", Value(4)}, {u"b", Value(2)}});
    EventLog log(box->watch());
    EXPECT_EQ(box->clear(), 5);
    EXPECT_EQ(QFileInfo(box->path()).size(), 0);
    EXPECT_TRUE(box->isEmpty());
    drainEvents();
    EXPECT_THAT(log.events, ElementsAre(removed(u"a"), removed(u"b"), removed(u"c"), removed(u"d"), removed(u"e")));

    // Writing after clear checks that the emptied file is still usable: reopening must find this
    // key alone.
    box->put(u"after", Value(true));
    restart();
    const auto reopened = vorrel->openBox(QStringLiteral("clear"));
    EXPECT_EQ(reopened->keys(), QList<FrameKey>{u"after"});
}

TEST_F(VorrelImplTest, PutAll_KeyOutsideTheFormat_IsRefusedBeforeAnythingChanges)
{
    const auto box = vorrel->openBox(QStringLiteral("keys"));
    EventLog log(box->watch());
    // One character over the limit; the 255-character key further down is accepted.
    const QString tooLong(256, u'x');
    // The valid "ok" entry comes first on purpose. The box must still be empty afterwards, so the
    // whole batch is checked before any of it is applied.
    EXPECT_THROW(box->putAll({{u"ok", Value(1)}, {tooLong, Value(2)}}), VorrelError);
    EXPECT_THROW(box->put(FrameKey(qint64(-1)), Value(1)), VorrelError);
    // Integer keys run from 0 to 0xFFFFFFFF (4294967295); this is the first value above, and the
    // -1 before it the first below.
    EXPECT_THROW(box->put(FrameKey(qint64(0x100000000LL)), Value(1)), VorrelError);
    EXPECT_THROW(box->putAllFromMap(ValueMap{{Value(1.5), Value(1)}}), VorrelError);
    drainEvents();
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(box->isEmpty());
    box->put(QString(255, u'x'), Value(1));
    box->put(FrameKey(qint64(0xFFFFFFFFLL)), Value(2));
    EXPECT_EQ(box->length(), 2);
}

class VorrelImplCipherTest : public StoreTest, public ::testing::WithParamInterface<bool> {
protected:
    // Hands out the same cipher on both opens of a test, or null for the plain run.
    std::shared_ptr<VorrelCipher> cipher() const { return GetParam() ? _cipher : nullptr; }

private:
    std::shared_ptr<VorrelCipher> _cipher = makeCipher(3);
};

TEST_P(VorrelImplCipherTest, Values_SurviveReopeningInKeyOrder)
{
    ValueMap nested{{u"title", u"خرید"}, {u"tags", Value::stringList({u"a", u"b"})}, {1, 2.5}};
    const QList<std::pair<FrameKey, Value>> entries = {
        {u"map", Value::map(nested)},
        {10, Value::intList({1, 2, 3})},
        {2, Value::list({Value(1), Value(), Value(u"x")})},
        {u"when", Value::dateTime(DateTime::utc(2024, 3, 20, 12, 30, 0, 250))},
        {u"big", Value::bigInt(QStringLiteral("123456789012345678901234567890"))},
        {u"bytes", Value::bytes(QByteArray("\x00\x01\xff", 3))},
        {u"flag", Value(false)},
    };
    const auto box = vorrel->openBox(QStringLiteral("values"), cipher());
    box->putAll(entries);
    // The deletion has to survive the restart too: replaying only the puts would bring "flag"
    // back.
    box->deleteKey(u"flag");
    const ValueMap before = box->toMap();
    restart();
    const auto reopened = vorrel->openBox(QStringLiteral("values"), cipher());
    EXPECT_TRUE(reopened->toMap().equalsInOrder(before));
    // Integer keys come before text keys and sort by number: 2 precedes 10, which text order would
    // reverse.
    EXPECT_EQ(reopened->keys(), (QList<FrameKey>{2, 10, u"big", u"bytes", u"map", u"when"}));
}

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, VorrelImplCipherTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Encrypted" : "Plain"; });

// A box whose values stay in its file: reads come from the file, at every place the value
// has been moved to (a rewrite of the key, a compaction, a later open), plain and encrypted.
class ValuesOnFileTest : public StoreTest, public ::testing::WithParamInterface<bool> {
protected:
    // Builds a new cipher per call, always from the same key bytes, so a file written with one can
    // be read with the next.
    std::shared_ptr<VorrelCipher> cipher() const
    {
        return GetParam() ? std::make_shared<VorrelAesCipher>(QByteArray(32, '\x5a')) : nullptr;
    }
    // Text length and letter vary with i, so a read at a wrong offset or length does not match.
    // Record 7 has 47 times "h", record 60 has 50 times "i".
    static Value recordOf(int i, const QString &version = QStringLiteral("first"))
    {
        return Value(
            ValueMap{{u"id", i}, {u"version", version}, {u"text", QString(40 + i % 50, QChar(u'a' + i % 26))}});
    }
    // Expects every third record to be deleted, so `rewritten` must not be a multiple of 3 or its
    // new version is never compared.
    void expectRecords(const std::shared_ptr<Box> &box, int count, int rewritten)
    {
        for (int i = 0; i < count; ++i) {
            const std::optional<Value> read = box->get(u"r%1"_s.arg(i));
            if (i % 3 == 0) {
                EXPECT_FALSE(read.has_value()) << i;
                continue;
            }
            // ASSERT leaves this helper on failure, which keeps the next line from dereferencing
            // an empty optional.
            ASSERT_TRUE(read.has_value()) << i;
            EXPECT_TRUE(*read == recordOf(i, i == rewritten ? u"second"_s : u"first"_s)) << i;
        }
    }
};

TEST_P(ValuesOnFileTest, Reads_FollowTheValueThroughRewritesCompactionAndReopening)
{
    constexpr int count = 300;
    constexpr int rewritten = 7;
    {
        // Filled through the ordinary openBox, so the later on-file open has to read a file
        // written in the other mode.
        const auto box = vorrel->openBox(QStringLiteral("queue"), cipher());
        for (int i = 0; i < count; ++i)
            box->put(u"r%1"_s.arg(i), recordOf(i));
        box->close();
    }
    restart();
    const auto box = vorrel->openBoxValuesOnFile(QStringLiteral("queue"), cipher());
    EXPECT_EQ(box->length(), count);
    EXPECT_TRUE(*box->get(u"r1"_s) == recordOf(1));

    box->put(u"r%1"_s.arg(rewritten), recordOf(rewritten, u"second"_s));
    // Read back from where the write put it.
    EXPECT_TRUE(*box->get(u"r%1"_s.arg(rewritten)) == recordOf(rewritten, u"second"_s));
    QList<FrameKey> gone;
    for (int i = 0; i < count; i += 3)
        gone.append(FrameKey(u"r%1"_s.arg(i)));
    box->deleteAll(gone);
    // The frames left move to the front of a new file.
    box->compact();
    expectRecords(box, count, rewritten);
    // The keys r0, r3 up to r297 are gone, 100 in all, so 200 values remain.
    EXPECT_EQ(box->values().size(), count - gone.size());

    box->close();
    restart();
    // Runs the same checks on the compacted file, where the value positions must be found again
    // from the file itself.
    expectRecords(vorrel->openBoxValuesOnFile(QStringLiteral("queue"), cipher()), count, rewritten);
}

// Runs every test with false (plain) and true (encrypted). Without a name generator the cases are
// numbered 0 and 1.
INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, ValuesOnFileTest, ::testing::Bool());
