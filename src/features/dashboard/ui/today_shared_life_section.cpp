/*
 * Takes the shared-life repository and the open callback handed to the widget into its private
 * struct, where setRepository can later replace the repository while the callback stays as
 * constructed.
 */
#include "features/dashboard/ui/today_shared_life_section.h"

namespace vevuvi {

struct TodaySharedLifeSection::Private {
    std::shared_ptr<PartnerSharedLifeRepository> repository;
    std::function<void()> onOpen;
};

TodaySharedLifeSection::TodaySharedLifeSection(std::shared_ptr<PartnerSharedLifeRepository> repository,
                                               std::function<void()> onOpenSharedLife, std::shared_ptr<ClockService>,
                                               QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    d->repository = std::move(repository);
    d->onOpen = std::move(onOpenSharedLife);
}
// Defined here, where Private is a complete type, because unique_ptr needs the full type to delete
// it.
TodaySharedLifeSection::~TodaySharedLifeSection() = default;

void TodaySharedLifeSection::setRepository(std::shared_ptr<PartnerSharedLifeRepository> repository)
{
    d->repository = std::move(repository);
}

} // namespace vevuvi
