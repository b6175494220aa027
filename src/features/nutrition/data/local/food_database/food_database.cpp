/*
 * Serves food search, suggestions and servings from a working copy of a bundled SQLite file. A
 * public coroutine packs its arguments into a function that Worker::run executes on a single pool
 * thread; the result or exception comes back in an Outcome and is returned or rethrown to the
 * awaiting caller. Each query begins with ensureOpen, which puts the file in place, validates and
 * opens it, or retries a postponed upgrade. Queries on foods are assembled from the columns that
 * table really has, so files with differing columns can be read. The connection and column cache
 * need no lock because the queries run one at a time.
 */
#include "features/nutrition/data/local/food_database/food_database.h"

#include "core/errors/core_error.h"
#include "core/shared/private_files.h"
#include "features/nutrition/data/local/food_database/food_mapper.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// SQLite keeps the user version as a big-endian 32-bit number at this offset of the header.
constexpr qint64 userVersionOffset = 60;

// SQLite leaves the handle null when it cannot even allocate the connection, so there is no error
// text to ask for.
QString sqliteMessage(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : u"out of memory"_s;
}

// One prepared statement, finalized on every path.
class Statement {
public:
    Statement(sqlite3 *db, const QString &sql) : _db(db)
    {
        const QByteArray text = sql.toUtf8();
        // If this throws, the destructor does not run, but nothing leaks: SQLite sets the
        // statement pointer to null when preparing fails.
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &_statement, nullptr) != SQLITE_OK)
            throw FormatError(u"Food database query failed: "_s + sqliteMessage(db));
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(int index, const QString &text)
    {
        const QByteArray bytes = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local array is
        // gone before the statement is stepped.
        sqlite3_bind_text(_statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, qint64 number) { sqlite3_bind_int64(_statement, index, number); }

    // The next row, or false at the end.
    bool step()
    {
        const int rc = sqlite3_step(_statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw FormatError(u"Food database query failed: "_s + sqliteMessage(_db));
    }

    // Reads the current row, so step must have returned true just before. Keys are the result
    // column names, and a NULL column keeps its key with an invalid QVariant.
    QVariantMap row() const
    {
        QVariantMap map;
        const int count = sqlite3_column_count(_statement);
        for (int i = 0; i < count; ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(_statement, i));
            switch (sqlite3_column_type(_statement, i)) {
            case SQLITE_INTEGER:
                map.insert(name, qint64(sqlite3_column_int64(_statement, i)));
                break;
            case SQLITE_FLOAT:
                map.insert(name, sqlite3_column_double(_statement, i));
                break;
            case SQLITE_TEXT:
                map.insert(name, QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(_statement, i)),
                                                   sqlite3_column_bytes(_statement, i)));
                break;
            case SQLITE_BLOB:
                map.insert(name, QByteArray(static_cast<const char *>(sqlite3_column_blob(_statement, i)),
                                            sqlite3_column_bytes(_statement, i)));
                break;
            default:
                map.insert(name, QVariant());
            }
        }
        return map;
    }

    // Columns count from 0 here, while the indexes passed to bind count from 1.
    qint64 integer(int column) const { return sqlite3_column_int64(_statement, column); }

private:
    sqlite3 *_db;
    sqlite3_stmt *_statement = nullptr;
};

sqlite3 *openReadOnly(const QString &path)
{
    sqlite3 *db = nullptr;
    // Without the create flag a missing file is an error, not a new empty database. SQLite reads
    // the content lazily, so a damaged file may still open here and fail at the first query, in
    // validate.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still hands back a handle. Its message has to be read before the
        // close, and the close is needed to release it.
        const QString message = sqliteMessage(db);
        sqlite3_close(db);
        throw FormatError(u"The food database cannot be opened: "_s + message);
    }
    return db;
}

bool tableExists(sqlite3 *db, const QString &table)
{
    Statement statement(db, u"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"_s);
    statement.bind(1, table);
    return statement.step() && statement.integer(0) > 0;
}

