// Body records over a year. The food log: one save through the repository with the machine's
// reload of the day and its week, at 1k entries and at a year's 2,200, against one put of the
// same record. The food database of 5,000 generated foods with 3 servings each: a search for
// "برنج" and the suggestions through FoodDatabase, against the same SQL straight through
// sqlite3 on the same file. The database's queries run on its worker thread, so these rows count
// the CPU of the whole process (the waiting thread alone sees almost nothing) and each checks
// it got the same rows as sqlite3 gives.
// Run: build-release/bench/body_records_bench --benchmark_repetitions=5
#include "bench_reporter.h"
#include "bench_store.h"
#include "core/database/app_database.h"
#include "core/events/event_bus.h"
#include "features/nutrition/data/datasources/vorrel_nutrition_local_data_source.h"
#include "features/nutrition/data/local/food_database/food_database.h"
#include "features/nutrition/data/models/food_entry_model.h"
#include "features/nutrition/data/repositories/nutrition_repository_impl.h"

#include <QCoreApplication>
#include <QDate>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

// Benchmarks pass an index into this table, not an entry count: state.range(0) of 1 means 2,200
// entries. foodLog() and sizeLabel() read the same index, so a change of order or length here
// touches the labels and the Args in sizes() too.
constexpr int kFoodSizes[] = {1000, 2200};
constexpr int kGeneratedFoods = 5000;

// Blocks the caller until the task ends, with the event loop still turning, so replies from other
// threads can arrive. The result travels through an optional, so T needs no default constructor.
template <typename T>
T wait(QCoro::Task<T> task)
{
    std::optional<T> out;
    // The task and the pointer go in as parameters, which a coroutine keeps in its own frame, and
    // not as captures, which live only as long as the lambda object. `out` outlives the coroutine
    // because waitFor returns only once it is done.
    QCoro::waitFor([](QCoro::Task<T> t, std::optional<T> *o) -> QCoro::Task<void> {
        o->emplace(co_await std::move(t));
    }(std::move(task), &out));
    return std::move(*out);
}

// A separate overload, since there is no optional of void to carry a result in.
void wait(QCoro::Task<void> task)
{
    QCoro::waitFor(std::move(task));
}

// Today at 09:00 local time, whatever the hour of the run, so the saved entries land on the day
// that reloadDay() reads.
DateTime today()
{
    const DateTime now = DateTime::now();
    return DateTime::local(now.year(), now.month(), now.day(), 9);
}

// Apart from id and time the records are alike, so the save and the bare put write the same fields
// and their costs can be compared.
FoodEntry foodOf(const QString &id, const DateTime &at)
{
    return FoodEntry{.id = id,
                     .name = u"برنج ایرانی پخته"_s,
                     .calories = 195,
                     .mealType = MealType::lunch,
                     .consumedAt = at,
                     .foodId = u"pc_0001"_s,
                     .source = u"persian_curated"_s,
                     .amountDescription = u"۱ × یک کفگیر"_s,
                     .grams = 150,
                     .protein = 4,
                     .fat = 0.5,
                     .carbohydrate = 42};
}

// A store seeded with a food log of one size, spread over the days before today.
struct FoodLog {
    explicit FoodLog(int entries) : store(u"body_records_bench"_s)
    {
        ValueMap rows;
        const int perDay = 6;
        for (int i = 0; i < entries; ++i) {
            // Six entries a day from 09:00 to 14:00, starting yesterday: i = 0 is yesterday at
            // 09:00, i = 7 is two days back at 10:00, and i = 2199 is 367 days back. Today gets no
            // seeded entry, so what it holds comes from the benchmarks.
            const DateTime at =
                today().add(-std::chrono::hours(24) * (1 + i / perDay) + std::chrono::hours(i % perDay));
            // The prefix keeps seeded ids apart from "saved-" and "floor", so the benchmarks never
            // overwrite a seeded record.
            const QString id = u"entry-"_s + QString::number(i);
            rows.insert(Value(id), Value(FoodEntryModel::toMap(foodOf(id, at))));
        }
        // The rows are flushed and this box is closed before the boxes are opened again for the
        // repository, so the seeding handle plays no part in the timed work.
        const auto box = store.openFresh(VorrelNutritionLocalDataSource::entriesBox);
        box->putAllFromMap(rows);
        box->flush();
        box->close();
        for (const QString &name :
             {VorrelNutritionLocalDataSource::entriesBox, QString::fromUtf16(DatabaseBoxes::preferences)})
            store.openFresh(name);
        database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
        repository = std::make_shared<NutritionRepositoryImpl>(
            std::make_shared<VorrelNutritionLocalDataSource>(database), std::make_shared<EventBus>(), nullptr);
        // The first read decodes the log, as the first screen did in the running program.
        benchmark::DoNotOptimize(wait(repository->getEntriesForDay(today())).size());
    }

