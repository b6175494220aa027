#include "features/books/books_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct BooksFeatureRegistered {};
} // namespace

void registerBooksFeature(ServiceLocator &container)
{
    if (container.isRegistered<BooksFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<BooksFeatureRegistered>());
}

} // namespace vevuvi
