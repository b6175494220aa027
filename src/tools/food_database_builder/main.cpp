// Builds the bundled food database from the checked-in CSV:
//   food_database_builder <foods.csv> <output.sqlite> <user_version>
// Every food gets a 100-gram serving first, then its listed servings with their nutrients
// worked out from the per-100 g values. normalized_name is the Persian name as searching folds it.

#include "features/nutrition/data/local/food_database/food_database.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The fields of one CSV record; quoted fields may hold commas and doubled quotes.
QStringList parseCsvLine(const QString &line)
{
    // Walks the line once with a flag for being inside quotes. The line x,"b, ""c""", gives three
    // fields: x, then b, "c", then an empty one. build splits the text at newlines first, so a
    // record has to fit on one line.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // A doubled quote is one literal quote, so its second half is skipped. This test has
            // to come before the one for a closing quote, which would end the field at the first
            // of the pair.
            if (c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
                field.append(u'"');
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field.append(c);
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields.append(field);
            field.clear();
        } else {
            field.append(c);
        }
    }
    // The last field has no comma after it, so it is added here; a trailing comma therefore yields
    // an empty last field.
    fields.append(field);
    return fields;
}

void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3 *db, const char *sql)
{
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql);
}

// One prepared INSERT, reused for many rows: bind the values, counting parameters from 1, then
// call run. The destructor finalizes the statement, which has to happen before the connection is
// closed.
class Insert {
public:
    Insert(sqlite3 *db, const char *sql) : _db(db) { check(sqlite3_prepare_v2(db, sql, -1, &_s, nullptr), db, sql); }
    ~Insert() { sqlite3_finalize(_s); }
    void text(int i, const std::optional<QString> &value)
    {
        if (!value || value->isEmpty()) {
            sqlite3_bind_null(_s, i);
            return;
        }
        const QByteArray bytes = value->toUtf8();
        // The UTF-8 bytes die when this method returns, before run steps the statement, so SQLite
        // is told to make its own copy.
        sqlite3_bind_text(_s, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    void number(int i, const std::optional<double> &value)
    {
        if (value)
            sqlite3_bind_double(_s, i, *value);
        else
            sqlite3_bind_null(_s, i);
    }
    void integer(int i, qint64 value) { sqlite3_bind_int64(_s, i, value); }
    void run()
    {
        check(sqlite3_step(_s), _db, "insert");
        // A stepped statement takes no new bindings until it is reset. Reset keeps the old values,
        // so they are cleared too; a parameter left unbound for the next row is then NULL.
        sqlite3_reset(_s);
        sqlite3_clear_bindings(_s);
    }

private:
    sqlite3 *_db;
    sqlite3_stmt *_s = nullptr;
};

// Text that is blank or not a number gives nullopt, which Insert::number stores as NULL: an
// unknown nutrient stays distinct from a real 0.
std::optional<double> numberOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> portion(const std::optional<double> &per100, double grams)
{
    if (!per100)
        return std::nullopt;
    // Scales to the portion and rounds to one decimal. With 52 per 100 g and 182 g: 94.64, times
    // ten 946.4, rounded 946, giving 94.6.
    return std::round(*per100 * grams / 100.0 * 10.0) / 10.0;
}

void build(const QString &csvPath, const QString &outPath, int userVersion)
{
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + csvPath.toStdString());
    // Text mode turns CRLF into LF, and skipping empty parts drops the piece after the final
    // newline. What is left has to be the header and at least one food.
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() < 2)
        throw std::runtime_error("the CSV holds no food");
    const QStringList header = parseCsvLine(lines.first());
    // Columns are found by header name, so their order in the CSV is free; a missing one stops the
    // build before the output is touched.
    const auto column = [&header](const QString &name) {
        const qsizetype index = header.indexOf(name);
        if (index < 0)
            throw std::runtime_error("the CSV has no column " + name.toStdString());
        return index;
    };
    const qsizetype idCol = column(u"id"_s), faCol = column(u"name_fa"_s), enCol = column(u"name_en"_s),
                    catFaCol = column(u"category_fa"_s), catEnCol = column(u"category_en"_s),
                    aliasCol = column(u"aliases"_s), servingsCol = column(u"servings"_s);
    // This order has to match the nutrient columns in both INSERT statements, where the values are
    // bound by position from parameter 8 on.
    const QStringList nutrientColumns{u"calories_100g"_s, u"protein_100g"_s, u"fat_100g"_s,
                                      u"carb_100g"_s,     u"fiber_100g"_s,   u"sugar_100g"_s};
    QList<qsizetype> nutrientCols;
    for (const QString &name : nutrientColumns)
        nutrientCols.append(column(name));