    // What the machine reads after a save: the day and the seven days ending today.
    void reloadDay()
    {
        benchmark::DoNotOptimize(wait(repository->getDailyCalorieGoal()));
        benchmark::DoNotOptimize(wait(repository->getEntriesForDay(today())).size());
        // Six days back plus today makes seven: on the 10th the loop reads the 4th to the 10th.
        // Today is thus read twice, once above and once as the last turn, and a reload awaits nine
        // reads with the goal.
        const QDate first = QDate::currentDate().addDays(-6);
        for (int i = 0; i < 7; ++i) {
            const QDate d = first.addDays(i);
            benchmark::DoNotOptimize(
                wait(repository->getEntriesForDay(DateTime::local(d.year(), d.month(), d.day()))).size());
        }
    }

    // Members are destroyed in reverse order, so the repository and the database go before the
    // store whose boxes and temporary folder they work on. Keep the store first.
    bench::BenchStore store;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<NutritionRepositoryImpl> repository;
};

// Gives the log of that size, built on first request and kept between calls. Only one is held at a
// time: asking for the other size drops the first, and coming back to it seeds a new one. Callers
// ask before their timed loop, so the seeding is not measured.
FoodLog &foodLog(int size)
{
    static std::map<int, std::unique_ptr<FoodLog>> logs;
    std::unique_ptr<FoodLog> &held = logs[size];
    if (!held) {
        // This destroys the map node that `held` refers to, so `held` must not be touched
        // afterwards. The new log is therefore stored and returned through a fresh lookup.
        logs.clear();
        logs[size] = std::make_unique<FoodLog>(kFoodSizes[size]);
        return *logs[size];
    }
    return *held;
}

QString sizeLabel(int size)
{
    return size == 0 ? u" at 1k"_s : u" at a year"_s;
}

