// The box store against SQLite and against the bare file operations under it: puts (with and
// without flush, one at a time and in a batch of 10k), opening a box of 200k frames, and
// compacting a box whose frames are mostly obsolete. All files live in one temporary folder
// on the same disk; the page cache is warm throughout.
// Run: build-*/bench/boxstore_bench   (the ratio table printed at the end is what matters;
// BOXSTORE_BENCH_COMPACT_FRAMES overrides the 1M frames of the compaction box).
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
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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

constexpr std::uint32_t kSeed = 20240320;
constexpr int kPool = 4096;
constexpr int kBatch = 10'000;
constexpr int kOpenFrames = 200'000;
constexpr int kOpenSuperseded = 60'000; // 30 %
constexpr double kCompactObsolete = 0.7;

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
    static const bool ready = [] {
        vorrel.init(folder());
        return true;
    }();
    (void)ready;
    return vorrel;
}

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
    const auto words = {u"خرید", u"نان", u"شیر", u"جلسه", u"گزارش", u"تمرین", u"کتاب", u"پروژه",
                        u"تماس", u"مادر", u"ورزش", u"صبح", u"برنامه", u"هفته", u"پرداخت"};
    const DateTime created = DateTime::utc(2024, 1 + int(rng() % 12), 1 + int(rng() % 28),
                                           int(rng() % 24), int(rng() % 60), int(rng() % 60));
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

const Value &record(qint64 i)
{
    return records()[size_t(i % kPool)];
}

QString keyOf(qint64 i)
{
    return u"task-"_s + QString::number(i);
}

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

void removeBox(const QString &name)
{
    for (const char *ext : {".vorrel", ".vorrelc", ".lock"})
        QFile::remove(filePath(name + QString::fromLatin1(ext)));
}

int openFd(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("open failed: " + path.toStdString());
    return fd;
}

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
    if (rc != expected)
        throw std::runtime_error(std::string("sqlite: ") + (db ? sqlite3_errmsg(db) : "error"));
}

void exec(sqlite3 *db, const char *sql)
{
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
}

class Sqlite {
public:
    Sqlite(const QString &path, const char *pragmas)
    {
        check(sqlite3_open(QFile::encodeName(path).constData(), &_db), _db);
        exec(_db, pragmas);
        exec(_db, "CREATE TABLE IF NOT EXISTS t (k TEXT PRIMARY KEY, v BLOB)");
        check(sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO t (k, v) VALUES (?, ?)", -1, &_insert,
                                 nullptr),
              _db);
    }
    ~Sqlite()
    {
        sqlite3_finalize(_insert);
        sqlite3_close(_db);
    }
    Sqlite(const Sqlite &) = delete;
    Sqlite &operator=(const Sqlite &) = delete;

    void put(const QByteArray &key, const QByteArray &value)
    {
        sqlite3_bind_text(_insert, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_blob(_insert, 2, value.constData(), int(value.size()), SQLITE_STATIC);
        check(sqlite3_step(_insert), _db, SQLITE_DONE);
        sqlite3_reset(_insert);
    }
    sqlite3 *db() const { return _db; }

private:
    sqlite3 *_db = nullptr;
    sqlite3_stmt *_insert = nullptr;
};

// ---------------------------------------------------------------------------------------
// 1. Puts

void BM_BoxPut(benchmark::State &state)
{
    const bool encrypted = state.range(0) != 0;
    const bool flush = state.range(1) != 0;
    const QString name = u"put"_s;
    removeBox(name);
    auto box = registry().openBox(name, encrypted ? cipher() : nullptr);
    qint64 i = 0;
    for (auto _ : state) {
        box->put(keyOf(i), record(i));
        if (flush)
            box->flush();
        ++i;
    }
    box->close();
    removeBox(name);
    state.SetItemsProcessed(state.iterations());
}

