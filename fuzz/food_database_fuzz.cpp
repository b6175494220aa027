// Puts the fuzzer's bytes in the user's folder as the food database's working copy and reads it
// as the nutrition page does: open, a search, the suggestions and a food's servings. A working
// copy that does not validate is replaced from the (sound) asset, so opening always succeeds; a
// query over a copy that validates is refused only with the core's errors; what is read keeps
// the lists' limits and the foods' required texts.

#include "fuzz_support.h"

#include "core/errors/core_error.h"
#include "features/nutrition/data/local/food_database/food_database.h"
#include "support/wait_for.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

// The asset every broken copy is restored from: both tables and one food with its serving,
// user version 0 so it never counts as newer than the copy.
const char *const assetSql =
    "CREATE TABLE foods (id TEXT, source TEXT, name_fa TEXT, name_en TEXT, normalized_name TEXT,"
    " calories_100g REAL);"
    "CREATE TABLE servings (id INTEGER, food_id TEXT, label_fa TEXT, label_en TEXT, amount REAL, unit TEXT,"
    " gram_weight REAL, calories REAL, protein REAL, fat REAL, carb REAL, fiber REAL, sugar REAL);"
    "INSERT INTO foods VALUES ('apple', 'persian_curated', 'سیب', 'Apple', 'سیب', 52);"
    "INSERT INTO servings VALUES (1, 'apple', 'عدد', 'piece', 1, 'piece', 100, 52, 0.3, 0.2, 14, 2.4, 10);";

// In memory where the system has it: restoring a broken copy syncs the file each run.
QString scratchTemplate()
{
    return QDir(u"/dev/shm"_s).exists() ? u"/dev/shm/vevuvi-food-fuzz-XXXXXX"_s : QDir::tempPath() + u"/food-XXXXXX"_s;
}

struct Folders {
    QTemporaryDir dir{scratchTemplate()};
    QString asset = dir.filePath(u"asset.sqlite"_s);
    QString support = dir.filePath(u"support"_s);

    Folders()
    {
        sqlite3 *db = nullptr;
        if (!dir.isValid() || sqlite3_open(QFile::encodeName(asset).constData(), &db) != SQLITE_OK
            || sqlite3_exec(db, assetSql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fuzz::propertyFailed("the asset database cannot be written");
        sqlite3_close(db);
    }
};

void writeCopy(const Folders &folders, const QByteArray &bytes)
{
    QDir().mkpath(folders.support);
    QFile file(QDir(folders.support).filePath(FoodDatabase::fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzz::propertyFailed("the working copy cannot be written");
}

void checkFoods(const QList<FoodItem> &foods, int limit)
{
    VEVUVI_FUZZ_CHECK(foods.size() <= limit);
    for (const FoodItem &food : foods)
        VEVUVI_FUZZ_CHECK(!food.name.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quietApplication();
    static const Folders folders;
    writeCopy(folders, fuzz::bytesOf(data, size));
    FoodDatabase database({folders.support, {folders.asset}});
    try {
        testing::waitFor(database.open());
    } catch (...) {
        fuzz::propertyFailed("the food database did not open over a sound asset");
    }
    QStringList ids;
    fuzz::refusedOnlyAsFormat("a food database read", [&] {
        const QList<FoodItem> found = testing::waitFor(database.search(u"سیب a%_\\"_s));
        checkFoods(found, FoodDatabase::searchLimit);
        for (const FoodItem &food : found)
            ids.append(food.id);
    });
    fuzz::refusedOnlyAsFormat("a food database read", [&] {
        const QList<FoodItem> suggested = testing::waitFor(database.suggestions());
        checkFoods(suggested, FoodDatabase::suggestionLimit);
        for (const FoodItem &food : suggested)
            ids.append(food.id);
    });
    for (const QString &id : ids.mid(0, 4))
        fuzz::refusedOnlyAsFormat("a food database read", [&] { testing::waitFor(database.getServings(id)); });
    return 0;
}
