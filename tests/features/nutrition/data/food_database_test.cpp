/*
 * Checks the food database from its file up to its search results. Most tests write a small SQLite
 * asset into a temporary folder, build a FoodDatabase over it and wait for its queries; the first
 * query that needs the file copies the asset into the support folder. The tests cover query
 * folding and ranking, when the copy is kept or replaced, the file modes it ends with, and how
 * rows become items. The last test runs the same queries on the bundled data.
 */
#include "features/nutrition/data/local/food_database/food_database.h"

#include "core/errors/core_error.h"
#include "features/nutrition/data/local/food_database/food_mapper.h"
#include "support/file_modes.h"
#include "support/wait_for.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string_view>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Tests append rows and a user_version to this text and run it as one script. It is plain ASCII,
// which is why fromLatin1 is enough.
const char *const schema =
    "CREATE TABLE foods (id TEXT, source TEXT, name_fa TEXT, name_en TEXT, category_fa TEXT, category_en TEXT,"
    " normalized_name TEXT, brand TEXT, aliases TEXT, calories_100g REAL, protein_100g REAL, fat_100g REAL,"
    " carb_100g REAL, fiber_100g REAL, sugar_100g REAL);"
    "CREATE TABLE servings (id INTEGER, food_id TEXT, label_fa TEXT, label_en TEXT, amount REAL, unit TEXT,"
    " gram_weight REAL, calories REAL, protein REAL, fat REAL, carb REAL, fiber REAL, sugar REAL);";

// Starts from an empty file each time, since tables left from an earlier call would make CREATE
// TABLE fail. A failed ASSERT leaves only this helper, so the calling test goes on.
void writeDatabase(const QString &path, const QString &sql)
{
    QFile::remove(path);
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    ASSERT_EQ(rc, SQLITE_OK) << error;
    sqlite3_close(db);
}

// One INSERT for a food with a Persian name only. The normalized name goes through the same
// folding as a query, so stored names and queries can match. Values are pasted in as they are: a
// name must not hold a single quote, and calories is SQL text, which lets a test pass NULL.
QString food(const QString &id, const QString &nameFa, const QString &source = u"persian_curated"_s,
             const QString &calories = u"100"_s)
{
    return u"INSERT INTO foods (id, source, name_fa, normalized_name, calories_100g) VALUES ('%1', '%2', '%3', "
           u"'%4', %5);"_s.arg(id, source, nameFa, FoodDatabase::normalizeQuery(nameFa), calories);
}

// A file that cannot be opened reads as empty.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the order of the result, so comparing the ids also checks the ranking.
QStringList idsOf(const QList<FoodItem> &foods)
{
    QStringList ids;
    for (const FoodItem &item : foods)
        ids.append(item.id);
    return ids;
}

// A support folder and one asset file beside it.
class FoodDatabaseFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Only a path. The folder is not made here; a test that puts a file there creates it first.
    QString support() const { return dir.filePath(u"support"_s); }
    QString asset() const { return dir.filePath(u"asset.sqlite"_s); }
    QString target() const { return QDir(support()).filePath(FoodDatabase::fileName); }

    // An empty list stands for the fixture's own asset, so a test that wants no usable asset has
    // to pass paths that do not exist.
    FoodDatabase database(QStringList assets = {}) const
    {
        return FoodDatabase({support(), assets.isEmpty() ? QStringList{asset()} : assets});
    }

    // The user_version is what decides between the asset and a copy already in the support folder.
    void writeAsset(const QString &rows, int userVersion = 1)
    {
        writeDatabase(asset(), QString::fromLatin1(schema) + rows + u"PRAGMA user_version = %1;"_s.arg(userVersion));
    }
};

