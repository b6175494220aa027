#include "features/home_widgets/data/home_widget_gallery_preferences.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/errors/core_error.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString metadataBox()
{
    return QString::fromUtf16(DatabaseBoxes::metadata);
}

Value key()
{
    return Value(QString::fromUtf16(HomeWidgetGalleryPreferences::storageKey));
}

bool metadataOpen(const AppDatabase *database)
{
    if (!database)
        return false;
    try {
        return database->box(metadataBox()) != nullptr;
    } catch (const std::exception &) {
        return false;
    }
}

std::optional<HomeWidgetFamily> systemFamilyOf(const Value &value)
{
    const std::optional<QString> id = value.asString();
    if (!id)
        return std::nullopt;
    for (HomeWidgetFamily family : systemHomeWidgetFamilies()) {
        if (homeWidgetFamilyId(family) == *id)
            return family;
    }
    return std::nullopt;
}

QList<HomeWidgetFamily> decode(const std::optional<Value> &stored)
{
    const QList<HomeWidgetFamily> fallback = HomeWidgetGalleryPreferences::defaultFamilies();
    if (!stored || !stored->isMap())
        return fallback;
    const std::optional<double> version = stored->get(u"version"_s).asNumber();
    const std::optional<ValueList> list = stored->get(u"families"_s).asList();
    if (!version || *version != 1.0 || !list)
        return fallback;
    QList<HomeWidgetFamily> taken;
    for (const Value &each : *list) {
        const std::optional<HomeWidgetFamily> family = systemFamilyOf(each);
        if (family && !taken.contains(*family))
            taken << *family;
    }
    if (!list->isEmpty() && taken.isEmpty())
        return fallback;
    return taken.mid(0, HomeWidgetGalleryPreferences::maxStarred);
}

} // namespace

HomeWidgetGalleryPreferences::HomeWidgetGalleryPreferences(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

QList<HomeWidgetFamily> HomeWidgetGalleryPreferences::defaultFamilies()
{
    return systemHomeWidgetFamilies().mid(0, maxStarred);
}

QList<HomeWidgetFamily> HomeWidgetGalleryPreferences::read() const
{
    if (!metadataOpen(_database.get()))
        return defaultFamilies();
    try {
        return decode(_database->get<Value>(metadataBox(), key()));
    } catch (const std::exception &) {
        return defaultFamilies();
    }
}

QCoro::Task<void> HomeWidgetGalleryPreferences::save(QList<HomeWidgetFamily> families) const
{
    if (!metadataOpen(_database.get()))
        throw StateError(u"Device metadata is not ready"_s);
    std::shared_ptr<AppDatabase> database = _database;
    const std::optional<Value> earlier = database->get<Value>(metadataBox(), key());

    QList<HomeWidgetFamily> unique;
    for (HomeWidgetFamily family : families) {
        if (!unique.contains(family))
            unique << family;
    }
    ValueList ids;
    for (HomeWidgetFamily family : unique.mid(0, maxStarred)) {
        if (isSystemHomeWidget(family))
            ids << homeWidgetFamilyId(family);
    }
    try {
        database->put(metadataBox(), key(), ValueMap{{u"version"_s, qint64(1)}, {u"families"_s, ids}});
        database->flush(metadataBox());
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        try {
            if (earlier)
                database->put(metadataBox(), key(), *earlier);
            else
                database->deleteKey(metadataBox(), key());
            database->flush(metadataBox());
        } catch (...) {
        }
        std::rethrow_exception(failure);
    }
    co_return;
}

} // namespace vevuvi