void BM_FoodSave(benchmark::State &state)
{
    FoodLog &log = foodLog(int(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        // The ids go round from saved-0 to saved-63, and the 65th save writes saved-0 again. That
        // caps today at 64 saved entries, so the log and the reload stop growing however many
        // iterations run.
        wait(log.repository->saveEntry(foodOf(u"saved-"_s + QString::number(n++ % 64), today())));
        // Lets work that the save left in the event queue run before the reload, so it is counted
        // in this iteration.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        log.reloadDay();
    }
    state.SetLabel((u"food save with the day's reload"_s + sizeLabel(int(state.range(0)))).toStdString());
}

void BM_FoodPutFloor(benchmark::State &state)
{
    FoodLog &log = foodLog(int(state.range(0)));
    // One fixed id, so repeated puts replace a single record and the box does not grow. The
    // conversion to a map stays inside the loop, as part of the cost of a put.
    const FoodEntry entry = foodOf(u"floor"_s, today());
    for (auto _ : state) {
        log.database->put(VorrelNutritionLocalDataSource::entriesBox, Value(entry.id),
                          Value(FoodEntryModel::toMap(entry)), true);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    state.SetLabel((u"put of a food entry"_s + sizeLabel(int(state.range(0)))).toStdString());
}

// --- The food database ---

const char *const kSearchSql =
    "SELECT id, source, name_fa, name_en, category_fa, category_en, calories_100g, protein_100g, fat_100g, "
    "carb_100g, fiber_100g, sugar_100g FROM foods WHERE (IFNULL(normalized_name, '') LIKE ? ESCAPE '\\' OR "
    "IFNULL(name_fa, '') LIKE ? ESCAPE '\\' OR IFNULL(name_en, '') LIKE ? ESCAPE '\\' OR IFNULL(category_fa, '') "
    "LIKE ? ESCAPE '\\' OR IFNULL(category_en, '') LIKE ? ESCAPE '\\' OR IFNULL(brand, '') LIKE ? ESCAPE '\\' OR "
    "IFNULL(aliases, '') LIKE ? ESCAPE '\\') ORDER BY CASE WHEN IFNULL(normalized_name, '') = ? THEN 0 WHEN "
    "IFNULL(normalized_name, '') LIKE ? ESCAPE '\\' THEN 1 WHEN TRIM(IFNULL(name_fa, '')) <> '' THEN 2 ELSE 3 END, "
    "COALESCE(name_fa, name_en, '') LIMIT ? OFFSET ?";
// Rows are ranked by source, then those with a Persian name first, then by name. Generated names
// end in a unique number, so no two rows tie and the order is fixed, which the row-for-row
// comparison needs. The id must stay the first column, because readRows() takes ids from column 0.
const char *const kSuggestionsSql =
    "SELECT id, source, name_fa, name_en, category_fa, category_en, calories_100g, protein_100g, fat_100g, "
    "carb_100g, fiber_100g, sugar_100g FROM foods WHERE calories_100g IS NOT NULL ORDER BY CASE source WHEN "
    "'persian_curated' THEN 0 WHEN 'persian' THEN 0 WHEN 'usda_fndds' THEN 1 WHEN 'survey' THEN 1 WHEN "
    "'usda_foundation' THEN 2 WHEN 'foundation' THEN 2 ELSE 3 END, CASE WHEN TRIM(IFNULL(name_fa, '')) <> '' THEN 0 "
    "ELSE 1 END, COALESCE(name_fa, name_en, '') LIMIT ?";

void exec(sqlite3 *db, const QString &sql)
{
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

// 5,000 foods of generated Persian names, 3 servings each, in a temporary asset file.
struct GeneratedFoods {
    GeneratedFoods()
    {
        const QString asset = dir.filePath(u"asset.sqlite"_s);
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(asset).constData(), &db);
        // The BEGIN at the end opens one transaction over all 20,000 inserts below; without it
        // each insert would commit on its own and the setup would be far slower.
        exec(db, u"CREATE TABLE foods (id TEXT PRIMARY KEY, source TEXT NOT NULL, name_fa TEXT, name_en TEXT, "
                 u"category_fa TEXT, category_en TEXT, normalized_name TEXT, brand TEXT, aliases TEXT, "
                 u"calories_100g REAL, protein_100g REAL, fat_100g REAL, carb_100g REAL, fiber_100g REAL, "
                 u"sugar_100g REAL); CREATE TABLE servings (id INTEGER PRIMARY KEY, food_id TEXT NOT NULL, "
                 u"label_fa TEXT, label_en TEXT, amount REAL, unit TEXT NOT NULL, gram_weight REAL, calories REAL, "
                 u"protein REAL, fat REAL, carb REAL, fiber REAL, sugar REAL); "
                 u"CREATE INDEX servings_by_food ON servings (food_id); BEGIN;"_s);
        const QStringList first{u"برنج"_s, u"خورش"_s, u"کباب"_s, u"نان"_s, u"سوپ"_s, u"سالاد"_s, u"آش"_s, u"ماست"_s};
        const QStringList second{u"ایرانی"_s, u"خانگی"_s, u"سنتی"_s, u"رژیمی"_s, u"مخصوص"_s, u"ساده"_s, u"پخته"_s};
        const QStringList sources{u"persian_curated"_s, u"usda_fndds"_s, u"usda_foundation"_s, u"branded"_s};
        int serving = 0;
        for (int i = 0; i < kGeneratedFoods; ++i) {
            // The first word changes with every food and the second after every eight: i = 9 gives
            // "خورش خانگی 9". Every eighth food starts with "برنج", which makes 625 matches for
            // the search, so searchLimit can be filled only while it is no more than that.
            const QString name =
                first[i % first.size()] + u' ' + second[(i / 8) % second.size()] + u' ' + QString::number(i);
            const QString id = u"g"_s + QString::number(i);
            // The normalized name is folded by the same function as the search term, so the two
            // can match. Calories run from 100 to 399 and are never NULL, so no food is dropped by
            // the WHERE of the suggestions.
            exec(db, u"INSERT INTO foods VALUES ('%1', '%2', '%3', 'Food %4', 'دسته', 'Category', '%5', NULL, NULL, "
                     u"%6, 5, 3, 20, 1, 2);"_s.arg(id, sources[i % sources.size()], name, QString::number(i),
                                                   FoodDatabase::normalizeQuery(name), QString::number(100 + i % 300)));
            // `serving` counts on across the foods, because it is the primary key of the table:
            // food 0 gets 1 to 3, food 1 gets 4 to 6. The grams fill the label, the amount and the
            // weight alike.
            for (const int grams : {100, 250, 30})
                exec(db, u"INSERT INTO servings VALUES (%1, '%2', NULL, '%3 g', %3, 'g', %3, 1, 1, 1, 1, 1, 1);"_s.arg(
                             QString::number(++serving), id, QString::number(grams)));
        }
        exec(db, u"COMMIT; PRAGMA user_version = 1;"_s);
        sqlite3_close(db);
        database = std::make_unique<FoodDatabase>(FoodDatabase::Location{dir.filePath(u"support"_s), {asset}});
        wait(database->open());
        // Opened only after open() has been awaited, since a read-only open does not create a
        // missing file. Both sides of the comparison then query the file at targetPath().
        sqlite3_open_v2(QFile::encodeName(database->targetPath()).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    }
    // The destructor body runs before the members go, so this connection is closed before the
    // temporary folder is removed.
    ~GeneratedFoods() { sqlite3_close(raw); }

    QTemporaryDir dir;
    std::unique_ptr<FoodDatabase> database;
    sqlite3 *raw = nullptr;
};

// Built once on first use and shared by the four food database benchmarks, which call it ahead of
// their loops.
GeneratedFoods &generated()
{
    static GeneratedFoods foods;
    return foods;
}

void bindText(sqlite3_stmt *s, int i, const QByteArray &text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text at once. The prefix pattern in
    // searchThroughSqlite() is a temporary that is gone before the statement is stepped. Parameter
    // indexes start at 1.
    sqlite3_bind_text(s, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// The ids of the rows the statement gives, every column read as the mapper does.
QStringList readRows(sqlite3_stmt *s)
{
    QStringList ids;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            if (sqlite3_column_type(s, c) == SQLITE_TEXT) {
                const QString text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c)),
                                                       sqlite3_column_bytes(s, c));
                if (c == 0)
                    ids.append(text);
                benchmark::DoNotOptimize(text);
            } else {
                // A NULL column, such as one with no value stored, comes here as well and reads as
                // 0.0.
                benchmark::DoNotOptimize(sqlite3_column_double(s, c));
            }
        }
    }
    return ids;
}

