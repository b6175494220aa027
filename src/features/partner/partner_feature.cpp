#include "features/partner/partner_feature.h"

#include "core/connectivity/network_info.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/network/api_client.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/partner/data/local_partner_invite_store.h"
#include "features/partner/data/partner_remote_data_source.h"
#include "features/partner/data/partner_repository_impl.h"
#include "features/partner/data/vevuvi_partner_avatar_source.h"
#include "features/partner/data/vevuvi_partner_invalidation_source.h"
#include "features/partner/shared/data/partner_shared_life_remote_data_source.h"
#include "features/partner/shared/data/partner_shared_life_repository_impl.h"
#include "features/partner/sharing/data/partner_sharing_remote_data_source.h"
#include "features/partner/sharing/data/partner_sharing_repository_impl.h"

#include <memory>

namespace vevuvi {

namespace {

std::shared_ptr<TimerSource> timersOf(ServiceLocator &c)
{
    if (c.isRegistered<TimerSource>())
        return c.get<TimerSource>();
    static const std::shared_ptr<TimerSource> qtTimers = std::make_shared<QtTimerSource>();
    return qtTimers;
}

} // namespace

void registerPartnerFeature(ServiceLocator &container)
{
    if (container.isRegistered<PartnerRepository>())
        return;
    ServiceLocator *c = &container;
    c->registerLazySingleton<PartnerRemoteDataSource>(
        [c] { return std::make_shared<VevuviPartnerRemoteDataSource>(c->get<ApiClient>()); });
    c->registerLazySingleton<PartnerRepository>(
        [c] { return std::make_shared<PartnerRepositoryImpl>(c->get<PartnerRemoteDataSource>()); });
    c->registerLazySingleton<PartnerInvalidationSource>([c] {
        return std::make_shared<VevuviPartnerInvalidationSource>(c->get<ApiClient>(), timersOf(*c),
                                                                 std::chrono::seconds(1), std::chrono::seconds(30),
                                                                 c->tryGet<NetworkInfo>());
    });
    c->registerLazySingleton<PartnerAvatarSource>(
        [c] { return std::make_shared<VevuviPartnerAvatarSource>(c->get<ApiClient>(), timersOf(*c)); });
    c->registerLazySingleton<PartnerInviteStore>(
        [c] { return std::make_shared<LocalPartnerInviteStore>(c->get<AppDatabase>()); });
    c->registerLazySingleton<PartnerSharedLifeRemoteDataSource>(
        [c] { return std::make_shared<VevuviPartnerSharedLifeRemoteDataSource>(c->get<ApiClient>()); });
    c->registerLazySingleton<PartnerSharedLifeRepository>([c] {
        return std::make_shared<PartnerSharedLifeRepositoryImpl>(c->get<PartnerSharedLifeRemoteDataSource>(),
                                                                 c->get<UuidService>());
    });
    c->registerLazySingleton<PartnerSharingRemoteDataSource>(
        [c] { return std::make_shared<VevuviPartnerSharingRemoteDataSource>(c->get<ApiClient>()); });
    c->registerLazySingleton<PartnerSharingRepository>(
        [c] { return std::make_shared<PartnerSharingRepositoryImpl>(c->get<PartnerSharingRemoteDataSource>()); });
}

} // namespace vevuvi
