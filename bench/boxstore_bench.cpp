// The box store against SQLite and against the bare file operations under it: puts into a
// box of 10k and 200k keys (with and without flush, one at a time and in a batch of 10k),
// opening boxes of 20k, 200k and 2M frames, and compacting a box whose frames are mostly
// obsolete. Every peer runs as its users run it: one prepared statement, one reader reused
// for a scan, fixed iteration counts. All files live in one temporary folder on the same
// disk; the page cache is warm throughout. Every time compared is the CPU time of the one
// thread that does the work.
// Run: taskset -c 7 build-rel/bench/boxstore_bench   (the ratio table printed at the end is
// what matters; BOXSTORE_BENCH_COMPACT_FRAMES overrides the 1M frames of the compaction box).
#include "boxstore/aes_cbc_pkcs7.h"
#include "boxstore/binary_reader_impl.h"
#include "boxstore/binary_writer_impl.h"
#include "boxstore/box.h"
#include "boxstore/crc32.h"
#include "boxstore/vorrel_aes_cipher.h"
#include "boxstore/vorrel_impl.h"
#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vevuvi;
using namespace vevuvi::boxstore;

namespace {

// The records and the cipher key draw from this seed; the two shuffled key orders use kSeed + 1
// and kSeed + 2, so that runs are repeatable and the streams differ.
constexpr std::uint32_t kSeed = 20240320;
// Number of distinct records kept in memory. Larger boxes repeat them under different keys, so
// building a box of two million frames does not need two million records.
constexpr int kPool = 4096;
constexpr int kBatch = 10'000;
constexpr int kOpenFrames = 200'000;
// Share of obsolete frames in the compaction box: of 1,000,000 frames, 300,000 stay live.
constexpr double kCompactObsolete = 0.7;

// Text that is not a number parses as 0 and is raised to the floor of 1,000 frames, as is any
// smaller count.
int compactFrames()
{
    if (const char *n = std::getenv("BOXSTORE_BENCH_COMPACT_FRAMES"))
        return std::max(1000, std::atoi(n));
    return 1'000'000;
}

// ---------------------------------------------------------------------------------------
// Workload

const QString &folder()
{
    // Created on the first call and removed with its contents when the process ends normally, so
    // the large files need no cleanup of their own.
    static QTemporaryDir dir(QDir::tempPath() + u"/boxstore_bench-XXXXXX"_s);
    static const QString path = dir.path();
    return path;
}

QString filePath(const QString &name)
{
    return folder() + u'/' + name;
}

VorrelImpl &registry()
{
    static VorrelImpl vorrel;
    // The static initialiser runs init once, before the first caller receives the registry.
    // Writers, readers and boxes in all the benchmarks share this one instance.
    static const bool ready = [] {
        vorrel.init(folder());
        return true;
    }();
    (void)ready;
    return vorrel;
}

// One cipher with one fixed key for the whole run: frames written into a master file by
// FrameFileWriter are decrypted later by a box opened with the same object, so the key must not
// change between calls.
std::shared_ptr<VorrelAesCipher> cipher()
{
    static const std::shared_ptr<VorrelAesCipher> c = [] {
        std::mt19937 rng(kSeed);
        QList<int> key;
        for (int i = 0; i < 32; ++i)
            key.append(int(rng() % 256));
        return std::make_shared<VorrelAesCipher>(key);
    }();
    return c;
}

// Draws count words with repetition and joins them with single spaces; a count of 0 gives an empty
// text.
QString pick(std::mt19937 &rng, std::initializer_list<const char16_t *> words, int count)
{
    QString text;
    const std::vector<const char16_t *> list(words);
    for (int i = 0; i < count; ++i) {
        if (i)
            text += u' ';
        text += QString::fromUtf16(list[rng() % list.size()]);
    }
    return text;
}

// A task-like record of 15 fields, about 400 bytes encoded.
Value taskRecord(std::mt19937 &rng, int i)
{
    const auto words = {u"خرید", u"نان",  u"شیر",  u"جلسه", u"گزارش",  u"تمرین", u"کتاب",  u"پروژه",
                        u"تماس", u"مادر", u"ورزش", u"صبح",  u"برنامه", u"هفته",  u"پرداخت"};
    // Days stop at 28, so that every drawn date exists in every month.
    const DateTime created = DateTime::utc(2024, 1 + int(rng() % 12), 1 + int(rng() % 28), int(rng() % 24),
                                           int(rng() % 60), int(rng() % 60));
    ValueMap m;
    m.reserve(15);
    m.insert(u"id"_s, u"task-%1-%2"_s.arg(i).arg(rng(), 8, 16, QChar(u'0')));
    m.insert(u"userId"_s, u"local-user"_s);
    m.insert(u"title"_s, pick(rng, words, 2 + int(rng() % 3)));
    m.insert(u"description"_s, pick(rng, words, 1 + int(rng() % 4)));
    m.insert(u"priority"_s, int(rng() % 4));
    m.insert(u"status"_s, (rng() % 3 == 0) ? u"done"_s : u"pending"_s);
    m.insert(u"progress"_s, double(rng() % 101) / 100.0);
    m.insert(u"isCompleted"_s, rng() % 3 == 0);
    m.insert(u"categoryId"_s, u"category-%1"_s.arg(rng() % 12));
    m.insert(u"tags"_s, Value::stringList(QStringList{u"home"_s, u"daily"_s, u"family"_s}.mid(0, 1 + int(rng() % 3))));
    m.insert(u"estimate"_s, int(rng() % 240));
    m.insert(u"reminders"_s, Value::intList({10, 60}));
    m.insert(u"dueDate"_s, Value::dateTime(created.add(std::chrono::hours(24 * int(rng() % 30)))));
    m.insert(u"createdAt"_s, Value::dateTime(created));
    m.insert(u"updatedAt"_s, Value::dateTime(created.add(std::chrono::hours(24 * int(rng() % 5)))));
    return Value::map(m);
}

// Built once on the first call. main prints the average record size before it runs the benchmarks,
// so the pool already exists when the first timer starts.
const std::vector<Value> &records()
{
    static const std::vector<Value> pool = [] {
        std::mt19937 rng(kSeed);
        std::vector<Value> v;
        v.reserve(kPool);
        for (int i = 0; i < kPool; ++i)
            v.push_back(taskRecord(rng, i));
        return v;
    }();
    return pool;
}

// Wraps around the pool: record(5000) is record 904. The index must not be negative, since the
// remainder is used as an unsigned position.
const Value &record(qint64 i)
{
    return records()[size_t(i % kPool)];
}

QString keyOf(qint64 i)
{
    return u"task-"_s + QString::number(i);
}

// Clears the writer first, so one writer can serve many values without mixing them. The result is
// a copy, because toBytes() is a view of the writer's buffer and the next call overwrites that
// buffer.
QByteArray encodeValue(BinaryWriterImpl &writer, const Value &value)
{
    writer.clear();
    writer.write(value);
    return writer.toBytes().toByteArray();
}

// The frames of keys 0 … kPool-1, as the box would write them.
const std::vector<QByteArray> &poolFrames(bool encrypted)
{
    static std::vector<QByteArray> frames[2];
    // Plain and encrypted frames are cached apart, and each list is encoded when it is first asked
    // for. The benchmarks ask before their timed loop, so encoding stays out of the measurement.
    std::vector<QByteArray> &f = frames[encrypted ? 1 : 0];
    if (f.empty()) {
        BinaryWriterImpl writer(registry());
        for (int i = 0; i < kPool; ++i) {
            writer.clear();
            writer.writeFrame(Frame(keyOf(i), record(i)), encrypted ? cipher().get() : nullptr);
            f.push_back(writer.toBytes().toByteArray());
        }
    }
    return f;
}

// Deletes the data file, the file with the .vorrelc ending and the lock of a box. Files that do
// not exist are passed over, so it also serves before the first use of a name. Where a box is
// open, the benchmarks close it first.
void removeBox(const QString &name)
{
    for (const char *ext : {".vorrel", ".vorrelc", ".lock"})
        QFile::remove(filePath(name + QString::fromLatin1(ext)));
}

// Throws rather than returning a negative descriptor, so callers use the result unchecked. The
// mode 0600 applies where flags contain O_CREAT and the file is new.
int openFd(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("open failed: " + path.toStdString());
    return fd;
}

// Repeats after short writes until all bytes are out; a result of 0 counts as failure, which keeps
// the loop from spinning. pwrite leaves the file position alone, so callers keep track of the
// offset themselves. A length of 0 writes nothing.
void writeAll(int fd, const char *data, qint64 length, qint64 offset)
{
    while (length > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(length), offset);
        if (n <= 0)
            throw std::runtime_error("pwrite failed");
        data += n;
        length -= n;
        offset += n;
    }
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    const int fd = openFd(path, O_WRONLY | O_CREAT | O_TRUNC);
    writeAll(fd, bytes.constData(), bytes.size(), 0);
    ::fdatasync(fd);
    ::close(fd);
}

