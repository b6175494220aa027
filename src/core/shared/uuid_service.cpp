/*
 * Forwards the service interface to uuidV4() and uuidV7(), and hands out one shared instance
 * created on first use.
 */
#include "core/shared/uuid_service.h"

#include "core/shared/uuid.h"

namespace vevuvi {

std::shared_ptr<DefaultUuidService> DefaultUuidService::shared()
{
    static const auto instance = std::make_shared<DefaultUuidService>();
    return instance;
}

QString DefaultUuidService::generate() const
{
    return uuidV4();
}

QString DefaultUuidService::generateSortable() const
{
    return uuidV7();
}

} // namespace vevuvi