QStringList searchThroughSqlite(sqlite3 *db)
{
    const QByteArray folded = FoodDatabase::normalizeQuery(u"برنج"_s).toUtf8();
    const QByteArray pattern = '%' + folded + '%';
    sqlite3_stmt *s = nullptr;
    // The statement is prepared and finalized on every call, so the sqlite3 row of the benchmark
    // includes the cost of parsing the SQL.
    sqlite3_prepare_v2(db, kSearchSql, -1, &s, nullptr);
    // The order follows the placeholders of kSearchSql: 1 to 7 are the columns searched for the
    // term anywhere, 8 is the exact match and 9 the prefix match of the ranking, 10 the limit and
    // 11 the offset. A column added to the WHERE shifts all the later numbers.
    for (int i = 1; i <= 7; ++i)
        bindText(s, i, pattern);
    bindText(s, 8, folded);
    bindText(s, 9, folded + '%');
    sqlite3_bind_int64(s, 10, FoodDatabase::searchLimit);
    sqlite3_bind_int64(s, 11, 0);
    QStringList ids = readRows(s);
    sqlite3_finalize(s);
    return ids;
}

QStringList suggestionsThroughSqlite(sqlite3 *db)
{
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, kSuggestionsSql, -1, &s, nullptr);
    sqlite3_bind_int64(s, 1, FoodDatabase::suggestionLimit);
    QStringList ids = readRows(s);
    sqlite3_finalize(s);
    return ids;
}

