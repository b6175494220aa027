#pragma once

#include "features/travel/domain/travel_repository.h"

namespace vevuvi {

// No trips: every item is missing and nothing is kept.
class EmptyTravelRepository final : public TravelRepository {
public:
    QCoro::Task<std::optional<TravelChecklistItem>> getChecklistItemById(QString itemId) override;
    QCoro::Task<void> saveChecklistItem(TravelChecklistItem item) override;
};

} // namespace vevuvi