// Takes the size once and reads exactly that many bytes. A file that shrinks meanwhile makes pread
// return 0, which throws instead of leaving uninitialised bytes in the result.
QByteArray readFile(const QString &path)
{
    const int fd = openFd(path, O_RDONLY);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(size - done), done);
        if (n <= 0)
            throw std::runtime_error("pread failed");
        done += n;
    }
    ::close(fd);
    return bytes;
}

// Copies in pieces of 1 MiB until pread reports the end of the file. With sync, the copy is on
// disk before the function returns; otherwise its dirty pages are left for the kernel to write
// later.
void copyFile(const QString &from, const QString &to, bool sync)
{
    const int in = openFd(from, O_RDONLY);
    const int out = openFd(to, O_WRONLY | O_CREAT | O_TRUNC);
    std::vector<char> buffer(1 << 20);
    qint64 offset = 0;
    for (;;) {
        const ssize_t n = ::pread(in, buffer.data(), buffer.size(), offset);
        if (n < 0)
            throw std::runtime_error("pread failed");
        if (n == 0)
            break;
        writeAll(out, buffer.data(), n, offset);
        offset += n;
    }
    if (sync)
        ::fdatasync(out);
    ::close(in);
    ::close(out);
}

// ---------------------------------------------------------------------------------------
// SQLite

void check(int rc, sqlite3 *db, int expected = SQLITE_OK)
{
    // Statements that change rows end with SQLITE_DONE instead of SQLITE_OK, hence the expected
    // code as a parameter. The message is read from the connection, so it must be fetched before
    // another call on it replaces the text.
    if (rc != expected)
        throw std::runtime_error(std::string("sqlite: ") + (db ? sqlite3_errmsg(db) : "error"));
}

void exec(sqlite3 *db, const char *sql)
{
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
}

// One connection with one prepared insert that is reused for all puts, so that parsing the SQL is
// paid once. It cannot be copied, because both copies would finalize the same statement and close
// the same connection.
class Sqlite {
public:
    Sqlite(const QString &path, const char *pragmas)
    {
        check(sqlite3_open(QFile::encodeName(path).constData(), &_db), _db);
        exec(_db, pragmas);
        exec(_db, "CREATE TABLE IF NOT EXISTS t (k TEXT PRIMARY KEY, v BLOB)");
        // The table has to exist before this statement is prepared. Since k is the primary key,
        // putting a known key replaces its row, as a put does in the box.
        check(sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO t (k, v) VALUES (?, ?)", -1, &_insert, nullptr), _db);
    }
    ~Sqlite()
    {
        // The statement goes before the connection: sqlite3_close refuses to close a connection
        // that still has unfinalized statements.
        sqlite3_finalize(_insert);
        sqlite3_close(_db);
    }
    Sqlite(const Sqlite &) = delete;
    Sqlite &operator=(const Sqlite &) = delete;

    void put(const QByteArray &key, const QByteArray &value)
    {
        // SQLITE_STATIC makes SQLite use the caller's bytes without copying them, so key and value
        // must stay alive until the step is done. Temporaries passed by callers live until the end
        // of the call expression, which is long enough.
        sqlite3_bind_text(_insert, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_blob(_insert, 2, value.constData(), int(value.size()), SQLITE_STATIC);
        check(sqlite3_step(_insert), _db, SQLITE_DONE);
        // A statement must be reset before its parameters can be bound again. Outside an explicit
        // BEGIN, the insert is a transaction of its own.
        sqlite3_reset(_insert);
    }
    sqlite3 *db() const { return _db; }

private:
    sqlite3 *_db = nullptr;
    sqlite3_stmt *_insert = nullptr;
};

// ---------------------------------------------------------------------------------------
// Setup helpers

QString sqlitePath(const QString &name)
{
    return filePath(name + u".sqlite"_s);
}

// The empty suffix stands for the database itself. The side files go with it, because a leftover
// log or journal could be taken as belonging to a new database created at the same path.
void removeSqlite(const QString &path)
{
    for (const char *ext : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QString::fromLatin1(ext));
}

// Writes frames to a file through one writer, emptied every few MB so that large files do
// not sit in memory twice.
class FrameFileWriter {
public:
    explicit FrameFileWriter(const QString &path)
        : _fd(openFd(path, O_WRONLY | O_CREAT | O_TRUNC)), _writer(registry(), 1 << 20)
    {
    }
    // The file is complete only after this runs, so users of the class end its scope before they
    // copy the file, open it or take its size.
    ~FrameFileWriter()
    {
        drain();
        ::fdatasync(_fd);
        ::close(_fd);
    }
    // Returns the frame's (offset, length).
    std::pair<qint64, qint64> add(const Frame &frame, VorrelCipher *c)
    {
        // Position in the finished file: bytes already drained plus bytes still in the buffer.
        // After a drain of 8,388,700 bytes and with 500 bytes buffered, the next frame starts at
        // 8,389,200. It must be taken before writeFrame makes the buffer grow.
        const qint64 offset = _written + _writer.size();
        const qint64 length = _writer.writeFrame(frame, c);
        // The limit is tested after a whole frame was added, so frames are not split between two
        // drains and the buffer exceeds 8 MiB by at most one frame.
        if (_writer.size() > (8 << 20))
            drain();
        return {offset, length};
    }

private:
    // _written must grow before the buffer is cleared, since bytes is a view of that buffer and
    // add() derives offsets from the sum of both sizes. An empty buffer writes nothing.
    void drain()
    {
        const QByteArrayView bytes = _writer.toBytes();
        writeAll(_fd, bytes.data(), bytes.size(), _written);
        _written += bytes.size();
        _writer.clear();
    }
    int _fd;
    BinaryWriterImpl _writer;
    qint64 _written = 0;
};

// Looks for the line that begins with field, colon included, and returns the number after it,
// which the kernel gives in kB. Returns -1 if the status file cannot be opened or has no such
// line.
qint64 rssKb(const char *field)
{
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    qint64 value = -1;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, n) == 0) {
            value = std::atoll(line + n);
            break;
        }
    }
    std::fclose(status);
    return value;
}

// Gives freed memory back and lets VmHWM start again from the current resident size;
// returns that size in kB.
qint64 startPeakRss()
{
    ::malloc_trim(0);
    // Writing 5 to clear_refs resets the peak resident size of the process to its present value.
    // Freed memory is trimmed before, so that it does not hide growth by being reused unnoticed.
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
    return rssKb("VmRSS:");
}

// Takes the value returned by startPeakRss() and turns the difference from kB into bytes: a start
// of 50,000 kB and a peak of 62,000 kB give 12,288,000.
qint64 peakGrowthBytes(qint64 startKb)
{
    return (rssKb("VmHWM:") - startKb) * 1024;
}

