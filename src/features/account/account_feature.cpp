/*
 * Wires the account feature into the service locator: the avatar endpoints, the repository, the
 * avatar cache and the objects behind the screens. The builders fetch their dependencies from the
 * container when they run, not during this registration. Whether there is a cache is decided
 * during the call itself, and that in turn decides which avatar cubit the factory builds.
 */
#include "features/account/account_feature.h"

#include "core/di/service_locator.h"
#include "core/network/api_client.h"
#include "core/security/encryption_service.h"
#include "core/security/token_manager.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/account/data/account_avatar_remote_data_source.h"
#include "features/account/data/account_repository_impl.h"
#include "features/account/data/encrypted_file_account_avatar_cache.h"
#include "features/account/presentation/account_avatar_cubit.h"
#include "features/account/presentation/account_bloc_port.h"
#include "features/auth/data/auth_remote_data_source.h"

namespace vevuvi {

void registerAccountFeature(ServiceLocator &container)
{
    // Comes before the early return, so it also runs on a repeated call.
    ScopedMachines::of(container)->add<AccountAvatarCubitPort>();
    // The repository stands for the whole group: when it is present, nothing below is registered,
    // the factories included.
    if (container.isRegistered<AccountRepository>())
        return;
    // The builders keep this plain pointer, so the container must still exist whenever one of them
    // runs.
    ServiceLocator *c = &container;
    c->registerLazySingleton<AccountAvatarRemoteDataSource>(
        [c] { return std::make_shared<VevuviAccountAvatarRemoteDataSource>(c->get<ApiClient>()); });
    c->registerLazySingleton<AccountRepository>([c] {
        return std::make_shared<AccountRepositoryImpl>(c->get<AuthRemoteDataSource>(),
                                                       c->get<AccountAvatarRemoteDataSource>(), c->get<TokenManager>());
    });
    // Tested now, so the encryption service has to be registered before this call for the cache to
    // be added here.
    if (c->isRegistered<EncryptionService>()) {
        c->registerLazySingleton<AccountAvatarCache>(
            [c] { return createAccountAvatarCache(c->get<EncryptionService>()); });
    }
    // One cubit per screen family. The picker and the picture check come with the account
    // screens' widgets; without them nothing is picked and every non-empty picture counts.
    c->registerFactory<AccountAvatarCubitPort>([c]() -> std::shared_ptr<AccountAvatarCubitPort> {
        // The real cubit is built with a cache, so without one the empty cubit takes its place.
        if (!c->isRegistered<AccountAvatarCache>())
            return std::make_shared<EmptyAccountAvatarCubit>();
        // Looked up each time a cubit is built, so a picker registered after this call is still
        // found.
        std::shared_ptr<AccountAvatarPicker> picker =
            c->isRegistered<AccountAvatarPicker>() ? c->get<AccountAvatarPicker>() : nullptr;
        std::shared_ptr<AccountAvatarPictureCheck> pictures =
            c->isRegistered<AccountAvatarPictureCheck>() ? c->get<AccountAvatarPictureCheck>() : nullptr;
        return std::make_shared<AccountAvatarCubit>(c->get<AccountRepository>(), std::move(picker),
                                                    c->get<AccountAvatarCache>(), std::move(pictures));
    });
    c->registerFactory<AccountBlocPort>([] { return std::make_shared<SilentMachine<AccountBlocPort>>(); });
}

} // namespace vevuvi