// Keeps the order of the list, so the comparison with sqlite3 covers the ranking as well as the
// set of rows.
QStringList idsOf(const QList<FoodItem> &foods)
{
    QStringList ids;
    for (const FoodItem &food : foods)
        ids.append(food.id);
    return ids;
}

// Each answer awaited is the one sqlite3 gives for the same SQL, row for row.
void BM_FoodSearch(benchmark::State &state)
{
    GeneratedFoods &foods = generated();
    // Read once outside the timed loop, as the answer to compare with.
    const QStringList expected = searchThroughSqlite(foods.raw);
    QStringList got;
    for (auto _ : state)
        benchmark::DoNotOptimize(got = idsOf(wait(foods.database->search(u"برنج"_s))));
    // Equal lists are not enough, as two empty answers would be equal too; the full limit must
    // have come back. Only the last iteration's answer is compared. A run failed here is left out
    // by SpreadReporter, so it does not enter the printed ratio.
    if (got != expected || expected.size() != FoodDatabase::searchLimit)
        state.SkipWithError("the search did not give the rows sqlite3 gives");
    state.counters["rows"] = double(got.size());
    state.SetLabel("search برنج through FoodDatabase");
}

void BM_FoodSearchSqlite(benchmark::State &state)
{
    GeneratedFoods &foods = generated();
    QStringList got;
    for (auto _ : state)
        benchmark::DoNotOptimize(got = searchThroughSqlite(foods.raw));
    state.counters["rows"] = double(got.size());
    state.SetLabel("the same search SQL through sqlite3");
}

void BM_FoodSuggestions(benchmark::State &state)
{
    GeneratedFoods &foods = generated();
    const QStringList expected = suggestionsThroughSqlite(foods.raw);
    QStringList got;
    for (auto _ : state)
        benchmark::DoNotOptimize(got = idsOf(wait(foods.database->suggestions())));
    // The same two conditions as in the search: equal ids in equal order, and a full list.
    if (got != expected || expected.size() != FoodDatabase::suggestionLimit)
        state.SkipWithError("the suggestions were not the rows sqlite3 gives");
    state.counters["rows"] = double(got.size());
    state.SetLabel("suggestions through FoodDatabase");
}

void BM_FoodSuggestionsSqlite(benchmark::State &state)
{
    GeneratedFoods &foods = generated();
    QStringList got;
    for (auto _ : state)
        benchmark::DoNotOptimize(got = suggestionsThroughSqlite(foods.raw));
    state.counters["rows"] = double(got.size());
    state.SetLabel("the same suggestions SQL through sqlite3");
}

void sizes(benchmark::internal::Benchmark *b)
{
    // The arguments are indexes into kFoodSizes. With UseRealTime the library picks the iteration
    // count by wall time; the CPU time is still reported.
    b->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
}

BENCHMARK(BM_FoodSave)->Apply(sizes);
BENCHMARK(BM_FoodPutFloor)->Apply(sizes);
// The sqlite3 rows are set up in the same way although they stay on the calling thread, so both
// sides of a ratio count the same kind of time.
BENCHMARK(BM_FoodSearch)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_FoodSearchSqlite)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_FoodSuggestions)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_FoodSuggestionsSqlite)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Must exist before any benchmark runs, because the waits and processEvents() need an
    // application's event loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The reporter files times under the bare function name, without suffixes such as real_time,
    // so these strings must match the functions, and the partner must be the same name plus
    // "Sqlite". After a rename min() finds nothing, returns 0 and the line is not printed.
    for (const char *row : {"BM_FoodSearch", "BM_FoodSuggestions"}) {
        const double database = reporter.min(row);
        const double sqlite = reporter.min(std::string(row) + "Sqlite");
        // A benchmark that was filtered out or failed in every repetition has a minimum of 0, so
        // this also keeps the division from a zero. Times are in seconds: 0.00042 against 0.0003
        // prints 420.0, 300.0 and ratio 1.40, and row + 3 cuts off "BM_".
        if (database > 0 && sqlite > 0)
            std::printf("%s, µs of process CPU (min): FoodDatabase %.1f, sqlite3 %.1f, ratio %.2f (target <= 1.5)\n",
                        row + 3, database * 1e6, sqlite * 1e6, database / sqlite);
    }
    benchmark::Shutdown();
    return 0;
}