// Bytes of heap in use (glibc: small chunks and mapped blocks): what a structure keeps,
// without the freed memory that RSS still counts.
qint64 heapInUse()
{
    const struct mallinfo2 info = ::mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// The average encoded size of a record of the pool.
double recordBytes()
{
    // Computed once and then reused, both for the header that main prints and as the divisor of
    // the kept memory per record.
    static const double bytes = [] {
        BinaryWriterImpl writer(registry());
        qint64 total = 0;
        for (const Value &v : records())
            total += encodeValue(writer, v).size();
        return double(total) / kPool;
    }();
    return bytes;
}

// CPU time of the calling thread.
double cpuSeconds()
{
    // A single reading means nothing by itself; callers subtract two readings taken on the same
    // thread. Time spent waiting for the disk, or by other threads, is not in it.
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// ---------------------------------------------------------------------------------------
// 1. Puts: rounds of a fixed number of puts into a box that already holds `keys` keys. Each
// put rewrites one of those keys, so the box keeps its size. Rounds go into one open box
// until the next one could reach the compaction threshold, then into a fresh copy of the
// box file (synced and opened outside the timing, so that no flush writes it back).

constexpr int kPutRound = 1000;
// 30 rounds of 1,000 make 30,000 puts for each row without flush. Rows with flush use 5 rounds of
// 100, so 500 puts, since a sync after every put makes them far slower.
constexpr int kPutRounds = 30;
constexpr int kFlushRound = 100;
constexpr int kFlushRounds = 5;

// The .bin ending keeps the master apart from the box files: openBox and removeBox work on other
// names, so a benchmark cannot change the file it copies from.
QString putMaster(int keys, bool encrypted)
{
    return filePath(u"put_master_%1_%2.vorrel.bin"_s.arg(keys).arg(encrypted ? 1 : 0));
}

QString sqlitePutMaster(int keys)
{
    return filePath(u"put_master_%1.sqlite.bin"_s.arg(keys));
}

void preparePutFiles(int keys)
{
    // Remembers the key counts already prepared, so several benchmarks can ask for the same files
    // and the first one builds them. Both box variants and the SQLite database are made together.
    static std::set<int> done;
    if (!done.insert(keys).second)
        return;
    for (const bool encrypted : {false, true}) {
        // The writer's scope is one pass of the loop, which drains, syncs and closes the file
        // before the next variant begins.
        FrameFileWriter out(putMaster(keys, encrypted));
        for (int i = 0; i < keys; ++i)
            out.add(Frame(keyOf(i), record(i)), encrypted ? cipher().get() : nullptr);
    }
    const QString path = sqlitePutMaster(keys);
    removeSqlite(path);
    {
        Sqlite db(path, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF");
        BinaryWriterImpl writer(registry());
        // One transaction around all rows; without it every put would commit separately and
        // building the file would take much longer.
        exec(db.db(), "BEGIN");
        for (int i = 0; i < keys; ++i)
            db.put(keyOf(i).toUtf8(), encodeValue(writer, record(i)));
        exec(db.db(), "COMMIT");
        // Moves the whole log into the database file and empties the log. BM_SqlitePut copies the
        // main file alone, so rows left in the log would be missing from its copy.
        exec(db.db(), "PRAGMA wal_checkpoint(TRUNCATE)");
    }
    removeSqlite(path + u"-wal"_s);
}

// The key of the n-th put: spread over the box's keys.
qint64 putKey(qint64 n, int keys)
{
    // 7919 is a prime and shares no factor with 10,000 or 200,000, so any run of keys consecutive
    // puts touches every key once before one repeats. For 10,000 keys, put 2 goes to key 15838 %
    // 10000 = 5838.
    return (n * 7919) % keys;
}

// Rewrites below this many per copy of the box stay under the default compaction threshold.
qint64 rewritesPerCopy(int keys)
{
    // 15 % of the keys: 1,500 for a box of 10,000 and 30,000 for one of 200,000. The floor of 60
    // takes over below 400 keys.
    return std::max<qint64>(60, qint64(keys) * 15 / 100);
}

void BM_BoxPut(benchmark::State &state)
{
    const int keys = int(state.range(0));
    const bool encrypted = state.range(1) != 0;
    const bool flush = state.range(2) != 0;
    const int round = flush ? kFlushRound : kPutRound;
    preparePutFiles(keys);
    const QString name = u"put"_s;
    std::shared_ptr<Box> box;
    qint64 rewrites = 0;
    // Replaces the box by a new copy of the master. The old box is closed and released before its
    // files are removed, and the copy must be in place before the box is opened. The length check
    // catches a master that was not read back in full.
    const auto fresh = [&] {
        if (box)
            box->close();
        box.reset();
        removeBox(name);
        copyFile(putMaster(keys, encrypted), filePath(name + u".vorrel"_s), true);
        box = registry().openBox(name, encrypted ? cipher() : nullptr);
        rewrites = 0;
        if (box->length() != keys)
            state.SkipWithError("wrong number of keys");
    };
    fresh();
    qint64 i = 0;
    for (auto _ : state) {
        // With 10,000 keys and rounds of 1,000, the second round would reach 2,000 of the allowed
        // 1,500, so every round after the first gets a new copy. With 200,000 keys, the first 29
        // rounds share one copy. With flush, all 500 puts stay in the first.
        if (rewrites + round >= rewritesPerCopy(keys)) {
            state.PauseTiming();
            fresh();
            state.ResumeTiming();
        }
        for (int n = 0; n < round; ++n, ++i) {
            const qint64 k = putKey(i, keys);
            // The value index moves with i as well as with the key, so a put brings a record other
            // than the master's record(k), except where i is a multiple of the pool size.
            box->put(keyOf(k), record(k + i));
            if (flush)
                box->flush();
        }
        rewrites += round;
    }
    // The box is closed and released before its files are deleted, and the loop has ended by then,
    // so none of this is timed.
    box->close();
    box.reset();
    removeBox(name);
    state.SetItemsProcessed(state.iterations() * round);
}

void BM_SqlitePut(benchmark::State &state)
{
    const int keys = int(state.range(0));
    const bool flush = state.range(1) != 0;
    const int round = flush ? kFlushRound : kPutRound;
    preparePutFiles(keys);
    const QString path = sqlitePath(u"put"_s);
    removeSqlite(path);
    copyFile(sqlitePutMaster(keys), path, true);
    {
        // FULL in WAL mode syncs the log at each commit, and each put here commits by itself,
        // which is the counterpart of box->put followed by flush(). OFF leaves the writing to the
        // kernel, as a put without flush does.
        Sqlite db(path, flush ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL"
                              : "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF");
        BinaryWriterImpl writer(registry());
        qint64 i = 0;
        for (auto _ : state) {
            for (int n = 0; n < round; ++n, ++i) {
                const qint64 k = putKey(i, keys);
                // Turning the key into UTF-8 and encoding the value are timed, because box->put
                // also starts from a key and an unencoded value. Key order and records are the
                // same as in BM_BoxPut.
                db.put(keyOf(k).toUtf8(), encodeValue(writer, record(k + i)));
            }
        }
    }
    // The inner block has closed the connection by now, so the database and its side files can be
    // deleted.
    removeSqlite(path);
    state.SetItemsProcessed(state.iterations() * round);
}

// The bare file write of ready-made frames: the limit.
void BM_PwritePut(benchmark::State &state)
{
    const bool encrypted = state.range(0) != 0;
    const bool flush = state.range(1) != 0;
    const int round = flush ? kFlushRound : kPutRound;
    // Fetched before the loop, so that encoding and encryption are finished when timing starts and
    // the loop measures writing alone.
    const std::vector<QByteArray> &frames = poolFrames(encrypted);
    const QString path = filePath(u"put.raw"_s);
    const int fd = openFd(path, O_RDWR | O_CREAT | O_TRUNC);
    qint64 offset = 0;
    qint64 i = 0;
    for (auto _ : state) {
        for (int n = 0; n < round; ++n) {
            // The frames repeat after 4,096 puts, but the offset keeps growing: the file is
            // appended to, as a box file is.
            const QByteArray &frame = frames[size_t(i++ % kPool)];
            writeAll(fd, frame.constData(), frame.size(), offset);
            offset += frame.size();
            if (flush)
                ::fdatasync(fd);
        }
    }
    ::close(fd);
    QFile::remove(path);
    state.SetItemsProcessed(state.iterations() * round);
}

// Encoding the frame (and encrypting its value), its CRC and the file write: the work a
// put cannot avoid.
void BM_EncodePwritePut(benchmark::State &state)
{
    const bool encrypted = state.range(0) != 0;
    const QString path = filePath(u"put.raw"_s);
    const int fd = openFd(path, O_RDWR | O_CREAT | O_TRUNC);
    // One writer, cleared for each frame, so its buffer can be reused and the loop does not
    // measure the setting up of a writer. The cipher is passed per frame, which puts encryption
    // inside the timing.
    BinaryWriterImpl writer(registry());
    qint64 offset = 0;
    qint64 i = 0;
    for (auto _ : state) {
        for (int n = 0; n < kPutRound; ++n, ++i) {
            writer.clear();
            writer.writeFrame(Frame(keyOf(i), record(i)), encrypted ? cipher().get() : nullptr);
            const QByteArrayView bytes = writer.toBytes();
            writeAll(fd, bytes.data(), bytes.size(), offset);
            offset += bytes.size();
        }
    }
    ::close(fd);
    QFile::remove(path);
    state.SetItemsProcessed(state.iterations() * kPutRound);
}

// Ten batches of 10,000, so the box and the SQLite table both grow from 0 to 100,000 keys during
// the run.
constexpr int kPutAllIterations = 10;

void BM_BoxPutAll10k(benchmark::State &state)
{
    const bool encrypted = state.range(0) != 0;
    const QString name = u"putall"_s;
    removeBox(name);
    auto box = registry().openBox(name, encrypted ? cipher() : nullptr);
    qint64 next = 0;
    for (auto _ : state) {
        // Keys and records are gathered with the timer stopped. The counter next runs on over the
        // batches, so each batch brings keys the box does not have yet, and no frame becomes
        // obsolete.
        state.PauseTiming();
        BoxBase::Entries entries;
        entries.reserve(kBatch);
        for (int j = 0; j < kBatch; ++j, ++next)
            entries.append({FrameKey(keyOf(next)), record(next)});
        state.ResumeTiming();
        // The one timed call. It receives unencoded values, so their encoding belongs to its cost.
        box->putAll(entries);
    }
    box->close();
    removeBox(name);
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_SqlitePutAll10k(benchmark::State &state)
{
    const QString path = sqlitePath(u"putall"_s);
    removeSqlite(path);
    {
        Sqlite db(path, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF");
        BinaryWriterImpl writer(registry());
        qint64 next = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // Keys are prepared outside the timing, as the box benchmark does with its FrameKeys.
            // Here next stays as it is; the insert loop below advances it, so keys[j] and
            // record(next) belong to the same entry.
            std::vector<QByteArray> keys;
            keys.reserve(kBatch);
            for (int j = 0; j < kBatch; ++j)
                keys.push_back(keyOf(next + j).toUtf8());
            state.ResumeTiming();
            // The batch is one transaction, the fastest way to insert many rows. Encoding the
            // values stays inside the timing, because putAll has to do it too.
            exec(db.db(), "BEGIN");
            for (int j = 0; j < kBatch; ++j, ++next)
                db.put(keys[size_t(j)], encodeValue(writer, record(next)));
            exec(db.db(), "COMMIT");
        }
    }
    removeSqlite(path);
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_PwritePutAll10k(benchmark::State &state)
{
    const bool encrypted = state.range(0) != 0;
    const std::vector<QByteArray> &frames = poolFrames(encrypted);
    // The batch is joined before the loop from pool frames, which repeat after 4,096, so that one
    // timed call writes 10,000 frames at once.
    QByteArray batch;
    for (int j = 0; j < kBatch; ++j)
        batch += frames[size_t(j % kPool)];
    const QString path = filePath(u"putall.raw"_s);
    const int fd = openFd(path, O_RDWR | O_CREAT | O_TRUNC);
    qint64 offset = 0;
    for (auto _ : state) {
        writeAll(fd, batch.constData(), batch.size(), offset);
        offset += batch.size();
    }
    ::close(fd);
    QFile::remove(path);
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// ---------------------------------------------------------------------------------------
// 2. Opening a box of n frames, 30 % of them superseded. Each benchmark first runs one
// untimed cold open (its CPU time reported as cold_cpu_ms), then a fixed number of timed
// warm ones.

// Keys 0 … live-1 once each, then rewrites of distinct random keys (30 % of the frames).
std::vector<qint64> openKeyOrder(int frames)
{
    // For 20,000 frames this gives 6,000 rewrites and 14,000 live keys, hence 20,000 positions in
    // the order.
    const int superseded = int(qint64(frames) * 3 / 10);
    const int live = frames - superseded;
    std::vector<qint64> order;
    order.reserve(size_t(frames));
    for (int i = 0; i < live; ++i)
        order.push_back(i);
    // Shuffling a copy of the live keys and taking its front yields distinct keys, so each rewrite
    // makes exactly one earlier frame obsolete. This works as long as the rewrites are no more
    // than the live keys, here 30 % against 70 %.
    std::vector<qint64> rewrite(order);
    std::mt19937 rng(kSeed + 1);
    std::shuffle(rewrite.begin(), rewrite.end(), rng);
    order.insert(order.end(), rewrite.begin(), rewrite.begin() + superseded);
    return order;
}

// Number of keys expected after opening, such as 14,000 for 20,000 frames. It repeats the
// calculation of openKeyOrder; if the share changes in one place alone, the length checks fail.
int openLive(int frames)
{
    return frames - int(qint64(frames) * 3 / 10);
}

QString openBoxName(int frames, bool encrypted)
{
    return u"open_%1_%2"_s.arg(encrypted ? u"enc"_s : u"plain"_s).arg(frames);
}

void prepareOpenFiles(int frames, bool encrypted)
{
    // Plain and encrypted files are tracked separately, so each combination of size and encryption
    // is written once, by the first benchmark that needs it.
    static std::set<std::pair<int, bool>> done;
    if (!done.insert({frames, encrypted}).second)
        return;
    const std::vector<qint64> order = openKeyOrder(frames);
    {
        const QString name = openBoxName(frames, encrypted);
        removeBox(name);
        FrameFileWriter out(filePath(name + u".vorrel"_s));
        // The record follows the position n and not the key, so a rewritten key gets a value of
        // its own. The block ends before the SQLite part, which completes and closes the box file.
        for (size_t n = 0; n < order.size(); ++n)
            out.add(Frame(keyOf(order[n]), record(qint64(n))), encrypted ? cipher().get() : nullptr);
    }
    // The SQLite database holds plain values and is made along with the plain box file, so a
    // benchmark that reads it must prepare with encrypted set to false.
    if (encrypted)
        return;
    // The same writes into SQLite: it keeps only the live rows.
    const QString path = filePath(u"open_%1.sqlite"_s.arg(frames));
    removeSqlite(path);
    Sqlite db(path, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF");
    BinaryWriterImpl writer(registry());
    exec(db.db(), "BEGIN");
    for (size_t n = 0; n < order.size(); ++n)
        db.put(keyOf(order[n]).toUtf8(), encodeValue(writer, record(qint64(n))));
    exec(db.db(), "COMMIT");
    // Brings the rows into the main file and empties the log, so the scan benchmark does not have
    // to read through a log of all the writes.
    exec(db.db(), "PRAGMA wal_checkpoint(TRUNCATE)");
}

// Runs `sample` once cold and untimed, after giving freed memory back, and reports its CPU
// time and its peak RSS growth per live key; then once per timed iteration, warm, with the
// memory the earlier samples freed ready for reuse.
template <typename Sample>
void runOpenSamples(benchmark::State &state, int live, Sample sample)
{
    // sample receives a callback and must call it exactly once, when its data is ready and still
    // held. What it does after the callback is cleanup and counts neither as cold time nor as a
    // timed iteration.
    qint64 peak = 0;
    double cold = 0;
    {
        const qint64 start = startPeakRss();
        const double t0 = cpuSeconds();
        // Time is read before the peak, so that parsing the status file does not add to the cold
        // time. The peak covers everything up to the callback, also memory that was freed in
        // between.
        sample([&] {
            cold = cpuSeconds() - t0;
            peak = peakGrowthBytes(start);
        });
    }
    for (auto _ : state) {
        // The callback stops the timer, the rest of sample frees what it built, and the timer is
        // resumed for the next pass. Without the callback, ResumeTiming would meet a running
        // timer.
        sample([&] { state.PauseTiming(); });
        state.ResumeTiming();
    }
    state.counters["cold_cpu_ms"] = cold * 1e3;
    state.counters["peak_B_per_key"] = double(peak) / live;
}

// Opens the box and, with `read`, reads every value with values(). Reports what the open
// box keeps on the heap per live key (after the values read are dropped), also as a
// multiple of the encoded record.
void boxOpen(benchmark::State &state, bool read)
{
    const int frames = int(state.range(0));
    const bool encrypted = state.range(1) != 0;
    prepareOpenFiles(frames, encrypted);
    const QString name = openBoxName(frames, encrypted);
    const int live = openLive(frames);
    bool wrong = false;
    qint64 kept = -1;
    runOpenSamples(state, live, [&](auto &&opened) {
        // kept is negative during the cold sample alone, so the heap is examined there and the
        // timed samples do not pay for it.
        const qint64 before = kept < 0 ? heapInUse() : 0;
        auto box = registry().openBox(name, encrypted ? cipher() : nullptr);
        {
            // The block drops the values read before the heap is measured again, so kept counts
            // what the box itself holds on to, including anything it stored while values() was
            // running.
            QList<Value> values;
            if (read)
                values = box->values();
            // Ends the measured part while box and values are both still alive; the checks and the
            // release follow outside it.
            opened();
            wrong = wrong || box->length() != live || (read && values.size() != live);
        }
        // Still inside sample but after the callback, so the timer is stopped. The box must not be
        // closed yet, as its memory is what the difference measures.
        if (kept < 0)
            kept = heapInUse() - before;
        box->close();
        box.reset();
    });
    if (wrong)
        state.SkipWithError("wrong number of keys");
    state.counters["frames"] = frames;
    state.counters["kept_B_per_key"] = double(kept) / live;
    // Bytes kept per live key divided by the encoded record size: 800 bytes for a record of 400
    // would give 2.
    state.counters["kept_x_record"] = double(kept) / live / recordBytes();
}

// The values stay as the box keeps them after opening (encoded in a large box).
void BM_BoxOpen(benchmark::State &state)
{
    boxOpen(state, false);
}

// Opening, then every value decoded by values(): what SQLite's scan and decode does.
void BM_BoxOpenRead(benchmark::State &state)
{
    boxOpen(state, true);
}

// The same live rows out of SQLite, each blob decoded with one reader reused for the scan.
void BM_SqliteOpenScan(benchmark::State &state)
{
    const int frames = int(state.range(0));
    // Asks for the plain files, since the SQLite database is created along with them.
    prepareOpenFiles(frames, false);
    const QString path = filePath(u"open_%1.sqlite"_s.arg(frames));
    const int live = openLive(frames);
    bool wrong = false;
    runOpenSamples(state, live, [&](auto &&opened) {
        std::vector<std::pair<QString, Value>> rows;
        {
            // Opening, scanning, decoding and closing all happen before opened() and are therefore
            // timed. The rows live outside this block, so they count in the peak memory like the
            // values of the box.
            sqlite3 *db = nullptr;
            check(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr), db);
            sqlite3_stmt *scan = nullptr;
            check(sqlite3_prepare_v2(db, "SELECT k, v FROM t", -1, &scan, nullptr), db);
            // Starts on an empty buffer and is pointed at each blob in turn, which saves building
            // a reader per row.
            BinaryReaderImpl reader(QByteArrayView(), registry());
            while (sqlite3_step(scan) == SQLITE_ROW) {
                // The text is fetched before its length, because sqlite3_column_bytes then reports
                // the size of that UTF-8 form. SQLite owns the pointers and they end with the next
                // step, so the key is converted within the same pass.
                const auto *key = reinterpret_cast<const char *>(sqlite3_column_text(scan, 0));
                const int keyLength = sqlite3_column_bytes(scan, 0);
                const auto *blob = static_cast<const char *>(sqlite3_column_blob(scan, 1));
                const int blobLength = sqlite3_column_bytes(scan, 1);
                reader.resetBuffer(QByteArrayView(blob, blobLength));
                rows.emplace_back(QString::fromUtf8(key, keyLength), reader.read());
            }
            sqlite3_finalize(scan);
            sqlite3_close(db);
        }
        opened();
        wrong = wrong || rows.size() != size_t(live);
        // Releases the rows after the callback, so that freeing them is not timed.
        rows = {};
    });
    if (wrong)
        state.SkipWithError("wrong number of rows");
    state.counters["frames"] = frames;
}

// The floors of opening, on one thread: reading the file into a buffer (one, reused), its
// CRC, and OpenSSL's own CBC decryption of that many bytes. The floor is their sum.
void BM_OpenFloorRead(benchmark::State &state)
{
    const bool encrypted = state.range(0) != 0;
    prepareOpenFiles(kOpenFrames, encrypted);
    const QString path = filePath(openBoxName(kOpenFrames, encrypted) + u".vorrel"_s);
    // The size is taken and the buffer allocated before the loop; every pass overwrites the same
    // bytes, so page faults of a new buffer do not enter the floor.
    QByteArray bytes(QFileInfo(path).size(), Qt::Uninitialized);
    for (auto _ : state) {
        // Opening and closing the file belong to the timed work, because opening a box cannot
        // avoid them either.
        const int fd = openFd(path, O_RDONLY);
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pread(fd, bytes.data() + done, size_t(bytes.size() - done), done);
            if (n <= 0)
                throw std::runtime_error("pread failed");
            done += n;
        }
        ::close(fd);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_OpenFloorCrc(benchmark::State &state)
{
    const bool encrypted = state.range(0) != 0;
    prepareOpenFiles(kOpenFrames, encrypted);
    // The file is read before the loop, so the loop measures the checksum over bytes already in
    // memory, in one call for the whole file.
    const QByteArray bytes = readFile(filePath(openBoxName(kOpenFrames, encrypted) + u".vorrel"_s));
    for (auto _ : state) {
        const quint32 crc = Crc32::update(0, reinterpret_cast<const std::uint8_t *>(bytes.constData()), bytes.size());
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_OpenFloorCbcDecrypt(benchmark::State &state)
{
    prepareOpenFiles(kOpenFrames, true);
    // CBC works on whole blocks of 16 bytes, so the file size is rounded down to a multiple: 1,000
    // bytes would become 992. The whole file counts, though frames hold more than encrypted
    // values.
    const qint64 size = QFileInfo(filePath(openBoxName(kOpenFrames, true) + u".vorrel"_s)).size() & ~qint64(15);
    std::uint8_t key[32];
    std::uint8_t iv[16] = {};
    for (int i = 0; i < 32; ++i)
        key[i] = std::uint8_t(i * 7 + 1);
    // The input is a constant filler of the right length and not the box file, since the amount of
    // work depends on the length and not on the content.
    std::vector<std::uint8_t> encrypted(size_t(size), 0x5a);
    std::vector<std::uint8_t> out(encrypted.size() + 16);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        int n = 0;
        // Starting anew in each pass resets the chaining to the same vector. Padding is off
        // because the filler does not end in valid padding. The length is passed as an int, so the
        // file must stay below 2 GiB.
        EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_DecryptUpdate(ctx, out.data(), &n, encrypted.data(), int(encrypted.size()));
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(state.iterations() * size);
}

// Reading every value of an open box of 10k records against the walk of the key store
// (keys() hands out one shared text per key) and against decoding the same 10k encoded
// values with one reader: values() decodes what the box keeps encoded.
void BM_BoxValues(benchmark::State &state)
{
    // 1 reads the values, 0 walks the keys. Both rows use a box copied from the same master, so
    // their ratio shows what decoding adds to the walk.
    const bool values = state.range(0) != 0;
    preparePutFiles(10'000);
    const QString name = u"values"_s;
    removeBox(name);
    copyFile(putMaster(10'000, false), filePath(name + u".vorrel"_s), true);
    auto box = registry().openBox(name);
    for (auto _ : state) {
        if (values) {
            const QList<Value> all = box->values();
            benchmark::DoNotOptimize(all.constData());
        } else {
            const QList<FrameKey> keys = box->keys();
            benchmark::DoNotOptimize(keys.constData());
        }
    }
    // The same box serves all iterations and is closed and deleted after them, so opening it is
    // not part of either row.
    box->close();
    box.reset();
    removeBox(name);
    state.SetItemsProcessed(state.iterations() * 10'000);
}

void BM_DecodeValues10k(benchmark::State &state)
{
    BinaryWriterImpl writer(registry());
    // Encoded before the loop from record(0) to record(9999), the same records that the 10,000-key
    // master stores, so both benchmarks decode equal bytes.
    std::vector<QByteArray> encoded;
    encoded.reserve(10'000);
    for (int i = 0; i < 10'000; ++i)
        encoded.push_back(encodeValue(writer, record(i)));
    for (auto _ : state) {
        // The list is built anew and freed in every pass, as the result of values() is, so both
        // sides pay for the allocation.
        QList<Value> all;
        all.reserve(10'000);
        BinaryReaderImpl reader(QByteArrayView(), registry());
        for (const QByteArray &bytes : encoded) {
            reader.resetBuffer(bytes);
            all.append(reader.read());
        }
        benchmark::DoNotOptimize(all.constData());
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
}

// ---------------------------------------------------------------------------------------
// 3. Compaction of a box whose frames are 70 % obsolete, and a copy of the same live
// frames out of the same file, both with the box open.

struct CompactFiles {
    QString box;                                 // master copy of the box file
    QString sqlite;                              // master copy of the SQLite database
    std::vector<std::pair<qint64, qint64>> live; // offset, length of the live frames, by offset
    qint64 boxSize = 0;
    qint64 liveSize = 0;
};

const CompactFiles &compactFiles()
{
    // Built once, on the first call, and shared by the three compaction benchmarks. They call it
    // before their loops, so the long setup is not timed.
    static const CompactFiles files = [] {
        CompactFiles f;
        f.box = filePath(u"compact_master.vorrel.bin"_s);
        f.sqlite = filePath(u"compact_master.sqlite"_s);
        const int total = compactFrames();
        const int live = int(total * (1.0 - kCompactObsolete));
        // Every key once, then random rewrites of any key.
        std::vector<qint64> order;
        order.reserve(size_t(total));
        for (int i = 0; i < live; ++i)
            order.push_back(i);
        std::mt19937 rng(kSeed + 2);
        // Unlike the open files, a key may be rewritten several times here, so the number of
        // frames per key varies. The remainder keeps every rewrite within the existing keys, which
        // leaves the number of live keys unchanged.
        while (int(order.size()) < total)
            order.push_back(qint64(rng() % std::uint32_t(live)));

        // One slot per live key, indexed by key. A later frame of the same key overwrites the
        // slot, so the last one wins: a key written at offset 2,000 and again at 900,000 ends with
        // 900,000. Every key occurs at least once, so no slot stays empty.
        std::vector<std::pair<qint64, qint64>> last{static_cast<size_t>(live)};
        {
            FrameFileWriter out(f.box);
            for (size_t n = 0; n < order.size(); ++n)
                last[size_t(order[n])] = out.add(Frame(keyOf(order[n]), record(qint64(n))), nullptr);
        }
        // Taken after the writer's block has ended, because its last buffer reaches the file only
        // then.
        f.boxSize = QFileInfo(f.box).size();
        // Sorting the pairs orders them by offset, which lets BM_CopyLiveFrames read the file from
        // front to back and serve many frames from one window.
        std::sort(last.begin(), last.end());
        for (const auto &[offset, length] : last)
            f.liveSize += length;
        f.live = std::move(last);

        removeSqlite(f.sqlite);
        // With a DELETE journal, no log file remains next to the database after the commit, so the
        // benchmark can copy the main file alone. Replaced rows leave free space behind, which
        // gives VACUUM something to do.
        Sqlite db(f.sqlite, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF");
        BinaryWriterImpl valueWriter(registry());
        exec(db.db(), "BEGIN");
        for (size_t n = 0; n < order.size(); ++n)
            db.put(keyOf(order[n]).toUtf8(), encodeValue(valueWriter, record(qint64(n))));
        exec(db.db(), "COMMIT");
        return f;
    }();
    return files;
}

// The box of the compaction benchmarks, opened from a fresh copy of the master file.
std::shared_ptr<Box> openCompactBox(const CompactFiles &files)
{
    // Box and copy benchmark share this name, so leftovers are removed first. The earlier box must
    // be closed before this is called again. The copy is not synced.
    const QString name = u"compact"_s;
    removeBox(name);
    copyFile(files.box, filePath(name + u".vorrel"_s), false);
    return registry().openBox(name);
}

void BM_BoxCompact(benchmark::State &state)
{
    const CompactFiles &files = compactFiles();
    const QString name = u"compact"_s;
    qint64 peakGrowth = -1;
    qint64 compactedSize = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration needs an uncompacted file, so the box is copied and opened again each
        // time, with the timer stopped.
        auto box = openCompactBox(files);
        // Memory is measured on the first sample only: the later ones reuse what it freed.
        const qint64 start = peakGrowth < 0 ? startPeakRss() : 0;
        state.ResumeTiming();
        box->compact();
        state.PauseTiming();
        if (peakGrowth < 0)
            peakGrowth = peakGrowthBytes(start);
        // The size is read while the box is still open, so it shows what compact() left behind and
        // nothing that closing might add.
        compactedSize = QFileInfo(filePath(name + u".vorrel"_s)).size();
        box->close();
        box.reset();
        state.ResumeTiming();
    }
    removeBox(name);
    // After compaction, the file must hold exactly the last frame of every key, byte for byte as
    // long as before. Any other size means frames were lost, kept too long or written differently,
    // and the time would not compare.
    if (compactedSize != files.liveSize)
        state.SkipWithError("compacted file differs in size from the live bytes");
    state.counters["peak_rss_growth_kB"] = double(peakGrowth) / 1024;
    state.counters["box_MB"] = double(files.boxSize) / 1e6;
    state.counters["live_MB"] = double(files.liveSize) / 1e6;
    state.SetBytesProcessed(state.iterations() * files.liveSize);
}

// Copies the live frames out of the box file into a new file through one 64000-byte window,
// then syncs it, renames it over a scratch name and syncs the folder: what compaction
// cannot avoid.
void BM_CopyLiveFrames(benchmark::State &state)
{
    const CompactFiles &files = compactFiles();
    const QString name = u"compact"_s;
    const QString path = filePath(u"compact_copy.bin"_s);
    const QString renamed = filePath(u"compact_copy_done.bin"_s);
    std::vector<char> window(64000);
    std::vector<char> out;
    out.reserve(64000 * 2);
    for (auto _ : state) {
        state.PauseTiming();
        // The box is opened although its object is not used, so the copy starts from the same
        // state as the compaction: a fresh file that the box has just read.
        auto box = openCompactBox(files);
        state.ResumeTiming();
        const int in = openFd(filePath(name + u".vorrel"_s), O_RDONLY);
        const int fd = openFd(path, O_WRONLY | O_CREAT | O_TRUNC);
        qint64 windowStart = 0;
        qint64 windowValid = 0;
        qint64 written = 0;
        for (const auto &[offset, length] : files.live) {
            // A frame that is not wholly inside the window moves the window to its own start. With
            // 64,000 bytes loaded from 0, a frame of 400 bytes at 63,800 ends at 64,200, so the
            // next read begins at 63,800. A frame longer than the window enlarges it first.
            if (offset < windowStart || offset + length > windowStart + windowValid) {
                if (qint64(window.size()) < length)
                    window.resize(size_t(length));
                windowValid = ::pread(in, window.data(), window.size(), offset);
                windowStart = offset;
            }
            out.insert(out.end(), window.data() + (offset - windowStart),
                       window.data() + (offset - windowStart) + length);
            // Whole frames are collected until at least 64,000 bytes are there. The reserve of
            // twice that leaves room for the last frame, so the buffer does not normally grow
            // during the loop.
            if (out.size() >= 64000) {
                writeAll(fd, out.data(), qint64(out.size()), written);
                written += qint64(out.size());
                out.clear();
            }
        }
        // Writes the rest below 64,000 bytes; without it the size check after the loop would fail.
        writeAll(fd, out.data(), qint64(out.size()), written);
        out.clear();
        ::fdatasync(fd);
        ::close(fd);
        ::close(in);
        ::rename(QFile::encodeName(path).constData(), QFile::encodeName(renamed).constData());
        // A rename is durable only once the directory is synced, so this cost belongs to replacing
        // a file. The data itself was synced before the rename, so the new name cannot point to
        // unwritten content after a crash.
        const int dir = openFd(folder(), O_RDONLY | O_DIRECTORY);
        ::fsync(dir);
        ::close(dir);
        state.PauseTiming();
        box->close();
        box.reset();
        state.ResumeTiming();
    }
    removeBox(name);
    if (QFileInfo(renamed).size() != files.liveSize)
        state.SkipWithError("copy differs in size from the live bytes");
    // The scratch file under its first name is gone after the rename, so the renamed one is all
    // that has to be removed.
    QFile::remove(renamed);
    state.SetBytesProcessed(state.iterations() * files.liveSize);
}

void BM_SqliteVacuum(benchmark::State &state)
{
    const CompactFiles &files = compactFiles();
    const QString path = filePath(u"compact.sqlite"_s);
    for (auto _ : state) {
        state.PauseTiming();
        removeSqlite(path);
        copyFile(files.sqlite, path, false);
        sqlite3 *db = nullptr;
        check(sqlite3_open(QFile::encodeName(path).constData(), &db), db);
        // FULL makes SQLite sync the rebuilt database, so it bears the cost of durability as the
        // copy benchmark does.
        exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
        state.ResumeTiming();
        exec(db, "VACUUM");
        // Closing takes place with the timer running, so it is part of the VACUUM figure.
        sqlite3_close(db);
    }
    removeSqlite(path);
}

// ---------------------------------------------------------------------------------------
// Registration and the ratio table

// A 20k open takes a few milliseconds, so that a handful of samples swing with the load of
// the machine: enough of them for its mean to stand against the 2M open in the growth rows.
constexpr int kSmallOpenIterations = 150;

void putArgs(benchmark::internal::Benchmark *b)
{
    // These names and the values below form the row names, such as
    // BM_BoxPut/keys:10000/encrypted:0/flush:0. RatioReporter looks the rows up by that text, so a
    // change of name, order or value here must be repeated there, or the ratio prints n/a.
    b->ArgNames({"keys", "encrypted", "flush"});
    for (const int keys : {10'000, 200'000})
        for (const int encrypted : {0, 1})
            b->Args({keys, encrypted, 0});
}

// One iteration of a put benchmark is one round of puts.
BENCHMARK(BM_BoxPut)->Apply(putArgs)->Iterations(kPutRounds)->Unit(benchmark::kMillisecond);
// The rows with flush cover the 10,000-key box and get fewer rounds. The 500 rewrites stay below
// the 1,500 allowed per copy, so these rows are measured on one box.
BENCHMARK(BM_BoxPut)
    ->ArgNames({"keys", "encrypted", "flush"})
    ->Args({10'000, 0, 1})
    ->Args({10'000, 1, 1})
    ->Iterations(kFlushRounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqlitePut)
    ->ArgNames({"keys", "flush"})
    ->Args({10'000, 0})
    ->Args({200'000, 0})
    ->Iterations(kPutRounds)
    ->Unit(benchmark::kMillisecond);
// Has its own registration because the number of iterations differs; the argument names must match
// the rows above, since the table addresses both in the same form.
BENCHMARK(BM_SqlitePut)
    ->ArgNames({"keys", "flush"})
    ->Args({10'000, 1})
    ->Iterations(kFlushRounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodePwritePut)
    ->ArgName("encrypted")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kPutRounds)
    ->Unit(benchmark::kMillisecond);
// Encoded frames without flush, compared with BM_BoxPut for both box sizes: the bare write does
// not depend on the number of keys.
BENCHMARK(BM_PwritePut)
    ->ArgNames({"encrypted", "flush"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Iterations(kPutRounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PwritePut)
    ->ArgNames({"encrypted", "flush"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(kFlushRounds)
    ->Unit(benchmark::kMillisecond);
// The iteration count is fixed so that box, SQLite and bare write all insert the same 100,000
// entries; with a count chosen by time, a faster one would end with a larger file.
BENCHMARK(BM_BoxPutAll10k)
    ->ArgName("encrypted")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kPutAllIterations)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqlitePutAll10k)->Iterations(kPutAllIterations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PwritePutAll10k)
    ->ArgName("encrypted")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kPutAllIterations)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BoxOpen)
    ->ArgNames({"frames", "encrypted"})
    ->Args({20'000, 0})
    ->Iterations(kSmallOpenIterations)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxOpen)
    ->ArgNames({"frames", "encrypted"})
    ->Args({200'000, 0})
    ->Args({200'000, 1})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
// 100 times the frames of the smallest box. The growth rows divide by that factor, so both sizes
// must change together with them.
BENCHMARK(BM_BoxOpen)
    ->ArgNames({"frames", "encrypted"})
    ->Args({2'000'000, 0})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxOpenRead)
    ->ArgNames({"frames", "encrypted"})
    ->Args({20'000, 0})
    ->Iterations(kSmallOpenIterations)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxOpenRead)
    ->ArgNames({"frames", "encrypted"})
    ->Args({200'000, 0})
    ->Args({200'000, 1})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxOpenRead)
    ->ArgNames({"frames", "encrypted"})
    ->Args({2'000'000, 0})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOpenScan)
    ->ArgName("frames")
    ->Arg(20'000)
    ->Iterations(kSmallOpenIterations)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOpenScan)->ArgName("frames")->Arg(200'000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOpenScan)->ArgName("frames")->Arg(2'000'000)->Iterations(5)->Unit(benchmark::kMillisecond);
// The three floors use the 200,000-frame files, since the table sets their sum against the open of
// that size.
BENCHMARK(BM_OpenFloorRead)->ArgName("encrypted")->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFloorCrc)->ArgName("encrypted")->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFloorCbcDecrypt)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxValues)->ArgName("values")->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeValues10k)->Iterations(300)->Unit(benchmark::kMicrosecond);

// Three iterations, of which the first also measures memory; the memory calls lie outside the
// timing, so its time is comparable with the others.
BENCHMARK(BM_BoxCompact)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyLiveFrames)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteVacuum)->Iterations(3)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration and its counters, for the ratios printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // A failed row is left out, so its lookups return 0 and the ratios built directly on
            // it show n/a instead of a number from a wrong run.
            if (run.error_occurred || run.iterations <= 0)
                continue;
            // With repetitions the median stands for the benchmark.
            std::string name = run.run_name.str();
            // "…/iterations:n" is not part of the name used below.
            if (const auto at = name.find("/iterations:"); at != std::string::npos)
                name.erase(at);
            // The name was cut from the suffix to its end, so that
            // BM_SqlitePutAll10k/iterations:10 is stored as BM_SqlitePutAll10k. Once a median is
            // known for a name, later single runs do not replace it.
            if (run.run_type == Run::RT_Iteration && !_median.contains(name)) {
                _seconds[name] = run.cpu_accumulated_time / double(run.iterations);
                // The key joins row and counter, as in BM_BoxCompact#peak_rss_growth_kB, the form
                // in which Finalize() asks for it.
                for (const auto &[counter, value] : run.counters)
                    _counters[name + "#" + counter] = value.value;
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // Runs after the single runs of the same name were recorded, so the median
                // replaces the time of the last repetition. The counters stay those of a single
                // run.
                _median.insert(name);
                _seconds[name] = run.cpu_accumulated_time / double(run.iterations);
            }
        }
        // The usual console output still has to be passed on, because this override replaces it.
        ConsoleReporter::ReportRuns(runs);
    }

    // Called once all benchmarks have reported, so both sides of a ratio are known whatever the
    // order of registration. The bounds in the labels are text for the reader; no comparison with
    // them takes place and the exit code does not depend on them.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (CPU time of the first / CPU time of the second, same run):\n");
        for (const char *keys : {"10000", "200000"}) {
            const std::string k = keys;
            const std::string plain = "BM_BoxPut/keys:" + k + "/encrypted:0/flush:0";
            const std::string enc = "BM_BoxPut/keys:" + k + "/encrypted:1/flush:0";
            const std::string sqlite = "BM_SqlitePut/keys:" + k + "/flush:0";
            ratio("put " + k + " plain vs SQLite sync=OFF (<= 0.5)", plain, sqlite);
            ratio("put " + k + " enc. vs SQLite sync=OFF (<= 0.5)", enc, sqlite);
            ratio("put " + k + " plain vs encode+CRC+pwrite (<= 2)", plain, "BM_EncodePwritePut/encrypted:0");
            ratio("put " + k + " enc. vs encode+CRC+pwrite (<= 2)", enc, "BM_EncodePwritePut/encrypted:1");
            ratio("put " + k + " enc. vs plain (<= 1.5)", enc, plain);
            ratio("put " + k + " plain vs bare pwrite (limit)", plain, "BM_PwritePut/encrypted:0/flush:0");
            ratio("put " + k + " enc. vs bare pwrite (limit)", enc, "BM_PwritePut/encrypted:1/flush:0");
        }
        ratio("put+flush plain vs pwrite+fdatasync (<= 1.1)", "BM_BoxPut/keys:10000/encrypted:0/flush:1",
              "BM_PwritePut/encrypted:0/flush:1");
        ratio("put+flush enc. vs pwrite+fdatasync (<= 1.1)", "BM_BoxPut/keys:10000/encrypted:1/flush:1",
              "BM_PwritePut/encrypted:1/flush:1");
        ratio("put+flush plain vs SQLite sync=FULL", "BM_BoxPut/keys:10000/encrypted:0/flush:1",
              "BM_SqlitePut/keys:10000/flush:1");
        ratio("putAll 10k plain vs SQLite 1 txn (<= 0.5)", "BM_BoxPutAll10k/encrypted:0", "BM_SqlitePutAll10k");
        ratio("putAll 10k enc. vs SQLite 1 txn (<= 0.5)", "BM_BoxPutAll10k/encrypted:1", "BM_SqlitePutAll10k");
        ratio("putAll 10k plain vs one pwrite (limit)", "BM_BoxPutAll10k/encrypted:0",
              "BM_PwritePutAll10k/encrypted:0");
        ratio("putAll 10k enc. vs one pwrite (limit)", "BM_BoxPutAll10k/encrypted:1", "BM_PwritePutAll10k/encrypted:1");

        // BM_BoxOpen keeps a large box's values encoded; BM_BoxOpenRead and SQLite's scan
        // decode every value.
        const std::string open200 = "BM_BoxOpen/frames:200000/encrypted:0";
        const std::string open200enc = "BM_BoxOpen/frames:200000/encrypted:1";
        const std::string read200 = "BM_BoxOpenRead/frames:200000/encrypted:0";
        const std::string read200enc = "BM_BoxOpenRead/frames:200000/encrypted:1";
        ratio("open 200k plain, kept encoded vs SQLite scan+decode (<= 0.8)", open200,
              "BM_SqliteOpenScan/frames:200000");
        ratio("open 200k enc., kept encoded vs SQLite scan+decode (<= 0.8)", open200enc,
              "BM_SqliteOpenScan/frames:200000");
        ratio("open+read 200k plain, decoded vs SQLite scan+decode (<= 1.2)", read200,
              "BM_SqliteOpenScan/frames:200000");
        ratio("open+read 200k enc., decoded vs SQLite scan+decode", read200enc, "BM_SqliteOpenScan/frames:200000");
        ratio("open 200k enc. vs plain, both kept encoded (<= 1.2)", open200enc, open200);
        // Uses the overload that takes times, because the floor is a sum of several rows and has
        // no name of its own.
        ratio("open 200k plain, kept encoded vs floor read+CRC", get(open200),
              get("BM_OpenFloorRead/encrypted:0") + get("BM_OpenFloorCrc/encrypted:0"));
        ratio("open 200k enc., kept encoded vs floor read+CRC+CBC", get(open200enc),
              get("BM_OpenFloorRead/encrypted:1") + get("BM_OpenFloorCrc/encrypted:1") + get("BM_OpenFloorCbcDecrypt"));
        value("record bytes encoded", recordBytes());
        for (const char *frames : {"20000", "200000", "2000000"}) {
            const std::string f = frames;
            const double n = std::atof(frames);
            const std::string open = "BM_BoxOpen/frames:" + f + "/encrypted:0";
            const std::string read = "BM_BoxOpenRead/frames:" + f + "/encrypted:0";
            const std::string sqlite = "BM_SqliteOpenScan/frames:" + f;
            // Seconds per open divided by the frames and scaled to microseconds: 0.05 s for
            // 200,000 frames is 0.25. Superseded frames count too, since opening has to read them.
            value("open " + f + " box us/frame, kept encoded", get(open) / n * 1e6);
            value("open+read " + f + " box us/frame, decoded", get(read) / n * 1e6);
            value("open " + f + " SQLite us/frame, decoded", get(sqlite) / n * 1e6);
            value("open " + f + " box peak B/live key, kept encoded", counter(open + "#peak_B_per_key"));
            value("open+read " + f + " box peak B/live key, decoded", counter(read + "#peak_B_per_key"));
            value("open " + f + " SQLite peak B/live key, decoded", counter(sqlite + "#peak_B_per_key"));
            // Compares two counters instead of two times. The bytes per key on both sides come
            // from the cold sample, which ran after freed memory was given back.
            ratio("open " + f + " box kept encoded vs SQLite decoded, peak memory per key (<= 1.2)",
                  counter(open + "#peak_B_per_key"), counter(sqlite + "#peak_B_per_key"));
            value("open " + f + " box keeps x record (<= 2)", counter(open + "#kept_x_record"));
            value("open+read " + f + " box keeps x record, values dropped (<= 2)", counter(read + "#kept_x_record"));
        }
        // Time per frame at 2M against time per frame at 20k. Dividing by 100 evens out the number
        // of frames, so 1.0 means that opening grows linearly: 1.2 s against 10 ms gives 1.2.
        const double boxGrowth =
            get("BM_BoxOpen/frames:2000000/encrypted:0") / 100 / get("BM_BoxOpen/frames:20000/encrypted:0");
        const double readGrowth =
            get("BM_BoxOpenRead/frames:2000000/encrypted:0") / 100 / get("BM_BoxOpenRead/frames:20000/encrypted:0");
        const double sqliteGrowth =
            get("BM_SqliteOpenScan/frames:2000000") / 100 / get("BM_SqliteOpenScan/frames:20000");
        value("open box us/frame 2M / 20k, kept encoded", boxGrowth);
        value("open+read box us/frame 2M / 20k, decoded", readGrowth);
        value("open SQLite us/frame 2M / 20k, decoded", sqliteGrowth);
        // Relates the two growth factors, so that effects of size which hit both stores, such as
        // caches, cancel out to some extent.
        ratio("open growth 2M/20k box kept encoded vs SQLite (<= 1.1)", boxGrowth, sqliteGrowth);
        ratio("open+read growth 2M/20k box decoded vs SQLite (<= 1.1)", readGrowth, sqliteGrowth);
        ratio("values() 10k, decoded on read vs key store walk", "BM_BoxValues/values:1", "BM_BoxValues/values:0");
        ratio("values() 10k, decoded on read vs decoding the bytes (<= 1.3)", "BM_BoxValues/values:1",
              "BM_DecodeValues10k");
        // The copy does the reading, writing and syncing that compaction cannot avoid, so what
        // lies above 1 is the box's own bookkeeping.
        ratio("compact vs copy of the live frames (<= 1.5)", "BM_BoxCompact", "BM_CopyLiveFrames");
        ratio("compact vs SQLite VACUUM", "BM_BoxCompact", "BM_SqliteVacuum");
        value("compact peak RSS growth kB", counter("BM_BoxCompact#peak_rss_growth_kB"));
        std::fflush(stdout);
    }

private:
    // A row that did not run, for example because of a filter, yields 0, which ratio() and value()
    // print as n/a.
    double get(const std::string &name) const
    {
        const auto it = _seconds.find(name);
        return it == _seconds.end() ? 0.0 : it->second;
    }
    double counter(const std::string &name) const
    {
        const auto it = _counters.find(name);
        return it == _counters.end() ? 0.0 : it->second;
    }
    void ratio(const std::string &label, const std::string &a, const std::string &b) { ratio(label, get(a), get(b)); }
    // Both sides must be positive, which covers missing rows and prevents a division by zero.
    void ratio(const std::string &label, double a, double b)
    {
        if (a > 0 && b > 0)
            std::printf("  %-58s %10.3f\n", label.c_str(), a / b);
        else
            std::printf("  %-58s        n/a\n", label.c_str());
    }
    void value(const std::string &label, double v)
    {
        if (v > 0)
            std::printf("  %-58s %10.3f\n", label.c_str(), v);
        else
            std::printf("  %-58s        n/a\n", label.c_str());
    }

    // CPU seconds per iteration by row name, without the iterations suffix. One iteration may hold
    // many operations, so two rows compare only if their rounds are equally large.
    std::map<std::string, double> _seconds;
    std::map<std::string, double> _counters;
    // Names whose entry in _seconds is a median and must not be overwritten by a single run.
    std::set<std::string> _median;
};

} // namespace

int main(int argc, char **argv)
{
    // Takes the benchmark library's own flags out of the arguments; whatever is left over after
    // that is unknown and ends the program with 1 before any file is created.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("record: 15 fields, %.0f bytes encoded on average; folder %s\n", recordBytes(), qPrintable(folder()));
    RatioReporter reporter;
    // Passing the reporter makes the library send all rows through it, which prints them as usual
    // and adds the ratio table at the end.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
