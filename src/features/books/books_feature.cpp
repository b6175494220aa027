#include "features/books/books_feature.h"

#include "core/di/service_locator.h"
#include "features/books/presentation/books_machine_ports.h"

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
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<BooksBlocPort>([] { return std::make_shared<SilentMachine<BooksBlocPort>>(); });
    container.registerFactory<BookReadingPlanBlocPort>(
        [] { return std::make_shared<SilentMachine<BookReadingPlanBlocPort>>(); });
    container.registerFactory<BookInsightsBlocPort>(
        [] { return std::make_shared<SilentMachine<BookInsightsBlocPort>>(); });
}

} // namespace vevuvi