void BM_SqlitePut(benchmark::State &state)
{
    const bool flush = state.range(0) != 0;
    const QString path = filePath(u"put.sqlite"_s);
    for (const char *ext : {"", "-wal", "-shm"})
        QFile::remove(path + QString::fromLatin1(ext));
    {
        Sqlite db(path, flush ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL"
                              : "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF");
        BinaryWriterImpl writer(registry());
        qint64 i = 0;
        for (auto _ : state) {
            db.put(keyOf(i).toUtf8(), encodeValue(writer, record(i)));
            ++i;
        }
    }
    for (const char *ext : {"", "-wal", "-shm"})
        QFile::remove(path + QString::fromLatin1(ext));
    state.SetItemsProcessed(state.iterations());
}

void BM_PwritePut(benchmark::State &state)
{
    const bool encrypted = state.range(0) != 0;
    const bool flush = state.range(1) != 0;
    const std::vector<QByteArray> &frames = poolFrames(encrypted);
    const QString path = filePath(u"put.raw"_s);
    const int fd = openFd(path, O_RDWR | O_CREAT | O_TRUNC);
    qint64 offset = 0;
    qint64 i = 0;
    for (auto _ : state) {
        const QByteArray &frame = frames[size_t(i++ % kPool)];
        writeAll(fd, frame.constData(), frame.size(), offset);
        offset += frame.size();
        if (flush)
            ::fdatasync(fd);
    }
    ::close(fd);
    QFile::remove(path);
    state.SetItemsProcessed(state.iterations());
}

