/*
 * Binds the intro's preference interface to its database-backed store, unless a binding exists
 * already.
 */
#include "features/product_intro/product_intro_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "features/product_intro/data/vorrel_product_intro_preference_store.h"

#include <memory>

namespace vevuvi {

void registerProductIntroFeature(ServiceLocator &container)
{
    if (container.isRegistered<ProductIntroPreferenceStore>())
        return;
    ServiceLocator *c = &container;
    // The database is looked up when the factory runs, not here; the captured pointer needs the
    // container to be alive then.
    container.registerLazySingleton<ProductIntroPreferenceStore>(
        [c] { return std::make_shared<VorrelProductIntroPreferenceStore>(c->get<AppDatabase>()); });
}

} // namespace vevuvi
