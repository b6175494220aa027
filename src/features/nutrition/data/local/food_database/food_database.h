#pragma once

#include "features/nutrition/domain/entities/food_item.h"
#include "features/nutrition/domain/entities/food_serving.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace vevuvi {

// The bundled food database: a read-only SQLite file copied from the assets into the user's
// application support folder (the folder 0700, the file 0600), restored from them when missing,
// empty, broken or older than the assets. When a newer asset cannot replace a working copy, the
// old copy stays in use and the copy is tried again later. One worker thread owns the connection
// and runs every query; callers await results.
class FoodDatabase {
public:
    static const QString fileName;
    // The asset copies, tried in this order when the file is restored.
    static QStringList bundledAssetPaths();
    static constexpr int searchLimit = 40;
    static constexpr int suggestionLimit = 24;
    static constexpr int maxQueryWords = 8;

    struct Location {
        // Where the working copy lives; created with its parents, each 0700, before use.
        QString supportFolder;
        // Asset files (resource or plain paths), tried in order.
        QStringList assetPaths;
        // How long a working copy that a newer asset failed to replace is used before the next
        // query tries the copy again.
        std::chrono::milliseconds upgradeRetryAfter = std::chrono::minutes(10);
    };

    // The one database of the process: the application support folder and the bundled assets.
    static std::shared_ptr<FoodDatabase> shared();

    explicit FoodDatabase(Location location);
    ~FoodDatabase();
    FoodDatabase(const FoodDatabase &) = delete;
    FoodDatabase &operator=(const FoodDatabase &) = delete;

    // Opens the connection when needed (restoring the file first if it must).
    QCoro::Task<void> open();
    // At most 40 foods that match every word of the query, best first.
    QCoro::Task<QList<FoodItem>> search(QString query);
    // At most 24 foods for the empty query.
    QCoro::Task<QList<FoodItem>> suggestions();
    // The food's servings, the 100-gram one first.
    QCoro::Task<QList<FoodServing>> getServings(QString foodId);

    QString targetPath() const;

    // The folded text searching compares: lower case, no diacritics, Persian letter forms, a
    // space for a zero-width non-joiner or any other sign, runs of white space as one space.
    static QString normalizeQuery(const QString &text);

private:
    struct Worker;
    std::unique_ptr<Worker> _worker;
};

} // namespace vevuvi
