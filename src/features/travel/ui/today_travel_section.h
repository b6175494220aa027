#pragma once

#include "core/shell_contracts/page_inputs.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace vevuvi {

class TodaySections;
class TravelRepository;
class TravelTripsStream;

// Where the today page puts the travel card: at the head of the day or among the rest.
enum class TodayTravelPlacement { priority, regular };

struct TodayTravelSectionInputs {
    std::shared_ptr<TravelTripsStream> trips;
    std::shared_ptr<TravelRepository> travelRepository;
    OpenById onOpenTrip;
    std::function<void()> onOpenTravel;
    TodayTravelPlacement placement = TodayTravelPlacement::priority;
};

// The today card of the current or next trip; null when there is none to show, so the page
// leaves the card out.
QWidget *createTodayTravelSection(const TodayTravelSectionInputs &inputs, QWidget *parent = nullptr);

// Adds travel's two parts of Today while travel shows there: the card of the current or next
// trip at the head of the day (over the trips the page watches from its start), and the
// shortcut among the summaries.
void addTravelTodaySections(TodaySections &sections);

} // namespace vevuvi