void BM_BoxPutAll10k(benchmark::State &state)
{
    const bool encrypted = state.range(0) != 0;
    const QString name = u"putall"_s;
    removeBox(name);
    auto box = registry().openBox(name, encrypted ? cipher() : nullptr);
    qint64 next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BoxBase::Entries entries;
        entries.reserve(kBatch);
        for (int j = 0; j < kBatch; ++j, ++next)
            entries.append({FrameKey(keyOf(next)), record(next)});
        state.ResumeTiming();
        box->putAll(entries);
    }
    box->close();
    removeBox(name);
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_SqlitePutAll10k(benchmark::State &state)
{
    const QString path = filePath(u"putall.sqlite"_s);
    for (const char *ext : {"", "-wal", "-shm"})
        QFile::remove(path + QString::fromLatin1(ext));
    {
        Sqlite db(path, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF");
        BinaryWriterImpl writer(registry());
        qint64 next = 0;
        for (auto _ : state) {
            state.PauseTiming();
            std::vector<QByteArray> keys;
            keys.reserve(kBatch);
            for (int j = 0; j < kBatch; ++j)
                keys.push_back(keyOf(next + j).toUtf8());
            state.ResumeTiming();
            exec(db.db(), "BEGIN");
            for (int j = 0; j < kBatch; ++j, ++next)
                db.put(keys[size_t(j)], encodeValue(writer, record(next)));
            exec(db.db(), "COMMIT");
        }
    }
    for (const char *ext : {"", "-wal", "-shm"})
        QFile::remove(path + QString::fromLatin1(ext));
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_PwritePutAll10k(benchmark::State &state)
{
    const bool encrypted = state.range(0) != 0;
    const std::vector<QByteArray> &frames = poolFrames(encrypted);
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
// 2. Opening a box of 200k frames, 30 % of them superseded

// Keys 0 … live-1 once each, then `superseded` rewrites of distinct random keys.
std::vector<qint64> openKeyOrder()
{
    const int live = kOpenFrames - kOpenSuperseded;
    std::vector<qint64> order;
    order.reserve(kOpenFrames);
    for (int i = 0; i < live; ++i)
        order.push_back(i);
    std::vector<qint64> rewrite(order);
    std::mt19937 rng(kSeed + 1);
    std::shuffle(rewrite.begin(), rewrite.end(), rng);
    order.insert(order.end(), rewrite.begin(), rewrite.begin() + kOpenSuperseded);
    return order;
}

QString openBoxName(bool encrypted)
{
    return encrypted ? u"open_enc"_s : u"open_plain"_s;
}

void prepareOpenFiles()
{
    static const bool done = [] {
        const std::vector<qint64> order = openKeyOrder();
        for (const bool encrypted : {false, true}) {
            BinaryWriterImpl writer(registry(), qsizetype(kOpenFrames) * 480);
            for (size_t n = 0; n < order.size(); ++n)
                writer.writeFrame(Frame(keyOf(order[n]), record(qint64(n))),
                                  encrypted ? cipher().get() : nullptr);
            const QString name = openBoxName(encrypted);
            removeBox(name);
            writeFile(filePath(name + u".vorrel"_s), writer.toBytes().toByteArray());
        }
        // The same writes into SQLite: it keeps only the live rows.
        const QString path = filePath(u"open.sqlite"_s);
        Sqlite db(path, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF");
        BinaryWriterImpl writer(registry());
        exec(db.db(), "BEGIN");
        for (size_t n = 0; n < order.size(); ++n)
            db.put(keyOf(order[n]).toUtf8(), encodeValue(writer, record(qint64(n))));
        exec(db.db(), "COMMIT");
        exec(db.db(), "PRAGMA wal_checkpoint(TRUNCATE)");
        return true;
    }();
    (void)done;
}

void BM_BoxOpen(benchmark::State &state)
{
    prepareOpenFiles();
    const bool encrypted = state.range(0) != 0;
    const QString name = openBoxName(encrypted);
    for (auto _ : state) {
        auto box = registry().openBox(name, encrypted ? cipher() : nullptr);
        state.PauseTiming();
        if (box->length() != kOpenFrames - kOpenSuperseded)
            state.SkipWithError("wrong number of keys");
        box->close();
        box.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kOpenFrames);
}

void BM_SqliteOpenScan(benchmark::State &state)
{
    prepareOpenFiles();
    const QString path = filePath(u"open.sqlite"_s);
    for (auto _ : state) {
        std::vector<std::pair<QString, Value>> rows;
        {
            sqlite3 *db = nullptr;
            check(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY,
                                  nullptr),
                  db);
            sqlite3_stmt *scan = nullptr;
            check(sqlite3_prepare_v2(db, "SELECT k, v FROM t", -1, &scan, nullptr), db);
            while (sqlite3_step(scan) == SQLITE_ROW) {
                const auto *key = reinterpret_cast<const char *>(sqlite3_column_text(scan, 0));
                const int keyLength = sqlite3_column_bytes(scan, 0);
                const auto *blob = static_cast<const char *>(sqlite3_column_blob(scan, 1));
                const int blobLength = sqlite3_column_bytes(scan, 1);
                const QByteArrayView bytes(blob, blobLength);
                BinaryReaderImpl reader(bytes, registry());
                rows.emplace_back(QString::fromUtf8(key, keyLength), reader.read());
            }
            sqlite3_finalize(scan);
            sqlite3_close(db);
        }
        state.PauseTiming();
        if (rows.size() != size_t(kOpenFrames - kOpenSuperseded))
            state.SkipWithError("wrong number of rows");
        rows.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kOpenFrames);
}

// The floors of opening: reading the file, its CRC, decrypting it. The read goes into a
// buffer that is already mapped; the fresh-buffer variant adds the page faults of a new
// allocation of the file's size, as the box's open pays them.
void BM_OpenLimitRead(benchmark::State &state)
{
    prepareOpenFiles();
    const QString path = filePath(openBoxName(state.range(0) != 0) + u".vorrel"_s);
    QByteArray bytes = readFile(path);
    const int fd = openFd(path, O_RDONLY);
    for (auto _ : state) {
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pread(fd, bytes.data() + done, size_t(bytes.size() - done), done);
            if (n <= 0)
                break;
            done += n;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    ::close(fd);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_OpenLimitReadFresh(benchmark::State &state)
{
    prepareOpenFiles();
    const QString path = filePath(openBoxName(state.range(0) != 0) + u".vorrel"_s);
    for (auto _ : state) {
        QByteArray bytes = readFile(path);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_OpenLimitCrc(benchmark::State &state)
{
    prepareOpenFiles();
    const QByteArray bytes = readFile(filePath(openBoxName(state.range(0) != 0) + u".vorrel"_s));
    for (auto _ : state) {
        const quint32 crc =
            Crc32::update(0, reinterpret_cast<const std::uint8_t *>(bytes.constData()), bytes.size());
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_OpenLimitAes(benchmark::State &state)
{
    prepareOpenFiles();
    const qint64 size = QFileInfo(filePath(openBoxName(true) + u".vorrel"_s)).size();
    AesCbcPkcs7::Key key{};
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = std::uint8_t(i * 7 + 1);
    AesCbcPkcs7 aes(key);
    const AesCbcPkcs7::Block iv{};
    std::vector<std::uint8_t> plain(size_t(size - 16), 0x5a);
    std::vector<std::uint8_t> encrypted(size_t(AesCbcPkcs7::encryptedLength(qsizetype(plain.size()))));
    aes.encrypt(iv, plain, encrypted);
    std::vector<std::uint8_t> out(encrypted.size());
    for (auto _ : state) {
        const qsizetype n = aes.decrypt(iv, encrypted, out);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * qint64(encrypted.size()));
}

// ---------------------------------------------------------------------------------------
// 3. Compaction of a box whose frames are 70 % obsolete

struct CompactFiles {
    QString box;       // master copy of the box file
    QString sqlite;    // master copy of the SQLite database
    QString liveBytes; // the live frames alone, back to back
    qint64 boxSize = 0;
    qint64 liveSize = 0;
};

const CompactFiles &compactFiles()
{
    static const CompactFiles files = [] {
        CompactFiles f;
        f.box = filePath(u"compact_master.vorrel.bin"_s);
        f.sqlite = filePath(u"compact_master.sqlite"_s);
        f.liveBytes = filePath(u"compact_live.bin"_s);
        const int total = compactFrames();
        const int live = int(total * (1.0 - kCompactObsolete));
        // Every key once, then random rewrites of any key.
        std::vector<qint64> order;
        order.reserve(size_t(total));
        for (int i = 0; i < live; ++i)
            order.push_back(i);
        std::mt19937 rng(kSeed + 2);
        while (int(order.size()) < total)
            order.push_back(qint64(rng() % std::uint32_t(live)));

        BinaryWriterImpl writer(registry(), qsizetype(total) * 480);
        std::vector<std::pair<qint64, qint64>> last{static_cast<size_t>(live)}; // offset, length per key
        for (size_t n = 0; n < order.size(); ++n) {
            const qint64 offset = writer.size();
            const qint64 length = writer.writeFrame(Frame(keyOf(order[n]), record(qint64(n))));
            last[size_t(order[n])] = {offset, length};
        }
        const QByteArray bytes = writer.toBytes().toByteArray();
        writeFile(f.box, bytes);
        f.boxSize = bytes.size();

        std::sort(last.begin(), last.end());
        QByteArray liveBytes;
        for (const auto &[offset, length] : last)
            liveBytes.append(bytes.constData() + offset, length);
        writeFile(f.liveBytes, liveBytes);
        f.liveSize = liveBytes.size();

        QFile::remove(f.sqlite);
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

// Lets VmHWM start again from the current resident size.
void resetPeakRss()
{
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

void BM_BoxCompact(benchmark::State &state)
{
    const CompactFiles &files = compactFiles();
    const QString name = u"compact"_s;
    qint64 peakGrowth = 0;
    qint64 compactedSize = 0;
    for (auto _ : state) {
        state.PauseTiming();
        removeBox(name);
        copyFile(files.box, filePath(name + u".vorrel"_s), false);
        auto box = registry().openBox(name);
        resetPeakRss();
        const qint64 before = rssKb("VmRSS:");
        state.ResumeTiming();
        box->compact();
        state.PauseTiming();
        peakGrowth = std::max(peakGrowth, rssKb("VmHWM:") - before);
        compactedSize = QFileInfo(filePath(name + u".vorrel"_s)).size();
        box->close();
        box.reset();
        state.ResumeTiming();
    }
    removeBox(name);
    if (compactedSize != files.liveSize)
        state.SkipWithError("compacted file differs in size from the live bytes");
    state.counters["peak_rss_growth_kB"] = double(peakGrowth);
    state.counters["box_MB"] = double(files.boxSize) / 1e6;
    state.counters["live_MB"] = double(files.liveSize) / 1e6;
    state.SetBytesProcessed(state.iterations() * files.liveSize);
}

void BM_SqliteVacuum(benchmark::State &state)
{
    const CompactFiles &files = compactFiles();
    const QString path = filePath(u"compact.sqlite"_s);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path + u"-journal"_s);
        copyFile(files.sqlite, path, false);
        sqlite3 *db = nullptr;
        check(sqlite3_open(QFile::encodeName(path).constData(), &db), db);
        exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
        state.ResumeTiming();
        exec(db, "VACUUM");
        sqlite3_close(db);
    }
    QFile::remove(path);
}

// Copying the live bytes with the compaction's buffer size, then syncing them.
void BM_CopyLiveBytes(benchmark::State &state)
{
    const CompactFiles &files = compactFiles();
    const QString path = filePath(u"compact_copy.bin"_s);
    std::vector<char> buffer(64000);
    for (auto _ : state) {
        const int in = openFd(files.liveBytes, O_RDONLY);
        const int out = openFd(path, O_WRONLY | O_CREAT | O_TRUNC);
        qint64 offset = 0;
        for (;;) {
            const ssize_t n = ::pread(in, buffer.data(), buffer.size(), offset);
            if (n <= 0)
                break;
            writeAll(out, buffer.data(), n, offset);
            offset += n;
        }
        ::fdatasync(out);
        ::close(in);
        ::close(out);
    }
    QFile::remove(path);
    state.SetBytesProcessed(state.iterations() * files.liveSize);
}

// ---------------------------------------------------------------------------------------
// Registration and the ratio table

BENCHMARK(BM_BoxPut)->ArgNames({"encrypted", "flush"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1});
BENCHMARK(BM_SqlitePut)->ArgName("flush")->Arg(0)->Arg(1);
BENCHMARK(BM_PwritePut)->ArgNames({"encrypted", "flush"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1});
BENCHMARK(BM_BoxPutAll10k)->ArgName("encrypted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqlitePutAll10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PwritePutAll10k)->ArgName("encrypted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BoxOpen)->ArgName("encrypted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOpenScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLimitRead)->ArgName("encrypted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLimitReadFresh)->ArgName("encrypted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLimitCrc)->ArgName("encrypted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLimitAes)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BoxCompact)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteVacuum)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyLiveBytes)->Iterations(3)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration, for the ratios printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || run.iterations <= 0)
                continue;
            // With repetitions the median stands for the benchmark.
            if (run.run_type == Run::RT_Iteration && !_median.contains(run.run_name.str()))
                _seconds[run.run_name.str()] = run.real_accumulated_time / double(run.iterations);
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                _median.insert(run.run_name.str());
                _seconds[run.run_name.str()] = run.real_accumulated_time / double(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (time of the first / time of the second, same run):\n");
        ratio("put plain vs SQLite sync=OFF       (target <= 0.5)", "BM_BoxPut/encrypted:0/flush:0", "BM_SqlitePut/flush:0");
        ratio("put encrypted vs SQLite sync=OFF   (target <= 0.5)", "BM_BoxPut/encrypted:1/flush:0", "BM_SqlitePut/flush:0");
        ratio("put plain vs pwrite                (target <= 2)", "BM_BoxPut/encrypted:0/flush:0", "BM_PwritePut/encrypted:0/flush:0");
        ratio("put encrypted vs pwrite            (target <= 2)", "BM_BoxPut/encrypted:1/flush:0", "BM_PwritePut/encrypted:1/flush:0");
        ratio("put+flush plain vs pwrite+fdatasync (target <= 1.1)", "BM_BoxPut/encrypted:0/flush:1", "BM_PwritePut/encrypted:0/flush:1");
        ratio("put+flush enc. vs pwrite+fdatasync (target <= 1.1)", "BM_BoxPut/encrypted:1/flush:1", "BM_PwritePut/encrypted:1/flush:1");
        ratio("put+flush plain vs SQLite sync=FULL", "BM_BoxPut/encrypted:0/flush:1", "BM_SqlitePut/flush:1");
        ratio("putAll 10k plain vs SQLite 1 txn   (target <= 0.5)", "BM_BoxPutAll10k/encrypted:0", "BM_SqlitePutAll10k");
        ratio("putAll 10k enc. vs SQLite 1 txn    (target <= 0.5)", "BM_BoxPutAll10k/encrypted:1", "BM_SqlitePutAll10k");
        ratio("putAll 10k plain vs one pwrite     (target <= 2)", "BM_BoxPutAll10k/encrypted:0", "BM_PwritePutAll10k/encrypted:0");
        ratio("putAll 10k enc. vs one pwrite      (target <= 2)", "BM_BoxPutAll10k/encrypted:1", "BM_PwritePutAll10k/encrypted:1");

        const double plainLimit = std::max(get("BM_OpenLimitRead/encrypted:0"), get("BM_OpenLimitCrc/encrypted:0"));
        const double encLimit = std::max({get("BM_OpenLimitRead/encrypted:1"), get("BM_OpenLimitCrc/encrypted:1"),
                                          get("BM_OpenLimitAes")});
        ratio("open plain vs limit max(read,CRC)  (target <= 2)", get("BM_BoxOpen/encrypted:0"), plainLimit);
        ratio("open enc. vs limit max(read,CRC,AES) (target <= 2)", get("BM_BoxOpen/encrypted:1"), encLimit);
        ratio("open plain vs fresh-buffer read + CRC", get("BM_BoxOpen/encrypted:0"),
              get("BM_OpenLimitReadFresh/encrypted:0") + get("BM_OpenLimitCrc/encrypted:0"));
        ratio("open plain vs SQLite scan+decode   (target <= 0.33)", "BM_BoxOpen/encrypted:0", "BM_SqliteOpenScan");
        ratio("open enc. vs SQLite scan+decode    (target <= 0.33)", "BM_BoxOpen/encrypted:1", "BM_SqliteOpenScan");
        ratio("open enc. vs open plain            (target <= 1.3)", "BM_BoxOpen/encrypted:1", "BM_BoxOpen/encrypted:0");
        ratio("compact vs copy of live bytes      (target <= 1.5)", "BM_BoxCompact/iterations:3", "BM_CopyLiveBytes/iterations:3");
        ratio("compact vs SQLite VACUUM", "BM_BoxCompact/iterations:3", "BM_SqliteVacuum/iterations:3");
        std::fflush(stdout);
    }

private:
    double get(const std::string &name) const
    {
        const auto it = _seconds.find(name);
        return it == _seconds.end() ? 0.0 : it->second;
    }
    void ratio(const char *label, const std::string &a, const std::string &b) { ratio(label, get(a), get(b)); }
    void ratio(const char *label, double a, double b)
    {
        if (a > 0 && b > 0)
            std::printf("  %-56s %8.3f\n", label, a / b);
        else
            std::printf("  %-56s      n/a\n", label);
    }

    std::map<std::string, double> _seconds;
    std::set<std::string> _median;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        BinaryWriterImpl writer(registry());
        qint64 total = 0;
        for (const Value &v : records())
            total += encodeValue(writer, v).size();
        std::printf("record: 15 fields, %lld bytes encoded on average; folder %s\n",
                    static_cast<long long>(total / kPool), qPrintable(folder()));
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
