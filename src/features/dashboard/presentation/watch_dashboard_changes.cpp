/*
 * Listens to the goal, task, habit and completion boxes and reports each event through one
 * callback as a `DashboardChanges`. The listeners and the returned handle share the callback and
 * the list of subscriptions, so the handle's function can end them all together.
 */
#include "features/dashboard/presentation/watch_dashboard_changes.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"

#include <exception>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

WatchDashboardChanges::WatchDashboardChanges(std::shared_ptr<AppDatabase> database) : _database(std::move(database)) {}

WatchHandle WatchDashboardChanges::call(std::function<void(const DashboardChanges &)> onChange) const
{
    auto signal = std::make_shared<std::function<void(const DashboardChanges &)>>(std::move(onChange));
    auto subscriptions = std::make_shared<std::vector<boxstore::BoxSubscription>>();
    using Ids = QSet<QString> DashboardChanges::*;
    // Pairs each box with the set its keys go into, so one listener body serves all four: a change
    // to task "t1" arrives with "t1" in `taskIds`.
    const std::pair<QString, Ids> boxes[] = {
        {QString::fromUtf16(DatabaseBoxes::goals), &DashboardChanges::goalIds},
        {QString::fromUtf16(DatabaseBoxes::tasks), &DashboardChanges::taskIds},
        {QString::fromUtf16(DatabaseBoxes::habits), &DashboardChanges::habitIds},
        {u"vevuvi_habit_completions"_s, &DashboardChanges::completionIds},
    };
    for (const auto &[box, ids] : boxes) {
        // The try is inside the loop, so a box that cannot be watched does not stop the next ones.
        try {
            subscriptions->push_back(_database->watch(box).listen([signal, ids = ids](const boxstore::BoxEvent &event) {
                // Calling an empty `std::function` throws, and this one is empty once the handle's
                // function has run.
                if (!*signal)
                    return;
                DashboardChanges change;
                if (event.key.isText())
                    (change.*ids).insert(event.key.textKey());
                else
                    change.unknown = true;
                (*signal)(change);
            }));
        } catch (const std::exception &) {
            // The others still report their changes.
        }
    }
    // The callback is emptied first, so an event arriving while the subscriptions are cleared
    // finds nothing to call.
    return WatchHandle([signal, subscriptions] {
        *signal = {};
        subscriptions->clear();
    });
}

} // namespace vevuvi