TEST(FoodQueryFoldingTest, FoldsAsSearchingCompares)
{
    // Outer blanks are trimmed before other characters turn into spaces, so " Rice " loses both
    // blanks, but a closing "!" leaves a space at the end. A run of such characters becomes one
    // space: an accented letter and an emoji before x fold to " x". Arabic letter forms become
    // Persian ones, vowel marks vanish, and Persian digits stay.
    const struct {
        QString query;
        QString folded;
    } cases[] = {
        {u" Rice "_s, u"rice"_s},
        {u"برنج\u200Cایرانی"_s, u"برنج ایرانی"_s},
        {u"كباب"_s, u"کباب"_s},
        {u"سیب!"_s, u"سیب "_s},
        {u"..."_s, u" "_s},
        {u"بَرنجّ"_s, u"برنج"_s},
        {u"ماءالشعير"_s, u"ماءالشعیر"_s},
        {u"مؤسسة ۱۲ طبقه"_s, u"موسسه ۱۲ طبقه"_s},
        {u"Tea   WITH\tmilk"_s, u"tea with milk"_s},
        {u"é😀x"_s, u" x"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FoodDatabase::normalizeQuery(c.query), c.folded) << c.query.toStdString();
}

TEST_F(FoodDatabaseFiles, SearchMatchesEveryWordInBothSpellingsBestFirst)
{
    // The food "arabic" is spelled with the Arabic kaf, and "tea" has no Persian name, only an
    // English one and a Persian category.
    writeAsset(food(u"kabab"_s, u"کباب کوبیده"_s) + food(u"arabic"_s, u"كباب برگ"_s) + food(u"rice"_s, u"برنج ایرانی"_s)
               + food(u"riceCooked"_s, u"برنج پخته ایرانی"_s) + food(u"apple"_s, u"سیب"_s)
               + food(u"greenApple"_s, u"سیب سبز"_s) + food(u"lemon"_s, u"لیمو"_s)
               + u"INSERT INTO foods (id, source, name_en, normalized_name, category_fa) VALUES ('tea', 'usda',"
                 u" 'Black tea', 'black tea', 'نوشیدنی');"_s);
    FoodDatabase foods = database();
    // In the first of the long queries x and y are words nine and ten, so they are ignored and the
    // food is found. In the second, x is word eight, still counts and matches nothing. A "%" is
    // not a wildcard: it folds to a blank and leaves no word to search for.
    const struct {
        QString query;
        QStringList ids;
    } cases[] = {
        {u"كباب"_s, {u"arabic"_s, u"kabab"_s}},
        {u"کباب"_s, {u"arabic"_s, u"kabab"_s}},
        {u"برنج\u200Cایرانی"_s, {u"rice"_s, u"riceCooked"_s}},
        {u"سیب"_s, {u"apple"_s, u"greenApple"_s}},
        // No exact name ends in a space: the prefix ranks first.
        {u"سیب!"_s, {u"greenApple"_s, u"apple"_s}},
        {u" TEA "_s, {u"tea"_s}},
        {u"نوشیدنی"_s, {u"tea"_s}},
        // Ten words: only the first eight are searched.
        {u"برنج ایرانی پخته برنج ایرانی پخته برنج ایرانی x y"_s, {u"riceCooked"_s}},
        {u"برنج ایرانی پخته برنج ایرانی پخته برنج x"_s, {}},
        {u"%"_s, {}},
        {u"' OR 1=1 --"_s, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(idsOf(testing::waitFor(foods.search(c.query))), c.ids) << c.query.toStdString();
}

// A food named by the query comes before one that only sits in a category holding the word:
// chicken before the cream and the liver of "meat and poultry" or "dairy and eggs".
TEST_F(FoodDatabaseFiles, FoodsNamedByTheQueryComeBeforeFoodsOfItsCategory)
{
    // Unlike food(), this also fills the English name and the category, the two other columns a
    // query can match.
    const auto named = [](const QString &id, const QString &nameFa, const QString &nameEn, const QString &category) {
        return u"INSERT INTO foods (id, source, name_fa, name_en, normalized_name, category_fa, calories_100g)"
               u" VALUES ('%1', 'persian_curated', '%2', '%3', '%4', '%5', 100);"_s.arg(
                   id, nameFa, nameEn, FoodDatabase::normalizeQuery(nameFa), category);
    };
    writeAsset(
        named(u"liver"_s, u"جگر گوسفند کبابی"_s, u"Grilled lamb liver"_s, u"گوشت و مرغ"_s)
        + named(u"cream"_s, u"خامه"_s, u"Cream"_s, u"لبنیات و تخم‌مرغ"_s)
        + named(u"egg"_s, u"تخم‌مرغ آب‌پز"_s, u"Boiled egg"_s, u"لبنیات و تخم‌مرغ"_s)
        + named(u"breast"_s, u"سینه مرغ پخته"_s, u"Cooked chicken breast"_s, u"گوشت و مرغ"_s)
        + named(u"wings"_s, u"بال مرغ"_s, u"Chicken wings"_s, u"گوشت و مرغ"_s)
        + named(u"fried"_s, u"مرغ سوخاری"_s, u"Fried chicken"_s, u"گوشت و مرغ"_s)
        + named(u"lamb"_s, u"گوشت گوسفند"_s, u"Lamb meat"_s, u"گوشت و مرغ"_s));
    FoodDatabase foods = database();
    // For the first query four foods carry the word in their name and come first, led by "fried",
    // whose name begins with it. "egg" is among them because the joiner inside its name folds to a
    // space. The other three match by category alone. With two words, both must match, which
    // leaves "breast".
    const struct {
        QString query;
        QStringList ids;
    } cases[] = {
        {u"مرغ"_s, {u"fried"_s, u"wings"_s, u"breast"_s, u"egg"_s, u"liver"_s, u"cream"_s, u"lamb"_s}},
        {u"مرغ پخته"_s, {u"breast"_s}},
        {u"گوسفند"_s, {u"liver"_s, u"lamb"_s}},
        {u"chicken"_s, {u"wings"_s, u"breast"_s, u"fried"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(idsOf(testing::waitFor(foods.search(c.query))), c.ids) << c.query.toStdString();
}

TEST_F(FoodDatabaseFiles, AQueryWithoutWordsNeverOpensTheFile)
{
    writeAsset(food(u"apple"_s, u"سیب"_s));
    FoodDatabase foods = database();
    EXPECT_TRUE(testing::waitFor(foods.search(u"..."_s)).isEmpty());
    EXPECT_TRUE(testing::waitFor(foods.search(u"   "_s)).isEmpty());
    // The copy is made when the database is opened, so its absence shows that neither query got
    // that far.
    EXPECT_FALSE(QFile::exists(target()));
}

TEST_F(FoodDatabaseFiles, WithoutNormalizedNameRanksByPersianThenEnglishName)
{
    // The rows follow the column order of this smaller table: id, source, Persian name, English
    // name, calories. The table has neither normalized_name nor a category, so the search has to
    // do without both.
    writeDatabase(asset(), u"CREATE TABLE foods (id TEXT, source TEXT, name_fa TEXT, name_en TEXT,"
                           u" calories_100g REAL); CREATE TABLE servings (id INTEGER, food_id TEXT);"
                           u"INSERT INTO foods VALUES ('a', 's', 'چای سبز', 'Green tea', 1),"
                           u" ('b', 's', 'چای', 'Tea', 1), ('c', 's', NULL, 'tea', 1);"_s);
    FoodDatabase foods = database();
    EXPECT_EQ(idsOf(testing::waitFor(foods.search(u"چای"_s))), (QStringList{u"b"_s, u"a"_s}));
    // The food c has no Persian name and comes first, ahead of b, whose English name is the same
    // word but which has a Persian name too. In a, the word is only part of the name.
    EXPECT_EQ(idsOf(testing::waitFor(foods.search(u"tea"_s))), (QStringList{u"c"_s, u"b"_s, u"a"_s}));
}

TEST_F(FoodDatabaseFiles, SuggestionsRankSourcesAndSkipFoodsWithoutCalories)
{
    // Rows go in out of rank order. "noCalories" has a curated source and a name early in the
    // alphabet, so it would be near the top if it were not skipped.
    writeAsset(food(u"foundation"_s, u"الف"_s, u"usda_foundation"_s) + food(u"other"_s, u"ب"_s, u"branded"_s)
               + food(u"survey"_s, u"پ"_s, u"survey"_s) + food(u"curatedB"_s, u"ت"_s) + food(u"curatedA"_s, u"ث"_s)
               + food(u"noCalories"_s, u"آ"_s, u"persian_curated"_s, u"NULL"_s)
               + u"INSERT INTO foods (id, source, name_en, calories_100g) VALUES ('english', 'persian', 'A', 5);"_s);
    FoodDatabase foods = database();
    // Sources rank as persian_curated, persian, survey, usda_foundation, then the rest. curatedB
    // before curatedA shows that foods of one source are not ordered by id.
    EXPECT_EQ(idsOf(testing::waitFor(foods.suggestions())),
              (QStringList{u"curatedB"_s, u"curatedA"_s, u"english"_s, u"survey"_s, u"foundation"_s, u"other"_s}));
}

TEST_F(FoodDatabaseFiles, ServingsListTheHundredGramOneFirstThenById)
{
    // Serving 9 is the hundred-gram one and leads despite the highest id; 3, 5 and 8 follow by id.
    // Serving 7 belongs to another food and must not appear.
    writeAsset(food(u"rice"_s, u"برنج"_s)
               + u"INSERT INTO servings (id, food_id, label_fa, amount, unit, gram_weight) VALUES"
                 u" (3, 'rice', 'یک بشقاب', 1, 'serving', 250), (9, 'rice', NULL, 100, 'g', 100),"
                 u" (5, 'rice', 'یک قاشق', 1, 'tbsp', 30), (7, 'other', NULL, 100, 'g', 100);"
                 u"INSERT INTO servings (id, food_id, unit, gram_weight) VALUES (8, 'rice', 'cup', 160);"_s);
    FoodDatabase foods = database();
    const QList<FoodServing> servings = testing::waitFor(foods.getServings(u"rice"_s));
    QList<qint64> ids;
    for (const FoodServing &serving : servings)
        ids.append(serving.id);
    EXPECT_EQ(ids, (QList<qint64>{9, 3, 5, 8}));
    // Serving 8 was stored without an amount, which reads as 1.
    EXPECT_EQ(servings.last().amount, 1);
}

TEST_F(FoodDatabaseFiles, ABadOrOlderCopyIsReplacedFromTheAsset)
{
    const QString assetRows = food(u"fromAsset"_s, u"سیب"_s);
    // The asset has version 2 and the food "fromAsset"; the prepared copies that hold a food call
    // it "old" under the same name. One search therefore tells which file answered.
    const struct {
        const char *name;
        std::function<void(const QString &target)> prepare;
        bool replaced;
    } cases[] = {
        {"missing", [](const QString &) {}, true},
        {"length 0",
         [](const QString &t) {
             // Opening for writing is enough to create the empty file. SQLite opens such a file
             // without complaint as a database with no tables, so a successful open proves
             // nothing.
             QFile f(t);
             f.open(QIODevice::WriteOnly);
         },
         true},
        {"not a database",
         [](const QString &t) {
             QFile f(t);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(4096, 'x'));
         },
         true},
        {"no servings table",
         [](const QString &t) {
             // Its version equals the asset's and it holds a food, so the missing servings table
             // is the only reason to replace it.
             writeDatabase(
                 t,
                 u"CREATE TABLE foods (id TEXT, source TEXT, name_fa TEXT); INSERT INTO foods VALUES ('old', 's', 'سیب'); PRAGMA user_version = 2;"_s);
         },
         true},
        {"no foods",
         [](const QString &t) { writeDatabase(t, QString::fromLatin1(schema) + u"PRAGMA user_version = 2;"_s); }, true},
        {"lower version",
         [](const QString &t) {
             writeDatabase(t, QString::fromLatin1(schema) + food(u"old"_s, u"سیب"_s) + u"PRAGMA user_version = 1;"_s);
         },
         true},
        {"same version",
         [](const QString &t) {
             writeDatabase(t, QString::fromLatin1(schema) + food(u"old"_s, u"سیب"_s) + u"PRAGMA user_version = 2;"_s);
         },
         false},
        {"higher version",
         [](const QString &t) {
             // A copy newer than the asset is kept, not taken back to the asset's version.
             writeDatabase(t, QString::fromLatin1(schema) + food(u"old"_s, u"سیب"_s) + u"PRAGMA user_version = 3;"_s);
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one temporary folder, so what the case before left behind is removed
        // first. The folder must exist again before prepare() writes into it.
        QDir(support()).removeRecursively();
        QDir().mkpath(support());
        writeAsset(assetRows, 2);
        c.prepare(target());
        FoodDatabase foods = database();
        EXPECT_EQ(idsOf(testing::waitFor(foods.search(u"سیب"_s))), QStringList{c.replaced ? u"fromAsset"_s : u"old"_s});
        // The new copy is built under this name beside the target; nothing of it may remain once
        // the database is open.
        EXPECT_FALSE(QFile::exists(target() + u".replacement"_s));
    }
}

TEST_F(FoodDatabaseFiles, TheCopyIsTheUsersAlone)
{
    const struct {
        const char *name;
        int olderCopyMode; // 0: no copy before
    } cases[] = {{"copied from the asset", 0}, {"an earlier copy", 0644}, {"an earlier copy, older", 0664}};
    // The asset has version 2. The second case's copy has the same version and is kept, so its
    // mode must be tightened in place; the third has version 1 and is replaced.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(support()).removeRecursively();
        writeAsset(food(u"a"_s, u"سیب"_s), 2);
        // Both modes are set with chmod and not left to the umask, so each case starts from the
        // exact modes it names.
        if (c.olderCopyMode != 0) {
            QDir().mkpath(support());
            ::chmod(QFile::encodeName(support()).constData(), 0755);
            // The case's name decides the version, so renaming a case can change what it tests.
            const int version = std::string_view(c.name).ends_with("older") ? 1 : 2;
            writeDatabase(target(), QString::fromLatin1(schema) + food(u"a"_s, u"سیب"_s)
                                        + u"PRAGMA user_version = %1;"_s.arg(version));
            ::chmod(QFile::encodeName(target()).constData(), mode_t(c.olderCopyMode));
        }
        FoodDatabase foods = database();
        EXPECT_EQ(idsOf(testing::waitFor(foods.search(u"سیب"_s))), QStringList{u"a"_s});
        EXPECT_EQ(testing::modeOf(target()), 0600);
        EXPECT_EQ(testing::modeOf(support()), 0700);
    }
}

TEST_F(FoodDatabaseFiles, TheFoldersMadeForTheCopyAreTheUsersAlone)
{
    // The support folder's parents are missing, and the umask would leave them readable by all.
    const testing::UmaskScope umask(022);
    writeAsset(food(u"a"_s, u"سیب"_s));
    const QString nested = dir.filePath(u"share/vevuvi/support"_s);
    // Built directly, because database() always uses the fixture's own support folder.
    FoodDatabase foods({nested, {asset()}});
    EXPECT_EQ(idsOf(testing::waitFor(foods.search(u"سیب"_s))), QStringList{u"a"_s});
    for (const QString &folder : {dir.filePath(u"share"_s), dir.filePath(u"share/vevuvi"_s), nested}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(testing::modeOf(folder), 0700);
    }
    EXPECT_EQ(testing::modeOf(QDir(nested).filePath(FoodDatabase::fileName)), 0600);
}

// A newer asset that cannot replace a working copy leaves the old copy in use; a later query
// tries again once the wait has passed.
TEST_F(FoodDatabaseFiles, ANewerAssetThatCannotBeCopiedKeepsTheOldCopyAndIsTriedAgain)
{
    const QString replacement = target() + u".replacement"_s;
    // A folder standing at the replacement's path keeps the new copy from being written there.
    // With a wait of 0 the next query tries again and finds the new asset; with ten minutes it
    // still answers from the old copy. The damaged asset claims version 2 but lacks most columns
    // and the servings table.
    const struct {
        const char *name;
        std::function<void()> breakCopy;
        std::function<void()> mendCopy;
        std::chrono::milliseconds retryAfter;
        QString secondAnswer;
    } cases[] = {
        {"the copy cannot be written, retried at once", [&] { QDir().mkpath(replacement); },
         [&] { QDir(replacement).removeRecursively(); }, std::chrono::milliseconds(0), u"fromAsset"_s},
        {"the copy cannot be written, retried later", [&] { QDir().mkpath(replacement); },
         [&] { QDir(replacement).removeRecursively(); }, std::chrono::minutes(10), u"old"_s},
        {"the asset is damaged",
         [&] { writeDatabase(asset(), u"CREATE TABLE foods (id TEXT); PRAGMA user_version = 2;"_s); },
         [&] { writeAsset(food(u"fromAsset"_s, u"سیب"_s), 2); }, std::chrono::milliseconds(0), u"fromAsset"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(support()).removeRecursively();
        QDir().mkpath(support());
        writeDatabase(target(), QString::fromLatin1(schema) + food(u"old"_s, u"سیب"_s) + u"PRAGMA user_version = 1;"_s);
        writeAsset(food(u"fromAsset"_s, u"سیب"_s), 2);
        // Has to come after writeAsset(), since one of the cases breaks the asset itself, and
        // before the first query, which starts the copying.
        c.breakCopy();
        // One object lives through both halves of the case, so the second answer shows its own
        // retry and not a fresh start.
        FoodDatabase foods({support(), {asset()}, c.retryAfter});
        EXPECT_EQ(idsOf(testing::waitFor(foods.search(u"سیب"_s))), QStringList{u"old"_s});
        // With a wait of 0 this query may try the copy again while it is still broken, and must
        // fall back to the old file just the same.
        EXPECT_EQ(idsOf(testing::waitFor(foods.suggestions())), QStringList{u"old"_s});
        c.mendCopy();
        EXPECT_EQ(idsOf(testing::waitFor(foods.search(u"سیب"_s))), QStringList{c.secondAnswer});
        EXPECT_FALSE(QFileInfo(replacement).isFile());
    }
}

TEST_F(FoodDatabaseFiles, WithoutAnAssetOpeningFailsAndLeavesTheOldFile)
{
    QDir().mkpath(support());
    // Without a servings table this file cannot be used, so the database needs an asset, and
    // neither path given below exists.
    writeDatabase(target(), u"CREATE TABLE foods (id TEXT, source TEXT); INSERT INTO foods VALUES ('a', 's');"_s);
    const QByteArray before = bytesOf(target());
    FoodDatabase foods = database({dir.filePath(u"none1.sqlite"_s), dir.filePath(u"none2.sqlite"_s)});
    // Written as try and catch because the message is checked too: it lists the paths tried,
    // separated by commas, and ends with the last error.
    try {
        testing::waitFor(foods.open());
        ADD_FAILURE() << "opened";
    } catch (const StateError &error) {
        EXPECT_TRUE(error.message().contains(u"none1.sqlite, "_s)) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(u". Last error: "_s));
    }
    EXPECT_EQ(bytesOf(target()), before);
    EXPECT_FALSE(QFile::exists(target() + u".replacement"_s));
    // A broken asset is refused the same way and never replaces the file.
    writeDatabase(asset(), u"CREATE TABLE foods (id TEXT);"_s);
    FoodDatabase withBrokenAsset = database();
    // An asset that exists but lacks what is needed gives a FormatError, unlike the StateError for
    // assets that are not there.
    EXPECT_THROW(testing::waitFor(withBrokenAsset.open()), FormatError);
    EXPECT_EQ(bytesOf(target()), before);
}

TEST(FoodMapperTest, MapsRowsAndRefusesWrongTypes)
{
    // A whole number is accepted as calories and becomes 130.0. Text is not parsed, so "2.7" gives
    // no protein value, the same as a NULL. With no Persian name the English one is used, and with
    // neither a fixed placeholder.
    const FoodItem named = FoodMapper::foodFromMap({{u"id"_s, u"1"_s},
                                                    {u"source"_s, u"s"_s},
                                                    {u"name_en"_s, u"Rice"_s},
                                                    {u"calories_100g"_s, qint64(130)},
                                                    {u"protein_100g"_s, u"2.7"_s},
                                                    {u"fat_100g"_s, QVariant()}});
    EXPECT_EQ(named.name, u"Rice"_s);
    EXPECT_EQ(named.caloriesPer100g, 130.0);
    EXPECT_EQ(named.proteinPer100g, std::nullopt);
    EXPECT_EQ(named.fatPer100g, std::nullopt);
    EXPECT_EQ(FoodMapper::foodFromMap({{u"id"_s, u"1"_s}, {u"source"_s, u"s"_s}}).name, u"بدون نام"_s);
    // In turn: no id, an id that is a number, and a Persian name that is a number. Unlike the
    // nutrients, these columns make the whole row fail.
    const QList<QVariantMap> refused = {
        {{u"source"_s, u"s"_s}},
        {{u"id"_s, qint64(1)}, {u"source"_s, u"s"_s}},
        {{u"id"_s, u"1"_s}, {u"source"_s, u"s"_s}, {u"name_fa"_s, qint64(5)}},
    };
    for (const QVariantMap &row : refused)
        EXPECT_THROW(FoodMapper::foodFromMap(row), FormatError);
    // An id and a food id alone do not make a serving.
    EXPECT_THROW(FoodMapper::servingFromMap({{u"id"_s, qint64(1)}, {u"food_id"_s, u"f"_s}}), FormatError);
}

TEST(BundledFoodDatabaseTest, HoldsPersianFoodsFoundInEitherSpelling)
{
    QTemporaryDir dir;
    FoodDatabase foods({dir.path(), FoodDatabase::bundledAssetPaths()});
    const QList<FoodItem> rice = testing::waitFor(foods.search(u"برنج"_s));
    ASSERT_FALSE(rice.isEmpty());
    EXPECT_TRUE(rice.first().name.startsWith(u"برنج"_s));
    EXPECT_EQ(rice.first().source, u"persian_curated"_s);
    // Typed with the Arabic kaf and yeh; the food found is spelled with the Persian letters.
    const QList<FoodItem> arabic = testing::waitFor(foods.search(u"كباب كوبيده"_s));
    ASSERT_FALSE(arabic.isEmpty());
    EXPECT_EQ(arabic.first().name, u"کباب کوبیده"_s);
    const QList<FoodServing> servings = testing::waitFor(foods.getServings(arabic.first().id));
    ASSERT_GE(servings.size(), 2);
    EXPECT_EQ(servings.first().weightGrams, 100.0);
    EXPECT_EQ(servings.first().displayLabel(), u"۱۰۰ گرم"_s);
    // An exact count, so the bundled data must hold at least this many foods that qualify as
    // suggestions.
    EXPECT_EQ(testing::waitFor(foods.suggestions()).size(), FoodDatabase::suggestionLimit);
    // Every food named by "مرغ" before any that matches by its category alone.
    const QList<FoodItem> chicken = testing::waitFor(foods.search(u"مرغ"_s));
    ASSERT_FALSE(chicken.isEmpty());
    // Turns true at the first food whose name lacks the word and stays true, so any later food
    // that has the word in its name fails the check.
    bool categoryOnly = false;
    for (const FoodItem &item : chicken) {
        const bool named = item.name.contains(u"مرغ"_s);
        EXPECT_FALSE(named && categoryOnly) << item.name.toStdString();
        categoryOnly = categoryOnly || !named;
    }
    // The loop alone would also pass if every result matched by category only; this rules that
    // out.
    EXPECT_TRUE(chicken.first().name.contains(u"مرغ"_s));
}

} // namespace
} // namespace vevuvi
