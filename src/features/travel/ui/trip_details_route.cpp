/*
 * Builds the trip details page from the route's inputs and connects its edit action to the
 * navigation service.
 */
#include "features/travel/ui/trip_details_route.h"

#include "core/shell_contracts/navigation_service.h"
#include "features/travel/ui/trip_details_page.h"

namespace vevuvi {

QWidget *tripDetailsPageFor(const TravelPageInputs &inputs, std::shared_ptr<ClockService> clock,
                            std::function<QWidget *()> notesPage)
{
    // Without a machine there is no page, so callers must expect null.
    if (!inputs.travel)
        return nullptr;
    TripDetailsPage::Options options;
    options.clock = std::move(clock);
    options.notesPage = std::move(notesPage);
    options.edit = [nav = inputs.context.navigation](QString tripId) -> QCoro::Task<void> {
        // With no navigation service the edit completes at once. `nav` lives in the lambda object,
        // not in the coroutine's frame, whereas `tripId` is copied into the frame.
        if (nav)
            co_await nav->editTrip(tripId);
    };
    // No parent is given, so the caller takes charge of the page's lifetime.
    return new TripDetailsPage(inputs.tripId, inputs.travel, std::move(options));
}

} // namespace vevuvi
