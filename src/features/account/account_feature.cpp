#include "features/account/account_feature.h"

#include "core/network/api_client.h"
#include "core/security/token_manager.h"
#include "di/service_locator.h"
#include "features/account/presentation/account_bloc_port.h"
#include "features/account/data/account_avatar_remote_data_source.h"
#include "features/account/data/account_repository_impl.h"
#include "features/account/presentation/account_avatar_cubit_port.h"
#include "features/auth/data/auth_remote_data_source.h"

namespace vevuvi {

void registerAccountFeature(ServiceLocator &container)
{
    if (container.isRegistered<AccountRepository>())
        return;
    ServiceLocator *c = &container;
    c->registerLazySingleton<AccountAvatarRemoteDataSource>(
        [c] { return std::make_shared<VevuviAccountAvatarRemoteDataSource>(c->get<ApiClient>()); });
    c->registerLazySingleton<AccountRepository>([c] {
        return std::make_shared<AccountRepositoryImpl>(c->get<AuthRemoteDataSource>(),
                                                       c->get<AccountAvatarRemoteDataSource>(), c->get<TokenManager>());
    });
    // Until the avatar cache exists: a cubit that only remembers its binding.
    c->registerFactory<AccountAvatarCubitPort>([] { return std::make_shared<EmptyAccountAvatarCubit>(); });
    c->registerFactory<AccountBlocPort>([] { return std::make_shared<SilentMachine<AccountBlocPort>>(); });
}

} // namespace vevuvi
