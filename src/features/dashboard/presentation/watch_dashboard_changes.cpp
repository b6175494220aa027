#include "features/dashboard/presentation/watch_dashboard_changes.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"

#include <exception>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

WatchDashboardChanges::WatchDashboardChanges(std::shared_ptr<AppDatabase> database) : _database(std::move(database)) {}

WatchHandle WatchDashboardChanges::call(std::function<void()> onChange) const
{
    auto signal = std::make_shared<std::function<void()>>(std::move(onChange));
    auto subscriptions = std::make_shared<std::vector<boxstore::BoxSubscription>>();
    const QString boxes[] = {QString::fromUtf16(DatabaseBoxes::goals), QString::fromUtf16(DatabaseBoxes::tasks),
                             QString::fromUtf16(DatabaseBoxes::habits), u"vevuvi_habit_completions"_s};
    for (const QString &box : boxes) {
        try {
            subscriptions->push_back(_database->watch(box).listen([signal](const boxstore::BoxEvent &) {
                if (*signal)
                    (*signal)();
            }));
        } catch (const std::exception &) {
            // The others still report their changes.
        }
    }
    return WatchHandle([signal, subscriptions] {
        *signal = {};
        subscriptions->clear();
    });
}

} // namespace vevuvi
