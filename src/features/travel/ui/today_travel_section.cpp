#include "features/travel/ui/today_travel_section.h"

#include "core/design_system/cards/capability_shortcut_card.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/today_sections.h"
#include "features/travel/domain/travel_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QWidget *createTodayTravelSection(const TodayTravelSectionInputs &, QWidget *)
{
    // The section shows no card: the page leaves it out.
    return nullptr;
}

void addTravelTodaySections(TodaySections &sections)
{
    sections.add({.featureId = u"travel"_s,
                  .order = 10,
                  .slot = TodaySlot::lead,
                  .id = u"today-travel"_s,
                  .start = [](const TodayContext &today) -> std::shared_ptr<void> {
                      std::shared_ptr<TravelRepository> travel = today.get<TravelRepository>();
                      return travel ? travel->watchTrips() : nullptr;
                  },
                  .build = [](const TodayContext &today) -> QWidget * {
                      TodayTravelSectionInputs travel;
                      travel.trips = today.startedAs<TravelTripsStream>();
                      travel.travelRepository = today.get<TravelRepository>();
                      if (!travel.trips || !travel.travelRepository)
                          return nullptr;
                      travel.onOpenTrip = today.moves.value(u"trip"_s);
                      travel.onOpenTravel = today.opens(u"/life/travel"_s);
                      travel.placement = TodayTravelPlacement::priority;
                      return createTodayTravelSection(travel);
                  }});
    sections.add({.featureId = u"travel"_s,
                  .order = 80,
                  .id = u"today:travel"_s,
                  .build = [](const TodayContext &today) -> QWidget * {
                      return new CapabilityShortcutCard(
                          u"luggage_rounded"_s, u"سفر"_s,
                          u"سفرها، برنامه مسیر و چک‌لیست‌ها"_s,
                          today.opens(u"/life/travel"_s));
                  }});
}

} // namespace vevuvi
