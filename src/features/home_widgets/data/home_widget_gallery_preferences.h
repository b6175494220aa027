#pragma once

#include "features/home_widgets/domain/home_widget_catalog.h"

#include <QCoroTask>
#include <QList>

#include <memory>

namespace vevuvi {

class AppDatabase;

// The starred widget families, kept in the store's metadata box: the device's list, the same
// for every account.
class HomeWidgetGalleryPreferences {
public:
    static constexpr const char16_t *storageKey = u"home_widgets.gallery.recommended.v1";
    static constexpr int maxStarred = 8;

    explicit HomeWidgetGalleryPreferences(std::shared_ptr<AppDatabase> database);
    virtual ~HomeWidgetGalleryPreferences() = default;

    // The eight starred when nothing usable is stored.
    static QList<HomeWidgetFamily> defaultFamilies();

    // Never fails: a closed box or a value that cannot be read gives the default list.
    virtual QList<HomeWidgetFamily> read() const;
    // Throws StateError "Device metadata is not ready" while the box is closed; a failed write
    // puts the earlier value back and throws the store's error.
    virtual QCoro::Task<void> save(QList<HomeWidgetFamily> families) const;

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
