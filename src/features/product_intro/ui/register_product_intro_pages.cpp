/*
 * Installs a sign-in wrapper that looks up the preference store each time it runs and builds the
 * gate only if one is registered; otherwise the sign-in page is returned as it came.
 */
#include "features/product_intro/ui/register_product_intro_pages.h"

#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/product_intro/domain/product_intro_preference_store.h"
#include "features/product_intro/ui/product_intro_gate.h"

namespace vevuvi {

void registerProductIntroPages(ServiceLocator &container, PageRegistry &registry)
{
    // The lambda keeps only this pointer, so the container must outlive every call of the wrapper.
    ServiceLocator *c = &container;
    registry.setSignInWrapper([c](QWidget *signIn) -> QWidget * {
        std::shared_ptr<ProductIntroPreferenceStore> store = registeredOrNull<ProductIntroPreferenceStore>(*c);
        if (!store)
            return signIn;
        return new ProductIntroGate(std::move(store), signIn);
    });
}

} // namespace vevuvi