void validate(sqlite3 *db)
{
    if (!tableExists(db, u"foods"_s))
        throw FormatError(u"The bundled food database has no foods table."_s);
    qint64 count = 0;
    try {
        Statement statement(db, u"SELECT count(*) FROM foods"_s);
        if (statement.step())
            count = statement.integer(0);
    } catch (const FormatError &) {
        // A foods table that cannot be counted is reported like an empty one, so both lead to the
        // same FormatError below.
        count = 0;
    }
    if (count <= 0)
        throw FormatError(u"The bundled food database is empty."_s);
    if (!tableExists(db, u"servings"_s))
        throw FormatError(u"The bundled food database has no servings table."_s);
}

// The caller owns the returned connection and must close it; when validation throws, it is closed
// here before the error goes on.
sqlite3 *openValidated(const QString &path)
{
    sqlite3 *db = openReadOnly(path);
    try {
        validate(db);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

// The user version in a database file's header; nullopt when it cannot be read.
std::optional<quint32> userVersionOf(const QString &path)
{
    // Reads the raw header instead of opening a connection, so it also works on Qt resource paths,
    // which SQLite cannot open.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(userVersionOffset))
        return std::nullopt;
    const QByteArray bytes = file.read(4);
    if (bytes.size() != 4)
        return std::nullopt;
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    // Bytes 00 00 01 02 give 258. The casts come before the shifts because a first byte of 128 or
    // more would not fit a signed int after shifting by 24.
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

void removeIfExists(const QString &path)
{
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

QString escapeLike(QString text)
{
    // The backslash goes first; later it would double the ones added for % and _. The text 5%_a
    // becomes 5\%\_a, which matches literally under ESCAPE '\'.
    text.replace(u"\\"_s, u"\\\\"_s);
    text.replace(u"%"_s, u"\\%"_s);
    text.replace(u"_"_s, u"\\_"_s);
    return text;
}

// Gives the word as typed and a form with Persian yeh and kaf swapped for the Arabic letters, so
// rows spelled either way can match. A word without those letters yields one variant, which keeps
// the SQL short.
QStringList queryVariants(const QString &word)
{
    QString arabic = word;
    arabic.replace(QChar(0x06CC), QChar(0x064A));
    arabic.replace(QChar(0x06A9), QChar(0x0643));
    QStringList variants;
    for (const QString &variant : {word, arabic})
        if (!variant.isEmpty() && !variants.contains(variant))
            variants.append(variant);
    return variants;
}

// Values carried from the worker thread back to the awaiting one.
template <typename T>
struct Outcome {
    // One of the two is set: the value when the work returned, the error when it threw.
    std::optional<T> value;
    std::exception_ptr error;
};

} // namespace

const QString FoodDatabase::fileName = u"vevuvi_foods_scientific_v2.sqlite"_s;

QStringList FoodDatabase::bundledAssetPaths()
{
    return {u":/assets/database/vevuvi_foods_scientific_v2.sqlite"_s, u":/assets/database/vevuvi_foods_v2.sqlite"_s,
            u":/assets/database/vevuvi_foods_v1.sqlite"_s};
}

// Everything here runs on the one pool thread, which owns the connection.
struct FoodDatabase::Worker {
    Location location;
    QThreadPool pool;
    sqlite3 *db = nullptr;
    // Column names of the foods table, filled on first use. They describe the open file, so they
    // must be reset whenever another file takes its place.
    std::optional<QSet<QString>> columns;
    // When a newer asset last failed to replace the working copy in use.
    std::optional<std::chrono::steady_clock::time_point> upgradeFailedAt;

    explicit Worker(Location where) : location(std::move(where))
    {
        // One thread makes the queries run one after another, and with no expiry that same thread
        // is kept while idle.
        pool.setMaxThreadCount(1);
        pool.setExpiryTimeout(-1);
    }

    ~Worker()
    {
        // Work still in the pool uses this object and its connection, so the wait must come before
        // the close.
        pool.waitForDone();
        close();
    }

    void close()
    {
        if (db)
            sqlite3_close(db);
        // The null tells ensureOpen to open again and makes a second close do nothing.
        db = nullptr;
    }

    QString target() const { return QDir(location.supportFolder).filePath(FoodDatabase::fileName); }

    template <typename T>
    QCoro::Task<T> run(std::function<T()> work)
    {
        QFuture<Outcome<T>> future = QtConcurrent::run(&pool, [work = std::move(work)] {
            Outcome<T> outcome;
            try {
                // Exceptions are caught on the pool thread and rethrown after the co_await, so the
                // caller sees the original type.
                outcome.value = work();
            } catch (...) {
                outcome.error = std::current_exception();
            }
            return outcome;
        });
        Outcome<T> outcome = co_await future;
        if (outcome.error)
            std::rethrow_exception(outcome.error);
        co_return std::move(*outcome.value);
    }

    void copyBundled(const QString &file) const
    {
        QString lastError = u"no asset path"_s;
        for (const QString &asset : location.assetPaths) {
            QFile source(asset);
            if (!source.open(QIODevice::ReadOnly)) {
                lastError = u"cannot read "_s + asset + u": "_s + source.errorString();
                continue;
            }
            const QByteArray bytes = source.readAll();
            QFile out(file);
            // The mode given to open counts only when the file is created, so setPermissions
            // covers one that already exists. The size check, flush and fsync make sure the bytes
            // are on disk before restore renames the file.
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                || out.write(bytes) != bytes.size() || !out.flush() || ::fsync(out.handle()) != 0) {
                lastError = u"cannot write "_s + file + u": "_s + out.errorString();
                // The next asset can start over on the same file, because opening with Truncate
                // discards a partial write.
                continue;
            }
            return;
        }
        throw StateError(u"The food database asset was not found; the application's assets must contain "_s
                         + location.assetPaths.join(u", "_s) + u". Last error: "_s + lastError);
    }

    // A checked copy of the asset replaces the target in one rename; a broken one never does.
    void restore(const QString &targetPath) const
    {
        // The replacement lies in the same folder as the target, which keeps the rename within one
        // file system, where it swaps the file in a single step.
        const QString replacement = targetPath + u".replacement"_s;
        try {
            removeIfExists(replacement);
            copyBundled(replacement);
            // Opened just to be validated and closed at once; a broken copy throws here, before
            // the rename can touch the target.
            sqlite3_close(openValidated(replacement));
            if (::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(targetPath).constData()) != 0)
                throw StateError(u"The food database copy could not be put in place."_s);
        } catch (...) {
            removeIfExists(replacement);
            throw;
        }
    }

    // True when an asset carries a higher user version than the working copy.
    bool assetIsNewer(const QString &targetPath) const
    {
        const std::optional<quint32> current = userVersionOf(targetPath);
        // The first asset whose version can be read decides alone. With a working copy at 3, an
        // asset at 4 is newer and one at 3 is not; a working copy without a readable version
        // counts as older.
        for (const QString &asset : location.assetPaths) {
            if (const std::optional<quint32> bundled = userVersionOf(asset))
                return !current || *bundled > *current;
        }
        return false;
    }

    // Replaces the working copy with the newer asset; on failure the copy in place stays and
    // the time is kept for the next try.
    bool tryUpgrade(const QString &targetPath)
    {
        try {
            restore(targetPath);
            upgradeFailedAt.reset();
            return true;
        } catch (const std::exception &) {
            // The steady clock keeps the waiting time right when the system time is changed.
            upgradeFailedAt = std::chrono::steady_clock::now();
            return false;
        }
    }

    void retryUpgradeWhenDue()
    {
        // Does nothing unless an upgrade has failed before. With the default of 10 minutes, a
        // query 9 minutes after the failure keeps the old copy, and one at 10 minutes or later
        // tries again.
        if (!upgradeFailedAt || std::chrono::steady_clock::now() - *upgradeFailedAt < location.upgradeRetryAfter)
            return;
        if (!tryUpgrade(target()))
            return;
        // The open connection still reads the file that was just renamed over, so it is closed and
        // the cached columns dropped. With db null, ensureOpen takes its opening path and does not
        // come back here.
        close();
        columns.reset();
        ensureOpen();
    }

    // Must run before anything that uses db. It returns with a validated connection or throws, and
    // a missing or zero-length file is restored first.
    void ensureOpen()
    {
        if (db) {
            retryUpgradeWhenDue();
            return;
        }
        const QString targetPath = target();
        if (!makePrivateFolder(location.supportFolder))
            throw StateError(u"The application support folder cannot be created."_s);
        const QFileInfo info(targetPath);
        // A failed restore is an error here because there is no usable copy, whereas a failed
        // upgrade below is tolerated and the old copy is opened.
        if (!info.exists() || info.size() == 0)
            restore(targetPath);
        else if (assetIsNewer(targetPath))
            tryUpgrade(targetPath);
        // A copy written before it was kept private.
        QFile::setPermissions(targetPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        try {
            db = openValidated(targetPath);
        } catch (const std::exception &) {
            close();
            columns.reset();
            // A working copy that does not open or validate is replaced once. If the fresh copy
            // fails too, the error reaches the caller instead of starting a loop.
            restore(targetPath);
            upgradeFailedAt.reset();
            db = openValidated(targetPath);
        }
    }

    const QSet<QString> &foodColumns()
    {
        if (!columns) {
            // Collected in a local set first, so an error halfway leaves the cache empty and not
            // partly filled.
            QSet<QString> names;
            Statement statement(db, u"PRAGMA table_info(foods)"_s);
            while (statement.step()) {
                const QVariant name = statement.row().value(u"name"_s);
                if (name.isValid() && !name.isNull())
                    names.insert(name.toString());
            }
            columns = std::move(names);
        }
        return *columns;
    }

    // The selected food columns, NULL for those the file lacks (id and source are required).
    QString foodSelect()
    {
        const QSet<QString> &have = foodColumns();
        QStringList parts{u"id"_s, u"source"_s};
        for (const QString &column :
             {u"name_fa"_s, u"name_en"_s, u"category_fa"_s, u"category_en"_s, u"calories_100g"_s, u"protein_100g"_s,
              u"fat_100g"_s, u"carb_100g"_s, u"fiber_100g"_s, u"sugar_100g"_s})
            parts.append(have.contains(column) ? column : u"NULL AS "_s + column);
        return u"SELECT "_s + parts.join(u", "_s) + u" FROM foods"_s;
    }

    // Builds the expression for the displayed name: the Persian one, else the English one, else an
    // empty string. A missing column is written as NULL, which COALESCE skips.
    QString nameOrder()
    {
        const QSet<QString> &have = foodColumns();
        const QString fa = have.contains(u"name_fa"_s) ? u"name_fa"_s : u"NULL"_s;
        const QString en = have.contains(u"name_en"_s) ? u"name_en"_s : u"NULL"_s;
        return u"COALESCE("_s + fa + u", "_s + en + u", '')"_s;
    }

    QList<FoodItem> mapFoods(Statement &statement)
    {
        QList<FoodItem> foods;
        while (statement.step())
            foods.append(FoodMapper::foodFromMap(statement.row()));
        return foods;
    }

    // The AND over the words of the OR over the columns, the word's variants and the starts:
    // the column is LIKE start + variant + "%". The patterns are appended in placeholder order.
    static QString wordGroups(const QStringList &words, const QStringList &columns, const QStringList &starts,
                              QStringList &patterns)
    {
        // The words, columns and starts must not be empty, or the SQL would hold empty brackets.
        // For the word "rice", two columns and the starts "" and "% ", the group has four tests:
        // "rice%" and "% rice%" for each column.
        QStringList groups;
        for (const QString &word : words) {
            QStringList tests;
            const QStringList variants = queryVariants(word);
            for (const QString &column : columns) {
                for (const QString &variant : variants) {
                    for (const QString &start : starts) {
                        // IFNULL turns a missing text into an empty one, so the test is plainly
                        // false instead of NULL.
                        tests.append(u"IFNULL("_s + column + u", '') LIKE ? ESCAPE '\\'"_s);
                        patterns.append(start + escapeLike(variant) + u'%');
                    }
                }
            }
            groups.append(u'(' + tests.join(u" OR "_s) + u')');
        }
        return u'(' + groups.join(u" AND "_s) + u')';
    }

    QList<FoodItem> search(const QString &folded, const QStringList &words, int limit)
    {
        ensureOpen();
        const QSet<QString> &have = foodColumns();
        // Filtering by the existing columns matters because one unknown name would make the whole
        // statement fail to prepare.
        QStringList searchable;
        for (const QString &column : {u"normalized_name"_s, u"name_fa"_s, u"name_en"_s, u"category_fa"_s,
                                      u"category_en"_s, u"brand"_s, u"aliases"_s})
            if (have.contains(column))
                searchable.append(column);
        if (searchable.isEmpty())
            throw FormatError(u"No searchable food columns were found."_s);
        QStringList patterns;
        const QString where = wordGroups(words, searchable, {u"%"_s}, patterns);
        // After the exact name and the prefix: every word starting a word of a name as written
        // (so "مرغ" finds "سینه مرغ" before "تخم‌مرغ"), then every word inside a name, and only
        // then the foods that match by their category, brand or aliases alone.
        QStringList written;
        for (const QString &column : {u"name_fa"_s, u"name_en"_s})
            if (have.contains(column))
                written.append(column);
        QStringList names = written;
        if (have.contains(u"normalized_name"_s))
            names.prepend(u"normalized_name"_s);
        QStringList rankPatterns;
        QString nameRanks;
        // Without a name column these ranks are left out and no patterns are collected for them,
        // so placeholders and binds still agree.
        if (!names.isEmpty()) {
            nameRanks = u"WHEN "_s
                        + wordGroups(words, written.isEmpty() ? names : written, {QString(), u"% "_s}, rankPatterns)
                        + u" THEN 2 WHEN "_s + wordGroups(words, names, {u"%"_s}, rankPatterns) + u" THEN 3 "_s;
        }
        // The folded query is compared with the normalized name where there is one, and otherwise
        // with the displayed name.
        const QString sortColumn = have.contains(u"normalized_name"_s) ? u"normalized_name"_s : nameOrder();
        const QString persianRank =
            have.contains(u"name_fa"_s) ? u"WHEN TRIM(IFNULL(name_fa, '')) <> '' THEN 4 "_s : QString();
        // Lower ranks come first: 0 equals the query, 1 starts with it, 2 and 3 are the name ranks
        // above, 4 has a Persian name and 5 is the rest. The first matching WHEN wins, and foods
        // of equal rank are sorted by name.
        const QString sql = foodSelect() + u" WHERE "_s + where + u" ORDER BY CASE WHEN IFNULL("_s + sortColumn
                            + u", '') = ? THEN 0 WHEN IFNULL("_s + sortColumn + u", '') LIKE ? ESCAPE '\\' THEN 1 "_s
                            + nameRanks + persianRank + u"ELSE 5 END, "_s + nameOrder() + u" LIMIT ? OFFSET ?"_s;
        Statement statement(db, sql);
        // The binds follow the placeholders from left to right: the WHERE patterns, the exact
        // name, the prefix, the rank patterns, the limit and the offset. A change to the SQL must
        // be mirrored here.
        int index = 1;
        for (const QString &pattern : patterns)
            statement.bind(index++, pattern);
        statement.bind(index++, folded);
        statement.bind(index++, escapeLike(folded) + u'%');
        for (const QString &pattern : rankPatterns)
            statement.bind(index++, pattern);
        statement.bind(index++, qint64(std::clamp(limit, 1, 100)));
        statement.bind(index++, qint64(0));
        return mapFoods(statement);
    }

    QList<FoodItem> suggestions()
    {
        ensureOpen();
        const QSet<QString> &have = foodColumns();
        // Foods without an energy value are left out when the file has a column for it; with
        // neither column the list is unfiltered.
        QString filter;
        if (have.contains(u"calories_100g"_s))
            filter = u" WHERE calories_100g IS NOT NULL"_s;
        else if (have.contains(u"energy_kcal_100g"_s))
            filter = u" WHERE energy_kcal_100g IS NOT NULL"_s;
        const QString sourceRank =
            have.contains(u"source"_s)
                ? u"CASE source WHEN 'persian_curated' THEN 0 WHEN 'persian' THEN 0 WHEN 'usda_fndds' THEN 1 "
                  u"WHEN 'survey' THEN 1 WHEN 'usda_foundation' THEN 2 WHEN 'foundation' THEN 2 ELSE 3 END"_s
                : u"3"_s;
        const QString persianFirst =
            have.contains(u"name_fa"_s) ? u"CASE WHEN TRIM(IFNULL(name_fa, '')) <> '' THEN 0 ELSE 1 END"_s : u"1"_s;
        Statement statement(db, foodSelect() + filter + u" ORDER BY "_s + sourceRank + u", "_s + persianFirst + u", "_s
                                    + nameOrder() + u" LIMIT ?"_s);
        statement.bind(1, qint64(FoodDatabase::suggestionLimit));
        return mapFoods(statement);
    }

    QList<FoodServing> servings(const QString &foodId)
    {
        ensureOpen();
        // The columns are named outright, so the table must have them. A serving with a NULL
        // weight falls to the ELSE branch and sorts after the 100-gram one, and id settles ties.
        Statement statement(db, u"SELECT id, food_id, label_fa, label_en, amount, unit, gram_weight, calories, "
                                u"protein, fat, carb, fiber, sugar FROM servings WHERE food_id = ? "
                                u"ORDER BY CASE WHEN gram_weight = 100 THEN 0 ELSE 1 END, id"_s);
        statement.bind(1, foodId);
        QList<FoodServing> list;
        while (statement.step())
            list.append(FoodMapper::servingFromMap(statement.row()));
        return list;
    }
};

std::shared_ptr<FoodDatabase> FoodDatabase::shared()
{
    // Built on the first call, and C++ guarantees that concurrent first calls build it once. The
    // folder depends on the application's name, which must be set before then.
    static const std::shared_ptr<FoodDatabase> database = std::make_shared<FoodDatabase>(
        Location{QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation), bundledAssetPaths()});
    return database;
}

// Touches no file; the copy is checked and opened by the first query or by open().
FoodDatabase::FoodDatabase(Location location) : _worker(std::make_unique<Worker>(std::move(location))) {}

FoodDatabase::~FoodDatabase() = default;

QString FoodDatabase::targetPath() const
{
    return _worker->target();
}

QCoro::Task<void> FoodDatabase::open()
{
    Worker *worker = _worker.get();
    // Tasks and their work are named: g++ 12 destroys temporaries of a co_await expression twice.
    std::function<bool()> work = [worker] {
        worker->ensureOpen();
        return true;
    };
    QCoro::Task<bool> task = worker->run<bool>(std::move(work));
    co_await std::move(task);
}

// The query is taken by value because a reference could dangle once the coroutine is suspended.
QCoro::Task<QList<FoodItem>> FoodDatabase::search(QString query)
{
    const QString folded = normalizeQuery(query);
    if (folded.isEmpty())
        co_return QList<FoodItem>{};
    QStringList words = folded.split(u' ', Qt::SkipEmptyParts);
    // The cut bounds the size of the SQL: of ten words the first eight must match. The uncut
    // folded text still goes along for the exact and prefix ranks.
    if (words.size() > maxQueryWords)
        words = words.mid(0, maxQueryWords);
    if (words.isEmpty())
        co_return QList<FoodItem>{};
    Worker *worker = _worker.get();
    // The text and words are captured by value because the work runs on another thread. The worker
    // pointer stays valid there, since ~Worker waits for the pool.
    std::function<QList<FoodItem>()> work = [worker, folded, words] {
        return worker->search(folded, words, searchLimit);
    };
    QCoro::Task<QList<FoodItem>> task = worker->run<QList<FoodItem>>(std::move(work));
    co_return co_await std::move(task);
}

QCoro::Task<QList<FoodItem>> FoodDatabase::suggestions()
{
    Worker *worker = _worker.get();
    std::function<QList<FoodItem>()> work = [worker] { return worker->suggestions(); };
    QCoro::Task<QList<FoodItem>> task = worker->run<QList<FoodItem>>(std::move(work));
    co_return co_await std::move(task);
}

// An id without servings gives an empty list, not an error.
QCoro::Task<QList<FoodServing>> FoodDatabase::getServings(QString foodId)
{
    Worker *worker = _worker.get();
    std::function<QList<FoodServing>()> work = [worker, foodId] { return worker->servings(foodId); };
    QCoro::Task<QList<FoodServing>> task = worker->run<QList<FoodServing>>(std::move(work));
    co_return co_await std::move(task);
}

} // namespace vevuvi