    // Everything is built beside the target, so a failure while reading or inserting leaves an
    // existing database as it was. A leftover from a stopped run is removed first, as its tables
    // would make CREATE TABLE fail.
    const QString partial = outPath + u".partial"_s;
    QFile::remove(partial);
    sqlite3 *db = nullptr;
    check(sqlite3_open(QFile::encodeName(partial).constData(), &db), db, "open");
    exec(db, "CREATE TABLE foods (id TEXT PRIMARY KEY, source TEXT NOT NULL, name_fa TEXT, name_en TEXT, "
             "category_fa TEXT, category_en TEXT, normalized_name TEXT, brand TEXT, aliases TEXT, "
             "calories_100g REAL, protein_100g REAL, fat_100g REAL, carb_100g REAL, fiber_100g REAL, "
             "sugar_100g REAL)");
    exec(db, "CREATE TABLE servings (id INTEGER PRIMARY KEY, food_id TEXT NOT NULL, label_fa TEXT, label_en TEXT, "
             "amount REAL, unit TEXT NOT NULL, gram_weight REAL, calories REAL, protein REAL, fat REAL, carb REAL, "
             "fiber REAL, sugar REAL)");
    exec(db, "CREATE INDEX servings_by_food ON servings (food_id)");
    // One transaction for all rows; otherwise SQLite would commit after each insert.
    exec(db, "BEGIN");
    {
        Insert food(db, "INSERT INTO foods (id, source, name_fa, name_en, category_fa, category_en, "
                        "normalized_name, brand, aliases, calories_100g, protein_100g, fat_100g, carb_100g, "
                        "fiber_100g, sugar_100g) VALUES (?, 'persian_curated', ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, "
                        "?, ?)");
        Insert serving(db, "INSERT INTO servings (id, food_id, label_fa, label_en, amount, unit, gram_weight, "
                           "calories, protein, fat, carb, fiber, sugar) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?)");
        qint64 servingId = 0;
        const auto addServing = [&](const QString &foodId, const std::optional<QString> &labelFa,
                                    const std::optional<QString> &labelEn, double amount, const QString &unit,
                                    double grams, const QList<std::optional<double>> &per100) {
            serving.integer(1, ++servingId);
            serving.text(2, foodId);
            serving.text(3, labelFa);
            serving.text(4, labelEn);
            serving.number(5, amount);
            serving.text(6, unit);
            serving.number(7, grams);
            for (int n = 0; n < per100.size(); ++n)
                serving.number(8 + n, portion(per100[n], grams));
            serving.run();
        };
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList fields = parseCsvLine(lines[i]);
            if (fields.size() != header.size())
                throw std::runtime_error("line " + std::to_string(i + 1) + " has the wrong number of fields");
            const QString id = fields[idCol].trimmed();
            QList<std::optional<double>> per100;
            for (const qsizetype col : nutrientCols)
                per100.append(numberOf(fields[col]));
            food.text(1, id);
            food.text(2, fields[faCol].trimmed());
            food.text(3, fields[enCol].trimmed());
            food.text(4, fields[catFaCol].trimmed());
            food.text(5, fields[catEnCol].trimmed());
            // Rows keep the folded form from build time, so the database has to be rebuilt when
            // normalizeQuery changes.
            food.text(6, vevuvi::FoodDatabase::normalizeQuery(fields[faCol]));
            food.text(7, fields[aliasCol].trimmed());
            for (int n = 0; n < per100.size(); ++n)
                food.number(8 + n, per100[n]);
            food.run();
            // The 100 g values go through portion as well: 12.34 becomes 12.3 here while the foods
            // row keeps 12.34.
            addServing(id, std::nullopt, u"100 g"_s, 100, u"g"_s, 100, per100);
            for (const QString &item : fields[servingsCol].split(u';', Qt::SkipEmptyParts)) {
                // An item has exactly three parts, label|unit|grams, and is stored with amount 1:
                // big bowl|bowl|300 makes one bowl of 300 g with three times the values per 100 g.
                const QStringList parts = item.split(u'|');
                const std::optional<double> grams = parts.size() == 3 ? numberOf(parts[2]) : std::nullopt;
                if (!grams)
                    throw std::runtime_error("line " + std::to_string(i + 1) + " has a broken serving");
                addServing(id, parts[0].trimmed(), std::nullopt, 1, parts[1].trimmed(), *grams, per100);
            }
        }
    }
    exec(db, "COMMIT");
    exec(db, ("PRAGMA user_version = " + std::to_string(userVersion)).c_str());
    // VACUUM cannot run inside a transaction, so it follows COMMIT.
    exec(db, "VACUUM");
    // Both statements were finalized at the end of the block above; sqlite3_close would refuse
    // with SQLITE_BUSY while one was still open.
    check(sqlite3_close(db), db, "close");
    // QFile::rename does not overwrite, so the old file has to go first.
    QFile::remove(outPath);
    if (!QFile::rename(partial, outPath))
        throw std::runtime_error("cannot write " + outPath.toStdString());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: food_database_builder <foods.csv> <output.sqlite> <user_version>\n");
        return 2;
    }
    try {
        build(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "food_database_builder: %s\n", error.what());
        return 1;
    }
    return 0;
}
